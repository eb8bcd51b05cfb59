// Walking mode driven through its commands in the stand-in simulator.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "XPLMCamera.h"
#include "XPLMDisplay.h"
#include "XPLMUtilities.h"
#include "core/clock.h"
#include "game/driver_links.h"
#include "plugin/camera.h"
#include "plugin/commands.h"
#include "plugin/sim_wrappers.h"
#include "plugin/walking.h"
#include "plugin_fixture.h"
#include "simhost/camera_host.h"
#include "simhost/input_host.h"
#include "simhost/window_host.h"
#include "simhost/world_host.h"
#include "support/seams.h"

namespace {

class WalkingTest : public plugintest::BridgeTest {
protected:
    void SetUp() override {
        BridgeTest::SetUp();
        sound_player_.files = &sounds_;
        zclock::SetSteadyNsForTest(1'000'000'000LL);
        simhost::add_frame_hook(simhost::FramePhase::Physics, [] {
            zclock::AdvanceSteadyNsForTest(static_cast<int64_t>(simhost::config().frame_seconds * 1e9));
        });
        simhost::world::set_flat_elevation(50.0);
        ResetWalkingState();
        ResetCameraState();
        CreateTerrainProbe();
        CreateZoltairCommands();
    }
    void TearDown() override {
        RemoveZoltairCommandHandlers();
        if (XPLMIsCameraBeingControlled(nullptr)) XPLMDontControlCamera();
        DestroyCamWindow();
        DestroyTerrainProbe();
        ResetWalkingState();
        zclock::UseSystemClocks();
        BridgeTest::TearDown();
    }
    static XPLMCommandRef Cmd(ZoltairCommand c) { return GetZoltairCommand(c); }
    void StartWalking() {
        simhost::run_command("Zoltair/Walking/1_Enable");
        simhost::advance_seconds(0.2);
        ASSERT_TRUE(IsWalking());
        ASSERT_TRUE(simhost::camera::controlled());
    }
    void Hold(std::initializer_list<ZoltairCommand> cmds, double seconds) {
        for (auto c : cmds) XPLMCommandBegin(Cmd(c));
        simhost::advance_seconds(seconds);
        for (auto c : cmds) XPLMCommandEnd(Cmd(c));
    }
    int SoundsStartingWith(const std::string& prefix) const {
        int n = 0;
        for (const auto& s : sounds_) n += s.rfind(prefix, 0) == 0;
        return n;
    }
    std::vector<std::string> sounds_;
    // The game driver's sound service; each file played is noted.
    struct Sounds : DriverOps {
        std::vector<std::string>* files = nullptr;
        void PlaySound(Int_3FPOINT, bool, XString file, bool, double, double, bool, double, int32_t, bool, bool,
                       bool, bool) override {
            files->push_back(file);
        }
    } sound_player_;
    ScopedSeam<DriverOps> sound_seam_{sound_player_};
};

// What the walk's constants give at the stand-in's frame step, with the test
// clock stepped once a frame after the stand-in has moved the camera: the
// first frame of a hold comes at the instant it began and moves nothing,
// every later one moves a frame's time at the gait's speed; a tick (10 ms)
// in every frame, 1.8° of turn a tick; a step in the first frame of a hold
// and then in the first frame more than the gait's step interval later, the
// first lifting the foot and the next setting it down with a footstep sound;
// the bob rises 3.5 mm a tick while the foot is up and sinks as much while
// it is down, so it is back at 0 at each lift and adds nothing to the
// distance.
struct Gait {
    double kmh;
    double interval;  // s from step to step
};
double frame_step() { return simhost::config().frame_seconds; }
int frames_of(double seconds) { return static_cast<int>(std::lround(seconds / frame_step())); }
int frames_per_step(const Gait& g) { return static_cast<int>(std::floor(g.interval / frame_step())) + 1; }
double walked(const Gait& g, double seconds) { return g.kmh / 3.6 * (frames_of(seconds) - 1) * frame_step(); }
int footsteps(const Gait& g, double seconds) {
    const int steps = (frames_of(seconds) - 1) / frames_per_step(g) + 1;
    return steps / 2;
}
// The bob (m) after the last frame of a hold.
double bob_after(const Gait& g, double seconds) {
    const int every = frames_per_step(g), last = frames_of(seconds) - 1;
    const int ticks = last % every + 1;
    const bool up = (last / every) % 2 == 0;
    return 0.0035 * (up ? ticks : every - ticks);
}
const Gait kWalk{5.5, 0.28}, kRun{12.0, 0.16}, kCrouch{3.0, 0.32};

TEST_F(WalkingTest, EnableTakesTheCameraWithACameraWindowAtEyeHeight) {
    StartWalking();
    EXPECT_NE(GetCamWindow(), nullptr);
    const WalkState& w = GetWalkState();
    EXPECT_NEAR(w.y, 50.0 + 1.8, 0.05);
    EXPECT_EQ(simhost::camera::control_duration(), xplm_ControlCameraUntilViewChanges);
    const XPLMCameraPosition_t cam = simhost::camera::position();
    EXPECT_NEAR(cam.x, w.x, 1e-3);
    EXPECT_NEAR(cam.y, w.y, 1e-3);
}

// A point shown before (on the screen or in VR) leaves no hand-over behind
// that would close the walk's camera window at its first draw.
TEST_F(WalkingTest, AfterShowingAPointTheWalkKeepsItsCameraWindow) {
    StartCameraAt(1.0, 2.0, 3.0);
    simhost::windows::draw_frame();
    ASSERT_EQ(GetCamWindow(), nullptr) << "handed over to the free camera";
    StartWalking();
    simhost::windows::draw_frame();
    EXPECT_NE(GetCamWindow(), nullptr);
    EXPECT_TRUE(simhost::camera::controlled());
    EXPECT_TRUE(IsWalking());
}

TEST_F(WalkingTest, AfterShowingAPointInVrTheWalkKeepsItsCameraWindow) {
    simhost::screen::set_vr(true);
    StartCameraAt(1.0, 2.0, 3.0);
    simhost::windows::draw_frame();
    simhost::screen::set_vr(false);
    XPLMDontControlCamera();
    StartWalking();
    simhost::windows::draw_frame();
    EXPECT_NE(GetCamWindow(), nullptr);
    EXPECT_TRUE(IsWalking());
}

TEST_F(WalkingTest, InVrTheCameraTakesTheViewsHeadingAndPitchAndEveryField) {
    // The stand-in hands the controller NaN in every field and fails on one
    // left unwritten: in VR too, heading, pitch, roll and zoom are written.
    StartWalking();
    simhost::screen::set_vr(true);
    simhost::set_float("sim/graphics/view/view_heading", 120.0f);
    simhost::set_float("sim/graphics/view/view_pitch", -5.0f);
    simhost::camera::update();
    const XPLMCameraPosition_t cam = simhost::camera::position();
    EXPECT_FLOAT_EQ(cam.heading, 120.0f);
    EXPECT_FLOAT_EQ(cam.pitch, -5.0f);
    EXPECT_FLOAT_EQ(cam.roll, 0.0f);
    EXPECT_FLOAT_EQ(cam.zoom, 1.0f);
    simhost::screen::set_vr(false);
}

TEST_F(WalkingTest, OneSecondForwardWalksAlongTheHeading) {
    StartWalking();
    const WalkState start = GetWalkState();
    Hold({ZoltairCommand::WalkForward}, 1.0);
    const WalkState& end = GetWalkState();
    const double dx = end.x - start.x, dz = end.z - start.z;
    const double h = start.heading * M_PI / 180.0;
    // Along the heading: x grows with sin, z shrinks with cos.
    const double along = dx * std::sin(h) - dz * std::cos(h);
    const double across = dx * std::cos(h) + dz * std::sin(h);
    EXPECT_NEAR(along, walked(kWalk, 1.0), 1e-3) << "across " << across;
    EXPECT_NEAR(across, 0.0, 0.2);
    EXPECT_NEAR(end.y, 50.0 + 1.8 + bob_after(kWalk, 1.0), 1e-4);
    EXPECT_EQ(SoundsStartingWith("footsteps_"), footsteps(kWalk, 1.0));
    EXPECT_EQ(footsteps(kWalk, 1.0), 2) << "at 0.3 s and 0.9 s";
    for (const auto& s : sounds_) {
        const int n = std::stoi(s.substr(std::string("footsteps_").size()));
        EXPECT_TRUE(n >= 1 && n <= 17) << s;
        EXPECT_EQ(s.substr(s.size() - 4), ".wav");
    }
}

TEST_F(WalkingTest, RunningAndCrouchingTogetherWalkAtCrouchSpeed) {
    StartWalking();
    simhost::run_command("Zoltair/Walking/2_ToggleRunning");
    simhost::run_command("Zoltair/Walking/2_Crouch");
    simhost::advance_seconds(0.5);  // eye settles at crouch height
    const WalkState start = GetWalkState();
    Hold({ZoltairCommand::WalkForward}, 1.0);
    const WalkState& end = GetWalkState();
    const double h = start.heading * M_PI / 180.0;
    const double along = (end.x - start.x) * std::sin(h) - (end.z - start.z) * std::cos(h);
    EXPECT_NEAR(along, walked(kCrouch, 1.0), 1e-3);
    EXPECT_NEAR(end.y, 50.0 + 1.0 + bob_after(kCrouch, 1.0), 1e-4);
    EXPECT_EQ(SoundsStartingWith("footsteps_"), footsteps(kCrouch, 1.0));
}

// Running alone: its own speed and step interval.
TEST_F(WalkingTest, RunningWalksAtRunningSpeedWithShorterSteps) {
    StartWalking();
    simhost::run_command("Zoltair/Walking/2_ToggleRunning");
    const WalkState start = GetWalkState();
    Hold({ZoltairCommand::WalkForward}, 1.0);
    const WalkState& end = GetWalkState();
    const double h = start.heading * M_PI / 180.0;
    const double along = (end.x - start.x) * std::sin(h) - (end.z - start.z) * std::cos(h);
    EXPECT_NEAR(along, walked(kRun, 1.0), 1e-3);
    EXPECT_NEAR(end.y, 50.0 + 1.8 + bob_after(kRun, 1.0), 1e-4);
    EXPECT_EQ(SoundsStartingWith("footsteps_"), footsteps(kRun, 1.0));
    EXPECT_EQ(footsteps(kRun, 1.0), 3) << "at 0.17, 0.5 and 0.83 s";
}

TEST_F(WalkingTest, CrouchLowersTheEyeWithOneSoundEachWay) {
    StartWalking();
    simhost::run_command("Zoltair/Walking/2_Crouch");
    simhost::advance_seconds(0.6);
    EXPECT_EQ(GetWalkState().height, 100);
    EXPECT_NEAR(GetWalkState().y, 50.0 + 1.0, 0.05);
    EXPECT_EQ(SoundsStartingWith("crouch_"), 1);
    simhost::run_command("Zoltair/Walking/2_Crouch");
    simhost::advance_seconds(0.6);
    EXPECT_EQ(GetWalkState().height, 180);
    EXPECT_EQ(SoundsStartingWith("crouch_"), 2);
}

TEST_F(WalkingTest, RotateCommandsTurnTheEye) {
    StartWalking();
    const float before = GetWalkState().heading;
    Hold({ZoltairCommand::WalkRotateRight}, 0.5);
    EXPECT_NEAR(GetWalkState().heading - before, 1.8 * frames_of(0.5), 1e-3);
    const float right = GetWalkState().heading;
    Hold({ZoltairCommand::WalkRotateLeft}, 0.2);
    EXPECT_NEAR(GetWalkState().heading - right, -1.8 * frames_of(0.2), 1e-3);
}

TEST_F(WalkingTest, HalfAScreenOfMouseLookTurnsHalfAround) {
    StartWalking();
    int w = 0, h = 0;
    XPLMGetScreenSize(&w, &h);
    simhost::input::right_down(100, h / 2);  // over the camera window: mouse look
    simhost::advance_frames(2);
    const float before = GetWalkState().heading;
    simhost::input::move_mouse(100 + w / 2, h / 2);
    simhost::advance_frames(2);
    EXPECT_NEAR(GetWalkState().heading - before, 180.0f, 0.5f);
    EXPECT_NEAR(simhost::camera::position().heading, GetWalkState().heading, 0.01f);
    simhost::input::right_up(100 + w / 2, h / 2);
}

TEST_F(WalkingTest, AViewChangeEndsWalkingAndRemovesTheCameraWindow) {
    StartWalking();
    simhost::run_command("sim/view/chase");
    simhost::advance_frames(2);
    EXPECT_FALSE(IsWalking());
    EXPECT_EQ(GetCamWindow(), nullptr);
    EXPECT_FALSE(simhost::camera::controlled());
}

TEST_F(WalkingTest, EnableAgainStopsWalking) {
    StartWalking();
    simhost::run_command("Zoltair/Walking/1_Enable");
    simhost::advance_frames(2);
    EXPECT_FALSE(IsWalking());
    EXPECT_EQ(GetCamWindow(), nullptr);
}

TEST_F(WalkingTest, MoveCommandsPassOnWhileNotWalking) {
    XPLMCommandBegin(Cmd(ZoltairCommand::WalkForward));
    simhost::advance_frames(2);
    XPLMCommandEnd(Cmd(ZoltairCommand::WalkForward));
    EXPECT_FALSE(IsWalking());
    EXPECT_EQ(WalkMoveHandler(Cmd(ZoltairCommand::WalkForward), xplm_CommandBegin, nullptr), 1);
    // The walking commands answer 0 while held; the menu commands pass on.
    EXPECT_EQ(WalkCommandHandler(Cmd(ZoltairCommand::WalkEnable), xplm_CommandContinue, nullptr), 0);
    EXPECT_EQ(WalkCommandHandler(Cmd(ZoltairCommand::MainWindow), xplm_CommandBegin, nullptr), 1);
    EXPECT_EQ(WalkCommandHandler(Cmd(ZoltairCommand::MainWindow), 7, nullptr), 1);
}

TEST_F(WalkingTest, InVrAFootstepFollowsMoreThanOnePointFiveAlongXOrOnePointSixAlongZ) {
    StartWalking();
    simhost::screen::set_vr(true);
    // In VR the simulator moves the view: the camera follows the pilot's
    // eye, which the fast movement command shifts here by 0.52 m.
    XPLMDontControlCamera();
    std::string axis = "sim/flightmodel/position/local_x";
    simhost::define_command("sim/general/forward_fast", "forward", [&](int phase) {
        if (phase != xplm_CommandBegin) return;
        simhost::set_double(axis, simhost::get_double(axis) + 0.52);
        simhost::camera::update();
    });
    simhost::camera::update();
    const XPLMCommandRef forward = Cmd(ZoltairCommand::WalkForward);
    auto steps = [&](int n) {
        for (int i = 0; i < n; ++i) EXPECT_EQ(WalkMoveHandler(forward, xplm_CommandContinue, nullptr), 0);
    };
    // The distance is counted from the second call on: 3 x 0.52 = 1.56 m.
    steps(3);
    EXPECT_EQ(SoundsStartingWith("footsteps_"), 0);
    steps(1);
    EXPECT_EQ(SoundsStartingWith("footsteps_"), 1);
    EXPECT_EQ(simhost::command_runs("sim/general/forward_fast"), 4);

    axis = "sim/flightmodel/position/local_z";
    steps(1);  // the last move along x
    steps(3);  // 1.56 m along z
    EXPECT_EQ(SoundsStartingWith("footsteps_"), 1);
    steps(1);
    EXPECT_EQ(SoundsStartingWith("footsteps_"), 2);
    EXPECT_EQ(WalkMoveHandler(forward, xplm_CommandEnd, nullptr), 0);
    simhost::define_command("sim/general/forward_fast", "forward");
    simhost::screen::set_vr(false);
}

TEST_F(WalkingTest, InVrEnableDoesNothing) {
    simhost::screen::set_vr(true);
    simhost::run_command("Zoltair/Walking/1_Enable");
    simhost::advance_seconds(0.2);
    EXPECT_FALSE(IsWalking());
    simhost::screen::set_vr(false);
}

}  // namespace
