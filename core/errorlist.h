// The one exception type of the program, and the log files.
#pragma once

#include <cstdint>
#include <vector>

#include "core/xstring.h"

struct ErrorEntry {
    uint32_t code = 0;
    XString text;
};

class ErrorList {
public:
    // Tag of the constructor that writes the event log instead of the error log.
    struct EventLogTag {};
    static constexpr EventLogTag ToEventLog{};

    // Appends one line to "error.log" at once.
    ErrorList(uint32_t code, XString text);
    // Appends the text alone to "event.log"; the error log gets nothing.
    ErrorList(uint32_t code, XString text, EventLogTag);
    // More for the logged line only (such as the statement and the database
    // of a failed query): the error text stays as given.
    struct LogDetail {
        XString text;
    };
    ErrorList(uint32_t code, XString text, LogDetail detail);
    ErrorList(const ErrorList&) = default;
    ErrorList& operator=(const ErrorList&) = default;
    ~ErrorList() = default;

    uint32_t GetErrorCode() const { return code_; }
    XString GetErrorText() const { return text_; }
    const std::vector<ErrorEntry>& GetEntries() const { return entries_; }

private:
    uint32_t code_;
    XString text_;
    std::vector<ErrorEntry> entries_;
};

// The folder the log files go to (the plug-in folder, ending with the
// separator), told at start; while it is empty no log file is written
// (error lines go to stderr).
void error_log_set_folder(XString folder);
// Log writers: each opens the file in the plug-in folder, appends one line
// and closes it. They never throw.
void error_log_write(uint32_t code, XString text);
void event_log_write(XString text);
void sql_log_write(XString text);
// Whether the database layer traces its normal statements: off.
bool IsSqlLogEnabled();
// Start-up: resets the folder caches, stores the simulator version and
// deletes the previous run's logs.
void global_delete_logs(uint32_t simulatorVersion);
// The system's message text for a (Windows-style) error code.
XString global_get_com_error_text(uint32_t code);
