#include "core/errorlist.h"

#include <cstdio>
#include <exception>
#include <mutex>

#include "core/datacont.h"
#include "core/file_replace.h"
#include "core/filereadwrite.h"
#include "core/files.h"
#include "core/paths.h"
#include "core/units.h"
#include "core/xdatetime.h"
#include "platform/win/errors.h"
#include "core/reset_registry.h"

namespace {

thread_local bool t_in_error_log = false;

// The folder of the log files; empty until the start-up tells it.
struct LogState {
    std::mutex mutex;
    XString folder;
};

LogState g_log;

// Empty while the folder is not known.
XString log_path(const char* name) {
    std::lock_guard<std::mutex> lock(g_log.mutex);
    if (g_log.folder.empty()) return XString();
    return g_log.folder + name;
}

XString time_stamp() {
    XString out;
    return XDateTime().GetDateTimeString(out, false, 1, 1);
}

// Appends one line; returns false when the file could not be opened.
bool append_line(const char* name, const XString& line) {
    const XString path = log_path(name);
    if (path.empty()) return false;
    FileReadWrite file;
    if (!file.OpenFile(path, false)) return false;
    file.Write(line);
    file.CloseFile();
    return true;
}

}  // namespace

void error_log_set_folder(XString folder) {
    std::lock_guard<std::mutex> lock(g_log.mutex);
    g_log.folder = std::move(folder);
}

ErrorList::ErrorList(uint32_t code, XString text) : code_(code), text_(std::move(text)) {
    error_log_write(code_, text_);
}

ErrorList::ErrorList(uint32_t code, XString text, LogDetail detail) : code_(code), text_(std::move(text)) {
    error_log_write(code_, text_ + detail.text);
}

ErrorList::ErrorList(uint32_t code, XString text, EventLogTag) : code_(code), text_(std::move(text)) {
    event_log_write(text_);
}

void error_log_write(uint32_t code, XString text) {
    try {
        const XString line = time_stamp() + " - ERROR: [" + DataCont(static_cast<unsigned int>(code)).GetText(2) +
                             "] - " + text + "\n";
        if (t_in_error_log) {
            // The error log itself failed: report there no further.
            std::fputs(line.c_str(), stderr);
            return;
        }
        t_in_error_log = true;
        if (!append_line("error.log", line)) std::fputs(line.c_str(), stderr);
        t_in_error_log = false;
    } catch (...) {
        t_in_error_log = false;
    }
}

void event_log_write(XString text) {
    try {
        append_line("event.log", time_stamp() + ": " + text + "\n");
    } catch (...) {
    }
}

void sql_log_write(XString text) {
    try {
        append_line("sql.log", time_stamp() + ": " + text + "\n");
    } catch (...) {
    }
}

bool IsSqlLogEnabled() { return false; }

void global_delete_logs(uint32_t simulatorVersion) {
    try {
        global_reset_data_folder_caches();
        global_set_xp_version(static_cast<int>(simulatorVersion));
        for (const char* name : {"sql.log", "error.log", "event.log"}) {
            const XString path = log_path(name);
            // A log the player linked elsewhere is emptied through the link.
            if (!path.empty()) ClearLogFile(path);
        }
        global_get_music_data_path();
    } catch (...) {
    }
}

XString global_get_com_error_text(uint32_t code) {
    std::string text;
    if (win_system_message(code, text)) {
        if (text.size() >= 2 && text.back() == '\n') {
            text.pop_back();
            if (!text.empty() && text.back() == '\r') text.pop_back();
        }
        return text;
    }
    char buf[32];
    if (code >= 0x80040201u && code <= 0x8004FFFFu)
        std::snprintf(buf, sizeof buf, "IDispatch error #%d", static_cast<int>(code - 0x80040200u));
    else
        std::snprintf(buf, sizeof buf, "Unknown error 0x%0lX", static_cast<unsigned long>(code));
    return buf;
}

namespace {
void forget_log_folder() { error_log_set_folder(""); }
void log_dirty(std::vector<std::string>& dirty) {
    std::lock_guard<std::mutex> lock(g_log.mutex);
    if (!g_log.folder.empty()) dirty.emplace_back("log folder");
}
}  // namespace
ZL_REGISTER_RESET("core log", ResetLayer::Core, forget_log_folder, log_dirty)
