// Helpers of the schema tests: a database file in a temporary folder and a
// read-only look at it through SQLite directly.
#pragma once

#include <sqlite3.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/paths.h"
#include "database/local_db_data.h"
#include "db_test_env.h"

namespace schematest {

// Reads a database file with SQLite itself, independent of the game's classes.
class Inspector {
public:
    explicit Inspector(const std::string& path)
    {
        if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            throw std::runtime_error("cannot open " + path);
        }
    }
    ~Inspector() { sqlite3_close(db_); }
    Inspector(const Inspector&) = delete;
    Inspector& operator=(const Inspector&) = delete;

    // All rows of a query, every cell as text ("NULL" for a null).
    std::vector<std::vector<std::string>> Rows(const std::string& sql, const std::string& bind = {}) const
    {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
            throw std::runtime_error(std::string("prepare failed: ") + sqlite3_errmsg(db_) + " in " + sql);
        }
        if (!bind.empty()) {
            sqlite3_bind_text(stmt, 1, bind.c_str(), -1, SQLITE_TRANSIENT);
        }
        std::vector<std::vector<std::string>> rows;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            std::vector<std::string> row;
            for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
                const unsigned char* t = sqlite3_column_text(stmt, i);
                row.push_back(t == nullptr ? "NULL" : reinterpret_cast<const char*>(t));
            }
            rows.push_back(row);
        }
        sqlite3_finalize(stmt);
        return rows;
    }

    std::string One(const std::string& sql, const std::string& bind = {}) const
    {
        const auto rows = Rows(sql, bind);
        return rows.empty() || rows[0].empty() ? std::string("<none>") : rows[0][0];
    }

    bool HasTable(const std::string& name) const
    {
        return One("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = ?", name) == "1";
    }

private:
    sqlite3* db_ = nullptr;
};

// Runs statements on a database file with SQLite itself (fixtures only).
inline void Exec(const std::string& path, const std::string& sql)
{
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    char* err = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err);
    std::string msg = err != nullptr ? err : "";
    sqlite3_free(err);
    sqlite3_close(db);
    if (rc != SQLITE_OK) {
        throw std::runtime_error("fixture SQL failed: " + msg + " in " + sql);
    }
}

// A fresh simulator root and data folder for each test.
class DbTest : public ::testing::Test {
protected:
    std::unique_ptr<LocalDBData> Open(DB_TYPE kind) { return std::make_unique<LocalDBData>(kind, true); }
    std::string PathOf(DB_TYPE kind) const { return dbtest::DbEnv::DbFile(kind); }

    dbtest::DbEnv env_;
};

}  // namespace schematest
