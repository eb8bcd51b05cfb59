// Connections a thread keeps open between uses of a database file. Opening a
// file and reading its schema (a few hundred tables and indexes) costs far
// more than most statements, so LocalDBData hands its connection back here
// when it ends and the next LocalDBData of the same file on the same thread
// takes it. Each thread keeps its own; nothing is shared between threads.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

class CppSQLite3DB;

namespace idle_connections {

// The identity of a file (device and inode); unset when it is missing.
struct FileId {
    uint64_t dev = 0;
    uint64_t ino = 0;
    bool set = false;
    bool operator==(const FileId&) const = default;
};
FileId IdentityOf(const std::string& path);

// This thread's idle connection to path, when the file there is still the one
// it opened (a file deleted or put in place since is never read through an
// old connection); else null. id receives the connection's file identity.
std::unique_ptr<CppSQLite3DB> Take(const std::string& path, FileId& id);

// Keeps conn for this thread's next use of path, or closes it when it is not
// clean: a transaction or a statement still open, a database attached,
// database work being stopped, or reuse refused by the caller. Beyond
// kPerFile connections of one file or kPerThread in all, the longest idle is
// closed.
void Give(const std::string& path, FileId id, std::unique_ptr<CppSQLite3DB> conn);
inline constexpr size_t kPerFile = 2;
inline constexpr size_t kPerThread = 8;

// Closes this thread's idle connections (the plug-in's stop, tests).
void CloseAll();
// This thread's idle connections.
size_t Count();

}  // namespace idle_connections
