#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/error_codes.h"
#include "core/errorlist.h"
#include "database/local_db_data.h"
#include "database/statement_hook.h"
#include "database/unit_of_work.h"
#include "db_test_env.h"

namespace {

using dbtest::DbEnv;

class UnitOfWorkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (uint32_t kind : {GAME_DATA, LOC_DATA}) {
            LocalDBData db(kind, true);
            db.DoSQL("CREATE TABLE t (v INTEGER)");
        }
    }

    static void Insert(uint32_t kind, int v)
    {
        LocalDBData db(kind, true);
        DataContList params = MakeParamList({DataCont(v)});
        db.DoSQL("INSERT INTO t (v) VALUES (?)", &params);
    }

    // The rows as another connection sees them.
    static std::string Rows(uint32_t kind)
    {
        LocalDBData db(kind, true);
        db.DoSQL("SELECT group_concat(v) FROM (SELECT v FROM t ORDER BY v)");
        return db.GetValue(0, 0).ConvertTo(DC_TEXT).GetString();
    }

    DbEnv env;
};

TEST_F(UnitOfWorkTest, ObjectsRunOnTheUnitsConnectionAndCommitAtScopeEnd)
{
    std::vector<std::string> seen;
    {
        UnitOfWork unit(GAME_DATA);
        unit.AfterCommit([&] { seen.push_back("after:" + Rows(GAME_DATA)); });
        LocalDBData inside(GAME_DATA, true);
        EXPECT_TRUE(inside.InUnitOfWork());
        LocalDBData other(LOC_DATA, true);
        EXPECT_FALSE(other.InUnitOfWork());
        Insert(GAME_DATA, 1);
        Insert(GAME_DATA, 2);
        // Read on the unit's connection: its own writes.
        inside.DoSQL("SELECT COUNT(*) FROM t");
        EXPECT_EQ(inside.GetValue(0, 0).GetInt(), 2);
        EXPECT_TRUE(seen.empty());
    }
    EXPECT_EQ(seen, std::vector<std::string>{"after:1,2"});
    EXPECT_FALSE(UnitOfWork::IsActive(GAME_DATA));
    LocalDBData after(GAME_DATA, true);
    EXPECT_FALSE(after.InUnitOfWork());
}

TEST_F(UnitOfWorkTest, ExceptionOrRollbackUndoesTheWholeUnitAndDropsItsActions)
{
    bool ran = false;
    EXPECT_THROW(
        {
            UnitOfWork unit(GAME_DATA);
            unit.AfterCommit([&] { ran = true; });
            Insert(GAME_DATA, 1);
            throw std::runtime_error("boom");
        },
        std::runtime_error);
    {
        UnitOfWork unit(GAME_DATA);
        unit.AfterCommit([&] { ran = true; });
        Insert(GAME_DATA, 2);
        unit.Rollback();
        // After the rollback new objects get their own connections again.
        EXPECT_FALSE(UnitOfWork::IsActive(GAME_DATA));
    }
    EXPECT_FALSE(ran);
    EXPECT_EQ(Rows(GAME_DATA), "");
}

TEST_F(UnitOfWorkTest, JoinedUnitsShareOneTransaction)
{
    std::vector<int> order;
    {
        UnitOfWork outer(GAME_DATA);
        {
            UnitOfWork inner(GAME_DATA);
            EXPECT_TRUE(inner.IsJoined());
            inner.AfterCommit([&] { order.push_back(1); });
            Insert(GAME_DATA, 1);
        }
        outer.AfterCommit([&] { order.push_back(2); });
        // The joined unit's end commits nothing.
        EXPECT_TRUE(UnitOfWork::IsActive(GAME_DATA));
        EXPECT_TRUE(order.empty());
    }
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(Rows(GAME_DATA), "1");
}

TEST_F(UnitOfWorkTest, AFailedJoinedPartCaughtInBetweenStillRollsBackAndIsReported)
{
    try {
        {
            UnitOfWork outer(GAME_DATA);
            Insert(GAME_DATA, 1);
            try {
                UnitOfWork inner(GAME_DATA);
                Insert(GAME_DATA, 2);
                throw std::runtime_error("inner");
            } catch (const std::runtime_error&) {
                // Swallowed here: the outer unit must not commit half of it.
            }
        }
        FAIL() << "the outer unit's end must raise";
    } catch (const ErrorList& e) {
        EXPECT_EQ(e.GetErrorCode(), error_code::kUnitPartFailed);
    }
    EXPECT_EQ(Rows(GAME_DATA), "");
}

