#include "platform/win/errors.h"

#include <cstring>

namespace {
thread_local DWORD t_last_error = 0;
}  // namespace

DWORD GetLastError() { return t_last_error; }
void SetLastError(DWORD code) { t_last_error = code; }

bool win_system_message(DWORD code, std::string& out) {
    if (code > 4095) return false;
    const int err = static_cast<int>(code);
    if (err != 0 && !strerrorname_np(err)) return false;  // not a code the system knows
    char buf[256];
    // GNU strerror_r returns the text (not necessarily in buf).
    const char* text = strerror_r(err, buf, sizeof buf);
    out = text ? text : "";
    return !out.empty();
}
