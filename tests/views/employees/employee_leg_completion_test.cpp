// The completion of an arrived leg: booking order and amounts, wear, the
// employee's next status, a failing invoice writer, and the booking stopped
// at each of its statements.
#include <sqlite3.h>

#include "core/errorlist.h"
#include "database/statement_hook.h"
#include "game/settings.h"
#include "employee_fixture.h"

namespace {

// A database file's rows kept aside and put back with SQLite's backup, which
// leaves the game's connections valid.
class KeptDatabase {
public:
    explicit KeptDatabase(const std::string& file) : file_(file)
    {
        sqlite3_open(":memory:", &copy_);
        Copy(true);
    }
    ~KeptDatabase() { sqlite3_close(copy_); }
    KeptDatabase(const KeptDatabase&) = delete;
    KeptDatabase& operator=(const KeptDatabase&) = delete;
    void PutBack() { Copy(false); }

private:
    void Copy(bool keep)
    {
        sqlite3* file = nullptr;
        ASSERT_EQ(sqlite3_open(file_.c_str(), &file), SQLITE_OK);
        sqlite3_backup* b = keep ? sqlite3_backup_init(copy_, "main", file, "main")
                                 : sqlite3_backup_init(file, "main", copy_, "main");
        ASSERT_NE(b, nullptr) << sqlite3_errmsg(keep ? copy_ : file);
        EXPECT_EQ(sqlite3_backup_step(b, -1), SQLITE_DONE);
        EXPECT_EQ(sqlite3_backup_finish(b), SQLITE_OK);
        sqlite3_close(file);
    }
    std::string file_;
    sqlite3* copy_ = nullptr;
};

class LegCompletion : public testing::Test, public empltest::EmployeeEnv {
protected:
    EmployeeThread worker;

    void TearDown() override { G_WRAPPER::SetRepDisables(false, false, false); }

    // Employee 1 flying aircraft 10 (owner 500 owned, 0 chartered) from
    // EDFH to `to` with missions 1 and 2; the record as the loader makes it,
    // with the minutes flown.
    EmployeeFlightData Arrived(int owner, double minutes, double efficiency = 75.0, const std::string& to = "EDFZ")
    {
        if (owner != 0) {
            Owned(10, owner);
            Insert(GAME_DATA, "ts_employee_plane_zuord",
                   {{"empl_id", "1"}, {"plane_id", "10"}, {"owner_id", std::to_string(owner)}});
        }
        Employee(1, {{"status", "20"}, {"plane_id", "10"}, {"owner_id", std::to_string(owner)},
                     {"efficiency", std::to_string(efficiency)}, {"flighthours", "600"}});
        for (int m : {1, 2}) {
            Job(m, {{"status", "510"}, {"leg_id", "1"}, {"icao_to", "'" + to + "'"}});
            Insert(GAME_DATA, "tb_employee_miss_zuord",
                   {{"empl_id", "1"}, {"mission_id", std::to_string(m)}, {"status", "510"}});
        }
        EXPECT_TRUE(worker.LoadEmployeeFlights());
        EmployeeFlightData f = EmployeeFlights().at(0);
        EmployeeFlights().clear();
        f.flight_minutes = minutes;
        return f;
    }

    // Empties what Arrived() fills, for the next case of a table.
    void ClearLegs()
    {
        Exec(GAME_DATA,
             "DELETE FROM ts_employee; DELETE FROM tb_missions; DELETE FROM tb_missions_req; DELETE FROM "
             "tb_employee_log; DELETE FROM ts_planes_ownership; DELETE FROM ts_planes_parking; DELETE FROM "
             "ts_planes_condition; DELETE FROM ts_employee_plane_zuord");
    }

