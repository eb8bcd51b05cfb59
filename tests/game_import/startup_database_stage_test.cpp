// The start-up chain's database stage with the real worker installed: the
// databases are created on the worker thread while the simulator runs on.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "core/paths.h"
#include "database/local_db_data.h"
#include "database/schema_handler.h"
#include "database/schema_support.h"
#include "database/table_defs.h"
#include "database/db_state.h"
#include "game/import/import_workers.h"
#include "game/session_state.h"
#include "game/worker_callbacks.h"
#include "plugin/window_shell_fixture.h"
#include "support/seams.h"

namespace {

class DatabaseStage : public windowtest::WindowShellTest {
protected:
    // A one-continent install database in the plug-in's data folder.
    static void MakeInstallData()
    {
        std::filesystem::create_directories(std::string(global_get_64_data_path()));
        DatabaseHandler handler;
        LocalDBData install(INSTALL_DB, true);
        for (const TableFieldDef* defs : {table_def::ts_citie_country, table_def::ts_subregion,
                                          table_def::ts_continent, table_def::ts_country}) {
            handler.CreateTable(install, defs);
        }
        install.DoSQL("INSERT INTO ts_continent (continent_id, continent_bez, to_load) VALUES (1,'Europe',1)");
    }
    static std::string DbFile(int kind)
    {
        XString utf8;
        global_get_db_file_path(kind, utf8);
        return utf8;
    }
    static size_t IndexOf(const std::vector<std::string>& lines, const std::string& text)
    {
        return static_cast<size_t>(std::find(lines.begin(), lines.end(), text) - lines.begin());
    }
};

TEST_F(DatabaseStage, ChainCreatesTheDatabasesOnTheWorkerAndGoesOn)
{
    ASSERT_FALSE(G_WRAPPER::IsDatabaseInitDone()) << "the database stage runs once per process";
    MakeInstallData();
    Write(root_ + "Global Scenery/Global Airports/Earth nav data/apt.dat", "I\n");
    ImportWorkers workers;
    ScopedSeam<WorkerFactory> seam(workers);
    StartInitChain();
    // The work runs in real time while the simulated clock moves on.
    for (int i = 0; i < 20000 && !G_WRAPPER::IsDatabaseInitDone(); ++i) {
        Seconds(1.0);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(G_WRAPPER::IsDatabaseInitDone());
    Seconds(10.0);
    // The later stages' workers (the airport import among them) need real time too.
    for (int i = 0; i < 20000 && IndexOf(EventTexts(), "Zoltair is ready ... ") == EventTexts().size(); ++i) {
        Seconds(1.0);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }

    EXPECT_FALSE(G_WRAPPER::IsDBCorrupt()) << Read(PluginFile("error.log"));
    EXPECT_FALSE(G_WRAPPER::IsDBInitFailed());
    const std::vector<std::string> texts = EventTexts();
    const size_t start = IndexOf(texts, "Init  Database ... ");
    const size_t work = IndexOf(texts, "Initialize Database ... ");
    const size_t done = IndexOf(texts, "Init Database done ");
    const size_t ready = IndexOf(texts, "Zoltair is ready ... ");
    ASSERT_LT(ready, texts.size());
    EXPECT_LT(start, work);
    EXPECT_LT(work, done);
    EXPECT_LT(done, ready);

    for (int kind : {GAME_DATA, LOC_DATA, USR_DATA, SYNC_DATA}) {
        EXPECT_TRUE(std::filesystem::exists(DbFile(kind))) << kind;
    }
    EXPECT_EQ(schematest::Inspector(DbFile(GAME_DATA)).One("SELECT db_vers FROM tx_version"), "V1.413");
    EXPECT_EQ(schematest::Inspector(DbFile(GAME_DATA)).One("SELECT COUNT(*) FROM ts_currency"), "2");
    EXPECT_EQ(schematest::Inspector(DbFile(LOC_DATA)).One("SELECT continent_bez FROM ts_continent"), "Europe");
}

}  // namespace
