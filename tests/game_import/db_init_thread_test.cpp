// The database initialisation worker: the thread protocol and the flags it
// hands out, with the real database start-up on a temporary data folder.
#include "game/import/db_init_thread.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/datacont.h"
#include "core/errorlist.h"
#include "core/ini.h"
#include "database/startup_env.h"
#include "game/import/airport_loader.h"
#include "game/import/citie_loader.h"
#include "game/import/import_workers.h"
#include "game/import/install_data_loader.h"
#include "game/worker_types.h"
#include "support/worker_nice.h"

namespace {

using starttest::StartupEnv;

struct Flags {
    uint8_t corrupt = 7;
    uint8_t failed = 7;
};

// Polls until the worker reports its end (a few minutes at most).
Flags RunToEnd(DBInitThread& worker)
{
    Flags out;
    for (int i = 0; i < 60000; ++i) {
        const float result = worker.Poll(&out.corrupt, &out.failed);
        if (result == 0.0f) {
            return out;
        }
        EXPECT_EQ(result, 3.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ADD_FAILURE() << "the worker did not finish";
    return out;
}

class DbInitThreadTest : public ::testing::Test {
protected:
    StartupEnv env;
};

TEST_F(DbInitThreadTest, FreshFolderIsCreatedAndHandsOutCleanFlags)
{
    env.MakeInstallData();
    env.MakeSceneryTree();
    DBInitThread worker;
    const Flags flags = RunToEnd(worker);
    EXPECT_EQ(flags.corrupt, 0);
    EXPECT_EQ(flags.failed, 0);
    EXPECT_EQ(env.Count(GAME_DATA, "ts_currency"), 2);
    EXPECT_EQ(env.Count(LOC_DATA, "ts_continent"), 3);
    EXPECT_EQ(env.One(GAME_DATA, "SELECT db_vers FROM tx_version"), "V1.413");
}

TEST_F(DbInitThreadTest, TheStartUpRunsBelowThePollersPriority) {
    env.FreshInstall();
    testsupport::WorkerNice probe;
    DBInitThread worker;
    const Flags flags = RunToEnd(worker);
    EXPECT_EQ(flags.failed, 0);
    EXPECT_FALSE(probe.OffTestThread().empty());
    EXPECT_EQ(probe.NotLowered(), std::vector<std::string>{});
}

TEST_F(DbInitThreadTest, NewerDatabaseHandsOutFailedAndCorrupt)
{
    env.FreshInstall();
    env.Exec(GAME_DATA, "UPDATE tx_version SET db_vers = 'V1.500'");
    global_set_ini_value("MISC", "zolt_db_version", DataCont(XString("V1.500")));
    DBInitThread worker;
    const Flags flags = RunToEnd(worker);
    EXPECT_EQ(flags.corrupt, 1);
    EXPECT_EQ(flags.failed, 1);
    EXPECT_NE(env.ErrorLog().find("Database needs current Version of DURAR!"), std::string::npos);
}

TEST_F(DbInitThreadTest, MissingInstallDataFailsWithoutCallingTheDatabaseCorrupt)
{
    env.MakeSceneryTree();
    DBInitThread worker;
    const Flags flags = RunToEnd(worker);
    EXPECT_EQ(flags.corrupt, 0);
    EXPECT_EQ(flags.failed, 1);
    EXPECT_NE(env.ErrorLog().find("Install data missing: "), std::string::npos);
    // The databases were made ready all the same.
    EXPECT_EQ(env.Count(GAME_DATA, "ts_currency"), 2);
}

TEST_F(DbInitThreadTest, ResultsOfTheSchemaWork)
{
    env.MakeInstallData();
    struct Case {
        const char* what;
        DBInitThread::SchemaWork work;
        uint8_t corrupt;
        uint8_t failed;
    };
    const Case cases[] = {
        {"success", [](bool*, bool*) { return true; }, 0, 0},
        {"false without a flag", [](bool*, bool*) { return false; }, 1, 0},
        {"false with the second flag",
         [](bool*, bool* f) {
             *f = true;
             return false;
         },
         1, 1},
        {"false with the first flag",
         [](bool* c, bool*) {
             *c = true;
             return false;
         },
         1, 0},
        {"ErrorList", [](bool*, bool*) -> bool { throw ErrorList(4242u, XString("injected")); }, 1, 0},
        {"ErrorList after the second flag",
         [](bool*, bool* f) -> bool {
             *f = true;
             throw ErrorList(4242u, XString("injected"));
         },
         1, 1},
        {"other exception", [](bool*, bool*) -> bool { throw std::runtime_error("boom"); }, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DBInitThread worker(c.work);
        const Flags flags = RunToEnd(worker);
        EXPECT_EQ(flags.corrupt, c.corrupt);
        EXPECT_EQ(flags.failed, c.failed);
    }
    const std::string log = env.ErrorLog();
    EXPECT_NE(log.find("2004110140"), std::string::npos);
    EXPECT_NE(log.find("LoadCities(...)"), std::string::npos);
}

TEST_F(DbInitThreadTest, PollsBeforeTheEndReturnTheIntervalAndLeaveTheFlags)
{
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    int runs = 0;
    DBInitThread worker([&](bool* c, bool*) {
        ++runs;
        released.wait();
        *c = true;
        return false;
    });
    uint8_t corrupt = 7;
    uint8_t failed = 9;
    EXPECT_EQ(worker.Poll(&corrupt, &failed), 3.0f);
    EXPECT_EQ(worker.Poll(&corrupt, &failed), 3.0f);
    bool c = true;
    bool f = true;
    EXPECT_EQ(worker.Poll(c, f), 3.0f);
    EXPECT_EQ(corrupt, 7);
    EXPECT_EQ(failed, 9);
    EXPECT_TRUE(c);
    EXPECT_TRUE(f);
    release.set_value();
    const Flags flags = RunToEnd(worker);
    EXPECT_EQ(flags.corrupt, 1);
    EXPECT_EQ(flags.failed, 0);
    EXPECT_EQ(runs, 1) << "one thread for the whole job";
    // Polled again after its end it hands out the same result.
    EXPECT_EQ(worker.Poll(c, f), 0.0f);
    EXPECT_TRUE(c);
    EXPECT_FALSE(f);
}

TEST_F(DbInitThreadTest, DestroyingARunningWorkerWaitsForTheWork)
{
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> finished{false};
    auto worker = std::make_unique<DBInitThread>([&](bool*, bool*) {
        released.wait();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        finished = true;
        return true;
    });
    uint8_t c = 0;
    uint8_t f = 0;
    ASSERT_EQ(worker->Poll(&c, &f), 3.0f);
    release.set_value();
    worker.reset();
    EXPECT_TRUE(finished);
}

TEST(ImportWorkers, MakeTheDatabaseCityInstallAndAirportWorkers)
{
    ImportWorkers workers;
    for (bool flightRecordOpen : {false, true}) {
        std::unique_ptr<DBInitWorker> worker = workers.MakeDBInit(flightRecordOpen);
        EXPECT_NE(dynamic_cast<DBInitThread*>(worker.get()), nullptr);
    }
    EXPECT_NE(dynamic_cast<CitieLoader*>(workers.MakeCities().get()), nullptr);
    EXPECT_NE(dynamic_cast<InstallDataLoader*>(workers.MakeInstallData().get()), nullptr);
    EXPECT_NE(dynamic_cast<AirportLoader*>(workers.MakeAirports().get()), nullptr);
}

}  // namespace
