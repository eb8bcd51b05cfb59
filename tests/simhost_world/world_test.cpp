// Local coordinates, terrain, navaids, objects, camera and map of the
// stand-in simulator.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "XPLMCamera.h"
#include "XPLMGraphics.h"
#include "XPLMInstance.h"
#include "XPLMMap.h"
#include "XPLMNavigation.h"
#include "XPLMScenery.h"
#include "XPLMUtilities.h"
#include "support/sample_world.h"
#include "simhost/camera_host.h"
#include "simhost/map_host.h"
#include "simhost/nav_host.h"
#include "simhost/world_host.h"

namespace {

using testsupport::init_sample_world;

class WorldTest : public ::testing::Test {
protected:
    void SetUp() override { simhost::init(); }
};

TEST_F(WorldTest, LocalAndWorldRoundTrip) {
    simhost::world::set_reference(46.9, 7.5);
    struct Case {
        double lat, lon, alt;
    };
    for (Case c : {Case{46.9, 7.5, 0}, Case{46.95, 7.6, 1200.5}, Case{45.0, 6.0, -30},
                   Case{-33.9, 151.2, 10000}, Case{46.9, -172.5, 5}}) {
        double x, y, z, lat, lon, alt;
        XPLMWorldToLocal(c.lat, c.lon, c.alt, &x, &y, &z);
        XPLMLocalToWorld(x, y, z, &lat, &lon, &alt);
        EXPECT_NEAR(lat, c.lat, 1e-9);
        EXPECT_NEAR(lon, c.lon, 1e-9);
        EXPECT_NEAR(alt, c.alt, 1e-5);
    }
    // Axes: east is +x, north is -z, up is +y.
    double x, y, z;
    XPLMWorldToLocal(46.9, 7.5, 100, &x, &y, &z);
    EXPECT_NEAR(x, 0, 1e-6);
    EXPECT_NEAR(y, 100, 1e-6);
    EXPECT_NEAR(z, 0, 1e-6);
    XPLMWorldToLocal(46.9 + 0.01, 7.5, 0, &x, &y, &z);
    EXPECT_NEAR(z, -1111.95, 0.5);
    EXPECT_NEAR(x, 0, 1e-6);
    XPLMWorldToLocal(46.9, 7.51, 0, &x, &y, &z);
    EXPECT_NEAR(x, 760.0, 1.0);
    EXPECT_LT(y, 0);  // the tangent plane rises above the curved ground

    // Moving the reference moves the origin and the published reference.
    simhost::world::set_reference(47.0, 8.0);
    XPLMWorldToLocal(47.0, 8.0, 0, &x, &y, &z);
    EXPECT_NEAR(std::hypot(x, z), 0, 1e-6);
    EXPECT_FLOAT_EQ(simhost::get_float("sim/flightmodel/position/lat_ref"), 47.0f);
}

TEST_F(WorldTest, ProbesHitGroundAndWaterAndMissOutside) {
    simhost::world::set_reference(46.0, 7.0);
    simhost::world::set_flat_elevation(350);
    simhost::world::add_water_circle(46.0, 7.1, 2000);
    XPLMProbeRef probe = XPLMCreateProbe(xplm_ProbeY);
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(simhost::world::probe_count(), 1);

    XPLMProbeInfo_t info{};
    info.structSize = sizeof info;
    ASSERT_EQ(XPLMProbeTerrainXYZ(probe, 100, 9999, -200, &info), xplm_ProbeHitTerrain);
    EXPECT_NEAR(info.locationX, 100, 1e-3);
    EXPECT_NEAR(info.locationZ, -200, 1e-3);
    double lat, lon, alt;
    XPLMLocalToWorld(info.locationX, info.locationY, info.locationZ, &lat, &lon, &alt);
    EXPECT_NEAR(alt, 350, 0.05);
    EXPECT_GT(info.normalY, 0.99f);
    EXPECT_EQ(info.is_wet, 0);

    double x, y, z;
    XPLMWorldToLocal(46.0, 7.1, 0, &x, &y, &z);
    ASSERT_EQ(XPLMProbeTerrainXYZ(probe, float(x), 0, float(z), &info), xplm_ProbeHitTerrain);
    EXPECT_EQ(info.is_wet, 1);

    // Beyond the loaded scenery the probe hits the sphere at sea level.
    simhost::world::set_terrain_radius(50000);
    for (float far_x : {60000.f, 900000.f}) {
        XPLMProbeInfo_t sphere{};
        sphere.structSize = sizeof sphere;
        ASSERT_EQ(XPLMProbeTerrainXYZ(probe, far_x, 0, 0, &sphere), xplm_ProbeHitTerrain) << far_x;
        XPLMLocalToWorld(sphere.locationX, sphere.locationY, sphere.locationZ, &lat, &lon, &alt);
        EXPECT_NEAR(alt, 0, 0.5) << far_x;
        EXPECT_LT(sphere.locationY, 0.f) << far_x;  // the earth curves away below the origin
    }
    XPLMProbeInfo_t small{};
    small.structSize = 12;
    EXPECT_EQ(XPLMProbeTerrainXYZ(probe, 0, 0, 0, &small), xplm_ProbeError);

    XPLMDestroyProbe(probe);
    EXPECT_EQ(simhost::world::probe_count(), 0);
}

TEST_F(WorldTest, ElevationFollowsCustomFunctionAndPlateaus) {
    simhost::world::set_reference(46.0, 7.0);
    simhost::world::set_elevation([](double lat, double) { return (lat - 46.0) * 10000; });
    EXPECT_NEAR(simhost::world::elevation_at(46.1, 7.0), 1000, 1e-9);
    simhost::world::add_plateau(46.0, 7.0, 1000, 700);
    EXPECT_DOUBLE_EQ(simhost::world::elevation_at(46.0, 7.0), 700);
    // Half way through the blend ring.
    EXPECT_NEAR(simhost::world::elevation_at(46.0 + 1500.0 / 111195.0, 7.0), (700 + 135) / 2.0, 2.0);

    testsupport::TempDir dir;
    std::ofstream(dir / "bad.txt") << "flat 10\nmountain 1 2 3\n";
    std::string error;
    EXPECT_FALSE(simhost::world::load_terrain_file(dir / "bad.txt", &error));
    EXPECT_NE(error.find(":2:"), std::string::npos) << error;
    EXPECT_DOUBLE_EQ(simhost::world::elevation_at(50, 9), 10);  // the good line applied

    // The user aircraft the simulator starts with: the rest of the line.
    std::ofstream(dir / "aircraft.txt") << "aircraft  Aircraft/Twin 2/Twin 2.acf  \n";
    ASSERT_TRUE(simhost::world::load_terrain_file(dir / "aircraft.txt", &error)) << error;
    EXPECT_EQ(simhost::world::start_aircraft(), "Aircraft/Twin 2/Twin 2.acf");
    std::ofstream(dir / "no-aircraft.txt") << "aircraft\n";
    EXPECT_FALSE(simhost::world::load_terrain_file(dir / "no-aircraft.txt", &error));

    // Magnetic variation: none by default, a linear field from the file.
    EXPECT_FLOAT_EQ(XPLMGetMagneticVariation(47.0, 8.0), 0.0f);
    std::ofstream(dir / "variation.txt") << "variation 1 0.5 -2\n";
    ASSERT_TRUE(simhost::world::load_terrain_file(dir / "variation.txt", &error)) << error;
    EXPECT_FLOAT_EQ(XPLMGetMagneticVariation(47.0, 8.0), 1.0f + 23.5f - 16.0f);
    std::ofstream(dir / "bad-variation.txt") << "variation 1 2\n";
    EXPECT_FALSE(simhost::world::load_terrain_file(dir / "bad-variation.txt", &error));
}

TEST(SampleWorld, NavaidsEnumerateAirportsThenOtherTypes) {
    testsupport::TempDir dir;
    init_sample_world(dir);
    EXPECT_TRUE(simhost::nav::load_errors().empty());

    std::set<std::string> airports;
    XPLMNavRef ref = XPLMFindFirstNavAidOfType(xplm_Nav_Airport);
    ASSERT_EQ(ref, 0);
    bool seen_other = false;
    for (; ref != XPLM_NAV_NOT_FOUND; ref = XPLMGetNextNavAid(ref)) {
        XPLMNavType type;
        float lat, lon, height;
        char id[32], name[256];
        XPLMGetNavAidInfo(ref, &type, &lat, &lon, &height, nullptr, nullptr, id, name, nullptr);
        if (type == xplm_Nav_Airport) {
            EXPECT_FALSE(seen_other) << "airports come first";
            airports.insert(id);
            if (std::string(id) == "LSZB") {
                EXPECT_STREQ(name, "Bern-Belp");
                EXPECT_NEAR(lat, 46.9135, 0.01);
                EXPECT_NEAR(lon, 7.4980, 0.01);
                EXPECT_NEAR(height, 1672 * 0.3048, 0.01);
            }
        } else {
            seen_other = true;
        }
    }
    EXPECT_EQ(airports, (std::set<std::string>{"LSZB", "LSGS", "LSZG", "LSXB", "LOAR", "LOWW", "LSZP"}));
    EXPECT_TRUE(seen_other);

    XPLMNavRef vor = XPLMFindFirstNavAidOfType(xplm_Nav_VOR);
    ASSERT_NE(vor, XPLM_NAV_NOT_FOUND);
    int freq = 0;
    char id[32];
    XPLMGetNavAidInfo(vor, nullptr, nullptr, nullptr, nullptr, &freq, nullptr, id, nullptr, nullptr);
    EXPECT_STREQ(id, "GRE");
    EXPECT_EQ(freq, 11545);
    EXPECT_EQ(XPLMFindFirstNavAidOfType(xplm_Nav_Fix), XPLM_NAV_NOT_FOUND);
    float lat = 46.2f, lon = 7.3f;
    XPLMNavRef ils = XPLMFindNavAid(nullptr, "I", &lat, &lon, nullptr, xplm_Nav_ILS);
    XPLMGetNavAidInfo(ils, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, id, nullptr, nullptr);
    EXPECT_STREQ(id, "ISI");  // the nearer of the two
    EXPECT_EQ(XPLMGetNextNavAid(XPLM_NAV_NOT_FOUND), XPLM_NAV_NOT_FOUND);

    // The sample ground: field elevation at the airport, water on the lake.
    const auto* lszb = simhost::nav::airport("LSZB");
    ASSERT_NE(lszb, nullptr);
    EXPECT_EQ(lszb->runways.size(), 3u);
    EXPECT_NEAR(simhost::world::elevation_at(lszb->lat, lszb->lon), lszb->elevation_m, 0.5);
    EXPECT_TRUE(simhost::world::is_water(47.087, 7.17));
    EXPECT_FALSE(simhost::world::is_water(lszb->lat, lszb->lon));
}

TEST(NavFiles, BadLinesAreReportedAndCustomPacksComeFirst) {
    testsupport::TempDir dir;
    simhost::Config cfg;
    cfg.root = dir.path();
    simhost::init(cfg);
    auto pack = dir / "Custom Scenery/My Field/Earth nav data";
    std::filesystem::create_directories(pack);
    std::ofstream(pack / "apt.dat") << "I\n1000 Version\n\n1 1000 0 0 LSZB Custom Bern\n"
                                       "100 30 1 0 0 0 0 0 14 46.9 7.4 0 0 0 0 0 0 32 46.8 7.5 0 0 0 0 0 0\n"
                                       "100 broken\n"
                                       "1 500 0 0 XXXX Nowhere\n99\n";
    auto global = dir / "Global Scenery/Global Airports/Earth nav data";
    std::filesystem::create_directories(global);
    std::ofstream(global / "apt.dat") << "I\n1000 Version\n\n1 1672 1 0 LSZB Bern-Belp\n"
                                         "1302 datum_lat 46.91\n1302 datum_lon 7.49\n99\n";
    simhost::nav::reload();
    const auto* a = simhost::nav::airport("LSZB");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->name, "Custom Bern");
    EXPECT_NEAR(a->lat, 46.85, 1e-9);  // the middle of its runway
    EXPECT_EQ(simhost::nav::airport("XXXX"), nullptr);  // no position
    ASSERT_EQ(simhost::nav::load_errors().size(), 2u);
    EXPECT_NE(simhost::nav::load_errors()[0].find(":6: bad runway line"), std::string::npos);
}

