#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include <sqlite3.h>

#include "core/core_state.h"
#include "core/datacontlist.h"
#include "core/errorlist.h"
#include "core/ini.h"
#include "database/local_db_data.h"
#include "db_test_env.h"
#include "database/db_state.h"
#include "game/settings.h"

namespace {

using dbtest::DbEnv;

XDateTime Local(int y, int mo, int d, int h, int mi, int s)
{
    std::tm tmv{};
    tmv.tm_year = y - 1900;
    tmv.tm_mon = mo - 1;
    tmv.tm_mday = d;
    tmv.tm_hour = h;
    tmv.tm_min = mi;
    tmv.tm_sec = s;
    tmv.tm_isdst = -1;
    return XDateTime::FromSeconds(std::mktime(&tmv));
}

DataContItem DayItem(uint32_t index, const XDateTime& when)
{
    DataContItem item;
    item.index = index;
    item.value = DataCont(when);
    item.flag1 = true;
    return item;
}

class DoSQLTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        LocalDBData db(GAME_DATA, true);
        db.DoSQL("CREATE TABLE t (id INTEGER PRIMARY KEY, a TEXT, b TEXT, n INTEGER, d REAL)");
    }

    // The last two lines of the SQL log: the statement and the error.
    std::string LoggedStatement()
    {
        auto log = env.SqlLog();
        return log.size() >= 2 ? log[log.size() - 2] : std::string();
    }

    DbEnv env;
};

TEST_F(DoSQLTest, StatementClassification)
{
    struct Case {
        const char* sql;
        bool select;
        bool insert;
        bool update;
        bool del;
    };
    const Case cases[] = {
        {"SELECT * FROM t", true, false, false, false},
        {"  select * from t", true, false, false, false},
        {"sElEcT 1", true, false, false, false},
        {"SELECT 'INSERT INTO' FROM t", false, true, false, false},
        {"insert into t (a) values (1)", false, true, false, false},
        {"INSERT OR REPLACE INTO t (a) VALUES (1)", false, false, false, false},
        {"  update t set a = 1", false, false, true, false},
        {"DELETE FROM t", false, false, false, true},
        {"WITH x AS (SELECT 1) SELECT * FROM x", false, false, false, false},
        {"PRAGMA table_info(t)", false, false, false, false},
        {"\tSELECT 1", false, false, false, false},
    };
    LocalDBData db(GAME_DATA, true);
    for (const Case& c : cases) {
        bool ins = true, upd = true, del = true;
        EXPECT_EQ(db.GetStatementKind(c.sql, ins, upd, del), c.select) << c.sql;
        EXPECT_EQ(ins, c.insert) << c.sql;
        EXPECT_EQ(upd, c.update) << c.sql;
        EXPECT_EQ(del, c.del) << c.sql;
    }
    db.DoSQL("INSERT INTO t (id, a) VALUES (1, 'x')");
    EXPECT_EQ(db.DoSQL("  select a from t"), 1);
    EXPECT_EQ(db.GetValue(0, 0).GetString(), "x");
    // Run as a data-changing statement: its rows are not read.
    EXPECT_EQ(db.DoSQL("SELECT 'INSERT INTO', a FROM t"), 0);
    EXPECT_FALSE(db.HasRow(0));
    EXPECT_EQ(db.DoSQL("UPDATE t SET a = 'y'"), 0);
}

