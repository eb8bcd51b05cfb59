// The bound statement hook: every text a connection runs, with its values,
// its connection and its file; off again once cleared; the text hook of
// LocalDBData unchanged beside it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/cppsqlite3.h"
#include "database/statement_hook.h"
#include "db_test_env.h"

namespace {

struct Seen {
    std::string file;
    const void* connection;
    std::string sql;
    std::vector<SqlValue> values;
};

class BoundHookTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        dbhook::SetBoundStatementHook({});
        dbhook::SetStatementHook({});
    }
    std::string File(const char* name) { return env.tmp.str() + "/" + name; }
    dbtest::DbEnv env;
    std::vector<Seen> seen;
    void Capture()
    {
        dbhook::SetBoundStatementHook([this](const dbhook::BoundStatement& s) {
            seen.push_back({s.file, s.connection, s.sql, std::vector<SqlValue>(s.values, s.values + s.count)});
        });
    }
};

TEST_F(BoundHookTest, PassesTextValuesConnectionAndFileInOrder)
{
    CppSQLite3DB db;
    ASSERT_TRUE(db.Open(File("h.db")));
    db.ExecDML("CREATE TABLE t (id INTEGER, name TEXT, price REAL, note TEXT)");
    EXPECT_FALSE(dbhook::BoundHookOn());
    Capture();
    EXPECT_TRUE(dbhook::BoundHookOn());
    db.ExecDML("BEGIN IMMEDIATE TRANSACTION;");
    SqlValue values[] = {SqlValue::OfInt(7), SqlValue::OfText(""), SqlValue::OfDouble(2.5), SqlValue::OfNull()};
    db.ExecDML("INSERT INTO t VALUES (?, ?, ?, ?)", values, 4);
    db.ExecDML("COMMIT;");
    SqlValue key[] = {SqlValue::OfInt(7)};
    CppSQLite3Query q = db.ExecQuery("SELECT name FROM t WHERE id = ?", key, 1);
    q.Finalize();

    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].sql, "BEGIN IMMEDIATE TRANSACTION;");
    EXPECT_EQ(seen[2].sql, "COMMIT;");
    EXPECT_EQ(seen[3].sql, "SELECT name FROM t WHERE id = ?");
    ASSERT_EQ(seen[1].values.size(), 4u);
    EXPECT_EQ(seen[1].values[0].kind, SqlValue::Int);
    EXPECT_EQ(seen[1].values[0].i, 7);
    EXPECT_EQ(seen[1].values[1].kind, SqlValue::Text);
    EXPECT_EQ(seen[1].values[2].d, 2.5);
    EXPECT_EQ(seen[1].values[3].kind, SqlValue::Null);
    ASSERT_EQ(seen[3].values.size(), 1u);
    for (const Seen& s : seen) {
        EXPECT_EQ(s.connection, static_cast<const void*>(db.Handle()));
        EXPECT_NE(s.file.find("h.db"), std::string::npos) << s.file;
    }

    dbhook::SetBoundStatementHook({});
    EXPECT_FALSE(dbhook::BoundHookOn());
    db.ExecDML("DELETE FROM t");
    EXPECT_EQ(seen.size(), 4u);
}

TEST_F(BoundHookTest, TextHookKeepsWorkingBesideIt)
{
    int texts = 0;
    dbhook::SetStatementHook([&](const std::string&) { ++texts; });
    Capture();
    dbhook::NotifyStatement("SELECT 1");
    EXPECT_EQ(texts, 1);
    EXPECT_TRUE(seen.empty());
    dbhook::SetStatementHook({});
    dbhook::NotifyStatement("SELECT 1");
    EXPECT_EQ(texts, 1);
    EXPECT_TRUE(dbhook::BoundHookOn());
}

}  // namespace