TEST_F(WorldTest, ObjectsAndInstancesAreCountedAndPlaced) {
    auto obj_path = simhost::root() / "Custom Scenery/objs/box.obj";
    std::filesystem::create_directories(obj_path.parent_path());
    std::ofstream(obj_path) << "I\n800\nOBJ\n";
    std::ofstream(simhost::root() / "Custom Scenery/objs/notes.txt") << "x";

    EXPECT_EQ(XPLMLoadObject("Custom Scenery/objs/missing.obj"), nullptr);
    EXPECT_EQ(XPLMLoadObject("Custom Scenery/objs/notes.txt"), nullptr);
    EXPECT_EQ(XPLMLoadObject(nullptr), nullptr);
    XPLMObjectRef rel = XPLMLoadObject("Custom Scenery/objs/box.obj");
    XPLMObjectRef abs = XPLMLoadObject(obj_path.c_str());
    ASSERT_NE(rel, nullptr);
    ASSERT_NE(abs, nullptr);
    EXPECT_EQ(simhost::world::object_count(), 2);

    const char* refs[] = {"sim/custom/door", "sim/custom/light", nullptr};
    XPLMInstanceRef inst = XPLMCreateInstance(rel, refs);
    XPLMInstanceRef plain = XPLMCreateInstance(abs, nullptr);
    EXPECT_EQ(XPLMCreateInstance(nullptr, nullptr), nullptr);
    EXPECT_EQ(simhost::world::instance_count(), 2);
    EXPECT_FALSE(simhost::world::instance(inst).positioned);

    XPLMDrawInfo_t pos{sizeof(XPLMDrawInfo_t), 10, 2, -30, 1, 90, 0};
    const float values[] = {0.5f, 1.0f};
    XPLMInstanceSetPosition(inst, &pos, values);
    pos.x = 11;
    XPLMInstanceSetPosition(inst, &pos, values);
    auto rec = simhost::world::instance(inst);
    EXPECT_TRUE(rec.positioned);
    EXPECT_EQ(rec.moves, 2);
    EXPECT_FLOAT_EQ(rec.position.x, 11);
    EXPECT_FLOAT_EQ(rec.position.heading, 90);
    EXPECT_EQ(rec.data, (std::vector<float>{0.5f, 1.0f}));
    EXPECT_EQ(rec.object, rel);

    XPLMDestroyInstance(inst);
    XPLMDestroyInstance(plain);
    XPLMDestroyInstance(plain);  // a second destroy is ignored
    XPLMUnloadObject(rel);
    XPLMUnloadObject(abs);
    EXPECT_EQ(simhost::world::instance_count(), 0);
    EXPECT_EQ(simhost::world::object_count(), 0);
    EXPECT_THROW(simhost::world::instance(inst), std::out_of_range);

    // An asynchronous load answers at the next frame.
    static XPLMObjectRef loaded = nullptr;
    static int calls = 0;
    XPLMLoadObjectAsync("Custom Scenery/objs/box.obj", [](XPLMObjectRef o, void*) { loaded = o, ++calls; }, nullptr);
    EXPECT_EQ(calls, 0);
    simhost::step_frame();
    EXPECT_EQ(calls, 1);
    EXPECT_NE(loaded, nullptr);
}

