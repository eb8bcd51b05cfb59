// The flight schedule's computation over a game and a location database:
// the working tables, the timing of route legs and round trips, the
// variants, acceptance and the driver, with the route and the flight time
// estimate fed by the test where it needs them fixed.
#include <algorithm>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/datacontlist.h"
#include "core/geo.h"
#include "core/random.h"
#include "core/records.h"
#include "core/zone.h"
#include "game/aircraft_position.h"
#include "game/route_calculations.h"
#include "game/session_state.h"
#include "game/settings.h"
#include "tablet_fixture.h"
#include "views/tablet/flight_shedule_core.h"

namespace dialogtest {
namespace {

// A schedule whose route and flight time estimate the test may set.
class TestCore : public FlightSheduleCore {
public:
    std::vector<MissionLeg> route;
    std::function<double(double)> estimate;
    int routeCalls = 0;
    void SetVariantCount(uint32_t n) { variantCount_ = n; }

protected:
    void CalcRoute(std::vector<MissionLeg>& legs) override {
        ++routeCalls;
        legs = route;
    }
    double EstimateMinutes(const AircraftData& a, double km) override {
        return estimate ? estimate(km) : FlightSheduleCore::EstimateMinutes(a, km);
    }
};

struct LegRow {
    uint32_t leg_id, leg_pos_id;
    std::string from, to;
    int overflight, empty_flight, is_ferry, leg_status;
    std::string wp_name;
    double distance;
    int64_t time_from, time_to, flight_time;
};

struct ParkRow {
    uint32_t leg_id, leg_pos_id;
    std::string icao;
    int64_t time_from, time_to;
    double hours;
};

struct Place {
    const char* icao;
    double lat, lon;
};
constexpr Place kA{"LSZB", 46.91, 7.50};
constexpr Place kB{"LSGS", 46.22, 7.33};
constexpr Place kC{"LSZH", 47.46, 8.55};
constexpr Place kD{"LSZA", 46.00, 8.91};

MissionLeg Leg(Place from, Place to) {
    MissionLeg l;
    l.icao_from = from.icao;
    l.lat_from = from.lat;
    l.lon_from = from.lon;
    l.icao_to = to.icao;
    l.lat_to = to.lat;
    l.lon_to = to.lon;
    return l;
}

// Route minutes n come from an estimate of n / 1.3.
double EstimateFor(int minutes) { return minutes / 1.3; }

std::string Clock(int64_t seconds) {
    XString s;
    XDateTime::FromSeconds(seconds).GetTimeString(s, 1, false);
    return s;
}

int DayOf(int64_t seconds) { return XDateTime::FromSeconds(seconds).ToLocal().tm_mday; }

class SheduleCoreTest : public TabletFixture {
protected:
    void SetUp() override {
        TabletFixture::SetUp();
        zone_.emplace();
        LocalDBData db(GAME_DATA, true);
        DatabaseHandler handler;
        handler.CreateTable(db, table_def::tt_missions_legs);
        handler.CreateTable(db, table_def::tt_miss_legs_parking);
        handler.CreateTable(db, table_def::ts_mission_type);
        handler.CreateTable(db, table_def::tb_missions_req);
        for (int t : {1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 14, 15})
            AddRow("ts_mission_type", table_def::ts_mission_type,
                   {{"miss_type_id", std::to_string(t)}, {"miss_type", std::to_string(t)}});
        LocalDBData loc(LOC_DATA, true);
        handler.CreateTable(loc, table_def::ts_icao_loc);
        handler.CreateTable(loc, table_def::ts_icao_runways);
        for (const Place& p : {kA, kB, kC, kD}) AddAirport(p, true);
        AircraftData& ac = global_game_aircraft();
        ac = AircraftData();
        ac.plane_id = 7;
        ac.cruise_speed = 140.0;
        ac.max_weight = 2000.0f;
        G_WRAPPER::SetAircraftPosition({kA.lat, kA.lon, 0.0});
        G_WRAPPER::SetRealTimeSchedule(false);
    }
    void TearDown() override {
        global_random_unseed();
        zone_.reset();
        TabletFixture::TearDown();
    }

