#include "plugin/walking.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "XPLMDataAccess.h"
#include "XPLMDisplay.h"
#include "XPLMProcessing.h"
#include "core/clock.h"
#include "core/datacont.h"
#include "core/geo.h"
#include "core/random.h"
#include "core/reset_registry.h"
#include "game/driver_links.h"
#include "plugin/camera.h"
#include "plugin/datarefs.h"
#include "plugin/entry_guards.h"
#include "plugin/sim_wrappers.h"

namespace {

constexpr double kTickSeconds = 0.01;
constexpr int32_t kStandCm = 180;
constexpr int32_t kCrouchCm = 100;
constexpr int32_t kHeightStepCm = 5;
constexpr double kBobStep = 0.0035;
constexpr double kSwayStep = 0.00035;
constexpr float kTurnStep = 1.8f;
constexpr float kSoundDepth = 1.8f;
constexpr float kTakeCameraDelay = 0.05f;

WalkState g_walk;

int64_t now_ns() { return zclock::SteadyNs(); }

double seconds_since(int64_t mark, int64_t now) { return static_cast<double>(now - mark) / 1e9; }

// A footstep or crouch sound where it sounds (local metres); last is true
// for a step of the camera's own walk, false for one of the VR walk.
void play(const char* prefix, int count, float x, float y, float z, bool last) {
    const XString file = XString(prefix) + DataCont(global_get_random(1, count)).GetText(0) + ".wav";
    G_WRAPPER::Driver().PlaySound(Int_3FPOINT(x, y, z), false, file, false, 0.0, 0.6, false, 0.0, 0, true, false,
                                  false, last);
}

void run_command_once(const char* name) {
    if (XPLMCommandRef cmd = XPLMFindCommand(name)) XPLMCommandOnce(cmd);
}

float view_value(XPLMDataRef ref) { return ref ? XPLMGetDataf(ref) : 0.0f; }

bool any_move_held() {
    for (XPLMCommandRef c : g_walk.held_move)
        if (c) return true;
    return false;
}

bool held(WalkMove m) { return g_walk.held_move[static_cast<int>(m)] != nullptr; }
bool held(WalkTurn t) { return g_walk.held_turn[static_cast<int>(t)] != nullptr; }

double rad(double deg) { return global_deg_to_rad(deg); }

void start_walking() {
    const bool vr = IsVREnabled();
    if (!vr) CreateCamWindow();
    XPLMCameraPosition_t cam{};
    XPLMReadCameraPosition(&cam);
    g_walk.x = cam.x;
    g_walk.z = cam.z;
    g_walk.heading = cam.heading;
    bool ground = false;
    const double terrain = GetTerrainHeight(cam.x, 0.0, cam.z, &ground);
    // Without terrain under the camera the walker starts at the camera's height.
    g_walk.y = ground ? static_cast<float>(terrain + 1.8) : cam.y;
    g_walk.foot_down = true;
    g_walk.target_height = kStandCm;
    g_walk.height = kStandCm;
    g_walk.pitch = 0;
    g_walk.sway = 0;
    g_walk.bob = 0;
    g_walk.walking = true;
    g_walk.reacquire = true;
    if (!vr) {
        run_command_once("sim/view/free_camera");
        XPLMRegisterFlightLoopCallback(TakeWalkCamera, kTakeCameraDelay, nullptr);
    }
}

void stop_walking() {
    g_walk.walking = false;
    if (IsVREnabled()) return;
    if (XPLMCommandRef cmd = XPLMFindCommand("sim/view/free_camera")) {
        // The view change takes the camera away; WalkCameraFunc cleans up.
        XPLMCommandOnce(cmd);
    } else {
        XPLMDontControlCamera();
        // No losing-control call follows a release: close the camera
        // window here so no invisible window is left over the screen.
        DestroyCamWindow();
    }
}

}  // namespace

int WalkEnableToggle() {
    if (IsVREnabled()) return 0;
    if (!g_walk.walking)
        start_walking();
    else
        stop_walking();
    return 0;
}

void WalkToggleRunning() {
    if (g_walk.walking) g_walk.running = !g_walk.running;
}

void WalkToggleCrouch() {
    if (g_walk.walking) g_walk.crouch = !g_walk.crouch;
}

