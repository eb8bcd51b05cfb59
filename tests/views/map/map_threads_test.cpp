// The map element's threads: destroying an element during a slow load,
// two elements loading at once, and a route build that waits for a load.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/reset_registry.h"
#include "database/statement_hook.h"
#include "map_fixture.h"
#include "support/worker_nice.h"

namespace {

using namespace maptest;

// Slows every insert into the mission airport list and counts them.
class SlowInserts {
public:
    explicit SlowInserts(int sleepMs) {
        dbhook::SetStatementHook([this, sleepMs](const std::string& sql) {
            if (sql.find("INSERT INTO tt_icao_ref_loc") == std::string::npos) return;
            ++count;
            std::this_thread::sleep_for(std::chrono::milliseconds(sleepMs));
        });
    }
    ~SlowInserts() { dbhook::SetStatementHook({}); }
    std::atomic<int> count{0};
};

class MapThreadsTest : public ::testing::Test {
protected:
    void SetUp() override { ResetLayerStates(ResetLayer::Views); }
    void TearDown() override { ResetLayerStates(ResetLayer::Views); }

    // Missions of account 1 from count airports around (lat, lon), with fuel.
    void MissionsAround(int firstId, int count, double lat, double lon, const std::string& prefix) {
        for (int i = 0; i < count; ++i) {
            const int id = firstId + i;
            const double a = lat + 0.001 * i;
            env.Airport(id, prefix + std::to_string(i), a, lon, 3, {1});
            env.Fuel(id, 1.0, 1.0);
            env.Insert(GAME_DATA, "tb_missions",
                       {{"mission_id", std::to_string(id)}, {"status", "1"}, {"miss_type_id", "1"},
                        {"account_id", "1"}, {"icao_id_from", std::to_string(id)}, {"icao_id_to", std::to_string(id)},
                        {"lat_from", Num(a)}, {"lon_from", Num(lon)}, {"lat_to", Num(a)}, {"lon_to", Num(lon)}});
        }
    }
    static std::unique_ptr<XMap> PositionedAt(double lat, double lon) {
        auto map = std::make_unique<XMap>(MapRec(), nullptr, Int_RECT(0, 300, 400, 0), ELEM_MAP);
        map->range_km = 25;
        map->center_lat = lat;
        map->center_lon = lon;
        return map;
    }

    MapEnv env;
};

TEST_F(MapThreadsTest, DestroyingTheElementDuringASlowLoadStopsAndJoinsItsThreads) {
    MissionsAround(100, 200, MapEnv::kLat, MapEnv::kLon, "M");
    SlowInserts slow(5);
    auto map = PositionedAt(MapEnv::kLat, MapEnv::kLon);
    map->StartMapLoad(25, MapEnv::kLat, MapEnv::kLon);
    map->AddRoute(47.0, 11.0, "M1", 47.1, 11.0, "M2", 1, false, 1, DataCont());
    map->AddRoutes();
    for (int i = 0; i < 10000 && slow.count.load() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_GT(slow.count.load(), 0);
    EXPECT_TRUE(map->map_data_loading.load());
    map.reset();  // sets both stop flags and joins both threads
    const int inserted = slow.count.load();
    EXPECT_LT(inserted, 200) << "the load ran to its end instead of stopping";
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(slow.count.load(), inserted) << "a thread outlived its element";
}

TEST_F(MapThreadsTest, TwoElementsLoadingAtOnceKeepTheirMissionAirportsApart) {
    MissionsAround(100, 20, MapEnv::kLat, MapEnv::kLon, "A");
    MissionsAround(200, 20, 30.0, -90.0, "B");
    SlowInserts slow(1);
    auto a = PositionedAt(MapEnv::kLat, MapEnv::kLon);
    auto b = PositionedAt(30.0, -90.0);
    a->StartMapLoad(25, MapEnv::kLat, MapEnv::kLon);
    b->StartMapLoad(25, 30.0, -90.0);
    ASSERT_TRUE(Settle(*a));
    ASSERT_TRUE(Settle(*b));
    auto prefixes = [](const XMap& m) {
        std::string out;
        for (const map_location& e : m.mission_airports) {
            if (out.find(e.icao[0]) == std::string::npos) out += e.icao[0];
        }
        return out;
    };
    EXPECT_EQ(a->mission_airports.size(), 20u);
    EXPECT_EQ(prefixes(*a), "A");
    EXPECT_EQ(b->mission_airports.size(), 20u);
    EXPECT_EQ(prefixes(*b), "B");
}

TEST_F(MapThreadsTest, ARouteBuildWaitsForTheLoadAndUsesItsMissionAirports) {
    MissionsAround(100, 30, MapEnv::kLat, MapEnv::kLon, "M");
    env.Exec(LOC_DATA, "UPDATE ts_icao_loc SET icao_name = 'Mission Field' WHERE icao_nr = 'M2'");
    SlowInserts slow(1);
    auto map = PositionedAt(MapEnv::kLat, MapEnv::kLon);
    map->StartMapLoad(25, MapEnv::kLat, MapEnv::kLon);
    map->AddRoute(47.0, 11.0, "", 47.002, 11.0, "M2", 1, false, 1, DataCont());
    map->AddRoutes();
    ASSERT_TRUE(Settle(*map));
    ASSERT_EQ(map->route_airports.size(), 1u);
    EXPECT_EQ(map->route_airports[0].name, "Mission Field");
    EXPECT_EQ(map->route_airports[0].icao_id, 102u);
    EXPECT_EQ(map->built_routes.size(), 1u);
}

TEST_F(MapThreadsTest, TheLoadAndTheRouteBuildRunBelowTheDrawingThreadsPriority) {
    MissionsAround(100, 3, MapEnv::kLat, MapEnv::kLon, "M");
    // A route's end that is no mission airport: its fuel is read on the
    // route thread.
    env.Airport(900, "XR", MapEnv::kLat + 0.01, MapEnv::kLon, 3, {1});
    testsupport::WorkerNice probe;
    auto map = PositionedAt(MapEnv::kLat, MapEnv::kLon);
    map->StartMapLoad(25, MapEnv::kLat, MapEnv::kLon);
    map->AddRoute(MapEnv::kLat, MapEnv::kLon, "M0", MapEnv::kLat + 0.01, MapEnv::kLon, "XR", 1, false, 1,
                  DataCont());
    map->AddRoutes();
    ASSERT_TRUE(Settle(*map));
    EXPECT_EQ(map->built_routes.size(), 1u);
    std::set<int> threads;
    for (const auto& s : probe.OffTestThread()) threads.insert(s.tid);
    EXPECT_EQ(threads.size(), 2u) << "the load's thread and the route thread";
    EXPECT_EQ(probe.NotLowered(), std::vector<std::string>{});
}

}  // namespace