struct CamLog {
    int calls = 0, losing = 0;
    int keep = 1;
};

int cam_fn(XPLMCameraPosition_t* pos, int losing, void* ref) {
    auto* log = static_cast<CamLog*>(ref);
    if (losing) {
        ++log->losing;
        return 1;
    }
    ++log->calls;
    if (pos) {
        pos->x = 1, pos->y = 2, pos->z = 3, pos->heading = 45;
        pos->pitch = 0, pos->roll = 0, pos->zoom = 1;
    }
    return log->keep;
}

TEST_F(WorldTest, CameraControlProtocol) {
    CamLog a, b;
    XPLMCameraControlDuration how = 0;
    EXPECT_EQ(XPLMIsCameraBeingControlled(&how), 0);

    XPLMControlCamera(xplm_ControlCameraUntilViewChanges, cam_fn, &a);
    EXPECT_EQ(XPLMIsCameraBeingControlled(&how), 1);
    EXPECT_EQ(how, xplm_ControlCameraUntilViewChanges);
    simhost::step_frame();
    EXPECT_EQ(a.calls, 1);
    XPLMCameraPosition_t pos{};
    XPLMReadCameraPosition(&pos);
    EXPECT_FLOAT_EQ(pos.x, 1);
    EXPECT_FLOAT_EQ(pos.heading, 45);
    EXPECT_FLOAT_EQ(simhost::get_float("sim/graphics/view/view_heading"), 45);

    // A view change takes the camera back and says so.
    XPLMCommandOnce(XPLMFindCommand("sim/view/free_camera"));
    EXPECT_EQ(a.losing, 1);
    EXPECT_EQ(XPLMIsCameraBeingControlled(nullptr), 0);

    // A "forever" controller survives a view change but not a new controller.
    XPLMControlCamera(xplm_ControlCameraForever, cam_fn, &a);
    simhost::camera::change_view(simhost::camera::kViewChase);
    EXPECT_EQ(a.losing, 1);
    XPLMControlCamera(xplm_ControlCameraUntilViewChanges, cam_fn, &b);
    EXPECT_EQ(a.losing, 2);

    // Answering 0 gives the camera up without a losing call.
    b.keep = 0;
    simhost::step_frame();
    EXPECT_EQ(b.calls, 1);
    EXPECT_EQ(b.losing, 0);
    EXPECT_FALSE(simhost::camera::controlled());

    XPLMControlCamera(xplm_ControlCameraForever, cam_fn, &a);
    XPLMDontControlCamera();
    EXPECT_EQ(a.losing, 2);
    EXPECT_EQ(XPLMIsCameraBeingControlled(nullptr), 0);
}