// Statements taking turns on one object (and more texts than it keeps the
// analysis of) each run as their own kind with their own "?" values.
TEST_F(DoSQLTest, StatementsTakingTurnsKeepTheirKindAndValues)
{
    LocalDBData db(GAME_DATA, true);
    for (int id = 1; id <= 3; ++id) {
        DataContList insert;
        insert.Add(DataCont(id));
        insert.Add(DataCont(XString("a" + std::to_string(id))));
        EXPECT_EQ(db.DoSQL("INSERT INTO t (id, a) VALUES (?, ?)", &insert), 0);
        DataContList key;
        key.Add(DataCont(id));
        ASSERT_EQ(db.DoSQL("SELECT a FROM t WHERE id = ?", &key), 1);
        EXPECT_EQ(db.GetValue(0, 0).GetString(), "a" + std::to_string(id));
        DataContList update;
        update.Add(DataCont(XString("b" + std::to_string(id))));
        update.Add(DataCont(id));
        EXPECT_EQ(db.DoSQL("  update t set b = ? WHERE id = ?", &update), 0);
        for (int n = 0; n < 150; ++n) {
            ASSERT_EQ(db.DoSQL("SELECT COUNT(*) + " + std::to_string(n) + " FROM t"), 1);
            EXPECT_EQ(db.GetValue(0, 0).GetInt(), id + n);
        }
    }
    ASSERT_EQ(db.DoSQL("SELECT GROUP_CONCAT(a || b, ',') FROM (SELECT a, b FROM t ORDER BY id)"), 1);
    EXPECT_EQ(db.GetValue(0, 0).GetString(), "a1b1,a2b2,a3b3");
}

TEST_F(DoSQLTest, HostileTextIsStoredUnchangedAndChangesNothingElse)
{
    G_WRAPPER::SetActiveAccountId(77);
    const std::string nasty = std::string("it's ? @account@ @sprache@ BETWEEN '' x") + '\0' + "tail'); DROP TABLE t; --";
    LocalDBData db(GAME_DATA, true);
    db.DoSQL("INSERT INTO t (id, a, b) VALUES (1, 'keep', 'keep')");
    DataContList params;
    params.Add(DataCont(XString(nasty)));
    params.Add(DataCont(XString("second ?")));
    params.Add(DataCont(2));
    EXPECT_EQ(db.DoSQL("INSERT INTO t (a, b, id) VALUES (?, ?, ?)", &params), 0);

    DataContList key;
    key.Add(DataCont(XString(nasty)));
    ASSERT_EQ(db.DoSQL("SELECT a, b, id FROM t WHERE a = ?", &key), 1);
    EXPECT_EQ(db.GetValue(0, 0).GetString(), nasty);
    EXPECT_EQ(db.GetValue(1, 0).GetString(), "second ?");
    EXPECT_EQ(db.GetValue(2, 0).GetInt(), 2);
    ASSERT_EQ(db.DoSQL("SELECT a, b FROM t WHERE id = 1"), 1);
    EXPECT_EQ(db.GetValue(0, 0).GetString(), "keep");
    EXPECT_EQ(db.GetValue(1, 0).GetString(), "keep");
    EXPECT_TRUE(db.TableExists("t"));
    // The caller's own text has its placeholders replaced.
    ASSERT_EQ(db.DoSQL("SELECT @account@, '@sprache@' FROM t WHERE id = 1"), 1);
    EXPECT_EQ(db.GetValue(0, 0).GetInt(), 77);
    EXPECT_EQ(db.GetValue(1, 0).GetString(), std::to_string(G_WRAPPER::GetLanguage()));
}

