// The weight brackets, pilot levels, rates and estimates, and the bracket
// lists read from the game database.
#include "game/aircraft_classes.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/random.h"
#include "database/statement_hook.h"
#include "game/aircraft_records.h"
#include "game/pilot_levels.h"
#include "game/settings.h"
#include "planes_fixture.h"

namespace {

using gametest::StatementCounter;

AircraftData plane(double weight, int seats = 4, double cruise = 120.0) {
    AircraftData rec;
    rec.max_weight = static_cast<float>(weight);
    rec.max_seats = seats;
    rec.cruise_speed = static_cast<float>(cruise);
    return rec;
}

TEST(WeightBrackets, BoundsVipAndSeatRateByWeight) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        double weight;
        int32_t bracket;
    } cases[] = {{7000, 1},   {7000.01, 2}, {17000, 2}, {40000, 3}, {80000, 4},   {135000, 5},
                 {560000, 6}, {999999, 7},  {0, 0},     {-5, 0},    {1000000, 0}, {nan, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(G_WRAPPER::FindWeightBracket(c.weight), c.bracket) << c.weight;
        if (c.bracket == 0) {
            EXPECT_FALSE(G_WRAPPER::IsVipAircraft(c.weight, 1, 300.5)) << c.weight;
            EXPECT_EQ(G_WRAPPER::GetSeatRate(plane(c.weight, 1, 300.5), false), 0.0) << c.weight;
            uint32_t seats = 99;
            double lo = -1, hi = -1;
            G_WRAPPER::GetVipLimits(c.weight, seats, lo, hi);
            EXPECT_EQ(seats, 99u);
            EXPECT_EQ(lo, -1.0);
            EXPECT_EQ(hi, -1.0);
        }
    }
}

