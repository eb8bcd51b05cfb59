// The players' exchange files (".xscenes", ".xpoi", ".xmission"): blocks of
// a header line "[table; column; ...]" and data lines of values joined by
// ";", a value in double quotes where it needs them. Written whole into a new
// file of the export folder; read with the CSV reader.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/csv.h"
#include "core/datacont.h"
#include "core/xstring.h"
#include "ui/text_look.h"

class LocalDBData;

namespace exchange_file {

// A text as one field that the CSV reader gives back as it was: in double
// quotes (a quote inside doubled) when it holds ";" or a bracket, begins with
// a quote or has blanks at its ends; as it is otherwise. Line breaks ("\r",
// "\n", NEL and the line and paragraph separators, which end a line for the
// reader) become blanks.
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

// A language text of the rules, or its built-in English text when the
// language library lacks it.
XString RuleText(uint32_t id);

// A rule's answer as a value of its own: refused or not. The reason's text
// (a language text with its "#?1", "#?2" ... filled, after "Line <n>: "
// when a line is given) is made only to be shown.
struct Verdict {
    bool refused = false;
    uint32_t text = 0;
    std::vector<XString> parts;
    int32_t line = 0;
    XString plain;  // a reason made elsewhere, shown after the text

    static Verdict Accept() { return {}; }
    static Verdict Refuse(uint32_t text, std::vector<XString> parts = {}, int32_t line = 0);
    Verdict& At(int32_t lineNo) {
        line = lineNo;
        return *this;
    }
    XString Text() const;
};

// A number of the range [min, max] (whole when asked) into out, or refused
// with the label, the range and what was given.
Verdict RangeCheck(const DataCont& value, const XString& label, double min, double max, bool whole, double& out);
// Longest name, in characters.
constexpr size_t kMaxNameChars = 200;
// A name as it is stored into out: valid UTF-8 (Windows-1252 bytes
// converted); control characters and line separators as blanks; invisible
// format and bidirectional control characters (zero-width space, byte order
// mark, direction marks and overrides, soft hyphen, C1 controls) dropped;
// blanks at the ends removed unless keepBlanks (a value the file gave in
// quotes); at most kMaxNameChars characters. A name without a character
// that DrawsInk is empty: refused when required.
Verdict NameCheck(const XString& value, const XString& label, bool required, XString& out, bool keepBlanks = false);
// Whether a character shows on its own, and a text with what shows
// nothing spelled ("<U+00A0>"), as the game's faces draw them.
using textlook::DrawsInk;
using textlook::Spelled;
// What a player sees of a name, for telling two names apart: what some
// face draws as nothing left out (controls, joiners, variation selectors
// 1-16, the object replacement character; a mark too when nothing it sits
// on is kept), every kind of space as a blank, blanks at the ends removed,
// in Unicode's composed form (NFC). "Tower" with a joiner, a variation
// selector, an object replacement character or a no-break space after it,
// or a blank before it, is "Tower". Tag characters (a flag's subdivision),
// private-use characters and what every face draws as the replacement mark
// (variation selectors 17 and up, the Mongolian selectors, the Hangul
// fillers, code points of a newer Unicode) stay.
XString NameKey(const XString& name);
// A sound file name: empty (no sound), or a bare file name (no "/", "\",
// "..", control characters), kept as text whether or not the game's sound
// folder holds it.
Verdict SoundCheck(const XString& value, const XString& label);
// A file the reader refused for a limit or a line it cannot read whole,
// with its line and the field at fault, what draws nothing in it spelled
// ("<U+00A0>"); accepted when the reader refused it for neither (the file
// was unreadable: UnreadableText).
Verdict ReadVerdict(const CsvRefusal& refusal);
// The result's text of an import its job's stop ended.
XString StoppedText();
// Why the reader could not read a file, in words: the open's or the read's
// cause, not a file, an encoding it does not read (named), or a failure
// part-way.
XString UnreadableText(const CsvRefusal& refusal);
// Why an import's writing failed, in words, from SQLite's result code of the
// failure (LastSqliteFailure; 0 when none is known): the disk full, the
// database read-only, a disk error, or the database's refusal.
XString WriteFailureText(int sqliteCode);
// A language text (RuleText) with its "#?1", "#?2" ... filled.
XString FilledText(uint32_t id, const std::vector<XString>& parts);
// "Line <n>: " in the player's language.
XString LinePrefix(int32_t line);

// The value of the first column of that name; empty when there is none.
// found tells whether it exists.
XString ColumnValue(const CsvRow& row, const char* column, bool* found = nullptr);
// The first of the columns the row's header lacks; nullptr when it has all.
const char* MissingColumn(const CsvRow& row, std::initializer_list<const char*> columns);

// prefix + name + "_" + YYYYMMDD + "_" + HHMMSS (local time) + extension;
// the name keeps no "\", "/", "-", ":" or ".", and blanks become "_".
XString FileName(const XString& prefix, const XString& name, int64_t wallSeconds, const XString& extension);
// Writes content into a new file of folder under fileName, or under
// fileName with "_2", "_3" ... before the extension when that is taken;
// never appends to nor replaces a file that exists. The content is written
// whole into a hidden temporary file that is then renamed, so the name never
// shows a part of it; temporary files an earlier export left (killed while
// writing) are removed first: only names of this shape, "." + an export's
// stem ("poi_", "scene_loc_" or "cmiss_", the name, "_YYYYMMDD_HHMMSS") +
// "_" + six letters or digits + ".tmp". path receives the file's path; false
// (logged) when it could not be written.
bool WriteWholeFile(const XString& folder, const XString& fileName, const XString& content, XString& path);
// WriteWholeFile of content after one blank, as the exchange files begin.
bool WriteNewFile(const XString& folder, const XString& fileName, const XString& content, XString& path);

}  // namespace exchange_file
