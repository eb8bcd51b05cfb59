#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "core/errorlist.h"
#include "database/cppsqlite3.h"
#include "db_test_env.h"

namespace {

using dbtest::DbEnv;

class CppSQLite3Test : public ::testing::Test {
protected:
    std::string File(const char* name) { return env.tmp.str() + "/" + name; }

    DbEnv env;
};

TEST(CppSQLite3ExceptionTest, MessageFormatAndCodeNames)
{
    struct Case {
        int code;
        const char* name;
    };
    const Case cases[] = {{0, "SQLITE_OK"},         {5, "SQLITE_BUSY"},      {6, "SQLITE_LOCKED"},
                          {11, "SQLITE_CORRUPT"},   {17, "SQLITE_SCHEMA"},   {19, "SQLITE_CONSTRAINT"},
                          {25, "SQLITE_RANGE"},     {26, "UNKNOWN_ERROR"},   {101, "SQLITE_DONE"},
                          {261, "UNKNOWN_ERROR"},   {1000, "CPPSQLITE_ERROR"}, {-1, "UNKNOWN_ERROR"}};
    for (const Case& c : cases)
        EXPECT_STREQ(CppSQLite3Exception::ErrorCodeAsString(c.code), c.name) << c.code;

    CppSQLite3Exception e(CPPSQLITE_ERROR, "Database not open");
    EXPECT_EQ(e.GetErrorCode(), 1000);
    EXPECT_STREQ(e.GetErrorMessage(), "CPPSQLITE_ERROR[1000]: Database not open");
    CppSQLite3Exception copy(e);
    EXPECT_STREQ(copy.GetErrorMessage(), e.GetErrorMessage());
    CppSQLite3Exception empty(19, nullptr);
    EXPECT_STREQ(empty.GetErrorMessage(), "SQLITE_CONSTRAINT[19]: ");
}

TEST_F(CppSQLite3Test, UnopenedConnectionRaisesLayerErrors)
{
    CppSQLite3DB db;
    EXPECT_EQ(db.GetBusyTimeout(), 0);  // the test environment shortens the default 5000 ms
    try {
        db.ExecDML("CREATE TABLE t (a)");
        FAIL() << "no error";
    } catch (const ErrorList& e) {
        EXPECT_EQ(e.GetErrorCode(), 1000u);
        EXPECT_EQ(e.GetErrorText(), "CPPSQLITE_ERROR");
    }
    try {
        db.ExecQuery("SELECT 1");
        FAIL() << "no error";
    } catch (const CppSQLite3Exception& e) {
        EXPECT_EQ(e.GetErrorCode(), 1000);
        EXPECT_STREQ(e.GetErrorMessage(), "CPPSQLITE_ERROR[1000]: Database not open");
    }
}

TEST_F(CppSQLite3Test, DefaultBusyTimeoutIsFiveSeconds)
{
    CppSQLite3DB::SetDefaultBusyTimeout(5000);
    CppSQLite3DB db;
    EXPECT_EQ(db.GetBusyTimeout(), 5000);
    EXPECT_EQ(CppSQLite3DB::GetRetryWait(), std::chrono::milliseconds(1));
}

TEST_F(CppSQLite3Test, QueriesAndCursor)
{
    CppSQLite3DB db;
    ASSERT_TRUE(db.Open(File("q.db")));
    db.ExecDML("CREATE TABLE t (id INTEGER, name TEXT, price REAL, big INTEGER)");
    SqlValue values[] = {SqlValue::OfInt(1), SqlValue::OfText("one"), SqlValue::OfDouble(2.5),
                         SqlValue::OfInt(5000000000LL)};
    EXPECT_EQ(db.ExecDML("INSERT INTO t VALUES (?, ?, ?, ?)", values, 4), 1);

    CppSQLite3Query empty = db.ExecQuery("SELECT id, name FROM t WHERE id = 99");
    EXPECT_TRUE(empty.Eof());
    EXPECT_EQ(empty.NumFields(), 2);
    EXPECT_EQ(db.GetLastColumnCount(), 2);

    CppSQLite3Query q = db.ExecQuery("SELECT id, name, price, big, NULL FROM t");
    ASSERT_FALSE(q.Eof());
    EXPECT_STREQ(q.FieldName(1), "name");
    EXPECT_EQ(q.FieldDataType(0), SQLITE_INTEGER);
    EXPECT_EQ(q.FieldDataType(4), SQLITE_NULL);
    EXPECT_EQ(q.GetValue(0).GetInt(), 1);
    EXPECT_EQ(q.GetValue(1).GetString(), "one");
    EXPECT_DOUBLE_EQ(q.GetValue(2).GetDouble(), 2.5);
    // Beyond 32 bits: the low 32 bits.
    EXPECT_EQ(q.GetValue(3).GetUInt(), static_cast<uint32_t>(5000000000LL & 0xffffffffLL));
    EXPECT_EQ(q.GetValue(4).GetType(), DC_UNDEFINED);
    EXPECT_THROW(q.GetValue(5), CppSQLite3Exception);
    q.NextRow();
    EXPECT_TRUE(q.Eof());
    q.Finalize();
    EXPECT_THROW(q.NumFields(), CppSQLite3Exception);
}

TEST_F(CppSQLite3Test, CopiedCursorReportsSqliteMessageOfAFailingStep)
{
    CppSQLite3DB db;
    ASSERT_TRUE(db.Open(File("copy.db")));
    db.ExecDML("CREATE TABLE t (x INTEGER)");
    db.ExecDML("INSERT INTO t VALUES (1), (2)");
    // The step to the second row overflows.
    CppSQLite3Query q =
        db.ExecQuery("SELECT CASE WHEN x = 2 THEN abs(-9223372036854775808) ELSE x END FROM t");
    ASSERT_FALSE(q.Eof());
    const CppSQLite3Query& source = q;
    CppSQLite3Query copy(source);
    try {
        copy.NextRow();
        ADD_FAILURE() << "the overflow was not raised";
    } catch (const CppSQLite3Exception& e) {
        EXPECT_NE(std::string(e.GetErrorMessage()).find("integer overflow"), std::string::npos)
            << e.GetErrorMessage();
    }
}

// A cursor reused after its connection was replaced (a reconnect) reports
// a failing step with the new connection's message.
TEST_F(CppSQLite3Test, CursorMovedInFromAnotherConnectionReportsThatConnectionsMessage)
{
    CppSQLite3DB first;
    ASSERT_TRUE(first.Open(File("first.db")));
    CppSQLite3Query q = first.ExecQuery("SELECT 1");
    ASSERT_FALSE(q.Eof());

    CppSQLite3DB second;
    ASSERT_TRUE(second.Open(File("second.db")));
    second.ExecDML("CREATE TABLE t (x INTEGER)");
    second.ExecDML("INSERT INTO t VALUES (1), (2)");
    q = second.ExecQuery("SELECT CASE WHEN x = 2 THEN abs(-9223372036854775808) ELSE x END FROM t");
    ASSERT_FALSE(q.Eof());
    try {
        q.NextRow();
        ADD_FAILURE() << "the overflow was not raised";
    } catch (const CppSQLite3Exception& e) {
        EXPECT_NE(std::string(e.GetErrorMessage()).find("integer overflow"), std::string::npos)
            << e.GetErrorMessage();
    }
}

TEST_F(CppSQLite3Test, CompileFailuresOfQueries)
{
    CppSQLite3DB db;
    db.Open(File("c.db"));
    for (const char* sql : {"SELEKT nothing", "", "SELECT * FROM missing_table"}) {
        try {
            db.ExecQuery(sql);
            FAIL() << sql;
        } catch (const ErrorList& e) {
            EXPECT_EQ(e.GetErrorCode(), 2301141346u) << sql;
            EXPECT_EQ(e.GetErrorText(), "SQLite: No return from compile(...)");
        }
    }
}

TEST_F(CppSQLite3Test, RefusedChangesRaiseCodeAndMessage)
{
    CppSQLite3DB db;
    db.Open(File("r.db"));
    db.ExecDML("CREATE TABLE t (id INTEGER PRIMARY KEY, v TEXT NOT NULL)");
    db.ExecDML("INSERT INTO t VALUES (1, 'a')");
    struct Case {
        const char* sql;
        uint32_t code;
        const char* text;
    };
    const Case cases[] = {
        {"INSERT INTO t VALUES (1, 'b')", 19, "SQLITE_CONSTRAINT: UNIQUE constraint failed: t.id"},
        {"INSERT INTO t VALUES (2, NULL)", 19, "SQLITE_CONSTRAINT: NOT NULL constraint failed: t.v"},
        {"INSERT INTO missing VALUES (1)", 1, "SQLITE_ERROR: no such table: missing"},
        {"UPDATE t SET", 1, "SQLITE_ERROR: incomplete input"},
    };
    for (const Case& c : cases) {
        try {
            db.ExecDML(c.sql);
            FAIL() << c.sql;
        } catch (const ErrorList& e) {
            EXPECT_EQ(e.GetErrorCode(), c.code) << c.sql;
            EXPECT_EQ(e.GetErrorText(), c.text);
        }
    }
    // Several statements run in turn, the values bound in order across them.
    SqlValue values[] = {SqlValue::OfInt(5), SqlValue::OfText("x"), SqlValue::OfInt(6)};
    db.ExecDML("INSERT INTO t VALUES (?, ?); INSERT INTO t VALUES (?, 'y');", values, 3);
    CppSQLite3Query q = db.ExecQuery("SELECT COUNT(*) FROM t");
    EXPECT_EQ(q.GetValue(0).GetInt(), 3);
}

TEST_F(CppSQLite3Test, BusyAnswersAreRetriedThenRaised)
{
    CppSQLite3DB a;
    CppSQLite3DB b;
    a.Open(File("busy.db"));
    b.Open(File("busy.db"));
    a.ExecDML("CREATE TABLE t (v)");
    b.ExecDML("BEGIN EXCLUSIVE");
    try {
        a.ExecDML("INSERT INTO t VALUES (1)");
        FAIL() << "no error";
    } catch (const ErrorList& e) {
        EXPECT_EQ(e.GetErrorCode(), 5u);
        EXPECT_EQ(e.GetErrorText(), "SQLITE_BUSY");
    }
    // 41 waits before the 42nd busy answer is raised.
    EXPECT_EQ(a.GetRetryCount(), CppSQLite3DB::kMaxRetries + 1);
    b.ExecDML("COMMIT");

    // A lock released while the connection waits: the statement goes through.
    CppSQLite3DB::SetRetryWait(std::chrono::milliseconds(20));
    b.ExecDML("BEGIN EXCLUSIVE");
    std::thread release([&b] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        b.ExecDML("COMMIT");
    });
    EXPECT_EQ(a.ExecDML("INSERT INTO t VALUES (2)"), 1);
    release.join();
    EXPECT_EQ(a.GetRetryCount(), 0);
}