TEST_F(DoSQLTest, ValueMapping)
{
    LocalDBData db(GAME_DATA, true);
    ASSERT_EQ(db.DoSQL("SELECT NULL, 5000000000, 4000000000, -7, 2.5, '2024-01-05 14:30:00', '2024-01-05', "
                       "'2024-01-05 14:30', '2024-01-05 14:30:00.000', '2024-AB-05 14:30:00', X'00', ''"),
              1);
    DataCont v = db.GetValue(0, 0);
    EXPECT_EQ(v.GetType(), DC_UNDEFINED);
    EXPECT_TRUE(v.IsNull());
    EXPECT_EQ(db.GetValue(1, 0).GetType(), DC_INT);
    EXPECT_EQ(db.GetValue(1, 0).GetInt(), static_cast<int32_t>(5000000000LL & 0xffffffffLL));
    EXPECT_EQ(db.GetValue(2, 0).GetUInt(), 4000000000u);
    EXPECT_EQ(db.GetValue(3, 0).GetInt(), -7);
    EXPECT_EQ(db.GetValue(4, 0).GetType(), DC_DOUBLE);
    EXPECT_DOUBLE_EQ(db.GetValue(4, 0).GetDouble(), 2.5);
    DataCont when = db.GetValue(5, 0);
    EXPECT_EQ(when.GetType(), DC_DATETIME);
    EXPECT_EQ(when.GetXDateTime().GetSeconds(), Local(2024, 1, 5, 14, 30, 0).GetSeconds());
    for (uint32_t col : {6u, 7u, 8u, 9u, 11u}) {
        EXPECT_EQ(db.GetValue(col, 0).GetType(), DC_TEXT) << col;
    }
    EXPECT_EQ(db.GetValue(10, 0).GetType(), DC_UNDEFINED);
    EXPECT_EQ(db.GetColCount(), 12);
    EXPECT_EQ(db.GetRowCount(), 1);

}

