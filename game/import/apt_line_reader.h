// Reads the lines of a stream in large blocks, up to a number of bytes: what
// it reads is bounded by the bytes it has taken, whatever the stream's shape
// (a file that grows while it is read, a line without end).
#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <string_view>
#include <vector>

class AptLineReader {
public:
    // limit: the most bytes read from in.
    AptLineReader(std::istream& in, uint64_t limit);

    // The next line without its line end ("\n", and a "\r" before it); it
    // stays valid until the next call. false at the end of the stream, or
    // when the stream holds more than limit bytes (OverLimit).
    bool Next(std::string_view& line);

    bool OverLimit() const { return overLimit; }
    uint64_t BytesRead() const { return bytesRead; }

private:
    // Reads more behind the bytes kept; false when nothing came.
    bool Fill();

    std::streambuf* source;
    uint64_t limit;
    uint64_t bytesRead = 0;
    bool ended = false;
    bool overLimit = false;
    std::vector<char> buffer;
    size_t begin = 0;  // of the bytes not yet handed out
    size_t end = 0;    // of the bytes read
    size_t searched = 0;  // bytes from begin known to hold no line end
};
