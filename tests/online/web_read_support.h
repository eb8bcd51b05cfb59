// Helpers of the server-backed window tests.
#pragma once

#include <chrono>
#include <string>
#include <thread>

#include "fixtures/online/loopback_server.h"
#include "ui/window.h"

namespace webtest {

// The multiplayer companies query the loopback server answers.
inline const XString kCompaniesQuery =
    "SELECT ts_zolt_accounts.user_id, ts_zolt_accounts.account_id, ts_zolt_accounts.company_name, "
    "ts_zolt_accounts.heli_flight_hours, ts_zolt_accounts.plane_flight_hours, ts_zolt_accounts.account_sum "
    "FROM ts_zolt_accounts ";

inline void add_company_row(loopback::Server& s, int user, int key, int account, const std::string& name) {
    s.AddRow("ts_zolt_accounts", {{"key_id", std::to_string(key)},
                                  {"user_id", std::to_string(user)},
                                  {"account_id", std::to_string(account)},
                                  {"company_name", name},
                                  {"account_sum", "10.5"},
                                  {"heli_flight_hours", "1"},
                                  {"plane_flight_hours", "2"},
                                  {"anl_dat", "2024-03-05 14:30:00"},
                                  {"upd_dat", "2024-03-06 10:00:00"}});
}

// Runs the window's timer share until its read was handed over (bounded).
inline bool pump_until_read(XWindow& w) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (w.busy) {
        w.TickBinding();
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

}  // namespace webtest
