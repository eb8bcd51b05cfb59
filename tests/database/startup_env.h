// A data folder for start-up tests: the fake simulator tree, a small install
// database "init_data", music files, and direct SQLite access to the files.
#pragma once

#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/clock.h"
#include "core/datacont.h"
#include "core/ini.h"
#include "database/schema_handler.h"
#include "db_test_env.h"
#include "game/accounts_db_maintenance.h"
#include "game/settings.h"
#include "schema_support.h"

namespace starttest {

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

class StartupEnv : private MemoryTempFolder, public dbtest::DbEnv {
public:
    explicit StartupEnv(int version = 12000) : DbEnv(version)
    {
        G_WRAPPER::ResetDBVersionCache();
        G_WRAPPER::SetActiveAccountId(0);
    }
    ~StartupEnv()
    {
        G_WRAPPER::ResetDBVersionCache();
        G_WRAPPER::SetActiveAccountId(0);
        zclock::UseSystemClocks();
    }

    // Runs a statement on a database file with SQLite itself.
    void Exec(int kind, const std::string& sql) const { ExecFile(DbFile(kind), sql); }
    static void ExecFile(const std::string& path, const std::string& sql)
    {
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        char* err = nullptr;
        const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err);
        const std::string message = err ? err : "";
        sqlite3_free(err);
        sqlite3_close(db);
        if (rc != SQLITE_OK) {
            throw std::runtime_error(message + " in " + sql);
        }
    }
    std::string One(int kind, const std::string& sql) const { return schematest::Inspector(DbFile(kind)).One(sql); }
    std::vector<std::vector<std::string>> Rows(int kind, const std::string& sql) const
    {
        return schematest::Inspector(DbFile(kind)).Rows(sql);
    }
    int Count(int kind, const std::string& table) const
    {
        return std::stoi(One(kind, "SELECT COUNT(*) FROM " + table));
    }

    // Inserts one row: the given columns as SQL literals, every other column
    // 0 or the empty text by its declared type.
    void Insert(int kind, const std::string& table, const std::map<std::string, std::string>& values) const
    {
        std::string names;
        std::string literals;
        for (const auto& column : Rows(kind, "SELECT name, type FROM pragma_table_info('" + table + "')")) {
            names += (names.empty() ? "" : ",") + column[0];
            const auto given = values.find(column[0]);
            const std::string literal = given != values.end() ? given->second : column[1] == "TEXT" ? "''" : "0";
            literals += (literals.empty() ? "" : ",") + literal;
        }
        Exec(kind, "INSERT INTO " + table + " (" + names + ") VALUES (" + literals + ")");
    }

    static std::string Ini(const char* section, const char* key)
    {
        DataCont value;
        if (!global_get_ini_value(section, key, &value)) {
            return "<missing>";
        }
        return value.ConvertTo(DC_TEXT).GetString();
    }

    std::string InstallFile() const { return plugin() + "64/data/init_data"; }

    // A small install database: continents, subregions, countries and city
    // countries whose ids are not 1, 2, 3 ...
    void MakeInstallData() const
    {
        DatabaseHandler handler;
        {
            LocalDBData install(INSTALL_DB, true);
            for (const TableFieldDef* defs : {table_def::ts_citie_country, table_def::ts_subregion,
                                              table_def::ts_continent, table_def::ts_country}) {
                handler.CreateTable(install, defs);
            }
        }
        ExecFile(InstallFile(),
                 "INSERT INTO ts_continent (continent_id, continent_bez, to_load) VALUES (1,'Europe',1),(2,'Asia',1),"
                 "(3,'Africa',1);"
                 "INSERT INTO ts_subregion (subregion_id, subregion_bez) VALUES (10,'Western Europe'),"
                 "(11,'Eastern Asia');"
                 "INSERT INTO ts_citie_country (country_citie_id, country_id, country_kz, country_bez) VALUES "
                 "(7,276,'DEU','Germany'),(3,250,'FRA','France'),(12,392,'JPN','Japan');"
                 "INSERT INTO ts_country (country_id, country_bez, country_kz, country_citie_id, continent_id, "
                 "subregion_id) VALUES (276,'Germany','DEU',7,1,10),(250,'France','FRA',3,1,10),"
                 "(392,'Japan','JPN',12,2,11);");
    }

    void Write(const std::string& path, const std::string& bytes) const
    {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }

    // Global Airports and two Custom Scenery packs, each with an apt.dat.
    void MakeSceneryTree() const
    {
        Write(root + "Global Scenery/Global Airports/Earth nav data/apt.dat", "I\n");
        Write(root + "Custom Scenery/Pack A/Earth nav data/apt.dat", "I\n");
        Write(root + "Custom Scenery/Pack A/Earth nav data/earth_nav.dat", "I\n");
        Write(root + "Custom Scenery/Pack B/Earth nav data/apt.dat", "I\n");
    }

    // Some audio bytes and, when title is given, an ID3v1 tag at the end.
    static std::string Mp3Bytes(const std::string& title, const std::string& artist, const std::string& album)
    {
        std::string bytes(300, '\x55');
        if (title.empty() && artist.empty() && album.empty()) {
            return bytes;
        }
        std::string tag(128, '\0');
        tag.replace(0, 3, "TAG");
        tag.replace(3, title.size(), title);
        tag.replace(33, artist.size(), artist);
        tag.replace(63, album.size(), album);
        return bytes + tag;
    }

    bool Init(DatabaseHandler& handler, bool& corrupt, bool& failed) const
    {
        return handler.InitDatabase(&corrupt, &failed);
    }
    bool Init() const
    {
        DatabaseHandler handler;
        bool corrupt = false;
        bool failed = false;
        const bool ok = handler.InitDatabase(&corrupt, &failed);
        return ok && !corrupt && !failed;
    }

    // A full fresh install with the fixture data.
    void FreshInstall() const
    {
        MakeInstallData();
        MakeSceneryTree();
        if (!Init()) {
            throw std::runtime_error("fresh start-up failed");
        }
        G_WRAPPER::ResetDBVersionCache();
    }

    std::string ErrorLog() const { return Read(plugin() + "error.log"); }
    std::string EventLog() const { return Read(plugin() + "event.log"); }
};

}  // namespace starttest
