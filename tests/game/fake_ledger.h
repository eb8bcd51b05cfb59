// A fake economy over the real invoice tables of a fresh game database: each
// invoice writer inserts a head and one position of its kind; target state 5
// leaves them open, 20 settles and books them and moves the balance through
// G_WRAPPER::UpdateAccountAmount (-gross for a purchase, +gross for a sale).
// Failures can be injected into the balance change, the booking and the
// booking of the n-th invoice. Plus a thread-safe shell that records the
// balance and flight-hour notices, and the environment that installs both.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/datacontlist.h"
#include "core/errorlist.h"
#include "database/local_db_data.h"
#include "database/startup_env.h"
#include "game/account_balance.h"
#include "game/economy_port.h"
#include "game/settings.h"
#include "game/shell_link.h"
#include "game/worker_callbacks.h"
#include "support/economy_accounts.h"
#include "support/game_threads.h"
#include "support/seams.h"
#include "support/shell_stand_in.h"

namespace ledgertest {

// One economy call as the fake saw it.
struct Call {
    std::string method;
    int kind = 0;
    int target = 0;
    std::string airport;  // icao_nr of the airport handed over
};

class FakeLedger : public EconomyAccounts {
public:
    // Amount of every invoice written.
    std::atomic<double> amount{10.0};
    // Injected failures.
    std::atomic<bool> failBalance{false};    // the balance change raises ErrorList
    std::atomic<int> failBalanceAt{0};       // ... only the n-th one from now on
    std::atomic<int> balanceCalls{0};
    std::atomic<bool> failBooking{false};    // booking raises after marking the invoices booked
    std::atomic<int> failOnBookedInvoice{0};  // the n-th invoice booked in a call throws a plain exception

    // This thread's amount of the next invoices (below 0: amount).
    static double& ThreadAmount()
    {
        thread_local double value = -1.0;
        return value;
    }

    std::vector<Call> Calls()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return calls_;
    }

    double UpdateAccountAmount(double delta) override
    {
        const int call = ++balanceCalls;
        if (failBalance || failBalanceAt.load() == call) throw ErrorList(1, "injected balance failure");
        return EconomyAccounts::UpdateAccountAmount(delta);
    }

    double SetEKFineAltitude(const airport_location& a, XString, int32_t, uint32_t, int target) override
    {
        return Write("SetEKFineAltitude", true, 90, a, target);
    }
    double BuchEKFineService(const airport_location& a, int32_t, uint32_t, int target) override
    {
        return Write("BuchEKFineService", true, 90, a, target);
    }
    double SetEKFineSpeed(const airport_location& a, double, int32_t, uint32_t, int target) override
    {
        return Write("SetEKFineSpeed", true, 90, a, target);
    }
    double BuchEKRepair(const airport_location& a, uint32_t, uint32_t, int target) override
    {
        return Write("BuchEKRepair", true, 20, a, target);
    }
    void SetAirplaneInvoiceEK(const airport_location& a, double, XString, int target) override
    {
        Write("SetAirplaneInvoiceEK", true, 80, a, target);
    }
    void SetAirplaneInvoiceVK(double, XString, int target) override
    {
        Write("SetAirplaneInvoiceVK", false, 80, airport_location(), target);
    }
    void SetCharterRetrievalInvoice(const airport_location& a, const AircraftData&, XString, XString,
                                    int target) override
    {
        Write("SetCharterRetrievalInvoice", true, 60, a, target);
    }
    void SetFuelOrderInvoice(const airport_location& a, int32_t, double, double, int target) override
    {
        Write("SetFuelOrderInvoice", true, 10, a, target);
    }
    void SetFuelInvoice(const airport_location& a, int32_t, XString, double, double, uint32_t, double*, uint8_t,
                        int target) override
    {
        Write("SetFuelInvoice", true, 10, a, target);
    }
    void SetInspectionInvoice(const airport_location& a, uint32_t, uint32_t, XString, double, double,
                              int target) override
    {
        Write("SetInspectionInvoice", true, 20, a, target);
    }
    void SetShoolInvoice(const airport_location& a, uint32_t, double, int target) override
    {
        Write("SetShoolInvoice", true, 110, a, target);
    }
    void SetVKInvoice(double, XString, int target) override
    {
        Write("SetVKInvoice", false, 80, airport_location(), target);
    }
    double SetAirportFeesInvoice(const airport_location& a, const AircraftData&, uint32_t, XString, uint32_t,
                                 std::vector<FeeRow>&, uint8_t, double*, double*, double*, int target) override
    {
        return Write("SetAirportFeesInvoice", true, 40, a, target);
    }
    double SetAirportFeesInvoice(const airport_location& a, const AircraftData&, XString, XString, uint32_t,
                                 std::vector<FeeRow>&, uint8_t, double*, double*, double*, int target) override
    {
        return Write("SetAirportFeesInvoice2", true, 40, a, target);
    }
    double SetCharterCost(const airport_location& a, XString, XString, const AircraftData&, double, double, double*,
                          double*, XString, int target) override
    {
        return Write("SetCharterCost", true, 70, a, target);
    }
    double SetCharterCost(const airport_location& a, XString, const AircraftData&, double, double, double*, double*,
                          XString, int target) override
    {
        return Write("SetCharterCost2", true, 70, a, target);
    }
    double SetContractInvoice(const std::vector<uint32_t>&, double*, XString, int, int target) override
    {
        return Write("SetContractInvoice", false, 50, airport_location(), target);
    }
    double SetIncomeTaxInvoice(const airport_location& a, double, XString, int target) override
    {
        return Write("SetIncomeTaxInvoice", true, 80, a, target);
    }

