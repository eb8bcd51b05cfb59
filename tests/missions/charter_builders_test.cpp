// The charter builders on a small world: single-leg jobs, return legs and
// cascaded chains, with the random module seeded.
#include "game/missions/builders/charter_builders.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "charter_env.h"
#include "game/account_balance.h"
#include "game/settings.h"

namespace {

using chartertest::CharterEnv;

class CharterBuilders : public testing::Test, public CharterEnv {
protected:
    CharterBuilders() {
        G_WRAPPER::SetIgnoreSmallAirfields(false);
        G_WRAPPER::SetIgnoreGrassRunways(false);
        G_WRAPPER::SetIgnoreNoFeaturesAirfields(false);
        economy.plane_hours = 10.0;  // flight-hours bracket 2
        G_WRAPPER::ResetAccountBalanceState();
        missiontables::Recompute(2);
        Insert(GAME_DATA, "ts_fbo", {{"fbo_id", "1"}, {"account_id", "1"}, {"icao", "'ORIG'"}});
        Airport(1, "ORIG", 0, 0, 5);
        // A ring of far airports (about 100 km for the hour) and two near ones.
        const double hour = G_WRAPPER::CalcFlightDistance(cls, 60.0);
        for (int i = 0; i < 9; ++i)
            Airport(10 + i, "D" + std::to_string(i), 0.9 * hour, 20.0 + 40.0 * i, 3 + i % 5);
        Airport(30, "N1", 0.5 * hour, 100, 4);
        Airport(31, "N2", 0.5 * hour, 300, 4);
        gen.max_flighttime = 60.0;
        gen.min_flighttime = 20.0;
        gen.route_idx_single = 10001;
        gen.route_idx_cascade = 6001;
        missionquery::GetIcaosToIgnore(gen);
    }

    // An open single-leg or cascaded offer of the FBO for the class.
    void OpenRoute(int missionId, int routeIdx) {
        Mission("tb_missions", missionId,
                {{"fbo_id", "1"},
                 {"route_idx", std::to_string(routeIdx)},
                 {"status", "1"},
                 {"miss_gen_type", "1"},
                 {"icao_id_from", "1"},
                 {"icao_from", "'ORIG'"},
                 {"icao_to", "'D0'"},
                 {"dist_bracket", "1"},
                 {"weight_bracket", "1"},
                 {"is_heli", "0"}});
    }

    static std::set<uint32_t> RouteIndexes(const JobList& jobs) {
        std::set<uint32_t> out;
        for (const MissionData& j : jobs) out.insert(j.route_idx);
        return out;
    }

    void ExpectJobOfTheTables(const MissionData& j) const {
        EXPECT_TRUE(j.kind == 1 || j.kind == 2 || j.kind >= 7) << j.kind;
        EXPECT_EQ(j.miss_type_id, 100 + static_cast<int32_t>(j.kind));
        EXPECT_EQ(j.miss_gen_type, 1);
        EXPECT_EQ(j.fbo_id, 1u);
        EXPECT_NE(j.icao_from, j.icao_to);
        EXPECT_NEAR(j.distance, global_get_distance(j.lat_from, j.lon_from, j.lat_to, j.lon_to), 1e-6);
        if (j.kind == 1 || j.kind == 7) {
            EXPECT_GE(j.passangers, 1);
            EXPECT_LE(j.passangers_weight, 85 * j.passangers);
        } else {
            EXPECT_EQ(j.passangers_weight, 0);
            EXPECT_GT(j.cargo_weight, 0);
        }
    }

