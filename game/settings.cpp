#include "game/settings.h"

#include <atomic>
#include <mutex>

#include "core/language.h"

namespace {

std::atomic<int32_t> g_date_format{1};
std::atomic<int32_t> g_time_format{1};
std::atomic<uint32_t> g_waeh_seperator{1};
std::atomic<uint32_t> g_act_account{0};
std::atomic<int> g_language{0};

std::mutex g_text_mutex;
XString g_system_path;
XString g_dir_separator;

}  // namespace

namespace G_WRAPPER {

int32_t GetDateFormat() { return g_date_format.load(std::memory_order_relaxed); }
void SetDateFormat(int32_t format) { g_date_format.store(format >= 3 ? 1 : format); }
int32_t GetTimeFormat() { return g_time_format.load(std::memory_order_relaxed); }
void SetTimeFormat(int32_t format) { g_time_format.store(format >= 3 ? 1 : format); }
uint32_t GetWaehSeperator() { return g_waeh_seperator.load(std::memory_order_relaxed); }
void SetWaehSeperator(uint32_t style) { g_waeh_seperator.store(style); }

XString GetSystemPath() {
    std::lock_guard<std::mutex> lock(g_text_mutex);
    return g_system_path;
}

void SetSystemPath(XString path) {
    std::lock_guard<std::mutex> lock(g_text_mutex);
    g_system_path = std::move(path);
}

XString GetDirSeparator() {
    std::lock_guard<std::mutex> lock(g_text_mutex);
    return g_dir_separator;
}

void SetDirSeparator(XString separator) {
    std::lock_guard<std::mutex> lock(g_text_mutex);
    g_dir_separator = std::move(separator);
}

int GetActAccountCached() { return static_cast<int>(g_act_account.load()); }
// Stores the id; telling the open windows is added with the window registry.
void SetActiveAccountId(uint32_t accountId) { g_act_account.store(accountId); }

int GetLanguage() { return g_language.load(); }

bool SetLanguage(int simulatorLanguage) {
    const int id = simulatorLanguage == 3 ? 1 : 2;
    g_language.store(id);
    return global_load_language_library(id);
}

}  // namespace G_WRAPPER
