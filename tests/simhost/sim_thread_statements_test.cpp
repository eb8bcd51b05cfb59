// The statements the database layer runs on the simulator's thread, as the
// host counts them: by the callback running and the functions that ran
// them; none from other threads or while the count is off; the report.
#include <thread>

#include "XPLMDisplay.h"
#include "database/cppsqlite3.h"
#include "host_fixture.h"
#include "simhost/window_host.h"

namespace {

CppSQLite3DB* g_db = nullptr;

__attribute__((noinline)) void LedgerReadRows() {
    g_db->ExecQuery("SELECT  n\n   FROM ledger");
    g_db->ExecDML("UPDATE ledger SET n = n + 1");
}

int ledger_click(XPLMWindowID, int, int, XPLMMouseStatus status, void*) {
    if (status == xplm_MouseDown) LedgerReadRows();
    return 1;
}

void no_draw(XPLMWindowID, void*) {}

class SimThreadStatementsTest : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        db_.Open(":memory:");
        g_db = &db_;
        db_.ExecDML("CREATE TABLE ledger (n INTEGER)");
        db_.ExecDML("INSERT INTO ledger VALUES (1)");
    }
    void TearDown() override {
        CppSQLite3DB::SetSimulatorThread(std::thread::id());
        simhost::set_statement_tracking(false);
        g_db = nullptr;
        HostTest::TearDown();
    }
    CppSQLite3DB db_;
};

TEST_F(SimThreadStatementsTest, CountedByCallbackAndCallersOnTheSimulatorThreadOnly) {
    CppSQLite3DB::SetSimulatorThread(std::this_thread::get_id());
    XPLMCreateWindow_t params = ShownWindowParams(no_draw);
    params.handleMouseClickFunc = ledger_click;
    simhost::windows::complete_callbacks(params);
    XPLMWindowID w = XPLMCreateWindowEx(&params);
    ASSERT_NE(w, nullptr);
    XPLMSetWindowTitle(w, "Ledger");

    simhost::run_script("click 150 250\nframes 1\n");  // the count is off
    EXPECT_TRUE(simhost::sim_thread_statements().empty());

    simhost::set_statement_tracking(true);
    simhost::run_script(
        "frames 2\n"
        "click 150 250\n"
        "frames 1\n"
        "click 150 250\n"
        "frames 1\n");
    // Another thread's statements are not the simulator's.
    std::thread([] {
        CppSQLite3DB other;
        other.Open(":memory:");
        other.ExecQuery("SELECT 1");
    }).join();
    db_.ExecQuery("SELECT 2");  // outside any callback
    simhost::set_statement_tracking(false);
    db_.ExecQuery("SELECT 3");

    const std::vector<simhost::StatementGroup> groups = simhost::sim_thread_statements();
    ASSERT_EQ(groups.size(), 2u);
    const simhost::StatementGroup& click = groups[0];
    EXPECT_EQ(click.callback, "mouse \"Ledger\"");
    EXPECT_EQ(click.count, 4);
    EXPECT_EQ(click.frames, 2);
    EXPECT_EQ(click.first_frame, 4);  // the first click counts towards the frame after it
    EXPECT_EQ(click.first_step, "line 2: click 150 250");
    EXPECT_EQ(click.callers, "(anonymous namespace)::LedgerReadRows < (anonymous namespace)::ledger_click");
    const std::vector<std::pair<std::string, int>> texts = {{"SELECT n FROM ledger", 2},
                                                            {"UPDATE ledger SET n = n + 1", 2}};
    EXPECT_EQ(click.statements, texts);
    const simhost::StatementGroup& outside = groups[1];
    EXPECT_EQ(outside.callback, "(no callback)");
    EXPECT_EQ(outside.count, 1);
    const std::vector<std::pair<std::string, int>> select2 = {{"SELECT 2", 1}};
    EXPECT_EQ(outside.statements, select2);
    EXPECT_NE(outside.callers.find("TestBody"), std::string::npos) << outside.callers;

    // A new session starts with none and the count off.
    simhost::init(simhost::config());
    db_.ExecQuery("SELECT 4");
    EXPECT_TRUE(simhost::sim_thread_statements().empty());
}

TEST(SimThreadStatements, Report) {
    std::vector<simhost::StatementGroup> groups(2);
    groups[0].callback = "mouse \"Main Window\"";
    groups[0].callers = "G_WRAPPER::SwapMissionData < XZoltairView::OnMessageResult";
    groups[0].count = 9;
    groups[0].frames = 1;
    groups[0].first_frame = 812;
    groups[0].first_step = "line 80: click-text Yes 600";
    for (int i = 0; i < 8; ++i) groups[0].statements.push_back({"DELETE FROM t" + std::to_string(i), i ? 1 : 2});
    groups[1].callback = "(no callback)";
    groups[1].callers = "(unknown)";
    groups[1].count = 2;
    groups[1].frames = 2;
    groups[1].first_frame = 3;
    groups[1].statements = {{"SELECT 1", 2}};
    EXPECT_EQ(simhost::sim_thread_statements_report(groups),
              "statements on the simulator thread: 11\n"
              "  9 in 1 frame, first frame 812: mouse \"Main Window\", script line 80: click-text Yes 600\n"
              "    by G_WRAPPER::SwapMissionData < XZoltairView::OnMessageResult\n"
              "    2 x DELETE FROM t0\n"
              "    1 x DELETE FROM t1\n"
              "    1 x DELETE FROM t2\n"
              "    1 x DELETE FROM t3\n"
              "    1 x DELETE FROM t4\n"
              "    1 x DELETE FROM t5\n"
              "    ... 2 more texts\n"
              "  2 in 2 frames, first frame 3: (no callback), script (none)\n"
              "    by (unknown)\n"
              "    2 x SELECT 1\n");
    EXPECT_EQ(simhost::sim_thread_statements_report({}), "statements on the simulator thread: 0\n");
}

}  // namespace
