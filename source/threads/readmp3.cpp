#include "source/threads/readmp3.h"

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

}  // namespace

bool ReadMP3::ReadId3v1Tag(const std::string& path, std::string& artist, std::string& title, std::string& album)
{
    // The reader never writes: read-only, so a write-protected file is read too.
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(global_native_path(path).c_str(), "rb"));
    if (!file) {
        error_log_write(2010271105u, XString("Error Opening File: " + path));
        return false;
    }
    if (path.size() < 4 || path.compare(path.size() - 4, 4, ".mp3") != 0) {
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