    // An airport with one runway, lit or not.
    void AddAirport(Place p, bool lit) {
        static int id = 0;
        ++id;
        LocalDBData loc(LOC_DATA, true);
        DataContList a = MakeParamList({DataCont(id), DataCont(p.icao), DataCont(p.lat), DataCont(p.lon)});
        loc.DoSQL("INSERT INTO ts_icao_loc (icao_id, scene_id, country_id, apsz_size, standard, icao_nr, icao_name, "
                  "icao_lat, icao_lon, icao_city, icao_state, icao_elevation, max_rwy_lenght) VALUES "
                  "(?, 0, 0, 0, 0, ?, '', ?, ?, '', '', 0, 0)",
                  &a);
        DataContList r = MakeParamList({DataCont(id), DataCont(lit ? 1 : 0)});
        loc.DoSQL("INSERT INTO ts_icao_runways (icao_id, rwy_lat_a, rwy_lon_a, rwy_lat_b, rwy_lon_b, "
                  "rwy_bearing_a_b, rwy_bearing_b_a, rwy_type, rwy_bez, rwy_width, has_lights, surface_type) VALUES "
                  "(?, 0, 0, 0, 0, 0, 0, 1, '09', 30, ?, 1)",
                  &r);
    }
    static void SetLit(const char* icao, bool lit) {
        LocalDBData loc(LOC_DATA, true);
        DataContList p = MakeParamList({DataCont(lit ? 1 : 0), DataCont(icao)});
        loc.DoSQL("UPDATE ts_icao_runways SET has_lights = ? WHERE icao_id IN (SELECT icao_id FROM ts_icao_loc "
                  "WHERE icao_nr = ?)",
                  &p);
    }
    // A contract; round trips when from and to are the same place.
    void AddContract(int id, int account, Place from, Place to, int type = 1, int status = 2, int legId = 0) {
        AddRow("tb_missions", table_def::tb_missions,
               {{"mission_id", std::to_string(id)},
                {"account_id", std::to_string(account)},
                {"miss_type_id", std::to_string(type)},
                {"status", std::to_string(status)},
                {"leg_id", std::to_string(legId)},
                {"icao_from", std::string("'") + from.icao + "'"},
                {"lat_from", std::to_string(from.lat)},
                {"lon_from", std::to_string(from.lon)},
                {"icao_to", std::string("'") + to.icao + "'"},
                {"lat_to", std::to_string(to.lat)},
                {"lon_to", std::to_string(to.lon)},
                {"departure_time", "NULL"},
                {"arrival_time", "NULL"}});
    }
    void AddRequirement(int mission, int type, double value, const char* wp = "", double lat = 0, double lon = 0) {
        static int id = 0;
        AddRow("tb_missions_req", table_def::tb_missions_req,
               {{"req_id", std::to_string(++id)},
                {"mission_id", std::to_string(mission)},
                {"req_type_id", std::to_string(type)},
                {"value", std::to_string(value)},
                {"arrival_time", "NULL"},
                {"wayp_name", std::string("'") + wp + "'"},
                {"wayp_lat", std::to_string(lat)},
                {"wayp_lon", std::to_string(lon)}});
    }
    // The wall clock such that a single variant's first departure is today
    // (10 July 2024) at hour:minute.
    static void FirstDepartureAt(int hour, int minute, int month = 7, int day = 10) {
        const int64_t turnaround = global_game_aircraft().max_weight >= 18597.0f ? 2100 : 1200;
        zclock::SetWallSecondsForTest(XDateTime(2024, month, day, hour, minute, 0).GetSeconds() - turnaround -
                                      G_WRAPPER::GetTimeMashineOffset());
    }
    static std::vector<LegRow> Legs() {
        LocalDBData db(GAME_DATA, true);
        db.DoSQL("SELECT leg_id, leg_pos_id, icao_from, icao_to, overflight, empty_flight, is_ferry, leg_status, "
                 "wp_name, distance, time_from, time_to, flight_time FROM tt_missions_legs ORDER BY leg_id");
        std::vector<LegRow> out;
        for (uint32_t r = 0; db.HasRow(r); ++r) {
            auto v = [&](uint32_t c) { return db.GetValue(c, static_cast<int32_t>(r)); };
            out.push_back({v(0).GetUInt(), v(1).GetUInt(), v(2).GetString(), v(3).GetString(), v(4).GetInt(),
                           v(5).GetInt(), v(6).GetInt(), v(7).GetInt(), v(8).GetString(), v(9).AsDouble(),
                           v(10).GetXDateTime().GetSeconds(), v(11).GetXDateTime().GetSeconds(),
                           v(12).GetXDateTime().GetSeconds()});
        }
        return out;
    }
    static std::vector<LegRow> LegsOf(uint32_t variant) {
        std::vector<LegRow> out;
        for (const LegRow& l : Legs())
            if (l.leg_pos_id == variant) out.push_back(l);
        return out;
    }
    static std::vector<ParkRow> Parking() {
        LocalDBData db(GAME_DATA, true);
        db.DoSQL("SELECT leg_id, leg_pos_id, icao, time_from, time_to, parking_hours FROM tt_miss_legs_parking "
                 "ORDER BY leg_id");
        std::vector<ParkRow> out;
        for (uint32_t r = 0; db.HasRow(r); ++r) {
            auto v = [&](uint32_t c) { return db.GetValue(c, static_cast<int32_t>(r)); };
            out.push_back({v(0).GetUInt(), v(1).GetUInt(), v(2).GetString(), v(3).GetXDateTime().GetSeconds(),
                           v(4).GetXDateTime().GetSeconds(), v(5).AsDouble()});
        }
        return out;
    }
    static int Count(const char* table) { return Value(std::string("SELECT COUNT(*) FROM ") + table).GetInt(); }

