// Condition, the failure clock, repairs, stored failures and the inspection.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "aircraft_state_fixture.h"
#include "game/aircraft_condition.h"
#include "game/failure_records.h"
#include "database/cppsqlite3.h"
#include "game/kept_events.h"
#include "support/held_read.h"

namespace {

using statetest::AircraftStateTest;

constexpr int64_t kMinute = 60LL * 1000000000LL;

class ConditionTest : public AircraftStateTest {
protected:
    void SetUp() override
    {
        AircraftStateTest::SetUp();
        G_WRAPPER::SetMaintenanceEnabled(true);
        G_WRAPPER::SetEnableXPlaneFailures(true);
        G_WRAPPER::SetRepActive(false);
        G_WRAPPER::SetRepDisables(false, false, false);
        now_ = 1000 * kMinute;
        zclock::SetSteadyNsForTest(now_);
    }
    void TearDown() override
    {
        G_WRAPPER::SetRepActive(false);
        G_WRAPPER::SetRepDisables(false, false, false);
        AircraftStateTest::TearDown();
    }
    // The condition row of the current aircraft: one value for every system
    // but the given ones, countdowns 0.
    void Conditions(double all, std::map<std::string, double> given = {}, double countdown = 0.0)
    {
        std::map<std::string, std::string> row{{"owner_id", "7"}, {"plane_id", "42"}, {"account_id", "1"}};
        for (const char* c : {"cond_powerplant", "cond_controls", "cond_gear", "cond_cabin", "cond_fuselage",
                              "cond_electric"})
            row[c] = std::to_string(given.count(c) ? given[c] : all);
        for (const char* c : {"powerplant_h", "controls_h", "gear_h", "cabin_h", "fuselage_h", "electric_h"})
            row[c] = std::to_string(countdown);
        env.Exec(GAME_DATA, "DELETE FROM ts_planes_condition");
        env.Insert(GAME_DATA, "ts_planes_condition", row);
    }
    std::string Stored(const std::string& column) const
    {
        return GameOne("SELECT " + column + " FROM ts_planes_condition WHERE owner_id = 7");
    }
    void Tick(int64_t minutes)
    {
        now_ += minutes * kMinute;
        zclock::SetSteadyNsForTest(now_);
        AircraftData rec;
        G_WRAPPER::UpdateConditionClock(rec);
    }
    // Seeds the draws of the next roll: Hit hits at 1 in n but would miss
    // at every larger chance of the table; NearMiss misses at n but would
    // hit at every smaller one; Miss misses whatever the chance.
    static constexpr int kChances[] = {20, 35, 50, 60, 75, 85, 100};
    static void Hit(int n) { SeedWhere([n](uint32_t seed, int m) { return Draws(seed, m) == (m <= n) || m < n; }); }
    static void NearMiss(int n) { SeedWhere([n](uint32_t seed, int m) { return Draws(seed, m) == (m < n) || m > n; }); }
    static void Miss() { SeedWhere([](uint32_t seed, int m) { return !Draws(seed, m); }); }
    template <class F>
    static void SeedWhere(F holds)
    {
        for (uint32_t seed = 1;; ++seed) {
            bool all = true;
            for (int m : kChances) all = all && holds(seed, m);
            if (all) return global_random_seed(seed);
        }
    }
    static bool Draws(uint32_t seed, int n)
    {
        global_random_seed(seed);
        const int a = global_get_random(1, n);
        return a == global_get_random(1, n);
    }
    void Countdowns(const std::string& assignments)
    {
        env.Exec(GAME_DATA, "UPDATE ts_planes_condition SET " + assignments);
    }

