#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/driver_links.h"
#include "game/session_state.h"
#include "plugin/aircraft_refresh.h"
#include "plugin/loading_messages.h"
#include "plugin/version_report.h"
#include "plugin/window_classes.h"
#include "support/message_box_probe.h"
#include "window_shell_fixture.h"

namespace {

using windowtest::WindowShellTest;
using Items = std::vector<std::string>;

class MenuTest : public WindowShellTest {
protected:
    void SetUp() override {
        WindowShellTest::SetUp();
        MakeEmployeeTable();
    }
    static void Choose(const char* name) { handle_menu(nullptr, const_cast<char*>(name)); }
    bool Ready() const {
        const std::vector<std::string> texts = EventTexts();
        return std::find(texts.begin(), texts.end(), "Zoltair is ready ... ") != texts.end();
    }
};

TEST_F(MenuTest, OnlyTheStartEntryBeforeTheGameRunsAndEverythingAfter) {
    EXPECT_EQ(simhost::menu_items("Plugins/Zoltair"), Items{"Start Zoltair"});
    StartInitChain();
    EXPECT_EQ(simhost::menu_items("Plugins/Zoltair"),
              (Items{"Zoltair", "Scene editor", "Notepad", "Settings", "Server backup", "-", "Support", "-", "Stop Zoltair"}));
    EXPECT_EQ(simhost::menu_items("Plugins/Zoltair/Zoltair"),
              (Items{"Main Window", "Tablet", "-", "Map", "-", "Employees"}));
    EXPECT_EQ(simhost::menu_items("Plugins/Zoltair/Support"), (Items{"Release notes", "Support"}));
}

TEST_F(MenuTest, TheStartEntryBringsTheGameUpAndEntriesToggleTheirWindows) {
    simhost::click_menu("Plugins/Zoltair/Start Zoltair");
    Seconds(10.0);
    ASSERT_TRUE(Ready());
    EXPECT_TRUE(StartupChain().game_ready);

    simhost::click_menu("Plugins/Zoltair/Zoltair/Map");
    EXPECT_EQ(OpenCount("XMap"), 1);
    simhost::click_menu("Plugins/Zoltair/Notepad");
    EXPECT_EQ(OpenCount("Notepad"), 1);
    simhost::click_menu("Plugins/Zoltair/Zoltair/Map");
    EXPECT_EQ(OpenCount("XMap"), 0);
    Seconds(2.0);
    EXPECT_EQ(ListedNames(), std::vector<std::string>{"Notepad"});
    simhost::click_menu("Plugins/Zoltair/Zoltair/Map");
    EXPECT_EQ(OpenCount("XMap"), 1);
    simhost::click_menu("Plugins/Zoltair/Support/Release notes");
    EXPECT_EQ(OpenCount("Patchnotes"), 1);
}

TEST_F(MenuTest, AFailureInsideTheHandlerIsCaughtAndLogged) {
    struct Failing : DriverOps {
        bool ChangeAirplane(AircraftData&) override { throw std::runtime_error("aircraft failed"); }
    } failing;
    ScopedSeam<DriverOps> seam(failing);
    MakeReady();
    StartupChain().game_running = false;
    EXPECT_NO_THROW(Choose("start_stop"));
    EXPECT_EQ(ErrorLines("[2612141447]"), 1);
}

TEST_F(MenuTest, AStartFromTheMenuReportsTheVersionsFirst) {
    auto reports = [this] {
        const std::vector<std::string> texts = EventTexts();
        const auto own = std::find(texts.begin(), texts.end(), "Zoltair version: V1.413");
        const auto init = std::find(texts.begin(), texts.end(), "Init  Database ... ");
        EXPECT_LT(own, init) << "reported before the chain starts";
        return std::count(texts.begin(), texts.end(), "Zoltair version: V1.413");
    };
    Choose("Notepad");
    EXPECT_EQ(reports(), 1);
    EXPECT_EQ(GetVersionReportTime(), zclock::SteadyNs());

    // The start entry after a stop reports again.
    MakeReady();
    StartupChain().game_running = false;
    zclock::AdvanceSteadyNsForTest(1'000'000'000LL);
    Choose("start_stop");
    ASSERT_TRUE(StartupChain().game_running);
    EXPECT_EQ(reports(), 2);
    EXPECT_EQ(GetVersionReportTime(), zclock::SteadyNs());
}

TEST_F(MenuTest, AnyEntryBeforeTheStartStartsTheChainAndOpensNothing) {
    Choose("Notepad");
    EXPECT_TRUE(StartupChain().game_running);
    EXPECT_TRUE(StartupChain().chain_active);
    EXPECT_TRUE(ListedNames().empty());
}

TEST_F(MenuTest, WhileTheChainRunsEntriesShowAndHideTheSplash) {
    StartupChain().game_running = true;
    StartupChain().chain_active = true;
    Choose("XMap");
    EXPECT_EQ(ListedNames(), std::vector<std::string>{"SplashScreen"});
    Choose("XTablet");
    EXPECT_EQ(OpenCount("SplashScreen"), 1);
    // The notepad skips the menu's wait, but window creation still answers
    // a running chain with the splash: here it closes it.
    Choose("Notepad");
    EXPECT_EQ(OpenCount("SplashScreen"), 0);
    EXPECT_EQ(OpenCount("Notepad"), 0);
    // The stop entry does nothing while the chain runs.
    Choose("start_stop");
    EXPECT_TRUE(StartupChain().game_running);
}

TEST_F(MenuTest, RedirectionsOfTheEntries) {
    MakeReady();
    StartupChain().loc_reload = true;
    for (const char* name : {"Zoltair", "XTablet", "XMap", "ZOLT-Settings"}) {
        Choose(name);
        EXPECT_EQ(OpenCount("InitLoad"), 1) << name;
        EXPECT_EQ(OpenCount(name), 0) << name;
        // The next entry closes the initial-load screen again.
        Choose(name);
        Seconds(2.0);
    }
    StartupChain().loc_reload = false;
    StartupChain().skip_missions = true;
    Choose("XMap");
    EXPECT_EQ(OpenCount("SetFBO"), 1);
    Choose("ZOLT-Settings");
    EXPECT_EQ(OpenCount("ZOLT-Settings"), 1);
    EXPECT_EQ(OpenCount("XMap"), 0);
}

TEST_F(MenuTest, AnUnusableDatabaseOpensTheFailureWindowForEveryEntry) {
    G_WRAPPER::SetDBState(true, false);
    Choose("start_stop");
    Choose("XMap");
    EXPECT_EQ(ListedNames(), (std::vector<std::string>{"ErrorMsg", "ErrorMsg"}));
    EXPECT_FALSE(StartupChain().game_running);
}

TEST_F(MenuTest, StopAndStartAgain) {
    MakeReady();
    BuildPluginMenu();
    simhost::click_menu("Plugins/Zoltair/Notepad");
    ASSERT_EQ(OpenCount("Notepad"), 1);
    simhost::click_menu("Plugins/Zoltair/Stop Zoltair");
    EXPECT_FALSE(StartupChain().game_running);
    EXPECT_FALSE(IsAirplaneDataRefreshRunning());
    EXPECT_EQ(OpenCount("Notepad"), 0);
    EXPECT_EQ(simhost::menu_items("Plugins/Zoltair"), Items{"Start Zoltair"});

    // The checks have run: a new start only refreshes the aircraft.
    simhost::click_menu("Plugins/Zoltair/Start Zoltair");
    EXPECT_TRUE(StartupChain().game_running);
    EXPECT_FALSE(StartupChain().chain_active);
    EXPECT_EQ(GetInfoMessage(), "Zoltair: Is running.");
    EXPECT_EQ(simhost::menu_items("Plugins/Zoltair").back(), "Stop Zoltair");
    // The closed notepad still holds its name until it is deleted.
    simhost::click_menu("Plugins/Zoltair/Notepad");
    EXPECT_EQ(OpenCount("Notepad"), 0);
    Seconds(2.0);
    simhost::click_menu("Plugins/Zoltair/Notepad");
    EXPECT_EQ(OpenCount("Notepad"), 1);
}

TEST_F(MenuTest, AStartBeforeTheChecksWaitsForTheDatabaseAgain) {
    if (!G_WRAPPER::IsDatabaseInitDone()) G_WRAPPER::InitDatabaseThread(0, 0, 0, nullptr);
    StartupChain().game_ready = true;
    Choose("start_stop");
    EXPECT_TRUE(StartupChain().game_running);
    EXPECT_TRUE(StartupChain().chain_active);
    Seconds(10.0);
    EXPECT_TRUE(Ready());
    EXPECT_FALSE(StartupChain().chain_active);
}

TEST_F(MenuTest, StoppingTheGameRebuildsTheMenu) {
    StartInitChain();
    StopGameAndRebuildMenu();
    EXPECT_FALSE(StartupChain().game_running);
    EXPECT_EQ(simhost::menu_items("Plugins/Zoltair"), Items{"Start Zoltair"});
    EXPECT_EQ(GetInfoMessage(), "Zoltair: Stopped.");
}

// A last stage that fails on anything but a busy database ends the start:
// the player is told once, Stop works again and a new start runs the chain
// from its checks.
TEST_F(MenuTest, AFailedLastStageEndsTheStartWithOneNoticeAndStopWorksAgain) {
    // The main-FBO check of the last stage fails while `fail` is set; the
    // server-data stage asks the same check earlier and gets its answer.
    struct LastStageFails : windowtest::InstalledGameChecks {
        bool fail = true;
        bool CheckIfMainFBO() override {
            if (fail && GetLoadingMessage() == "Zoltair: Set Aircraft Data ... ")
                throw ErrorList(SQLITE_IOERR, "disk I/O error");
            return true;
        }
    } checks;
    ScopedSeam<DriverOps> seam(checks);
    const auto notices = [] {
        int n = 0;
        for (XWindow* w : WindowListSnapshot()) {
            if (box_probe::Asked(w).title == global_get_text(static_cast<int>(2612270605u))) ++n;
            n += static_cast<int>(w->QueuedMessageBoxes());
        }
        return n;
    };
    simhost::click_menu("Plugins/Zoltair/Start Zoltair");
    Seconds(10.0);
    const ChainState& c = StartupChain();
    EXPECT_FALSE(Ready());
    EXPECT_FALSE(c.game_ready);
    EXPECT_FALSE(c.chain_active);
    EXPECT_FALSE(c.initialising);
    EXPECT_FALSE(G_WRAPPER::IsInitRunning());
    EXPECT_EQ(RunningStageMachines(), 0u);
    XWindow* splash = FindListedWindow("SplashScreen");
    ASSERT_NE(splash, nullptr) << "the notice needs a window";
    EXPECT_EQ(box_probe::Asked(splash).text, global_get_text(static_cast<int>(2612270606u)));
    Seconds(5.0);
    EXPECT_EQ(notices(), 1) << "told once";
    box_probe::Press(splash, true);
    Frames(1);

    // An entry answers with the notice, not the splash screen's wait.
    simhost::click_menu("Plugins/Zoltair/Zoltair/Map");
    EXPECT_EQ(OpenCount("XMap"), 0);
    EXPECT_EQ(notices(), 1);

    simhost::click_menu("Plugins/Zoltair/Stop Zoltair");
    EXPECT_FALSE(c.game_running);
    EXPECT_EQ(simhost::menu_items("Plugins/Zoltair"), Items{"Start Zoltair"});

    checks.fail = false;
    simhost::click_menu("Plugins/Zoltair/Start Zoltair");
    Seconds(10.0);
    EXPECT_TRUE(Ready());
    EXPECT_TRUE(c.game_ready);
    EXPECT_FALSE(c.chain_active);
}

// A step of the chain that fails on anything but a busy database (a disk
// I/O error, a read-only database) ends the flow it belongs to: it is not
// run again, its stage cell is released, the player is told once, nothing
// opens as if the game were ready, and Stop and a new start work.
enum class FailingAt { StartChecks, ServerData, Employees, LastStage };
enum class Flow { MenuStart, RestoreRestart, FirstCompanyReload };

struct ChainFailureCase {
    const char* name;
    FailingAt at;
    Flow flow;
    int code;
};

class ChainFailure : public MenuTest, public ::testing::WithParamInterface<ChainFailureCase> {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        // The game's own screens: the splash screen waits for the chain.
        RegisterGameWindowClasses();
    }
    // The game driver's checks of a complete install, one of them failing
    // while `fail` is set.
    struct FailingChecks : windowtest::InstalledGameChecks {
        FailingAt at = FailingAt::StartChecks;
        int code = SQLITE_IOERR;
        bool fail = false;
        int raised = 0;
        void RaiseAt(FailingAt step) {
            if (!fail || step != at) return;
            ++raised;
            throw ErrorList(code, code == SQLITE_IOERR ? "disk I/O error" : "attempt to write a readonly database");
        }
        bool CheckIfMarkedCountry() override {
            RaiseAt(FailingAt::StartChecks);
            return true;
        }
        bool CheckIfMainFBO() override {
            // The last stage names itself on the loading line; the server
            // data stage asks the same before it.
            const bool last = GetLoadingMessage() == "Zoltair: Set Aircraft Data ... ";
            RaiseAt(last ? FailingAt::LastStage : FailingAt::ServerData);
            return true;
        }
        bool HasEmployees() override {
            RaiseAt(FailingAt::Employees);
            return false;
        }
    };
    // Boxes of the notice on the listed windows, shown or queued.
    static int Notices() {
        int n = 0;
        for (XWindow* w : WindowListSnapshot()) {
            if (box_probe::Asked(w).title == global_get_text(static_cast<int>(2612270605u))) ++n;
            n += static_cast<int>(w->QueuedMessageBoxes());
        }
        return n;
    }
    static XWindow* NoticeHolder() {
        for (XWindow* w : WindowListSnapshot())
            if (box_probe::Asked(w).title == global_get_text(static_cast<int>(2612270605u))) return w;
        return nullptr;
    }
    long Readies() const {
        const std::vector<std::string> texts = EventTexts();
        return std::count(texts.begin(), texts.end(), "Zoltair is ready ... ");
    }
    void StartFromTheMenu() {
        simhost::click_menu("Plugins/Zoltair/Start Zoltair");
        Seconds(10.0);
    }
};

TEST_P(ChainFailure, EndsTheFlowWithOneNoticeAndAStopAndANewStartWork) {
    const ChainFailureCase& row = GetParam();
    FailingChecks checks;
    checks.at = row.at;
    checks.code = row.code;
    ScopedSeam<DriverOps> seam(checks);
    const ChainState& c = StartupChain();
    if (row.flow != Flow::MenuStart) {
        StartFromTheMenu();
        ASSERT_TRUE(c.game_ready);
        ASSERT_EQ(Readies(), 1);
    }
    const long readies = Readies();
    checks.fail = true;
    switch (row.flow) {
    case Flow::MenuStart:
        simhost::click_menu("Plugins/Zoltair/Start Zoltair");
        break;
    case Flow::RestoreRestart:
        // As at the end of a restore: the restart throws nothing.
        EXPECT_NO_THROW(RestartInit());
        break;
    case Flow::FirstCompanyReload:
        // As the first-company screen once the company is founded.
        ReInitAirportData();
        break;
    }
    Seconds(10.0);
    EXPECT_EQ(checks.raised, 1) << "the failed step is not run again";
    EXPECT_EQ(Readies(), readies);
    EXPECT_FALSE(c.chain_active);
    EXPECT_FALSE(c.initialising);
    EXPECT_FALSE(G_WRAPPER::IsInitRunning());
    EXPECT_EQ(RunningStageMachines(), 0u) << "the stage cell is released";
    EXPECT_TRUE(IsChainFailed()) << "the screens waiting for the chain close";
    EXPECT_TRUE(Seam<ShellStages>::Get().IsChainFailed());
    if (row.flow != Flow::FirstCompanyReload) EXPECT_FALSE(c.game_ready);
    EXPECT_EQ(Notices(), 1);
    XWindow* holder = NoticeHolder();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(box_probe::Asked(holder).text, global_get_text(static_cast<int>(2612270606u)));
    Seconds(5.0);
    EXPECT_EQ(Notices(), 1) << "told once";
    box_probe::Press(holder, true);
    Seconds(2.0);
    // The splash screen that held the notice closes and opens nothing.
    EXPECT_EQ(OpenCount("SplashScreen"), 0);
    EXPECT_EQ(ListedNames(), std::vector<std::string>{});

    simhost::click_menu("Plugins/Zoltair/Stop Zoltair");
    EXPECT_FALSE(c.game_running);
    EXPECT_EQ(simhost::menu_items("Plugins/Zoltair"), Items{"Start Zoltair"});

    checks.fail = false;
    StartFromTheMenu();
    EXPECT_TRUE(c.game_running);
    if (row.flow == Flow::FirstCompanyReload) {
        // The game was up: the start only runs it again; the screen's next
        // founding reloads again.
        ReInitAirportData();
        Seconds(10.0);
    }
    EXPECT_EQ(Readies(), readies + 1);
    EXPECT_TRUE(c.game_ready);
    EXPECT_FALSE(c.chain_active);
    EXPECT_FALSE(IsChainFailed());
    EXPECT_EQ(RunningStageMachines(), 0u);
    EXPECT_EQ(Notices(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, ChainFailure,
    ::testing::Values(ChainFailureCase{"StartChecks", FailingAt::StartChecks, Flow::MenuStart, SQLITE_IOERR},
                      ChainFailureCase{"ServerData", FailingAt::ServerData, Flow::MenuStart, SQLITE_READONLY},
                      ChainFailureCase{"Employees", FailingAt::Employees, Flow::MenuStart, SQLITE_IOERR},
                      ChainFailureCase{"LastStage", FailingAt::LastStage, Flow::MenuStart, SQLITE_READONLY},
                      ChainFailureCase{"RestoreRestart", FailingAt::StartChecks, Flow::RestoreRestart, SQLITE_IOERR},
                      ChainFailureCase{"FirstCompanyReload", FailingAt::Employees, Flow::FirstCompanyReload,
                                       SQLITE_READONLY}),
    [](const ::testing::TestParamInfo<ChainFailureCase>& info) { return std::string(info.param.name); });

}  // namespace