TEST_F(CppSQLite3Test, GarbageFileIsCorrupt)
{
    std::string path = File("garbage.db");
    {
        std::ofstream out(path, std::ios::binary);
        for (int i = 0; i < 4096; ++i)
            out.put(static_cast<char>('A' + i % 26));
    }
    CppSQLite3DB db;
    ASSERT_TRUE(db.Open(path));
    try {
        db.ExecQuery("SELECT * FROM sqlite_master");
        FAIL() << "no error";
    } catch (const ErrorList& e) {
        EXPECT_EQ(e.GetErrorCode(), 11u);
        EXPECT_EQ(e.GetErrorText(), "SQLITE_CORRUPT: file is not a database");
    }
    EXPECT_THROW(db.ExecDML("CREATE TABLE t (a)"), ErrorList);
}

TEST_F(CppSQLite3Test, StatementAndTable)
{
    CppSQLite3DB db;
    db.Open(File("st.db"));
    db.ExecDML("CREATE TABLE t (id INTEGER, name TEXT)");
    CppSQLite3Statement st = db.CompileStatement("INSERT INTO t VALUES (?, ?)");
    st.Bind(1, 7);
    st.Bind(2, std::string("seven"));
    EXPECT_EQ(st.ExecDML(), 1);
    st.Bind(1, 8);
    st.BindNull(2);
    EXPECT_EQ(st.ExecDML(), 1);
    EXPECT_THROW(st.Bind(3, 1), CppSQLite3Exception);

    CppSQLite3Table table = db.GetTable("SELECT id, name FROM t ORDER BY id");
    EXPECT_EQ(table.NumRows(), 2);
    EXPECT_EQ(table.NumFields(), 2);
    EXPECT_STREQ(table.FieldName(1), "name");
    EXPECT_EQ(table.GetIntField(0), 7);
    EXPECT_EQ(table.GetStringField("name"), "seven");
    table.SetRow(1);
    EXPECT_TRUE(table.FieldIsNull(1));
    EXPECT_EQ(table.GetStringField(1, "none"), "none");
    EXPECT_THROW(table.SetRow(2), CppSQLite3Exception);
    EXPECT_THROW(table.FieldValue("nope"), CppSQLite3Exception);
    try {
        db.GetTable("SELECT * FROM nowhere");
        FAIL() << "no error";
    } catch (const CppSQLite3Exception& e) {
        EXPECT_STREQ(e.GetErrorMessage(), "SQLITE_ERROR[1]: no such table: nowhere");
    }
}

}  // namespace

namespace {

TEST_F(CppSQLite3Test, ColumnCountFollowsSchemaChangeOfCachedQuery)
{
    CppSQLite3DB db;
    ASSERT_TRUE(db.Open(File("schema.db")));
    db.ExecDML("CREATE TABLE t (a INTEGER, b INTEGER)");
    db.ExecDML("INSERT INTO t VALUES (1, 2)");
    {
        CppSQLite3Query q = db.ExecQuery("SELECT * FROM t");
        EXPECT_EQ(db.GetLastColumnCount(), 2);
    }
    db.ExecDML("ALTER TABLE t ADD COLUMN c INTEGER");
    {
        CppSQLite3Query q = db.ExecQuery("SELECT * FROM t");
        EXPECT_EQ(db.GetLastColumnCount(), 3);
        EXPECT_EQ(q.NumFields(), 3);
    }
    db.ExecDML("DELETE FROM t");
    db.ExecDML("ALTER TABLE t ADD COLUMN d INTEGER");
    CppSQLite3Query empty = db.ExecQuery("SELECT * FROM t");
    EXPECT_TRUE(empty.Eof());
    EXPECT_EQ(db.GetLastColumnCount(), 4);
}

}  // namespace
