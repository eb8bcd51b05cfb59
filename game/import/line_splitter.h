// Cuts a text line into fields at a separator (blank or tab) and returns a
// field, or a field and every later one joined by blanks.
#pragma once

#include <cstdint>
#include <vector>

#include "core/xstring.h"

// Empties `fields` and fills it with the fields of `line`; false when the
// line holds nothing (blanks only, empty, or a lone NUL). Leading and
// trailing blanks of the line are removed. With a blank separator runs of
// blanks part two fields like one; with a tab every tab ends a field, so an
// empty column (also the first) keeps its place.
bool SplitLine(XString line, std::vector<XString>& fields, char separator);

// The field at `index`; with `toEnd` that field and every later one, joined
// by one blank. The empty text past the last field.
XString GetLineField(uint32_t index, const std::vector<XString>& fields, bool toEnd);
