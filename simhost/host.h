// The stand-in simulator's own C++ interface, used by its other parts, by
// zoltair-sim and by tests. The simulator API (XPLM*) sits on top of it.
//
// Linking: every executable links simhost whole-archive with its symbols
// exported (see zoltair_link_game), so
//  - the XPLM functions are visible to a lin.xpl loaded with dlopen, and
//  - parts of the host that only register themselves from static
//    initialisers (script verbs, frame and reset hooks) are always present.
// Tests normally drive the game linked in-process (add_plugin with the entry
// points); load_plugin_module() loads a built lin.xpl like the simulator.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "XPLMDefs.h"

namespace simhost {

// ---------------------------------------------------------------------------
// Main thread

// Every XPLM function calls this first with its own name. A call from any
// thread other than the simulated main thread is a violation: the handler is
// called with a message naming the function; the default handler prints it
// to stderr and aborts, which fails the running test. Returns false on a
// violation (after a handler that returned): the API call then does nothing
// and returns zero/null.
bool check_main_thread(const char* api_name);
bool on_main_thread();
// A broken rule of the API (a call from another thread, a pair registered
// twice, a flight loop that unregisters itself from its own call, named in
// the message) goes to the same handler, which by default aborts.
void report_violation(const std::string& message);
using ThreadViolationHandler = std::function<void(const std::string& message)>;
// Replaces the handler (an empty one restores the default); returns the old.
ThreadViolationHandler set_thread_violation_handler(ThreadViolationHandler handler);

// ---------------------------------------------------------------------------
// Life cycle

enum class Language { English, German };

struct Config {
    // Simulator root folder. Empty: the host makes a fresh temporary folder
    // (removed at the next init or at exit).
    std::filesystem::path root;
    // 11 or 12 (or a full version number such as 11550 / 12060).
    int xp_version = 12;
    Language language = Language::English;
    double frame_seconds = 1.0 / 30.0;
    // Echo XPLMDebugString output to stderr as well as Log.txt.
    bool echo_debug = false;
    // User-interface scale: one boxel is this many pixels (1.0 - 2.0 as the
    // simulator offers; other values are clamped to that range).
    double ui_scale = 1.0;
    // The simulator's local time of day, in seconds after midnight, when the
    // first frame runs, at the aircraft's position then (placing it before
    // that frame counts). A write of sim/time/zulu_time_sec before the first
    // frame wins over it.
    double local_time_at_start = 9.5 * 3600.0;
    // Whether frames are rasterised. Off, every draw callback still runs
    // each frame but what it draws is discarded (software rasterising is
    // most of a frame's cost); a capture of pixels then draws the frame
    // again with them.
    bool pixels = true;
};

// Fresh state: the calling thread becomes the main thread, every plug-in,
// data reference, flight loop, command, menu and session hook is dropped, the
// simulator's data references are made anew for the version, the root folder
// is laid out, and the reset hooks run. Plug-ins still loaded are not stopped:
// call shutdown_plugins() first where that matters.
void init(const Config& config = {});
const Config& config();
// Full simulator version (e.g. 12060) and SDK version (e.g. 400).
int xp_version();
int xplm_version();
bool is_xp12();

// Lays out an X-Plane-shaped folder: Resources/plugins/Zoltair/,
// Custom Scenery/, Global Scenery/, Resources/default scenery/, Aircraft/,
// Output/FMS plans/. Existing content is kept.
void make_root(const std::filesystem::path& root);
const std::filesystem::path& root();

// Called at the end of every init(), after the host's own state was reset.
// Registered once (e.g. from a static initialiser); survive init().
void add_reset_hook(std::function<void()> hook);

// ---------------------------------------------------------------------------
// Clock

// Order of one frame: time advances by frame_seconds, held commands get their
// "continue" phase, before-flight-model loops run (the legacy
// XPLMRegisterFlightLoopCallback ones among them), Physics hooks run (the
// flight model), after-flight-model loops run, then Draw hooks.
enum class FramePhase { Physics, Draw };

void step_frame();
void advance_frames(int n);
// Runs whole frames until at least `seconds` of simulated time have passed.
void advance_seconds(double seconds);
double sim_time();          // seconds since init
std::int64_t frame_count();  // frames since init
void set_frame_seconds(double seconds);
// Config::pixels from now until the next init().
void set_pixels(bool on);

// The simulator's clocks, as X-Plane 12 keeps them: sim/time/zulu_time_sec
// runs with simulated time (not while paused) and wraps at midnight;
// sim/time/local_time_sec is read-only for plug-ins and always zulu plus the
// time-zone offset of the aircraft's longitude (utc_offset_hours), so a
// write of zulu or a move of the aircraft changes it at once. A host write
// of local_time_sec sets zulu to match. While sim/time/use_system_time is 1,
// zulu follows the computer's UTC clock each frame.
int utc_offset_hours(double longitude);  // round(longitude / 15)
// The computer's UTC clock (seconds since 1970) that use_system_time
// follows; an empty function restores the real one. init() restores it.
void set_system_clock(std::function<double()> utc_seconds);

// ---------------------------------------------------------------------------
// Frame time: main-thread CPU time spent inside the plug-ins' callbacks
// (flight loops, window and map drawing, mouse, key and cursor callbacks,
// command and menu handlers, camera control, object loads, data reference
// notifications) per frame. The host's own work (drawing the screen, the
// flight model) and the start, stop and message entry points do not count.
// Callbacks run between frames (a menu click, a key press) count towards
// the next frame. A callback called from inside another counts once.

struct FrameStats {
    std::int64_t frames = 0;
    double median_ms = 0.0;
    double p99_ms = 0.0;  // nearest rank
    double max_ms = 0.0;
};

// Frames since init() or the last reset_frame_stats().
FrameStats frame_stats();
void reset_frame_stats();
// The figures of a list of frame times in milliseconds.
FrameStats summarize_frame_times(std::vector<double> ms);
// "frame time: median <x> ms, p99 <y> ms, max <z> ms over <n> frames"
std::string frame_stats_line(const FrameStats& stats);

// The share of the frame time spent inside GL (the software rasteriser's
// state validation, shader compiles and texture uploads run on the calling
// thread) rather than in the plug-in's own code. A GlSpan marks such a call:
// the host's graphics functions open one, and zoltair-sim's GL entry points
// (which the plug-in's GL calls resolve to) open one around each call they
// pass on. Spans count only inside a plug-in callback on the main thread;
// nested spans count once.
class GlSpan {
public:
    GlSpan() : GlSpan("GL") {}
    // function names the call in the per-function totals (a string that
    // lives as long as the program: the entry point's name).
    explicit GlSpan(const char* function);
    ~GlSpan();
    GlSpan(const GlSpan&) = delete;
    GlSpan& operator=(const GlSpan&) = delete;

private:
    std::int64_t start_ns_ = -1;
    const char* function_;
};
// Spans count only while switched on (off at start; init() keeps the
// setting). Each costs two reads of the thread's CPU clock (over a
// microsecond each where the clock is a system call): the cost of one read,
// measured when spans are switched on, is taken off the span, and the two
// reads off the frame, so neither the frame nor the own time carries the
// measuring.
void set_gl_spans(bool on);
bool gl_spans_on();
// The cost of one read of the thread's CPU clock the spans take off (tests
// set it; switching spans on measures it when unset).
void set_gl_span_cost_ns(std::int64_t ns);
std::int64_t gl_span_cost_ns();
// The clock frames and spans are timed by, in nanoseconds (tests put in one
// of their own; nullptr restores the thread's CPU clock).
using FrameClock = std::int64_t (*)();
void set_frame_clock(FrameClock clock);
// The frames' time without their GL spans (the plug-in's own share).
FrameStats own_frame_stats();
// GL spans since init() or reset_frame_stats(): the calls and their time.
std::int64_t gl_span_count();
double gl_span_ms();
// "own time (GL excluded): median <x> ms, p99 <y> ms, max <z> ms; GL <g> ms in
// <n> calls, <p>% of the frame time"
std::string own_frame_stats_line(const FrameStats& own, double gl_ms, std::int64_t gl_calls,
                                 double total_ms);
// The whole frame time since init() or reset_frame_stats(), in ms.
double total_frame_ms();

// GL spans per function (the outermost span's name): calls, time and the
// longest single call.
struct GlFunctionTime {
    std::string function;
    std::int64_t calls = 0;
    double ms = 0.0;
    double max_ms = 0.0;
};
// Since init() or reset_frame_stats(), most time first.
std::vector<GlFunctionTime> gl_function_times();
// "GL by function:" and one line per function, the first `limit` of them:
// "  <name> <x> ms in <n> calls, longest <y> ms"
std::string gl_functions_report(const std::vector<GlFunctionTime>& functions, std::size_t limit);

// The slowest frames and what ran in them. A callback's own time is charged
// to it; the time of a callback called from inside it goes to the inner one.
enum class CallbackKind {
    FlightLoop, WindowDraw, Key, Mouse, Cursor, Command, Menu, Map, Camera, ObjectLoad, DataRefNotify,
    Message  // XPluginReceiveMessage (drilled only, not in the frame time)
};
// "flight loop", "window draw", "key", "mouse", ...
const char* callback_kind_name(CallbackKind kind);

struct CallbackTime {
    CallbackKind kind = CallbackKind::FlightLoop;
    std::string name;  // the window, flight loop, command, ... called
    int calls = 0;
    double ms = 0.0;
    double gl_ms = 0.0;  // of ms, inside GL spans
};

struct SlowFrame {
    std::int64_t frame = 0;  // frame_count() once the frame had run
    double ms = 0.0;
    double gl_ms = 0.0;  // of ms, inside GL spans
    std::vector<CallbackTime> callbacks;    // slowest first
    std::vector<std::string> script_steps;  // the steps that ran its callbacks and the frame, in order
    std::vector<GlFunctionTime> gl_functions;  // its GL spans per function, most time first
    // The simulator thread's page faults and involuntary switches since the
    // last frame closed (the host's own work and the callbacks between
    // frames included): a frame whose CPU time went to the kernel shows them.
    std::int64_t page_faults = 0;
    std::int64_t preemptions = 0;
};

constexpr int kSlowFramesKept = 10;
// Up to kSlowFramesKept frames since init() or reset_frame_stats(), slowest
// first; frames without callbacks are never among them.
std::vector<SlowFrame> slowest_frames();
// The report --frame-stats prints under the frame line: one line per frame,
// then one per callback; a time with GL spans in it names their share
// (", GL <g> ms"), and a frame with GL spans ends with one line of its
// costliest GL functions ("  GL: <name> <x> ms in <n>, ...").
std::string slow_frames_report(const std::vector<SlowFrame>& frames);

// The frames slower than a threshold (the p99 target), grouped by what
// made them slow: the callback that took most of each frame, and the script
// step that ran it. Frames without callbacks are not counted.
struct TailGroup {
    std::string what;  // "window draw \"Tablet\"" or a script step
    std::int64_t frames = 0;
    double ms = 0.0;  // their whole frame time
};
struct FrameTail {
    double threshold_ms = 0.0;
    std::int64_t frames = 0;  // over the threshold
    std::int64_t of = 0;      // all frames
    bool own = false;         // by the time without GL spans
    std::vector<TailGroup> by_callback;  // most frames first
    std::vector<TailGroup> by_step;
};
// With `own`, by the frames' time without their GL spans.
FrameTail frame_tail(double threshold_ms, bool own = false);
// "frames over <t> ms: <n> of <m>" ("own time over" for `own`) then the largest groups, at most
// `groups` of each kind.
std::string frame_tail_report(const FrameTail& tail, std::size_t groups);

// Database statements that a plug-in runs on the main thread, as it reports
// them through the exported `zoltair_sim_thread_statement(const char* sql)`
// (the game's database layer does under this host). Counted while tracking
// is on (init() turns it off); the host's own time for each, the look-up of
// its callers among it, is left out of the frame time.
void set_statement_tracking(bool on);

struct StatementGroup {
    // The innermost callback running ("mouse \"Main Window\""), else
    // "(no callback)".
    std::string callback;
    // The plug-in's functions that ran them, innermost first, joined by " < ".
    std::string callers;
    int count = 0;
    int frames = 0;                // frames they ran in
    std::int64_t first_frame = 0;  // the frame of the first (as in the slow-frame report)
    std::string first_step;        // the script step of the first
    // Each text (whitespace folded, shortened) with its count, most first.
    std::vector<std::pair<std::string, int>> statements;
};
// Since init() or the last reset: grouped by callback and callers, most
// statements first.
std::vector<StatementGroup> sim_thread_statements();
void reset_sim_thread_statements();
// The report --frame-stats prints under the slow frames: a total line, then
// per group a line, its callers and its texts.
std::string sim_thread_statements_report(const std::vector<StatementGroup>& groups);

// Session hooks are dropped by init(); permanent ones (registered by the
// host's own parts) stay. Returns an id for remove_frame_hook.
int add_frame_hook(FramePhase phase, std::function<void()> hook, bool permanent = false);
void remove_frame_hook(int id);

// ---------------------------------------------------------------------------
// Fault drill: a foreign exception inside a plug-in callback, as a slip in
// the plug-in's own code would throw one. While armed, the next callback of
// one of `kinds` whose drill_key() is not in `skip` is drilled: the first
// simulator API call it makes throws std::runtime_error. The drill stays
// armed until one call has thrown (a callback that makes no API call is not
// drilled); init() disarms it and forgets the outcomes.

struct DrilledCall {
    CallbackKind kind = CallbackKind::FlightLoop;
    std::string name;
    std::string api;              // the API call that threw
    bool escaped = false;         // the exception left the callback
    bool has_result = false;      // the callback returned a value (flight
    double result = 0.0;          // loop, command, mouse, cursor, wheel, camera)
};
void arm_drill(std::vector<CallbackKind> kinds, std::vector<std::string> skip = {});
void disarm_drill();
bool drill_armed();
std::vector<DrilledCall> drilled_calls();
// "<kind name> <name>", e.g. "command Zoltair/Menu/Map".
std::string drill_key(CallbackKind kind, const std::string& name);

// ---------------------------------------------------------------------------
// Data references, host side. Type bits are XPLMDataTypeID's.

// A simulator-owned reference (array_size for array and byte types).
// Redefining an existing name replaces it.
void define_dataref(const std::string& name, int types, int array_size = 0, bool writable = true);
bool has_dataref(const std::string& name);
// A simulator that does not publish the name: lookups find nothing and old
// handles read as nothing.
void remove_dataref(const std::string& name);
// Plug-in writes of a simulator-owned scalar are dropped while set; the
// reference still reports itself writable (an aircraft that keeps its own
// payload, sim/flightmodel/weight/m_fixed). Cleared when it is redefined.
void set_ignore_writes(const std::string& name, bool ignore);
// All throw std::out_of_range for an unknown name. Sets ignore the writable
// flag (the simulator writes its own data). Plug-in references are read and
// written through their accessors, in their owner's context.
void set_int(const std::string& name, int value);
void set_float(const std::string& name, float value);
void set_double(const std::string& name, double value);
int get_int(const std::string& name);
float get_float(const std::string& name);
double get_double(const std::string& name);
void set_ints(const std::string& name, const std::vector<int>& values, int offset = 0);
void set_floats(const std::string& name, const std::vector<float>& values, int offset = 0);
void set_bytes(const std::string& name, const std::string& bytes, int offset = 0);
std::vector<int> get_ints(const std::string& name);
std::vector<float> get_floats(const std::string& name);
std::string get_bytes(const std::string& name);
// Sets from text as a script does: "1.5", "1,2,3" for arrays, text for bytes.
void set_from_text(const std::string& name, const std::string& text, int offset = 0);
// Called after the plug-in wrote a simulator-owned reference.
void set_dataref_write_hook(const std::string& name, std::function<void()> hook);
// Number of plug-in writes to a simulator-owned reference since init.
int dataref_write_count(const std::string& name);

// ---------------------------------------------------------------------------
// Commands, host side

// A simulator command with the simulator's own handling (phase 0/1/2).
void define_command(const std::string& name, const std::string& description,
                    std::function<void(int phase)> action = {});
bool has_command(const std::string& name);
// How often the simulator's own handling of a command ran with phase 0
// (handlers that return 0 before it suppress it).
int command_runs(const std::string& name);
// As a key press would: begin, then end (XPLMCommandOnce).
void run_command(const std::string& name);

// ---------------------------------------------------------------------------
// Menus

// Clicks an item by its path of names from the menu bar, e.g.
// "Plugins/Zoltair/Main Window". Calls the menu's handler with the item's
// refcon (or runs its command). Throws std::runtime_error when no such
// enabled item exists.
void click_menu(const std::string& path);
// Item names of a menu by path ("Plugins", "Plugins/Zoltair"); separators
// show as "-". Throws std::runtime_error for an unknown path.
std::vector<std::string> menu_items(const std::string& path);

// ---------------------------------------------------------------------------
// Plug-ins

struct EntryPoints {
    int (*start)(char* name, char* signature, char* description) = nullptr;
    void (*stop)() = nullptr;
    int (*enable)() = nullptr;
    void (*disable)() = nullptr;
    void (*receive)(XPLMPluginID from, int message, void* param) = nullptr;
};

// Adds a plug-in whose entry points are linked in-process and calls its
// start. file_path is what XPLMGetPluginInfo reports (default:
// <root>/Resources/plugins/Zoltair/64/lin.xpl). Returns its id, or
// XPLM_NO_PLUGIN_ID when start returned 0 (the plug-in is then dropped).
XPLMPluginID add_plugin(const EntryPoints& entry, const std::string& file_path = {});
// Loads a module with dlopen (as the simulator does) and calls its start.
// Throws std::runtime_error when it cannot be loaded or lacks an entry point.
XPLMPluginID load_plugin_module(const std::filesystem::path& path);
// A test plug-in known by signature; messages to it go to `receive`.
XPLMPluginID register_test_plugin(const std::string& signature, const std::string& name,
                                  std::function<void(XPLMPluginID from, int msg, void* param)> receive = {});
bool enable_plugin(XPLMPluginID id);
void disable_plugin(XPLMPluginID id);
// Disables and stops every plug-in (in reverse order), unloads modules.
void shutdown_plugins();
// Called with a plug-in's id after it was stopped (or its start failed) and
// before its module is unloaded: drop everything it owns (windows, layers,
// probes...) so that no callback into an unloaded module remains. Permanent,
// like reset hooks.
void add_plugin_removed_hook(std::function<void(XPLMPluginID)> hook);

// What a plug-in has registered with the simulator and not removed: flight
// loops (also those that are not scheduled), command handlers, data
// references it owns (accessors), menus and items in the simulator's menus.
// A plug-in-removed hook sees what a stop left behind.
struct Registrations {
    int flight_loops = 0;
    int command_handlers = 0;
    int data_accessors = 0;
    int menus = 0;
    int total() const { return flight_loops + command_handlers + data_accessors + menus; }
};
Registrations registrations(XPLMPluginID id);

struct PluginInfo {
    std::string name, signature, description, file_path;
    bool enabled = false;
    bool started = false;
};
PluginInfo plugin_info(XPLMPluginID id);

// Sends a message from the simulator (id 0) to one plug-in, or to every
// enabled plug-in when to == XPLM_NO_PLUGIN_ID.
void send_message(int message, void* param = nullptr, XPLMPluginID to = XPLM_NO_PLUGIN_ID);

// The plug-in whose code is running (callbacks run in their owner's
// context); outside any callback, the first plug-in added.
XPLMPluginID current_plugin();
class PluginContext {
public:
    explicit PluginContext(XPLMPluginID id);
    ~PluginContext();
    PluginContext(const PluginContext&) = delete;
    PluginContext& operator=(const PluginContext&) = delete;

private:
    XPLMPluginID previous_;
};

// ---------------------------------------------------------------------------
// Log

// Everything written through XPLMDebugString since init (also in
// <root>/Log.txt).
std::string debug_log();

// ---------------------------------------------------------------------------
// Scripts for zoltair-sim

struct ScriptLine {
    std::string verb;
    std::vector<std::string> args;  // words after the verb ("quoted" groups)
    std::string rest;               // the text after the verb, trimmed
    int line_number = 0;
};

// Thrown by a verb on bad arguments or a failed check.
struct ScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A whole, finite number; ScriptError "bad <what> \"text\"" otherwise.
double script_number(const std::string& text, const char* what);

using ScriptVerb = std::function<void(const ScriptLine& line)>;
// Registers (or replaces) a verb; call from a static initialiser or before
// the script runs.
void register_script_verb(const std::string& verb, ScriptVerb fn);
bool has_script_verb(const std::string& verb);
// Runs script text line by line: blank lines and lines starting with '#'
// are skipped. Throws ScriptError "line N: ..." at the first failing line.
void run_script(const std::string& text);
void run_script_file(const std::filesystem::path& path);

}  // namespace simhost
