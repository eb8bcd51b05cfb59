// Shared between the host's own source files; not for tests or the game.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "simhost/host.h"

// First line of every simulator API function: fails the running test on a
// wrong thread and returns the given value (nothing for void).
#define SIMHOST_ENTRY(...)                                    \
    do {                                                      \
        if (!::simhost::check_main_thread(__func__)) return __VA_ARGS__; \
    } while (0)

namespace simhost::detail {

// Reset of each area, called by init() in this order.
void reset_plugins();
void reset_commands();
void reset_menus();
void reset_flight_loops();
void reset_datarefs();
// Defines the simulator's data references / commands for the version.
void define_sim_datarefs();
void define_sim_commands();

// The simulator's own reaction to a write of one of its scalar references
// (by the host or a plug-in), run right after the value is stored.
void set_host_rule(const std::string& name, std::function<void()> rule);

// The rules that tie the simulator's clocks together; sets the clocks for
// Config::local_time_at_start at the aircraft's position.
void install_clock_rules();

// Per-frame work of the areas.
void update_clock_datarefs();
void continue_held_commands();
void run_flight_loops(int phase);

// Plug-in that is being stopped or removed: drops what it owns.
void forget_plugin_datarefs(XPLMPluginID id);
void forget_plugin_flight_loops(XPLMPluginID id);
void forget_plugin_commands(XPLMPluginID id);
void forget_plugin_menus(XPLMPluginID id);

// What a plug-in has registered and not removed.
int count_plugin_flight_loops(XPLMPluginID id);
int count_plugin_command_handlers(XPLMPluginID id);
int count_plugin_datarefs(XPLMPluginID id);
int count_plugin_menus(XPLMPluginID id);

// The name of the function at the address (demangled, from the symbol tables
// of the loaded file), else the address in hex.
std::string function_name(const void* address);
// A call into a plug-in's callback: runs in the owner's context, and the
// main thread's CPU time inside it counts towards the frame time.
// function_name(), remembered per address until the next init().
const std::string& cached_function_name(const void* address);
// A plug-in callback under the fault drill (arm_drill): PluginCallback and
// the message entry hold one. returned() keeps a drilled call's result.
void drill_api_call(const char* api);
class DrillScope {
public:
    DrillScope(CallbackKind kind, const std::string& name);
    ~DrillScope();
    DrillScope(const DrillScope&) = delete;
    DrillScope& operator=(const DrillScope&) = delete;
    void returned(double value);

private:
    friend void drill_api_call(const char* api);
    CallbackKind kind_;
    const std::string* name_;
    bool active_ = false;  // on the main thread's drill stack
    int record_ = -1;      // index of its drilled call once it has thrown
    int uncaught_ = 0;
};
// Every simulator API entry on the main thread: throws the drill's fault
// when the innermost callback is the one drilled.
void drill_api_call(const char* api);

// A call into a plug-in's callback: runs in the owner's context, and the
// main thread's CPU time inside it counts towards the frame time, charged to
// the callback's kind and name in the slow-frame report.
class PluginCallback {
public:
    PluginCallback(XPLMPluginID owner, CallbackKind kind, std::string name);
    ~PluginCallback();
    PluginCallback(const PluginCallback&) = delete;
    PluginCallback& operator=(const PluginCallback&) = delete;

    CallbackKind kind() const { return kind_; }
    const std::string& name() const { return name_; }
    // The callback's return value, for the fault drill.
    void returned(double value) { drill_.returned(value); }

private:
    PluginContext context_;
    CallbackKind kind_;
    std::string name_;
    DrillScope drill_{kind_, name_};
    bool counted_ = false;
    bool outermost_ = false;
    std::int64_t start_ns_ = 0;
};
// While it lives, the plug-ins' callbacks run by a host pass outside the
// frames (a window drawn alone for its screenshot) leave the frame times and
// the slow-frame report as they were.
class OffFrameTime {
public:
    OffFrameTime();
    ~OffFrameTime();
    OffFrameTime(const OffFrameTime&) = delete;
    OffFrameTime& operator=(const OffFrameTime&) = delete;

private:
    struct Saved;
    std::unique_ptr<Saved> saved_;
};
// The innermost plug-in callback running on the main thread, else null.
const PluginCallback* running_callback();
// CPU time of the calling thread in ns.
std::int64_t main_thread_cpu_ns();
// The host's own time spent inside a running callback (ns), left out of the
// callback's and the frame's time.
void exclude_host_time(std::int64_t ns);
// The frame that a callback run now counts towards: the one being run, or
// the next one between frames.
std::int64_t frame_of_callbacks();
// Closes the frame time of the frame being run (end of step_frame).
void end_frame_time();
// The simulator thread's page faults and involuntary switches so far.
void thread_counts(std::int64_t& faults, std::int64_t& switches);
// A closed outermost GL span of the frame being run, by function.
void note_gl_call(const char* function, std::int64_t ns);
// The frame's GL spans per function, most time first; empties them.
std::vector<GlFunctionTime> take_frame_gl_functions();
// Empties the per-function totals (reset_frame_stats).
void reset_gl_functions();
// The line a slow frame's report ends with; empty without GL spans.
std::string frame_gl_functions_line(const std::vector<GlFunctionTime>& functions);
// The script step being run ("line 12: click 100 200"); empty between scripts.
void set_script_step(const std::string& step);
const std::string& script_step();

// Log line into Log.txt and debug_log().
void log_line(const std::string& text);

// Copies text into a 256-byte buffer of the API (null ignored).
void copy_out(char* out, const std::string& text, std::size_t size = 256);

}  // namespace simhost::detail
