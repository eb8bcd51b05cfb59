#include <string>
#include <vector>

#include "XPLMDataAccess.h"
#include "plugin/datarefs.h"
#include "plugin/smoke_refs.h"
#include "plugin_fixture.h"

namespace {

using plugintest::BridgeTest;

class SmokeRefsTest : public BridgeTest {
protected:
    void SetUp() override {
        BridgeTest::SetUp();
        ForgetSmokeDataRefs();
        own_ = simhost::register_test_plugin(
            "Harlowmede.Zoltair", "Zoltair", [this](XPLMPluginID, int msg, void* param) {
                messages_.emplace_back(msg, static_cast<const char*>(param));
            });
        simhost::PluginContext ctx(own_);
        SetSmoke(3.0f);  // a value from before the registration
        RegisterSmokeDataRefs();
    }
    void TearDown() override {
        ForgetSmokeDataRefs();
        BridgeTest::TearDown();
    }

    XPLMPluginID own_ = XPLM_NO_PLUGIN_ID;
    std::vector<std::pair<int, std::string>> messages_;
};

TEST_F(SmokeRefsTest, ReadZeroAfterStartAndFollowWritesFromBothSides) {
    for (const char* name : {"sim/durar/object/smoke", "sim/durar/object/smoke_angle",
                             "sim/durar/object/smoke_pitch"}) {
        EXPECT_EQ(simhost::get_float(name), 0.0f) << name;
    }
    EXPECT_EQ(sim_refs().smoke, XPLMFindDataRef("sim/durar/object/smoke"));

    // Another plug-in (or a data-reference editor) writes; the game sees it.
    simhost::set_float("sim/durar/object/smoke_angle", 135.0f);
    EXPECT_EQ(ReadSmokeAngle(nullptr), 135.0f);
    // The game's setter overwrites it again.
    SetSmokeAngle(90.0f);
    EXPECT_EQ(simhost::get_float("sim/durar/object/smoke_angle"), 90.0f);
    SetSmoke(1.0f);
    SetSmokePitch(-10.0f);
    EXPECT_EQ(simhost::get_float("sim/durar/object/smoke"), 1.0f);
    EXPECT_EQ(simhost::get_float("sim/durar/object/smoke_pitch"), -10.0f);
    EXPECT_TRUE(XPLMCanWriteDataRef(sim_refs().smoke_pitch));
    EXPECT_EQ(XPLMGetDataRefTypes(sim_refs().smoke_pitch), xplmType_Float);
}

TEST_F(SmokeRefsTest, AnnouncedOnceAfterOneSecondAndRegisteredOncePerProcess) {
    simhost::advance_seconds(0.5);
    EXPECT_TRUE(messages_.empty());
    simhost::advance_seconds(1.0);
    const std::vector<std::pair<int, std::string>> expected = {
        {0x01000000, "sim/durar/object/smoke"},
        {0x01000000, "sim/durar/object/smoke_angle"},
        {0x01000000, "sim/durar/object/smoke_pitch"}};
    EXPECT_EQ(messages_, expected);

    // A second start in the same process registers nothing and schedules no
    // second announcement.
    SetSmoke(7.0f);
    {
        simhost::PluginContext ctx(own_);
        RegisterSmokeDataRefs();
    }
    simhost::advance_seconds(3.0);
    EXPECT_EQ(messages_.size(), 3u);
    EXPECT_EQ(simhost::get_float("sim/durar/object/smoke"), 7.0f);
}

}  // namespace
