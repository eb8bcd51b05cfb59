#include "game/import/apt_file_check.h"

#include <charconv>
#include <cstring>
#include <string>
#include <string_view>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// The first word of a line (blanks, tabs and a trailing CR around it gone).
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

// A byte below 0x20 other than tab and CR. Eight bytes at a time: a word
// without any byte below 0x20 is passed at once.
bool HasControlByte(const char* text, size_t size)
{
    constexpr uint64_t kOnes = 0x0101010101010101ull;
    constexpr uint64_t kHigh = 0x8080808080808080ull;
    size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        uint64_t word = 0;
        std::memcpy(&word, text + i, 8);
        if (((word - kOnes * 0x20) & ~word & kHigh) == 0) continue;
        for (size_t k = i; k < i + 8; ++k) {
            const auto u = static_cast<unsigned char>(text[k]);
            if (u < 0x20 && u != '\t' && u != '\r') return true;
        }
    }
    for (; i < size; ++i) {
        const auto u = static_cast<unsigned char>(text[i]);
        if (u < 0x20 && u != '\t' && u != '\r') return true;
    }
    return false;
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

bool AptFileCheck::Line(const char* text, size_t size)
{
    ++lines;
    if (refused) return false;
    // A lone NUL reads as an empty line.
    const bool loneNul = size == 1 && text[0] == '\0';
    if (checkBytes && !loneNul && HasControlByte(text, size)) return Refuse("binary bytes, no line of text", lines);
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

bool AptFileCheck::Read(std::istream& in)
{
    // Blocks, not lines: the file is only looked at here.
    std::string carry;
    char buffer[1 << 16];
    while (in && !refused) {
        in.read(buffer, sizeof buffer);
        const auto got = static_cast<size_t>(in.gcount());
        if (got == 0) break;
        size_t start = 0;
        while (start < got) {
            const void* found = std::memchr(buffer + start, '\n', got - start);
            if (!found) {
                carry.append(buffer + start, got - start);
                break;
            }
            const size_t end = static_cast<size_t>(static_cast<const char*>(found) - buffer);
            if (carry.empty()) {
                Line(buffer + start, end - start);
            } else {
                carry.append(buffer + start, end - start);
                Line(carry.data(), carry.size());
                carry.clear();
            }
            if (refused) return false;
            start = end + 1;
        }
    }
    if (!carry.empty()) Line(carry.data(), carry.size());
    return Finish();
}

bool AptFileCheck::Finish()
{
    if (refused) return false;
    if (lines == 0) return Refuse("the file is empty", 0);
    if (lines < 2) return Refuse("no version line of format " + std::to_string(kMinVersion) + " or later", lines);
    if (lastCode != 99) return Refuse("no end marker \"99\" (the file ends short)", lines);
    return true;
}
