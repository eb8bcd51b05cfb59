// A fake simulator root in a temporary folder for database tests: the plug-in
// folder (logs, "init_data"), the data folder with its databases, short busy
// waits, and readers of the SQL log.
#pragma once

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "core/ini.h"
#include "core/paths.h"
#include "core/units.h"
#include "database/cppsqlite3.h"
#include "game/settings.h"
#include "support/temp_dir.h"

namespace dbtest {

class DbEnv {
public:
    explicit DbEnv(int version = 12000)
    {
        root = tmp.str() + "/sim/";
        std::filesystem::create_directories(root + "Resources/plugins/Zoltair/64/data");
        G_WRAPPER::SetSystemPath(root);
        G_WRAPPER::SetDirSeparator("/");
        global_set_xp_version(version);
        setenv("XDG_DATA_HOME", (tmp.str() + "/xdg").c_str(), 1);
        setenv("HOME", (tmp.str() + "/home").c_str(), 1);
        global_reset_all_path_caches();
        global_clear_ini_cache();
        CppSQLite3DB::SetDefaultBusyTimeout(0);
        CppSQLite3DB::SetRetryWait(std::chrono::milliseconds(1));
    }
    ~DbEnv()
    {
        CppSQLite3DB::SetDefaultBusyTimeout(5000);
        CppSQLite3DB::SetRetryWait(std::chrono::milliseconds(500));
        global_reset_all_path_caches();
        global_clear_ini_cache();
    }

    std::string plugin() const { return root + "Resources/plugins/Zoltair/"; }

    static std::string DbFile(int kind)
    {
        XString utf8;
        global_get_db_file_path(kind, utf8);
        return utf8;
    }

    static std::string Read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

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

    testsupport::TempDir tmp;
    std::string root;
};

}  // namespace dbtest
