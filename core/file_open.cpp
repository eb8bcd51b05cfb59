#include "core/file_open.h"

#include <algorithm>
#include <fstream>
#include <string>

#include "core/errorlist.h"
#include "core/language.h"

std::unique_ptr<std::istream> FileOpenPort::OpenRead(const XString& path)
{
    auto in = std::make_unique<std::ifstream>(path, std::ios::in | std::ios::binary);
    if (!in->is_open()) {
        return nullptr;
    }
    return in;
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