int WalkMoveCommand(WalkMove move, XPLMCommandRef command, int phase) {
    XPLMCommandRef& slot = g_walk.held_move[static_cast<int>(move)];
    if (!g_walk.walking) {
        if (phase == xplm_CommandEnd) {
            slot = nullptr;
            g_walk.foot_down = true;
            g_walk.sway = 0;
            g_walk.bob = 0;
        }
        return 1;
    }
    switch (phase) {
    case xplm_CommandBegin: {
        g_walk.foot_down = true;
        g_walk.sway = 0;
        g_walk.bob = 0;
        const int64_t now = now_ns();
        g_walk.frame_mark = now;
        g_walk.tick_mark = now;
        return 0;
    }
    case xplm_CommandContinue: {
        if (!IsVREnabled()) {
            slot = command;
            return 0;
        }
        XPLMCameraPosition_t cam{};
        XPLMReadCameraPosition(&cam);
        g_walk.walked_x += std::fabs(cam.x - g_walk.x);
        g_walk.walked_z += std::fabs(cam.z - g_walk.z);
        slot = command;
        static const char* const kVrMoves[] = {"sim/general/forward_fast", "sim/general/backward_fast",
                                               "sim/general/left_fast", "sim/general/right_fast"};
        run_command_once(kVrMoves[static_cast<int>(move)]);
        g_walk.x = cam.x;
        g_walk.z = cam.z;
        if (g_walk.walked_x > 1.5 || g_walk.walked_z > 1.6) {
            play("footsteps_", 17, cam.x, cam.y, cam.z, false);
            g_walk.walked_x = 0;
            g_walk.walked_z = 0;
        }
        return 0;
    }
    case xplm_CommandEnd:
        slot = nullptr;
        g_walk.foot_down = true;
        g_walk.sway = 0;
        g_walk.bob = 0;
        return 0;
    default:
        return 0;
    }
}

int WalkRotateCommand(WalkTurn turn, XPLMCommandRef command, int phase) {
    XPLMCommandRef& slot = g_walk.held_turn[static_cast<int>(turn)];
    if (!g_walk.walking) {
        if (phase == xplm_CommandEnd) slot = nullptr;
        return 1;
    }
    if (phase == xplm_CommandContinue) {
        slot = command;
        if (IsVREnabled()) run_command_once(turn == WalkTurn::Right ? "sim/general/rot_right" : "sim/general/rot_left");
    } else if (phase == xplm_CommandEnd) {
        slot = nullptr;
    }
    return 0;
}

float TakeWalkCamera(float, float, int, void*) {
    // Runs once: the walk registers it again when it wants the camera.
    return RunGuardedOr(guard_sites::kTakeWalkCamera, 0.0f, [] {
        if (!XPLMIsCameraBeingControlled(nullptr)) {
            g_walk.last_mouse_x = 0;
            g_walk.last_mouse_y = 0;
            XPLMControlCamera(xplm_ControlCameraUntilViewChanges, WalkCameraFunc, nullptr);
            g_walk.has_camera = true;
        }
        return 0.0f;
    });
}

// The walk's camera controller (WalkCameraFunc without its guard).
static int WalkCamera(XPLMCameraPosition_t* position, int losingControl);

int WalkCameraFunc(XPLMCameraPosition_t* position, int losingControl, void*) {
    int keep = 0;
    if (RunGuarded(guard_sites::kWalkCamera, [&] { keep = WalkCamera(position, losingControl); })) return keep;
    // A failed frame gives the camera back as a lost control does.
    RunGuarded(guard_sites::kWalkCamera, [] { WalkCamera(nullptr, 1); });
    return 0;
}

static int WalkCamera(XPLMCameraPosition_t* position, int losingControl) {
    if (losingControl || !position) {
        g_walk.has_camera = false;
        if (g_walk.reacquire) {
            XPLMRegisterFlightLoopCallback(TakeWalkCamera, kTakeCameraDelay, nullptr);
        } else {
            g_walk.last_mouse_x = 0;
            g_walk.last_mouse_y = 0;
            g_walk.heading = 0;
            g_walk.pitch = 0;
            DestroyCamWindow();
            g_walk.walking = false;
        }
        return 0;
    }
    WalkStep();
    const bool vr = IsVREnabled();
    if (!vr) {
        int w = 0, h = 0, mx = 0, my = 0;
        XPLMGetScreenSize(&w, &h);
        XPLMGetMouseLocation(&mx, &my);
        if (IsCamMouseLookActive() && w > 0 && h > 0) {
            if (g_walk.last_mouse_x == 0 && g_walk.last_mouse_y == 0) {
                g_walk.acc_x = static_cast<int32_t>(g_walk.heading / 360.0 * w);
                g_walk.acc_y = static_cast<int32_t>((g_walk.pitch / 50.0) * h / 3.0);
            } else {
                g_walk.acc_x += mx - g_walk.last_mouse_x;
                g_walk.acc_y += my - g_walk.last_mouse_y;
                g_walk.heading = static_cast<float>(g_walk.acc_x * 360.0 / w);
                g_walk.pitch = static_cast<float>(static_cast<double>(g_walk.acc_y) / h * 3.0 * 50.0);
            }
            g_walk.last_mouse_x = mx;
            g_walk.last_mouse_y = my;
        }
    } else {
        g_walk.heading = view_value(sim_refs().view_heading);
        g_walk.pitch = view_value(sim_refs().view_pitch);
    }
    position->x = g_walk.x;
    position->y = g_walk.y;
    position->z = g_walk.z;
    g_walk.reacquire = false;
    // Every field: the structure holds nothing on the way in (in VR the
    // view's own heading and pitch).
    position->heading = g_walk.heading;
    position->pitch = g_walk.pitch;
    position->roll = 0;
    position->zoom = 1;
    return 1;
}

