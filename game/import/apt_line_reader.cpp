#include "game/import/apt_line_reader.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr size_t kBlock = 1 << 20;

}  // namespace

AptLineReader::AptLineReader(std::istream& in, uint64_t byteLimit) : source(in.rdbuf()), limit(byteLimit)
{
    buffer.resize(kBlock);
}

bool AptLineReader::Fill()
{
    if (ended || source == nullptr) {
        ended = true;
        return false;
    }
    // Room behind the kept bytes: they move to the front, and a line longer
    // than the buffer doubles it (never past what the limit lets in).
    if (begin > 0) {
        std::memmove(buffer.data(), buffer.data() + begin, end - begin);
        end -= begin;
        begin = 0;
    }
    if (end == buffer.size()) {
        buffer.resize(buffer.size() * 2);
    }
    // One byte past the limit tells a stream that holds more.
    const uint64_t allowed = limit + 1 - std::min(bytesRead, limit + 1);
    const size_t room = static_cast<size_t>(std::min<uint64_t>(buffer.size() - end, allowed));
    if (room == 0) {
        overLimit = true;
        ended = true;
        return false;
    }
    // What the stream has at hand, or one more of its blocks; a stream that
    // hands out a line at a time is read a line at a time.
    std::streamsize avail = source->in_avail();
    if (avail <= 0) {
        if (avail < 0 || source->sgetc() == std::char_traits<char>::eof()) {
            ended = true;
            return false;
        }
        avail = std::max<std::streamsize>(source->in_avail(), 1);
    }
    const std::streamsize got =
        source->sgetn(buffer.data() + end, std::min<std::streamsize>(avail, static_cast<std::streamsize>(room)));
    if (got <= 0) {
        ended = true;
        return false;
    }
    end += static_cast<size_t>(got);
    bytesRead += static_cast<uint64_t>(got);
    if (bytesRead > limit) {
        overLimit = true;
        ended = true;
        return false;
    }
    return true;
}

bool AptLineReader::Next(std::string_view& line)
{
    for (;;) {
        const char* base = buffer.data();
        const void* nl = std::memchr(base + begin + searched, '\n', end - begin - searched);
        if (nl != nullptr) {
            const size_t at = static_cast<size_t>(static_cast<const char*>(nl) - base);
            size_t len = at - begin;
            if (len > 0 && base[begin + len - 1] == '\r') --len;
            line = std::string_view(base + begin, len);
            begin = at + 1;
            searched = 0;
            return true;
        }
        searched = end - begin;
        if (!Fill()) {
            if (overLimit || begin == end) {
                return false;
            }
            // A last line without a line end.
            const char* rest = buffer.data() + begin;
            size_t len = end - begin;
            if (rest[len - 1] == '\r') --len;
            line = std::string_view(rest, len);
            begin = end;
            searched = 0;
            return true;
        }
    }
}
