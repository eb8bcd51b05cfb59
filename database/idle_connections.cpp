#include "database/idle_connections.h"

#include <sys/stat.h>

#include <sqlite3.h>

#include <algorithm>
#include <vector>

#include "database/cppsqlite3.h"
#include "database/db_state.h"

namespace idle_connections {

namespace {

struct Idle {
    std::string path;
    FileId id;
    std::unique_ptr<CppSQLite3DB> conn;
    uint64_t since = 0;
};

struct ThreadIdle {
    std::vector<Idle> entries;
    uint64_t clock = 0;
};

thread_local ThreadIdle t_idle;

// True when nothing of the connection outlives its last use: no transaction,
// no statement stepping, no attached database.
bool Clean(CppSQLite3DB& conn)
{
    sqlite3* h = conn.Handle();
    if (!h || !sqlite3_get_autocommit(h))
        return false;
    if (sqlite3_db_name(h, 2) != nullptr)
        return false;
    for (sqlite3_stmt* s = sqlite3_next_stmt(h, nullptr); s; s = sqlite3_next_stmt(h, s)) {
        if (sqlite3_stmt_busy(s))
            return false;
    }
    return true;
}

}  // namespace

FileId IdentityOf(const std::string& path)
{
    FileId id;
    struct stat st{};
    if (::stat(path.c_str(), &st) == 0) {
        id.dev = static_cast<uint64_t>(st.st_dev);
        id.ino = static_cast<uint64_t>(st.st_ino);
        id.set = true;
    }
    return id;
}

std::unique_ptr<CppSQLite3DB> Take(const std::string& path, FileId& id)
{
    auto& entries = t_idle.entries;
    if (entries.empty())
        return nullptr;
    // The most recently given back first: its pages are the warmest.
    auto best = entries.end();
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        if (it->path == path && (best == entries.end() || it->since > best->since))
            best = it;
    }
    if (best == entries.end())
        return nullptr;
    Idle taken = std::move(*best);
    entries.erase(best);
    const FileId now = IdentityOf(path);
    if (!now.set || now != taken.id) {
        // Deleted or replaced: the old connection would read the old file.
        taken.conn.reset();
        return nullptr;
    }
    taken.conn->PrepareForReuse();
    id = taken.id;
    return std::move(taken.conn);
}

void Give(const std::string& path, FileId id, std::unique_ptr<CppSQLite3DB> conn)
{
    if (!conn)
        return;
    if (!id.set || IsDatabaseWorkInterrupted() || !Clean(*conn))
        return;  // conn closes here
    conn->StopWhen(nullptr);
    auto& entries = t_idle.entries;
    auto countAndOldest = [&](auto matches) {
        auto oldest = entries.end();
        size_t n = 0;
        for (auto it = entries.begin(); it != entries.end(); ++it) {
            if (!matches(*it))
                continue;
            ++n;
            if (oldest == entries.end() || it->since < oldest->since)
                oldest = it;
        }
        return std::make_pair(n, oldest);
    };
    auto [sameFile, oldestOfFile] = countAndOldest([&](const Idle& e) { return e.path == path; });
    if (sameFile >= kPerFile)
        entries.erase(oldestOfFile);
    auto [all, oldest] = countAndOldest([](const Idle&) { return true; });
    if (all >= kPerThread)
        entries.erase(oldest);
    entries.push_back(Idle{path, id, std::move(conn), ++t_idle.clock});
}

void CloseAll()
{
    t_idle.entries.clear();
}

size_t Count()
{
    return t_idle.entries.size();
}

}  // namespace idle_connections
