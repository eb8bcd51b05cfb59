#include "plugin/messages.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "XPLMDisplay.h"
#include "XPLMPlugin.h"
#include "core/datacont.h"
#include "core/encoding.h"
#include "core/errorlist.h"
#include "core/reset_registry.h"
#include "game/aircraft_records.h"
#include "game/driver_links.h"
#include "game/flight_state.h"
#include "game/game_control.h"
#include "game/session_state.h"
#include "game/settings.h"
#include "game/worker_callbacks.h"
#include "plugin/aircraft_loading.h"
#include "plugin/aircraft_refresh.h"
#include "plugin/startup_chain.h"
#include "plugin/teleport.h"
#include "plugin/window_registry.h"
#include "plugin/window_timers.h"
#include "ui/window.h"

namespace {

constexpr const char* kFailurePrefix = "sim/operation/failures/";
// A repair message the driver cannot take (its parameter unreadable).
constexpr uint32_t kRepRepairRefused = 2612270201u;

struct MessageState {
    bool plane_changed = true;
    bool plane_unloaded = false;
    bool auto_start = false;
    bool operator==(const MessageState&) const = default;
};

MessageState g_state;
XPLMPluginID g_rep = XPLM_NO_PLUGIN_ID;

// The position refresh of the aircraft messages; false when the start-up
// chain is reloading locations or initialising (the message ends there).
bool refresh_position() {
    if (!IsLocReloadIdle() || !IsNotInitialising()) return false;
    CheckNearbyAirports(true);
    G_WRAPPER::OnLocationChanged();
    RefreshAircraftModel(true, false);
    return true;
}

void reset_nearby_timer() { RefreshTimerState().nearby = 0.0f; }

XString amount_text(float amount) { return DataCont(static_cast<double>(amount)).GetText(2); }

// True when the message may be handled: the maintenance plug-in is known
// and sent it. The first message only looks the plug-in up.
bool accept_rep_message(XPLMPluginID from) {
    if (g_rep == XPLM_NO_PLUGIN_ID) {
        g_rep = XPLMFindPluginBySignature(kRepSignature);
        if (g_rep == XPLM_NO_PLUGIN_ID) {
            G_WRAPPER::SetRepActive(false);
            error_log_write(2011171123, "Zoltair: Cannot find REP");
            event_log_write("Error: Cannot find REP");
        } else {
            G_WRAPPER::SetRepActive(true);
            event_log_write("REP Found!");
        }
        return false;
    }
    return from == g_rep;
}

void handle_rep(XPLMPluginID from, int message, void* param) {
    if (!accept_rep_message(from)) return;
    switch (message) {
    case kRepMsgAskBalance: {
        // A failed read is answered with the last balance known, never 0;
        // without one the plug-in is not answered and asks again.
        double known = 0.0;
        if (!G_WRAPPER::Driver().GetKnownAccountAmount(true, known)) {
            event_log_write("Balance for REP not known yet: not answered");
            break;
        }
        float balance = static_cast<float>(known);
        XPLMSendMessageToPlugin(g_rep, kRepMsgBalance, &balance);
        break;
    }
    case kRepMsgRepaired: {
        std::string why;
        const auto failure = ReadRepFailure(param, kRepParamBound, &why);
        if (!failure) {
            error_log_write(kRepRepairRefused, "Zoltair: repair from REP refused: " + why);
            break;
        }
        if (G_WRAPPER::GetActAirplane().plane_id == 0) break;
        G_WRAPPER::Driver().RepairFailure(failure->name, failure->amount);
        event_log_write("Received [Reapair] from REP: " + failure->name + amount_text(failure->amount));
        break;
    }
    case kRepMsgFailure: {
        std::string why;
        const auto failure = ReadRepFailure(param, kRepParamBound, &why);
        if (!failure) {
            event_log_write("Failure from REP ignored: " + why);
            break;
        }
        event_log_write("Received [Failure] from REP: " + failure->name + amount_text(failure->amount));
        break;
    }
    default:
        break;
    }
}

void enter_vr(const std::vector<XWindow*>& windows) {
    for (XWindow* w : windows)
        if (w && w->handle) XPLMSetWindowPositioningMode(w->handle, xplm_WindowVR, -1);
}

void leave_vr(const std::vector<XWindow*>& windows) {
    for (XWindow* w : windows) {
        if (!w || !w->handle || !XPLMWindowIsInVR(w->handle)) continue;
        XPLMSetWindowPositioningMode(w->handle, xplm_WindowPositionFree, 0);
        int l = 0, t = 0, r = 0, b = 0;
        XPLMGetScreenBoundsGlobal(&l, &t, &r, &b);
        XPLMSetWindowGeometry(w->handle, l + 50, b + 450, l + 350, b + 150);
    }
}

void handle_simulator(int message, void* param, const std::vector<XWindow*>& windows) {
    const bool user_aircraft = param == nullptr;
    switch (message) {
    case XPLM_MSG_PLANE_LOADED:
        if (!user_aircraft) return;
        if (G_WRAPPER::IsDatabaseInitDone()) {
            // The leg stops first; its abort frees the missions (kept while
            // the database is busy), so a busy database cannot keep it going.
            if (CheckLoadedAircraft() && G_WRAPPER::IsGameRunning())
                G_WRAPPER::StopGame(abort_reason::kOtherAircraft);
            if (!refresh_position()) return;
        }
        reset_nearby_timer();
        return;
    case XPLM_MSG_AIRPORT_LOADED:
        if (G_WRAPPER::IsDatabaseInitDone() && !refresh_position()) return;
        if (!G_WRAPPER::IsGameRunning() && !IsAircraftPlacementActive()) ApplyAirplaneState(0, false, true);
        g_set_window_timer(nullptr);
        g_state.plane_changed = false;
        reset_nearby_timer();
        return;
    case XPLM_MSG_SCENERY_LOADED:
        if (g_state.auto_start) StartInitChain();
        if (G_WRAPPER::IsDatabaseInitDone() && !refresh_position()) return;
        g_set_window_timer(nullptr);
        reset_nearby_timer();
        return;
    case XPLM_MSG_PLANE_UNLOADED:
        if (!user_aircraft) return;
        g_state.plane_unloaded = true;
        g_state.plane_changed = true;
        return;
    case XPLM_MSG_LIVERY_LOADED:
        if (!user_aircraft) return;
        if (G_WRAPPER::IsDatabaseInitDone() && !g_state.plane_unloaded) G_WRAPPER::Driver().UpdateApLivery();
        g_state.plane_unloaded = false;
        return;
    case XPLM_MSG_ENTERED_VR:
        enter_vr(windows);
        return;
    case XPLM_MSG_EXITING_VR:
        leave_vr(windows);
        return;
    default:
        return;
    }
}

}  // namespace

