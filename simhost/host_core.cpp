// Main thread, life cycle, clock and hooks of the stand-in simulator.
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <system_error>
#include <string_view>
#include <thread>
#include <utility>

#include "simhost/host_internal.h"

namespace simhost {
namespace {

std::atomic<std::thread::id> g_main_thread{std::this_thread::get_id()};

std::mutex& handler_mutex() {
    static std::mutex m;
    return m;
}
ThreadViolationHandler& handler() {
    static ThreadViolationHandler h;
    return h;
}

struct FrameHook {
    int id;
    FramePhase phase;
    std::function<void()> fn;
    bool permanent;
};

struct State {
    Config config;
    std::filesystem::path root;
    std::filesystem::path own_temp_root;  // made by the host, removed later
    double time = 0.0;
    std::int64_t frames = 0;
    bool in_frame = false;  // inside step_frame
    // Time is counted from the last change of the frame step.
    double base_time = 0.0;
    std::int64_t base_frames = 0;
    std::string log;
    ~State() {
        std::error_code ec;
        if (!own_temp_root.empty()) std::filesystem::remove_all(own_temp_root, ec);
    }
};

State& state() {
    static State s;
    return s;
}

std::vector<FrameHook>& frame_hooks() {
    static std::vector<FrameHook> hooks;
    return hooks;
}
int g_next_hook_id = 1;

std::vector<std::function<void()>>& reset_hooks() {
    static std::vector<std::function<void()>> hooks;
    return hooks;
}

void remove_own_temp_root() {
    auto& s = state();
    if (!s.own_temp_root.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(s.own_temp_root, ec);
        s.own_temp_root.clear();
    }
}

std::filesystem::path make_temp_root() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "zoltair-sim-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("simhost: cannot make a temporary root folder");
    return tmpl;
}

void run_hooks(FramePhase phase) {
    // Hooks may add or remove hooks: run a copy, skipping removed ones.
    std::vector<std::pair<int, std::function<void()>>> todo;
    for (auto& h : frame_hooks())
        if (h.phase == phase) todo.emplace_back(h.id, h.fn);
    for (auto& [id, fn] : todo) {
        bool still = false;
        for (auto& h : frame_hooks()) still = still || h.id == id;
        if (still) fn();
    }
}

}  // namespace

// ---------------------------------------------------------------------------

bool on_main_thread() { return std::this_thread::get_id() == g_main_thread.load(); }

bool check_main_thread(const char* api_name) {
    if (on_main_thread()) {
        // The host's own entry points ("simhost::...") are not the plug-in's calls.
        if (api_name && std::string_view(api_name).rfind("simhost::", 0) != 0) detail::drill_api_call(api_name);
        return true;
    }
    report_violation(std::string("simhost: ") + (api_name ? api_name : "?") +
                     " was called from a thread other than the simulator's main thread");
    return false;
}

void report_violation(const std::string& msg) {
    ThreadViolationHandler h;
    {
        std::lock_guard<std::mutex> lock(handler_mutex());
        h = handler();
    }
    if (h) {
        h(msg);
        return;
    }
    std::fprintf(stderr, "%s\n", msg.c_str());
    std::fflush(stderr);
    std::abort();
}

ThreadViolationHandler set_thread_violation_handler(ThreadViolationHandler h) {
    std::lock_guard<std::mutex> lock(handler_mutex());
    return std::exchange(handler(), std::move(h));
}

void make_root(const std::filesystem::path& root) {
    for (const char* sub : {"Resources/plugins/Zoltair", "Custom Scenery", "Global Scenery",
                            "Resources/default scenery", "Aircraft", "Output/FMS plans",
                            "Output/preferences"})
        std::filesystem::create_directories(root / sub);
}