TEST_F(DoSQLTest, DateTimesKeepTheirTimeAcrossSeasons)
{
    // In a zone with daylight saving, a summer and a winter time written and
    // read back come back unchanged, whatever the season of the reading.
    const char* oldTz = getenv("TZ");
    std::string saved = oldTz ? oldTz : "";
    setenv("TZ", "Europe/Berlin", 1);
    tzset();
    LocalDBData db(GAME_DATA, true);
    const XDateTime times[] = {Local(2024, 7, 15, 12, 0, 0), Local(2024, 1, 15, 12, 0, 0)};
    for (int i = 0; i < 2; ++i) {
        DataContList p;
        p.Add(DataCont(i));
        p.Add(DataCont(times[i]));
        db.DoSQL("INSERT INTO t (id, a) VALUES (?, ?)", &p);
    }
    db.DoSQL("SELECT a FROM t ORDER BY id");
    EXPECT_EQ(db.GetValue(0, 0).GetXDateTime().GetSeconds(), times[0].GetSeconds());
    EXPECT_EQ(db.GetValue(0, 1).GetXDateTime().GetSeconds(), times[1].GetSeconds());
    if (oldTz)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

TEST_F(DoSQLTest, ColumnNamesAndAccessors)
{
    LocalDBData db(GAME_DATA, true);
    db.DoSQL("INSERT INTO t (id, a, d) VALUES (1, 'x', 9.5)");
    ASSERT_EQ(db.DoSQL("SELECT d AS \"t.price\", a AS \".x\", id AS \"y.\" FROM t"), 1);
    EXPECT_EQ(db.GetColName(0), "t.price");
    EXPECT_EQ(db.GetColName(3), "");
    EXPECT_DOUBLE_EQ(db.GetValue("price", "t", 0).GetDouble(), 9.5);
    EXPECT_EQ(db.GetValue(".x", 0).GetString(), "x");
    EXPECT_EQ(db.GetValue("", "y", 0).GetInt(), 1);
    EXPECT_EQ(db.GetValue("t.price", 0).GetType(), DC_UNDEFINED);
    EXPECT_EQ(db.GetColType(0), 0);
    EXPECT_EQ(db.GetColType(9), DC_UNDEFINED);
    for (auto [col, row] : {std::pair<uint32_t, int32_t>{3, 0}, {0, 1}, {0, -1}})
        EXPECT_EQ(db.GetValue(col, row).GetType(), DC_UNDEFINED);

    EXPECT_EQ(db.DoSQL("SELECT id, a FROM t WHERE id = 99"), 0);
    EXPECT_FALSE(db.HasRow(0));
    EXPECT_EQ(db.GetColCount(), 2);
    EXPECT_EQ(db.GetColName(1), "a");
    EXPECT_EQ(db.GetFieldCount(), 2);
}

TEST_F(DoSQLTest, RowsOfEarlierObjectsAreFilledAgainCleanly)
{
    // Objects made one after another on a thread reuse the row storage of the
    // last one closed: a later result shows nothing of an earlier one.
    {
        LocalDBData db(GAME_DATA, true);
        db.BeginTrans();
        DataContList p;
        for (int i = 0; i < 50; ++i) {
            p.Clear();
            p.Add(DataCont(i));
            p.Add(DataCont(XString(std::string(40, 'a' + i % 26))));
            p.Add(DataCont(XString("2024-01-05 14:30:00")));
            p.Add(DataCont(i * 3));
            db.DoSQL("INSERT INTO t (id, a, b, n) VALUES (?, ?, ?, ?)", &p);
        }
        db.CommitTrans();
        ASSERT_EQ(db.DoSQL("SELECT a, b, n, id, d FROM t ORDER BY id"), 50);
    }
    global_set_number_style(2);
    struct Case {
        const char* sql;
        int rows;
        int cols;
    };
    const Case cases[] = {
        {"SELECT n, NULL, a FROM t WHERE id < 3 ORDER BY id", 3, 3},
        {"SELECT 2.5 AS x", 1, 1},
        {"SELECT id FROM t WHERE id < 0", 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        LocalDBData db(GAME_DATA, true);
        ASSERT_EQ(db.DoSQL(c.sql), c.rows);
        EXPECT_EQ(db.GetColCount(), c.cols);
        EXPECT_FALSE(db.HasRow(static_cast<uint32_t>(c.rows)));
        EXPECT_EQ(db.GetValue(0, c.rows).GetType(), DC_UNDEFINED);
        EXPECT_EQ(db.GetValue(static_cast<uint32_t>(c.cols), 0).GetType(), DC_UNDEFINED);
        EXPECT_EQ(db.GetColType(0), c.rows > 0 ? 0 : DC_UNDEFINED);
    }
    LocalDBData db(GAME_DATA, true);
    ASSERT_EQ(db.DoSQL("SELECT n, NULL, a FROM t WHERE id < 3 ORDER BY id"), 3);
    for (int r = 0; r < 3; ++r) {
        DataCont n = db.GetValue(0, r);
        EXPECT_EQ(n.GetType(), DC_INT);
        EXPECT_EQ(n.GetInt(), r * 3);
        EXPECT_EQ(n.GetCapturedSeparatorStyle(), 2);
        DataCont nul = db.GetValue(1, r);
        EXPECT_EQ(nul.GetType(), DC_UNDEFINED);
        EXPECT_TRUE(nul.IsNull());
        EXPECT_EQ(nul.GetString(), "");
        EXPECT_EQ(db.GetValue(2, r).GetString(), std::string(40, 'a' + r));
        EXPECT_EQ(db.GetValue("a", r).GetString(), std::string(40, 'a' + r));
    }
    global_set_number_style(1);
}

TEST_F(DoSQLTest, RowByRowWalkAndCancel)
{
    LocalDBData db(GAME_DATA, true);
    db.BeginTrans();
    DataContList p;
    for (int i = 0; i < 5; ++i) {
        p.Clear();
        p.Add(DataCont(i));
        p.Add(DataCont(XString("r" + std::to_string(i))));
        db.DoSQL("INSERT INTO t (id, a) VALUES (?, ?)", &p);
    }
    db.CommitTrans();

    EXPECT_EQ(db.DoSQL("SELECT id, a FROM t ORDER BY id", nullptr, true), 0);
    for (uint32_t r = 0; r < 3; ++r) {
        ASSERT_TRUE(db.HasRow(r));
        EXPECT_EQ(db.GetValue(0, 7).GetInt(), static_cast<int>(r));  // the row index is ignored
    }
    EXPECT_EQ(db.GetValue(1, 0).GetString(), "r2");
    EXPECT_EQ(db.GetColName(1), "a");
    EXPECT_FALSE(db.HasRow(0));  // backwards ends the query
    EXPECT_FALSE(db.HasRow(3));

    // A cancel flag set while rows are read: the reading stops within the row.
    static bool cancel = false;
    cancel = false;
    auto setCancel = [](sqlite3_context* ctx, int, sqlite3_value** argv) {
        if (sqlite3_value_int(argv[0]))
            cancel = true;
        sqlite3_result_int(ctx, 0);
    };
    using Fn = void (*)(sqlite3_context*, int, sqlite3_value**);
    static Fn fn = setCancel;
    auto reg = [](sqlite3* h, char**, const sqlite3_api_routines*) -> int {
        return sqlite3_create_function(h, "set_cancel", 1, SQLITE_UTF8, nullptr, fn, nullptr, nullptr);
    };
    using Init = int (*)(sqlite3*, char**, const sqlite3_api_routines*);
    static Init init = reg;
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(init));
    {
        LocalDBData reader(GAME_DATA, true);
        EXPECT_EQ(reader.DoSQLWithCancel("SELECT id, set_cancel(id = 2), a FROM t", &cancel), 3);
        EXPECT_EQ(reader.GetRowCount(), 3);
        EXPECT_TRUE(reader.HasRow(2));
        EXPECT_EQ(reader.GetValue(0, 1).GetInt(), 1);
        EXPECT_EQ(reader.GetValue(0, 2).GetType(), DC_UNDEFINED);  // the cancelled row has no cells
        // The flag is forgotten: the next reading is complete.
        EXPECT_EQ(reader.DoSQL("SELECT id FROM t"), 5);
    }
    sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(init));
}