    void AbrechOpenEKs(const airport_location&) override { Settle(true); }
    void AbrechOpenVKs() override { Settle(false); }
    double BuchOpenEKs(const airport_location&) override { return Book(true); }
    double BuchOpenVKs() override { return Book(false); }

    // A write of an invoice with its head and one position.
    // gross below 0: the ledger's amount.
    double Write(const char* method, bool purchase, int kind, const airport_location& airport, int target,
                 double grossGiven = -1.0)
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            calls_.push_back({method, kind, target, airport.icao_nr});
        }
        const Side s = SideOf(purchase);
        const double gross = grossGiven >= 0.0 ? grossGiven : ThreadAmount() >= 0.0 ? ThreadAmount() : amount.load();
        LocalDBData db(GAME_DATA, true);
        db.DoSQL(std::string("SELECT MAX(") + s.p + "_id) FROM " + s.head, nullptr, false);
        const int id = db.GetValue(0, 0).GetInt() + 1;
        const int headStatus = target == 5 ? 1 : target;
        const double headGross = target == 5 ? 0.0 : gross;
        DataContList head = MakeParamList({DataCont(id), DataCont(G_WRAPPER::GetActAccountCached()),
                                           DataCont(airport.icao_nr), DataCont(headGross), DataCont(headGross),
                                           DataCont(kind), DataCont(headStatus)});
        db.DoSQL(std::string("INSERT INTO ") + s.head + " (" + s.p + "_id, account_id, " + s.p + "_date, " + s.p +
                     "_name, " + s.p + "_txt, icao_nr, waeh_id, " + s.p + "_brut, " + s.p + "_tax, " + s.p +
                     "_rab, " + s.p + "_net, vk_type, " + s.p +
                     "_status) VALUES (?, ?, '2026-01-01 00:00:00', '', '', ?, 1, ?, 0, 0, ?, ?, ?) ",
                 &head, false);
        DataContList pos = MakeParamList({DataCont(id), DataCont(gross), DataCont(target)});
        db.DoSQL(std::string("INSERT INTO ") + s.pos + " (" + s.p + "_id, " + s.p + "_pos_id, " + s.p +
                     "_pos_date, " + s.p + "_pos_txt, " + s.sum + ", " + s.p + "_pos_tax, " + s.rab + ", " + s.p +
                     "_me, " + s.p + "_me_bez, status) VALUES (?, 1, '2026-01-01 00:00:00', '', ?, 0, 0, 1, '', ?) ",
                 &pos, false);
        if (target == 20) G_WRAPPER::UpdateAccountAmount(purchase ? -gross : gross);
        return gross;
    }

