// A worker loads the active account while the simulator thread reads the
// cache: the texts come out whole and the windows hear of it on the
// simulator thread.
#include <gtest/gtest.h>

#include <thread>

#include "core/paths.h"
#include "database/db_state.h"
#include "database/local_db_data.h"
#include "game/accounts_db_maintenance.h"
#include "game/settings.h"
#include "game_fixture.h"

namespace {

class AccountThreads : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        ResetDatabaseState();
        LocalDBData db(GAME_DATA, true);
        db.DoSQL(
            "CREATE TABLE ts_account (account_id INTEGER, logo_file_path TEXT, manager_file_path TEXT, "
            "manager_name TEXT, difficulty INTEGER, pilot_weight INTEGER, active INTEGER)");
        db.DoSQL("INSERT INTO ts_account VALUES (12, 'logo.png', 'me.png', 'Anna Maria Smith', 1, 80, 1)");
    }
    void TearDown() override {
        G_WRAPPER::SetActiveAccountId(0);
        G_WRAPPER::TakeAccountChangeNotice();
        ResetDatabaseState();
        GameTest::TearDown();
    }
};

TEST_F(AccountThreads, AWorkerLoadsTheAccountWhileTheSimulatorThreadReads) {
    std::thread worker([] { EXPECT_EQ(G_WRAPPER::GetActAccount(), 12); });
    for (int i = 0; i < 200; ++i) {
        const XString name = G_WRAPPER::GetManagerName();
        EXPECT_TRUE(name.empty() || name == "Anna Maria Smith") << name;
        const int id = G_WRAPPER::GetActAccountCached();
        EXPECT_TRUE(id == 0 || id == 12) << id;
    }
    worker.join();
    EXPECT_EQ(G_WRAPPER::GetManagerImage(), "me.png");
    EXPECT_EQ(G_WRAPPER::GetActAccountCached(), 12);
    EXPECT_TRUE(G_WRAPPER::TakeAccountChangeNotice()) << "the notice waits for the simulator thread";
    EXPECT_FALSE(G_WRAPPER::TakeAccountChangeNotice());
}

}  // namespace