void init(const Config& config) {
    g_main_thread = std::this_thread::get_id();
    auto& s = state();
    remove_own_temp_root();
    s.config = config;
    if (s.config.frame_seconds <= 0) s.config.frame_seconds = 1.0 / 30.0;
    if (config.root.empty()) {
        s.own_temp_root = make_temp_root();
        s.root = s.own_temp_root;
    } else {
        s.root = std::filesystem::absolute(config.root);
    }
    make_root(s.root);
    s.time = 0.0;
    s.frames = 0;
    s.in_frame = false;
    s.base_time = 0.0;
    s.base_frames = 0;
    s.log.clear();
    {
        std::ofstream(s.root / "Log.txt", std::ios::trunc);
    }
    std::erase_if(frame_hooks(), [](const FrameHook& h) { return !h.permanent; });
    detail::reset_plugins();
    detail::reset_commands();
    detail::reset_menus();
    detail::reset_flight_loops();
    detail::reset_datarefs();
    detail::define_sim_datarefs();
    detail::define_sim_commands();
    detail::update_clock_datarefs();
    auto hooks = reset_hooks();
    for (auto& h : hooks) h();
}

const Config& config() { return state().config; }

int xp_version() {
    int v = state().config.xp_version;
    if (v == 11) return 11550;
    if (v == 12 || v <= 0) return 12060;
    return v;
}

int xplm_version() { return is_xp12() ? 400 : 303; }

bool is_xp12() { return xp_version() >= 12000 || state().config.xp_version == 12; }

const std::filesystem::path& root() { return state().root; }

void add_reset_hook(std::function<void()> hook) { reset_hooks().push_back(std::move(hook)); }

// ---------------------------------------------------------------------------
// Clock

void step_frame() {
    if (!check_main_thread("simhost::step_frame")) return;
    auto& s = state();
    s.frames += 1;
    s.in_frame = true;
    struct FrameEnd {
        bool& in_frame;
        ~FrameEnd() { in_frame = false; }
    } frame_end{s.in_frame};
    s.time = s.base_time + static_cast<double>(s.frames - s.base_frames) * s.config.frame_seconds;
    detail::update_clock_datarefs();
    detail::continue_held_commands();
    detail::run_flight_loops(0);
    run_hooks(FramePhase::Physics);
    detail::run_flight_loops(1);
    run_hooks(FramePhase::Draw);
    detail::end_frame_time();
}

void advance_frames(int n) {
    for (int i = 0; i < n; ++i) step_frame();
}

void advance_seconds(double seconds) {
    const double end = state().time + seconds - 1e-9;
    while (state().time < end) step_frame();
}

double sim_time() { return state().time; }
std::int64_t frame_count() { return state().frames; }

std::int64_t detail::frame_of_callbacks() {
    const auto& s = state();
    return s.in_frame ? s.frames : s.frames + 1;
}

void set_frame_seconds(double seconds) {
    auto& s = state();
    if (seconds <= 0) throw std::invalid_argument("simhost: frame step must be positive");
    // Keep time continuous: later frames count from here.
    s.config.frame_seconds = seconds;
    s.base_time = s.time;
    s.base_frames = s.frames;
}

void set_pixels(bool on) { state().config.pixels = on; }

int add_frame_hook(FramePhase phase, std::function<void()> hook, bool permanent) {
    int id = g_next_hook_id++;
    frame_hooks().push_back({id, phase, std::move(hook), permanent});
    return id;
}

void remove_frame_hook(int id) {
    std::erase_if(frame_hooks(), [id](const FrameHook& h) { return h.id == id; });
}

std::string debug_log() { return state().log; }

namespace detail {

void log_line(const std::string& text) {
    auto& s = state();
    s.log += text;
    if (!s.root.empty()) {
        std::ofstream f(s.root / "Log.txt", std::ios::app | std::ios::binary);
        f << text;
    }
    if (s.config.echo_debug) {
        std::fputs(text.c_str(), stderr);
        std::fflush(stderr);
    }
}

void copy_out(char* out, const std::string& text, std::size_t size) {
    if (!out || size == 0) return;
    std::size_t n = std::min(text.size(), size - 1);
    std::memcpy(out, text.data(), n);
    out[n] = '\0';
}

}  // namespace detail
}  // namespace simhost