    double Cond(const std::string& column)
    {
        return Num(GAME_DATA, "SELECT " + column + " FROM ts_planes_condition WHERE plane_id = 10");
    }
};

TEST_F(LegCompletion, BooksFuelFeesIncomeAndTaxThenSettlesAndBooks)
{
    empltest::RecordingEconomy economy;
    ScopedSeam<EconomyPort> seam{economy};
    EmployeeFlightData f = Arrived(500, 90.0);
    const double burn = G_WRAPPER::CalcEngineValue(f.aircraft);
    worker.FinishEmployeeFlight(f);

    EXPECT_EQ(economy.calls,
              (std::vector<std::string>{"fuel", "fuel invoice", "fees EDFH dep", "fees EDFZ arr", "income", "tax",
                                        "AbrechOpenVKs", "AbrechOpenEKs", "BuchOpenVKs", "BuchOpenEKs"}));
    // Efficiency 75 + 1.5 h: 6 % less fuel.
    EXPECT_NEAR(economy.amounts["fuel"], burn * 1.5 * (1.0 - static_cast<double>(0.06f)), 1e-9);
    // Cost: fuel 80 + fees (40 + 10 + 1 + 2 - 5) x 2 - fuel credit 8.
    const double cost = 80.0 + 2 * 48.0 - 8.0;
    EXPECT_DOUBLE_EQ(economy.amounts["tax"], 1000.0 - cost);
    EXPECT_EQ(One(GAME_DATA, "SELECT income || '/' || cost || '/' || sum_brut || '/' || flighthours || '/' || status "
                             "FROM tb_employee_log"),
              std::to_string(static_cast<int>(1000 - cost)) + ".0/" + std::to_string(static_cast<int>(cost)) +
                  ".0/1000.0/90.0/10");
    EXPECT_EQ(List(GAME_DATA, "SELECT status FROM tb_missions ORDER BY mission_id"), "20,20");
    EXPECT_EQ(One(GAME_DATA, "SELECT COUNT(*) FROM tb_employee_miss_zuord"), "0");
    EXPECT_EQ(One(GAME_DATA, "SELECT act_icao || '/' || owner_status || '/' || flighthours FROM ts_planes_ownership"),
              "EDFZ/2/90.0");
    EXPECT_EQ(Status(1), "10");
    EXPECT_EQ(Col(1, "act_icao"), "EDFZ");
    EXPECT_DOUBLE_EQ(std::stod(Col(1, "efficiency")), 76.5);
    EXPECT_DOUBLE_EQ(std::stod(Col(1, "flighthours")), 690.0);
    EXPECT_FALSE(G_WRAPPER::IsEmployeeUpdateRunning());
    EXPECT_FALSE(G_WRAPPER::GetEmployeeSignal());
}

TEST_F(LegCompletion, SameAirportIsChargedOnceAndACharterGetsNoWear)
{
    empltest::RecordingEconomy economy;
    ScopedSeam<EconomyPort> seam{economy};
    EmployeeFlightData f = Arrived(0, 60.0, 75.0, "EDFH");
    ASSERT_EQ(EmployeeCharters().size(), 1u);
    worker.FinishEmployeeFlight(f);
    EXPECT_TRUE(EmployeeCharters().empty()) << "back at his FBO, the chartered aircraft goes";
    EXPECT_EQ(economy.calls, (std::vector<std::string>{"charter EDFH", "fees EDFH dep", "income", "tax",
                                                       "AbrechOpenVKs", "AbrechOpenEKs", "BuchOpenVKs",
                                                       "BuchOpenEKs"}));
    // Cost: charter 300 + its fuel 70 + fees 48 - fuel credit 7.
    EXPECT_DOUBLE_EQ(economy.amounts["tax"], 1000.0 - (300.0 + 70.0 + 48.0 - 7.0));
    EXPECT_EQ(One(GAME_DATA, "SELECT COUNT(*) FROM ts_planes_condition"), "0");
}

TEST_F(LegCompletion, WearFollowsTheEfficiencyTable)
{
    struct Row {
        double efficiency;  // before the hour flown
        int parking;
        bool rep;
        double powerplant, controls, gear, cabin, fuselage;
    } rows[] = {
        {40.0, 1, false, 0.70f, 0.45f, 0.65f, 0.45f, 0.95f}, {54.0, 2, false, 0.65f, 0.45f, 0.60f, 0.45f, 0.55f},
        {64.0, 1, false, 0.55f, 0.35f, 0.50f, 0.35f, 0.85f}, {74.0, 2, false, 0.50f, 0.30f, 0.45f, 0.30f, 0.40f},
        {84.0, 1, false, 0.45f, 0.50f, 0.40f, 0.50f, 0.70f}, {94.0, 2, false, 0.35f, 0.50f, 0.30f, 0.40f, 0.25f},
        {94.0, 2, true, 0.0, 0.0, 0.0, 0.0, 0.0},  // a maintained model while its failures are off
    };
    empltest::RecordingEconomy economy;
    ScopedSeam<EconomyPort> seam{economy};
    G_WRAPPER::SetRepDisables(false, true, false);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.efficiency);
        ClearLegs();
        Exec(GAME_DATA, "UPDATE ts_planes SET is_rep = " + std::to_string(r.rep ? 1 : 0) + " WHERE plane_id = 10");
        EmployeeFlightData f = Arrived(500, 60.0, r.efficiency);
        Exec(GAME_DATA, "UPDATE ts_planes_parking SET parking_type = " + std::to_string(r.parking));
        worker.FinishEmployeeFlight(f);
        EXPECT_DOUBLE_EQ(Cond("cond_powerplant"), 100.0 - r.powerplant);
        EXPECT_DOUBLE_EQ(Cond("cond_controls"), 100.0 - r.controls);
        EXPECT_DOUBLE_EQ(Cond("cond_gear"), 100.0 - r.gear);
        EXPECT_DOUBLE_EQ(Cond("cond_cabin"), 100.0 - r.cabin);
        EXPECT_DOUBLE_EQ(Cond("cond_fuselage"), 100.0 - r.fuselage);
    }
}

