// Start-up test data shared by the test folders: temporary folders on a
// memory file system, plain SQL on a database file, and a small install
// database "init_data".
#pragma once

#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "core/paths.h"
#include "database/local_db_data.h"
#include "database/table_defs.h"
#include "database/schema_handler.h"

namespace testsupport {

// A start-up writes every table in its own transaction: on a memory file
// system the many syncs cost nothing. Falls back to the usual folder.
struct MemoryTempFolder {
    MemoryTempFolder()
    {
        std::error_code ec;
        if (std::filesystem::is_directory("/dev/shm", ec) && access("/dev/shm", W_OK) == 0) {
            setenv("TMPDIR", "/dev/shm", 1);
        }
    }
};

// Runs statements on a database file with SQLite itself.
inline void ExecSqlFile(const std::string& path, const std::string& sql)
{
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    // A reader thread of the game may still be reading the file: wait for it.
    sqlite3_busy_timeout(db, 10000);
    char* err = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err);
    const std::string message = err ? err : "";
    sqlite3_free(err);
    sqlite3_close(db);
    if (rc != SQLITE_OK) {
        throw std::runtime_error(message + " in " + sql);
    }
}

// A small install database at the path the game's paths give for it:
// continents, subregions, countries and city countries whose ids are not
// 1, 2, 3 ... Returns the file's path.
inline std::string MakeInstallData()
{
    XString path;
    global_get_db_file_path(INSTALL_DB, path);
    DatabaseHandler handler;
    {
        LocalDBData install(INSTALL_DB, true);
        for (const TableFieldDef* defs : {table_def::ts_citie_country, table_def::ts_subregion,
                                          table_def::ts_continent, table_def::ts_country}) {
            handler.CreateTable(install, defs);
        }
    }
    ExecSqlFile(path,
                "INSERT INTO ts_continent (continent_id, continent_bez, to_load) VALUES (1,'Europe',1),(2,'Asia',1),"
                "(3,'Africa',1);"
                "INSERT INTO ts_subregion (subregion_id, subregion_bez) VALUES (10,'Western Europe'),"
                "(11,'Eastern Asia');"
                "INSERT INTO ts_citie_country (country_citie_id, country_id, country_kz, country_bez) VALUES "
                "(7,276,'DEU','Germany'),(3,250,'FRA','France'),(12,392,'JPN','Japan');"
                "INSERT INTO ts_country (country_id, country_bez, country_kz, country_citie_id, continent_id, "
                "subregion_id) VALUES (276,'Germany','DEU',7,1,10),(250,'France','FRA',3,1,10),"
                "(392,'Japan','JPN',12,2,11);");
    return path;
}

}  // namespace testsupport