    std::optional<coretest::CentralEuropeanZone> zone_;
};

TEST_F(SheduleCoreTest, FlightMinutesCarryTheMarginAndTheDurationIsTodaysTimeOfDay) {
    G_WRAPPER::SetRealTimeSchedule(true);
    struct Case { double estimate; int minutes; const char* flightTime; };
    for (const Case c : {Case{EstimateFor(85), 85, "01:25:00"}, Case{EstimateFor(40), 40, "00:40:00"},
                         Case{100.0, 130, "02:10:00"}}) {
        TestCore core;
        core.estimate = [&](double) { return c.estimate; };
        std::vector<MissionLeg> legs{Leg(kA, kB)};
        EXPECT_EQ(core.AddLegs(legs, false), 1u);
        const std::vector<LegRow> rows = Legs();
        ASSERT_EQ(rows.size(), 1u) << c.minutes;
        EXPECT_EQ(rows[0].time_to - rows[0].time_from, c.minutes * 60) << c.minutes;
        EXPECT_EQ(Clock(rows[0].flight_time), c.flightTime);
        EXPECT_EQ(DayOf(rows[0].flight_time), 10) << "today's date";
        EXPECT_NEAR(rows[0].distance, global_get_distance(kA.lat, kA.lon, kB.lat, kB.lon), 1e-3);
        EXPECT_EQ(rows[0].empty_flight, 0);
        EXPECT_EQ(rows[0].leg_status, 0);
    }
}

TEST_F(SheduleCoreTest, TwoVariantsOfThreeLegsNumberTheLegsOnwardAndStayInTimeOrder) {
    global_random_seed(11);
    TestCore core;
    core.SetVariantCount(2);
    std::vector<MissionLeg> legs{Leg(kA, kB), Leg(kB, kC), Leg(kC, kD)};
    EXPECT_EQ(core.AddLegs(legs, false), 6u);
    const std::vector<LegRow> rows = Legs();
    ASSERT_EQ(rows.size(), 6u);
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].leg_id, i + 1);
        EXPECT_EQ(rows[i].leg_pos_id, i < 3 ? 1u : 2u);
        EXPECT_EQ(rows[i].is_ferry, 0) << "connected legs need no positioning";
    }
    const std::vector<ParkRow> park = Parking();
    ASSERT_EQ(park.size(), 6u) << "one ground stop after every leg";
    for (size_t i = 0; i < park.size(); ++i) {
        EXPECT_EQ(park[i].leg_id, rows[i].leg_id);
        EXPECT_EQ(park[i].leg_pos_id, rows[i].leg_pos_id);
        EXPECT_EQ(park[i].icao, rows[i].to);
        EXPECT_GE(park[i].hours, 0.0);
        EXPECT_GE(park[i].time_from, rows[i].time_to);
        if (i % 3 != 2) EXPECT_EQ(rows[i + 1].time_from, park[i].time_to) << "the next leg leaves when the stop ends";
    }
    ASSERT_EQ(core.Variants().size(), 2u);
}

