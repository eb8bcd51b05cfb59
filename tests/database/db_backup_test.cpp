#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <set>
#include <string>

#include "core/clock.h"
#include "core/paths.h"
#include "core/xdatetime.h"
#include "startup_env.h"
#include "support/file_size_limit.h"

namespace {

using starttest::StartupEnv;

class DbBackupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = global_get_database_path();
        env.Write(folder + "zoltair.zlt", "game data");
        SetDay(2025, 3, 5);
    }

    static void SetDay(int year, int month, int day)
    {
        zclock::SetWallSecondsForTest(XDateTime(year, month, day, 10, 0, 0).GetSeconds());
    }

    // The numbers of the game database's copies.
    std::set<int> Copies() const
    {
        std::set<int> numbers;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("zoltair.zlt_", 0) == 0) {
                numbers.insert(std::stoi(name.substr(12)));
            }
        }
        return numbers;
    }

    StartupEnv env;
    DatabaseHandler handler;
    std::string folder;
};

TEST_F(DbBackupTest, OneCopyADayRotatedByTheMaximum)
{
    handler.BackupDatabase(GAME_DATA);
    EXPECT_EQ(Copies(), (std::set<int>{1}));
    EXPECT_EQ(StartupEnv::Read(folder + "zoltair.zlt_1.bak"), "game data");
    EXPECT_EQ(StartupEnv::Ini("DATABASE", "zoltair.zlt_backup_cnt"), "1");
    EXPECT_EQ(StartupEnv::Ini("DATABASE", "max_bk_files"), "3");
    EXPECT_EQ(StartupEnv::Ini("DATABASE", "last_zoltair.zlt_backup"), "5_3_2025");

    // Second start on the same day: no copy, keys written unchanged.
    std::filesystem::remove(env.plugin() + "event.log");
    handler.BackupDatabase(GAME_DATA);
    EXPECT_EQ(Copies(), (std::set<int>{1}));
    EXPECT_EQ(env.EventLog().find("Create "), std::string::npos);
    EXPECT_EQ(StartupEnv::Ini("DATABASE", "zoltair.zlt_backup_cnt"), "1");

    for (int day = 6; day <= 8; ++day) {
        SetDay(2025, 3, day);
        handler.BackupDatabase(GAME_DATA);
    }
    EXPECT_EQ(Copies(), (std::set<int>{2, 3, 4}));
    EXPECT_EQ(StartupEnv::Ini("DATABASE", "zoltair.zlt_backup_cnt"), "4");

    // A year later on the same day and month a copy is made.
    SetDay(2026, 3, 8);
    handler.BackupDatabase(GAME_DATA);
    EXPECT_EQ(Copies(), (std::set<int>{3, 4, 5}));
}

TEST_F(DbBackupTest, MaximumOfOneAndInvalidMaximum)
{
    global_set_ini_value("DATABASE", "max_bk_files", DataCont(1));
    handler.BackupDatabase(GAME_DATA);
    SetDay(2025, 3, 6);
    handler.BackupDatabase(GAME_DATA);
    EXPECT_EQ(Copies(), (std::set<int>{2}));

    global_set_ini_value("DATABASE", "max_bk_files", DataCont(0));
    SetDay(2025, 3, 7);
    handler.BackupDatabase(GAME_DATA);
    EXPECT_EQ(Copies(), (std::set<int>{2, 3}));
    EXPECT_EQ(StartupEnv::Ini("DATABASE", "max_bk_files"), "3");
}

TEST_F(DbBackupTest, NumbersFollowTheLargestCopy)
{
    env.Write(folder + "zoltair.zlt_2.bak", "x");
    env.Write(folder + "zoltair.zlt_7.bak", "x");
    env.Write(folder + "user.zlt_9.bak", "other database");
    handler.BackupDatabase(GAME_DATA);
    EXPECT_EQ(Copies(), (std::set<int>{2, 7, 8}));
    EXPECT_TRUE(std::filesystem::exists(folder + "user.zlt_9.bak"));
}

TEST_F(DbBackupTest, MissingDatabaseGetsNoCopyAndNoKeys)
{
    handler.BackupDatabase(USR_DATA);
    EXPECT_FALSE(std::filesystem::exists(folder + "user.zlt_1.bak"));
    EXPECT_EQ(StartupEnv::Ini("DATABASE", "user.zlt_backup_cnt"), "<missing>");
}

