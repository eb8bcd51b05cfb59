#include "game/import/apt_file_check.h"

#include <charconv>
#include <string>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// The first word of a line (blanks, tabs and a trailing CR around it gone).
XString FirstWord(const XString& line)
{
    size_t start = 0;
    while (start < line.size() && IsBlank(line[start])) ++start;
    size_t end = start;
    while (end < line.size() && !IsBlank(line[end])) ++end;
    return line.substr(start, end - start);
}

// A row code: digits only.
bool ToCode(const XString& word, int32_t& code)
{
    if (word.empty() || word.size() > 9) return false;
    for (char c : word) {
        if (c < '0' || c > '9') return false;
    }
    std::from_chars(word.data(), word.data() + word.size(), code);
    return true;
}

}  // namespace

bool AptFileCheck::Refuse(const XString& why, uint32_t line)
{
    if (!refused) {
        refused = true;
        reason = why;
        badLine = line;
    }
    return false;
}

bool AptFileCheck::Line(const XString& line)
{
    ++lines;
    if (refused) return false;
    // A lone NUL reads as an empty line.
    if (!(line.size() == 1 && line[0] == '\0')) {
        for (char c : line) {
            const auto u = static_cast<unsigned char>(c);
            if (u < 0x20 && c != '\t' && c != '\r') return Refuse("binary bytes, no line of text", lines);
        }
    }
    XString word = FirstWord(line);
    if (lines == 1) {
        // A byte order mark may stand before the "I".
        if (word.size() >= 3 && word.compare(0, 3, "\xEF\xBB\xBF") == 0) word.erase(0, 3);
        if (word != "I" && word != "A") return Refuse("no \"I\" or \"A\" line at its start", lines);
        return true;
    }
    if (lines == 2) {
        int32_t v = 0;
        if (!ToCode(word, v) || v < kMinVersion) {
            return Refuse("no version line of format " + std::to_string(kMinVersion) + " or later", lines);
        }
        version = v;
        return true;
    }
    if (word.empty() || (line.size() == 1 && line[0] == '\0')) return true;
    int32_t code = 0;
    if (!ToCode(word, code)) return Refuse("\"" + word.substr(0, 20) + "\" is no row code", lines);
    if (code == 1 || code == 16 || code == 17) {
        inAirport = true;
    } else if (code == 99) {
        inAirport = false;
    } else if (!inAirport) {
        return Refuse("row " + std::to_string(code) + " outside an airport", lines);
    }
    lastCode = code;
    return true;
}

bool AptFileCheck::Finish()
{
    if (refused) return false;
    if (lines == 0) return Refuse("the file is empty", 0);
    if (lines < 2) return Refuse("no version line of format " + std::to_string(kMinVersion) + " or later", lines);
    if (lastCode != 99) return Refuse("no end marker \"99\" (the file ends short)", lines);
    return true;
}
