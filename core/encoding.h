// Conversions between Windows-1252 ("ANSI"), UTF-8 and UTF-16.
// None throws; a failed conversion gives the empty text.
#pragma once

#include <string>

#include "core/xstring.h"

std::u16string global_ansi_to_wide(XString text);
XString global_ansi_to_utf8(XString text);
// Stops at the first NUL; unmappable characters become "?".
XString global_utf8_to_ansi(XString text);
XString global_wide_to_utf8(std::u16string text);