TEST_F(SheduleCoreTest, OnlyUnconnectedLegsGetAPositioningFlight) {
    struct Case { MissionLeg second; std::vector<std::string> flown; };
    for (const Case& c : {Case{Leg(kB, kC), {"LSZB-LSGS", "LSGS-LSZH"}},
                          Case{Leg(kC, kD), {"LSZB-LSGS", "LSGS-LSZH", "LSZH-LSZA"}}}) {
        TestCore core;
        std::vector<MissionLeg> legs{Leg(kA, kB), c.second};
        const uint32_t last = core.AddLegs(legs, false);
        EXPECT_EQ(last, 6u * c.flown.size());
        const std::vector<LegRow> rows = LegsOf(1);
        ASSERT_EQ(rows.size(), c.flown.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].from + "-" + rows[i].to, c.flown[i]);
            EXPECT_EQ(rows[i].leg_id, i + 1);
            const int ferry = c.flown.size() == 3 && i == 1 ? 1 : 0;
            EXPECT_EQ(rows[i].is_ferry, ferry) << i;
            EXPECT_EQ(rows[i].empty_flight, ferry) << i;
        }
        if (c.flown.size() == 3)
            EXPECT_NEAR(rows[1].distance, global_get_distance(kB.lat, kB.lon, kC.lat, kC.lon), 1e-3);
    }
}

TEST_F(SheduleCoreTest, TurnaroundLengthFollowsTheWeightThreshold) {
    G_WRAPPER::SetRealTimeSchedule(true);
    struct Case { float weight; int minutes; };
    for (const Case c : {Case{18597.0f, 35}, Case{18596.9f, 20}}) {
        global_game_aircraft().max_weight = c.weight;
        FirstDepartureAt(10, 0);
        TestCore core;
        core.estimate = [](double) { return 100.0; };
        std::vector<MissionLeg> legs{Leg(kA, kB), Leg(kB, kC)};
        core.AddLegs(legs, false);
        const std::vector<LegRow> rows = Legs();
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(Clock(rows[0].time_from), "10:00:00") << "now + turnaround + offset";
        EXPECT_EQ(rows[1].time_from - rows[0].time_to, c.minutes * 60) << c.weight;
        const std::vector<ParkRow> park = Parking();
        ASSERT_EQ(park.size(), 2u);
        EXPECT_EQ(park[0].time_from, rows[0].time_to);
        EXPECT_EQ(park[0].time_to, rows[1].time_from);
        EXPECT_DOUBLE_EQ(park[0].hours, 1.0) << "a plain turnaround counts one hour";
        EXPECT_TRUE(core.Variants().empty()) << "one variant, not listed";
        EXPECT_EQ(core.VariantCount(), 1u);
    }
}

TEST_F(SheduleCoreTest, EveningArrivalWaitsForTheMorningUnlessTheDestinationIsLit) {
    G_WRAPPER::SetRealTimeSchedule(true);
    global_game_aircraft().max_weight = 20000.0f;
    for (const bool lit : {true, false}) {
        for (uint32_t seed : {1u, 2u, 3u, 4u}) {
            global_random_seed(seed);
            SetLit(kB.icao, lit);
            FirstDepartureAt(15, 20);
            TestCore core;
            core.estimate = [](double) { return 100.0; };
            std::vector<MissionLeg> legs{Leg(kA, kB), Leg(kB, kC)};
            core.AddLegs(legs, false);
            const std::vector<LegRow> rows = Legs();
            ASSERT_EQ(rows.size(), 2u);
            EXPECT_EQ(Clock(rows[0].time_to), "17:30:00");
            const ParkRow stop = Parking()[0];
            if (lit) {
                EXPECT_EQ(Clock(rows[1].time_from), "18:05:00");
                EXPECT_EQ(DayOf(rows[1].time_from), 10);
                EXPECT_DOUBLE_EQ(stop.hours, 1.0);
                continue;
            }
            const std::tm dep = XDateTime::FromSeconds(rows[1].time_from).ToLocal();
            EXPECT_EQ(dep.tm_mday, 11) << "the next morning, not the morning already past";
            EXPECT_GE(dep.tm_hour, 5);
            EXPECT_LE(dep.tm_hour, 17);
            EXPECT_TRUE(std::set<int>({15, 20, 30, 45, 50}).count(dep.tm_min)) << dep.tm_min;
            EXPECT_EQ(Clock(stop.time_from), "18:05:00") << "the stop starts after the turnaround";
            EXPECT_EQ(stop.time_to, rows[1].time_from);
            EXPECT_DOUBLE_EQ(stop.hours, (stop.time_to - stop.time_from) / 3600.0);
        }
    }
}