    int64_t now_ = 0;
};

TEST_F(ConditionTest, LoadingAfterALegZeroesTheCountdownsAndCapsEverySystemAtSixtyOrBelow)
{
    Conditions(80.0, {{"cond_powerplant", 45.0}, {"cond_gear", 5.0}, {"cond_electric", 60.0}}, 50.0);
    G_WRAPPER::SetAirplaneCondition(1.5);
    const auto c = G_WRAPPER::GetConditionValues();
    EXPECT_EQ(c[0], 45.0);
    EXPECT_EQ(c[1], 80.0);
    EXPECT_EQ(c[2], 5.0);
    EXPECT_EQ(G_WRAPPER::GetConditionCountdowns(), (std::array<double, 6>{0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Stored("powerplant_h || ' ' || controls_h || ' ' || gear_h || ' ' || electric_h"),
              "0.0 50.0 0.0 0.0");

    // Loading the aircraft takes the stored countdowns, capped.
    Conditions(80.0, {{"cond_powerplant", 45.0}, {"cond_gear", 5.0}, {"cond_electric", 60.0}}, 50.0);
    G_WRAPPER::SetAirplaneCondition(0.0);
    EXPECT_EQ(G_WRAPPER::GetConditionCountdowns(), (std::array<double, 6>{15, 50, 3, 50, 50, 25}));
    EXPECT_EQ(Stored("powerplant_h || ' ' || controls_h || ' ' || gear_h || ' ' || electric_h"),
              "15.0 50.0 3.0 25.0");

    // The cap table.
    struct Cap {
        double condition, cap;
    };
    for (Cap c : {Cap{10, 3}, Cap{10.5, 5}, Cap{20, 5}, Cap{30, 8}, Cap{40, 10}, Cap{50, 15}, Cap{60, 25},
                  Cap{60.1, 100}}) {
        double countdown = 1000.0;
        G_WRAPPER::SetConditionFailureTrigger(c.condition, countdown, 4);
        EXPECT_EQ(countdown, c.cap) << c.condition;
        EXPECT_EQ(Stored("cabin_h"), DataCont(c.cap).GetDoubleString(1)) << c.condition;
    }
    double countdown = 2.0;
    G_WRAPPER::SetConditionFailureTrigger(5.0, countdown, 7);
    EXPECT_EQ(countdown, 2.0);
}

TEST_F(ConditionTest, ARunOutSystemRollsAtItsChanceAndStoresItsCap)
{
    struct Case {
        double condition;
        int n;
        const char* cap;
    };
    for (const Case& c : {Case{45.0, 75, "15.0"}, Case{55.0, 85, "25.0"}, Case{5.0, 20, "3.0"},
                          Case{40.0, 60, "10.0"}, Case{75.0, 100, "100.0"}}) {
        shell.randomFailures.clear();
        Conditions(80.0, {{"cond_fuselage", c.condition}}, 100.0);
        for (bool hit : {false, true}) {
            Countdowns("fuselage_h = 0");
            G_WRAPPER::SetAirplaneCondition(0.0);
            hit ? Hit(c.n) : NearMiss(c.n);
            Tick(20);
            EXPECT_EQ(shell.randomFailures, hit ? std::vector<int>{5} : std::vector<int>{}) << c.condition;
            EXPECT_EQ(Stored("fuselage_h"), c.cap) << c.condition;
        }
    }
}

TEST_F(ConditionTest, ConditionFortyFiveRollsEveryFifteenHoursAtOneInSeventyFive)
{
    Conditions(80.0, {{"cond_powerplant", 45.0}});
    G_WRAPPER::SetAirplaneCondition(1.0);  // after a leg: every countdown 0

    Hit(75);
    Tick(20);
    EXPECT_EQ(shell.randomFailures, std::vector<int>{1});
    EXPECT_EQ(Stored("powerplant_h"), "15.0");
    EXPECT_EQ(G_WRAPPER::GetConditionCountdowns()[0], 15.0);

    // The other systems roll once each (at 1 in 100); the powerplant again
    // after 15 hours of eligible time.
    for (int i = 0; i < 44; ++i) {
        Miss();
        Tick(20);
    }
    EXPECT_EQ(G_WRAPPER::GetConditionCountdowns(), (std::array<double, 6>{G_WRAPPER::GetConditionCountdowns()[0],
                                                                          100, 100, 100, 100, 100}));
    EXPECT_NEAR(G_WRAPPER::GetConditionCountdowns()[0], 1.0 / 3.0, 1e-9);
    EXPECT_EQ(Stored("powerplant_h || ' ' || electric_h"), "15.0 100.0");
    Hit(75);
    Tick(20);
    EXPECT_EQ(shell.randomFailures, (std::vector<int>{1, 1}));
    EXPECT_EQ(G_WRAPPER::GetConditionCountdowns()[0], 15.0);
}

TEST_F(ConditionTest, ARunOutCountdownRollsAfterItsWholeHours)
{
    // Condition 5: every 3 hours (9 ticks), 1 in 20.
    Conditions(80.0, {{"cond_powerplant", 5.0}}, 100.0);
    Countdowns("powerplant_h = 3.0");
    G_WRAPPER::SetAirplaneCondition(0.0);
    for (int i = 0; i < 8; ++i) {
        Miss();
        Tick(20);
    }
    EXPECT_EQ(Stored("powerplant_h"), "3.0");
    Hit(20);
    Tick(20);
    EXPECT_EQ(shell.randomFailures, std::vector<int>{1});
}

TEST_F(ConditionTest, ConditionSixtyFiveRollsOnceAtOneInAHundredAndThenNotAgain)
{
    Conditions(65.0, {{"cond_controls", 80.0}});
    G_WRAPPER::SetAirplaneCondition(1.0);
    Hit(100);
    Tick(20);
    EXPECT_EQ(shell.randomFailures, std::vector<int>{1});
    EXPECT_EQ(Stored("powerplant_h"), "100.0");
    for (int i = 0; i < 40; ++i) {
        Miss();
        Tick(20);
    }
    EXPECT_EQ(G_WRAPPER::GetConditionCountdowns(), (std::array<double, 6>{100, 100, 100, 100, 100, 100}));
    EXPECT_EQ(shell.randomFailures.size(), 1u);
}

TEST_F(ConditionTest, TwoRunOutSystemsRollOnSuccessiveTicksPowerplantFirst)
{
    Conditions(80.0, {{"cond_powerplant", 35.0}, {"cond_cabin", 15.0}}, 100.0);
    Countdowns("powerplant_h = 0, cabin_h = 0");
    G_WRAPPER::SetAirplaneCondition(0.0);
    Hit(60);
    Tick(20);
    EXPECT_EQ(shell.randomFailures, std::vector<int>{1});
    EXPECT_EQ(Stored("powerplant_h || ' ' || cabin_h"), "10.0 0.0");
    Tick(19);
    EXPECT_EQ(Stored("cabin_h"), "0.0") << "less than 20 minutes later";
    Hit(35);
    Tick(1);
    EXPECT_EQ(shell.randomFailures, (std::vector<int>{1, 4}));
    EXPECT_EQ(Stored("powerplant_h || ' ' || cabin_h"), "10.0 5.0");
}

TEST_F(ConditionTest, ATickWhileTheDatabaseIsHeldCountsOnceRollsAndStoresItsCountdownLater)
{
    CppSQLite3DB::SetSimulatorThread(std::this_thread::get_id());
    G_WRAPPER::ResetKeptRecords();
    Conditions(80.0, {{"cond_powerplant", 35.0}, {"cond_cabin", 50.0}}, 100.0);
    Countdowns("powerplant_h = 0, cabin_h = 5");
    G_WRAPPER::SetAirplaneCondition(0.0);
    {
        testsupport::HeldWrite hold(GAME_DATA);
        ASSERT_TRUE(hold.Held());
        Hit(60);
        Tick(20);
        // The roll's failure is set although its countdown is not stored yet.
        EXPECT_EQ(shell.randomFailures, std::vector<int>{1});
        // Passes of the 5-s loop while held: no further tick.
        for (int pass = 0; pass < 4; ++pass) {
            Tick(0);
            G_WRAPPER::OfferKeptRecords();
        }
        EXPECT_NEAR(G_WRAPPER::GetConditionCountdowns()[3], 5.0 - 1.0 / 3.0, 1e-9);
        EXPECT_EQ(G_WRAPPER::GetConditionCountdowns()[0], 10.0);
    }
    G_WRAPPER::OfferKeptRecords();
    EXPECT_EQ(Stored("powerplant_h || ' ' || cabin_h"), "10.0 5.0");
    EXPECT_EQ(shell.randomFailures, std::vector<int>{1});
    EXPECT_EQ(G_WRAPPER::KeptRecordCount(), 0u);
    CppSQLite3DB::SetSimulatorThread(std::thread::id());
}

TEST_F(ConditionTest, AReloadThatCannotReadKeepsTheCountdownsAndTheClockReadsThemFirst)
{
    CppSQLite3DB::SetSimulatorThread(std::this_thread::get_id());
    Conditions(80.0, {{"cond_gear", 45.0}, {"cond_cabin", 50.0}}, 100.0);
    G_WRAPPER::SetAirplaneCondition(0.0);  // gear 15, cabin 15
    Countdowns("gear_h = 9, cabin_h = 12");
    {
        testsupport::HeldWrite hold(GAME_DATA);
        EXPECT_THROW(G_WRAPPER::SetAirplaneCondition(0.0), ErrorList);
        // Not 0: a tick now would roll every worn system.
        EXPECT_EQ(G_WRAPPER::GetConditionCountdowns()[2], 15.0);
        Miss();
        Tick(20);  // cannot read: no tick
        EXPECT_EQ(G_WRAPPER::GetConditionCountdowns()[2], 15.0);
    }
    Tick(0);
    EXPECT_NEAR(G_WRAPPER::GetConditionCountdowns()[2], 9.0 - 1.0 / 3.0, 1e-9);
    EXPECT_NEAR(G_WRAPPER::GetConditionCountdowns()[4 - 1], 12.0 - 1.0 / 3.0, 1e-9);
    EXPECT_TRUE(shell.randomFailures.empty());
    CppSQLite3DB::SetSimulatorThread(std::thread::id());
}

TEST_F(ConditionTest, TheClockRunsOnlyForAnOwnedAircraftWithMaintenanceAndFailuresOn)
{
    Conditions(80.0, {{"cond_gear", 45.0}}, 100.0);
    G_WRAPPER::SetAirplaneCondition(0.0);  // gear countdown 15
    auto gear = [] { return G_WRAPPER::GetConditionCountdowns()[2]; };

    struct Gate {
        const char* name;
        std::function<void(bool)> set;  // true: the gate is closed
    };
    const Gate gates[] = {
        {"no owner", [](bool closed) { global_game_aircraft().owner_id = closed ? 0 : 7; }},
        {"paused or replay", [this](bool closed) { shell.paused = closed; }},
        {"maintenance off", [](bool closed) { G_WRAPPER::SetMaintenanceEnabled(!closed); }},
        {"failures off", [](bool closed) { G_WRAPPER::SetEnableXPlaneFailures(!closed); }},
        {"REP keeps maintenance", [](bool closed) {
             G_WRAPPER::SetRepActive(closed);
             G_WRAPPER::SetRepDisables(closed, false, false);
         }},
        {"REP keeps failures", [](bool closed) {
             G_WRAPPER::SetRepActive(closed);
             G_WRAPPER::SetRepDisables(false, closed, false);
         }},
    };
    double expected = 15.0;
    for (const Gate& g : gates) {
        g.set(true);
        Tick(60);
        EXPECT_EQ(gear(), expected) << g.name;
        g.set(false);
        // Open again, a pause longer than 20 minutes ticks at once.
        Tick(0);
        expected -= 1.0 / 3.0;
        EXPECT_NEAR(gear(), expected, 1e-9) << g.name;
        Tick(19);
        EXPECT_NEAR(gear(), expected, 1e-9) << g.name;
    }
    // REP present but leaving both to the game: ticks.
    G_WRAPPER::SetRepActive(true);
    Tick(20);
    EXPECT_NEAR(gear(), expected - 1.0 / 3.0, 1e-9);
    EXPECT_TRUE(shell.randomFailures.empty());
}

TEST_F(ConditionTest, WithTheSimulatorsFailuresOffLoadingOnlyZeroesTheCountdowns)
{
    Conditions(5.0, {}, 50.0);
    G_WRAPPER::SetAirplaneCondition(0.0);
    G_WRAPPER::SetEnableXPlaneFailures(false);
    G_WRAPPER::SetAirplaneCondition(0.0);
    EXPECT_EQ(G_WRAPPER::GetConditionCountdowns(), (std::array<double, 6>{0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Stored("powerplant_h"), "3.0") << "stored by the first load only";

    G_WRAPPER::SetEnableXPlaneFailures(true);
    G_WRAPPER::SetRepActive(true);
    G_WRAPPER::SetRepDisables(false, true, false);
    G_WRAPPER::SetAirplaneCondition(0.0);
    EXPECT_EQ(G_WRAPPER::GetConditionCountdowns(), (std::array<double, 6>{0, 0, 0, 0, 0, 0}));

    // CheckCondition takes only the conditions, for an owned aircraft.
    Conditions(44.0);
    G_WRAPPER::CheckCondition();
    EXPECT_EQ(G_WRAPPER::GetConditionValues()[5], 44.0);
    Conditions(33.0);
    global_game_aircraft().owner_id = 0;
    G_WRAPPER::CheckCondition();
    EXPECT_EQ(G_WRAPPER::GetConditionValues()[5], 44.0);
}

TEST_F(ConditionTest, AConditionNeverRisesAboveNinetyNineAndHasNoLowerBound)
{
    Conditions(80.0);
    G_WRAPPER::SetCondition(3, 42, 7, 1, 30.0);
    EXPECT_EQ(Stored("cond_gear"), "99.0");
    G_WRAPPER::SetCondition(6, 42, 7, 1, -120.0);
    EXPECT_EQ(Stored("cond_electric"), "-40.0");
    G_WRAPPER::SetCondition(7, 42, 7, 1, 5.0);
    G_WRAPPER::SetCondition(0, 42, 7, 1, 5.0);
    EXPECT_EQ(Stored("cond_powerplant || cond_controls || cond_cabin || cond_fuselage"), "80.080.080.080.0");
}

class RepairTest : public ConditionTest {
protected:
    void SetUp() override
    {
        ConditionTest::SetUp();
        Conditions(80.0);
        // Found: a simulator failure and a condition failure of the gear;
        // recorded, not yet found: the door.
        G_WRAPPER::InsertFailure(73, 7, 42, 1, "Servo", 1450.0, 2, 0, 1, 0, 0.0);
        G_WRAPPER::InsertFailure(2001, 7, 42, 1, "Gear wear", 300.0, 3, 3, 1, 4, 30.0);
        G_WRAPPER::InsertFailure(2, 7, 42, 1, "Door locks", 120.0, 2, 0, 0, 0, 0.0);
    }
    std::string Statuses() const
    {
        return GameOne("SELECT group_concat(failure_id || ':' || status, ' ') FROM (SELECT * FROM "
                       "tb_planes_failures ORDER BY failure_id)");
    }
    // What the repair invoice does with the repaired rows.
    void InvoiceMovesRepairedRows()
    {
        env.Exec(GAME_DATA, "CREATE TRIGGER invoiced AFTER INSERT ON tb_ek_pos BEGIN UPDATE tb_planes_failures SET "
                            "status = 3 WHERE status = 2; END");
    }
};

TEST_F(RepairTest, ARepairRestoresTheConditionInvoicesAndDeletesTheInvoicedRows)
{
    InvoiceMovesRepairedRows();
    EXPECT_TRUE(G_WRAPPER::RepairFailure(42, 7, 2001));
    EXPECT_EQ(Stored("cond_gear"), "99.0");  // 80 + 30
    EXPECT_EQ(Statuses(), "2:0 73:1");
    EXPECT_EQ(Balance(), "990.0");
    ASSERT_EQ(ledger.Calls().size(), 1u);
    EXPECT_EQ(ledger.Calls()[0].method, "BuchEKRepair");

    EXPECT_TRUE(G_WRAPPER::RepairFailure(42, 7));
    EXPECT_EQ(Statuses(), "2:0");
    EXPECT_TRUE(G_WRAPPER::RepairFailure(42, 7)) << "also when nothing is found";
}

TEST_F(RepairTest, ANotYetFoundFailureIsNotRepaired)
{
    EXPECT_FALSE(G_WRAPPER::RepairFailure(42, 7, 2));
    EXPECT_FALSE(G_WRAPPER::RepairFailure(42, 8, 73));
    EXPECT_EQ(Statuses(), "2:0 73:1 2001:1");
    EXPECT_TRUE(ledger.Calls().empty());
    EXPECT_EQ(Balance(), "1000.0");
}

TEST_F(RepairTest, AFailedInvoiceLeavesTheFailuresFoundAndTheConditionAsItWas)
{
    InvoiceMovesRepairedRows();
    ledger.failBalance = true;
    EXPECT_THROW(G_WRAPPER::RepairFailure(42, 7, 2001), ErrorList);
    EXPECT_THROW(G_WRAPPER::RepairFailure(42, 7), ErrorList);
    EXPECT_EQ(Statuses(), "2:0 73:1 2001:1");
    EXPECT_EQ(Stored("cond_gear"), "80.0");
    EXPECT_EQ(Balance(), "1000.0");
    EXPECT_EQ(GameOne("SELECT COUNT(*) FROM tb_ek_head"), "0");
}

TEST_F(RepairTest, AConditionLeftToTheMaintenancePluginIsNotRestored)
{
    InvoiceMovesRepairedRows();
    env.Exec(GAME_DATA, "UPDATE ts_planes SET is_rep = 1 WHERE plane_id = 42");
    G_WRAPPER::SetRepDisables(false, true, false);
    EXPECT_TRUE(G_WRAPPER::RepairFailure(42, 7));
    EXPECT_EQ(Stored("cond_gear"), "80.0");
    G_WRAPPER::SetRepDisables(false, false, false);
    G_WRAPPER::InsertFailure(2002, 7, 42, 1, "Gear wear", 300.0, 3, 3, 1, 4, 5.0);
    EXPECT_TRUE(G_WRAPPER::RepairFailure(42, 7, 2002));
    EXPECT_EQ(Stored("cond_gear"), "85.0");
}

TEST_F(RepairTest, ARepairOfTheMaintenancePluginIsBookedInEurosAsACostAndClosesInvoicedRows)
{
    struct RepLedger : statetest::FuelLedger {
        std::vector<double> amounts;
        std::string text;
        double BuchEKRepair(const airport_location& a, const AircraftData& aircraft, XString description,
                            double eur, int target) override
        {
            EXPECT_EQ(aircraft.owner_id, 7u);
            EXPECT_EQ(target, 20);
            amounts.push_back(eur);
            text = description;
            return Write("BuchEKRepairRep", true, 20, a, target);
        }
    } rep;
    ScopedSeam<EconomyPort> seam(rep);
    env.Exec(GAME_DATA, "UPDATE tb_planes_failures SET status = 3 WHERE failure_id = 73");
    EXPECT_TRUE(G_WRAPPER::RepairFailure("Oil change", 114.0));
    EXPECT_EQ(rep.text, "Oil change");
    EXPECT_EQ(Statuses(), "2:0 2001:1");
    // The invoice takes a change of the balance: a cost, whichever sign came.
    EXPECT_TRUE(G_WRAPPER::RepairFailure("Oil change", -114.0));
    EXPECT_EQ(rep.amounts, (std::vector<double>{-100.0, -100.0}));

    // Amounts that cannot be right book nothing.
    for (double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                       -std::numeric_limits<double>::infinity()}) {
        EXPECT_FALSE(G_WRAPPER::RepairFailure("Bad", bad)) << bad;
    }
    EXPECT_EQ(rep.amounts.size(), 2u);
    EXPECT_EQ(ErrorLines("2612141660"), 3);
}

TEST_F(ConditionTest, StoredFailureKind)
{
    struct Case {
        std::vector<int> types;
        int kind;
    };
    for (const Case& c : {Case{{}, 0}, Case{{1, 2, 1}, 2}, Case{{1, 3}, 3}, Case{{3, 1}, 1}, Case{{666}, 666}}) {
        env.Exec(GAME_DATA, "DELETE FROM tb_planes_failures");
        uint32_t id = 100;
        for (int t : c.types) G_WRAPPER::InsertFailure(id++, 7, 42, 1, "x", 1.0, t, 0, 0, 0, 0.0);
        EXPECT_EQ(G_WRAPPER::CheckStoredFailures(42, 7), c.kind) << c.types.size();
    }
}

TEST_F(ConditionTest, TheInspectionIsDueAfterMoreThanHundredAndTenHours)
{
    struct Case {
        const char* minutes;
        const char* lastAnnual;
        bool due;
        double remaining;
    };
    for (const Case& c : {Case{"6630", "0", false, -10.0},  // 110.5 h
                          Case{"6636", "0", true, -11.0},   // 110.6 h: .60 is one more hour
                          Case{"6660", "0", true, -11.0},   // 111.0 h
                          Case{"9000", "100", false, 50.0}}) {
        env.Exec(GAME_DATA, std::string("UPDATE ts_planes_ownership SET flighthours = ") + c.minutes +
                                ", last_annual = " + c.lastAnnual + " WHERE owner_id = 7");
        double remaining = 999.0;
        EXPECT_EQ(G_WRAPPER::InspectionNeedet(global_game_aircraft(), remaining), c.due) << c.minutes;
        EXPECT_EQ(remaining, c.remaining) << c.minutes;
    }
    G_WRAPPER::SetRepActive(true);
    G_WRAPPER::SetRepDisables(false, false, true);
    EXPECT_FALSE(G_WRAPPER::InspectionNeedet(global_game_aircraft()));
    G_WRAPPER::SetRepActive(false);
    AircraftData unknown = global_game_aircraft();
    unknown.owner_id = 99;
    EXPECT_FALSE(G_WRAPPER::InspectionNeedet(unknown));
}

TEST_F(ConditionTest, UnusableSimulatorDataIsMarkedInBothRecordsAndTheModel)
{
    struct Case {
        void (*mark)(AircraftData&);
        bool AircraftData::*flag;
        const char* column;
    };
    for (const Case& c : {Case{G_WRAPPER::SetApDoorNotWorking, &AircraftData::doors_working, "doors_working"},
                          Case{G_WRAPPER::SetApFuelNotWorking, &AircraftData::fuel_working, "fuel_working"},
                          Case{G_WRAPPER::SetApWeightNotWorking, &AircraftData::weight_working, "weight_working"}}) {
        env.Exec(GAME_DATA, std::string("UPDATE ts_planes SET ") + c.column + " = 1");
        AircraftData rec = global_game_aircraft();
        rec.*c.flag = true;
        global_game_aircraft().*c.flag = true;
        c.mark(rec);
        EXPECT_FALSE(rec.*c.flag) << c.column;
        EXPECT_FALSE(global_game_aircraft().*c.flag) << c.column;
        EXPECT_EQ(GameOne(std::string("SELECT ") + c.column + " FROM ts_planes WHERE plane_id = 42"), "0");
    }
}

TEST_F(ConditionTest, UnusableDataFoundWhileTheDatabaseIsHeldIsStoredOnceItEnds)
{
    CppSQLite3DB::SetSimulatorThread(std::this_thread::get_id());
    G_WRAPPER::ResetKeptRecords();
    env.Exec(GAME_DATA, "UPDATE ts_planes SET doors_working = 1, weight_working = 1");
    {
        testsupport::HeldWrite hold(GAME_DATA);
        ASSERT_TRUE(hold.Held());
        AircraftData rec = global_game_aircraft();
        G_WRAPPER::SetApWeightNotWorking(rec);
        G_WRAPPER::SetApDoorNotWorking(rec);
        for (int frame = 0; frame < 3; ++frame) G_WRAPPER::OfferKeptRecords();
        EXPECT_FALSE(global_game_aircraft().weight_working);
    }
    G_WRAPPER::OfferKeptRecords();
    EXPECT_EQ(GameOne("SELECT doors_working || weight_working FROM ts_planes WHERE plane_id = 42"), "00");
    EXPECT_EQ(G_WRAPPER::KeptRecordCount(), 0u);
    CppSQLite3DB::SetSimulatorThread(std::thread::id());
}

}  // namespace
