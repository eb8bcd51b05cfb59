#include "game/import/apt_file_check.h"

#include <charconv>
#include <cstring>
#include <string>
#include <string_view>

#include "core/encoding.h"

namespace {

bool IsControl(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 && c != '\t' && c != '\r';
}

// A blank, and every byte below 0x20, which the reader takes as one.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 0x20; }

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

// A word for a message: at most 20 bytes of whole characters, control
// bytes shown as "?".
std::string Shown(std::string_view word)
{
    std::string shown = global_cut_to_bytes(word, 20);
    for (char& c : shown) {
        if (static_cast<unsigned char>(c) < 0x20) c = '?';
    }
    return shown;
}

}  // namespace

void AptFileCheck::BlankControlBytes(XString& line)
{
    for (char& c : line) {
        if (static_cast<unsigned char>(c) < 0x20) c = ' ';
    }
}

AptFileCheck::Verdict AptFileCheck::Refuse(const XString& why, uint32_t line)
{
    if (!refused) {
        refused = true;
        reason = why;
        badLine = line;
    }
    return Verdict::Refused;
}

AptFileCheck::Verdict AptFileCheck::Bad(const XString& why)
{
    rowReason = why;
    return Verdict::BadRow;
}

AptFileCheck::Verdict AptFileCheck::Line(const char* text, size_t size)
{
    ++lines;
    lineControl = false;
    lineCode = -1;
    if (refused) return Verdict::Refused;
    if (HasByteBelowBlank(text, size)) {
        lineControl = true;
        for (size_t i = 0; i < size; ++i) controlBytes += IsControl(text[i]) ? 1 : 0;
    }
    std::string_view word = FirstWord(text, size);
    if (lines == 1) {
        // A byte order mark may stand before the "I".
        if (word.substr(0, 3) == "\xEF\xBB\xBF") word.remove_prefix(3);
        if (word != "I" && word != "A") return Refuse("no \"I\" or \"A\" line at its start", lines);
        return Verdict::Ok;
    }
    if (lines == 2) {
        int32_t v = 0;
        if (!ToCode(word, v)) {
            return Refuse("no version line of format " + std::to_string(kMinVersion) + " or later", lines);
        }
        if (v < kMinVersion) {
            return Refuse("its format " + std::to_string(v) + " is older than the simulator reads (" +
                              std::to_string(kMinVersion) + " or later)",
                          lines);
        }
        version = v;
        return Verdict::Ok;
    }
    if (word.empty()) return Verdict::Ok;
    int32_t code = 0;
    if (!ToCode(word, code)) return Bad("\"" + Shown(word) + "\" is no row code");
    lastCode = code;
    lineCode = code;
    if (code == 1 || code == 16 || code == 17) {
        inAirport = true;
    } else if (code == 99) {
        inAirport = false;
    } else if (!inAirport) {
        return Bad("row " + std::to_string(code) + " outside an airport");
    }
    return Verdict::Ok;
}

bool AptFileCheck::Finish(uint32_t readAirports, uint32_t skippedAirports)
{
    if (refused) return false;
    if (lines == 0) return Refuse("the file is empty", 0) == Verdict::Ok;
    if (lines < 2) {
        return Refuse("no version line of format " + std::to_string(kMinVersion) + " or later", lines) == Verdict::Ok;
    }
    if (lastCode != 99) {
        return Refuse("the file ends short: no end marker \"99\" after its last row", lines) == Verdict::Ok;
    }
    if (skippedAirports > readAirports) {
        return Refuse(std::to_string(skippedAirports) + " airports cannot be read, " + std::to_string(readAirports) +
                          " can",
                      lines) == Verdict::Ok;
    }
    return true;
}