TEST_F(UnitOfWorkTest, ObjectTransactionsAreSavepointsInsideTheUnit)
{
    {
        UnitOfWork unit(GAME_DATA);
        Insert(GAME_DATA, 1);
        {
            LocalDBData db(GAME_DATA, true);
            db.BeginTrans();
            Insert(GAME_DATA, 2);
            db.Rollback();
        }
        {
            LocalDBData db(GAME_DATA, true);
            db.BeginTrans();
            Insert(GAME_DATA, 3);
            db.CommitTrans();
        }
        // An object ending while an exception unwinds undoes only its part
        // when the exception is caught inside the unit.
        try {
            LocalDBData db(GAME_DATA, true);
            db.BeginTrans();
            Insert(GAME_DATA, 4);
            throw std::runtime_error("part");
        } catch (const std::runtime_error&) {
        }
    }
    EXPECT_EQ(Rows(GAME_DATA), "1,3");
}

TEST_F(UnitOfWorkTest, WithALocationUnitAroundAGameUnitBothRollBack)
{
    EXPECT_THROW(
        {
            UnitOfWork location(LOC_DATA);
            Insert(LOC_DATA, 7);
            UnitOfWork game(GAME_DATA);
            Insert(GAME_DATA, 7);
            throw std::runtime_error("late");
        },
        std::runtime_error);
    EXPECT_EQ(Rows(LOC_DATA), "");
    EXPECT_EQ(Rows(GAME_DATA), "");

    {
        UnitOfWork location(LOC_DATA);
        Insert(LOC_DATA, 8);
        UnitOfWork game(GAME_DATA);
        Insert(GAME_DATA, 8);
    }
    EXPECT_EQ(Rows(LOC_DATA), "8");
    EXPECT_EQ(Rows(GAME_DATA), "8");
}

TEST_F(UnitOfWorkTest, ActionsRunAtOnceWithoutAUnit)
{
    int ran = 0;
    UnitOfWork::AfterCommitOrNow(GAME_DATA, [&] { ++ran; });
    EXPECT_EQ(ran, 1);
    {
        UnitOfWork unit(GAME_DATA);
        UnitOfWork::AfterCommitOrNow(GAME_DATA, [&] { ++ran; });
        EXPECT_EQ(ran, 1);
    }
    EXPECT_EQ(ran, 2);
}

// A unit with the user database attached: both files change in one
// transaction, and a failure anywhere (the commit included) leaves both.
TEST_F(UnitOfWorkTest, AnAttachedDatabaseCommitsAndRollsBackWithTheUnit)
{
    {
        LocalDBData user(USR_DATA, true);
        user.DoSQL("CREATE TABLE t (v INTEGER)");
    }
    const auto write_both = [](int v) {
        LocalDBData game(GAME_DATA, true);
        EXPECT_TRUE(game.InUnitOfWork());
        DataContList params = MakeParamList({DataCont(v)});
        game.DoSQL("INSERT INTO t (v) VALUES (?)", &params);
        game.DoSQL("INSERT INTO usr.t (v) VALUES (?)", &params);
    };

    EXPECT_THROW(
        {
            UnitOfWork unit(GAME_DATA, USR_DATA, "usr");
            write_both(1);
            throw std::runtime_error("late");
        },
        std::runtime_error);
    EXPECT_EQ(Rows(GAME_DATA), "");
    EXPECT_EQ(Rows(USR_DATA), "");

    // The commit itself fails.
    const std::string gameFile = DbEnv::DbFile(GAME_DATA);
    dbhook::SetBoundStatementHook([&](const dbhook::BoundStatement& s) {
        if (s.sql == "COMMIT;" && gameFile == s.file) throw CppSQLite3Exception(SQLITE_IOERR, "disk I/O error");
    });
    EXPECT_THROW(
        {
            UnitOfWork unit(GAME_DATA, USR_DATA, "usr");
            write_both(2);
            unit.Commit();
        },
        ErrorList);
    dbhook::SetBoundStatementHook({});
    EXPECT_EQ(Rows(GAME_DATA), "");
    EXPECT_EQ(Rows(USR_DATA), "");

    {
        UnitOfWork unit(GAME_DATA, USR_DATA, "usr");
        UnitOfWork joined(GAME_DATA, USR_DATA, "usr");
        EXPECT_TRUE(joined.IsJoined());
        write_both(3);
        try {
            UnitOfWork other(GAME_DATA, USR_DATA, "usr2");
            ADD_FAILURE() << "joined a unit without its schema";
        } catch (const ErrorList& e) {
            EXPECT_EQ(e.GetErrorCode(), error_code::kUnitAttachMissing);
        }
    }
    EXPECT_EQ(Rows(GAME_DATA), "3");
    EXPECT_EQ(Rows(USR_DATA), "3");

    try {
        UnitOfWork bad(GAME_DATA, USR_DATA, "usr; DROP TABLE t");
        ADD_FAILURE() << "schema name accepted";
    } catch (const ErrorList& e) {
        EXPECT_EQ(e.GetErrorCode(), error_code::kUnitAttachRefused);
    }
    // A plain unit has no attachment.
    UnitOfWork plain(GAME_DATA);
    LocalDBData game(GAME_DATA, true);
    game.DoSQL("SELECT COUNT(*) FROM pragma_database_list WHERE name = 'usr'");
    EXPECT_EQ(game.GetValue(0, 0).GetInt(), 0);
}

}  // namespace
