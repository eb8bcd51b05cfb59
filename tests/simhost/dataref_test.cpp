// Data references: the simulator's own, typed access, arrays, accessors.
#include <cstring>
#include <string>

#include "XPLMDataAccess.h"
#include "XPLMPlugin.h"
#include "host_fixture.h"

namespace {

using DataRefTest = HostTest;

TEST_F(DataRefTest, UnknownNameIsNullAndNullHandleReadsZero) {
    EXPECT_EQ(XPLMFindDataRef("sim/does/not/exist"), nullptr);
    EXPECT_EQ(XPLMFindDataRef(nullptr), nullptr);
    EXPECT_EQ(XPLMGetDatai(nullptr), 0);
    EXPECT_EQ(XPLMGetDatavf(nullptr, nullptr, 0, 0), 0);
    XPLMSetDataf(nullptr, 1.0f);  // ignored, no crash
    EXPECT_THROW(simhost::get_int("sim/does/not/exist"), std::out_of_range);
}

TEST_F(DataRefTest, TypedAccessOnlyThroughTheDeclaredTypes) {
    XPLMDataRef lat = XPLMFindDataRef("sim/flightmodel/position/latitude");
    XPLMDataRef beacon = XPLMFindDataRef("sim/cockpit2/switches/beacon_on");
    ASSERT_NE(lat, nullptr);
    ASSERT_NE(beacon, nullptr);
    EXPECT_EQ(XPLMGetDataRefTypes(lat), xplmType_Double);
    EXPECT_EQ(XPLMGetDataRefTypes(beacon), xplmType_Int);
    EXPECT_NEAR(XPLMGetDatad(lat), 47.4636, 1e-9);
    EXPECT_EQ(XPLMGetDataf(lat), 0.0f);  // not a float reference
    XPLMSetDatai(beacon, 1);
    EXPECT_EQ(XPLMGetDatai(beacon), 1);
    EXPECT_EQ(simhost::get_int("sim/cockpit2/switches/beacon_on"), 1);
    EXPECT_EQ(simhost::dataref_write_count("sim/cockpit2/switches/beacon_on"), 1);
    XPLMSetDataf(beacon, 0.0f);  // wrong type: ignored
    EXPECT_EQ(XPLMGetDatai(beacon), 1);
}

TEST_F(DataRefTest, ReadOnlyReferencesIgnorePluginWritesButNotTheHost) {
    XPLMDataRef lat = XPLMFindDataRef("sim/flightmodel/position/latitude");
    EXPECT_EQ(XPLMCanWriteDataRef(lat), 0);
    XPLMSetDatad(lat, 10.0);
    EXPECT_NEAR(XPLMGetDatad(lat), 47.4636, 1e-9);
    simhost::set_double("sim/flightmodel/position/latitude", 10.5);
    EXPECT_DOUBLE_EQ(XPLMGetDatad(lat), 10.5);
}

TEST_F(DataRefTest, ArraysHonourOffsetMaxAndSize) {
    XPLMDataRef fuel = XPLMFindDataRef("sim/flightmodel/weight/m_fuel");
    EXPECT_EQ(XPLMGetDatavf(fuel, nullptr, 0, 0), 9);  // null buffer: the size
    float out[4] = {-1, -1, -1, -1};
    EXPECT_EQ(XPLMGetDatavf(fuel, out, 0, 4), 4);
    EXPECT_FLOAT_EQ(out[0], 72.5f);
    EXPECT_FLOAT_EQ(out[2], 0.0f);
    float in[3] = {1, 2, 3};
    XPLMSetDatavf(fuel, in, 7, 3);  // only two fit
    EXPECT_EQ(XPLMGetDatavf(fuel, out, 7, 4), 2);
    EXPECT_FLOAT_EQ(out[0], 1.0f);
    EXPECT_FLOAT_EQ(out[1], 2.0f);
    EXPECT_EQ(XPLMGetDatavf(fuel, out, 9, 4), 0);
    EXPECT_EQ(XPLMGetDatavf(fuel, out, -1, 4), 0);
    EXPECT_EQ(XPLMGetDatavi(fuel, nullptr, 0, 0), 0);  // not an int array

    XPLMDataRef doors = XPLMFindDataRef("sim/cockpit2/switches/door_open");
    int d[2] = {1, 1};
    XPLMSetDatavi(doors, d, 0, 2);
    EXPECT_EQ(simhost::get_ints("sim/cockpit2/switches/door_open")[1], 1);
    simhost::set_from_text("sim/flightmodel/weight/m_fuel", "5,6", 3);
    auto all = simhost::get_floats("sim/flightmodel/weight/m_fuel");
    ASSERT_EQ(all.size(), 9u);
    EXPECT_FLOAT_EQ(all[3], 5.0f);
    EXPECT_FLOAT_EQ(all[4], 6.0f);
    EXPECT_THROW(simhost::set_from_text("sim/flightmodel/weight/m_fuel", "5,x"), std::invalid_argument);
}

TEST_F(DataRefTest, ByteDataReadsBackWithItsFixedSize) {
    XPLMDataRef icao = XPLMFindDataRef("sim/aircraft/view/acf_ICAO");
    EXPECT_EQ(XPLMGetDatab(icao, nullptr, 0, 0), 40);
    char buf[41] = {};
    EXPECT_EQ(XPLMGetDatab(icao, buf, 0, 40), 40);
    EXPECT_STREQ(buf, "C172");
    simhost::set_bytes("sim/aircraft/view/acf_ICAO", "B350");
    EXPECT_EQ(simhost::get_bytes("sim/aircraft/view/acf_ICAO").substr(0, 5), std::string("B350\0", 5));
    EXPECT_EQ(XPLMGetDatab(icao, buf, 38, 10), 2);
}

// A plug-in's own reference, read and written through its accessors.
struct Own {
    int value = 7;
    std::vector<XPLMPluginID> seen;  // plug-in context of each accessor call
};
int own_get(void* r) {
    auto* o = static_cast<Own*>(r);
    o->seen.push_back(XPLMGetMyID());
    return o->value;
}
void own_set(void* r, int v) {
    auto* o = static_cast<Own*>(r);
    o->seen.push_back(XPLMGetMyID());
    o->value = v;
}

XPLMDataRef register_own(const char* name, Own* o) {
    return XPLMRegisterDataAccessor(name, xplmType_Int, 1, own_get, own_set, nullptr, nullptr, nullptr,
                                    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, o, o);
}

TEST_F(DataRefTest, AccessorsRunInTheOwnerContext) {
    Own o;
    XPLMPluginID owner = simhost::register_test_plugin("test.owner", "Owner");
    XPLMPluginID other = simhost::register_test_plugin("test.other", "Other");
    XPLMDataRef ref;
    {
        simhost::PluginContext ctx(owner);
        ref = register_own("test/own/value", &o);
    }
    ASSERT_NE(ref, nullptr);
    EXPECT_EQ(XPLMFindDataRef("test/own/value"), ref);
    {
        simhost::PluginContext ctx(other);
        EXPECT_EQ(XPLMGetDatai(ref), 7);
        XPLMSetDatai(ref, 9);
        EXPECT_EQ(XPLMGetDataf(ref), 0.0f);  // no float accessor
    }
    EXPECT_EQ(simhost::get_int("test/own/value"), 9);
    EXPECT_EQ(o.seen, (std::vector<XPLMPluginID>{owner, owner, owner}));
    XPLMDataRefInfo_t info{};
    info.structSize = sizeof(info);
    XPLMGetDataRefInfo(ref, &info);
    EXPECT_STREQ(info.name, "test/own/value");
    EXPECT_EQ(info.owner, owner);
    EXPECT_EQ(info.writable, 1);
}

TEST_F(DataRefTest, DuplicateRegistrationIsRefusedAndUnregisterOrphansTheHandle) {
    Own a, b;
    XPLMDataRef ref = register_own("test/own/dup", &a);
    EXPECT_EQ(register_own("test/own/dup", &b), nullptr);
    EXPECT_EQ(register_own("sim/cockpit2/switches/beacon_on", &b), nullptr);
    EXPECT_NE(simhost::debug_log().find("already registered"), std::string::npos);
    EXPECT_EQ(XPLMIsDataRefGood(ref), 1);
    XPLMUnregisterDataAccessor(ref);
    EXPECT_EQ(XPLMIsDataRefGood(ref), 0);
    EXPECT_EQ(XPLMGetDatai(ref), 0);
    EXPECT_EQ(XPLMFindDataRef("test/own/dup"), ref);  // orphaned, not gone
}

TEST_F(DataRefTest, OrphanedHandleReadsZeroAndIsAdoptedByTheNextRegistration) {
    Own a, b;
    a.value = 4;
    b.value = 7;
    XPLMDataRef ref = register_own("test/own/orphan", &a);
    const int before = XPLMCountDataRefs();
    XPLMUnregisterDataAccessor(ref);
    EXPECT_EQ(XPLMCountDataRefs(), before - 1);
    XPLMSetDatai(ref, 5);  // ignored, no call into the old accessor
    EXPECT_EQ(XPLMGetDatai(ref), 0);
    EXPECT_EQ(a.value, 4);
    // A new registration of the name brings the old handle back to life.
    EXPECT_EQ(register_own("test/own/orphan", &b), ref);
    EXPECT_EQ(XPLMIsDataRefGood(ref), 1);
    EXPECT_EQ(XPLMGetDatai(ref), 7);
    EXPECT_EQ(XPLMCountDataRefs(), before);
}

TEST_F(DataRefTest, PluginReferencesGoAwayWithTheirPlugin) {
    Own o;
    static Own* own = &o;
    own = &o;
    simhost::EntryPoints e;
    e.start = [](char* n, char* s, char* d) {
        std::strcpy(n, "Owner");
        std::strcpy(s, "test.owner");
        std::strcpy(d, "");
        register_own("test/own/gone", own);
        return 1;
    };
    ASSERT_NE(simhost::add_plugin(e), XPLM_NO_PLUGIN_ID);
    EXPECT_NE(XPLMFindDataRef("test/own/gone"), nullptr);
    XPLMDataRef ref = XPLMFindDataRef("test/own/gone");
    simhost::shutdown_plugins();
    EXPECT_EQ(XPLMFindDataRef("test/own/gone"), ref);
    EXPECT_EQ(XPLMIsDataRefGood(ref), 0);
    EXPECT_EQ(XPLMGetDatai(ref), 0);
}

int g_notified = 0;
void notified(void*) { ++g_notified; }

TEST_F(DataRefTest, SharedDataNotifiesTheOtherSharers) {
    g_notified = 0;
    XPLMPluginID a = simhost::register_test_plugin("test.a", "A");
    XPLMPluginID b = simhost::register_test_plugin("test.b", "B");
    {
        simhost::PluginContext ctx(a);
        EXPECT_EQ(XPLMShareData("test/shared", xplmType_Float, notified, nullptr), 1);
    }
    {
        simhost::PluginContext ctx(b);
        EXPECT_EQ(XPLMShareData("test/shared", xplmType_Int, nullptr, nullptr), 0);  // wrong type
        EXPECT_EQ(XPLMShareData("test/shared", xplmType_Float, nullptr, nullptr), 1);
        XPLMSetDataf(XPLMFindDataRef("test/shared"), 2.5f);
    }
    EXPECT_EQ(g_notified, 1);
    EXPECT_FLOAT_EQ(simhost::get_float("test/shared"), 2.5f);
}

TEST_F(DataRefTest, ClockAdvancesTheSimulatorTime) {
    simhost::set_float("sim/time/zulu_time_sec", 86399.0f);
    simhost::advance_seconds(2.0);
    EXPECT_NEAR(simhost::get_float("sim/time/zulu_time_sec"), 1.0f, 1e-2);
    simhost::set_int("sim/time/paused", 1);
    simhost::advance_seconds(2.0);
    EXPECT_NEAR(simhost::get_float("sim/time/zulu_time_sec"), 1.0f, 1e-2);
}

// The version-dependent weather names.
TEST_F(DataRefTest, NameSetFollowsTheSimulatorVersion) {
    EXPECT_TRUE(simhost::has_dataref("sim/weather/region/wind_altitude_msl_m"));
    EXPECT_EQ(simhost::get_floats("sim/weather/aircraft/cloud_base_msl_m").size(), 3u);
    EXPECT_FALSE(simhost::has_dataref("sim/weather/wind_altitude_msl_m[0]"));
    EXPECT_FALSE(simhost::has_dataref("sim/weather/use_real_weather_bool"));
    EXPECT_TRUE(simhost::has_dataref("sim/weather/visibility_reported_m"));
    EXPECT_TRUE(simhost::has_dataref("sim/operation/failures/rel_ITTind0"));
    EXPECT_FALSE(simhost::has_dataref("sim/operation/failures/rel_ITTind7"));  // X-Plane 11 only

    simhost::Config cfg;
    cfg.root = dir_.path();
    cfg.xp_version = 11;
    simhost::init(cfg);
    EXPECT_EQ(simhost::xp_version(), 11550);
    EXPECT_FALSE(simhost::has_dataref("sim/weather/region/wind_altitude_msl_m"));
    for (const char* name : {"sim/weather/wind_altitude_msl_m[2]", "sim/weather/cloud_type[1]",
                             "sim/weather/wind_speed_kt[0]", "sim/cockpit2/controls/flap_ratio",
                             "sim/weather/use_real_weather_bool", "sim/weather/barometer_sealevel_inhg",
                             "sim/operation/failures/rel_ITTind7"})
        EXPECT_NE(XPLMFindDataRef(name), nullptr) << name;
}

}  // namespace