TEST_F(LegCompletion, PendingVacationOrDismissalEndsTheJob)
{
    struct Ending {
        int pending;
        const char* state;  // status/status_to_set/gesperrt/assignments
    } endings[] = {{0, "10/10/0/1"}, {40, "40/40/0/1"}, {666, "666/666/1/0"}};
    empltest::RecordingEconomy economy;
    ScopedSeam<EconomyPort> seam{economy};
    for (const Ending& e : endings) {
        SCOPED_TRACE(e.pending);
        ClearLegs();
        EmployeeFlightData f = Arrived(500, 60.0);
        Exec(GAME_DATA, "UPDATE ts_employee SET status_to_set = " + std::to_string(e.pending));
        worker.FinishEmployeeFlight(f);
        EXPECT_EQ(One(GAME_DATA, "SELECT status || '/' || status_to_set || '/' || gesperrt || '/' || (SELECT COUNT(*) "
                                 "FROM ts_employee_plane_zuord) FROM ts_employee"),
                  e.state);
    }
}

// A raise or training (motivation only) or a holiday (motivation and the
// pending vacation) granted while the pilot flies outlasts the leg's end.
TEST_F(LegCompletion, MotivationGainedDuringTheFlightIsKept)
{
    struct Gain {
        const char* name;
        const char* update;
        double motivation;  // after the leg of one hour
    } gains[] = {
        {"raise", "UPDATE ts_employee SET motivation = 95, salary_per_h = 40", 95.0 - 1.0 / static_cast<double>(0.8f)},
        {"holiday", "UPDATE ts_employee SET status_to_set = 40, motivation = 95", 95.0},
    };
    empltest::RecordingEconomy economy;
    ScopedSeam<EconomyPort> seam{economy};
    for (const Gain& g : gains) {
        SCOPED_TRACE(g.name);
        ClearLegs();
        EmployeeFlightData f = Arrived(500, 60.0);
        ASSERT_DOUBLE_EQ(f.motivation, 80.0);
        Exec(GAME_DATA, g.update);
        worker.FinishEmployeeFlight(f);
        EXPECT_NEAR(std::stod(Col(1, "motivation")), g.motivation, 1e-9);
    }
}

