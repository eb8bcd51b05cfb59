// The calling thread's last error code and the system's text for a code.
// On this platform the codes are errno values.
#pragma once

#include <string>

#include "platform/win/wintypes.h"

DWORD GetLastError();
void SetLastError(DWORD code);
// The message text of a code, without a line end; false when the system has none.
bool win_system_message(DWORD code, std::string& out);