std::optional<RepFailure> ReadRepFailure(const void* param, size_t maxBytes, std::string* why) {
    const auto refuse = [why](const char* reason) -> std::optional<RepFailure> {
        if (why) *why = reason;
        return std::nullopt;
    };
    if (!param || maxBytes <= sizeof(float)) return refuse("no parameter");
    const char* bytes = static_cast<const char*>(param);
    RepFailure out;
    std::memcpy(&out.amount, bytes, sizeof(float));
    // Either sign: the sender reports a cost, and what it is charged is
    // decided by the driver, never credited.
    if (!std::isfinite(out.amount)) return refuse("the amount is not a number");
    const char* name = bytes + sizeof(float);
    const size_t len = strnlen(name, maxBytes - sizeof(float));
    if (len == 0) return refuse("the failure has no name");
    if (len == maxBytes - sizeof(float)) return refuse("the failure name does not end");
    XString text = global_text_to_utf8(std::string_view(name, len));
    // The sender names a failure by its simulator data reference
    // ("sim/operation/failures/rel_engfai0"); the game's failures carry
    // the last part only. A name without the prefix is taken as it is.
    if (text.rfind(kFailurePrefix, 0) == 0) text = XString(text.substr(std::strlen(kFailurePrefix)));
    if (text.empty()) return refuse("the failure has no name");
    // A name the failure table lacks is still a repair that was paid for:
    // it is billed under its own name (a bound value, never SQL text).
    out.name = text;
    return out;
}

void HandleMessage(XPLMPluginID from, int message, void* param) {
    // The windows as they stand; the VR messages move them.
    const std::vector<XWindow*> windows = WindowListSnapshot();
    if (message == XPLM_MSG_PLANE_CRASHED) {
        if (from == XPLM_PLUGIN_XPLANE && param == nullptr && !IsTeleportRunning())
            G_WRAPPER::StopGame(abort_reason::kCrashed);
        return;
    }
    if (message >= kRepMsgUnused && message <= kRepMsgFailure) {
        handle_rep(from, message, param);
        return;
    }
    if (from != XPLM_PLUGIN_XPLANE) return;
    handle_simulator(message, param, windows);
}

bool IsPlaneChanged() { return g_state.plane_changed; }
void SetPlaneChanged(bool changed) { g_state.plane_changed = changed; }
bool IsPlaneUnloaded() { return g_state.plane_unloaded; }

void SetAutoStart(bool on) { g_state.auto_start = on; }
bool IsAutoStart() { return g_state.auto_start; }


XPLMPluginID RepPluginId() { return g_rep; }

void ResetMessageState() { g_state = MessageState{}; }

void ForgetRepPlugin() { g_rep = XPLM_NO_PLUGIN_ID; }

namespace {
void reset_messages() {
    ResetMessageState();
    ForgetRepPlugin();
}
void messages_dirty(std::vector<std::string>& dirty) {
    CheckPristine(dirty, "message state", g_state);
    if (g_rep != XPLM_NO_PLUGIN_ID) dirty.emplace_back("peer plug-in");
}
}  // namespace
ZL_REGISTER_RESET("plug-in messages", ResetLayer::Plugin, reset_messages, messages_dirty)
