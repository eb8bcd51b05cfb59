#include "game/import/apt_file_check.h"

#include <charconv>
#include <cstring>
#include <string>
#include <string_view>

namespace {

bool IsControl(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 && c != '\t' && c != '\r';
}

// A blank, and every byte below 0x20 but NUL, which the reader takes as one.
bool IsBlank(char c) { return c == ' ' || (static_cast<unsigned char>(c) < 0x20 && c != '\0'); }

// The first word of a line (blanks around it gone).
std::string_view FirstWord(const char* text, size_t size)
{
    size_t start = 0;
    while (start < size && IsBlank(text[start])) ++start;
    size_t end = start;
    while (end < size && !IsBlank(text[end])) ++end;
    return std::string_view(text + start, end - start);
}

// A row code: digits only.
bool ToCode(std::string_view word, int32_t& code)
{
    if (word.empty() || word.size() > 9) return false;
    for (char c : word) {
        if (c < '0' || c > '9') return false;
    }
    std::from_chars(word.data(), word.data() + word.size(), code);
    return true;
}

// Any byte below 0x20, eight bytes at a time: a word without one is passed
// at once.
bool HasByteBelowBlank(const char* text, size_t size)
{
    constexpr uint64_t kOnes = 0x0101010101010101ull;
    constexpr uint64_t kHigh = 0x8080808080808080ull;
    size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        uint64_t word = 0;
        std::memcpy(&word, text + i, 8);
        if (((word - kOnes * 0x20) & ~word & kHigh) != 0) return true;
    }
    for (; i < size; ++i) {
        if (static_cast<unsigned char>(text[i]) < 0x20) return true;
    }
    return false;
}

}  // namespace

void AptFileCheck::BlankControlBytes(XString& line)
{
    for (char& c : line) {
        if (static_cast<unsigned char>(c) < 0x20) c = ' ';
    }
}

bool AptFileCheck::Refuse(const XString& why, uint32_t line)
{
    if (!refused) {
        refused = true;
        reason = why;
        badLine = line;
    }
    return false;
}

bool AptFileCheck::Line(const char* text, size_t size)
{
    ++lines;
    lineControl = false;
    if (refused) return false;
    // A lone NUL reads as an empty line.
    const bool loneNul = size == 1 && text[0] == '\0';
    if (!loneNul && HasByteBelowBlank(text, size)) {
        lineControl = true;
        uint32_t odd = 0;
        bool nul = false;
        for (size_t i = 0; i < size; ++i) {
            if (!IsControl(text[i])) continue;
            nul = nul || text[i] == '\0';
            ++odd;
        }
        if (nul || odd > kMaxControlBytes) return Refuse("binary bytes, no line of text", lines);
        controlBytes += odd;
    }
    std::string_view word = FirstWord(text, size);
    if (lines == 1) {
        // A byte order mark may stand before the "I".
        if (word.substr(0, 3) == "\xEF\xBB\xBF") word.remove_prefix(3);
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
    if (word.empty() || loneNul) return true;
    int32_t code = 0;
    if (!ToCode(word, code)) return Refuse("\"" + std::string(word.substr(0, 20)) + "\" is no row code", lines);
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