private:
    struct Side {
        const char* head;
        const char* pos;
        const char* p;
        const char* sum;
        const char* rab;
    };
    static Side SideOf(bool purchase)
    {
        return purchase ? Side{"tb_ek_head", "tb_ek_pos", "ek", "ek_sum", "ek_rabatt"}
                        : Side{"tb_re_head", "tb_re_pos", "re", "re_sum", "re_rabatt"};
    }

    // Open positions to 10, their heads take the sums.
    static void Settle(bool purchase)
    {
        const Side s = SideOf(purchase);
        const std::string p = s.p;
        LocalDBData db(GAME_DATA, true);
        db.DoSQL("UPDATE " + std::string(s.head) + " SET " + p + "_brut = " + p + "_brut + (SELECT SUM(" + s.sum +
                     ") FROM " + s.pos + " WHERE " + s.pos + "." + p + "_id = " + s.head + "." + p +
                     "_id AND status = 5), " + p + "_status = 10 WHERE " + p + "_status = 1",
                 nullptr, false);
        db.DoSQL("UPDATE " + std::string(s.pos) + " SET status = 10 WHERE status = 5", nullptr, false);
    }

    // Settled invoices to 20, one at a time; returns the summed gross.
    double Book(bool purchase)
    {
        const Side s = SideOf(purchase);
        const std::string p = s.p;
        LocalDBData db(GAME_DATA, true);
        db.DoSQL("SELECT " + p + "_id, " + p + "_brut FROM " + std::string(s.head) + " WHERE " + p +
                     "_status = 10 ORDER BY " + p + "_id",
                 nullptr, false);
        double sum = 0.0;
        LocalDBData w(GAME_DATA, true);
        for (uint32_t r = 0; db.HasRow(r); ++r) {
            if (failOnBookedInvoice.load() == static_cast<int>(r + 1)) throw std::runtime_error("injected");
            DataContList id = MakeParamList({DataCont(db.GetValue(0, static_cast<int32_t>(r)).GetInt())});
            w.DoSQL("UPDATE " + std::string(s.head) + " SET " + p + "_status = 20 WHERE " + p + "_id = ?", &id, false);
            w.DoSQL("UPDATE " + std::string(s.pos) + " SET status = 20 WHERE " + p + "_id = ?", &id, false);
            sum += db.GetValue(1, static_cast<int32_t>(r)).ConvertTo(DC_DOUBLE).GetDouble();
        }
        if (failBooking) throw ErrorList(2, "injected booking failure");
        return sum;
    }

    std::mutex mutex_;
    std::vector<Call> calls_;
};

// Records the notices; any thread.
class NoticeShell : public ShellStandIn {
public:
    void BalanceChanged(double balance) override
    {
        std::lock_guard<std::mutex> lock(mutex_);
        balances_.push_back(balance);
    }
    void FlightHoursChanged() override { ++hours; }

    std::vector<double> Balances()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return balances_;
    }

    std::atomic<int> hours{0};

private:
    std::mutex mutex_;
    std::vector<double> balances_;
};

// A fresh game database with account 1 (balance 1000.0) active, the fake
// ledger and the recording shell installed.
class LedgerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        env.FreshInstall();
        G_WRAPPER::ResetDriverState();
        env.Insert(GAME_DATA, "ts_account", {{"account_id", "1"}, {"active", "1"}, {"account_amount", "1000.0"}});
        G_WRAPPER::SetActiveAccountId(1);
        G_WRAPPER::StoreCurrency(1);
        InstallShellStandIn(&shell);
        FakeLedger::ThreadAmount() = -1.0;
    }
    void TearDown() override
    {
        InstallShellStandIn(nullptr);
        FakeLedger::ThreadAmount() = -1.0;
        G_WRAPPER::StoreCurrency(1);
        testsupport::end_game_threads();
    }

    std::string Balance() const { return env.One(GAME_DATA, "SELECT account_amount FROM ts_account WHERE account_id = 1"); }
    // "status" of every head of the side, in id order.
    std::string HeadStates(bool purchase) const
    {
        return purchase ? env.One(GAME_DATA, "SELECT COALESCE(group_concat(ek_status), '') FROM (SELECT ek_status "
                                             "FROM tb_ek_head ORDER BY ek_id)")
                        : env.One(GAME_DATA, "SELECT COALESCE(group_concat(re_status), '') FROM (SELECT re_status "
                                             "FROM tb_re_head ORDER BY re_id)");
    }
    int ErrorLines(const std::string& code) const
    {
        const std::string log = env.ErrorLog();
        int n = 0;
        for (size_t at = log.find("[" + code + "]"); at != std::string::npos; at = log.find("[" + code + "]", at + 1))
            ++n;
        return n;
    }

    starttest::StartupEnv env;
    FakeLedger ledger;
    ScopedSeam<EconomyPort> ledgerSeam{ledger};
    NoticeShell shell;
};

}  // namespace ledgertest
