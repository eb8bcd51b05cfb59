#include "plugin/camera.h"

#include <cmath>
#include <utility>

#include "XPLMDataAccess.h"
#include "XPLMUtilities.h"
#include "core/errorlist.h"
#include "core/geo.h"
#include "core/reset_registry.h"
#include "plugin/datarefs.h"
#include "plugin/entry_guards.h"
#include "plugin/sim_wrappers.h"
#include "plugin/walking.h"

namespace {

struct CameraState {
    XPLMWindowID window = nullptr;
    double lookX = 0.0, lookY = 0.0, lookZ = 0.0;
    CameraTarget target;
    float heading = 0.0f;
    float pitch = 0.0f;
    int ax = 0, ay = 0;
    int lastX = 0, lastY = 0;
    bool rightHeld = false;
    bool handOver = false;
    bool recordClicks = false;
};

CameraState& cam() {
    static CameraState s;
    return s;
}

float ViewValue(XPLMDataRef ref) { return ref ? XPLMGetDataf(ref) : 0.0f; }

void TakeCamera() { XPLMControlCamera(xplm_ControlCameraUntilViewChanges, g_cam_control, nullptr); }

// While walking, the walk owns the keys.
bool WalkingMode() { return IsWalking(); }

}  // namespace

XPLMWindowID GetCamWindow() { return cam().window; }

bool IsCamMouseLookActive() { return cam().rightHeld; }

void ResetCameraState() {
    cam() = CameraState{};
}

void StartCamera(CameraTarget target) {
    CameraState& s = cam();
    s.handOver = false;
    s.recordClicks = false;
    s.target = std::move(target);
    if (!IsVREnabled()) CreateCamWindow();
    s.ax = s.ay = 0;
    TakeCamera();
}

void StartCameraAt(double x, double y, double z) {
    CameraState& s = cam();
    // In VR no window opens whose draw would hand the camera over.
    const bool window = !IsVREnabled();
    s.handOver = window;
    s.recordClicks = true;
    if (window) CreateCamWindow();
    s.lookX = x;
    s.lookY = y;
    s.lookZ = z;
    s.ax = s.ay = 0;
    TakeCamera();
}

void CreateCamWindow() {
    CameraState& s = cam();
    s.heading = s.pitch = 0.0f;
    s.rightHeld = false;
    if (!s.window) {
        event_log_write("create_start_plugin_button...");
        int l = 0, t = 0, r = 0, b = 0;
        XPLMGetScreenBoundsGlobal(&l, &t, &r, &b);
        XPLMCreateWindow_t p{};
        p.structSize = sizeof p;
        p.left = l;
        p.top = t;
        p.right = r;
        p.bottom = b;
        p.visible = 1;
        p.drawWindowFunc = g_cam_draw;
        p.handleKeyFunc = g_cam_key_handler;
        p.handleRightClickFunc = g_cam_r_mouse_handler;
        // Left clicks and the wheel go through to the simulator.
        p.handleMouseClickFunc = [](XPLMWindowID, int, int, XPLMMouseStatus, void*) { return 0; };
        p.handleMouseWheelFunc = [](XPLMWindowID, int, int, int, int, void*) { return 0; };
        p.handleCursorFunc = [](XPLMWindowID, int, int, void*) {
            return static_cast<XPLMCursorStatus>(xplm_CursorDefault);
        };
        p.refcon = nullptr;
        p.decorateAsFloatingWindow = xplm_WindowDecorationNone;
        p.layer = xplm_WindowLayerFloatingWindows;
        s.window = XPLMCreateWindowEx(&p);
        if (s.window) {
            XPLMSetWindowPositioningMode(
                s.window, IsVREnabled() ? xplm_WindowVR : xplm_WindowPositionFree, -1);
            XPLMSetWindowTitle(s.window, "CamWindow");
        }
    }
    s.lastX = s.lastY = 0;
}

void DestroyCamWindow() {
    CameraState& s = cam();
    if (!s.window) return;
    XPLMWindowID w = s.window;
    s.window = nullptr;
    XPLMDestroyWindow(w);
}

