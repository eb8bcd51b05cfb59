// Data references under X-Plane 12: the stand-in's table matches X-Plane
// 12's own list, and the stand-in publishes its simulator references with
// the table's types, sizes and writability.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "XPLMDataAccess.h"
#include "host_fixture.h"
#include "simhost/xp12_datarefs.h"

namespace {

namespace fs = std::filesystem;

struct Published {
    std::string name;
    int types = 0;
    int size = 0;
    bool writable = false;
};

// Every simulator reference ("sim/...") the stand-in publishes.
std::vector<Published> published_sim_refs() {
    std::vector<Published> out;
    const int n = XPLMCountDataRefs();
    std::vector<XPLMDataRef> refs(static_cast<size_t>(n));
    XPLMGetDataRefsByIndex(0, n, refs.data());
    for (XPLMDataRef ref : refs) {
        XPLMDataRefInfo_t info{};
        info.structSize = sizeof(info);
        XPLMGetDataRefInfo(ref, &info);
        if (!info.name || std::string(info.name).rfind("sim/", 0) != 0) continue;
        Published p{info.name, info.type, 0, info.writable != 0};
        if (p.types & xplmType_IntArray) p.size = XPLMGetDatavi(ref, nullptr, 0, 0);
        else if (p.types & xplmType_FloatArray) p.size = XPLMGetDatavf(ref, nullptr, 0, 0);
        else if (p.types & xplmType_Data) p.size = XPLMGetDatab(ref, nullptr, 0, 0);
        out.push_back(p);
    }
    return out;
}

// X-Plane 12's list, beside the work tree; empty when it is not there.
fs::path xp12_list() {
    const fs::path p = fs::path(ZOLTAIR_SOURCE_DIR) / ".." / "shared" / "data" / "xplane12-datarefs" / "DataRefs.txt";
    return fs::exists(p) ? p : fs::path();
}

TEST(Xp12DataRefTable, MatchesXPlane12sOwnList) {
    const fs::path list = xp12_list();
    if (list.empty()) GTEST_SKIP() << "X-Plane 12's list (../shared/data/xplane12-datarefs/DataRefs.txt) is not there";
    std::map<std::string, std::pair<std::string, bool>> xp12;
    std::ifstream in(list);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string name, type, writable;
        if (std::getline(fields, name, '\t') && std::getline(fields, type, '\t') && std::getline(fields, writable, '\t'))
            xp12[name] = {type, writable == "y"};
    }
    ASSERT_GT(xp12.size(), 1000u);
    for (const simhost::Xp12DataRef& d : simhost::xp12_datarefs()) {
        auto it = xp12.find(d.name);
        if (it == xp12.end()) {
            ADD_FAILURE() << "X-Plane 12 has no " << d.name;
            continue;
        }
        EXPECT_EQ(d.type, it->second.first) << d.name;
        EXPECT_EQ(d.writable, it->second.second) << d.name;
    }
}

class Xp12DataRefTest : public HostTest {};

TEST_F(Xp12DataRefTest, EverySimulatorReferenceHasItsTableTypeSizeAndWritability) {
    const auto refs = published_sim_refs();
    ASSERT_GT(refs.size(), 500u);
    for (const Published& p : refs) {
        const simhost::Xp12DataRef* d = simhost::find_xp12_dataref(p.name);
        if (!d) {
            ADD_FAILURE() << "published but not in X-Plane 12: " << p.name;
            continue;
        }
        int types = 0, size = 0;
        ASSERT_TRUE(simhost::parse_xp12_type(d->type, types, size)) << d->type;
        EXPECT_EQ(p.types, types) << p.name;
        EXPECT_EQ(p.size, size) << p.name;
        EXPECT_EQ(p.writable, d->writable) << p.name;
    }
}

TEST_F(Xp12DataRefTest, NamesAndAttributesXPlane12Differs) {
    EXPECT_NE(XPLMFindDataRef("sim/cockpit2/electrical/APU_generator_on"), nullptr);
    for (const char* gone : {"sim/cockpit2/switches/APU_generator_on", "sim/operation/prefs/has_headset_on",
                             "sim/operation/failures/rel_ENGind0"})
        EXPECT_EQ(XPLMFindDataRef(gone), nullptr) << gone;
    EXPECT_EQ(XPLMGetDatavi(XPLMFindDataRef("sim/cockpit2/switches/door_open"), nullptr, 0, 0), 20);
    EXPECT_EQ(XPLMGetDatavf(XPLMFindDataRef("sim/flightmodel2/misc/door_open_ratio"), nullptr, 0, 0), 20);
    for (const char* name : {"sim/flightmodel/position/groundspeed", "sim/flightmodel/position/y_agl",
                             "sim/flightmodel/position/vh_ind", "sim/flightmodel/weight/m_fuel_total",
                             "sim/flightmodel/position/mag_psi"}) {
        XPLMDataRef ref = XPLMFindDataRef(name);
        ASSERT_NE(ref, nullptr) << name;
        EXPECT_FALSE(XPLMCanWriteDataRef(ref)) << name;
        const float before = XPLMGetDataf(ref);
        XPLMSetDataf(ref, before + 50.0f);
        EXPECT_EQ(XPLMGetDataf(ref), before) << name;
    }
    XPLMDataRef tires = XPLMFindDataRef("sim/graphics/animation/ground_traffic/tire_rotation_angle_deg");
    EXPECT_FALSE(XPLMCanWriteDataRef(tires));
    // A name X-Plane 12 lacks cannot be defined as a simulator reference.
    EXPECT_THROW(simhost::define_sim_dataref("sim/operation/prefs/has_headset_on", xplmType_Int), std::logic_error);
}

TEST(Xp11DataRefs, KeepTheirOwnSet) {
    testsupport::TempDir dir;
    simhost::Config cfg;
    cfg.root = dir.path();
    cfg.xp_version = 11;
    simhost::init(cfg);
    EXPECT_NE(XPLMFindDataRef("sim/operation/failures/rel_ENGind0"), nullptr);
    EXPECT_NE(XPLMFindDataRef("sim/operation/prefs/has_headset_on"), nullptr);
    EXPECT_NE(XPLMFindDataRef("sim/weather/wind_speed_kt[0]"), nullptr);
    EXPECT_EQ(XPLMGetDatavi(XPLMFindDataRef("sim/cockpit2/switches/door_open"), nullptr, 0, 0), 10);
}

}  // namespace
