#include "source/threads/readmp3.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <memory>

#include "core/errorlist.h"
#include "core/files.h"

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// The field's bytes up to its first zero byte.
std::string FieldText(const char* bytes, size_t length)
{
    const void* zero = std::memchr(bytes, '\0', length);
    return std::string(bytes, zero ? static_cast<const char*>(zero) - bytes : length);
}

// Opens a regular file for reading without ever blocking (a pipe or a
// device in the music folder is refused, not waited on).
std::FILE* OpenRegular(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        return nullptr;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    std::FILE* f = ::fdopen(fd, "rb");
    if (!f) {
        ::close(fd);
    }
    return f;
}

// The name ends with ".mp3" in any case, blanks after it allowed: every
// file the music scan lists as an MP3 gets its tag read.
bool IsMp3Name(const std::string& path)
{
    size_t end = path.size();
    while (end > 0 && path[end - 1] == ' ') {
        --end;
    }
    if (end < 4) {
        return false;
    }
    const char* want = ".mp3";
    for (size_t i = 0; i < 4; ++i) {
        if (std::tolower(static_cast<unsigned char>(path[end - 4 + i])) != want[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool ReadMP3::ReadId3v1Tag(const std::string& path, std::string& artist, std::string& title, std::string& album)
{
    // The reader never writes: read-only, so a write-protected file is read too.
    std::unique_ptr<std::FILE, FileCloser> file(OpenRegular(global_native_path(path)));
    if (!file) {
        error_log_write(2010271105u, XString("Error Opening File: " + path));
        return false;
    }
    if (!IsMp3Name(path)) {
        error_log_write(2010271107u, XString("ERROR! File Is Not An MP3 and Can Not Be Read: " + path));
        return false;
    }
    if (std::fseek(file.get(), 0, SEEK_END) != 0) {
        return false;
    }
    const long length = std::ftell(file.get());
    if (length < 128 || std::fseek(file.get(), length - 128, SEEK_SET) != 0) {
        return false;
    }
    char tag[128];
    if (std::fread(tag, 1, sizeof tag, file.get()) != sizeof tag || std::memcmp(tag, "TAG", 3) != 0) {
        return false;
    }
    title = FieldText(tag + 3, 30);
    artist = FieldText(tag + 33, 30);
    album = FieldText(tag + 63, 30);
    return true;
}