TEST_F(DoSQLTest, DayRangeOfDateParameters)
{
    LocalDBData db(GAME_DATA, true);
    const XDateTime times[] = {Local(2024, 1, 4, 23, 59, 59), Local(2024, 1, 5, 0, 0, 0),
                               Local(2024, 1, 5, 14, 30, 0), Local(2024, 1, 5, 23, 59, 59),
                               Local(2024, 1, 6, 0, 0, 0)};
    for (int i = 0; i < 5; ++i) {
        DataContList p;
        p.Add(DataCont(i));
        p.Add(DataCont(times[i]));
        db.DoSQL("INSERT INTO t (id, a) VALUES (?, ?)", &p);
    }
    DataContList day;
    day.AddItem(0, DayItem(0, Local(2024, 1, 5, 9, 0, 0)));
    ASSERT_EQ(db.DoSQL("SELECT id FROM t WHERE a = ? ORDER BY id", &day), 3);
    EXPECT_EQ(db.GetValue(0, 0).GetInt(), 1);  // midnight belongs to the day
    EXPECT_EQ(db.GetValue(0, 2).GetInt(), 3);
    ASSERT_EQ(db.DoSQL("SELECT id FROM t WHERE a != ? ORDER BY id", &day), 2);
    EXPECT_EQ(db.GetValue(0, 0).GetInt(), 0);
    EXPECT_EQ(db.GetValue(0, 1).GetInt(), 4);
    // Not a query: the date alone.
    db.DoSQL("UPDATE t SET b = ? WHERE id = 2", &day);
    db.DoSQL("SELECT b FROM t WHERE id = 2");
    EXPECT_EQ(db.GetValue(0, 0).GetString(), "2024-01-05");
}