TEST_F(SheduleCoreTest, AStopAcrossTheEndOfSummerTimeDepartsAtTheDrawnClockTime) {
    // Clocks go back at 03:00 on 27 October 2024: a night stop from the 26th
    // lasts an hour longer than the same stop a week earlier, and the next
    // morning's departure keeps the clock time drawn with the same seed.
    G_WRAPPER::SetRealTimeSchedule(true);
    global_game_aircraft().max_weight = 20000.0f;
    SetLit(kB.icao, false);
    for (uint32_t seed : {1u, 2u, 3u}) {
        std::vector<std::pair<std::tm, ParkRow>> runs;
        for (int day : {19, 26}) {
            global_random_seed(seed);
            FirstDepartureAt(15, 20, 10, day);
            TestCore core;
            core.estimate = [](double) { return 100.0; };
            std::vector<MissionLeg> legs{Leg(kA, kB), Leg(kB, kC)};
            core.AddLegs(legs, false);
            const std::vector<LegRow> rows = Legs();
            ASSERT_EQ(rows.size(), 2u);
            const ParkRow stop = Parking()[0];
            EXPECT_EQ(stop.time_to, rows[1].time_from);
            EXPECT_GT(stop.hours, 0.0);
            EXPECT_DOUBLE_EQ(stop.hours, (stop.time_to - stop.time_from) / 3600.0);
            runs.emplace_back(XDateTime::FromSeconds(rows[1].time_from).ToLocal(), stop);
        }
        const std::tm& before = runs[0].first;
        const std::tm& across = runs[1].first;
        SCOPED_TRACE(seed);
        EXPECT_EQ(before.tm_mday, 20);
        EXPECT_EQ(across.tm_mday, 27) << "the morning after the arrival";
        EXPECT_EQ(across.tm_hour, before.tm_hour);
        EXPECT_EQ(across.tm_min, before.tm_min);
        EXPECT_EQ(Clock(runs[1].second.time_from), "18:05:00");
        EXPECT_DOUBLE_EQ(runs[1].second.hours, runs[0].second.hours + 1.0);
    }
}

TEST_F(SheduleCoreTest, ArrivalAfterMidnightDepartsEarlyInTheMorning) {
    G_WRAPPER::SetRealTimeSchedule(true);
    for (uint32_t seed : {5u, 6u, 7u, 8u, 9u}) {
        global_random_seed(seed);
        FirstDepartureAt(23, 0);
        TestCore core;
        core.estimate = [](double) { return 100.0; };
        std::vector<MissionLeg> legs{Leg(kA, kB), Leg(kB, kC)};
        core.AddLegs(legs, false);
        const std::vector<LegRow> rows = Legs();
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(Clock(rows[0].time_to), "01:10:00");
        const std::string dep = Clock(rows[1].time_from);
        EXPECT_GE(dep, "05:15:00");
        EXPECT_LE(dep, "07:50:00");
        EXPECT_EQ(DayOf(rows[1].time_from), 11) << "the morning of the arrival";
        const ParkRow stop = Parking()[0];
        EXPECT_EQ(Clock(stop.time_from), "01:30:00");
        EXPECT_EQ(stop.time_to, rows[1].time_from);
        EXPECT_GT(stop.hours, 3.7);
        EXPECT_DOUBLE_EQ(stop.hours, (stop.time_to - stop.time_from) / 3600.0);
    }
}

TEST_F(SheduleCoreTest, SixVariantsStartAtDistinctHoursEarliestFirst) {
    for (uint32_t seed : {21u, 22u, 23u}) {
        global_random_seed(seed);
        TestCore core;
        std::vector<MissionLeg> legs{Leg(kA, kB)};
        EXPECT_EQ(core.AddLegs(legs, false), 6u);
        const std::vector<SheduleVariant>& v = core.Variants();
        ASSERT_EQ(v.size(), 6u);
        std::set<uint32_t> hours, numbers;
        for (size_t i = 0; i < v.size(); ++i) {
            EXPECT_EQ(v[i].display_order, i + 1);
            if (i > 0) EXPECT_LT(v[i - 1].start_hour, v[i].start_hour);
            hours.insert(v[i].start_hour);
            numbers.insert(v[i].leg_pos_id);
            const std::vector<LegRow> rows = LegsOf(v[i].leg_pos_id);
            ASSERT_EQ(rows.size(), 1u);
            EXPECT_EQ(static_cast<uint32_t>(XDateTime::FromSeconds(rows[0].time_from).ToLocal().tm_hour),
                      v[i].start_hour);
        }
        EXPECT_EQ(hours.size(), 6u);
        EXPECT_EQ(numbers, (std::set<uint32_t>{1, 2, 3, 4, 5, 6}));
    }
}

