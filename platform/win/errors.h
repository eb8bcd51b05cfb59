// The calling thread's last error code, and message texts for the codes.
#pragma once

#include <string>

#include "platform/win/wintypes.h"

DWORD GetLastError();
void SetLastError(DWORD code);
// The Windows code that stands for an errno value (ERROR_INVALID_PARAMETER when unknown).
DWORD win_error_from_errno(int err);
// The message text of a code, without a line end; false when the system has none.
bool win_system_message(DWORD code, std::string& out);
