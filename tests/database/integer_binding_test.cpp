// Whole numbers reach SQLite as integers on every binding path: a number
// above 2^53 survives only as one, and the column affinity hides a real
// bound where an integer belongs.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/datacont.h"
#include "core/datacontlist.h"
#include "database/cppsqlite3.h"
#include "database/local_db_data.h"
#include "db_test_env.h"

namespace {

using dbtest::DbEnv;

constexpr int64_t kBig = (int64_t{1} << 53) + 1;  // the first integer a double cannot hold
const std::string kBigText = "9007199254740993";

class IntegerBinding : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(db_.Open(env_.tmp.str() + "/bind.db"));
        db_.ExecDML("CREATE TABLE t (id INTEGER, big INTEGER)");
    }
    // typeof and the exact text of each stored value, in id order.
    std::string Stored()
    {
        std::string out;
        CppSQLite3Query q = db_.ExecQuery("SELECT id, typeof(big), CAST(big AS TEXT) FROM t ORDER BY id");
        for (; !q.Eof(); q.NextRow())
            out += q.GetStringField(0) + ":" + q.GetStringField(1) + ":" + q.GetStringField(2) + ";";
        return out;
    }

    DbEnv env_;
    CppSQLite3DB db_;
};

TEST_F(IntegerBinding, BigIntegersRoundTripExactlyOnEveryPath)
{
    SqlValue values[] = {SqlValue::OfInt(1), SqlValue::OfInt(kBig)};
    EXPECT_EQ(db_.ExecDML("INSERT INTO t VALUES (?, ?)", values, 2), 1);

    CppSQLite3Statement stmt = db_.CompileStatement("INSERT INTO t VALUES (?, ?)");
    stmt.Bind(1, 2);
    stmt.Bind(2, kBig);
    EXPECT_EQ(stmt.ExecDML(), 1);
    stmt.Bind(1, 3);
    stmt.Bind(2, -kBig);
    EXPECT_EQ(stmt.ExecDML(), 1);
    stmt.Finalize();

    EXPECT_EQ(Stored(), "1:integer:" + kBigText + ";2:integer:" + kBigText + ";3:integer:-" + kBigText + ";");

    // A query's own bound values: no column affinity to mend a real.
    SqlValue probe[] = {SqlValue::OfInt(kBig), SqlValue::OfInt(kBig)};
    CppSQLite3Query q = db_.ExecQuery("SELECT typeof(?), CAST(? AS TEXT)", probe, 2);
    ASSERT_FALSE(q.Eof());
    EXPECT_EQ(q.GetStringField(0), "integer");
    EXPECT_EQ(q.GetStringField(1), kBigText);
}

TEST(IntegerParameters, WholeNumberValuesAreBoundAsIntegers)
{
    DbEnv env;
    LocalDBData db(GAME_DATA, true);
    struct Case {
        DataCont value;
        const char* type;
        const char* text;
    };
    const Case cases[] = {
        {DataCont(-2147483647 - 1), "integer", "-2147483648"},
        {DataCont(4294967295u), "integer", "4294967295"},
        {DataCont::FromLong(2147483647), "integer", "2147483647"},
        {DataCont(true), "integer", "1"},
        {DataCont(2.5), "real", "2.5"},
        {DataCont(XString("7")), "text", "7"},
    };
    for (const Case& c : cases) {
        DataContList params;
        params.Add(c.value);
        params.Add(c.value);
        db.DoSQL("SELECT typeof(?), CAST(? AS TEXT)", &params, false);
        EXPECT_EQ(db.GetValue(0u, 0).GetString(), c.type) << c.text;
        EXPECT_EQ(db.GetValue(1u, 0).GetString(), c.text) << c.text;
    }
}

}  // namespace
