// Camera control by plug-ins, the simulator's view commands and view data.
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "XPLMCamera.h"
#include "XPLMDataAccess.h"
#include "simhost/camera_host.h"
#include "simhost/host.h"
#include "simhost/host_internal.h"

namespace simhost::camera {
namespace {

struct State {
    XPLMCameraControl_f fn = nullptr;
    void* refcon = nullptr;
    int duration = 0;
    XPLMPluginID owner = XPLM_NO_PLUGIN_ID;
    int calls = 0;
    XPLMCameraPosition_t pos{0, 0, 0, 0, 0, 0, 1};
};

State& st() {
    static State s;
    return s;
}

double get_or(const char* name, double dflt) {
    return has_dataref(name) ? get_double(name) : dflt;
}

// The pilot's eye of the user aircraft.
XPLMCameraPosition_t eye() {
    XPLMCameraPosition_t p{};
    double x = get_or("sim/flightmodel/position/local_x", 0);
    double y = get_or("sim/flightmodel/position/local_y", 0);
    double z = get_or("sim/flightmodel/position/local_z", 0);
    double hdg = get_or("sim/flightmodel/position/psi", 0) * M_PI / 180.0;
    double ex = get_or("sim/aircraft/view/acf_peX", 0), ey = get_or("sim/aircraft/view/acf_peY", 1),
           ez = get_or("sim/aircraft/view/acf_peZ", 0);
    // Aircraft axes: x right, z aft; turned by the heading.
    p.x = static_cast<float>(x + ex * std::cos(hdg) - ez * std::sin(hdg));
    p.y = static_cast<float>(y + ey);
    p.z = static_cast<float>(z + ex * std::sin(hdg) + ez * std::cos(hdg));
    p.heading = static_cast<float>(get_or("sim/flightmodel/position/psi", 0));
    p.pitch = static_cast<float>(get_or("sim/flightmodel/position/theta", 0));
    p.roll = 0;
    p.zoom = 1;
    return p;
}

void release(bool tell) {
    State& s = st();
    auto fn = s.fn;
    void* refcon = s.refcon;
    XPLMPluginID owner = s.owner;
    s.fn = nullptr;
    s.duration = 0;
    s.refcon = nullptr;
    if (tell && fn) {
        simhost::detail::PluginCallback pc(owner, CallbackKind::Camera, simhost::detail::cached_function_name(reinterpret_cast<const void*>(fn)));
        fn(nullptr, 1, refcon);
    }
}

void publish() {
    const auto& p = st().pos;
    auto put = [](const char* n, double v) {
        if (has_dataref(n)) set_float(n, static_cast<float>(v));
    };
    put("sim/graphics/view/view_x", p.x);
    put("sim/graphics/view/view_y", p.y);
    put("sim/graphics/view/view_z", p.z);
    put("sim/graphics/view/view_heading", p.heading);
    put("sim/graphics/view/view_pitch", p.pitch);
    put("sim/graphics/view/view_roll", p.roll);
}

}  // namespace

void update() {
    State& s = st();
    if (s.fn) {
        // The structure's contents are undefined as the controller is called:
        // every field it does not write stays NaN.
        const float nan = std::numeric_limits<float>::quiet_NaN();
        XPLMCameraPosition_t p{nan, nan, nan, nan, nan, nan, nan};
        auto fn = s.fn;
        int keep;
        {
            simhost::detail::PluginCallback pc(s.owner, CallbackKind::Camera, simhost::detail::cached_function_name(reinterpret_cast<const void*>(fn)));
            ++s.calls;
            keep = fn(&p, 0, s.refcon);
            pc.returned(keep);
        }
        if (keep) {
            std::string unwritten;
            const std::pair<const char*, float> fields[] = {{"x", p.x},         {"y", p.y},
                                                            {"z", p.z},         {"pitch", p.pitch},
                                                            {"heading", p.heading}, {"roll", p.roll},
                                                            {"zoom", p.zoom}};
            for (const auto& [name, v] : fields)
                if (std::isnan(v)) unwritten += (unwritten.empty() ? "" : ", ") + std::string(name);
            if (!unwritten.empty())
                report_violation("camera controller " +
                                 simhost::detail::function_name(reinterpret_cast<const void*>(fn)) +
                                 " kept the camera without writing " + unwritten);
            else
                s.pos = p;
        } else {
            release(false);
        }
    }
    if (!s.fn) s.pos = eye();
    publish();
}

namespace {

void reset() {
    st() = State{};
    for (const char* n : {"sim/graphics/view/view_x", "sim/graphics/view/view_y",
                          "sim/graphics/view/view_z", "sim/graphics/view/view_heading",
                          "sim/graphics/view/view_pitch", "sim/graphics/view/view_roll"})
        if (!has_dataref(n)) define_dataref(n, xplmType_Float, 0, false);
    for (const char* n : {"sim/graphics/view/view_type", "sim/graphics/view/view_is_external"})
        if (!has_dataref(n)) define_dataref(n, xplmType_Int, 0, false);
    set_int("sim/graphics/view/view_type", kViewForwardWithPanel);
    struct Cmd {
        const char* name;
        const char* desc;
        int type;
    };
    static const Cmd cmds[] = {
        {"sim/view/forward_with_panel", "Forward with panel", kViewForwardWithPanel},
        {"sim/view/3d_cockpit_cmnd_look", "3-D cockpit", kView3dCockpit},
        {"sim/view/chase", "Chase view", kViewChase},
        {"sim/view/free_camera", "Free camera", kViewFreeCamera},
    };
    for (const auto& c : cmds) {
        int type = c.type;
        define_command(c.name, c.desc, [type](int phase) {
            if (phase == 0) change_view(type);
        });
    }
}

const bool registered = [] {
    add_reset_hook(reset);
    return true;
}();

}  // namespace

XPLMCameraPosition_t position() { return st().pos; }
bool controlled() { return st().fn != nullptr; }
int control_duration() { return st().duration; }
int control_calls() { return st().calls; }

void change_view(int view_type) {
    if (has_dataref("sim/graphics/view/view_type")) {
        set_int("sim/graphics/view/view_type", view_type);
        set_int("sim/graphics/view/view_is_external",
                view_type == kViewForwardWithPanel || view_type == kView3dCockpit ? 0 : 1);
    }
    if (st().fn && st().duration == xplm_ControlCameraUntilViewChanges) release(true);
}

}  // namespace simhost::camera

