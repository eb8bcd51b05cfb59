#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <algorithm>
#include <sstream>
#include <thread>
#include <vector>

#include "core/clock.h"
#include "core/core_state.h"
#include "core/datacont.h"
#include "core/errorlist.h"
#include "core/units.h"
#include "sim_root.h"
#include "support/time_zone.h"

namespace {

class LogsTest : public ::testing::Test {
protected:
    void SetUp() override {
        zone_.emplace("UTC0");
        // 2025-03-05 14:07:09 UTC.
        zclock::SetWallSecondsForTest(1741183629);
        // The player's formats must not change the time stamps.
        global_set_date_format(2);
        global_set_time_format(2);
    }
    void TearDown() override {
        zclock::UseSystemClocks();
        global_set_date_format(1);
        global_set_time_format(1);
        zone_.reset();
    }
    std::string Log(const char* name) const { return sim.read(sim.plugin() + name); }
    bool Exists(const char* name) const { return std::filesystem::exists(sim.plugin() + name); }

    coretest::SimRoot sim;
    std::optional<testsupport::ScopedTimeZone> zone_;
};

}  // namespace

TEST_F(LogsTest, ErrorListWritesOneErrorLineAtConstruction) {
    { ErrorList e(2004160213u, "abc"); }
    EXPECT_EQ(Log("error.log"), "05-03-2025 14:07:09 - ERROR: [2004160213] - abc\n");
    EXPECT_FALSE(Exists("event.log"));
    // Copies write nothing more.
    ErrorList e(2201031507u, "");
    ErrorList copy = e;
    EXPECT_EQ(copy.GetErrorCode(), 2201031507u);
    EXPECT_TRUE(copy.GetEntries().empty());
    EXPECT_EQ(Log("error.log"),
              "05-03-2025 14:07:09 - ERROR: [2004160213] - abc\n"
              "05-03-2025 14:07:09 - ERROR: [2201031507] - \n");
}

TEST_F(LogsTest, EventConstructorWritesTheTextOnlyToTheEventLog) {
    ErrorList e(7u, "Image ident missing!", ErrorList::ToEventLog);
    EXPECT_EQ(e.GetErrorText(), "Image ident missing!");
    EXPECT_EQ(Log("event.log"), "05-03-2025 14:07:09: Image ident missing!\n");
    EXPECT_FALSE(Exists("error.log"));
}

TEST_F(LogsTest, WritersAppendLines) {
    event_log_write("Plugin stopped.");
    event_log_write("");
    event_log_write("two\nlines");
    sql_log_write("GAME: SELECT 1");
    error_log_write(1u, "x");
    EXPECT_EQ(Log("event.log"),
              "05-03-2025 14:07:09: Plugin stopped.\n"
              "05-03-2025 14:07:09: \n"
              "05-03-2025 14:07:09: two\nlines\n");
    EXPECT_EQ(Log("sql.log"), "05-03-2025 14:07:09: GAME: SELECT 1\n");
    EXPECT_EQ(Log("error.log"), "05-03-2025 14:07:09 - ERROR: [1] - x\n");
    EXPECT_FALSE(IsSqlLogEnabled());
}

TEST_F(LogsTest, DeleteLogsRemovesThePreviousRun) {
    event_log_write("old");
    error_log_write(1u, "old");
    sql_log_write("old");
    global_delete_logs(12000);
    EXPECT_FALSE(Exists("error.log"));
    EXPECT_FALSE(Exists("event.log"));
    EXPECT_FALSE(Exists("sql.log"));
    EXPECT_EQ(global_get_xp_version(), 12000);
    event_log_write("new");
    EXPECT_EQ(Log("event.log"), "05-03-2025 14:07:09: new\n");
}

