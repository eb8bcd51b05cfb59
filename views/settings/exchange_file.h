// The players' exchange files (".xscenes", ".xpoi"): blocks of a header line
// "[table; column; ...]" and data lines of values joined by ";", without
// quoting. Written whole into a new file of the export folder; read with the
// CSV reader.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "core/csv.h"
#include "core/datacont.h"
#include "core/xstring.h"

class LocalDBData;

namespace exchange_file {

// A text as one field: ";" becomes ",", "[" "(", "]" ")" and line breaks
// blanks, so no value can split a line or pass for a header.
XString FieldText(const XString& text);
// A stored value as one field: whole numbers as digits, reals with 8
// decimals and no grouping (the decimal mark of the player's number
// style), bools "1" or "0", texts by FieldText, nothing for null.
XString ValueText(const DataCont& value);
// "[table; column; ...]".
XString HeaderLine(const char* table, std::initializer_list<const char*> columns);
// Each row of the statement's result as one data line ending in "\n".
XString DataLines(LocalDBData& db);

// A real of a field, with "." or "," as the decimal mark (0 when empty).
double ReadReal(const XString& field);
// A finite number of a value: a number as it is, or a text of one alone
// (blanks around it, "." or "," as the decimal mark). False for anything
// else: a text that is no number, nan, inf, a null value.
bool NumberOf(const DataCont& value, double& out);
// The value as a text for a message, as it was given.
XString ShownValue(const DataCont& value);
// A number of the range [min, max] (whole when asked), or the message that
// names the label, the range and what was given; empty when accepted.
XString RangeRefusal(const DataCont& value, const XString& label, double min, double max, bool whole, double& out);
// "Line <n>: " in the player's language.
XString LinePrefix(int32_t line);

// The value of the first column of that name; empty when there is none.
// found tells whether it exists.
XString ColumnValue(const CsvRow& row, const char* column, bool* found = nullptr);

// prefix + name + "_" + YYYYMMDD + "_" + HHMMSS (local time) + extension;
// the name keeps no "\", "/", "-", ":" or ".", and blanks become "_".
XString FileName(const XString& prefix, const XString& name, int64_t wallSeconds, const XString& extension);
// Writes content into a new file of folder under fileName, or under
// fileName with "_2", "_3" ... before the extension when that is taken;
// never appends to nor replaces a file that exists. The content is written
// whole into a temporary file that is then renamed, so the name never
// shows a part of it. path receives the file's path; false (logged) when it
// could not be written.
bool WriteWholeFile(const XString& folder, const XString& fileName, const XString& content, XString& path);
// WriteWholeFile of content after one blank, as the exchange files begin.
bool WriteNewFile(const XString& folder, const XString& fileName, const XString& content, XString& path);

}  // namespace exchange_file
