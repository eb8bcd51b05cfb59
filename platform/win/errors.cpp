#include "platform/win/errors.h"

#include <cerrno>
#include <cstring>

namespace {
thread_local DWORD t_last_error = ERROR_SUCCESS;

// Windows code -> errno whose text describes it.
int errno_of(DWORD code) {
    switch (code) {
        case ERROR_SUCCESS: return 0;
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND: return ENOENT;
        case ERROR_ACCESS_DENIED: return EACCES;
        case ERROR_INVALID_HANDLE: return EBADF;
        case ERROR_NOT_ENOUGH_MEMORY: return ENOMEM;
        case ERROR_SHARING_VIOLATION: return EBUSY;
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS: return EEXIST;
        case ERROR_INVALID_PARAMETER: return EINVAL;
        case ERROR_DISK_FULL: return ENOSPC;
        case ERROR_INSUFFICIENT_BUFFER: return ERANGE;
        case ERROR_MOD_NOT_FOUND: return ELIBACC;
        case ERROR_PROC_NOT_FOUND: return ELIBBAD;
        case ERROR_NO_UNICODE_TRANSLATION: return EILSEQ;
        default: return -1;
    }
}
}  // namespace

DWORD GetLastError() { return t_last_error; }
void SetLastError(DWORD code) { t_last_error = code; }

DWORD win_error_from_errno(int err) {
    switch (err) {
        case 0: return ERROR_SUCCESS;
        case ENOENT: return ERROR_FILE_NOT_FOUND;
        case ENOTDIR: return ERROR_PATH_NOT_FOUND;
        case EACCES:
        case EPERM:
        case EROFS: return ERROR_ACCESS_DENIED;
        case EBADF: return ERROR_INVALID_HANDLE;
        case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
        case EBUSY: return ERROR_SHARING_VIOLATION;
        case EEXIST: return ERROR_ALREADY_EXISTS;
        case ENOSPC: return ERROR_DISK_FULL;
        case ERANGE: return ERROR_INSUFFICIENT_BUFFER;
        case EILSEQ: return ERROR_NO_UNICODE_TRANSLATION;
        default: return ERROR_INVALID_PARAMETER;
    }
}

bool win_system_message(DWORD code, std::string& out) {
    const int err = errno_of(code);
    if (err < 0) return false;
    if (err == 0) {
        out = "Success";
        return true;
    }
    char buf[256];
    // GNU strerror_r returns the text (possibly not in buf).
    const char* text = strerror_r(err, buf, sizeof buf);
    out = text ? text : "";
    return !out.empty();
}
