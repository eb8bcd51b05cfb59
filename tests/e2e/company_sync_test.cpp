// The company upload and the server backup download through the plug-in's
// jobs, against a loopback game server.
#include <thread>

#include "database/table_defs.h"
#include "e2e/game_world.h"
#include "fixtures/online/server_fixture.h"
#include "game/worker_callbacks.h"
#include "online/search_data_thread.h"

namespace e2e {
namespace {

class BackupView : public SearchDataTarget {
public:
    void SetSearchProgress(const XString&, uint32_t step, uint32_t) override { last = step; }
    std::atomic<uint32_t> last{0};
};

class CompanySync : public GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        linked_ = true;
    }
};

TEST_F(CompanySync, UploadedCompanyComesBackThroughTheBackup) {
    AddInstallData();
    ASSERT_NO_FATAL_FAILURE(LoadPlugin());
    loopback::ServerFixture fx(4711, 93172846);
    ASSERT_NO_FATAL_FAILURE(StartWithCompany("Europe", "Alpine Air", "LSZB"));

    uint32_t code = 100;
    ASSERT_TRUE(RunUntil([&] { return G_WRAPPER::DataSync(0.0f, 0.0f, 0, &code) <= 0.0f; }, 120.0));
    const loopback::Request upload = fx.server().Requests().back();
    EXPECT_EQ(upload.command, "SETDAT");
    ASSERT_EQ(upload.status_line.rfind("OK|OK|", 0), 0u) << upload.status_line;
    EXPECT_EQ(fx.server().RowCount("ts_zolt_accounts"), 1);
    EXPECT_GE(fx.server().RowCount("ts_zolt_fbos"), 1);

    BackupView view;
    std::thread search(SearchDataThread, &view);
    ASSERT_TRUE(RunUntil([&] { return view.search_done.load(); }, 120.0));
    search.join();
    EXPECT_EQ(view.last.load(), 5u);
    int rows = 0;
    for (const char* const* t = ResyncTableNames(); *t; ++t) {
        const int local = std::stoi(One("sync.zlt", std::string("SELECT COUNT(*) FROM ") + *t));
        EXPECT_EQ(local, fx.server().RowCount(*t)) << *t;
        rows += local;
    }
    EXPECT_EQ("OK|OK|" + std::to_string(rows), upload.status_line);
    EXPECT_EQ(One("sync.zlt", "SELECT company_name FROM ts_zolt_accounts"), "Alpine Air");
}

}  // namespace
}  // namespace e2e