TEST_F(DoSQLTest, LiteralFormsInTheSqlLog)
{
    struct Case {
        const char* name;
        DataContItem item;
        const char* literal;
    };
    auto item = [](DataCont v) {
        DataContItem it;
        it.value = v;
        return it;
    };
    DataCont nullDate = DataCont::OfType(DC_DATETIME);
    DataCont type60 = DataCont::OfType(DC_EMPTY_LITERAL);
    const Case cases[] = {
        {"quote", item(DataCont(XString("it's"))), "'it''s'"},
        {"doubled quote", item(DataCont(XString("a''b"))), "'a''''b'"},
        {"empty text", item(DataCont(XString(""))), "''"},
        {"double", item(DataCont(2.5)), "2.500000"},
        {"negative double", item(DataCont(-0.25)), "-0.250000"},
        {"NaN", item(DataCont(std::numeric_limits<double>::quiet_NaN())), "0.000000"},
        {"int", item(DataCont(-42)), "-42"},
        {"unsigned", item(DataCont(4000000000u)), "4000000000"},
        {"bool", item(DataCont(true)), "1"},
        {"undefined", item(DataCont()), "NULL"},
        {"null date", item(nullDate), "NULL"},
        {"date", item(DataCont(Local(2024, 1, 5, 14, 30, 0))), "'2024-01-05 14:30:00'"},
        {"type 60", item(type60), ""},
        {"day in an insert", DayItem(0, Local(2024, 1, 5, 14, 30, 0)), "'2024-01-05'"},
    };
    LocalDBData db(GAME_DATA, true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DataContList p;
        DataContItem it = c.item;
        it.index = 0;
        p.AddItem(0, it);
        EXPECT_THROW(db.DoSQL("INSERT INTO missing (x) VALUES (?)", &p), ErrorList);
        EXPECT_EQ(LoggedStatement(), std::string("GAME: INSERT INTO missing (x) VALUES (") + c.literal + ")");
        EXPECT_EQ(db.GetParamString(&p, "x", 0, false), c.literal);
    }

    DataContList day;
    day.AddItem(0, DayItem(0, Local(2024, 1, 5, 9, 0, 0)));
    EXPECT_THROW(db.DoSQL("SELECT * FROM missing WHERE d = ?", &day), ErrorList);
    EXPECT_EQ(LoggedStatement(),
              "GAME: SELECT * FROM missing WHERE d BETWEEN '2024-01-05 00:00:00' AND '2024-01-0523:59:59.998'");
    EXPECT_EQ(db.GetParamString(&day, "d", 0, true), "BETWEEN '2024-01-05 00:00:00' AND '2024-01-0523:59:59.998'");
    EXPECT_THROW(db.DoSQL("SELECT * FROM missing WHERE d != ?", &day), ErrorList);
    EXPECT_EQ(LoggedStatement(),
              "GAME: SELECT * FROM missing WHERE d  NOT BETWEEN '2024-01-05 00:00:00' AND '2024-01-0523:59:59.998'");

    DataContList two;
    two.Add(DataCont(XString("it's")));
    two.Add(DataCont(7));
    db.BeginTrans();
    EXPECT_THROW(db.DoSQL("  UPDATE missing SET a = ? WHERE id = ?  ", &two), ErrorList);
    EXPECT_EQ(LoggedStatement(), "GAME: [Trans 1] - UPDATE missing SET a = 'it''s' WHERE id = 7;");
    db.Rollback();
}

