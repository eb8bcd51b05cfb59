// The ".fms" and ".gfp" plans and the AIRAC cycle.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/ini.h"
#include "core/paths.h"
#include "game/flight_plan.h"
#include "game/settings_loader.h"
#include "game_fixture.h"

namespace {

namespace fs = std::filesystem;
using gametest::GameTest;

class FlightPlans : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        G_WRAPPER::SetAiracCycle("1802");
        trainer_ = (dir_.path() / "trainer").string() + "/";
        global_set_ini_value("SETTINGS", "trainer_fpln_path", DataCont(XString(trainer_)));
    }
    std::string fms_dir() const { return root_ + "Output/FMS plans/"; }

    static TabletLeg leg(const char* from, const char* to) {
        TabletLeg l;
        l.icao_from = from;
        l.icao_to = to;
        l.lat_from = 47.449889;
        l.lon_from = -122.311778;
        l.lat_to = 45.588722;
        l.lon_to = -122.5975;
        return l;
    }
    static TabletLeg waypoint(const char* name, double lat, double lon) {
        TabletLeg w;
        w.icao_to = name;
        w.lat_to = lat;
        w.lon_to = lon;
        return w;
    }
    std::string trainer_;
};

TEST_F(FlightPlans, LegWithoutWaypointsGivesTheExactEightLineFile) {
    const XString path = G_WRAPPER::CreateFlightPlan({leg("KSEA", "KPDX")});
    EXPECT_EQ(path, fms_dir() + "ZOLT-KSEA_KPDX.fms");
    EXPECT_EQ(read(path),
              "I\n"
              "1100 Version\n"
              "CYCLE 1802\n"
              "DEP KSEA\n"
              "DES KPDX\n"
              "NUMENR 2\n"
              "1 KSEA DEP 0.000000 47.449890 -122.311775\n"
              "1 KPDX DES 0.000000 45.588722 -122.597504");
}

TEST_F(FlightPlans, WaypointsKeepFullPrecisionAndBlanksBecomeUnderscores) {
    TabletLeg l = leg("K SEA", "KPDX");
    l.waypoints.push_back(waypoint("LAKE TAPPS", 47.449889, -122.2));
    l.waypoints.push_back(waypoint("OLM", -0.0000001, 0.5));
    G_WRAPPER::SetAiracCycle("2301");
    const XString path = G_WRAPPER::CreateFlightPlan({l});
    EXPECT_EQ(path, fms_dir() + "ZOLT-K SEA_KPDX.fms") << "the blank stays in the file name";
    EXPECT_EQ(read(path),
              "I\n"
              "1100 Version\n"
              "CYCLE 2301\n"
              "DEP K_SEA\n"
              "DES KPDX\n"
              "NUMENR 4\n"
              "1 K_SEA DEP 0.000000 47.449890 -122.311775\n"
              "28 LAKE_TAPPS DRCT 0.000000 47.449889 -122.200000\n"
              "28 OLM DRCT 0.000000 0.000000 0.500000\n"
              "1 KPDX DES 0.000000 45.588722 -122.597504");
}

TEST_F(FlightPlans, EmptyLegListWritesNothing) {
    EXPECT_EQ(G_WRAPPER::CreateFlightPlan({}), "");
    EXPECT_FALSE(fs::exists(fms_dir()) && !fs::is_empty(fms_dir()));
    fs::create_directories(trainer_);
    EXPECT_EQ(G_WRAPPER::CreateFlightPlan({}, TrainerPlan{}), "");
    EXPECT_TRUE(fs::is_empty(trainer_));
}

TEST_F(FlightPlans, CodesCannotLeaveTheFolder) {
    fs::create_directories(trainer_);
    const std::vector<TabletLeg> legs = {leg("../../x", "a/b\\c\n")};
    const XString fms = G_WRAPPER::CreateFlightPlan(legs);
    const XString gfp = G_WRAPPER::CreateFlightPlan(legs, TrainerPlan{});
    EXPECT_EQ(fms, fms_dir() + "ZOLT-....x_abc.fms");
    EXPECT_EQ(gfp, trainer_ + "ZOLT-....x_abc.gfp");
    EXPECT_TRUE(fs::exists(std::string(fms)));
    EXPECT_TRUE(fs::exists(std::string(gfp)));
    EXPECT_EQ(read(gfp), "FPN/RI:F:../../x:F:a/b\\c\n");
}