int zoomless_fn(XPLMCameraPosition_t* pos, int, void*) {
    if (pos) pos->x = 1, pos->y = 2, pos->z = 3, pos->heading = 45, pos->pitch = 0, pos->roll = 0;
    return 1;
}

TEST_F(WorldTest, CameraFieldLeftUnwrittenIsAViolation) {
    // The structure comes in as NaN: a controller that writes all but the
    // zoom keeps a camera the simulator would show nonsense for.
    std::vector<std::string> reports;
    auto old = simhost::set_thread_violation_handler([&](const std::string& m) { reports.push_back(m); });
    XPLMControlCamera(xplm_ControlCameraForever, zoomless_fn, nullptr);
    simhost::step_frame();
    simhost::set_thread_violation_handler(old);
    XPLMDontControlCamera();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("zoomless_fn"), std::string::npos) << reports[0];
    EXPECT_NE(reports[0].find("zoom"), std::string::npos) << reports[0];
    EXPECT_EQ(reports[0].find("heading"), std::string::npos) << reports[0];
}

struct MapLog {
    XPLMMapLayerID layer = nullptr;
    int created = 0, deleted = 0, draws = 0, prepared = 0;
    float project_x = 0, project_y = 0, scale = 0;
};
MapLog g_map;

void map_draw(XPLMMapLayerID, const float*, float, float, XPLMMapStyle, XPLMMapProjectionID proj, void*) {
    ++g_map.draws;
    XPLMMapProject(proj, 46.91, 7.51, &g_map.project_x, &g_map.project_y);
    g_map.scale = XPLMMapScaleMeter(proj, 0, 0);
}
void map_icons(XPLMMapLayerID layer, const float*, float, float ui, XPLMMapStyle, XPLMMapProjectionID, void*) {
    XPLMDrawMapIconFromSheet(layer, "plane.png", 0, 0, 1, 1, 5, 6, xplm_MapOrientation_Map, 90, ui * 60);
}
void map_labels(XPLMMapLayerID layer, const float*, float, float, XPLMMapStyle, XPLMMapProjectionID, void*) {
    XPLMDrawMapLabel(layer, "LSZB", 5, -20, xplm_MapOrientation_Map, 0);
}
void map_deleted(XPLMMapLayerID, void*) { ++g_map.deleted; }
void map_prepare(XPLMMapLayerID, const float*, XPLMMapProjectionID, void*) { ++g_map.prepared; }
void map_created(const char* id, void*) {
    ++g_map.created;
    XPLMCreateMapLayer_t p{};
    p.structSize = sizeof p;
    p.mapToCreateLayerIn = id;
    p.layerType = xplm_MapLayer_Markings;
    p.willBeDeletedCallback = map_deleted;
    p.prepCacheCallback = map_prepare;
    p.drawCallback = map_draw;
    p.iconCallback = map_icons;
    p.labelCallback = map_labels;
    p.showUiToggle = 1;
    p.layerName = "Markings";
    g_map.layer = XPLMCreateMapLayer(&p);
}

