#include "game/flight_loops.h"
#include "core/reset_registry.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Main thread only, as the simulator's own registration calls.
std::vector<std::pair<XPLMFlightLoop_f, void*>>& registrations() {
    static std::vector<std::pair<XPLMFlightLoop_f, void*>> list;
    return list;
}

}  // namespace

namespace G_WRAPPER {

void RegisterFlightLoop(XPLMFlightLoop_f callback, float firstDelay, void* ref) {
    if (!callback) return;
    auto& list = registrations();
    if (std::find(list.begin(), list.end(), std::make_pair(callback, ref)) != list.end()) {
        XPLMSetFlightLoopCallbackInterval(callback, firstDelay, 1, ref);
        return;
    }
    list.emplace_back(callback, ref);
    XPLMRegisterFlightLoopCallback(callback, firstDelay, ref);
}

void UnregisterFlightLoop(XPLMFlightLoop_f callback, void* ref) {
    auto& list = registrations();
    auto it = std::find(list.begin(), list.end(), std::make_pair(callback, ref));
    if (it == list.end()) return;
    list.erase(it);
    XPLMUnregisterFlightLoopCallback(callback, ref);
}

void UnregisterFlightLoopAll(XPLMFlightLoop_f callback) {
    auto& list = registrations();
    std::vector<void*> refs;
    for (const auto& r : list)
        if (r.first == callback) refs.push_back(r.second);
    for (void* ref : refs) UnregisterFlightLoop(callback, ref);
}

bool IsFlightLoopRegistered(XPLMFlightLoop_f callback, void* ref) {
    const auto& list = registrations();
    return std::find(list.begin(), list.end(), std::make_pair(callback, ref)) != list.end();
}

size_t RegisteredFlightLoopCount(XPLMFlightLoop_f callback) {
    const auto& list = registrations();
    return static_cast<size_t>(std::count_if(list.begin(), list.end(),
                                             [callback](const auto& r) { return r.first == callback; }));
}

size_t RegisteredFlightLoopCount() { return registrations().size(); }

void ForgetFlightLoops() { registrations().clear(); }

}  // namespace G_WRAPPER

namespace {
void loops_dirty(std::vector<std::string>& dirty) {
    if (!registrations().empty()) dirty.emplace_back("flight loop registrations");
}
}  // namespace
ZL_REGISTER_RESET("flight loops", ResetLayer::Game, G_WRAPPER::ForgetFlightLoops, loops_dirty)
