// Checks an apt.dat file line by line while its airports are read: the "I"
// or "A" line, a version line of format 1000 or later, lines of text, rows
// whose code is a number, every row but the end marker after an airport
// header (and not between an end marker and the next header), and the end
// marker "99" as the last row.
//
// A line is text when it holds no NUL (a line of a lone NUL reads as empty)
// and at most kMaxControlBytes other bytes below 0x20 (tab and CR not
// counted): real files carry a stray control byte in a name now and then,
// and the simulator reads them. Such bytes count as blanks, here and in the
// reader (BlankControlBytes).
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/xstring.h"

class AptFileCheck {
public:
    // One line, its line end removed; false once the file is refused.
    bool Line(const XString& line) { return Line(line.data(), line.size()); }
    bool Line(const char* text, size_t size);
    // At the end of the file; false when it is refused.
    bool Finish();

    bool Refused() const { return refused; }
    // Why the file is refused, and the line (counted from 1) where.
    const XString& Reason() const { return reason; }
    uint32_t BadLine() const { return badLine; }
    uint32_t Lines() const { return lines; }
    // The version line's format number (0 before it was read).
    int32_t Version() const { return version; }
    // The last line held a byte below 0x20 (a tab included): the reader
    // blanks them before it splits the line.
    bool LineHasControlBytes() const { return lineControl; }
    // Control bytes other than tab and CR in the lines taken so far.
    uint32_t ControlBytes() const { return controlBytes; }

    // Every byte below 0x20 of line (tabs and CRs included) becomes a blank.
    static void BlankControlBytes(XString& line);

    // The version the reader takes at least.
    static constexpr int32_t kMinVersion = 1000;
    // More control bytes than this in one line are no text.
    static constexpr uint32_t kMaxControlBytes = 3;

private:
    bool Refuse(const XString& why, uint32_t line);

    uint32_t lines = 0;
    int32_t version = 0;
    bool refused = false;
    bool inAirport = false;
    bool lineControl = false;
    uint32_t controlBytes = 0;
    int32_t lastCode = -1;  // of the last row that was not blank
    XString reason;
    uint32_t badLine = 0;
};
