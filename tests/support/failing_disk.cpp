#include "support/failing_disk.h"

#include <sqlite3.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace testsupport {
namespace {

struct Armed {
    std::mutex mutex;
    std::string prefix;
    std::atomic<FailingDisk::Mode> mode{FailingDisk::Mode::Off};
};
Armed g_armed;
sqlite3_vfs* g_real = nullptr;
sqlite3_vfs g_vfs;

// Our part of an open file; the real file's part follows it in memory.
struct File {
    sqlite3_file base;
    sqlite3_file* real;
    const char* path;  // valid until xClose (SQLite's promise)
};

sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

FailingDisk::Mode ModeFor(const char* path)
{
    const FailingDisk::Mode mode = g_armed.mode.load();
    if (mode == FailingDisk::Mode::Off || !path)
        return FailingDisk::Mode::Off;
    std::lock_guard<std::mutex> lock(g_armed.mutex);
    if (g_armed.prefix.empty() || std::strncmp(path, g_armed.prefix.c_str(), g_armed.prefix.size()) != 0)
        return FailingDisk::Mode::Off;
    return mode;
}

int Close(sqlite3_file* f)
{
    sqlite3_file* real = Real(f);
    return real->pMethods ? real->pMethods->xClose(real) : SQLITE_OK;
}
int Read(sqlite3_file* f, void* buf, int n, sqlite3_int64 at)
{
    return Real(f)->pMethods->xRead(Real(f), buf, n, at);
}
int Write(sqlite3_file* f, const void* buf, int n, sqlite3_int64 at)
{
    switch (ModeFor(reinterpret_cast<File*>(f)->path)) {
    case FailingDisk::Mode::Full: return SQLITE_FULL;
    case FailingDisk::Mode::ReadOnly: return SQLITE_READONLY;
    case FailingDisk::Mode::Off: break;
    }
    return Real(f)->pMethods->xWrite(Real(f), buf, n, at);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) { return Real(f)->pMethods->xTruncate(Real(f), size); }
int Sync(sqlite3_file* f, int flags) { return Real(f)->pMethods->xSync(Real(f), flags); }
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); }
int Lock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
int Unlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); }
int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }
int ShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out)
{
    return Real(f)->pMethods->xShmMap(Real(f), page, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags)
{
    return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) { return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag); }
int Fetch(sqlite3_file* f, sqlite3_int64 at, int n, void** out)
{
    return Real(f)->pMethods->xFetch(Real(f), at, n, out);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 at, void* p) { return Real(f)->pMethods->xUnfetch(Real(f), at, p); }

// The methods of a wrapped file, at the real file's version.
sqlite3_io_methods MethodsFor(const sqlite3_io_methods* real)
{
    sqlite3_io_methods m{};
    m.iVersion = real->iVersion;
    m.xClose = Close;
    m.xRead = Read;
    m.xWrite = Write;
    m.xTruncate = Truncate;
    m.xSync = Sync;
    m.xFileSize = FileSize;
    m.xLock = Lock;
    m.xUnlock = Unlock;
    m.xCheckReservedLock = CheckReservedLock;
    m.xFileControl = FileControl;
    m.xSectorSize = SectorSize;
    m.xDeviceCharacteristics = DeviceCharacteristics;
    if (real->iVersion >= 2) {
        m.xShmMap = ShmMap;
        m.xShmLock = ShmLock;
        m.xShmBarrier = ShmBarrier;
        m.xShmUnmap = ShmUnmap;
    }
    if (real->iVersion >= 3) {
        m.xFetch = Fetch;
        m.xUnfetch = Unfetch;
    }
    return m;
}

// One method table per real table seen (the unix layer has a few).
const sqlite3_io_methods* Wrapped(const sqlite3_io_methods* real)
{
    static std::mutex mutex;
    static std::vector<std::pair<const sqlite3_io_methods*, std::unique_ptr<sqlite3_io_methods>>> tables;
    std::lock_guard<std::mutex> lock(mutex);
    for (const auto& [from, to] : tables)
        if (from == real)
            return to.get();
    tables.emplace_back(real, std::make_unique<sqlite3_io_methods>(MethodsFor(real)));
    return tables.back().second.get();
}

int Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags)
{
    File* f = reinterpret_cast<File*>(file);
    f->base.pMethods = nullptr;
    f->real = reinterpret_cast<sqlite3_file*>(f + 1);
    f->real->pMethods = nullptr;
    f->path = name;
    // A read-only folder: the database opens as SQLite opens a file it may
    // not write.
    if ((flags & SQLITE_OPEN_MAIN_DB) && ModeFor(name) == FailingDisk::Mode::ReadOnly)
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    const int rc = g_real->xOpen(g_real, name, f->real, flags, outFlags);
    if (f->real->pMethods)
        f->base.pMethods = Wrapped(f->real->pMethods);
    return rc;
}

}  // namespace

FailingDisk::FailingDisk()
{
    g_real = sqlite3_vfs_find(nullptr);
    g_vfs = *g_real;
    g_vfs.zName = "zl_failing_disk";
    g_vfs.szOsFile = static_cast<int>(sizeof(File)) + g_real->szOsFile;
    g_vfs.xOpen = Open;
    g_vfs.pNext = nullptr;
    sqlite3_vfs_register(&g_vfs, 1);
}

// Connections opened through the layer may outlive the object: its tables
// stay in static storage, and a healed layer only passes calls on.
FailingDisk::~FailingDisk()
{
    Heal();
    sqlite3_vfs_unregister(&g_vfs);
    sqlite3_vfs_register(g_real, 1);
}

void FailingDisk::Arm(const std::string& prefix, Mode mode)
{
    std::lock_guard<std::mutex> lock(g_armed.mutex);
    g_armed.prefix = prefix;
    g_armed.mode = prefix.empty() ? Mode::Off : mode;
}

}  // namespace testsupport
