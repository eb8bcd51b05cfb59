// Flight loops on the simulated clock.
#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_set>

#include "XPLMProcessing.h"
#include "simhost/host_internal.h"

namespace simhost {
namespace {

// Time deadlines are met within this margin (frame times are sums of
// floating-point steps).
constexpr double kEpsilon = 1e-6;

struct Loop {
    XPLMFlightLoop_f fn = nullptr;
    void* refcon = nullptr;
    int phase = xplm_FlightLoop_Phase_BeforeFlightModel;
    bool legacy = false;  // registered with XPLMRegisterFlightLoopCallback
    XPLMPluginID owner = 0;
    bool alive = true;
    bool active = false;
    bool by_frames = false;
    double due_time = 0.0;
    std::int64_t due_frame = 0;
    double last_call_time = 0.0;
    std::int64_t last_call_frame = 0;
};

struct Loops {
    std::vector<std::unique_ptr<Loop>> list;  // in registration order
    std::unordered_set<const Loop*> handles;
    int dispatching = 0;
    std::vector<const Loop*> running;  // callbacks under way, innermost last
    int counter = 0;
    double last_dispatch_time = 0.0;
};

Loops& loops() {
    static Loops l;
    return l;
}

Loop* live(XPLMFlightLoopID id) {
    auto* l = static_cast<Loop*>(id);
    if (!l || !loops().handles.count(l) || !l->alive) return nullptr;
    return l;
}

void schedule(Loop& l, float interval, bool relative_to_now) {
    if (interval == 0.0f || std::isnan(interval)) {
        l.active = false;
        return;
    }
    l.active = true;
    if (interval > 0) {
        l.by_frames = false;
        double base = relative_to_now ? sim_time() : l.last_call_time;
        l.due_time = base + interval;
    } else {
        l.by_frames = true;
        auto frames = static_cast<std::int64_t>(std::max(1.0, std::round(-static_cast<double>(interval))));
        std::int64_t base = relative_to_now ? frame_count() : l.last_call_frame;
        l.due_frame = base + frames;
    }
}

Loop* create(XPLMFlightLoop_f fn, void* refcon, int phase, bool legacy) {
    auto& ls = loops();
    ls.list.push_back(std::make_unique<Loop>());
    Loop* l = ls.list.back().get();
    ls.handles.insert(l);
    l->fn = fn;
    l->refcon = refcon;
    l->phase = phase;
    l->legacy = legacy;
    l->owner = current_plugin();
    l->last_call_time = sim_time();
    l->last_call_frame = frame_count();
    return l;
}

void drop(Loop* l) {
    auto& ls = loops();
    l->alive = false;
    l->active = false;
    if (ls.dispatching == 0) {
        ls.handles.erase(l);
        std::erase_if(ls.list, [l](const std::unique_ptr<Loop>& p) { return p.get() == l; });
    }
}

void sweep() {
    auto& ls = loops();
    if (ls.dispatching) return;
    for (auto& p : ls.list)
        if (!p->alive) ls.handles.erase(p.get());
    std::erase_if(ls.list, [](const std::unique_ptr<Loop>& p) { return !p->alive; });
}

Loop* find_legacy(XPLMFlightLoop_f fn, void* refcon) {
    for (auto& p : loops().list)
        if (p->alive && p->legacy && p->fn == fn && p->refcon == refcon) return p.get();
    return nullptr;
}

}  // namespace

namespace detail {

void reset_flight_loops() {
    auto& ls = loops();
    ls.list.clear();
    ls.handles.clear();
    ls.dispatching = 0;
    ls.running.clear();
    ls.counter = 0;
    ls.last_dispatch_time = 0.0;
}

void run_flight_loops(int phase) {
    auto& ls = loops();
    const double now = sim_time();
    const std::int64_t frame = frame_count();
    if (phase == xplm_FlightLoop_Phase_BeforeFlightModel) ls.counter += 1;
    const float since_last_loop = static_cast<float>(now - ls.last_dispatch_time);
    // Loops added during the dispatch wait for the next frame.
    std::vector<Loop*> due;
    for (auto& p : ls.list) {
        Loop& l = *p;
        if (!l.alive || !l.active || l.phase != phase) continue;
        if (l.by_frames ? frame >= l.due_frame : now + kEpsilon >= l.due_time) due.push_back(&l);
    }
    ls.dispatching += 1;
    for (Loop* l : due) {
        if (!l->alive || !l->active) continue;  // dropped or paused by an earlier callback
        const float since_call = static_cast<float>(now - l->last_call_time);
        l->last_call_time = now;
        l->last_call_frame = frame;
        float next;
        {
            simhost::detail::PluginCallback ctx(l->owner, CallbackKind::FlightLoop, simhost::detail::cached_function_name(reinterpret_cast<const void*>(l->fn)));
            ls.running.push_back(l);
            next = l->fn(since_call, since_last_loop, ls.counter, l->refcon);
            ctx.returned(next);
            ls.running.pop_back();
        }
        if (l->alive) schedule(*l, next, true);
    }
    ls.dispatching -= 1;
    if (phase == xplm_FlightLoop_Phase_AfterFlightModel) ls.last_dispatch_time = now;
    sweep();
}

int count_plugin_flight_loops(XPLMPluginID id) {
    int n = 0;
    for (auto& p : loops().list)
        if (p->owner == id && p->alive) ++n;
    return n;
}

void forget_plugin_flight_loops(XPLMPluginID id) {
    for (auto& p : loops().list)
        if (p->owner == id && p->alive) drop(p.get());
    sweep();
}

}  // namespace detail
}  // namespace simhost

