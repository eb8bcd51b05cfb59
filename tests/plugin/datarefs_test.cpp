#include <set>
#include <string>

#include "XPLMDataAccess.h"
#include "plugin/datarefs.h"
#include "plugin_fixture.h"
#include "simhost/xp12_datarefs.h"

namespace {

using plugintest::BridgeTest;

class DataRefTableTest : public BridgeTest, public testing::WithParamInterface<int> {
protected:
    void SetUp() override { StartSim(GetParam()); }
};

TEST_P(DataRefTableTest, EveryNameOfTheVersionIsFoundAndTheOthersStayEmpty) {
    const bool xp12 = GetParam() == 12;
    const SimDataRefs& refs = sim_refs();
    int found = 0, empty = 0;
    for (const DataRefTableEntry& e : DataRefTable()) {
        const char* name = xp12 ? e.xp12_name : e.xp11_name;
        const XPLMDataRef handle = refs.*e.slot;
        if (name) {
            EXPECT_NE(handle, nullptr) << name << " is unknown to the simulator";
            EXPECT_EQ(handle, XPLMFindDataRef(name)) << name;
            if (xp12) {
                EXPECT_NE(simhost::find_xp12_dataref(name), nullptr) << name << " is not in X-Plane 12";
            }
            ++found;
        } else {
            EXPECT_EQ(handle, nullptr);
            ++empty;
        }
    }
    EXPECT_EQ(DataRefTable().size(), 98u);
    EXPECT_EQ(found, xp12 ? 84 : 98);
    EXPECT_EQ(empty, xp12 ? 14 : 0);
}

TEST_P(DataRefTableTest, WeatherSlotsAreArraysUnderTwelveAndScalarsUnderEleven) {
    const SimDataRefs& r = sim_refs();
    const bool xp12 = GetParam() == 12;
    for (XPLMDataRef ref : {r.wind_alt, r.wind_dir, r.wind_speed, r.cloud_base}) {
        ASSERT_NE(ref, nullptr);
        const int types = XPLMGetDataRefTypes(ref);
        EXPECT_EQ((types & xplmType_FloatArray) != 0, xp12);
    }
    EXPECT_EQ(r.use_real_weather != nullptr, !xp12);
    // Same name in both versions.
    EXPECT_EQ(r.visibility, XPLMFindDataRef("sim/weather/visibility_reported_m"));
    EXPECT_EQ(r.baro_sealevel, XPLMFindDataRef("sim/weather/barometer_sealevel_inhg"));
}

INSTANTIATE_TEST_SUITE_P(Versions, DataRefTableTest, testing::Values(11, 12));

TEST(DataRefTable, SlotsAreDistinctAndOwnSlotsAreNotLookedUp) {
    std::set<std::string> names12, names11;
    for (const DataRefTableEntry& e : DataRefTable()) {
        if (e.xp12_name) {
            EXPECT_TRUE(names12.insert(e.xp12_name).second) << e.xp12_name;
        }
        if (e.xp11_name) {
            EXPECT_TRUE(names11.insert(e.xp11_name).second) << e.xp11_name;
        }
        EXPECT_NE(e.slot, &SimDataRefs::smoke);
        EXPECT_NE(e.slot, &SimDataRefs::smoke_angle);
        EXPECT_NE(e.slot, &SimDataRefs::smoke_pitch);
    }
}

}  // namespace
