// The game's settings and small state values, read through G_WRAPPER.
#pragma once

#include <cstdint>

#include "core/xstring.h"

namespace G_WRAPPER {

// [SETTINGS] date_format / time_format: 1 or 2; values of 3 and above are stored as 1.
int32_t GetDateFormat();
void SetDateFormat(int32_t format);
int32_t GetTimeFormat();
void SetTimeFormat(int32_t format);
// [SETTINGS] waeh_seperator: 1 German grouping ("1.234,56"), else English.
uint32_t GetWaehSeperator();
void SetWaehSeperator(uint32_t style);

// The simulator's root folder (ending with the separator) and its separator.
XString GetSystemPath();
void SetSystemPath(XString path);
XString GetDirSeparator();
void SetDirSeparator(XString separator);

// The active account id currently held; 0 when none is loaded.
int GetActAccountCached();
void SetActiveAccountId(uint32_t accountId);

// The game's language id: 1 German, 2 English (0 before it is set).
int GetLanguage();
// Maps the simulator's language code (3 = German) to the language id and
// loads its library; true when the library is loaded.
bool SetLanguage(int simulatorLanguage);

}  // namespace G_WRAPPER