    AircraftData cls = Class(2000, 100);
    MissionGenerator gen;
};

TEST_F(CharterBuilders, SingleLegJobsOfBracketTwoWithOneOpenRoute) {
    OpenRoute(1, 10005);
    const JobList jobs = missionbuild::CreateSingleLegMissions(gen, cls, Origin());
    ASSERT_FALSE(jobs.empty());
    // Target 3 less one open route: two destinations, one route index each.
    EXPECT_EQ(RouteIndexes(jobs), (std::set<uint32_t>{10001, 10002}));
    EXPECT_EQ(gen.route_idx_single, 10003u);
    std::map<uint32_t, std::set<std::string>> airports;
    for (const MissionData& j : jobs) {
        ExpectJobOfTheTables(j);
        EXPECT_TRUE(j.icao_from == "ORIG" || j.icao_to == "ORIG");
        const std::string other = j.icao_from == "ORIG" ? j.icao_to : j.icao_from;
        airports[j.route_idx].insert(other);
        EXPECT_EQ(j.dest_size,
                  std::stoul(One(LOC_DATA, "SELECT apsz_size FROM ts_icao_loc WHERE icao_nr = '" +
                                               (j.icao_from == "ORIG" ? j.icao_to : j.icao_from) + "'")));
    }
    // Outbound and return jobs of a route index share their airport.
    for (const auto& [route, names] : airports) EXPECT_EQ(names.size(), 1u) << route;
    // The outbound jobs come first, the return jobs follow.
    EXPECT_EQ(jobs.front().icao_from, "ORIG");
    EXPECT_TRUE(
        std::any_of(jobs.begin(), jobs.end(), [](const MissionData& j) { return j.icao_to == "ORIG"; }));

    // With three open routes nothing is made.
    OpenRoute(2, 10006);
    OpenRoute(3, 10007);
    MissionGenerator full;
    full.max_flighttime = 60.0;
    full.min_flighttime = 20.0;
    EXPECT_TRUE(missionbuild::CreateSingleLegMissions(full, cls, Origin()).empty());
    EXPECT_EQ(full.route_idx_single, 0u);
}

TEST_F(CharterBuilders, DestinationsWithoutJobsStillCountAndAdvanceTheRouteIndex) {
    // A passenger-only FBO and a class without seats: every try falls back
    // to cargo, which the FBO does not offer, so no leg gets a job and no
    // return leg is built; the three destinations are used up all the same.
    FBOData passengersOnly = Origin();
    passengersOnly.kinds = {1};
    AircraftData cargoOnly = cls;
    cargoOnly.pax = false;
    gen.ratings_loaded = true;
    gen.vip_done = true;  // no VIP draw, which would pass unchecked
    EXPECT_TRUE(missionbuild::CreateSingleLegMissions(gen, cargoOnly, passengersOnly).empty());
    EXPECT_EQ(gen.route_idx_single, 10004u);
}

TEST_F(CharterBuilders, LegJobsAtDistanceZeroAndTheExtraPassengerJobs) {
    FBOData passengersOnly = Origin();
    passengersOnly.kinds = {1};
    gen.ratings_loaded = true;
    gen.vip_done = true;  // a special passenger draw gives a plain charter
    MissionData job;
    job.icao_from = "ORIG";
    job.icao_to = "SAME";
    job.distance = 0.0;
    JobList out;
    int32_t pax = 0;
    EXPECT_FALSE(missionbuild::BuildLegJobs(gen, passengersOnly, job, 2, pax, out, cls));
    // Only the extra passenger jobs: 2 or 3 for each of the two tries.
    EXPECT_GE(out.size(), 4u);
    EXPECT_LE(out.size(), 6u);
    EXPECT_GT(pax, 0);  // counted, though no regular job was appended
    for (const MissionData& j : out) {
        EXPECT_EQ(j.kind, 1u);
        EXPECT_GE(j.passangers, 1);
        EXPECT_LE(j.passangers, 2);  // half of the 4 seats
    }

    // At a distance: the extra jobs carry on the cargo weight of the job
    // before them, and extra_weight of the last regular job.
    job.distance = 80.0;
    out.clear();
    pax = 0;
    EXPECT_TRUE(missionbuild::BuildLegJobs(gen, passengersOnly, job, 1, pax, out, cls));
    ASSERT_GE(out.size(), 3u);
    for (size_t i = out.size() - 2; i < out.size(); ++i) {
        EXPECT_GE(out[i].cargo_weight, out[i - 1].cargo_weight);
        EXPECT_LE(out[i].cargo_weight, out[i - 1].cargo_weight + 10 * out[i].passangers);
        EXPECT_EQ(out[i].extra_weight, out[i - 1].extra_weight);
    }

    // A class without passenger seats at an FBO without cargo: nothing.
    AircraftData cargoOnly = cls;
    cargoOnly.pax = false;
    out.clear();
    EXPECT_FALSE(missionbuild::BuildLegJobs(gen, passengersOnly, job, 2, pax, out, cargoOnly));
    EXPECT_TRUE(out.empty());
}

TEST_F(CharterBuilders, PassengerCapOfTheDestination) {
    FBOData passengersOnly = Origin();
    passengersOnly.kinds = {1};
    gen.ratings_loaded = true;
    MissionData job;
    job.distance = 80.0;
    JobList out;
    int32_t pax = 100;  // beyond the class's 8 seats
    missionbuild::BuildLegJobs(gen, passengersOnly, job, 1, pax, out, cls);
    for (const MissionData& j : out) EXPECT_LE(j.passangers, 2);
}

TEST_F(CharterBuilders, DirectReturnWithoutSearch) {
    JobList jobs;
    MissionData out;
    out.icao_from = "ORIG";
    out.icao_id_from = 1;
    out.icao_to = "D0";
    out.icao_id_to = 10;
    const auto row = Rows(LOC_DATA, "SELECT icao_lat, icao_lon FROM ts_icao_loc WHERE icao_nr = 'D0'")[0];
    out.lat_to = std::stof(row[0]);
    out.lon_to = std::stof(row[1]);
    out.fbo_id = 1;
    out.miss_gen_type = 1;
    out.route_idx = 3001;
    jobs.push_back(out);
    chartertest::StatementCounter searches("ts_icao_loc INNER JOIN");
    ASSERT_TRUE(
        missionbuild::CreateRetourMissions(gen, Origin(), jobs, cls, Origin(), 3001, true, true, -1.0));
    EXPECT_EQ(searches.Count(), 0);
    ASSERT_GT(jobs.size(), 1u);
    for (size_t i = 1; i < jobs.size(); ++i) {
        EXPECT_EQ(jobs[i].icao_from, "D0");
        EXPECT_EQ(jobs[i].icao_to, "ORIG");
        EXPECT_EQ(jobs[i].route_idx, 3001u);
        ExpectJobOfTheTables(jobs[i]);
    }
}

TEST_F(CharterBuilders, SearchedReturnAlongAChainOfAirports) {
    const double hour = G_WRAPPER::CalcFlightDistance(cls, 60.0);
    Airport(40, "L1", 1.1 * hour, 90, 4);
    Airport(41, "L2", 2.0 * hour, 90, 4);
    Airport(42, "FARX", 2.9 * hour, 90, 4);
    const auto row = Rows(LOC_DATA, "SELECT icao_lat, icao_lon FROM ts_icao_loc WHERE icao_nr = 'FARX'")[0];
    MissionData out;
    out.icao_from = "ORIG";
    out.icao_id_from = 1;
    out.icao_to = "FARX";
    out.icao_id_to = 42;
    out.lat_to = std::stof(row[0]);
    out.lon_to = std::stof(row[1]);
    out.fbo_id = 1;
    out.miss_gen_type = 1;
    const JobList outbound = {out};

    JobList jobs = outbound;
    chartertest::StatementCounter fboReads("FROM ts_fbo WHERE account_id = ? AND icao = ?");
    ASSERT_TRUE(
        missionbuild::CreateRetourMissions(gen, Origin(), jobs, cls, Origin(), 6001, false, false, -1.0));
    ASSERT_GT(jobs.size(), 1u);
    EXPECT_EQ(jobs.back().icao_to, "ORIG");
    // The legs join up: each starts where the one before ended.
    std::string at = "FARX";
    std::vector<std::string> stops;
    for (size_t i = 1; i < jobs.size(); ++i) {
        ExpectJobOfTheTables(jobs[i]);
        EXPECT_EQ(jobs[i].route_idx, 6001u);
        if (jobs[i].icao_from != at) {
            EXPECT_EQ(jobs[i].icao_from, stops.empty() ? "" : stops.back());
            at = jobs[i].icao_from;
        }
        if (stops.empty() || stops.back() != jobs[i].icao_to) stops.push_back(jobs[i].icao_to);
    }
    ASSERT_GE(stops.size(), 2u);  // FARX lies beyond reach of ORIG
    EXPECT_EQ(stops.back(), "ORIG");
    EXPECT_EQ(std::set<std::string>(stops.begin(), stops.end()).size(), stops.size());
    const int reads = fboReads.Count();
    EXPECT_EQ(reads, static_cast<int>(stops.size()));  // once per departure airport

    // The departure FBOs come from the cache in the same pass: one read per
    // airport over both searches.
    std::set<std::string> departures;
    for (size_t i = 1; i < jobs.size(); ++i) departures.insert(jobs[i].icao_from);
    jobs = outbound;
    ASSERT_TRUE(
        missionbuild::CreateRetourMissions(gen, Origin(), jobs, cls, Origin(), 6002, false, false, -1.0));
    for (size_t i = 1; i < jobs.size(); ++i) departures.insert(jobs[i].icao_from);
    EXPECT_EQ(fboReads.Count(), static_cast<int>(departures.size()));

    // Nowhere to go: false, the list unchanged.
    Exec(LOC_DATA, "DELETE FROM ts_icao_runways WHERE icao_id NOT IN (1, 42)");
    MissionGenerator fresh;
    fresh.max_flighttime = 60.0;
    fresh.min_flighttime = 20.0;
    jobs = outbound;
    EXPECT_FALSE(
        missionbuild::CreateRetourMissions(fresh, Origin(), jobs, cls, Origin(), 6003, false, false, -1.0));
    EXPECT_EQ(jobs.size(), 1u);
}

// The chains of the result: jobs by route index, in result order.
std::map<uint32_t, JobList> Chains(const JobList& jobs) {
    std::map<uint32_t, JobList> out;
    for (const MissionData& j : jobs) out[j.route_idx].push_back(j);
    return out;
}

// The airports a chain flies through, in order.
std::vector<std::string> Stops(const JobList& chain) {
    std::vector<std::string> out = {chain.front().icao_from};
    std::string legFrom;
    for (const MissionData& j : chain) {
        if (j.icao_from == legFrom && j.icao_to == out.back()) continue;  // another job of the leg
        EXPECT_EQ(j.icao_from, out.back()) << "a leg that does not start where the one before ended";
        legFrom = j.icao_from;
        out.push_back(j.icao_to);
    }
    return out;
}

TEST_F(CharterBuilders, CascadedChainsOfTwoLegsClosedByReturnLegs) {
    // An outer ring behind the first: every chain can go on outwards.
    const double hour = G_WRAPPER::CalcFlightDistance(cls, 60.0);
    for (int i = 0; i < 9; ++i) Airport(50 + i, "O" + std::to_string(i), 1.75 * hour, 20.0 + 40.0 * i, 4);
    FBOData fbo = Origin();
    int32_t level = 0;
    const JobList jobs = missionbuild::CreateKaskadedCharterMissions(gen, cls, fbo, level, 2, fbo, 0.0, {});
    EXPECT_EQ(level, 0);
    ASSERT_FALSE(jobs.empty());
    const auto chains = Chains(jobs);
    // One route index per chain, counted on from 6001.
    EXPECT_EQ(chains.begin()->first, 6001u);
    EXPECT_EQ(chains.rbegin()->first, 6000u + chains.size());
    EXPECT_EQ(gen.route_idx_cascade, 6001u + chains.size());
    EXPECT_LE(chains.size(), 3u);  // bracket 2
    for (const auto& [route, chain] : chains) {
        SCOPED_TRACE(route);
        for (const MissionData& j : chain) ExpectJobOfTheTables(j);
        const std::vector<std::string> stops = Stops(chain);
        ASSERT_GE(stops.size(), 4u);  // ORIG, d1, d2, ..., ORIG
        EXPECT_EQ(stops.front(), "ORIG");
        EXPECT_EQ(stops.back(), "ORIG");
        EXPECT_NE(stops[1], "ORIG");
        EXPECT_NE(stops[2], "ORIG");
    }
    // Each chain's jobs follow each other in the result.
    for (size_t i = 1; i < jobs.size(); ++i) EXPECT_GE(jobs[i].route_idx, jobs[i - 1].route_idx);
}

TEST_F(CharterBuilders, ASecondLegWithoutDirectionEndsTheChainWithoutADuplicate) {
    // No leg count for the second level: its lists are emptied, so the chain
    // ends at d1. The deeper call draws no random numbers, so the result must
    // equal a one-leg build from the same seed.
    missiontables::Reset();
    FBOData fbo = Origin();
    int32_t level = 0;
    global_random_seed(99);
    const JobList twoLegs =
        missionbuild::CreateKaskadedCharterMissions(gen, cls, fbo, level, 2, fbo, 0.0, {});
    EXPECT_EQ(level, 0);

    MissionGenerator again;
    again.max_flighttime = 60.0;
    again.min_flighttime = 20.0;
    again.route_idx_cascade = 6001;
    missionquery::GetIcaosToIgnore(again);
    global_random_seed(99);
    const JobList oneLeg =
        missionbuild::CreateKaskadedCharterMissions(again, cls, fbo, level, 1, fbo, 0.0, {});
    ASSERT_FALSE(oneLeg.empty());
    ASSERT_EQ(twoLegs.size(), oneLeg.size());
    for (size_t i = 0; i < oneLeg.size(); ++i) {
        EXPECT_EQ(twoLegs[i].icao_from, oneLeg[i].icao_from) << i;
        EXPECT_EQ(twoLegs[i].icao_to, oneLeg[i].icao_to) << i;
        EXPECT_EQ(twoLegs[i].cargo_weight, oneLeg[i].cargo_weight) << i;
        EXPECT_EQ(twoLegs[i].route_idx, oneLeg[i].route_idx) << i;
    }
    for (const auto& [route, chain] : Chains(twoLegs)) {
        const std::vector<std::string> stops = Stops(chain);
        EXPECT_EQ(stops.front(), "ORIG");
        EXPECT_EQ(stops.back(), "ORIG");
    }
}

TEST_F(CharterBuilders, OpenCascadedRoutesUseUpTheLimit) {
    for (int i = 0; i < 5; ++i) OpenRoute(1 + i, 6001 + i);
    FBOData fbo = Origin();
    int32_t level = 0;
    EXPECT_TRUE(missionbuild::CreateKaskadedCharterMissions(gen, cls, fbo, level, 2, fbo, 0.0, {}).empty());
    EXPECT_EQ(level, 0);
    EXPECT_EQ(gen.route_idx_cascade, 6001u);

    // An FBO without charter kinds: nothing, the level untouched.
    fbo.kinds = {5};
    EXPECT_TRUE(missionbuild::CreateKaskadedCharterMissions(gen, cls, fbo, level, 2, fbo, 0.0, {}).empty());
    EXPECT_EQ(level, 0);
}

}  // namespace
