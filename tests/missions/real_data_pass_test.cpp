// A full staging pass over the real airports of the Alps sample with every
// builder: jobs of every family the sample allows, unique ids, no stray requirement rows and
// route indexes in their ranges. Skipped when the sample is not there.
#include <gtest/gtest.h>

#include "core/clock.h"

#include <filesystem>
#include <set>

#include "game/missions/queries/water_queue.h"
#include "real_pass_env.h"

namespace {

namespace fs = std::filesystem;
using chartertest::CharterEnv;

fs::path SampleApt() { return realpass::SampleApt(testsupport::source_dir()); }
const fs::path& ImportedLocation() { return realpass::ImportedLocation(testsupport::source_dir()); }

class RealPass : public testing::Test {
protected:
    static void SetUpTestSuite() { ImportedLocation(); }

    void SetUp() override {
        if (!fs::exists(SampleApt())) GTEST_SKIP() << "no " << SampleApt() << ": the real-data pass needs it";
        ASSERT_FALSE(ImportedLocation().empty()) << "the built install database is missing";
        env = std::make_unique<CharterEnv>();
        const std::string missing = realpass::BuildWorld(*env, ImportedLocation());
        ASSERT_TRUE(missing.empty()) << missing;
        real_seam = std::make_unique<ScopedSeam<MissionBuilders>>(real);
        // The batch pauses advance the pinned clock instead of sleeping.
        zclock::SetSteadyNsForTest(1000000000);
    }
    void TearDown() override {
        zclock::UseSystemClocks();
        real_seam.reset();
        env.reset();
    }

    std::unique_ptr<CharterEnv> env;
    MissionBuilders real;
    std::unique_ptr<ScopedSeam<MissionBuilders>> real_seam;
};

TEST_F(RealPass, StagingPassStoresEveryFamily) {
    {
        MissionGenerator worker(nullptr, true);
        worker.LoadMissions(false);
    }
    auto count = [&](const std::string& where) {
        return std::stoi(env->One(GAME_DATA, "SELECT COUNT(*) FROM tt_missions WHERE " + where));
    };
    EXPECT_GT(count("route_idx > 10000"), 0) << "single-leg charter";
    EXPECT_GT(count("route_idx >= 6000 AND route_idx < 10000"), 0) << "cascaded charter";
    EXPECT_GT(count("route_idx >= 3000 AND route_idx < 6000"), 0) << "FBO connection";
    EXPECT_GT(count("miss_type_id = 114"), 0) << "search and rescue";
    EXPECT_GT(count("miss_type_id = 105"), 0) << "roundtrip";
    EXPECT_GT(count("miss_type_id IN (103, 104)"), 0) << "parachute";
    EXPECT_GT(count("miss_gen_type = 2"), 0) << "FBO route";
    EXPECT_GT(count("miss_gen_type = 3"), 0) << "custom";
    // Ferry and airline airports need ramp starts, which the sample holds.
    ASSERT_NE(env->One(LOC_DATA, "SELECT COUNT(*) FROM ts_icao_rampstarts"), "0");
    EXPECT_GT(count("miss_type_id = 115"), 0) << "ferry";

    EXPECT_EQ(env->One(GAME_DATA, "SELECT COUNT(*) - COUNT(DISTINCT mission_id) FROM tt_missions"), "0");
    EXPECT_EQ(env->One(GAME_DATA,
                       "SELECT COUNT(*) FROM tt_missions_req WHERE mission_id NOT IN "
                       "(SELECT mission_id FROM tt_missions)"),
              "0");
    EXPECT_EQ(
        count("NOT (route_idx IN (0, 1) OR (route_idx >= 3001 AND route_idx < 6000) OR (route_idx >= 6001 "
              "AND route_idx < 10000) OR route_idx >= 10001)"),
        0);
    EXPECT_EQ(count("miss_gen_type IN (2, 3) AND route_idx != 1"), 0);
    EXPECT_EQ(count("miss_type_id IN (103, 104, 105, 114, 115) AND route_idx != 0"), 0);
}

}  // namespace
