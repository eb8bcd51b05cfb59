// Checks an apt.dat file line by line before its airports replace the stored
// ones: the "I" or "A" line, a version line of format 1000 or later, lines of
// text (no control bytes but tab and CR), rows whose code is a number, every
// row but the end marker after an airport header (and not between an end
// marker and the next header), and the end marker "99" as the last row.
#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>

#include "core/xstring.h"

class AptFileCheck {
public:
    // bytes: every byte of a line is looked at; without, only its row code
    // (for a second read of a file already checked whole).
    explicit AptFileCheck(bool bytes = true) : checkBytes(bytes) {}

    // One line, its line end removed; false once the file is refused.
    bool Line(const XString& line) { return Line(line.data(), line.size()); }
    bool Line(const char* text, size_t size);
    // Reads the stream to its end (or to the refused line) and checks it;
    // false when it is refused.
    bool Read(std::istream& in);
    // At the end of the file; false when it is refused.
    bool Finish();

    bool Refused() const { return refused; }
    // Why the file is refused, and the line (counted from 1) where.
    const XString& Reason() const { return reason; }
    uint32_t BadLine() const { return badLine; }
    uint32_t Lines() const { return lines; }
    // The version line's format number (0 before it was read).
    int32_t Version() const { return version; }

    // The version the reader takes at least.
    static constexpr int32_t kMinVersion = 1000;

private:
    bool Refuse(const XString& why, uint32_t line);

    bool checkBytes = true;
    uint32_t lines = 0;
    int32_t version = 0;
    bool refused = false;
    bool inAirport = false;
    int32_t lastCode = -1;  // of the last row that was not blank
    XString reason;
    uint32_t badLine = 0;
};
