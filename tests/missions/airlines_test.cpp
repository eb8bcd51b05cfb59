// Airline offers: expired offers removed, routes per weight class by the
// pilot rating, the candidate planes and the names.
#include <gtest/gtest.h>

#include "charter_env.h"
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

}  // namespace
