#include <gtest/gtest.h>

#include <iomanip>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/records.h"
#include "database/schema_handler.h"
#include "database/table_defs.h"
#include "game/aircraft_position.h"
#include "game/airport_lookups.h"
#include "game/mission_leg.h"
#include "game/nearby_locations.h"
#include "game/route_calculations.h"
#include "mission_tables_env.h"

namespace {

using missiontest::MissionTablesEnv;

// Full precision, unlike std::to_string.
std::string Num(double value)
{
    std::ostringstream out;
    out << std::setprecision(17) << value;
    return out.str();
}

struct Place {
    double lat;
    double lon;
};

// A at 47.0/8.0; B 33 km north of it, C 67 km north; D 9 km from B; E 60 km
// east of B; F and G far in the west. X lies 20 km south of A, Y 10 km east
// of X; Z is stored at 0/0.
const std::map<std::string, Place> kPlaces = {
    {"A", {47.0, 8.0}},   {"B", {47.3, 8.0}},   {"C", {47.6, 8.0}},  {"D", {47.35, 8.1}},
    {"E", {47.3, 8.8}},   {"F", {46.0, 6.0}},   {"G", {46.0, 5.5}},  {"X", {46.82, 8.0}},
    {"Y", {46.82, 8.13}}, {"Z", {0.0, 0.0}},
};

struct Contract {
    std::string from;
    std::string to;
    int type = 1;
    int passengers = 0;
    int status = 2;
    int account = 1;
};

class RouteCalculationsTest : public ::testing::Test {
protected:
    RouteCalculationsTest()
    {
        DatabaseHandler handler;
        LocalDBData game(GAME_DATA, true);
        handler.CreateTable(game, table_def::ts_mission_type);
        for (int type : {1, 3, 4, 5, 13}) {
            env.Insert(GAME_DATA, "ts_mission_type",
                       {{"miss_type_id", std::to_string(100 + type)}, {"miss_type", std::to_string(type)}});
        }
    }

    void Add(const Contract& c)
    {
        const Place from = kPlaces.at(c.from);
        const Place to = kPlaces.at(c.to);
        AddAt(c, from, to);
    }
    void AddAt(const Contract& c, Place from, Place to)
    {
        ++lastId;
        env.Insert(GAME_DATA, "tb_missions",
                   {{"mission_id", std::to_string(lastId)},
                    {"account_id", std::to_string(c.account)},
                    {"status", std::to_string(c.status)},
                    {"miss_type_id", std::to_string(100 + c.type)},
                    {"icao_from", "'" + c.from + "'"},
                    {"lat_from", Num(from.lat)},
                    {"lon_from", Num(from.lon)},
                    {"icao_to", "'" + c.to + "'"},
                    {"lat_to", Num(to.lat)},
                    {"lon_to", Num(to.lon)},
                    {"passangers", std::to_string(c.passengers)},
                    {"passangers_weight", std::to_string(c.passengers * 80)}});
    }
    void Requirement(int mission, int reqId, int type, double value, const std::string& name = "", double lat = 0,
                     double lon = 0)
    {
        env.Insert(GAME_DATA, "tb_missions_req",
                   {{"req_id", std::to_string(reqId)},
                    {"mission_id", std::to_string(mission)},
                    {"req_type_id", std::to_string(type)},
                    {"value", Num(value)},
                    {"wayp_name", "'" + name + "'"},
                    {"wayp_lat", Num(lat)},
                    {"wayp_lon", Num(lon)}});
    }

    // The aircraft stands at a position; the player's airport is the named
    // one ("" for none).
    static void Stand(Place at, const std::string& airport, int seats = 10)
    {
        AircraftData& aircraft = global_game_aircraft();
        G_WRAPPER::SetAircraftPosition({at.lat, at.lon, 0.0});
        aircraft.max_seats = seats;
        aircraft.max_payload = 5000.0f;
        airport_location here;
        if (!airport.empty()) {
            here.icao_nr = airport;
            here.latitude = kPlaces.at(airport).lat;
            here.longitude = kPlaces.at(airport).lon;
        }
        G_WRAPPER::SetCurrentAirport(here);
    }

    // "A-B" per leg, "*" marking a ferry leg.
    static std::string Legs(const std::vector<MissionLeg>& legs)
    {
        std::string out;
        for (const MissionLeg& leg : legs) {
            out += (out.empty() ? "" : ",") + leg.icao_from + "-" + leg.icao_to + (leg.is_ferry ? "*" : "");
        }
        return out;
    }

