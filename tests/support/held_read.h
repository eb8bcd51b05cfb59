// Another connection in the middle of a read of a game database: it holds
// the database as a reader holds it until its read ends, so a write on
// another connection meets a busy database.
#pragma once

#include <sqlite3.h>

#include <cstdint>

#include "core/paths.h"

namespace testsupport {

class HeldRead {
public:
    explicit HeldRead(uint32_t kind) {
        XString path;
        global_get_db_file_path(static_cast<int>(kind), path);
        if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) return;
        held_ = sqlite3_exec(db_, "BEGIN; SELECT COUNT(*) FROM sqlite_master;", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~HeldRead() {
        if (held_) sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
    }
    HeldRead(const HeldRead&) = delete;
    HeldRead& operator=(const HeldRead&) = delete;
    bool Held() const { return held_; }

private:
    sqlite3* db_ = nullptr;
    bool held_ = false;
};

// Another connection in the middle of a write of a game database (BEGIN
// EXCLUSIVE): a read or a write on another connection meets a busy database
// until it ends.
class HeldWrite {
public:
    explicit HeldWrite(uint32_t kind) {
        XString path;
        global_get_db_file_path(static_cast<int>(kind), path);
        if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) return;
        held_ = sqlite3_exec(db_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~HeldWrite() {
        if (held_) sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
    }
    HeldWrite(const HeldWrite&) = delete;
    HeldWrite& operator=(const HeldWrite&) = delete;
    bool Held() const { return held_; }

private:
    sqlite3* db_ = nullptr;
    bool held_ = false;
};

}  // namespace testsupport
