// AddMissions, InsertJobs, CountOpenMissions and CountOpenFBORoutes on the
// mission tables of both modes.
#include <gtest/gtest.h>

#include <string>

#include "game/airport_lookups.h"
#include "game/settings.h"
#include "missions_env.h"

namespace {

using missionstest::Job;
using missionstest::MissionsEnv;

class JobStorage : public testing::Test, public MissionsEnv {
protected:
    JobStorage()
    {
        // 2024-03-29 12:00 in Berlin (CET); two days later is summer time.
        zclock::SetWallSecondsForTest(1711710000);
        zclock::SetSteadyNsForTest(0);
    }

    // count jobs of the kind, each with one altitude requirement.
    static JobList Jobs(size_t count, uint32_t kind = 1)
    {
        JobList jobs;
        for (size_t i = 0; i < count; ++i) {
            MissionData job = Job(kind, 2);
            MissionRequirement req;
            req.req_type_id = 5;
            req.value = 1000.0 + static_cast<double>(i);
            job.requirements.push_back(req);
            jobs.push_back(job);
        }
        return jobs;
    }
};

TEST_F(JobStorage, WritesInBatchesOf200WithPausesAndSkipsTheIdOfADroppedJob)
{
    std::vector<std::string> pauses;
    zclock::SetPauseHookForTest([this, &pauses](int64_t ns) {
        pauses.push_back(One(GAME_DATA, "SELECT COUNT(*) FROM tt_missions") + "/" + std::to_string(ns / 1000000));
    });
    JobList jobs = Jobs(451);
    jobs[100].kind = 13;  // a ferry flight is never stored
    jobs[0].requirements[0].req_type_id = 2;

    MissionGenerator gen(nullptr, true);
    const int32_t last = gen.AddMissions(AircraftData(), jobs);

    EXPECT_TRUE(jobs.empty());
    EXPECT_EQ(pauses, (std::vector<std::string>{"200/1500", "400/1500"}));
    EXPECT_EQ(zclock::SteadyNs(), 3'000'000'000);  // the pauses ran on the (pinned) clock
    EXPECT_EQ(last, 451);
    EXPECT_EQ(One(GAME_DATA, "SELECT COUNT(*) || ',' || MIN(mission_id) || ',' || MAX(mission_id) FROM tt_missions"),
              "450,1,451");
    EXPECT_EQ(List(GAME_DATA, "SELECT mission_id FROM tt_missions WHERE mission_id BETWEEN 100 AND 103"), "100,102,103");
    EXPECT_EQ(One(GAME_DATA, "SELECT COUNT(*) FROM tb_missions"), "0");

    // One requirement row each, numbered on; only the type-2 row keeps its time.
    EXPECT_EQ(One(GAME_DATA, "SELECT COUNT(*) || ',' || MAX(req_id) FROM tt_missions_req"), "450,450");
    EXPECT_EQ(One(GAME_DATA, "SELECT COUNT(*) FROM tt_missions_req WHERE arrival_time IS NOT NULL"), "1");
    EXPECT_EQ(One(GAME_DATA, "SELECT mission_id || ',' || req_type_id FROM tt_missions_req WHERE arrival_time IS NOT NULL"),
              "1,2");
    EXPECT_EQ(One(GAME_DATA, "SELECT value FROM tt_missions_req WHERE mission_id = 102"), "1101.0");
}

TEST_F(JobStorage, DateToFollowsTheKindTable)
{
    struct Case {
        uint32_t kind;
        uint32_t difficulty;
        const char* date_to;  // null: not stored
    };
    const Case cases[] = {
        {1, 3, "2024-04-05 12:00:00"}, {1, 1, "2024-04-03 12:00:00"}, {2, 3, "2024-04-05 12:00:00"},
        {2, 2, "2024-04-03 12:00:00"}, {3, 1, "2024-03-31 12:00:00"}, {5, 1, "2024-03-31 12:00:00"},
        {4, 1, "2024-03-30 12:00:00"}, {7, 1, "2024-03-30 12:00:00"}, {8, 1, "2024-03-30 12:00:00"},
        {9, 1, "2024-03-30 12:00:00"}, {11, 1, "2024-04-03 12:00:00"}, {12, 1, "2024-04-03 12:00:00"},
        {14, 1, "2024-03-30 12:00:00"}, {15, 1, "2024-03-31 12:00:00"}, {6, 1, nullptr},
        {10, 1, nullptr}, {13, 1, nullptr}, {16, 1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " at difficulty " + std::to_string(c.difficulty));
        Exec(GAME_DATA, "DELETE FROM tb_missions");
        Exec(GAME_DATA, "UPDATE ts_account SET difficulty = " + std::to_string(c.difficulty));
        G_WRAPPER::SetAccountCache(c.difficulty, 80, "", "");
        MissionGenerator gen;
        JobList jobs = Jobs(1, c.kind);
        gen.AddMissions(AircraftData(), jobs);
        const std::string stored = One(GAME_DATA, "SELECT COUNT(*) FROM tb_missions");
        if (!c.date_to) {
            EXPECT_EQ(stored, "0");
            continue;
        }
        ASSERT_EQ(stored, "1");
        const std::string dateTo = One(GAME_DATA, "SELECT date_to FROM tb_missions");
        EXPECT_NE(dateTo.find(c.date_to), std::string::npos) << dateTo;
    }
}

TEST_F(JobStorage, DirectModeIdsStayUniqueWhenAnotherConnectionWritesBetweenBatches)
{
    zclock::SetPauseHookForTest([this](int64_t) {
        // The simulator thread accepts an offer meanwhile: it takes the next ids.
        const int id = std::stoi(One(GAME_DATA, "SELECT MAX(mission_id) FROM tb_missions")) + 1;
        const int req = std::stoi(One(GAME_DATA, "SELECT MAX(req_id) FROM tb_missions_req")) + 1;
        Insert(GAME_DATA, "tb_missions", {{"mission_id", std::to_string(id)}, {"account_id", "1"}, {"status", "3"}});
        Insert(GAME_DATA, "tb_missions_req", {{"req_id", std::to_string(req)}, {"mission_id", std::to_string(id)}});
    });
    JobList jobs = Jobs(250);
    MissionGenerator gen;
    const int32_t last = gen.AddMissions(AircraftData(), jobs);
    EXPECT_EQ(One(GAME_DATA, "SELECT COUNT(*) || ',' || COUNT(DISTINCT mission_id) FROM tb_missions"), "251,251");
    EXPECT_EQ(One(GAME_DATA, "SELECT COUNT(*) || ',' || COUNT(DISTINCT req_id) FROM tb_missions_req"), "251,251");
    EXPECT_EQ(One(GAME_DATA, "SELECT mission_id FROM tb_missions WHERE status = 3"), "201");
    EXPECT_EQ(last, 251);
    EXPECT_EQ(One(GAME_DATA, "SELECT COUNT(*) FROM tb_missions WHERE status = 1 AND mission_id > 201"), "50");
}

TEST_F(JobStorage, EmptyListsStopsAndPricesBeforeStoring)
{
    Mission("tb_missions", 7, {{"status", "1"}});
    MissionGenerator poller(MissionGenerator::PollerTag{}, false);
    MissionGenerator gen(&poller, false);
    JobList none;
    EXPECT_EQ(gen.InsertJobs(AircraftData(), none), 0);
    EXPECT_FALSE(poller.HasNewMissions());
    EXPECT_EQ(gen.AddMissions(AircraftData(), none), 7);

    // Kind 14 draws its pay, kind 15 keeps its builder's.
    JobList special = {Job(14), Job(15)};
    special[1].amount = 99.25;
    EXPECT_EQ(gen.InsertJobs(AircraftData(), special), 9);
    EXPECT_TRUE(poller.HasNewMissions());
    const double sar = std::stod(One(GAME_DATA, "SELECT amount FROM tb_missions WHERE mission_id = 8"));
    EXPECT_GE(sar, 250.0);
    EXPECT_LE(sar, 300.0);
    EXPECT_EQ(One(GAME_DATA, "SELECT amount FROM tb_missions WHERE mission_id = 9"), "99.25");

    // A stop asked for during the first pause ends the call after that batch.
    zclock::SetPauseHookForTest([&poller](int64_t) { poller.RequestStop(); });
    JobList many = Jobs(300);
    gen.AddMissions(AircraftData(), many);
    EXPECT_EQ(One(GAME_DATA, "SELECT COUNT(*) FROM tb_missions"), "203");
    EXPECT_EQ(many.size(), 100u);
}

class OpenCounts : public JobStorage {
protected:
    OpenCounts()
    {
        Fbo(1, "EDDF");
        Fbo(2, "EDDM");
        cls = aircraftclass::EmptyClass();
        aircraftclass::SetDistBracket(cls, 2);
        aircraftclass::SetWeightBracket(cls, 3);
    }

    void Offer(int id, std::map<std::string, std::string> values)
    {
        for (auto [key, value] : std::map<std::string, std::string>{{"fbo_id", "1"}, {"status", "1"},
                                                                    {"miss_gen_type", "1"}, {"dist_bracket", "2"},
                                                                    {"weight_bracket", "3"}, {"icao_id_from", "1"}})
            values.emplace(key, value);
        Mission("tt_missions", id, values);
    }

    AircraftData cls;
};

TEST_F(OpenCounts, CountsEachFormOfOpenOffers)
{
    // Rescue jobs: helicopter and airplane, one finished, one of another family.
    Offer(1, {{"miss_type_id", "14"}, {"is_heli", "1"}});
    Offer(2, {{"miss_type_id", "14"}, {"is_heli", "1"}, {"status", "2"}});
    Offer(3, {{"miss_type_id", "14"}, {"is_heli", "1"}, {"status", "3"}});
    Offer(4, {{"miss_type_id", "14"}, {"is_heli", "0"}});
    Offer(5, {{"miss_type_id", "14"}, {"is_heli", "1"}, {"miss_gen_type", "2"}});
    // Ferry jobs.
    Offer(6, {{"miss_type_id", "15"}});
    Offer(7, {{"miss_type_id", "15"}, {"fbo_id", "2"}});
    // Offers by route index: a cascade of two legs, a second cascade, two single offers.
    Offer(10, {{"miss_type_id", "1"}, {"route_idx", "6001"}});
    Offer(11, {{"miss_type_id", "1"}, {"route_idx", "6001"}});
    Offer(12, {{"miss_type_id", "1"}, {"route_idx", "9999"}});
    Offer(13, {{"miss_type_id", "1"}, {"route_idx", "10000"}});
    Offer(14, {{"miss_type_id", "1"}, {"route_idx", "10001"}});
    Offer(15, {{"miss_type_id", "1"}, {"route_idx", "10002"}, {"icao_id_from", "2"}});  // from elsewhere

    MissionGenerator gen(nullptr, true);
    CountQuery heli{14, -1, 1, 0, true, 0, 0};
    EXPECT_EQ(gen.CountOpenMissions(heli), 2);
    EXPECT_EQ(heli.count, 2);
    CountQuery plane{14, 0, 1, 0, false, 0, 0};
    EXPECT_EQ(gen.CountOpenMissions(plane), 1);
    CountQuery ferry{15, 0, 1, 0, false, 0, 0};
    EXPECT_EQ(gen.CountOpenMissions(ferry), 1);

    EXPECT_EQ(gen.CountOpenMissions(1, cls, 6000, 0), 2);
    EXPECT_EQ(gen.CountOpenMissions(1, cls, 10000, 0), 2);
    // Every index, no range: the four above and the route index 0 of jobs 4 and 6.
    EXPECT_EQ(gen.CountOpenMissions(1, cls, 3000, 0), 5);
    EXPECT_EQ(gen.CountOpenMissions(99, cls, 6000, 0), 0);  // no such FBO

    // Answers are kept for the pass; unanswerable ones are not.
    Offer(20, {{"miss_type_id", "15"}});
    EXPECT_EQ(gen.CountOpenMissions(ferry), 1);
    EXPECT_EQ(MissionGenerator(nullptr, true).CountOpenMissions(ferry), 2);
    const size_t cached = gen.count_cache.size();
    CountQuery other{3, 0, 0, 0, false, 0, 0};
    EXPECT_EQ(gen.CountOpenMissions(other), 0);
    EXPECT_EQ(gen.count_cache.size(), cached);
}

TEST_F(OpenCounts, CountsWaypointJobsByRouteAndWaypoint)
{
    const auto drop = [this](int id, const char* to, double lat, std::map<std::string, std::string> more = {}) {
        more.emplace("miss_type_id", "3");
        more.emplace("icao_to", std::string("'") + to + "'");
        Offer(id, more);
        Insert(GAME_DATA, "tt_missions_req",
               {{"req_id", std::to_string(500 + id)}, {"mission_id", std::to_string(id)}, {"req_type_id", "6"},
                {"wayp_lat", std::to_string(lat)}, {"wayp_lon", "8.0"}});
    };
    drop(1, "EDDF", 50.1);
    drop(2, "EDDF", 50.1);  // same drop zone: one group
    drop(3, "EDDF", 50.2);
    drop(4, "EDDM", 50.1);
    drop(5, "EDDF", 50.3, {{"route_idx", "3000"}});  // not below 3000
    drop(6, "EDDF", 50.4, {{"weight_bracket", "4"}});
    Offer(7, {{"miss_type_id", "3"}});  // no overflight requirement (type 5 only)

    MissionGenerator gen(nullptr, true);
    EXPECT_EQ(gen.CountOpenMissions(1, cls, 0, 3), 3);
    EXPECT_EQ(gen.CountOpenMissions(1, cls, 0, 5), 0);
}

TEST_F(OpenCounts, CountsUnfinishedConnectionOffersBetweenTwoFbos)
{
    const auto leg = [this](int id, int routeIdx, std::map<std::string, std::string> more = {}) {
        more.emplace("route_idx", std::to_string(routeIdx));
        more.emplace("fbo_id_to", "2");
        Offer(id, more);
    };
    leg(1, 3001);
    leg(2, 3001);
    leg(3, 3002, {{"status", "5"}});
    leg(4, 3003, {{"status", "20"}});
    leg(5, 3004, {{"fbo_id_to", "3"}});
    leg(6, 3005, {{"is_vip", "1"}});
    leg(7, 6000);
    MissionGenerator staging(nullptr, true);
    EXPECT_EQ(staging.CountOpenFBORoutes(cls, 1, 2), 2);
    EXPECT_EQ(MissionGenerator().CountOpenFBORoutes(cls, 1, 2), 0);  // direct: tb_missions
}

}  // namespace
