// A staging pass with the charter builders: the single-leg, return and
// cascaded jobs it stores for a fixture account.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "charter_env.h"
#include "game/account_balance.h"
#include "game/settings.h"

namespace {

using chartertest::CharterEnv;
using Table = std::vector<std::vector<std::string>>;

class CharterPass : public testing::Test, public CharterEnv {
protected:
    CharterPass() {
        G_WRAPPER::SetIgnoreSmallAirfields(false);
        G_WRAPPER::SetIgnoreGrassRunways(false);
        G_WRAPPER::SetIgnoreNoFeaturesAirfields(false);
        SetIni("SETTINGS", "max_flighttime", "60");
        SetIni("SETTINGS", "min_flighttime", "20");
        economy.plane_hours = 10.0;  // bracket 2
        G_WRAPPER::ResetAccountBalanceState();
        Insert(GAME_DATA, "ts_fbo",
               {{"fbo_id", "1"},
                {"account_id", "1"},
                {"icao", "'ORIG'"},
                {"rand_missions", "1"},
                {"multilegs_acive", "1"},
                {"lat", Num(chartertest::kOriginLat)},
                {"lon", Num(chartertest::kOriginLon)}});
        for (int kind : {1, 2})
            Insert(GAME_DATA, "ts_fbo_type_zuord", {{"fbo_id", "1"}, {"miss_type_id", std::to_string(kind)}});
        // Cargo jobs carry a maximum flight time.
        Insert(GAME_DATA, "ts_req_miss_zuord",
               {{"miss_type_id", "102"}, {"req_type_id", "2"}, {"value", "0"}});
        Plane(1, 2000, 150, 8, 1000);
        Airport(1, "ORIG", 0, 0, 5);
        const double hour = G_WRAPPER::CalcFlightDistance(Class(2000, 150), 60.0);
        for (int i = 0; i < 9; ++i) {
            Airport(10 + i, "D" + std::to_string(i), 0.9 * hour, 20.0 + 40.0 * i, 3 + i % 5);
            Airport(30 + i, "O" + std::to_string(i), 1.75 * hour, 20.0 + 40.0 * i, 4);
        }
        G_WRAPPER::SetMissionGeneratorFlag();
    }

    MissionBuilders real;
    ScopedSeam<MissionBuilders> real_seam{real};
};

TEST_F(CharterPass, StagingPassStoresSingleLegReturnAndCascadedJobs) {
    {
        MissionGenerator worker(nullptr, true);
        worker.LoadMissions(false);
    }
    const Table rows = Rows(GAME_DATA,
                            "SELECT mission_id, route_idx, miss_type_id, icao_from, icao_to, passangers, "
                            "passangers_weight, cargo_weight, fbo_id, status, miss_gen_type FROM tt_missions "
                            "WHERE miss_type_id != 114 ORDER BY mission_id");  // rescue jobs: their own tests
    ASSERT_FALSE(rows.empty());
    std::set<std::string> known;
    for (const auto& r : Rows(LOC_DATA, "SELECT icao_nr FROM ts_icao_loc")) known.insert(r[0]);
    std::map<int, std::vector<const std::vector<std::string>*>> routes;
    for (const auto& r : rows) {
        const int route = std::stoi(r[1]);
        const int type = std::stoi(r[2]);
        EXPECT_TRUE(type == 101 || type == 102 || type >= 107) << type;
        EXPECT_TRUE(known.count(r[3]) && known.count(r[4])) << r[3] << " " << r[4];
        EXPECT_NE(r[3], r[4]);
        EXPECT_EQ(r[8], "1");
        EXPECT_EQ(r[9], "1");
        EXPECT_EQ(r[10], "1");
        if (type == 101) {
            EXPECT_GE(std::stoi(r[5]), 1);
            EXPECT_LE(std::stoi(r[6]), 85 * std::stoi(r[5]));
        }
        if (type == 102) EXPECT_GT(std::stoi(r[7]), 0);
        EXPECT_TRUE((route >= 6001 && route < 10000) || route >= 10001) << route;
        routes[route].push_back(&r);
    }
    int single = 0;
    int cascaded = 0;
    for (const auto& [route, jobs] : routes) {
        if (route >= 10001) {
            ++single;
            // Outbound from ORIG first, then the return to it.
            EXPECT_EQ((*jobs.front())[3], "ORIG");
            const std::string other = (*jobs.front())[4];
            for (const auto* j : jobs)
                EXPECT_TRUE(((*j)[3] == "ORIG" && (*j)[4] == other) ||
                            ((*j)[3] == other && (*j)[4] == "ORIG"));
        } else {
            ++cascaded;
            EXPECT_EQ((*jobs.front())[3], "ORIG");
            EXPECT_EQ((*jobs.back())[4], "ORIG");
        }
    }
    EXPECT_GE(single, 1);
    EXPECT_LE(single, 3);  // bracket 2
    EXPECT_GE(cascaded, 1);
    EXPECT_LE(cascaded, 3);

    // Every cargo job carries its maximum flight time; the others none.
    EXPECT_EQ(One(GAME_DATA, "SELECT COUNT(*) FROM tt_missions WHERE miss_type_id = 102"),
              One(GAME_DATA,
                  "SELECT COUNT(*) FROM tt_missions_req r INNER JOIN tt_missions m ON "
                  "m.mission_id = r.mission_id WHERE r.req_type_id = 2 AND m.miss_type_id = 102"));
    EXPECT_EQ(One(GAME_DATA,
                  "SELECT COUNT(*) FROM tt_missions_req r INNER JOIN tt_missions m ON "
                  "m.mission_id = r.mission_id WHERE m.miss_type_id NOT IN (102, 114)"),
              "0");
}

}  // namespace