using namespace simhost::camera;

XPLM_API void XPLMControlCamera(XPLMCameraControlDuration inHowLong,
                                XPLMCameraControl_f inControlFunc, void* inRefcon) {
    if (!simhost::check_main_thread("XPLMControlCamera")) return;
    if (!inControlFunc) return;
    // A controller that is replaced is told it loses the camera.
    if (st().fn && (st().fn != inControlFunc || st().refcon != inRefcon)) release(true);
    st().fn = inControlFunc;
    st().refcon = inRefcon;
    st().duration = inHowLong;
    st().owner = simhost::current_plugin();
    st().calls = 0;
}

XPLM_API void XPLMDontControlCamera(void) {
    if (!simhost::check_main_thread("XPLMDontControlCamera")) return;
    release(false);
}

XPLM_API int XPLMIsCameraBeingControlled(XPLMCameraControlDuration* outCameraControlDuration) {
    if (!simhost::check_main_thread("XPLMIsCameraBeingControlled")) return 0;
    if (outCameraControlDuration) *outCameraControlDuration = st().duration;
    return st().fn ? 1 : 0;
}

XPLM_API void XPLMReadCameraPosition(XPLMCameraPosition_t* outCameraPosition) {
    if (!simhost::check_main_thread("XPLMReadCameraPosition")) return;
    if (outCameraPosition) *outCameraPosition = st().pos;
}