TEST_F(LegCompletion, NothingIsBookedWhileThePlayersInvoicesAreWritten)
{
    empltest::RecordingEconomy economy;
    ScopedSeam<EconomyPort> seam{economy};
    EmployeeFlightData f = Arrived(500, 60.0);
    const std::string before = Dump(GAME_DATA);
    G_WRAPPER::SetInvoiceUpdateRunning(true);
    worker.FinishEmployeeFlight(f);
    EXPECT_TRUE(economy.calls.empty());
    EXPECT_EQ(Dump(GAME_DATA), before);
}

TEST_F(LegCompletion, FailingInvoiceWriterLeavesNothingAndTheLegIsBookedOnceLater)
{
    empltest::FailingEconomy economy;
    ScopedSeam<EconomyPort> seam{economy};
    EmployeeFlightData f = Arrived(500, 60.0, 75.0);
    Exec(GAME_DATA, "UPDATE tb_missions SET lat_to = 50.002, lon_to = 8.0");
    f.lat_to = 50.002;
    f.lon_to = 8.0;
    const std::string game = Dump(GAME_DATA);
    const std::string fuel = "SELECT icao_id || '/' || avga_vol || '/' || add_avga_vol FROM ts_icao_fuel";
    const std::string stock = List(LOC_DATA, fuel);

    economy.fail_income = true;
    EXPECT_THROW(worker.FinishEmployeeFlight(f), ErrorList);
    EXPECT_EQ(Dump(GAME_DATA), game);
    EXPECT_EQ(List(LOC_DATA, fuel), stock) << "the fuel taken from the airport's stock is put back";
    EXPECT_FALSE(G_WRAPPER::IsEmployeeUpdateRunning());
    EXPECT_FALSE(G_WRAPPER::GetEmployeeSignal());

    // A new worker takes the employee up again and books the leg once.
    economy.fail_income = false;
    ResetEmployeeWorkerLists();
    EmployeeThread next;
    ASSERT_TRUE(next.LoadEmployeeFlights());
    bool saved = false;
    next.MoveEmployeeFlights(0.0, 0.0, &saved);
    zclock::AdvanceSteadyNsForTest(300'000'000'000);
    next.MoveEmployeeFlights(5.0, 5.0, &saved);
    EXPECT_TRUE(EmployeeFlights().empty());
    EXPECT_EQ(One(GAME_DATA, "SELECT COUNT(*) FROM tb_employee_log WHERE status = 10"), "1");
    EXPECT_EQ(List(GAME_DATA, "SELECT status FROM tb_missions ORDER BY mission_id"), "20,20");
    EXPECT_NE(List(LOC_DATA, fuel), stock) << "the booked leg took its fuel";
    const std::string sales = One(GAME_DATA, "SELECT COUNT(*) || '/' || SUM(re_sum) FROM tb_re_pos");
    EXPECT_NE(sales.substr(0, 2), "0/");
    EXPECT_FALSE(next.LoadEmployeeFlights());
    next.MoveEmployeeFlights(5.0, 5.0, &saved);
    EXPECT_EQ(One(GAME_DATA, "SELECT COUNT(*) || '/' || SUM(re_sum) FROM tb_re_pos"), sales);
}

// The booking stopped at each of its statements in turn, as a killed process
// stops there: the contracts, the invoices, the balance and the airport's fuel
// stock are written whole or not at all, and a leg left unwritten is booked
// once by the next worker, to what a booking never stopped writes. The one
// step between the two databases' commits leaves the stock alone, never the
// money.
TEST_F(LegCompletion, StoppedAtAnyStepTheLegIsBookedWholeOrNotAtAll)
{
    EconomyServices economy;
    ScopedSeam<EconomyPort> seam{economy};
    Arrived(500, 60.0);
    Exec(GAME_DATA, "UPDATE ts_account SET account_amount = 1000");
    KeptDatabase keptGame(DbFile(GAME_DATA));
    KeptDatabase keptLoc(DbFile(LOC_DATA));
    const std::string locFile = DbFile(LOC_DATA);

    // The leg as a started worker loads it, arrived after 60 minutes.
    auto load = [this] {
        global_random_seed(7);
        ResetEmployeeWorkerLists();
        EmployeeThread loader;
        EXPECT_TRUE(loader.LoadEmployeeFlights());
        EmployeeFlightData f = EmployeeFlights().at(0);
        EmployeeFlights().clear();
        f.flight_minutes = 60.0;
        return f;
    };
    int steps = 0;
    int stopAt = 0;
    std::vector<std::string> texts;
    auto book = [&](EmployeeFlightData& f, int at) {
        steps = 0;
        stopAt = at;
        texts.clear();
        dbhook::SetBoundStatementHook([&](const dbhook::BoundStatement& s) {
            texts.push_back(std::string(s.file == locFile ? "location: " : "") + s.sql);
            if (++steps == stopAt) throw CppSQLite3Exception(SQLITE_IOERR, "stopped");
        });
        try {
            worker.FinishEmployeeFlight(f);
        } catch (const ErrorList&) {
        }
        dbhook::SetBoundStatementHook({});
    };
    // Every row of the game database; the airport's fuel rows.
    auto game = [this] {
        const schematest::Inspector db(DbFile(GAME_DATA));
        std::string out;
        for (const auto& table : db.Rows("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")) {
            out += table[0] + ":";
            for (const auto& row : db.Rows("SELECT * FROM " + table[0] + " ORDER BY 1"))
                for (const std::string& cell : row) out += cell + "|";
            out += "\n";
        }
        return out;
    };
    auto stock = [this] {
        std::string out;
        for (const auto& row : Rows(LOC_DATA, "SELECT * FROM ts_icao_fuel ORDER BY icao_id"))
            for (const std::string& cell : row) out += cell + "|";
        return out;
    };
    auto balance = [this] { return One(GAME_DATA, "SELECT account_amount FROM ts_account"); };

    EmployeeFlightData f = load();
    const std::string startGame = game();
    const std::string startStock = stock();
    book(f, 0);
    const int all = steps;
    const std::vector<std::string> run = texts;
    const std::string bookedGame = game();
    const std::string bookedStock = stock();
    const std::string booked = balance();
    ASSERT_EQ(booked, "2429.57") << "1000 + the contracts' 1500.00 - the fuel's 70.43";
    ASSERT_NE(bookedStock, startStock) << "the leg takes its fuel from the airport";

    std::vector<std::string> stockLeft;
    for (int at = 1; at <= all; ++at) {
        const std::string step = std::to_string(at) + ": " + run[static_cast<size_t>(at - 1)];
        SCOPED_TRACE(step);
        keptGame.PutBack();
        keptLoc.PutBack();
        f = load();
        ASSERT_EQ(game(), startGame);
        book(f, at);
        if (game() == startGame) {
            EXPECT_EQ(stock(), startStock);
            EXPECT_EQ(balance(), "1000.0");
            // The next worker takes the leg up again and books it once.
            f = load();
            book(f, 0);
            EXPECT_EQ(game(), bookedGame);
            EXPECT_EQ(stock(), bookedStock);
            continue;
        }
        EXPECT_EQ(balance(), booked);
        EXPECT_EQ(game(), bookedGame) << "the game's part is written whole";
        if (stock() != bookedStock) {
            EXPECT_EQ(stock(), startStock);
            stockLeft.push_back(step);
        }
    }
    // Only the location's commit, after the game's, can leave the stock.
    EXPECT_EQ(stockLeft, std::vector<std::string>{std::to_string(all) + ": location: COMMIT;"});
    EXPECT_EQ(run.back(), "location: COMMIT;");
    const std::string errors = Read(plugin() + "error.log");
    EXPECT_NE(errors.find("2612211405"), std::string::npos);
}

}  // namespace
