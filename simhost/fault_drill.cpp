// The fault drill: a foreign exception thrown by the first simulator API call
// of a chosen plug-in callback, and whether the callback let it out.
#include <algorithm>
#include <exception>
#include <stdexcept>

#include "simhost/host_internal.h"

namespace simhost {
namespace {

struct DrillState {
    bool armed = false;
    std::vector<CallbackKind> kinds;
    std::vector<std::string> skip;
    std::vector<DrilledCall> calls;
    std::vector<detail::DrillScope*> stack;  // main thread's callbacks, innermost last
    detail::DrillScope* pending = nullptr;   // waits for its first API call
};

DrillState& drill_state() {
    static DrillState d;
    return d;
}

const bool g_drill_reset_hook = (add_reset_hook([] { drill_state() = DrillState{}; }), true);

}  // namespace

std::string drill_key(CallbackKind kind, const std::string& name) {
    return std::string(callback_kind_name(kind)) + " " + name;
}

void arm_drill(std::vector<CallbackKind> kinds, std::vector<std::string> skip) {
    DrillState& d = drill_state();
    d.armed = true;
    d.kinds = std::move(kinds);
    d.skip = std::move(skip);
}

void disarm_drill() {
    drill_state().armed = false;
    drill_state().pending = nullptr;
}

bool drill_armed() { return drill_state().armed; }

std::vector<DrilledCall> drilled_calls() { return drill_state().calls; }

namespace detail {

DrillScope::DrillScope(CallbackKind kind, const std::string& name) : kind_(kind), name_(&name) {
    if (!on_main_thread()) return;
    DrillState& d = drill_state();
    d.stack.push_back(this);
    active_ = true;
    uncaught_ = std::uncaught_exceptions();
    if (!d.armed) return;
    // A callback inside the one that waits for its fault takes the fault over
    // (the host's map pass holds one scope around a layer's callbacks).
    if (d.pending && (d.stack.size() < 2 || d.stack[d.stack.size() - 2] != d.pending)) return;
    if (std::find(d.kinds.begin(), d.kinds.end(), kind) == d.kinds.end()) return;
    if (std::find(d.skip.begin(), d.skip.end(), drill_key(kind, name)) != d.skip.end()) return;
    d.pending = this;
}

DrillScope::~DrillScope() {
    if (!active_) return;
    DrillState& d = drill_state();
    std::erase(d.stack, this);
    if (d.pending == this) d.pending = nullptr;  // made no API call: the drill stays armed
    if (record_ >= 0 && record_ < static_cast<int>(d.calls.size()))
        d.calls[record_].escaped = std::uncaught_exceptions() > uncaught_;
}

void DrillScope::returned(double value) {
    DrillState& d = drill_state();
    if (record_ < 0 || record_ >= static_cast<int>(d.calls.size())) return;
    d.calls[record_].has_result = true;
    d.calls[record_].result = value;
}

void drill_api_call(const char* api) {
    DrillState& d = drill_state();
    if (!d.pending || d.stack.empty() || d.stack.back() != d.pending) return;
    DrillScope* scope = d.pending;
    d.pending = nullptr;
    d.armed = false;
    DrilledCall call;
    call.kind = scope->kind_;
    call.name = *scope->name_;
    call.api = api ? api : "?";
    d.calls.push_back(call);
    scope->record_ = static_cast<int>(d.calls.size()) - 1;
    throw std::runtime_error("simhost fault drill in " + call.api);
}

}  // namespace detail
}  // namespace simhost
