// A game database with the aircraft tables (ts_planes, ts_planes_ownership,
// tb_missions) for the aircraft record and class tests, rows written with
// defaults where a test does not care, and a statement counter.
#pragma once

#include <atomic>
#include <string>

#include "core/ini.h"
#include "database/local_db_data.h"
#include "database/schema_handler.h"
#include "database/statement_hook.h"
#include "database/table_defs.h"
#include "game_fixture.h"
#include "support/plane_rows.h"

namespace gametest {

// Counts the statements run while it lives.
class StatementCounter {
public:
    StatementCounter() {
        dbhook::SetStatementHook([this](const std::string&) { count_.fetch_add(1); });
    }
    ~StatementCounter() { dbhook::SetStatementHook(nullptr); }
    StatementCounter(const StatementCounter&) = delete;
    StatementCounter& operator=(const StatementCounter&) = delete;
    int count() const { return count_.load(); }

private:
    std::atomic<int> count_{0};
};

using Columns = testsupport::PlaneColumns;

class PlanesTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        LocalDBData db(GAME_DATA, true);
        DatabaseHandler handler;
        handler.CreateTable(db, table_def::ts_planes);
        handler.CreateTable(db, table_def::ts_planes_ownership);
        handler.CreateTable(db, table_def::tb_missions);
    }

    static void exec(const std::string& sql) {
        LocalDBData db(GAME_DATA, true);
        db.DoSQL(sql);
    }
    static DataCont value(const std::string& sql) {
        LocalDBData db(GAME_DATA, true);
        db.DoSQL(sql);
        return db.GetValue(0u, 0);
    }

    static void add_plane(int id, const Columns& given) { testsupport::AddPlaneRow(id, given); }

    static std::string acf_failed() {
        DataCont v;
        if (!global_get_ini_value("MISC", "acf_failed", &v)) return "missing";
        return v.ConvertTo(DC_BOOL).GetBool() ? "1" : "0";
    }
};

}  // namespace gametest