TEST_F(WorldTest, MapLayersAreCreatedDrawnAndDeleted) {
    g_map = MapLog{};
    EXPECT_EQ(XPLMMapExists(XPLM_MAP_USER_INTERFACE), 0);
    XPLMCreateMapLayer_t early{};
    early.structSize = sizeof early;
    early.mapToCreateLayerIn = XPLM_MAP_USER_INTERFACE;
    EXPECT_EQ(XPLMCreateMapLayer(&early), nullptr);  // no such map yet

    XPLMRegisterMapCreationHook(map_created, nullptr);
    simhost::map::open(XPLM_MAP_USER_INTERFACE);
    simhost::map::open(XPLM_MAP_USER_INTERFACE);
    EXPECT_EQ(g_map.created, 1);
    ASSERT_NE(g_map.layer, nullptr);
    EXPECT_EQ(XPLMMapExists(XPLM_MAP_USER_INTERFACE), 1);
    ASSERT_EQ(simhost::map::layers().size(), 1u);
    EXPECT_EQ(simhost::map::layers()[0].name, "Markings");

    simhost::map::View view;
    view.center_lat = 46.91;
    view.center_lon = 7.49;
    view.units_per_meter = 0.01;
    ASSERT_TRUE(simhost::map::draw(XPLM_MAP_USER_INTERFACE, view));
    EXPECT_EQ(g_map.draws, 1);
    EXPECT_NEAR(g_map.project_x, 0.02 * 111194.9 * std::cos(46.91 * M_PI / 180) * 0.01, 0.05);
    EXPECT_NEAR(g_map.project_y, 0, 1e-3);
    EXPECT_FLOAT_EQ(g_map.scale, 0.01f);
    ASSERT_EQ(simhost::map::icons().size(), 1u);
    EXPECT_EQ(simhost::map::icons()[0].sheet, "plane.png");
    EXPECT_FLOAT_EQ(simhost::map::icons()[0].rotation, 90);
    ASSERT_EQ(simhost::map::labels().size(), 1u);
    EXPECT_EQ(simhost::map::labels()[0].text, "LSZB");

    // A new centre is a new projection: the layer prepares its cache for
    // it before drawing, though the bounds are the same.
    g_map.prepared = 0;
    view.center_lon = 7.51;
    ASSERT_TRUE(simhost::map::draw(XPLM_MAP_USER_INTERFACE, view));
    EXPECT_EQ(g_map.prepared, 1);
    EXPECT_NEAR(g_map.project_x, 0, 1e-3);
    ASSERT_TRUE(simhost::map::draw(XPLM_MAP_USER_INTERFACE, view));
    EXPECT_EQ(g_map.prepared, 1);  // the same projection

    double lat, lon;
    XPLMMapUnproject(nullptr, 0, 0, &lat, &lon);  // an unknown projection is ignored
    simhost::map::close(XPLM_MAP_USER_INTERFACE);
    EXPECT_EQ(g_map.deleted, 1);
    EXPECT_TRUE(simhost::map::layers().empty());
    EXPECT_FALSE(simhost::map::draw(XPLM_MAP_USER_INTERFACE, view));
}

}  // namespace