TEST_F(SheduleCoreTest, AcceptModePlansOnlyTheNextLegOfEachVariant) {
    TestCore core;
    std::vector<MissionLeg> legs{Leg(kA, kB), Leg(kC, kD)};
    EXPECT_EQ(core.AddLegs(legs, true), 6u);
    const std::vector<LegRow> rows = Legs();
    ASSERT_EQ(rows.size(), 6u);
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].leg_pos_id, i + 1);
        EXPECT_EQ(rows[i].from + "-" + rows[i].to, "LSZB-LSGS");
    }
    EXPECT_EQ(Count("tt_miss_legs_parking"), 0);
}

TEST_F(SheduleCoreTest, ClearLegsEmptiesBothTablesAndDetachesEveryAccountsContracts) {
    AddAccount(2, 0.0, "Other", false);
    AddContract(1, 1, kA, kB, 1, 2, 3);
    AddContract(2, 2, kA, kB, 1, 2, 4);
    for (const bool accept : {false, true}) {
        Exec("UPDATE tb_missions SET leg_id = 3 WHERE mission_id = 1");
        InsertRow(GAME_DATA, table_def::tt_missions_legs, {{"leg_id", "3"}, {"leg_pos_id", "1"}});
        InsertRow(GAME_DATA, table_def::tt_missions_legs, {{"leg_id", "9"}, {"leg_status", "20"}});
        InsertRow(GAME_DATA, table_def::tt_miss_legs_parking, {{"leg_id", "3"}, {"leg_pos_id", "1"}});
        {
            TestCore core;
            if (accept) {
                core.AcceptLegs(1);
                EXPECT_TRUE(core.Accepted());
                EXPECT_EQ(Count("tt_missions_legs"), 2);
            } else {
                core.ClearLegs();
                EXPECT_EQ(Count("tt_missions_legs"), 0) << "flown legs too";
                EXPECT_EQ(Count("tt_miss_legs_parking"), 0);
                EXPECT_EQ(Value("SELECT leg_id FROM tb_missions WHERE mission_id = 1").GetInt(), 0);
                InsertRow(GAME_DATA, table_def::tt_missions_legs, {{"leg_id", "5"}});
            }
        }
        // A schedule closed without acceptance leaves nothing; an accepted one stays.
        EXPECT_EQ(Count("tt_missions_legs"), accept ? 2 : 0);
        EXPECT_EQ(Value("SELECT leg_id FROM tb_missions WHERE mission_id = 2").GetInt(), accept ? 4 : 0)
            << "another account's contract names no deleted leg";
        Exec("UPDATE tb_missions SET leg_id = 4 WHERE mission_id = 2");
        Exec("DELETE FROM tt_missions_legs");
        Exec("DELETE FROM tt_miss_legs_parking");
    }
}

TEST_F(SheduleCoreTest, RoundTripMinutesFollowTheirRequirements) {
    struct Case { int type; std::vector<std::pair<int, double>> reqs; int minutes; };
    // A waypoint estimate of 30 minutes, then the maximum of 45 replaces the sum.
    for (const Case& c : {Case{1, {{3, 60.0}}, 120}, Case{1, {{6, 0.0}, {2, 45.0}}, 90},
                          Case{1, {{5, 0.0}}, 60}, Case{14, {{3, 60.0}}, 360}}) {
        Exec("DELETE FROM tb_missions");
        Exec("DELETE FROM tb_missions_req");
        AddContract(1, 1, kC, kC, c.type);
        for (const auto& [type, value] : c.reqs) AddRequirement(1, type, value, type == 6 ? "Bern" : "", 46.95, 7.45);
        TestCore core;
        core.estimate = [](double) { return 30.0; };
        core.BuildShedule(false);
        const std::vector<LegRow> rows = LegsOf(1);
        ASSERT_EQ(rows.size(), 1u) << c.minutes;
        EXPECT_EQ(rows[0].time_to - rows[0].time_from, c.minutes * 60) << c.minutes;
        EXPECT_EQ(rows[0].from, "LSZH");
        EXPECT_EQ(rows[0].to, "LSZH");
        EXPECT_EQ(rows[0].distance, 0.0);
        EXPECT_EQ(rows[0].overflight, 0);
        EXPECT_EQ(rows[0].wp_name, "");
        EXPECT_EQ(core.MaxType(), static_cast<uint32_t>(c.type));
        EXPECT_EQ(Legs().size(), c.type == 14 ? 1u : 6u) << "search and rescue plans one variant";
        EXPECT_EQ(core.routeCalls, 0);
    }
}