TEST_F(FlightPlans, TrainerPlanOnlyWhenItsFolderExists) {
    EXPECT_EQ(G_WRAPPER::CreateFlightPlan({leg("KSEA", "KPDX")}, TrainerPlan{}), "");
    EXPECT_FALSE(fs::exists(trainer_));
    EXPECT_NE(G_WRAPPER::CreateFlightPlan({leg("KSEA", "KPDX")}), "") << "the .fms is still written";

    fs::create_directories(trainer_);
    const XString path = G_WRAPPER::CreateFlightPlan({leg("K SEA", "KPDX")}, TrainerPlan{});
    EXPECT_EQ(path, trainer_ + "ZOLT-K SEA_KPDX.gfp");
    EXPECT_EQ(read(path), "FPN/RI:F:K_SEA:F:KPDX");
}

TEST_F(FlightPlans, AnExistingPlanIsReplaced) {
    write(fms_dir() + "ZOLT-KSEA_KPDX.fms", std::string(2000, 'x'));
    const XString path = G_WRAPPER::CreateFlightPlan({leg("KSEA", "KPDX")});
    const std::string text = read(path);
    EXPECT_EQ(text.rfind("I\n", 0), 0u);
    EXPECT_EQ(text.find('x'), std::string::npos);
}

TEST_F(FlightPlans, AFailedWriteIsNotReportedAsAPlan) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full to fill the disk";
    // The plan's file leads to a device that is always full.
    std::filesystem::create_directories(fms_dir());
    std::filesystem::create_symlink("/dev/full", fms_dir() + "ZOLT-KSEA_KPDX.fms");
    EXPECT_EQ(G_WRAPPER::CreateFlightPlan({leg("KSEA", "KPDX")}), "");
    EXPECT_EQ(error_lines("2612141100"), 1);
}

class AiracCycle : public GameTest {
protected:
    void write_cycle(const std::string& text) { write(root_ + "Custom Data/cycle_info.txt", text); }
};

TEST_F(AiracCycle, ReadFromTheSampleFileAndUsedByTheLoader) {
    write(root_ + "Custom Data/readme.txt", "AIRAC nothing here 9999\n");
    write_cycle("AIRAC cycle    : 2301\nVersion        : 1\nValid (from/to): 26/JAN/2023 - 23/FEB/2023\n");
    EXPECT_EQ(G_WRAPPER::GetActNacCycle(), "2301");
    G_WRAPPER::SetAiracCycle("1802");
    G_WRAPPER::InitWrapper(12000);
    EXPECT_EQ(G_WRAPPER::GetAiracCycle(), "2301");
}

TEST_F(AiracCycle, WithoutTheFileTheCycleStays) {
    std::filesystem::create_directories(root_ + "Custom Data");
    G_WRAPPER::SetAiracCycle("1802");
    EXPECT_EQ(G_WRAPPER::GetActNacCycle(), "");
    G_WRAPPER::InitWrapper(12000);
    EXPECT_EQ(G_WRAPPER::GetAiracCycle(), "1802");
}

TEST_F(AiracCycle, LineWithoutBlankFailsWithItsCode) {
    write_cycle("Version: 1\nAIRAC:2301\n");
    EXPECT_EQ(G_WRAPPER::GetActNacCycle(), "");
    EXPECT_EQ(error_lines("2007222142"), 1);
    write_cycle("Version: 1\n");
    EXPECT_EQ(G_WRAPPER::GetActNacCycle(), "");
}

TEST_F(AiracCycle, MissingFolderIsReported) {
    EXPECT_EQ(G_WRAPPER::GetActNacCycle(), "");
    EXPECT_EQ(error_lines("2002032108"), 1);
}

}  // namespace
