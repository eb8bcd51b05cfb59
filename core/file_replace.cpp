#include "core/file_replace.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "core/errorlist.h"
#include "core/files.h"

namespace {

constexpr int kMaxLinks = 40;  // as the kernel follows them
constexpr size_t kMaxName = 255;
constexpr char kTempTail[] = ".XXXXXX.tmp";
constexpr int kTempSuffix = 4;  // ".tmp"

std::string folder_of(const std::string& path) {
    const size_t cut = path.rfind('/');
    if (cut == std::string::npos) return ".";
    return cut == 0 ? std::string("/") : path.substr(0, cut);
}

std::string name_of(const std::string& path) {
    const size_t cut = path.rfind('/');
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

bool write_all(int fd, std::string_view bytes) {
    for (size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = ENOSPC;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// No write bit for this user in the file's mode. Root, whom the system lets
// write anyway, is held to the bits as well.
bool read_only_by_mode(const struct stat& st) {
    const uid_t me = ::geteuid();
    if (me == 0) return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
    if (st.st_uid == me) return (st.st_mode & S_IWUSR) == 0;
    if (st.st_gid == ::getegid()) return (st.st_mode & S_IWGRP) == 0;
    return (st.st_mode & S_IWOTH) == 0;
}

void sync_folder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

mode_t NewFileMode() {
    // The umask read without changing it (a change would race other threads).
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("Umask:", 0) != 0) continue;
        const unsigned long mask = std::strtoul(line.c_str() + 6, nullptr, 8);
        return static_cast<mode_t>(0666 & ~mask);
    }
    return 0644;
}

FileReplacement::FileReplacement(XString path) : path_(std::move(path)) {}

FileReplacement::~FileReplacement() { Discard(); }

XString FileReplacement::Why() const {
    if (readOnly_) return "the file is read-only: " + path_;
    return std::string(std::strerror(error_)) + ": " + path_;
}

bool FileReplacement::Fail(int error) {
    error_ = error == 0 ? EIO : error;
    Discard();
    return false;
}

// The real file behind the path's links; whether it is read-only, written in
// place or replaced through a temporary file.
bool FileReplacement::Resolve() {
    std::string at = global_native_path(path_);
    if (at.empty()) return Fail(ENOENT);
    struct stat st {};
    for (int hops = 0;; ++hops) {
        if (::lstat(at.c_str(), &st) != 0) {
            if (errno != ENOENT) return Fail(errno);
            real_ = at;  // a new file (also the missing target of a link)
            return true;
        }
        if (!S_ISLNK(st.st_mode)) break;
        if (hops == kMaxLinks) return Fail(ELOOP);
        char target[PATH_MAX];
        const ssize_t n = ::readlink(at.c_str(), target, sizeof target - 1);
        if (n < 0) return Fail(errno);
        const std::string next(target, static_cast<size_t>(n));
        at = next.front() == '/' ? next : folder_of(at) + "/" + next;
    }
    real_ = at;
    if (S_ISDIR(st.st_mode)) return Fail(EISDIR);
    if (read_only_by_mode(st) || (::access(at.c_str(), W_OK) != 0 && (errno == EACCES || errno == EROFS))) {
        readOnly_ = true;
        return Fail(EROFS);
    }
    inPlace_ = !S_ISREG(st.st_mode) || st.st_nlink > 1;
    return true;
}

bool FileReplacement::Write(std::string_view bytes) {
    return Write([bytes](int fd) { return write_all(fd, bytes); });
}

bool FileReplacement::Write(const Writer& writer) {
    Discard();
    error_ = 0;
    readOnly_ = false;
    inPlace_ = false;
    if (!Resolve()) return false;
    struct stat old {};
    const bool exists = ::stat(real_.c_str(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode)) {
        // A device or a pipe: written as it is opened, nothing beside it; a
        // pipe nobody reads is refused rather than waited for.
        const int fd = ::open(real_.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
        if (fd < 0) return Fail(errno);
        errno = 0;
        bool ok = writer(fd);
        const int err = errno;
        if (::close(fd) != 0 && ok) return Fail(errno);
        if (!ok) return Fail(err);
        written_ = true;
        return true;
    }
    std::string name = name_of(real_);
    const size_t room = kMaxName - 1 - (sizeof kTempTail - 1);
    if (name.size() > room) name.resize(room);
    temp_ = folder_of(real_) + "/." + name + kTempTail;
    const int fd = ::mkstemps(temp_.data(), kTempSuffix);
    if (fd < 0) {
        const int err = errno;
        temp_.clear();
        return Fail(err);
    }
    if (exists) {
        if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
            // the owner is kept where this user may give it
        }
        ::fchmod(fd, old.st_mode & 0777);
    } else {
        ::fchmod(fd, NewFileMode());
    }
    errno = 0;
    bool ok = writer(fd);
    int err = errno;
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        err = errno;
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (!ok) return Fail(err);
    written_ = true;
    return true;
}

// The temporary file's bytes copied over the file's own, its room taken
// first: a full disk stops the copy before the first byte changes.
bool FileReplacement::WriteInPlace() {
    const int in = ::open(temp_.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return Fail(errno);
    struct stat st {};
    if (::fstat(in, &st) != 0) {
        const int err = errno;
        ::close(in);
        return Fail(err);
    }
    const int out = ::open(real_.c_str(), O_WRONLY | O_CLOEXEC);
    if (out < 0) {
        const int err = errno;
        ::close(in);
        return Fail(err);
    }
    int err = st.st_size > 0 ? ::posix_fallocate(out, 0, st.st_size) : 0;
    char buffer[64 * 1024];
    while (err == 0) {
        const ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) err = errno;
        if (n <= 0) break;
        if (!write_all(out, std::string_view(buffer, static_cast<size_t>(n)))) err = errno;
    }
    if (err == 0 && ::ftruncate(out, st.st_size) != 0) err = errno;
    if (err == 0 && ::fsync(out) != 0) err = errno;
    if (::close(out) != 0 && err == 0) err = errno;
    ::close(in);
    if (err != 0) return Fail(err);
    ::unlink(temp_.c_str());
    temp_.clear();
    return true;
}

bool FileReplacement::Commit() {
    if (!written_) return error_ == 0 ? Fail(EINVAL) : false;
    written_ = false;
    if (temp_.empty()) return true;  // written straight to a device
    if (inPlace_) return WriteInPlace();
    if (::rename(temp_.c_str(), real_.c_str()) != 0) return Fail(errno);
    temp_.clear();
    sync_folder(folder_of(real_));
    return true;
}

void FileReplacement::Discard() {
    if (!temp_.empty()) ::unlink(temp_.c_str());
    temp_.clear();
    written_ = false;
}

bool ReplaceFileWhole(const XString& path, std::string_view bytes, int* error) {
    FileReplacement file(path);
    const bool ok = file.Write(bytes) && file.Commit();
    if (!ok) event_log_write("File not written: " + file.Why());
    if (error != nullptr) *error = ok ? 0 : file.Error();
    return ok;
}

bool ClearLogFile(const XString& path) {
    const std::string native = global_native_path(path);
    struct stat st {};
    if (::lstat(native.c_str(), &st) != 0) return errno == ENOENT;
    if (!S_ISLNK(st.st_mode)) return global_del_file(path);
    // Emptied through the link: the player's link and its target stay.
    const int fd = ::open(native.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return errno == ENOENT;
    ::close(fd);
    return true;
}