TEST(WeightBrackets, VipWindow) {
    const struct {
        double weight;
        int seats;
        double cruise;
        bool vip;
    } cases[] = {
        {20000, 10, 300.0, false}, {20000, 10, 300.5, true},  {20000, 11, 300.5, false},
        {20000, 10, 600.0, true},  {20000, 10, 600.5, false}, {5000, 7, 250.5, true},
        {5000, 8, 250.5, false},   {60000, 15, 350.0, false}, {60000, 15, 351.0, true},
        {600000, 30, 251.0, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(G_WRAPPER::IsVipAircraft(c.weight, c.seats, c.cruise), c.vip)
            << c.weight << " " << c.seats << " " << c.cruise;
    uint32_t seats = 0;
    double lo = 0, hi = 0;
    G_WRAPPER::GetVipClassLimits(50000, seats, lo, hi);
    EXPECT_EQ(seats, 15u);
    EXPECT_EQ(lo, 350.0);
    EXPECT_EQ(hi, 600.0);
}

TEST(PilotLevels, RequiredLevelOfAModel) {
    const struct {
        const char* what;
        double weight;
        int engines;
        int type;
        bool gear, prop, heli;
        int32_t level;
    } cases[] = {
        {"complex single", 5000, 1, 10, true, true, false, 2},
        {"single without the propeller flag", 5000, 1, 10, true, false, false, 1},
        {"twin jet", 5000, 2, 12, false, false, false, 5},
        {"twin turboprop", 5000, 2, 11, false, false, false, 4},
        {"twin piston", 5000, 2, 10, false, false, false, 3},
        {"7000.5", 7000.5, 1, 10, false, false, false, 5},
        {"airliner", 70000, 2, 12, false, false, false, 7},
        {"too heavy", 1000000, 4, 12, false, false, false, 0},
        {"helicopter", 2500, 1, 10, false, false, true, 1},
        {"helicopter 2501", 2501, 1, 10, false, false, true, 2},
        {"helicopter too heavy", 999001, 1, 10, false, false, true, 0},
    };
    for (const auto& c : cases) {
        AircraftData rec = plane(c.weight);
        rec.engine_cnt = c.engines;
        rec.engine_type = c.type;
        rec.gear_retractable = c.gear;
        rec.prop_constant = c.prop;
        rec.is_heli = c.heli;
        EXPECT_EQ(G_WRAPPER::GetRequiredPilotLevel(rec), c.level) << c.what;
    }
}

class PilotLevelsByHours : public testing::Test {
protected:
    void SetUp() override { G_WRAPPER::SetNoWeightLock(false); }
    void TearDown() override { G_WRAPPER::SetNoWeightLock(false); }
};

TEST_F(PilotLevelsByHours, LevelsLimitsAndThresholds) {
    const struct {
        bool heli;
        double hours;
        int32_t level;
        double limit;
    } cases[] = {
        {false, 9, 1, 7000},   {false, 9.99, 1, 7000},         {false, 10, 2, 7000},
        {false, 85, 5, 17000}, {false, 160, 9, 999999},        {false, 500, 9, 999999},
        {true, 0, 1, 2500},    {true, 19.9, 2, 6000},          {true, 60, 5, 999000},
        {false, -3, 1, 7000},  {false, std::nan(""), 1, 7000},
    };
    for (const auto& c : cases) {
        double limit = 0;
        EXPECT_EQ(pilotlevels::LevelLimitForHours(c.heli, c.hours, limit), c.level)
            << c.heli << " " << c.hours;
        EXPECT_EQ(limit, c.limit) << c.heli << " " << c.hours;
        EXPECT_EQ(pilotlevels::LevelForHours(c.heli, c.hours), c.level);
    }

    G_WRAPPER::SetNoWeightLock(true);
    double limit = 0;
    EXPECT_EQ(pilotlevels::LevelLimitForHours(false, 0, limit), 8);
    EXPECT_EQ(limit, 999999.0);
    EXPECT_EQ(pilotlevels::LevelLimitForHours(true, 500, limit), 5);
    EXPECT_EQ(limit, 999000.0);
    EXPECT_EQ(G_WRAPPER::GetPilotLevel(false, true), 8);
    EXPECT_EQ(G_WRAPPER::GetPilotLevel(true, false), 5);
}

TEST_F(PilotLevelsByHours, HourRangesAndProgress) {
    const struct {
        bool heli;
        double hours;
        double reached, next;
    } ranges[] = {{false, 35, 30, 50}, {false, 200, 160, 0}, {true, 25, 20, 40}, {false, 0, 0, 10}};
    for (const auto& c : ranges) {
        double reached = -1, next = -1;
        pilotlevels::LevelHoursRangeFor(c.heli, c.hours, reached, next);
        EXPECT_EQ(reached, c.reached) << c.hours;
        EXPECT_EQ(next, c.next) << c.hours;
        EXPECT_EQ(pilotlevels::NextLevelHoursFor(c.heli, c.hours), c.next) << c.hours;
    }
    EXPECT_EQ(pilotlevels::ProgressForHours(false, 5, 42.7), 38.0);
    EXPECT_EQ(pilotlevels::ProgressForHours(false, 2, 42.7), -32.0);
    EXPECT_EQ(pilotlevels::ProgressForHours(true, 7, 12.0), -12.0) << "no such level";

    EXPECT_FALSE(pilotlevels::HasMinHours(5.9, 3.9));
    EXPECT_TRUE(pilotlevels::HasMinHours(6.0, 4.0));
    const struct {
        double total;
        int32_t bracket;
    } brackets[] = {{4.9, 1}, {5, 2},    {19.9, 2}, {20, 3},          {59, 4},
                    {79, 5},  {99.9, 6}, {100, 7},  {std::nan(""), 7}};
    for (const auto& c : brackets)
        EXPECT_EQ(pilotlevels::FlighthoursBracketFor(c.total), c.bracket) << c.total;
}

TEST(AircraftEstimates, SeatEstimate) {
    const struct {
        const char* what;
        double weight;
        int engines;
        int type;
        bool heli;
        double payload;
        int32_t seats;
    } cases[] = {
        {"472.5", 472.5, 1, 10, false, 0, 1},
        {"light single", 1000, 1, 10, false, 0, 2},
        {"light twin", 1000, 2, 10, false, 0, 4},
        {"single 2500 payload 900", 2500, 1, 10, false, 900, 8},
        {"single 2500 payload 800", 2500, 1, 10, false, 800, 4},
        {"single jet 4000", 4000, 1, 12, false, 0, 8},
        {"single 4000 payload 1001", 4000, 1, 10, false, 1001, 10},
        {"twin heli 2500", 2500, 2, 10, true, 0, 6},
        {"twin jet 4000", 4000, 2, 12, false, 0, 6},
        {"twin 4000", 4000, 2, 10, false, 0, 8},
        {"heli 8000", 8000, 2, 11, true, 0, 10},
        {"jet 10000", 10000, 2, 12, false, 0, 10},
        {"turboprop 10000", 10000, 2, 11, false, 0, 15},
        {"13000", 13000, 2, 11, false, 0, 30},
        {"non-jet 19500", 19500, 2, 11, false, 0, 0},
        {"jet 19500", 19500, 2, 12, false, 0, 15},
        {"non-jet 17000", 17000, 2, 11, false, 0, 50},
        {"20000.5", 20000.5, 2, 12, false, 0, 66},
        {"300000", 300000, 4, 12, false, 0, 385},
        {"300001", 300001, 4, 12, false, 0, 450},
    };
    for (const auto& c : cases) {
        AircraftData rec = plane(c.weight);
        rec.engine_cnt = c.engines;
        rec.engine_type = c.type;
        rec.is_heli = c.heli;
        rec.max_payload = static_cast<float>(c.payload);
        EXPECT_EQ(G_WRAPPER::CalcMaxSeats(rec), c.seats) << c.what;
    }
    AircraftData cl60 = plane(21863);
    cl60.aircr_icao = "CL60";
    cl60.plane_name = "Challenger 650";
    EXPECT_EQ(G_WRAPPER::GetAircraftCategory(cl60), 13);
    AircraftData fighter = plane(12000);
    fighter.max_speed = 650.5f;
    EXPECT_EQ(G_WRAPPER::CalcMaxSeats(fighter), 2);
    EXPECT_EQ(G_WRAPPER::CalcMaxSeats(plane(std::nan(""))), 0);
}

TEST(AircraftEstimates, FlightTimeAndDistance) {
    // 100 / (120 x 0.75 x 0.85 x 1.852) x 60
    EXPECT_NEAR(G_WRAPPER::CalcFlightTime(plane(1000, 4, 120), 100.0), 42.35, 0.005);
    EXPECT_EQ(G_WRAPPER::CalcFlightTime(plane(1000, 4, 120), 0.05), 0.30000001192092896);
    EXPECT_EQ(G_WRAPPER::CalcFlightTime(plane(1000, 4, 120), 0.1), 0.30000001192092896);
    EXPECT_NEAR(G_WRAPPER::CalcFlightTime(plane(1000, 4, 400), 100.0),
                100.0 / (400 * static_cast<double>(1.15f) * 0.85 * static_cast<double>(1.852f)) * 60.0, 1e-9);
    // About 100 km between the two points.
    const double minutes = G_WRAPPER::CalcFlightTimeBetween(plane(1000, 4, 120), 48.0, 11.0, 48.9, 11.0);
    EXPECT_NEAR(minutes, G_WRAPPER::CalcFlightTime(plane(1000, 4, 120), 100.08), 0.1);

    EXPECT_DOUBLE_EQ(G_WRAPPER::CalcSpeedDistance(120, 0), 120 * static_cast<double>(0.75f) * 1.852 * 3 / 60);
    EXPECT_DOUBLE_EQ(G_WRAPPER::CalcFlightDistanceBySpeed(119, 60), 119 * static_cast<double>(0.65f) * 1.852);
    EXPECT_DOUBLE_EQ(G_WRAPPER::CalcFlightDistance(plane(1000, 4, 300), 30),
                     300 * static_cast<double>(1.2f) * 1.852 * 30 / 60);
}

TEST(AircraftEstimates, HourlyFuel) {
    AircraftData prop = plane(1000);
    prop.max_fuel = 100;
    prop.engine_type = 10;
    prop.engine_cnt = 2;
    prop.prop_hp = 200;
    prop.sfc_prop = 0.5;
    EXPECT_DOUBLE_EQ(G_WRAPPER::CalcEngineValue(prop),
                     100 / static_cast<double>(2.205f) * static_cast<double>(0.66f) * 2);
    AircraftData jet = prop;
    jet.engine_type = 12;
    jet.max_thrust = 3000;
    jet.sfc_jet = 0.6;
    EXPECT_DOUBLE_EQ(G_WRAPPER::CalcEngineValue(jet),
                     1800 / static_cast<double>(2.205f) * static_cast<double>(0.28f) * 2);
    jet.max_fuel = 0;
    EXPECT_EQ(G_WRAPPER::CalcEngineValue(jet), 0.0);
    prop.engine_type = 9;
    EXPECT_EQ(G_WRAPPER::CalcEngineValue(prop), 0.0);
}

class Rates : public testing::Test {
protected:
    void TearDown() override { global_random_unseed(); }
};

TEST_F(Rates, FixedAndSeededRandomRates) {
    const struct {
        double weight;
        double fixed;
        float from, to;
    } seats[] = {{7000, 130.0, 118.1f, 130.0f},
                 {7001, 135.0, 125.1f, 135.0f},
                 {100000, 110.25, 90.0f, 110.25f},
                 {999999, 85.25, 70.3f, 85.25f}};
    global_random_seed(7);
    for (const auto& c : seats) {
        const AircraftData rec = plane(c.weight, 50, 100);
        EXPECT_EQ(G_WRAPPER::GetSeatRate(rec, false), c.fixed) << c.weight;
        for (int i = 0; i < 20; ++i) {
            const double r = G_WRAPPER::GetRandomCruiseSpeed(rec, true);
            EXPECT_GE(r, std::floor(static_cast<double>(c.from) * 1000) / 1000) << c.weight;
            EXPECT_LE(r, static_cast<double>(c.to)) << c.weight;
            EXPECT_NEAR(r * 1000, std::round(r * 1000), 1e-6) << "three decimals";
        }
    }
    // A VIP aircraft draws from its VIP range with or without the flag.
    const AircraftData vip = plane(20000, 10, 300.5);
    for (bool random : {false, true}) {
        const double r = G_WRAPPER::GetSeatRate(vip, random);
        EXPECT_GE(r, 510.0);
        EXPECT_LE(r, static_cast<double>(750.3f));
    }
    // The same seed gives the same draws.
    global_random_seed(99);
    const double a = G_WRAPPER::GetSeatRate(plane(5000), true);
    const double b = G_WRAPPER::GetClassCostFactor(plane(5000), true);
    global_random_seed(99);
    EXPECT_EQ(G_WRAPPER::GetSeatRate(plane(5000), true), a);
    EXPECT_EQ(G_WRAPPER::GetClassCostFactor(plane(5000), true), b);
}

TEST_F(Rates, CargoFactorByTheRecordsBracket) {
    const struct {
        int32_t bracket;
        double fixed, from, to;
    } cases[] = {{1, 1.8, 1.7, 2.0},   {2, 1.8, 1.7, 2.0},   {3, 1.15, 1.1, 1.35},
                 {4, 0.9, 0.85, 0.99}, {5, 0.8, 0.72, 0.89}, {6, 0.75, 0.7, 0.85},
                 {7, 0.7, 0.65, 0.75}, {0, 0.0, 0.0, 0.0},   {8, 0.0, 0.0, 0.0}};
    global_random_seed(3);
    for (const auto& c : cases) {
        AircraftData rec = plane(1000000, 50, 100);  // the weight plays no part
        rec.weight_class = c.bracket;
        EXPECT_EQ(G_WRAPPER::GetClassCostFactor(rec, false), c.fixed) << c.bracket;
        const double r = G_WRAPPER::GetClassCostFactor(rec, true);
        EXPECT_GE(r, c.from) << c.bracket;
        EXPECT_LE(r, c.to) << c.bracket;
    }
    AircraftData vip = plane(20000, 10, 300.5);
    vip.weight_class = 3;
    EXPECT_DOUBLE_EQ(G_WRAPPER::GetClassCostFactor(vip, false), 1.15 * 0.8);
}

// The bracket lists read from the game database.
class ClassQueries : public gametest::PlanesTest {
protected:
    void TearDown() override {
        G_WRAPPER::SetNoWeightLock(false);
        PlanesTest::TearDown();
    }
    static void add_mission(int id, int dist, int weight, int heli, int status) {
        LocalDBData db(GAME_DATA, true);
        std::string names, values;
        for (const TableFieldDef* f = table_def::tb_missions; f->column; ++f) {
            const std::string col = f->column;
            const std::string type = f->type;
            std::string v = type == "TEXT" ? "''" : type == "NUMERIC" ? "'2024-01-01'" : "0";
            if (col == "mission_id") v = std::to_string(id);
            if (col == "dist_bracket") v = std::to_string(dist);
            if (col == "weight_bracket") v = std::to_string(weight);
            if (col == "is_heli") v = std::to_string(heli);
            if (col == "status") v = std::to_string(status);
            names += (names.empty() ? "" : ",") + col;
            values += (values.empty() ? "" : ",") + v;
        }
        db.DoSQL("INSERT INTO tb_missions (" + names + ") VALUES (" + values + ")");
    }
    static void speed_brackets(SpeedBrackets& out) { G_WRAPPER::GetSpeedBracket(out, 4); }
};

TEST_F(ClassQueries, SpeedBracketsAreBuiltOnceUntilReset) {
    add_plane(1, {{"cruise_speed", "140"}});
    add_plane(2, {{"cruise_speed", "140"}});
    add_plane(3, {{"cruise_speed", "500"}, {"gesperrt", "1"}});
    SpeedBrackets b{};
    speed_brackets(b);
    const SpeedBrackets fixed = {{{1, 0, 130}, {2, 130, 180}, {3, 180, 1000}, {0, 0, 0}}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(b[i].bracket, fixed[i].bracket);
        EXPECT_EQ(b[i].lower, fixed[i].lower);
        EXPECT_EQ(b[i].upper, fixed[i].upper);
    }

    exec("UPDATE ts_planes SET cruise_speed = 300 WHERE plane_id = 2");
    {
        StatementCounter counter;
        speed_brackets(b);
        EXPECT_EQ(counter.count(), 0);
        EXPECT_EQ(b[0].upper, 130.0) << "still the cached brackets";
    }
    G_WRAPPER::ResetSpeedBrackets();
    speed_brackets(b);
    EXPECT_EQ(b[0].upper, 140.0);
    EXPECT_EQ(b[1].lower, 140.0);
    EXPECT_EQ(b[1].upper, 220.0);
    EXPECT_EQ(b[2].lower, 220.0);
    EXPECT_EQ(b[2].upper, 1000.0);
    EXPECT_EQ(b[3].bracket, 0);
}

TEST_F(ClassQueries, SpeedBracketsKeepTheOutputOnAFailure) {
    exec("DROP TABLE ts_planes");
    SpeedBrackets b{};
    b[0].upper = 77;
    speed_brackets(b);
    EXPECT_EQ(b[0].upper, 77.0);
}

TEST_F(ClassQueries, MaxWeightBracket) {
    EXPECT_EQ(G_WRAPPER::GetMaxWeightBracket(), 2) << "no model";
    add_plane(1, {{"max_weight", "1000"}, {"ap_type", "1"}});
    EXPECT_EQ(G_WRAPPER::GetPlaneForLevel(), 2) << "at least 2";
    add_plane(2, {{"max_weight", "30000"}, {"ap_type", "6"}});
    add_plane(3, {{"max_weight", "100000"}, {"ap_type", "1"}, {"cruise_speed", "0"}});
    add_plane(4, {{"max_weight", "90000"}, {"ap_type", "1"}, {"ignore", "1"}});
    EXPECT_EQ(G_WRAPPER::GetMaxWeightBracket(), 2) << "level 1 without hours";
    G_WRAPPER::SetNoWeightLock(true);
    EXPECT_EQ(G_WRAPPER::GetMaxWeightClassForLevel(), 3);
}

TEST_F(ClassQueries, MaxMissionWeightBracket) {
    EXPECT_EQ(G_WRAPPER::GetMaxMissionWeightBracket(), 0);
    add_mission(1, 1, 4, 0, 1);
    add_mission(2, 1, 6, 0, 2);
    EXPECT_EQ(G_WRAPPER::GetMaxMissionWeightBracket(), 4);
}

TEST_F(ClassQueries, LegitListsHoldUntilCleared) {
    global_game_aircraft() = plane(20000);
    add_mission(1, 3, 3, 0, 0);
    add_mission(2, 1, 3, 0, 0);
    add_mission(3, 2, 3, 1, 0);
    add_mission(4, 2, 4, 0, 0);
    add_mission(5, 1, 3, 0, 5);
    std::vector<int32_t> ranges;
    G_WRAPPER::GetLegitRanges(ranges);
    EXPECT_EQ(ranges, (std::vector<int32_t>{1, 3}));
    add_mission(6, 2, 3, 0, 0);
    G_WRAPPER::GetLegitRanges(ranges);
    EXPECT_EQ(ranges, (std::vector<int32_t>{1, 3})) << "cached";
    G_WRAPPER::ClearLegitCache();
    G_WRAPPER::GetLegitRanges(ranges);
    EXPECT_EQ(ranges, (std::vector<int32_t>{1, 2, 3}));

    // Weight brackets: a model at a bracket's lower bound counts for it too.
    G_WRAPPER::SetNoWeightLock(true);  // level 8
    add_plane(1, {{"max_weight", "7000"}, {"ap_type", "1"}});
    add_plane(2, {{"max_weight", "50000"}, {"ap_type", "8"}});
    add_plane(3, {{"max_weight", "50000"}, {"ap_type", "9"}});  // above the level
    add_plane(4, {{"max_weight", "200000"}, {"ap_type", "1"}, {"is_heli", "1"}});
    std::vector<int32_t> weights;
    G_WRAPPER::GetLegitWeights(weights);
    EXPECT_EQ(weights, (std::vector<int32_t>{1, 2, 4}));
    add_plane(5, {{"max_weight", "100000"}, {"ap_type", "1"}});
    G_WRAPPER::GetLegitWeights(weights);
    EXPECT_EQ(weights, (std::vector<int32_t>{1, 2, 4})) << "cached";
    G_WRAPPER::ClearLegitCache();
    G_WRAPPER::GetLegitWeights(weights);
    EXPECT_EQ(weights, (std::vector<int32_t>{1, 2, 4, 5}));
}

// A started fill reads both lists on a thread of its own for the aircraft
// of its start; the simulator thread then finds them filled.
TEST_F(ClassQueries, AStartedRefillFillsBothListsOffTheCallingThread) {
    global_game_aircraft() = plane(20000);
    add_mission(1, 3, 3, 0, 0);
    add_mission(2, 1, 3, 0, 0);
    G_WRAPPER::SetNoWeightLock(true);
    add_plane(1, {{"max_weight", "7000"}, {"ap_type", "1"}});
    add_plane(2, {{"max_weight", "50000"}, {"ap_type", "8"}});
    std::mutex m;
    std::vector<std::thread::id> threads;
    dbhook::SetStatementHook([&](const std::string&) {
        std::lock_guard<std::mutex> lock(m);
        threads.push_back(std::this_thread::get_id());
    });
    G_WRAPPER::ClearLegitCache();
    G_WRAPPER::StartLegitCacheRefill();
    global_game_aircraft() = plane(200000);  // the fill keeps the aircraft of its start
    for (int i = 0; i < 5000 && G_WRAPPER::LegitCacheRefilling(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_FALSE(G_WRAPPER::LegitCacheRefilling());
    {
        std::lock_guard<std::mutex> lock(m);
        ASSERT_FALSE(threads.empty());
        for (const std::thread::id& id : threads) EXPECT_NE(id, std::this_thread::get_id());
        threads.clear();
    }
    std::vector<int32_t> ranges, weights;
    G_WRAPPER::GetLegitRanges(ranges);
    G_WRAPPER::GetLegitWeights(weights);
    dbhook::SetStatementHook({});
    EXPECT_EQ(ranges, (std::vector<int32_t>{1, 3}));
    EXPECT_EQ(weights, (std::vector<int32_t>{1, 2, 4}));
    EXPECT_TRUE(threads.empty()) << "read from the cache";
}

TEST_F(ClassQueries, LegitListsPassFailuresOn) {
    exec("DROP TABLE tb_missions");
    std::vector<int32_t> ranges;
    EXPECT_THROW(G_WRAPPER::GetLegitRanges(ranges), ErrorList);
}

}  // namespace
