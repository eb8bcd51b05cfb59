#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "core/errorlist.h"
#include "database/local_db_data.h"
#include "database/unit_of_work.h"
#include "db_test_env.h"

namespace {

TEST(UnitOfWorkThreadsTest, AUnitHoldsTheWriteLockAgainstAnotherThreadsUnit)
{
    dbtest::DbEnv env;
    {
        LocalDBData db(GAME_DATA, true);
        db.DoSQL("CREATE TABLE t (v INTEGER)");
    }
    UnitOfWork unit(GAME_DATA);
    {
        LocalDBData db(GAME_DATA, true);
        db.DoSQL("INSERT INTO t (v) VALUES (1)");
    }
    // The other thread has no unit of its own: it gets its own connection and
    // cannot begin while this unit holds the lock (busy waits are short here).
    bool otherActive = true;
    std::string failure;
    std::thread other([&] {
        otherActive = UnitOfWork::IsActive(GAME_DATA);
        try {
            UnitOfWork second(GAME_DATA);
        } catch (const ErrorList& e) {
            failure = e.GetErrorText();
        }
    });
    other.join();
    EXPECT_FALSE(otherActive);
    EXPECT_FALSE(failure.empty());
}

}  // namespace
