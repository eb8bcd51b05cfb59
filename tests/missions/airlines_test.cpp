// Airline offers: expired offers removed, routes per weight class by the
// pilot rating, the candidate planes and the names.
#include <gtest/gtest.h>

#include "charter_env.h"
#include "core/random.h"
#include "game/account_balance.h"
#include "game/airport_lookups.h"
#include "game/missions/builders/airline_builders.h"
#include "game/settings.h"

namespace {

using chartertest::CharterEnv;

class Airlines : public testing::Test, public CharterEnv {
protected:
    Airlines() {
        G_WRAPPER::SetIgnoreSmallAirfields(false);
        G_WRAPPER::SetIgnoreGrassRunways(false);
        G_WRAPPER::SetIgnoreNoFeaturesAirfields(false);
        G_WRAPPER::ResetAccountBalanceState();
        Insert(GAME_DATA, "ts_fbo",
               {{"fbo_id", "1"},
                {"account_id", "1"},
                {"icao", "'ORIG'"},
                {"main_fbo", "1"},
                {"lat", Num(chartertest::kOriginLat)},
                {"lon", Num(chartertest::kOriginLon)}});
        G_WRAPPER::ClearFBOCache();
        gen.al_min_flighttime = DataCont(30.0);
        gen.al_max_flighttime = DataCont(120.0);
        gen.ignore_laminar = DataCont(0);
        gen.ratings_loaded = true;
        gen.pilot_rating = 4.0;
        missionquery::GetIcaosToIgnore(gen);
        const AircraftData probe = Class(20000, 250);
        const double hour = G_WRAPPER::CalcFlightDistance(probe, 60.0);
        RampAirport(1, "ORIG", 0, 0);
        for (int i = 0; i < 8; ++i)
            RampAirport(10 + i, "R" + std::to_string(i), hour * (0.8 + 0.1 * i), 45.0 * i);
    }

    void RampAirport(int id, const std::string& icao, double distance, double bearing) {
        Airport(id, icao, distance, bearing, 5);
        Insert(LOC_DATA, "ts_icao_rampstarts",
               {{"rst_id", std::to_string(1000 + id)},
                {"icao_id", std::to_string(id)},
                {"rst_size_type", "'C'"}});
    }
    void Jet(int id, std::map<std::string, std::string> extra = {}) const {
        extra["folder_name"] = extra.count("folder_name") ? extra["folder_name"] : "'Aircraft/Jets/'";
        Plane(id, 20000, 250, 50, 5000, false, extra);
    }
    // The near airports replaced by eight airports around ORIG at the flight
    // time (hours), one per direction, every second one marked (standard).
    void FarRing(double hours) const {
        Exec(LOC_DATA, "DELETE FROM ts_icao_loc WHERE icao_id >= 10");
        const double hour = G_WRAPPER::CalcFlightDistance(Class(20000, 250), 60.0);
        ASSERT_GT(hour * hours, 1500.0);
        for (int i = 0; i < 8; ++i) {
            Airport(20 + i, "F" + std::to_string(i), hour * hours, 45.0 * i, 5, {1}, 2000, i % 2 == 1);
            Insert(LOC_DATA, "ts_icao_rampstarts",
                   {{"rst_id", std::to_string(1020 + i)},
                    {"icao_id", std::to_string(20 + i)},
                    {"rst_size_type", "'C'"}});
        }
    }
    int Routes() const { return std::stoi(One(GAME_DATA, "SELECT COUNT(*) FROM ts_airline_route")); }

