#include <cmath>

#include "plugin/camera.h"
#include "plugin/walking.h"
#include "plugin_fixture.h"
#include "simhost/camera_host.h"
#include "simhost/input_host.h"
#include "simhost/window_host.h"

namespace {

using plugintest::BridgeTest;

class CameraTest : public BridgeTest {
protected:
    void SetUp() override {
        BridgeTest::SetUp();
        ResetCameraState();
        ResetWalkingState();
    }
    void TearDown() override {
        ReleaseWalkCamera();
        ResetWalkingState();
        ResetCameraState();
        BridgeTest::TearDown();
    }
    static void View(float heading, float pitch) {
        simhost::set_float("sim/graphics/view/view_heading", heading);
        simhost::set_float("sim/graphics/view/view_pitch", pitch);
    }
    // The camera stands 15 m behind the base point along its heading, 5 m up.
    static void ExpectBehind(const XPLMCameraPosition_t& p, float bx, float by, float bz,
                             float heading, float pitch) {
        const float a = heading * 3.1415f / 180.0f;
        EXPECT_FLOAT_EQ(p.heading, heading);
        EXPECT_NEAR(p.pitch, pitch, 1e-4);
        EXPECT_NEAR(p.x, bx + std::sin(a) * -15.0f, 1e-3);
        EXPECT_NEAR(p.y, by + 5.0f, 1e-3);
        EXPECT_NEAR(p.z, bz + std::cos(a) * 15.0f, 1e-3);
        EXPECT_FLOAT_EQ(p.roll, 0.0f);
    }
    static float g_x, g_y, g_z;
    static void Target(float& x, float& y, float& z) {
        x = g_x;
        y = g_y;
        z = g_z;
    }
};
float CameraTest::g_x = 0.0f;
float CameraTest::g_y = 0.0f;
float CameraTest::g_z = 0.0f;

TEST_F(CameraTest, FollowsFromBehindStartingAtTheViewAndTurnsWithTheRightButton) {
    g_x = 100.0f;
    g_y = 10.0f;
    g_z = 200.0f;
    View(90.0f, 10.0f);
    StartCamera(Target);

    XPLMWindowID w = GetCamWindow();
    ASSERT_NE(w, nullptr);
    auto info = simhost::windows::info(w);
    EXPECT_EQ(info.title, "CamWindow");
    EXPECT_EQ(info.decoration, xplm_WindowDecorationNone);
    EXPECT_EQ(info.layer, xplm_WindowLayerFloatingWindows);
    EXPECT_EQ(info.geometry, simhost::screen::desktop());
    EXPECT_TRUE(simhost::camera::controlled());
    EXPECT_EQ(simhost::camera::control_duration(), xplm_ControlCameraUntilViewChanges);

    // First frame: the view's heading and pitch, quantised by the screen
    // (1920 / 360 = 5 px per degree, 1080 / 50 = 21 px per degree of pitch).
    simhost::camera::update();
    ExpectBehind(simhost::camera::position(), 100, 10, 200, 450 * 360.0f / 1920, 210 / 1080.0f * 50);

    // A right drag of 96 px turns the camera by 18 degrees; the pitch takes
    // the drag's scale at once.
    simhost::input::right_down(500, 500);
    EXPECT_TRUE(IsCamMouseLookActive());
    simhost::camera::update();
    simhost::input::move_mouse(596, 500);
    simhost::camera::update();
    ExpectBehind(simhost::camera::position(), 100, 10, 200, 546 * 360.0f / 1920,
                 210 / 1080.0f * 3 * 50);

    // Released: further mouse moves do not turn it, and the next drag does
    // not jump from the old position.
    simhost::input::right_up(596, 500);
    EXPECT_FALSE(IsCamMouseLookActive());
    simhost::input::move_mouse(900, 700);
    simhost::camera::update();
    EXPECT_FLOAT_EQ(simhost::camera::position().heading, 546 * 360.0f / 1920);
    simhost::input::right_down(900, 700);
    simhost::camera::update();
    EXPECT_FLOAT_EQ(simhost::camera::position().heading, 546 * 360.0f / 1920);

    // The object is gone: control ends.
    g_x = g_z = 0.0f;
    simhost::camera::update();
    EXPECT_FALSE(simhost::camera::controlled());
}

TEST_F(CameraTest, InVrNoWindowAndAViewChangeCleansUp) {
    g_x = 5.0f;
    g_y = 0.0f;
    g_z = 5.0f;
    simhost::screen::set_vr(true);
    StartCamera(Target);
    EXPECT_EQ(GetCamWindow(), nullptr);
    EXPECT_EQ(simhost::windows::find_by_title("CamWindow"), nullptr);
    simhost::camera::update();
    EXPECT_TRUE(simhost::camera::controlled());

    simhost::screen::set_vr(false);
    StartCamera(Target);
    ASSERT_NE(GetCamWindow(), nullptr);
    simhost::camera::change_view(simhost::camera::kViewChase);
    EXPECT_EQ(GetCamWindow(), nullptr);
    EXPECT_EQ(simhost::windows::count(), 0);
}

TEST_F(CameraTest, KeysMoveTheLookAtPoint) {
    simhost::screen::set_vr(true);  // no window: the point stays shown
    View(180.0f, 0.0f);
    StartCameraAt(10.0, 20.0, 30.0);
    simhost::camera::update();
    const XPLMCameraPosition_t start = simhost::camera::position();

    struct Case {
        float viewHeading;
        char key;
        double dx, dy, dz;
    } cases[] = {
        {180.0f, ',', 0.0, 0.0, -0.6},  // backward at 180 moves toward heading 0
        {180.0f, '.', 0.0, 0.0, 0.6},
        {180.0f, ':', 0.0, 0.0, 1.5},
        {90.0f, 29, 0.0, 0.0, 0.6},     // right of east is south
        {270.0f, 28, 0.0, 0.0, 0.6},    // left of west is south
        {90.0f, '.', 0.6, 0.0, 0.0},
        {0.0f, 30, 0.0, 0.6, 0.0},
        {0.0f, 31, 0.0, -0.6, 0.0},
    };
    XPLMCameraPosition_t before = start;
    for (const Case& c : cases) {
        View(c.viewHeading, 0.0f);
        g_cam_key_handler(nullptr, c.key, 0, 0, nullptr, 0);
        simhost::camera::update();
        const XPLMCameraPosition_t after = simhost::camera::position();
        EXPECT_NEAR(after.x - before.x, c.dx, 1e-4) << int(c.key) << " at " << c.viewHeading;
        EXPECT_NEAR(after.y - before.y, c.dy, 1e-4) << int(c.key) << " at " << c.viewHeading;
        EXPECT_NEAR(after.z - before.z, c.dz, 1e-4) << int(c.key) << " at " << c.viewHeading;
        before = after;
    }

    // Forward with the view pitched up 30 degrees also climbs.
    View(0.0f, 30.0f);
    g_cam_key_handler(nullptr, '.', 0, 0, nullptr, 0);
    simhost::camera::update();
    EXPECT_NEAR(simhost::camera::position().y - before.y, 0.3, 1e-4);
    EXPECT_NEAR(simhost::camera::position().z - before.z, -0.6, 1e-4);
    before = simhost::camera::position();

    // Any other key gives the camera back.
    g_cam_key_handler(nullptr, 'q', 0, 0, nullptr, 0);
    EXPECT_FALSE(simhost::camera::controlled());

    // Walking mode owns the keys.
    simhost::screen::set_vr(false);  // walking starts outside VR
    WalkEnableToggle();
    simhost::screen::set_vr(true);
    ASSERT_TRUE(IsWalking());
    StartCameraAt(10.0, 20.0, 30.0);
    simhost::camera::update();
    before = simhost::camera::position();
    g_cam_key_handler(nullptr, 30, 0, 0, nullptr, 0);
    g_cam_key_handler(nullptr, 'q', 0, 0, nullptr, 0);
    simhost::camera::update();
    EXPECT_TRUE(simhost::camera::controlled());
    EXPECT_FLOAT_EQ(simhost::camera::position().y, before.y);
}

TEST_F(CameraTest, AStrokeMovesOnceAndLosingTheFocusKeepsTheCamera) {
    simhost::screen::set_vr(true);  // no window: the point stays shown
    View(0.0f, 0.0f);
    StartCameraAt(10.0, 20.0, 30.0);
    simhost::camera::update();
    const XPLMCameraPosition_t before = simhost::camera::position();
    g_cam_key_handler(nullptr, 30, xplm_DownFlag, 0, nullptr, 0);
    g_cam_key_handler(nullptr, 30, xplm_UpFlag, 0, nullptr, 0);
    g_cam_key_handler(nullptr, 0, 0, 0, nullptr, 1);
    simhost::camera::update();
    EXPECT_TRUE(simhost::camera::controlled());
    EXPECT_NEAR(simhost::camera::position().y - before.y, 0.6, 1e-4);
}

TEST_F(CameraTest, ShowingAPointHandsOverToTheFreeCameraAtTheFirstDraw) {
    StartCameraAt(1.0, 2.0, 3.0);
    ASSERT_NE(GetCamWindow(), nullptr);
    simhost::camera::update();
    EXPECT_TRUE(simhost::camera::controlled());
    simhost::windows::draw_frame();
    EXPECT_EQ(simhost::command_runs("sim/view/free_camera"), 1);
    EXPECT_FALSE(simhost::camera::controlled());
    EXPECT_EQ(GetCamWindow(), nullptr);
    EXPECT_EQ(simhost::windows::find_by_title("CamWindow"), nullptr);
}

TEST_F(CameraTest, TheWindowFollowsTheScreenBounds) {
    g_x = g_z = 1.0f;
    StartCamera(Target);
    simhost::screen::set_monitors({{0, 1080, 1920, 0}, {1920, 1200, 3840, 0}});
    simhost::windows::draw_frame();
    EXPECT_EQ(simhost::windows::info(GetCamWindow()).geometry, (simhost::ScreenRect{0, 1200, 3840, 0}));
    // Creating it again only resets the mouse state.
    CreateCamWindow();
    EXPECT_EQ(simhost::windows::count(), 1);
    DestroyCamWindow();
    EXPECT_EQ(simhost::windows::count(), 0);
    DestroyCamWindow();
}

}  // namespace
