#include "core/file_open.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <ext/stdio_filebuf.h>
#include <string>

#include "core/errorlist.h"
#include "core/language.h"

namespace {

// A stream over a file opened by its descriptor, which it closes.
class DescriptorStream : public std::istream {
public:
    explicit DescriptorStream(int fd) : std::istream(nullptr), buf_(fd, std::ios::in | std::ios::binary)
    {
        rdbuf(&buf_);
    }

private:
    __gnu_cxx::stdio_filebuf<char> buf_;
};

}  // namespace

std::unique_ptr<std::istream> FileOpenPort::OpenRead(const XString& path)
{
    // Opened without waiting (a FIFO put in a file's place would block the
    // open), and read only when it is a regular file.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return nullptr;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return std::make_unique<DescriptorStream>(fd);
}

std::unique_ptr<std::istream> global_open_read(const XString& path)
{
    std::unique_ptr<std::istream> in;
    try {
        in = Seam<FileOpenPort>::Get().OpenRead(path);
    } catch (...) {
        in.reset();
    }
    if (!in) {
        error_log_write(2004160213u, global_get_text(1) + " " + path + " could not be opened");
    }
    return in;
}

bool global_read_line(std::istream& in, XString& out)
{
    if (!std::getline(in, static_cast<std::string&>(out))) {
        out.clear();
        return false;
    }
    if (!out.empty() && out.back() == '\r') {
        out.pop_back();
    }
    return true;
}

uint32_t global_count_lines(std::istream& in)
{
    const std::streampos start = in.tellg();
    uint32_t lines = 0;
    bool open = false;  // characters after the last line end
    char buffer[1 << 16];
    while (in) {
        in.read(buffer, sizeof buffer);
        const std::streamsize got = in.gcount();
        if (got <= 0) {
            break;
        }
        lines += static_cast<uint32_t>(std::count(buffer, buffer + got, '\n'));
        open = buffer[got - 1] != '\n';
    }
    if (open) {
        ++lines;
    }
    in.clear();
    in.seekg(start);
    return lines;
}