TEST_F(DoSQLTest, ParameterErrors)
{
    LocalDBData db(GAME_DATA, true);
    auto codeOf = [&db](const char* sql, DataContList* p) -> uint32_t {
        try {
            db.DoSQL(sql, p);
        } catch (const ErrorList& e) {
            return e.GetErrorCode();
        }
        return 0;
    };
    DataContList one;
    one.Add(DataCont(1));
    DataContList three;
    for (int i = 0; i < 3; ++i)
        three.Add(DataCont(i));
    DataContList empty;
    EXPECT_EQ(codeOf("UPDATE t SET n = ? WHERE id = ?", &one), 2004052223u);
    EXPECT_EQ(codeOf("UPDATE t SET n = ? WHERE id = ?", &three), 2004052223u);
    EXPECT_EQ(codeOf("UPDATE t SET n = ? WHERE id = ?", nullptr), 2004052224u);
    EXPECT_EQ(codeOf("UPDATE t SET n = ? WHERE id = ?", &empty), 2004052224u);
    // A "?" of the caller's own literal is no parameter; a text without marks ignores the list.
    EXPECT_EQ(codeOf("UPDATE t SET a = '?' WHERE id = ?", &one), 0u);
    EXPECT_EQ(codeOf("   UPDATE t SET a = 'x'   ", &three), 0u);

    auto log = env.SqlLog();
    bool sawNoParams = false;
    for (const auto& line : log)
        sawNoParams = sawNoParams || line == "GAME: : UPDATE t SET n = ? WHERE id = ?";
    EXPECT_TRUE(sawNoParams);

    // Unsupported type codes name the column.
    for (auto [pos, name] : {std::pair<int, const char*>{0, " a"}, {1, " b)"}}) {
        DataContList p;
        p.Add(DataCont(1));
        p.Add(DataCont(2));
        p.SetValue(pos, DataCont::OfType(DC_SHORT));
        try {
            db.DoSQL("INSERT INTO t (a, b) VALUES (?, ?)", &p);
            FAIL() << "no error";
        } catch (const ErrorList& e) {
            EXPECT_EQ(e.GetErrorCode(), 2004052226u);
            std::string text = e.GetErrorText();
            EXPECT_NE(text.find(std::string(name) + " : "), std::string::npos) << text;
        }
        try {
            db.GetParamString(&p, "col", pos, false);
            FAIL() << "no error";
        } catch (const ErrorList& e) {
            EXPECT_EQ(e.GetErrorCode(), 2004052226u);
            EXPECT_NE(e.GetErrorText().find(" col : "), std::string::npos) << e.GetErrorText();
        }
    }
    EXPECT_EQ(db.GetInsertColumnName("INSERT INTO t (a, b) VALUES (?, ?)", 5), "b)");
    EXPECT_EQ(db.GetInsertColumnName("INSERT INTO t VALUES", 0), "");
}

TEST_F(DoSQLTest, RefusedStatementRaisesAndIsLogged)
{
    LocalDBData db(GAME_DATA, true);
    db.DoSQL("INSERT INTO t (id) VALUES (1)");
    DataContList p;
    p.Add(DataCont(1));
    try {
        db.DoSQL("INSERT INTO t (id) VALUES (?)", &p);
        FAIL() << "a refused write was reported as done";
    } catch (const ErrorList& e) {
        EXPECT_EQ(e.GetErrorCode(), 19u);
        EXPECT_EQ(e.GetErrorText(), "SQLITE_CONSTRAINT: UNIQUE constraint failed: t.id");
    }
    auto log = env.SqlLog();
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[log.size() - 2], "GAME: INSERT INTO t (id) VALUES (1)");
    EXPECT_EQ(log.back().rfind("GAME: SQLITE_CONSTRAINT: UNIQUE constraint failed: t.id//", 0), 0u);
    EXPECT_EQ(log.back().substr(log.back().size() - 24), " LocalDBData::DoSQL(...)");
}

TEST_F(DoSQLTest, LostConnectionIsReopenedThreeTimes)
{
    LocalDBData db(GAME_DATA, true);
    for (int i = 1; i <= 3; ++i) {
        db.Close();
        DataContList p;
        p.Add(DataCont(i));
        EXPECT_EQ(db.DoSQL("INSERT INTO t (id) VALUES (?)", &p), 0);
    }
    db.Close();
    try {
        db.DoSQL("INSERT INTO t (id) VALUES (4)");
        FAIL() << "no error";
    } catch (const ErrorList& e) {
        EXPECT_EQ(e.GetErrorCode(), 1000u);
    }
    EXPECT_EQ(env.SqlLog().back(), "GAME: SQLITE_SCHEMA - Out of trys ...");
    LocalDBData check(GAME_DATA, true);
    EXPECT_EQ(check.DoSQL("SELECT id FROM t"), 3);
}

