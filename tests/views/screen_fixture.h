// The start-up screens opened through the shell's window registry in the
// stand-in simulator, on fixture game and location databases, with a shell
// link that records the stage-machine restarts and the windows asked for.
#pragma once

#include <mutex>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/paths.h"
#include "core/zone.h"
#include "database/local_db_data.h"
#include "database/schema_handler.h"
#include "database/table_defs.h"
#include "game/settings.h"
#include "game/worker_callbacks.h"
#include "plugin/window_classes.h"
#include "plugin/window_shell_fixture.h"
#include "support/install_data.h"
#include "support/shell_stand_in.h"
#include "ui/message_box.h"

namespace screentest {

// What the screens ask of the shell, recorded; the chain's answers are set.
class StageShell : public windowtest::ChainShellLink {
public:
    std::vector<std::string> calls;
    bool initialising = false;
    bool reinit_running = false;
    bool loc_reload = false;
    bool chain_failed = false;

    bool IsNotInitialising() override { return !initialising; }
    bool IsChainFailed() override { return chain_failed; }
    bool IsNoReInitRunning() override { return !reinit_running; }
    bool IsLocReloadIdle() override { return !loc_reload; }
    void ReInitAirportData() override { calls.push_back("ReInitAirportData"); }
    void ReInitCities(bool skipMissions) override {
        calls.push_back(std::string("ReInitCities ") + (skipMissions ? "skip" : "all"));
    }
    void CreateWindowByName(const XString& name, int, const DataCont&, const XString&) override {
        calls.push_back("open " + name);
    }
    // The balances sent to the windows (from any thread).
    void BalanceChanged(double balance) override {
        std::lock_guard<std::mutex> lock(balanceMutex);
        balances.push_back(balance);
    }
    std::mutex balanceMutex;
    std::vector<double> balances;
};

class ScreenTest : public windowtest::WindowShellTest {
protected:
    void SetUp() override {
        WindowShellTest::SetUp();
        G_WRAPPER::ResetDriverState();
        G_WRAPPER::SetActiveAccountId(0);
        InstallShellStandIn(&stages_);
        RegisterGameWindowClasses();
        DatabaseHandler handler;
        {
            LocalDBData game(GAME_DATA, true);
            for (const TableFieldDef* defs : {table_def::ts_account, table_def::ts_fbo, table_def::ts_fbo_type_zuord,
                                              table_def::ts_mission_type}) {
                handler.CreateTable(game, defs);
            }
            LocalDBData loc(LOC_DATA, true);
            for (const TableFieldDef* defs : {table_def::ts_icao_loc, table_def::ts_continent})
                handler.CreateTable(loc, defs);
        }
        Exec(GAME_DATA, "INSERT INTO ts_mission_type (miss_type_id, miss_type, miss_type_kz, special) VALUES "
                        "(1, 1, 'PAX', 0), (2, 2, 'CGO', 0), (5, 5, 'SAR', 0)");
    }
    void TearDown() override {
        G_WRAPPER::SetActiveAccountId(0);
        G_WRAPPER::ResetDriverState();
        WindowShellTest::TearDown();
    }

    static void Exec(uint32_t kind, const std::string& sql) {
        XString path;
        global_get_db_file_path(kind, path);
        testsupport::ExecSqlFile(path, sql);
    }
    // The rows of a query, each cell as text, cells joined by "|".
    static std::vector<std::string> Rows(uint32_t kind, const std::string& sql) {
        LocalDBData db(kind, true);
        db.DoSQL(sql);
        std::vector<std::string> out;
        for (int32_t r = 0; db.HasRow(static_cast<uint32_t>(r)); ++r) {
            std::string line;
            for (int32_t c = 0; c < db.GetColCount(); ++c) {
                if (c) line += "|";
                line += db.GetValue(static_cast<uint32_t>(c), r).GetPlainText();
            }
            out.push_back(line);
        }
        return out;
    }
    static std::string One(uint32_t kind, const std::string& sql) {
        const auto rows = Rows(kind, sql);
        return rows.empty() ? std::string() : rows[0];
    }
    // One airport of the location database.
    static void AddAirport(int id, const std::string& icao, double lat, double lon, const std::string& name,
                           const std::string& city, int country = 276) {
        Exec(LOC_DATA, "INSERT INTO ts_icao_loc (icao_id, scene_id, country_id, apsz_size, standard, icao_nr, "
                       "icao_name, icao_lat, icao_lon, icao_city, icao_state, icao_elevation, max_rwy_lenght) "
                       "VALUES (" + std::to_string(id) + ", 1, " + std::to_string(country) + ", 3, 0, '" + icao +
                           "', '" + name + "', " + std::to_string(lat) + ", " + std::to_string(lon) + ", '" + city +
                           "', '', 100, 2000)");
    }

    // An account row of the game database.
    static void AddAccountRow(int id, const std::string& name, bool active) {
        Exec(GAME_DATA, "INSERT INTO ts_account (account_id, currency_id, company_name, account_amount, pilotpnts, "
                        "contrpts, pilotpnts_from, contrpts_from, plane_flighthours, heli_flighthours, "
                        "logo_file_path, manager_file_path, manager_name, difficulty, pilot_weight, active, "
                        "last_sync) VALUES (" + std::to_string(id) + ", 0, '" + name + "', 500.0, 0, 0, 0, 0, 0.0, "
                        "0.0, 'logo.png', 'man.png', 'Brask', 1, 80, " + (active ? "1" : "0") +
                            ", '2024-01-01 10:00:00')");
    }
    // An FBO row of the game database.
    static void AddFboRow(int id, int account, const std::string& icao, const std::string& name, bool main) {
        Exec(GAME_DATA, "INSERT INTO ts_fbo (fbo_id, account_id, per_id, icao, icao_name, lat, lon, main_fbo, "
                        "country_id, abrech_minutes, gesperrt, rand_missions, fbo_connections, domestic, "
                        "multilegs_acive, sar_radius, anl_dat) VALUES (" + std::to_string(id) + ", " +
                            std::to_string(account) + ", 1, '" + icao + "', '" + name + "', 47.0, 8.0, " +
                            (main ? "1" : "0") + ", 756, 0, 0, 1, 1, 0, 1, 10.0, '2024-01-01 10:00:00')");
    }

    template <class Screen>
    Screen* OpenScreen(const std::string& name) {
        XWindow* w = g_create_window(name, 0, DataCont(), "");
        auto* screen = dynamic_cast<Screen*>(w);
        EXPECT_NE(screen, nullptr) << name;
        return screen;
    }
    static XMessageBox* Box(XWindow* w) { return dynamic_cast<XMessageBox*>(w->MessageBox()); }
    // Answers the open question box with yes or no.
    static void Answer(XWindow* w, bool yes) {
        XMessageBox* box = Box(w);
        ASSERT_NE(box, nullptr);
        box->OnButtonClicked(yes ? "ja" : "nein");
    }
    static std::string Value(XWindow* w, const char* element) { return w->GetElementValue(element).GetText(2); }
    static XElement* Element(XWindow* w, const char* element) { return w->FindElement(element); }
    size_t Count(const std::string& call) const {
        size_t n = 0;
        for (const auto& c : stages_.calls) n += c == call;
        return n;
    }

    coretest::CentralEuropeanZone zone_;
    StageShell stages_;
};

}  // namespace screentest
