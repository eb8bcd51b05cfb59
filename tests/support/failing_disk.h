// A full disk or a read-only data folder as SQLite meets them: a file layer
// (VFS) over the default one, made the default while the object lives, so
// that every connection opened from then on goes through it. Armed with a
// path prefix, files whose path begins with it fail their writes with
// SQLITE_FULL (Full), or open read-only and refuse writes with
// SQLITE_READONLY (ReadOnly). One object at a time; process-wide.
#pragma once

#include <string>

namespace testsupport {

class FailingDisk {
public:
    enum class Mode { Off, Full, ReadOnly };

    FailingDisk();
    ~FailingDisk();
    FailingDisk(const FailingDisk&) = delete;
    FailingDisk& operator=(const FailingDisk&) = delete;

    // Files under prefix fail as mode says; Off (or an empty prefix) heals them.
    void Arm(const std::string& prefix, Mode mode);
    void Heal() { Arm("", Mode::Off); }
};

}  // namespace testsupport