void WalkStep() {
    WalkState& w = g_walk;
    double speed = 5.5, interval = 0.28;
    if (w.crouch) {
        speed = 3.0;
        interval = 0.32;
    } else if (w.running) {
        speed = 12.0;
        interval = 0.16;
    }
    const bool posture_change = (w.target_height > kCrouchCm && w.crouch) || (w.target_height < kStandCm && !w.crouch);
    w.target_height = w.crouch ? kCrouchCm : kStandCm;

    const int64_t now = now_ns();
    const double dt = seconds_since(w.frame_mark, now);
    w.frame_mark = now;
    double px = w.x, pz = w.z;
    const double hdg = rad(w.heading);

    if (any_move_held() && seconds_since(w.step_mark, now) > interval) {
        if (!w.foot_down) {
            play("footsteps_", 17, w.x, w.y - kSoundDepth, w.z, true);
            w.step_side = w.side ? 1 : 2;
            w.foot_down = true;
        } else {
            w.side = w.step_side != 1;
            if (w.bob != 0) {
                px += std::sin(hdg) * w.bob;
                pz -= std::cos(hdg) * w.bob;
            }
            w.bob = 0;
            w.foot_down = false;
        }
        w.step_mark = now;
    }

    if (posture_change)
        play("crouch_", 4, static_cast<float>(px), w.y - kSoundDepth, static_cast<float>(pz), true);

    if (seconds_since(w.tick_mark, now) > kTickSeconds) {
        if (w.height < w.target_height)
            w.height = std::min(w.height + kHeightStepCm, w.target_height);
        else if (w.height > w.target_height)
            w.height = std::max(w.height - kHeightStepCm, w.target_height);
        if (!w.foot_down) {
            w.bob += kBobStep;
            w.sway += kSwayStep;
        } else {
            if (w.sway > 0) {
                w.sway -= kSwayStep;
                if (w.sway < 0) {
                    px -= std::sin(hdg) * w.sway;
                    pz += std::cos(hdg) * w.sway;
                    w.sway = 0;
                }
            }
            if (w.bob > 0) {
                w.bob -= kBobStep;
                if (w.bob < 0) w.bob = 0;
            }
        }
        w.tick_mark = now;
        if (held(WalkTurn::Right))
            w.heading += kTurnStep;
        else if (held(WalkTurn::Left))
            w.heading -= kTurnStep;
    }

    const double d = speed / 3.6 * dt;
    const double heading = w.heading;
    double h1 = heading;
    global_add_heading(h1, w.side ? 90.0 : -90.0);
    px -= std::sin(rad(h1)) * w.sway;
    pz += std::cos(rad(h1)) * w.sway;

    bool ground = false;
    const double terrain = GetTerrainHeight(w.x, 0.0, w.z, &ground);
    // No terrain found: the eye keeps its height.
    if (ground) w.y = static_cast<float>(terrain + w.height / 100.0 + w.bob);

    if (held(WalkMove::Forward)) {
        px += std::sin(rad(heading)) * d;
        pz -= std::cos(rad(heading)) * d;
    } else if (held(WalkMove::Back)) {
        px -= std::sin(rad(heading)) * d;
        pz += std::cos(rad(heading)) * d;
    }
    bool side_step = false;
    double h2 = heading;
    if (held(WalkMove::Left)) {
        h2 = heading + 90.0;
        side_step = true;
    } else if (held(WalkMove::Right)) {
        h2 = heading - 90.0;
        side_step = true;
    }
    if (side_step) {
        px -= std::sin(rad(h2)) * d;
        pz += std::cos(rad(h2)) * d;
    }

    w.walked_x += std::fabs(w.x - px);
    w.walked_z += std::fabs(w.z - pz);
    w.x = static_cast<float>(px);
    w.z = static_cast<float>(pz);
}

bool IsWalking() { return g_walk.walking; }

void ReleaseWalkCamera() {
    XPLMUnregisterFlightLoopCallback(TakeWalkCamera, nullptr);
    g_walk.walking = false;
    g_walk.reacquire = false;
    if (g_walk.has_camera) {
        g_walk.has_camera = false;
        XPLMDontControlCamera();
    }
}


const WalkState& GetWalkState() { return g_walk; }

void ResetWalkingState() {
    g_walk = WalkState{};
}

namespace {
void walk_dirty(std::vector<std::string>& dirty) { CheckPristine(dirty, "walk", g_walk); }
}  // namespace
ZL_REGISTER_RESET("walking", ResetLayer::Plugin, ResetWalkingState, walk_dirty)