    MissionGenerator gen;
};

TEST_F(Airlines, RouteTargetFollowsThePilotRating) {
    Jet(1);
    struct Case {
        double rating;
        int routes;
    };
    for (const Case c : {Case{4.3, 4}, Case{4.6, 5}, Case{4.61, 6}}) {
        Exec(GAME_DATA, "DELETE FROM ts_airline_route");
        gen.pilot_rating = c.rating;
        ASSERT_TRUE(missionbuild::GenerateAirlineRoutes(gen, 1, 1));
        // Routes of other airlines count only through their airline row.
        EXPECT_EQ(Routes(), c.routes) << c.rating;
    }
    for (const auto& r : Rows(GAME_DATA,
                              "SELECT plane_id, icao_from, icao_to, provision, distance, miss_type, "
                              "airline_pos_id FROM ts_airline_route")) {
        EXPECT_EQ(r[0], "1");
        EXPECT_NE(r[1], r[2]);
        EXPECT_GT(std::stod(r[3]), 0.0);
        EXPECT_GT(std::stod(r[4]), 0.0);
        EXPECT_TRUE(r[5] == "1" || r[5] == "2");
    }
    EXPECT_EQ(List(GAME_DATA, "SELECT airline_pos_id FROM ts_airline_route ORDER BY 1"), "1,2,3,4,5,6");
}

TEST_F(Airlines, FullClassesAndMissingPlanesGiveNoAirline) {
    Insert(GAME_DATA, "ts_airline",
           {{"airline_id", "7"},
            {"account_id", "1"},
            {"ap_type1", "10000"},
            {"ap_type2", "50000"},
            {"offer_date", "'2999-01-01 00:00:00'"}});
    for (int pos = 1; pos <= 4; ++pos)
        Insert(GAME_DATA, "ts_airline_route", {{"airline_id", "7"}, {"airline_pos_id", std::to_string(pos)}});
    Jet(1);
    Jet(2, {{"folder_name", "'Aircraft/Extra Aircraft/Jet'"}});
    EXPECT_FALSE(missionbuild::GenerateAirlineRoutes(gen, 8, 1));  // 4 routes: full at 4.0
    EXPECT_FALSE(missionbuild::GenerateAirlineRoutes(gen, 8, 2));  // no plane of class 2
    EXPECT_FALSE(missionbuild::GenerateAirlineRoutes(gen, 8, 9));  // no such class
    missionbuild::GenerateAirlineJobs(gen);
    EXPECT_EQ(List(GAME_DATA, "SELECT airline_id FROM ts_airline"), "7");
    EXPECT_EQ(Routes(), 4);
}

TEST_F(Airlines, OffersWithRoutesAndExpiredOnesGone) {
    Insert(GAME_DATA, "ts_airline",
           {{"airline_id", "3"}, {"account_id", "1"}, {"offer_date", "'2001-01-01 00:00:00'"}});
    Insert(GAME_DATA, "ts_airline_route", {{"airline_id", "3"}, {"airline_pos_id", "1"}});
    Insert(GAME_DATA, "ts_airline",
           {{"airline_id", "4"}, {"account_id", "1"}, {"offer_date", "'2999-01-01 00:00:00'"}});  // no route
    Jet(1, {{"standard", "1"}});
    Jet(2, {{"folder_name", "'Aircraft/Extra Aircraft/Jet'"}});
    Jet(3);
    gen.ignore_laminar = DataCont(1);
    missionbuild::GenerateAirlineJobs(gen);
    const auto rows = Rows(GAME_DATA,
                           "SELECT airline_id, min_flights, ap_type1, ap_type2, status, airline_bez "
                           "FROM ts_airline");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0], "1");
    EXPECT_GE(std::stoi(rows[0][1]), 2);
    EXPECT_LE(std::stoi(rows[0][1]), 4);
    EXPECT_EQ(std::stod(rows[0][2]), 10000.0);
    EXPECT_EQ(std::stod(rows[0][3]), 50000.0);
    EXPECT_NE(rows[0][5].find(' '), std::string::npos);
    // Only the plane that is neither standard nor an extra aircraft flies.
    EXPECT_EQ(List(GAME_DATA, "SELECT DISTINCT plane_id FROM ts_airline_route"), "3");
    EXPECT_EQ(Routes(), 4);
}

TEST_F(Airlines, RoutesDrawFromEveryDirectionOfTheDestinationList) {
    // Only ORIG lies within 1000 km of the main FBO; eight airports ring it
    // in eight directions, the marked (standard) ones between the others.
    FarRing(6.0);
    gen.al_min_flighttime = DataCont(300.0);
    gen.al_max_flighttime = DataCont(420.0);
    Jet(1);
    global_random_seed(121);
    for (uint32_t airline = 1; airline <= 5; ++airline)
        ASSERT_TRUE(missionbuild::GenerateAirlineRoutes(gen, airline, 1));
    global_random_unseed();
    EXPECT_EQ(Routes(), 20);
    EXPECT_EQ(One(GAME_DATA, "SELECT COUNT(*) FROM ts_airline_route WHERE icao_from <> 'ORIG'"), "0");
    // The whole spread list stays open to the draw, which favours marked airports.
    EXPECT_NE(
        One(GAME_DATA, "SELECT COUNT(*) FROM ts_airline_route WHERE icao_to IN ('F1', 'F3', 'F5', 'F7')"),
        "0");
}

TEST_F(Airlines, NoDepartureNearTheMainFboWritesNoRoute) {
    // ORIG has no ramp start, so no airport within 1000 km can be a
    // departure; the airports of the leg window lie farther out.
    Exec(LOC_DATA, "DELETE FROM ts_icao_rampstarts WHERE icao_id = 1");
    FarRing(6.0);
    gen.al_min_flighttime = DataCont(300.0);
    gen.al_max_flighttime = DataCont(420.0);
    Jet(1);
    EXPECT_FALSE(missionbuild::GenerateAirlineRoutes(gen, 1, 1));
    missionbuild::GenerateAirlineJobs(gen);
    EXPECT_EQ(Routes(), 0);
    EXPECT_EQ(One(GAME_DATA, "SELECT COUNT(*) FROM ts_airline"), "0");
}

}  // namespace