TEST_F(DoSQLTest, LockedDatabaseIsRetriedThenRaised)
{
    LocalDBData holder(GAME_DATA, true);
    holder.BeginTrans();
    holder.DoSQL("INSERT INTO t (id) VALUES (1)");
    LocalDBData other(GAME_DATA, true);
    try {
        other.DoSQL("INSERT INTO t (id) VALUES (2)");
        FAIL() << "no error";
    } catch (const ErrorList& e) {
        EXPECT_EQ(e.GetErrorCode(), 5u);
        EXPECT_EQ(e.GetErrorText(), "SQLITE_BUSY");
    }
    holder.CommitTrans();
    other.DoSQL("INSERT INTO t (id) VALUES (2)");
    EXPECT_EQ(other.DoSQL("SELECT id FROM t"), 2);
}

TEST_F(DoSQLTest, GarbageFileMarksTheDatabaseCorrupt)
{
    std::string path = DbEnv::DbFile(USR_DATA);
    {
        std::ofstream out(path, std::ios::binary);
        for (int i = 0; i < 2048; ++i)
            out.put(static_cast<char>(i * 7));
    }
    ASSERT_FALSE(G_WRAPPER::IsDBCorrupt());
    LocalDBData db(USR_DATA, true);
    try {
        db.DoSQL("SELECT * FROM tb_music");
        FAIL() << "no error";
    } catch (const ErrorList& e) {
        EXPECT_EQ(e.GetErrorCode(), 11u);
    }
    EXPECT_TRUE(G_WRAPPER::IsDBCorrupt());
    DataCont flag;
    ASSERT_TRUE(global_get_ini_value("MISC", "SQLITE_CORRUPT", &flag));
    EXPECT_EQ(flag.GetText(0), "1");
    DataCont text;
    ASSERT_TRUE(global_get_ini_value("MISC", "CORRUPT_DB", &text));
    EXPECT_NE(text.GetText(0).find("file is not a database"), std::string::npos);
}

TEST_F(DoSQLTest, TableQueries)
{
    LocalDBData db(GAME_DATA, true);
    EXPECT_TRUE(db.TableExists("t"));
    EXPECT_FALSE(db.TableExists("T"));
    EXPECT_FALSE(db.TableExists("t' OR '1'='1"));
    EXPECT_FALSE(db.TableExists(std::string(300, 'x')));

    LocalDBData fresh(USR_DATA, true);
    EXPECT_TRUE(fresh.GetTableList().empty());
    fresh.DoSQL("CREATE TABLE Ab (x)");
    fresh.DoSQL("CREATE TABLE cd (x)");
    EXPECT_EQ(fresh.GetTableList(), (std::vector<std::string>{"ab", "cd"}));
    fresh.DoSQL("CREATE TABLE ef (x)");
    EXPECT_EQ(fresh.GetTableList(), (std::vector<std::string>{"ab", "cd"}));

    EXPECT_EQ(LocalDBData::CountSelectColumns("select a, b, max(c, d) from t"), 4);
    EXPECT_EQ(LocalDBData::CountSelectColumns("SELECT * FROM t"), 0);
    EXPECT_EQ(LocalDBData::CountSelectColumns("SELECT COUNT(*) FROM t"), 1);
    std::vector<std::string> tables;
    LocalDBData::GetFromTables("select a from t1 where x in (select b from t2 )", tables);
    EXPECT_EQ(tables, (std::vector<std::string>{"T1", "T2"}));
    std::string hinted = "select a from t1 join t2 on x = y where z in (select b from t3)";
    LocalDBData::AddNoLock(hinted);
    EXPECT_EQ(hinted, "select a from t1 WITH (NOLOCK)  join t2 WITH (NOLOCK)  on x = y where z in (select b from t3 "
                      "WITH (NOLOCK) )");
}

}  // namespace
