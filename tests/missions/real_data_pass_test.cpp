// A full staging pass over the real airports of the Alps sample with every
// builder: jobs of every family the sample allows, unique ids, no stray requirement rows and
// route indexes in their ranges. Skipped when the sample is not there.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "charter_env.h"
#include "game/account_balance.h"
#include "game/airport_lookups.h"
#include "game/missions/queries/water_queue.h"
#include "game/settings.h"
#include "game_import/apt_env.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using chartertest::CharterEnv;

fs::path SampleApt() { return testsupport::source_dir() / "../shared/data/xplane-alps/apt.dat"; }

const fs::path& ImportedLocation() {
    static testsupport::TempDir dir;
    static const fs::path path = [] {
        const fs::path out = dir.path() / "alps_location.zlt";
        if (!fs::exists(SampleApt())) return fs::path();
        apttest::AptEnv env;
        if (!env.HasInitData()) return fs::path();
        env.WritePack(env.GlobalPack(), "");
        fs::create_directories(env.CustomPack("Alps") + "Earth nav data");
        fs::copy_file(SampleApt(), env.CustomPack("Alps") + "Earth nav data/apt.dat");
        env.Register();
        env.Import();
        fs::copy_file(env.DbFile(LOC_DATA), out, fs::copy_options::overwrite_existing);
        return out;
    }();
    return path;
}

class RealPass : public testing::Test {
protected:
    static void SetUpTestSuite() { ImportedLocation(); }

    void SetUp() override {
        if (!fs::exists(SampleApt())) GTEST_SKIP() << "no " << SampleApt() << ": the real-data pass needs it";
        ASSERT_FALSE(ImportedLocation().empty()) << "the built install database is missing";
        env = std::make_unique<CharterEnv>();
        fs::copy_file(ImportedLocation(), env->DbFile(LOC_DATA), fs::copy_options::overwrite_existing);
        {
            DatabaseHandler handler;
            LocalDBData user(USR_DATA, true);
            handler.CreateTable(user, table_def::ts_custom_missions);
        }
        G_WRAPPER::SetIgnoreSmallAirfields(false);
        G_WRAPPER::SetIgnoreGrassRunways(false);
        G_WRAPPER::SetIgnoreNoFeaturesAirfields(false);
        CharterEnv::SetIni("SETTINGS", "max_flighttime", "60");
        CharterEnv::SetIni("SETTINGS", "min_flighttime", "20");
        CharterEnv::SetIni("SETTINGS", "al_min_flighttime", "30");
        CharterEnv::SetIni("SETTINGS", "al_max_flighttime", "120");
        env->economy.plane_hours = 400.0;  // bracket 4
        env->economy.heli_hours = 400.0;
        G_WRAPPER::ResetAccountBalanceState();
        int id = 0;
        for (const char* icao : {"LSZB", "LSGG", "LOWI"}) {
            const auto row =
                env->Rows(LOC_DATA, std::string("SELECT icao_lat, icao_lon FROM ts_icao_loc WHERE "
                                                "icao_nr = '") +
                                        icao + "'");
            ASSERT_EQ(row.size(), 1u) << icao;
            ++id;
            env->Insert(GAME_DATA, "ts_fbo",
                        {{"fbo_id", std::to_string(id)},
                         {"account_id", "1"},
                         {"icao", std::string("'") + icao + "'"},
                         {"main_fbo", id == 1 ? "1" : "0"},
                         {"rand_missions", "1"},
                         {"multilegs_acive", "1"},
                         {"lat", row[0][0]},
                         {"lon", row[0][1]}});
            for (int kind : {1, 2, 3, 5})
                env->Insert(GAME_DATA, "ts_fbo_type_zuord",
                            {{"fbo_id", std::to_string(id)}, {"miss_type_id", std::to_string(kind)}});
        }
        env->Insert(GAME_DATA, "ts_fbo_connection", {{"fbo_id", "1"}, {"fbo_id_to", "2"}});
        env->Insert(GAME_DATA, "ts_routes",
                    {{"route_id", "1"},
                     {"fbo_id", "1"},
                     {"miss_type_id", "101"},
                     {"icao_from", "'LSZB'"},
                     {"icao_to", "'LSGG'"},
                     {"active", "1"}});
        env->Insert(USR_DATA, "ts_custom_missions",
                    {{"custom_id", "1"},
                     {"account_id", "1"},
                     {"custom_bez", "'Tour'"},
                     {"icao_from", "'LSZB'"},
                     {"icao_to", "'LOWI'"},
                     {"pax_cnt", "2"},
                     {"miss_type_id", "101"}});
        int plane = 0;
        for (double weight : {1200.0, 2500.0, 5000.0, 12000.0, 30000.0})
            for (int seats : {6, 9, 14})
                env->Plane(++plane, weight + seats, 160 + seats, seats, weight / 4, false,
                           {{"folder_name", "'Aircraft/General/'"}});
        env->Plane(++plane, 2800, 120, 5, 600, true);
        env->Plane(++plane, 3500, 130, 7, 800, true);
        G_WRAPPER::ClearFBOCache();
        G_WRAPPER::SetMissionGeneratorFlag();
        real_seam = std::make_unique<ScopedSeam<MissionBuilders>>(real);
    }
    void TearDown() override {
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
    // Ferry and airline airports need ramp starts, which the imported
    // sample does not hold: neither family can be made from it.
    ASSERT_EQ(env->One(LOC_DATA, "SELECT COUNT(*) FROM ts_icao_rampstarts"), "0");
    EXPECT_EQ(count("miss_type_id = 115"), 0);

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