int g_cam_control(XPLMCameraPosition_t* position, int losingControl, void*) {
    return RunGuardedOr(guard_sites::kCamControl, 0, [&]() -> int {
        CameraState& s = cam();
        if (losingControl) {
            s.lastX = s.lastY = 0;
            s.heading = s.pitch = 0.0f;
            DestroyCamWindow();
            s.lookX = s.lookY = s.lookZ = 0.0;
            s.target = nullptr;
            return 1;
        }
        if (!position) return 1;

        int w = 0, h = 0, mx = 0, my = 0;
        XPLMGetScreenSize(&w, &h);
        XPLMGetMouseLocation(&mx, &my);
        const bool screen = w > 0 && h > 0;  // else the mouse look waits

        if (screen && s.heading == 0.0f && s.pitch == 0.0f) {
            const float vh = ViewValue(sim_refs().view_heading);
            const float vp = ViewValue(sim_refs().view_pitch);
            s.ax = (w / 360) * static_cast<int>(vh);
            s.ay = (h / 50) * static_cast<int>(vp);
            s.heading = static_cast<float>(s.ax * 360.0 / w);
            s.pitch = static_cast<float>(s.ay) / static_cast<float>(h) * 50.0f;
            mx = s.ax;
            my = s.ay;
        }
        if (screen && s.rightHeld) {
            if (s.lastX == 0 && s.lastY == 0) {
                s.lastX = mx;
                s.lastY = my;
            }
            s.ax += mx - s.lastX;
            s.ay += my - s.lastY;
            s.heading = static_cast<float>(s.ax * 360.0 / w);
            s.pitch = static_cast<float>(s.ay) / static_cast<float>(h) * 3.0f * 50.0f;
            s.lastX = mx;
            s.lastY = my;
        }

        const float a = s.heading * 3.1415f / 180.0f;
        const float dx = std::sin(a) * -15.0f;
        const float dz = std::cos(a) * 15.0f;

        float bx = 0.0f, by = 0.0f, bz = 0.0f;
        if (s.target) {
            s.target(bx, by, bz);
            if (bx == 0.0f && bz == 0.0f) return 0;
        } else {
            bx = static_cast<float>(s.lookX);
            by = static_cast<float>(s.lookY);
            bz = static_cast<float>(s.lookZ);
        }
        position->x = bx + dx;
        position->y = by + 5.0f;
        position->z = bz + dz;
        position->pitch = s.pitch;
        position->heading = s.heading;
        position->roll = 0.0f;
        // The record comes in undefined: the zoom is set too.
        position->zoom = 1.0f;
        return 1;
    });
}

void g_cam_draw(XPLMWindowID window, void*) {
    RunGuarded(guard_sites::kCamDraw, [&] {
        CameraState& s = cam();
        if (s.handOver) {
            // Handed over once: a later window (the walk's) stays open.
            s.handOver = false;
            if (XPLMCommandRef free = XPLMFindCommand("sim/view/free_camera")) XPLMCommandOnce(free);
            XPLMDontControlCamera();
            DestroyCamWindow();
            return;
        }
        int sl = 0, st = 0, sr = 0, sb = 0;
        XPLMGetScreenBoundsGlobal(&sl, &st, &sr, &sb);
        int l = 0, t = 0, r = 0, b = 0;
        XPLMGetWindowGeometry(window, &l, &t, &r, &b);
        if (l != sl || t != st || r != sr || b != sb) XPLMSetWindowGeometry(window, sl, st, sr, sb);
    });
}

int g_cam_r_mouse_handler(XPLMWindowID, int x, int y, XPLMMouseStatus status, void*) {
    CameraState& s = cam();
    if (status == xplm_MouseDown || status == xplm_MouseDrag) {
        if (s.recordClicks) {
            s.lastX = x;
            s.lastY = y;
        }
        s.rightHeld = true;
    } else if (status == xplm_MouseUp) {
        s.lastX = s.recordClicks ? x : 0;
        s.lastY = s.recordClicks ? y : 0;
        s.rightHeld = false;
    }
    return 1;
}

void g_cam_key_handler(XPLMWindowID, char key, XPLMKeyFlags flags, char, void*, int losingFocus) {
    RunGuarded(guard_sites::kCamKeyHandler, [&] {
        // A stroke comes as a down and an up event; only the down (and its
        // repeats) moves. Losing the focus is no key.
        if (losingFocus || (flags & xplm_UpFlag)) return;
        if (WalkingMode()) return;
        CameraState& s = cam();
        const double vhDeg = ViewValue(sim_refs().view_heading);
        const double vp = global_deg_to_rad(ViewValue(sim_refs().view_pitch));
        auto along = [&](double turnDeg, double step, double climb) {
            const double h = global_deg_to_rad(vhDeg + turnDeg);
            s.lookX += std::sin(h) * step;
            s.lookY += climb;
            s.lookZ -= std::cos(h) * step;
        };
        switch (key) {
        case '.': along(0.0, 0.6, std::sin(vp) * 0.6); break;
        case ':': along(0.0, 1.5, std::sin(vp) * 1.5); break;
        case ',': along(180.0, 0.6, -std::sin(vp) * 0.6); break;
        case ';': along(180.0, 1.5, -std::sin(vp) * 1.5); break;
        case 29: along(90.0, 0.6, 0.0); break;
        case 28: along(-90.0, 0.6, 0.0); break;
        case 30: s.lookY += 0.6; break;
        case 31: s.lookY -= 0.6; break;
        default:
            XPLMDontControlCamera();
            DestroyCamWindow();
            break;
        }
    });
}

namespace {
void camera_dirty(std::vector<std::string>& dirty) {
    const CameraState& c = cam();
    if (c.window || c.lookX != 0.0 || c.lookY != 0.0 || c.lookZ != 0.0 || c.target || c.heading != 0.0f ||
        c.pitch != 0.0f || c.ax != 0 || c.ay != 0 || c.lastX != 0 || c.lastY != 0 || c.rightHeld || c.handOver ||
        c.recordClicks)
        dirty.emplace_back("camera");
}
}  // namespace
ZL_REGISTER_RESET("camera", ResetLayer::Plugin, ResetCameraState, camera_dirty)
