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
#include "support/install_data.h"

namespace starttest {

class StartupEnv : private testsupport::MemoryTempFolder, public dbtest::DbEnv {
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
    static void ExecFile(const std::string& path, const std::string& sql) { testsupport::ExecSqlFile(path, sql); }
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

    // The shared small install database.
    void MakeInstallData() const { testsupport::MakeInstallData(); }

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