using simhost::Loop;

XPLM_API float XPLMGetElapsedTime(void) {
    SIMHOST_ENTRY(0.0f);
    return static_cast<float>(simhost::sim_time());
}

XPLM_API int XPLMGetCycleNumber(void) {
    SIMHOST_ENTRY(0);
    return simhost::loops().counter;
}

XPLM_API void XPLMRegisterFlightLoopCallback(XPLMFlightLoop_f inFlightLoop, float inInterval,
                                             void* inRefcon) {
    SIMHOST_ENTRY();
    if (!inFlightLoop) return;
    // A second registration of the same pair makes its unregistration ambiguous.
    if (simhost::find_legacy(inFlightLoop, inRefcon)) {
        simhost::report_violation(
            "simhost: XPLMRegisterFlightLoopCallback registered a (callback, reference) pair that is already "
            "registered");
        return;
    }
    Loop* l = simhost::create(inFlightLoop, inRefcon, xplm_FlightLoop_Phase_BeforeFlightModel, true);
    simhost::schedule(*l, inInterval, true);
}

XPLM_API void XPLMUnregisterFlightLoopCallback(XPLMFlightLoop_f inFlightLoop, void* inRefcon) {
    SIMHOST_ENTRY();
    Loop* l = simhost::find_legacy(inFlightLoop, inRefcon);
    if (!l) return;
    // The SDK forbids it: a loop ends itself by returning 0.
    const auto& running = simhost::loops().running;
    if (std::find(running.begin(), running.end(), l) != running.end()) {
        simhost::report_violation("simhost: XPLMUnregisterFlightLoopCallback was called from inside the flight loop it "
                                  "unregisters: " +
                                  simhost::detail::function_name(reinterpret_cast<const void*>(inFlightLoop)));
        return;
    }
    simhost::drop(l);
}

XPLM_API void XPLMSetFlightLoopCallbackInterval(XPLMFlightLoop_f inFlightLoop, float inInterval,
                                                int inRelativeToNow, void* inRefcon) {
    SIMHOST_ENTRY();
    if (Loop* l = simhost::find_legacy(inFlightLoop, inRefcon))
        simhost::schedule(*l, inInterval, inRelativeToNow != 0);
}

XPLM_API XPLMFlightLoopID XPLMCreateFlightLoop(XPLMCreateFlightLoop_t* inParams) {
    SIMHOST_ENTRY(nullptr);
    if (!inParams || inParams->structSize < static_cast<int>(sizeof(XPLMCreateFlightLoop_t)) ||
        !inParams->callbackFunc)
        return nullptr;
    const int phase = inParams->phase == xplm_FlightLoop_Phase_AfterFlightModel
                          ? xplm_FlightLoop_Phase_AfterFlightModel
                          : xplm_FlightLoop_Phase_BeforeFlightModel;
    // Created loops start unscheduled.
    return simhost::create(inParams->callbackFunc, inParams->refcon, phase, false);
}

XPLM_API void XPLMDestroyFlightLoop(XPLMFlightLoopID inFlightLoopID) {
    SIMHOST_ENTRY();
    if (Loop* l = simhost::live(inFlightLoopID)) simhost::drop(l);
}

XPLM_API void XPLMScheduleFlightLoop(XPLMFlightLoopID inFlightLoopID, float inInterval,
                                     int inRelativeToNow) {
    SIMHOST_ENTRY();
    if (Loop* l = simhost::live(inFlightLoopID)) simhost::schedule(*l, inInterval, inRelativeToNow != 0);
}
