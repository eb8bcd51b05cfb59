// A fake simulator root in a temporary folder for database tests: the plug-in
// folder (logs, "init_data"), the data folder with its databases, the database
// layer's state reset with short busy waits, and readers of the SQL log.
#pragma once

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "core/paths.h"
#include "database/cppsqlite3.h"
#include "database/db_state.h"
#include "support/sim_root.h"

namespace dbtest {

class DbEnv : public testsupport::FakeSimRoot {
public:
    explicit DbEnv(int version = 12000) : FakeSimRoot(version, "64/data")
    {
        setenv("HOME", (tmp.str() + "/home").c_str(), 1);
        ResetDatabaseState();
        CppSQLite3DB::SetDefaultBusyTimeout(0);
        CppSQLite3DB::SetRetryWait(std::chrono::milliseconds(1));
    }
    ~DbEnv() { ResetDatabaseState(); }

    static std::string DbFile(int kind)
    {
        XString utf8;
        global_get_db_file_path(kind, utf8);
        return utf8;
    }

    static std::string Read(const std::string& path) { return testsupport::read_file(path); }

    // The lines of "sql.log" without their time stamps.
    std::vector<std::string> SqlLog() const
    {
        std::vector<std::string> lines;
        std::istringstream in(Read(plugin() + "sql.log"));
        std::string line;
        while (std::getline(in, line)) {
            // "dd-mm-yyyy hh:mm:ss: " precedes the text.
            lines.push_back(line.size() > 21 ? line.substr(21) : line);
        }
        return lines;
    }

    void ClearSqlLog() const { std::filesystem::remove(plugin() + "sql.log"); }
};

}  // namespace dbtest
