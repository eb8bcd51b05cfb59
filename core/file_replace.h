// The one way a file is replaced whole, as an editor writes it:
// - a link is followed to the real file, which is written beside (the link
//   stays, its target changes);
// - a file without a write bit for this user is refused (also as root);
// - the new content goes into a temporary file of a name no other file
//   holds (".<name>.XXXXXX.tmp", made exclusive), which takes the old
//   file's mode (a new file: 0666 less the umask), is written whole and
//   synced, and only then is renamed over the file;
// - a file with a second hard link, or one that is no plain file (a
//   device), is written in place, its room taken before its first byte
//   changes, so the links stay one file.
#pragma once

#include <functional>
#include <string_view>
#include <sys/types.h>

#include "core/xstring.h"

// 0666 less the process's umask: the mode a new file of the game gets.
mode_t NewFileMode();

class FileReplacement {
public:
    // Writes the content to an open descriptor; false when a write failed.
    using Writer = std::function<bool(int fd)>;

    explicit FileReplacement(XString path);
    ~FileReplacement();  // an uncommitted temporary file is removed
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // Writes the new content (into the temporary file, or in place); the
    // file keeps its old content until Commit(). False with Error() set.
    bool Write(std::string_view bytes);
    bool Write(const Writer& writer);
    // Puts what Write() wrote in place; false (the old file whole, the
    // temporary file gone) when that fails.
    bool Commit();
    // Removes what Write() made; the file stays as it was.
    void Discard();

    // errno of the failure (EROFS for a read-only file), 0 when none.
    int Error() const { return error_; }
    bool ReadOnly() const { return readOnly_; }
    // The file written: the link's target when the path is a link.
    const std::string& RealPath() const { return real_; }
    // A short text of the failure for the logs.
    XString Why() const;

private:
    bool Resolve();
    bool Fail(int error);
    bool WriteInPlace();

    XString path_;
    std::string real_;
    std::string temp_;
    int error_ = 0;
    bool readOnly_ = false;
    bool inPlace_ = false;
    bool written_ = false;
};

// Replaces the file whole with bytes (see FileReplacement); on failure the
// file is as it was, the reason is in the event log and *error (when given)
// holds its errno.
bool ReplaceFileWhole(const XString& path, std::string_view bytes, int* error = nullptr);

// A log found at start: one that is a link is emptied through the link (the
// link and its target stay); a plain one is deleted. True when done or absent.
bool ClearLogFile(const XString& path);