TEST_F(SheduleCoreTest, EachRoundTripAirportHoldsItsOwnRequirements) {
    AddContract(1, 1, kC, kC);
    AddContract(2, 1, kC, kC);
    AddContract(3, 1, kD, kD);
    AddContract(4, 2, kA, kA);
    AddRequirement(1, 6, 0.0, "Baden", 47.47, 8.30);
    AddRequirement(1, 3, 60.0);
    AddRequirement(2, 3, 60.0);
    AddRequirement(3, 2, 45.0);
    TestCore core;
    std::vector<MissionLeg> legs;
    ASSERT_TRUE(core.CheckIfLegs(legs));
    ASSERT_EQ(legs.size(), 2u) << "the other account's round trip is not ours";
    const MissionLeg& zh = legs[0].icao_from == "LSZH" ? legs[0] : legs[1];
    const MissionLeg& za = legs[0].icao_from == "LSZH" ? legs[1] : legs[0];
    ASSERT_EQ(zh.requirements.size(), 2u) << "the same minimum twice is one entry";
    EXPECT_TRUE(zh.overflight);
    EXPECT_EQ(zh.requirements[0].wayp_name, "Baden");
    EXPECT_DOUBLE_EQ(zh.requirements[1].min_time, 60.0);
    ASSERT_EQ(za.requirements.size(), 1u);
    EXPECT_DOUBLE_EQ(za.requirements[0].max_time, 45.0);
    EXPECT_FALSE(za.overflight);
    EXPECT_EQ(za.icao_to, "LSZA");
    EXPECT_DOUBLE_EQ(za.lat_to, kD.lat);
}

TEST_F(SheduleCoreTest, ARoundTripWaypointIsTheRouteBuildersOne) {
    // Overflight contracts are flown as round trips here and reach the route
    // builder's leg from the same airport.
    AddContract(1, 1, kC, kC, 3);
    AddRequirement(1, 6, 0.0, "Baden", 47.123456789, 8.987654321);
    TestCore core;
    std::vector<MissionLeg> legs;
    ASSERT_TRUE(core.CheckIfLegs(legs));
    ASSERT_EQ(legs.size(), 1u);
    ASSERT_EQ(legs[0].requirements.size(), 1u);
    const LegRequirement& trip = legs[0].requirements[0];
    // Stored waypoints are single precision (the row holds six decimals).
    EXPECT_EQ(trip.wayp_lat, static_cast<double>(static_cast<float>(47.123457)));
    EXPECT_EQ(trip.wayp_lon, static_cast<double>(static_cast<float>(8.987654)));

    std::vector<MissionLeg> routeLegs;
    RouteCalculations().CalcSetLegRoute(routeLegs);
    const auto fromC = std::find_if(routeLegs.begin(), routeLegs.end(), [](const MissionLeg& l) {
        return l.icao_from == "LSZH" && !l.requirements.empty();
    });
    ASSERT_NE(fromC, routeLegs.end());
    EXPECT_EQ(fromC->requirements[0].wayp_lat, trip.wayp_lat);
    EXPECT_EQ(fromC->requirements[0].wayp_lon, trip.wayp_lon);
}

TEST_F(SheduleCoreTest, RoundTripsComeBeforeRoutesBetweenAirports) {
    AddContract(1, 1, kA, kB);
    AddContract(2, 1, kC, kC);
    TestCore core;
    core.route = {Leg(kA, kB)};
    core.BuildShedule(false);
    EXPECT_EQ(core.routeCalls, 0);
    for (const LegRow& l : Legs()) EXPECT_EQ(l.from + "-" + l.to, "LSZH-LSZH");
    EXPECT_EQ(Legs().size(), 6u);
}