    MissionTablesEnv env;
    int lastId = 0;
};

TEST_F(RouteCalculationsTest, ChainsContractsNearestFirstFromTheAircraft)
{
    struct Case {
        const char* name;
        std::vector<Contract> contracts;
        Place aircraft;
        std::string airport;
        int seats;
        std::string legs;
        int routeErrors;  // lines of "Error by calculating route."
    };
    const Place atA = kPlaces.at("A");
    const Place atX = kPlaces.at("X");
    const std::vector<Case> cases = {
        {"one contract, parked at its airport", {{"A", "B"}}, atA, "A", 10, "A-B", 0},
        {"20 km away, standing at another airport", {{"A", "B"}}, atX, "X", 10, "X-A*,A-B", 0},
        {"20 km away in a field, 10 km from the airport", {{"A", "B"}}, atX, "Y", 10, "-A*,A-B", 0},
        {"4 km away: no leg to the airport", {{"A", "B"}}, {46.965, 8.0}, "A", 10, "A-B", 0},
        {"a ferry contract marks its leg", {{"A", "B", 13}}, atA, "A", 10, "A-B*", 0},
        {"a destination that starts further contracts", {{"A", "B"}, {"B", "C"}}, atA, "A", 10, "A-B,B-C", 0},
        {"destinations nearest first", {{"A", "C"}, {"A", "B"}}, atA, "A", 10, "A-B,B-C", 0},
        {"unconnected contracts follow on", {{"F", "G"}, {"A", "B"}}, atA, "A", 10, "A-B,B-F,F-G", 0},
        {"only accepted contracts of the active account",
         {{"A", "B"}, {"A", "C", 1, 0, 1}, {"A", "D", 1, 0, 2, 2}},
         atA, "A", 10, "A-B", 0},
        {"a branch whose destinations lie near it is flown on the way",
         {{"A", "B", 1, 2}, {"A", "C", 1, 2}, {"B", "D", 1, 3}},
         atA, "A", 10, "A-B,B-D,D-C", 0},
        {"a branch the seats cannot take is only landed at",
         {{"A", "B", 1, 2}, {"A", "C", 1, 2}, {"B", "D", 1, 3}},
         atA, "A", 6, "A-B,B-C", 0},
        {"a branch whose destinations lie far is only landed at",
         {{"A", "B"}, {"A", "C"}, {"B", "E"}},
         atA, "A", 10, "A-B,B-C", 0},
        {"a start at 0/0 after the first ends the route", {{"A", "B"}, {"Z", "C"}}, atA, "A", 10, "A-B", 0},
        {"a nearest start at 0/0 gives no route", {{"Z", "C"}, {"A", "B"}}, {0.01, 0.01}, "", 10, "", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        env.Exec(GAME_DATA, "DELETE FROM tb_missions");
        const int before = env.ErrorLines("2005051821");
        for (const Contract& contract : c.contracts) Add(contract);
        Stand(c.aircraft, c.airport, c.seats);

        RouteCalculations builder;
        std::vector<MissionLeg> legs(3);
        builder.CalcSetLegRoute(legs);
        EXPECT_EQ(Legs(legs), c.legs);
        EXPECT_EQ(env.ErrorLines("2005051821") - before, c.routeErrors);
    }
}

TEST_F(RouteCalculationsTest, AGivenStartIsUsedForEveryChoiceOfStartAirport)
{
    // The schedule is built from a snapshot at A while the live aircraft
    // has moved on to F: every choice follows the snapshot.
    Add({"F", "G"});
    Add({"A", "B", 1, 3});
    Add({"A", "C", 1, 3});
    Add({"B", "D", 1, 3});
    Stand(kPlaces.at("F"), "F", 4);
    AircraftData snapshot = global_game_aircraft();
    snapshot.max_seats = 10;
    airport_location here;
    here.icao_nr = "A";
    here.latitude = kPlaces.at("A").lat;
    here.longitude = kPlaces.at("A").lon;

    RouteCalculations builder;
    builder.UseStart(snapshot, here, {kPlaces.at("A").lat, kPlaces.at("A").lon, 0.0}, 1);
    std::vector<MissionLeg> legs;
    builder.CalcSetLegRoute(legs);
    EXPECT_EQ(Legs(legs), "A-B,B-D,D-C,C-F,F-G");
}

TEST_F(RouteCalculationsTest, LegsCarryThePositionsOfTheirAirports)
{
    Add({"A", "B"});
    const Place field = kPlaces.at("X");
    Stand(field, "Y");
    RouteCalculations builder;
    std::vector<MissionLeg> legs;
    builder.CalcSetLegRoute(legs);

    ASSERT_EQ(legs.size(), 2u);
    // The first leg starts at the aircraft itself, unrounded.
    EXPECT_EQ(legs[0].icao_from, "");
    EXPECT_EQ(legs[0].lat_from, field.lat);
    EXPECT_EQ(legs[0].lon_from, field.lon);
    // Airports are kept in single precision.
    EXPECT_EQ(legs[0].lat_to, static_cast<double>(47.0f));
    EXPECT_EQ(legs[1].lat_from, static_cast<double>(47.0f));
    EXPECT_EQ(legs[1].lat_to, static_cast<double>(47.3f));
    EXPECT_EQ(legs[1].lon_to, static_cast<double>(8.0f));
    EXPECT_EQ(builder.Route().size(), 3u);
}

TEST_F(RouteCalculationsTest, OnlyTheFirstOfTwoDestinationsWithOneCodeIsFlown)
{
    // Grouped by position, the row with the lower latitude comes first.
    AddAt({"A", "B"}, kPlaces.at("A"), {47.3, 8.0});
    AddAt({"A", "B"}, kPlaces.at("A"), {49.0, 8.0});
    Stand(kPlaces.at("A"), "A");
    RouteCalculations builder;
    std::vector<MissionLeg> legs;
    builder.CalcSetLegRoute(legs);

    ASSERT_EQ(Legs(legs), "A-B");
    EXPECT_EQ(legs[0].lat_to, static_cast<double>(47.3f));
}

TEST_F(RouteCalculationsTest, EachLegGetsTheRequirementsOfItsDepartureOnce)
{
    Add({"A", "B", 3});  // 1
    Add({"A", "B", 4});  // 2
    Add({"A", "B", 1});  // 3: not a kind with requirements here
    Add({"B", "C", 5});  // 4
    Requirement(1, 1, 3, 30.0);
    Requirement(1, 2, 2, 90.0);
    Requirement(1, 3, 4, 100.0);
    Requirement(1, 4, 6, 0.0, "WP1", 47.123456789, 8.987654321);
    Requirement(2, 5, 6, 0.0, "WP1", 47.123456789, 8.987654321);  // the same waypoint
    Requirement(2, 6, 3, 30.0);                                    // the same minimum time
    Requirement(2, 7, 3, 45.0);                                    // another minimum time
    Requirement(3, 8, 5, 1.0);
    Requirement(4, 9, 5, 3000.0);
    Stand(kPlaces.at("A"), "A");

    RouteCalculations builder;
    std::vector<MissionLeg> legs;
    builder.CalcSetLegRoute(legs);
    ASSERT_EQ(Legs(legs), "A-B,B-C");

    std::string first;
    for (const LegRequirement& r : legs[0].requirements) {
        first += std::to_string(r.req_type_id) + ":" + std::to_string(static_cast<int>(r.min_time)) + "/" +
                 std::to_string(static_cast<int>(r.max_time)) + (r.is_waypoint ? ":" + r.wayp_name : "") + " ";
    }
    EXPECT_EQ(first, "3:30/0 2:0/90 4:0/0 6:0/0:WP1 3:45/0 ");
    EXPECT_TRUE(legs[0].overflight);
    const LegRequirement& waypoint = legs[0].requirements[3];
    EXPECT_EQ(waypoint.wayp_lat, static_cast<double>(47.123456789f));
    EXPECT_EQ(waypoint.wayp_lon, static_cast<double>(8.987654321f));

    // A value that only times carry is not taken for other kinds.
    ASSERT_EQ(legs[1].requirements.size(), 1u);
    EXPECT_EQ(legs[1].requirements[0].req_type_id, 5u);
    EXPECT_EQ(legs[1].requirements[0].min_time, 0.0);
    EXPECT_FALSE(legs[1].overflight);
}

TEST_F(RouteCalculationsTest, AFailingStatementKeepsTheLegsMadeSoFarAndIsLogged)
{
    Add({"A", "B", 3});
    Requirement(1, 1, 3, 30.0);
    Stand(kPlaces.at("X"), "X");
    env.Exec(GAME_DATA, "DROP TABLE tb_missions_req");
    ASSERT_EQ(env.Read(env.plugin() + "error.log"), "");

    RouteCalculations builder;
    std::vector<MissionLeg> legs;
    builder.CalcSetLegRoute(legs);

    // X has no contracts of its own, so its leg needs no requirements; the
    // leg from A fails on the dropped table.
    EXPECT_EQ(Legs(legs), "X-A*");
    const std::string log = env.Read(env.plugin() + "error.log");
    EXPECT_NE(log.find("ERROR"), std::string::npos) << log;
}

TEST_F(RouteCalculationsTest, NoContractsLogNothing)
{
    Stand(kPlaces.at("A"), "A");
    RouteCalculations builder;
    std::vector<MissionLeg> legs(2);
    builder.CalcSetLegRoute(legs);
    EXPECT_TRUE(legs.empty());
    EXPECT_TRUE(builder.Route().empty());
    EXPECT_EQ(env.Read(env.plugin() + "error.log"), "");
}

}  // namespace