// A log the player linked elsewhere is emptied through the link at start:
// the link and its target stay, and the new run's lines reach the target.
TEST_F(LogsTest, DeleteLogsEmptiesALinkedLogThroughTheLink) {
    const std::string target = sim.tmp.str() + "/logs/event.log";
    sim.write(target, "the previous run\n");
    std::filesystem::create_symlink(target, sim.plugin() + "event.log");
    global_delete_logs(12000);
    ASSERT_TRUE(std::filesystem::is_symlink(sim.plugin() + "event.log"));
    EXPECT_EQ(sim.read(target), "");
    event_log_write("new");
    EXPECT_TRUE(std::filesystem::is_symlink(sim.plugin() + "event.log"));
    EXPECT_EQ(sim.read(target), "05-03-2025 14:07:09: new\n");
}

TEST_F(LogsTest, LogsGoToTheFolderTheyAreToldAndNowhereAfterTheCoreReset) {
    const std::string other = sim.tmp.str() + "/elsewhere/";
    std::filesystem::create_directories(other);
    error_log_set_folder(other);
    error_log_write(7u, "moved");
    event_log_write("moved");
    EXPECT_EQ(sim.read(other + "error.log"), "05-03-2025 14:07:09 - ERROR: [7] - moved\n");
    EXPECT_EQ(sim.read(other + "event.log"), "05-03-2025 14:07:09: moved\n");
    EXPECT_FALSE(Exists("error.log"));

    ResetCoreState();
    EXPECT_TRUE(global_get_system_path().empty());
    EXPECT_TRUE(global_get_dir_separator().empty());
    EXPECT_EQ(global_get_date_format(), 1);
    EXPECT_EQ(global_get_number_style(), 1u);
    EXPECT_EQ(global_get_xp_version(), 0);
    testing::internal::CaptureStderr();
    error_log_write(8u, "nowhere");
    event_log_write("nowhere");
    EXPECT_NE(testing::internal::GetCapturedStderr().find("[8] - nowhere"), std::string::npos);
    EXPECT_EQ(sim.read(other + "event.log"), "05-03-2025 14:07:09: moved\n");
}

TEST_F(LogsTest, UnwritableErrorLogDoesNotRecurse) {
    // A folder where the error log should be: every open fails.
    std::filesystem::create_directories(sim.plugin() + "error.log");
    testing::internal::CaptureStderr();
    ErrorList e(5u, "lost");
    const std::string err = testing::internal::GetCapturedStderr();
    // The open failure of the log itself and the line it could not write go to stderr once each.
    EXPECT_NE(err.find("[2004160213]"), std::string::npos);
    EXPECT_NE(err.find("[5] - lost"), std::string::npos);
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 2);
}

TEST_F(LogsTest, WrongDateConversionLeavesOneErrorLine) {
    const DataCont r = DataCont(5).ConvertTo(DC_DATETIME);
    EXPECT_EQ(r.GetType(), DC_UNDEFINED);
    EXPECT_EQ(Log("error.log"), "05-03-2025 14:07:09 - ERROR: [2201082305] - Datum konnte nicht konvertiert werden.\n");
}

TEST_F(LogsTest, ThreadsWriteWholeLines) {
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < 100; ++i) event_log_write("thread " + std::to_string(t) + " line " + std::to_string(i));
        });
    for (auto& th : threads) th.join();
    std::istringstream in(Log("event.log"));
    std::string line;
    int count = 0;
    const std::string prefix = "05-03-2025 14:07:09: thread ";
    while (std::getline(in, line)) {
        ++count;
        EXPECT_EQ(line.rfind(prefix, 0), 0u) << line;
        EXPECT_NE(line.find(" line "), std::string::npos) << line;
    }
    EXPECT_EQ(count, 800);
}

TEST(ComErrorText, SystemTextOrFallbacks) {
    EXPECT_EQ(global_get_com_error_text(2), "No such file or directory");
    EXPECT_EQ(global_get_com_error_text(0x80040205u), "IDispatch error #5");
    EXPECT_EQ(global_get_com_error_text(0x8007000Eu), "Unknown error 0x8007000E");
    EXPECT_LE(global_get_com_error_text(0xFFFFFFFFu).size(), 31u);
}