TEST_F(SheduleCoreTest, AcceptingVariantThreeKeepsItsLegsAndWritesTheContracts) {
    AddAccount(2, 0.0, "Other", false);
    AddContract(1, 1, kA, kB);
    AddContract(2, 1, kB, kC);
    AddContract(3, 2, kA, kB);
    TestCore core;
    core.route = {Leg(kA, kB), Leg(kB, kC)};
    core.BuildShedule(false);
    ASSERT_EQ(Legs().size(), 12u);
    InsertRow(GAME_DATA, table_def::tt_missions_legs, {{"leg_id", "99"}, {"leg_pos_id", "1"}, {"leg_status", "20"}});
    const std::vector<LegRow> third = LegsOf(3);
    ASSERT_EQ(third.size(), 2u);
    G_WRAPPER::SetLegsChanged(false, 0);

    core.AcceptLegs(3);
    const std::vector<LegRow> rows = Legs();
    ASSERT_EQ(rows.size(), 3u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(rows[i].leg_id, third[i].leg_id);
        EXPECT_EQ(rows[i].leg_pos_id, i + 1) << "renumbered in flying order";
    }
    EXPECT_EQ(rows[2].leg_id, 99u) << "a flown leg survives";
    for (const ParkRow& p : Parking()) EXPECT_EQ(p.leg_pos_id, 3u);
    EXPECT_EQ(Parking().size(), 2u);
    for (int m : {1, 2}) {
        LocalDBData db(GAME_DATA, true);
        db.DoSQL("SELECT leg_id, departure_time, arrival_time FROM tb_missions WHERE mission_id = " +
                 std::to_string(m));
        EXPECT_EQ(db.GetValue(0u, 0).GetUInt(), third[m - 1].leg_id);
        EXPECT_EQ(db.GetValue(1u, 0).GetXDateTime().GetSeconds(), third[m - 1].time_from);
        EXPECT_EQ(db.GetValue(2u, 0).GetXDateTime().GetSeconds(), third[m - 1].time_to);
    }
    EXPECT_EQ(Value("SELECT leg_id FROM tb_missions WHERE mission_id = 3").GetInt(), 0);
    EXPECT_TRUE(core.Accepted());
    EXPECT_TRUE(G_WRAPPER::GetLegsChanged(0));
}

TEST_F(SheduleCoreTest, AFailedAcceptanceChangesNothing) {
    AddContract(1, 1, kA, kB);
    TestCore core;
    core.route = {Leg(kA, kB)};
    core.BuildShedule(false);
    // The contracts' update fails after both deletions ran.
    Exec("CREATE TRIGGER refuse BEFORE UPDATE ON tb_missions BEGIN SELECT RAISE(ABORT, 'refused'); END");
    EXPECT_THROW(core.AcceptLegs(2), ErrorList);
    EXPECT_EQ(Legs().size(), 6u);
    EXPECT_EQ(Parking().size(), 6u);
    EXPECT_FALSE(core.Accepted());
    Exec("DROP TRIGGER refuse");
}

TEST_F(SheduleCoreTest, RealTimeBuildAcceptsTheNextLegAtOnce) {
    G_WRAPPER::SetRealTimeSchedule(true);
    AddContract(1, 1, kA, kB);
    AddContract(2, 1, kB, kC);
    FirstDepartureAt(9, 0);
    {
        TestCore core;
        core.route = {Leg(kA, kB), Leg(kB, kC)};
        core.BuildShedule(true);
        EXPECT_TRUE(core.Accepted());
    }
    const std::vector<LegRow> rows = Legs();
    ASSERT_EQ(rows.size(), 1u) << "accepted legs outlive the schedule object";
    EXPECT_EQ(rows[0].leg_pos_id, 1u);
    EXPECT_EQ(rows[0].from + "-" + rows[0].to, "LSZB-LSGS");
    EXPECT_EQ(Clock(rows[0].time_from), "09:00:00");
    EXPECT_EQ(Count("tt_miss_legs_parking"), 0);
    EXPECT_EQ(Value("SELECT leg_id FROM tb_missions WHERE mission_id = 1").GetUInt(), rows[0].leg_id);
    EXPECT_EQ(Value("SELECT departure_time FROM tb_missions WHERE mission_id = 1").GetXDateTime().GetSeconds(),
              rows[0].time_from);
    EXPECT_EQ(Value("SELECT leg_id FROM tb_missions WHERE mission_id = 2").GetInt(), 0);
}

TEST_F(SheduleCoreTest, FailuresAreOnlyLogged) {
    AddContract(1, 1, kA, kB, 1, 2, 5);
    struct Case { bool route; double speed; const char* logged; };
    // No route; then a route flown by an aircraft without a cruise speed.
    for (const Case c : {Case{false, 140.0, "2005011724"}, Case{true, 0.0, "2612142320"}}) {
        global_game_aircraft().cruise_speed = c.speed;
        TestCore core;
        if (c.route) core.route = {Leg(kA, kB)};
        EXPECT_NO_THROW(core.BuildShedule(false));
        EXPECT_EQ(Count("tt_missions_legs"), 0);
        EXPECT_NE(ErrorLog().find(c.logged), std::string::npos) << ErrorLog();
        EXPECT_FALSE(core.Accepted());
    }
    EXPECT_NE(ErrorLog().find("Unable to calculte route..."), std::string::npos);
    EXPECT_EQ(Value("SELECT leg_id FROM tb_missions WHERE mission_id = 1").GetInt(), 0);
}

}  // namespace
}  // namespace dialogtest
