// Numbers of the simulator's files that do not fit what they count are
// refused with a log line, never cast blindly.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "XPLMNavigation.h"
#include "simhost/aircraft_host.h"
#include "simhost/host.h"
#include "simhost/nav_host.h"
#include "support/temp_dir.h"

namespace {

using simhost::aircraft::EngineKind;

class RangeChecks : public ::testing::Test {
protected:
    void SetUp() override {
        simhost::Config cfg;
        cfg.root = dir_.path();
        simhost::init(cfg);
    }
    simhost::aircraft::Profile read_acf(const std::string& key, const std::string& value) {
        std::ofstream(dir_ / "t.acf") << "I\n1100 Version\nACF\nPROPERTIES_BEGIN\n"
                                         "P acf/_num_engn 2\nP _engn/0/_type 5\nP acf/_num_tank 3\n"
                                         "P " << key << " " << value << "\nPROPERTIES_END\n";
        simhost::aircraft::AcfFile acf;
        EXPECT_TRUE(simhost::aircraft::parse_acf(dir_ / "t.acf", acf));
        return simhost::aircraft::profile_from(acf, dir_ / "t.acf");
    }
    testsupport::TempDir dir_;
};

TEST_F(RangeChecks, AircraftCountsOutOfRangeKeepTheirDefaultsAndAreLogged) {
    struct Case {
        const char* key;
        const char* value;
        int engines;
        EngineKind engine;
        size_t tanks;
    };
    const Case cases[] = {
        {"acf/_num_engn", "1e300", 1, EngineKind::Jet, 3},
        {"acf/_num_engn", "-1e12", 1, EngineKind::Jet, 3},
        {"acf/_num_engn", "12", 1, EngineKind::Jet, 3},
        {"_engn/0/_type", "1e12", 2, EngineKind::Piston, 3},
        {"_engn/0/_type", "-4", 2, EngineKind::Piston, 3},
        {"acf/_num_tank", "1e300", 2, EngineKind::Jet, 2},
        {"acf/_num_tank", "4294967299", 2, EngineKind::Jet, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.value);
        size_t log_before = simhost::debug_log().size();
        auto p = read_acf(c.key, c.value);
        EXPECT_EQ(p.engines, c.engines);
        EXPECT_EQ(p.engine, c.engine);
        EXPECT_EQ(p.tank_ratio.size(), c.tanks);
        std::string log = simhost::debug_log().substr(log_before);
        EXPECT_NE(log.find(std::string(c.key) + " out of range: " + c.value), std::string::npos) << log;
    }
    // Values in range pass without a log line.
    size_t log_before = simhost::debug_log().size();
    auto p = read_acf("acf/_num_engn", "8");
    EXPECT_EQ(p.engines, 8);
    EXPECT_EQ(p.tank_ratio.size(), 3u);
    EXPECT_EQ(simhost::debug_log().size(), log_before);
}

TEST_F(RangeChecks, NavaidsWithAnOutOfRangeFrequencyOrTypeAreRefused) {
    std::filesystem::create_directories(dir_ / "Custom Data");
    std::ofstream(dir_ / "Custom Data/earth_nav.dat")
        << "I\n1150 Version\n"
           "3 47.0 7.5 1000 11030 130 0.0 GOOD ENRT Good VOR\n"
           "3 47.1 7.6 1000 1e12 130 0.0 HUGE ENRT Huge VOR\n"
           "2 47.2 7.7 1000 -5 50 0.0 NEG ENRT Negative NDB\n"
           "1e300 47.3 7.8 1000 300 50 0.0 ODD ENRT Odd type\n"
           "99\n";
    simhost::nav::reload();
    int navaids = 0;
    for (const auto& n : simhost::nav::all()) {
        if (n.type == xplm_Nav_Airport || n.type == xplm_Nav_Fix) continue;
        ++navaids;
        EXPECT_EQ(n.id, "GOOD");
        EXPECT_EQ(n.frequency, 11030);
    }
    EXPECT_EQ(navaids, 1);
    const auto& errors = simhost::nav::load_errors();
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[0].find(":4: frequency out of range"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find(":5: frequency out of range"), std::string::npos) << errors[1];
    EXPECT_NE(errors[2].find(":6: bad navaid line"), std::string::npos) << errors[2];
    for (const auto& e : errors) EXPECT_NE(simhost::debug_log().find(e), std::string::npos) << e;
}

}  // namespace
