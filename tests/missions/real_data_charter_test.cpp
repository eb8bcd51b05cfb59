// The destination search and the charter builders on the real airports of
// the Alps sample (../shared/data/xplane-alps/apt.dat), imported once into a
// location database. Skipped when the sample is not there.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "charter_env.h"
#include "game/account_balance.h"
#include "game/missions/builders/charter_builders.h"
#include "game/settings.h"
#include "game_import/apt_env.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using chartertest::CharterEnv;

fs::path SampleApt() { return testsupport::source_dir() / "../shared/data/xplane-alps/apt.dat"; }

// The location database of the imported sample; empty when it could not be made.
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

class RealData : public testing::Test {
protected:
    static void SetUpTestSuite() { ImportedLocation(); }

    void SetUp() override {
        if (!fs::exists(SampleApt()))
            GTEST_SKIP() << "no " << SampleApt() << ": the real-data search needs it";
        ASSERT_FALSE(ImportedLocation().empty()) << "the built install database is missing";
        env = std::make_unique<CharterEnv>();
        fs::copy_file(ImportedLocation(), env->DbFile(LOC_DATA), fs::copy_options::overwrite_existing);
        G_WRAPPER::SetIgnoreSmallAirfields(false);
        G_WRAPPER::SetIgnoreGrassRunways(false);
        G_WRAPPER::SetIgnoreNoFeaturesAirfields(false);
        env->economy.plane_hours = 10.0;
        G_WRAPPER::ResetAccountBalanceState();
        missiontables::Recompute(2);
        const auto row =
            env->Rows(LOC_DATA, "SELECT icao_id, icao_lat, icao_lon FROM ts_icao_loc WHERE icao_nr = 'LSZB'");
        ASSERT_EQ(row.size(), 1u);
        origin = CharterEnv::Origin("LSZB", static_cast<uint32_t>(std::stoul(row[0][0])));
        origin.fbo_id = 1;
        origin.lat = std::stod(row[0][1]);
        origin.lon = std::stod(row[0][2]);
        env->Insert(GAME_DATA, "ts_fbo", {{"fbo_id", "1"}, {"account_id", "1"}, {"icao", "'LSZB'"}});
        generator = std::make_unique<MissionGenerator>();
        generator->max_flighttime = 60.0;
        generator->min_flighttime = 20.0;
        generator->route_idx_single = 10001;
        generator->route_idx_cascade = 6001;
        missionquery::GetIcaosToIgnore(*generator);
    }
    void TearDown() override {
        generator.reset();
        env.reset();
    }

    bool Known(const std::string& icao) const {
        return env->One(LOC_DATA, "SELECT COUNT(*) FROM ts_icao_loc WHERE icao_nr = '" + icao + "'") == "1";
    }

    std::unique_ptr<CharterEnv> env;
    FBOData origin;
    std::unique_ptr<MissionGenerator> generator;
};

TEST_F(RealData, FarDestinationsOfALightClassLieInItsWindow) {
    MissionGenerator& gen = *generator;
    const AircraftData cls = CharterEnv::Class(2000, 120);
    std::vector<DestinationData> nearList;
    const auto far = missionquery::GetDestinations(gen, origin, cls, 0.0, nearList, false);
    ASSERT_FALSE(far.empty());
    const double maxDistance = G_WRAPPER::CalcFlightDistance(cls, 60.0);
    const double minDistance = G_WRAPPER::CalcFlightDistance(cls, 20.0);
    for (const DestinationData& d : far) {
        EXPECT_NE(d.icao, "LSZB");
        EXPECT_LE(d.distance, maxDistance) << d.icao;
        EXPECT_GE(d.distance, minDistance + 0.75 * (maxDistance - minDistance)) << d.icao;
        EXPECT_NEAR(d.distance, global_get_distance(origin.lat, origin.lon, d.lat, d.lon), 1e-9);
        EXPECT_TRUE(Known(d.icao));
    }
    for (const DestinationData& d : nearList) EXPECT_NE(d.icao, "LSZB");
}

TEST_F(RealData, HeavyClassesAndHelicopters) {
    MissionGenerator& gen = *generator;
    // The sample's ramp starts (format 1000) are open to every class: a heavy
    // class finds airports, each with a ramp start for heavies.
    std::vector<DestinationData> nearList;
    const AircraftData heavy = CharterEnv::Class(40000, 120);
    std::vector<DestinationData> heavies = missionquery::GetDestinations(gen, origin, heavy, 0.0, nearList, false);
    heavies.insert(heavies.end(), nearList.begin(), nearList.end());
    EXPECT_FALSE(heavies.empty());
    for (const DestinationData& d : heavies) {
        EXPECT_NE(env->One(LOC_DATA, "SELECT COUNT(*) FROM ts_icao_rampstarts r INNER JOIN ts_icao_loc l ON "
                                     "r.icao_id = l.icao_id WHERE rst_ap_type LIKE '%heavy%' AND icao_nr = '" +
                                         d.icao + "'"),
                  "0")
            << d.icao;
    }
    nearList.clear();

    const AircraftData heli = CharterEnv::Class(3000, 120, true);
    G_WRAPPER::SetTryOnlyHelipads(true);
    const auto pads =
        missionquery::GetDestinations(gen, origin, heli, 2 * gen.max_flighttime, nearList, false);
    G_WRAPPER::SetTryOnlyHelipads(false);
    std::vector<DestinationData> all = pads;
    all.insert(all.end(), nearList.begin(), nearList.end());
    ASSERT_FALSE(all.empty());
    for (const DestinationData& d : all) EXPECT_EQ(d.rwy_type, missionquery::kHelipad) << d.icao;
}

TEST_F(RealData, SingleLegAndCascadedJobsBetweenRealAirports) {
    MissionGenerator& gen = *generator;
    const AircraftData cls = CharterEnv::Class(2000, 120);
    const JobList single = missionbuild::CreateSingleLegMissions(gen, cls, origin);
    ASSERT_FALSE(single.empty());
    int32_t level = 0;
    const JobList cascaded =
        missionbuild::CreateKaskadedCharterMissions(gen, cls, origin, level, 2, origin, 0.0, {});
    EXPECT_EQ(level, 0);
    JobList all = single;
    all.insert(all.end(), cascaded.begin(), cascaded.end());
    std::set<std::string> airports;
    for (const MissionData& j : all) {
        airports.insert(j.icao_from);
        airports.insert(j.icao_to);
        EXPECT_NE(j.icao_from, j.icao_to);
        EXPECT_GT(j.distance, 0.0);
    }
    for (const std::string& icao : airports) EXPECT_TRUE(Known(icao)) << icao;
    for (const MissionData& j : cascaded) EXPECT_GE(j.route_idx, 6001u);
    for (const MissionData& j : single) EXPECT_GE(j.route_idx, 10001u);
}

}  // namespace
