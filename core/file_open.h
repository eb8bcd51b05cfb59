// The one place where the importers open the data files they read, so that
// tests can count and fail opens (Seam<FileOpenPort>).
#pragma once

#include <istream>
#include <memory>

#include "core/seam.h"
#include "core/xstring.h"

class FileOpenPort {
public:
    virtual ~FileOpenPort() = default;
    // Opens path for binary reading without blocking; null when it cannot be
    // opened or is no regular file (a FIFO, a device, a folder).
    virtual std::unique_ptr<std::istream> OpenRead(const XString& path);
};

// Opens path through the installed port. A file that does not open is logged
// (2004160213, as FileReadWrite does) and gives null.
std::unique_ptr<std::istream> global_open_read(const XString& path);

// Reads the next line into out without its line end ("\n", and a "\r"
// before it); false at the end of the stream.
bool global_read_line(std::istream& in, XString& out);

// The number of lines of the stream from its current position (a last line
// without a line end counts); the stream is rewound to where it was.
uint32_t global_count_lines(std::istream& in);
