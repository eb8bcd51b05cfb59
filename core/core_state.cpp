#include "core/core_state.h"

#include <atomic>
#include <mutex>

#include "core/errorlist.h"
#include "core/ini.h"
#include "core/paths.h"
#include "core/units.h"
#include "core/reset_registry.h"

namespace {

struct CoreState {
    std::atomic<int32_t> date_format{1};
    std::atomic<int32_t> time_format{1};
    std::atomic<uint32_t> number_style{1};
    // Texts shared with worker threads.
    std::mutex text_mutex;
    XString system_path;
    XString dir_separator;

    void Reset() {
        date_format.store(1);
        time_format.store(1);
        number_style.store(1);
        std::lock_guard<std::mutex> lock(text_mutex);
        system_path.clear();
        dir_separator.clear();
    }
};

CoreState g_core;

}  // namespace

int32_t global_get_date_format() { return g_core.date_format.load(std::memory_order_relaxed); }
void global_set_date_format(int32_t format) { g_core.date_format.store(format); }
int32_t global_get_time_format() { return g_core.time_format.load(std::memory_order_relaxed); }
void global_set_time_format(int32_t format) { g_core.time_format.store(format); }
uint32_t global_get_number_style() { return g_core.number_style.load(std::memory_order_relaxed); }
void global_set_number_style(uint32_t style) { g_core.number_style.store(style); }

XString global_get_system_path() {
    std::lock_guard<std::mutex> lock(g_core.text_mutex);
    return g_core.system_path;
}

void global_set_system_path(XString path) {
    std::lock_guard<std::mutex> lock(g_core.text_mutex);
    if (g_core.system_path != path) g_core.system_path = std::move(path);
}

XString global_get_dir_separator() {
    std::lock_guard<std::mutex> lock(g_core.text_mutex);
    return g_core.dir_separator;
}

void global_set_dir_separator(XString separator) {
    std::lock_guard<std::mutex> lock(g_core.text_mutex);
    g_core.dir_separator = std::move(separator);
}

void ResetCoreState() {
    g_core.Reset();
    error_log_set_folder("");
    global_clear_ini_cache();
    global_reset_all_path_caches();
    global_set_xp_version(0);
}

XString global_get_thousands_separator() { return global_get_number_style() == 1 ? "." : ","; }

namespace {
void core_dirty(std::vector<std::string>& dirty) {
    if (global_get_date_format() != 1 || global_get_time_format() != 1 || global_get_number_style() != 1)
        dirty.emplace_back("formats");
    {
        std::lock_guard<std::mutex> lock(g_core.text_mutex);
        if (!g_core.system_path.empty() || !g_core.dir_separator.empty()) dirty.emplace_back("system path");
    }
    if (global_get_xp_version() != 0) dirty.emplace_back("simulator version");
}
}  // namespace
namespace {
// The log folder, the ini cache and the path caches register their own resets.
void reset_core_own() {
    g_core.Reset();
    global_set_xp_version(0);
}
}  // namespace
ZL_REGISTER_RESET("core", ResetLayer::Core, reset_core_own, core_dirty)