// A database file of 0 bytes or without a table, as a first start stopped
// before it made its tables leaves it, gets no copy and no keys; one table
// is enough for a copy.
TEST_F(DbBackupTest, ADatabaseThatHoldsNothingGetsNoCopy)
{
    const std::string user = folder + "user.zlt";
    struct Case {
        const char* what;
        std::string sql;  // run on a new database file; empty: a file of 0 bytes
        bool copied;
    };
    const Case cases[] = {
        {"0 bytes", "", false},
        {"no table", "PRAGMA user_version = 3", false},
        {"a view but no table", "CREATE VIEW v AS SELECT 1", false},
        {"one empty table", "CREATE TABLE t (a)", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(folder + "user.zlt_1.bak");
        std::filesystem::remove(user);
        global_set_ini_value("DATABASE", "last_user.zlt_backup", DataCont(XString()));
        if (c.sql.empty()) {
            env.Write(user, "");
        } else {
            StartupEnv::ExecFile(user, c.sql);
        }
        ASSERT_TRUE(std::filesystem::exists(user));
        handler.BackupDatabase(USR_DATA);
        EXPECT_EQ(std::filesystem::exists(folder + "user.zlt_1.bak"), c.copied);
        EXPECT_EQ(StartupEnv::Ini("DATABASE", "user.zlt_backup_cnt"), c.copied ? "1" : "<missing>");
    }
}

TEST_F(DbBackupTest, FailedCopyIsLoggedAndDeletesNothing)
{
    handler.BackupDatabase(GAME_DATA);
    SetDay(2025, 3, 6);
    // The next copy's name is taken by a folder.
    std::filesystem::create_directories(folder + "zoltair.zlt_2.bak/x");
    handler.BackupDatabase(GAME_DATA);
    EXPECT_NE(env.ErrorLog().find("[2006061338] - Backup zoltair.zltfailed ... "), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(folder + "zoltair.zlt_1.bak"));
    EXPECT_EQ(StartupEnv::Ini("DATABASE", "last_zoltair.zlt_backup"), "5_3_2025");
    EXPECT_EQ(StartupEnv::Ini("DATABASE", "zoltair.zlt_backup_cnt"), "1");
}

using testsupport::FileSizeLimit;

TEST_F(DbBackupTest, CopyCutShortLeavesNoBackupAndKeepsTheRotation)
{
    handler.BackupDatabase(GAME_DATA);
    SetDay(2025, 3, 6);
    const std::string big(256 * 1024, 'g');
    env.Write(folder + "zoltair.zlt", big);
    for (rlim_t limit : {rlim_t{8 * 1024}, rlim_t{128 * 1024}}) {
        SCOPED_TRACE(limit);
        {
            FileSizeLimit full(limit);
            handler.BackupDatabase(GAME_DATA);
        }
        EXPECT_EQ(Copies(), (std::set<int>{1}));
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            EXPECT_EQ(entry.path().filename().string().find(".part"), std::string::npos) << entry.path();
            EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
        }
        EXPECT_EQ(StartupEnv::Ini("DATABASE", "zoltair.zlt_backup_cnt"), "1");
        EXPECT_EQ(StartupEnv::Ini("DATABASE", "last_zoltair.zlt_backup"), "5_3_2025");
    }
    // With room again the copy is made under the next number.
    handler.BackupDatabase(GAME_DATA);
    EXPECT_EQ(Copies(), (std::set<int>{1, 2}));
    EXPECT_EQ(StartupEnv::Read(folder + "zoltair.zlt_2.bak"), big);
}

TEST_F(DbBackupTest, StaleJournalsGoAndLiveOnesStay)
{
    env.Write(folder + "user.zlt", "user data");
    env.Write(folder + "user.zlt-journal", "pending rollback");
    env.Write(folder + "world_12.zlt-journal", "no database of its own");
    env.Write(folder + "zoltair.zlt-journal", "");
    handler.CheckJournalFile();
    EXPECT_FALSE(std::filesystem::exists(folder + "world_12.zlt-journal"));
    EXPECT_FALSE(std::filesystem::exists(folder + "zoltair.zlt-journal"));
    EXPECT_TRUE(std::filesystem::exists(folder + "user.zlt-journal"));
}

}  // namespace
