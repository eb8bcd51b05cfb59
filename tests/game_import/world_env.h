// A fake simulator folder for the world data tests: the install and location
// databases with their world tables, data files, and direct SQLite reads.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/ini.h"
#include "database/local_db_data.h"
#include "database/schema_handler.h"
#include "database/schema_support.h"
#include "database/table_defs.h"
#include "database/db_test_env.h"
#include "support/install_data.h"

namespace worldtest {

class WorldEnv : private testsupport::MemoryTempFolder, public dbtest::DbEnv {
public:
    // kinds: the databases whose world tables are created.
    explicit WorldEnv(std::vector<int> kinds = {INSTALL_DB})
    {
        DatabaseHandler handler;
        for (int kind : kinds) {
            LocalDBData db(kind, true);
            for (const TableFieldDef* defs :
                 {table_def::ts_citie_country, table_def::ts_citie_states, table_def::ts_citie_cities,
                  table_def::ts_subregion, table_def::ts_continent, table_def::ts_country, table_def::ts_borders}) {
                handler.CreateTable(db, defs);
            }
        }
    }

    std::string DataFolder() const { return plugin() + "64/data/"; }
    void WriteData(const std::string& name, const std::string& bytes) const
    {
        std::ofstream(DataFolder() + name, std::ios::binary) << bytes;
    }

    void Exec(int kind, const std::string& sql) const { testsupport::ExecSqlFile(DbFile(kind), sql); }
    std::string One(int kind, const std::string& sql) const { return schematest::Inspector(DbFile(kind)).One(sql); }
    std::vector<std::vector<std::string>> Rows(int kind, const std::string& sql) const
    {
        return schematest::Inspector(DbFile(kind)).Rows(sql);
    }
    int Count(int kind, const std::string& sql) const { return std::stoi(One(kind, sql)); }
    std::string ErrorLog() const { return Read(plugin() + "error.log"); }
};

}  // namespace worldtest
