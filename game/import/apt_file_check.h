// Checks the frame of an apt.dat file line by line while its airports are
// read: the "I" or "A" line, a version line of format 1000 or later, rows
// whose code is a number, every row but the end marker inside an airport,
// and the end marker "99" as the last row.
//
// A row that breaks the frame costs only its airport (the reader skips it);
// the file is refused only where it is no file of this format: no "I"/"A"
// line, no version line, no end marker at its end, or more unreadable
// airports than readable ones.
//
// Two refusals follow the simulator rather than the file: a format below
// 1000 is refused because the simulator reads apt.dat 1000 and later (format
// 850 was read only up to version 10.52), so the airports of such a file are
// not in the simulator; and a file without its end marker is taken as cut
// short, so that part of a file never replaces the airports stored from it.
//
// Every byte below 0x20 of a line (its LF end, and a CR before it, already
// gone) reads as a blank, whatever their number and place: real files carry
// control bytes in names now and then, and the simulator reads them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/xstring.h"

class AptFileCheck {
public:
    enum class Verdict {
        Ok,       // a line to read (or to pass over: blank, the two first lines)
        BadRow,   // a row that cannot be read: its airport is skipped (RowReason)
        Refused,  // the file is no apt.dat: nothing of it is stored
    };

    // One line, its line end removed.
    Verdict Line(const XString& line) { return Line(line.data(), line.size()); }
    Verdict Line(const char* text, size_t size);
    // At the end of the file, with the airports read whole and those skipped
    // for a row that cannot be read; false when the file is refused.
    bool Finish(uint32_t readAirports, uint32_t skippedAirports);

    bool Refused() const { return refused; }
    // Why the file is refused, and the line (counted from 1) where.
    const XString& Reason() const { return reason; }
    uint32_t BadLine() const { return badLine; }
    // Why the last line is a bad row.
    const XString& RowReason() const { return rowReason; }
    uint32_t Lines() const { return lines; }
    // The row code of the last line when it is a row (its verdict Ok or a
    // bad row of a known code); -1 for a blank line and the file's first two
    // lines, and for a first word that is no code.
    int32_t Code() const { return lineCode; }
    // The version line's format number (0 before it was read).
    int32_t Version() const { return version; }
    // The last line held a byte below 0x20 (a tab included): the reader
    // blanks them before it splits the line.
    bool LineHasControlBytes() const { return lineControl; }
    // Bytes below 0x20 other than tab and CR in the lines taken so far.
    uint32_t ControlBytes() const { return controlBytes; }

    // Every byte below 0x20 of line (NUL, tab and CR included) becomes a blank.
    static void BlankControlBytes(XString& line);

    // The version the reader takes at least.
    static constexpr int32_t kMinVersion = 1000;

private:
    Verdict Refuse(const XString& why, uint32_t line);
    Verdict Bad(const XString& why);

    uint32_t lines = 0;
    int32_t version = 0;
    bool refused = false;
    bool inAirport = false;
    bool lineControl = false;
    uint32_t controlBytes = 0;
    int32_t lastCode = -1;  // of the last row that was not blank
    int32_t lineCode = -1;  // of the last line
    XString reason;
    XString rowReason;
    uint32_t badLine = 0;
};
