// A company kept on the game server comes back on a data folder that lost
// it: the start's server data check finds the copy, the restore window opens
// in place of the first company screen, and the player's yes rebuilds the
// company; restored again from the menu, it gets its logo back as well.
// The restore's database work runs off the simulator thread while the
// window shows it running.
#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "core/language.h"
#include "core/paths.h"
#include "e2e/game_world.h"
#include "fixtures/online/server_fixture.h"
#include "game/account_balance.h"
#include "game/accounts_db_maintenance.h"
#include "game/aircraft_records.h"
#include "game/airport_lookups.h"
#include "game/settings.h"
#include "game/worker_callbacks.h"
#include "online/restore_view.h"
#include "plugin/window_registry.h"
#include "support/message_box_probe.h"
#include "ui/texture_cache.h"

namespace e2e {
namespace {

XRestoreView* OpenRestoreView() {
    for (XWindow* w : WindowListSnapshot())
        if (auto* v = dynamic_cast<XRestoreView*>(w)) return v;
    return nullptr;
}

class AccountRestoreGame : public GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        linked_ = true;
    }

    // Clicks the restore question's Yes and runs frames until the window
    // shows the outcome. Meanwhile the button waits and the bar shows the
    // restore's steps; the simulator thread runs none of its statements.
    // Returns the bar's last text. With `menuClick` the window's menu item
    // is clicked while the restore runs: the window stays.
    std::string AnswerRestoreYes(XRestoreView* view, bool menuClick = false) {
        simhost::set_statement_tracking(true);
        simhost::reset_sim_thread_statements();
        simhost::run_script("click-text Yes\n");
        EXPECT_TRUE(view->Restoring());
        EXPECT_FALSE(view->RestoreEnded());
        EXPECT_TRUE(view->FindElement("restore_data")->IsDisabled());
        // Neither a second restore nor a close that would lose the outcome.
        view->OnButtonClicked("restore_data");
        EXPECT_EQ(view->MessageBox(), nullptr);
        bool mayClose = true;
        EXPECT_TRUE(view->OnQueryClose(mayClose));
        EXPECT_FALSE(mayClose);
        if (menuClick) {
            simhost::click_menu("Plugins/Zoltair/Server backup");
            EXPECT_EQ(OpenRestoreView(), view);
        }
        const std::set<std::string> steps = {"",
                                             "Closing running threads",
                                             "Gather Data",
                                             "Gather company logo",
                                             "Delete data",
                                             "Recover account",
                                             "Recover FBOs",
                                             "Recover mission types",
                                             "Recover FBO connections",
                                             "Recover aicraft",
                                             "Recover employees",
                                             "Recover custom missions",
                                             "Recover loans",
                                             "Activate account",
                                             "Done"};
        std::vector<std::string> shown;
        EXPECT_TRUE(RunUntil(
            [&] {
                if (!view->Restoring()) return true;
                shown.push_back(view->FindElement("load_bar")->caption);
                return false;
            },
            kStartSeconds));
        simhost::set_statement_tracking(false);
        for (const std::string& text : shown) EXPECT_TRUE(steps.count(text)) << text;
        EXPECT_TRUE(view->RestoreEnded());
        // The restart of the game at the end (the aircraft refresh, the
        // stage machine's start checks) reads on the simulator thread as it
        // does at every start; the restore's own statements run elsewhere.
        const auto statements = simhost::sim_thread_statements();
        for (const simhost::StatementGroup& group : statements) {
            for (const char* step : {"ReadCopy", "ReadTable", "CheckCopy", "WriteCopy", "WriteChecked", "DeleteAll"})
                EXPECT_EQ(group.callers.find(step), std::string::npos) << group.callers;
            for (const auto& [text, count] : group.statements) {
                EXPECT_EQ(text.rfind("SELECT ", 0), 0u) << text;
                EXPECT_EQ(text.find("ts_zolt_"), std::string::npos) << text;
            }
        }
        if (HasFailure()) ADD_FAILURE() << simhost::sim_thread_statements_report(statements);
        return view->FindElement("load_bar")->caption;
    }

    // Answers the view's restore question with yes: the restore succeeds,
    // the countdown (steady clock: real seconds) closes the window and the
    // start-up stages run to ready once more, `readies` times in all.
    void RestoreAndRestart(XRestoreView* view, int readies) {
        EXPECT_EQ(AnswerRestoreYes(view), "Done");
        EXPECT_TRUE(view->Restored()) << ErrorLog();
        ASSERT_TRUE(RunUntil([] { return OpenRestoreView() == nullptr; }, kStartSeconds));
        ASSERT_TRUE(RunUntil(
            [&] {
                const auto lines = EventLines();
                return std::count(lines.begin(), lines.end(), "Zoltair is ready ... ") >= readies;
            },
            kStartSeconds))
            << EventLog();
        EXPECT_EQ(Query("zoltair.zlt", "SELECT account_id, company_name, active FROM ts_account"),
                  (std::vector<Row>{{"1", "Alpine Air", "1"}}));
    }

    // Opens "Server backup" from the menu, closes the image-storing notice
    // if it opens, and runs a search with its logo download to the end.
    XRestoreView* SearchFromTheMenu() {
        simhost::click_menu("Plugins/Zoltair/Server backup");
        XRestoreView* view = nullptr;
        if (!RunUntil([&] { return (view = OpenRestoreView()) != nullptr; }, 60.0)) return nullptr;
        EXPECT_FALSE(view->AtStartup());
        if (RunUntil([&] { return view->DialogCount() == 1u; }, 5.0)) view->dialogs.front().second->RequestClose(false);
        view->OnButtonClicked("search_data");
        EXPECT_TRUE(RunUntil([&] { return !view->Busy(); }, kStartSeconds)) << ErrorLog();
        return view;
    }

    // How often this session's start-up stages started a mission generation.
    int Generations() const {
        int n = 0;
        for (const std::string& line : EventLines())
            if (line == "Start G_WRAPPER::MissionGeneratorThread ... " ||
                line == "Start G_WRAPPER::MissionGeneratorBKThread ... ")
                ++n;
        return n;
    }
    // Whether the game is in its no-company mode: a window request opens the
    // first-company screen (or the restore in its place) instead.
    bool OpensItsMainWindow() {
        simhost::click_menu("Plugins/Zoltair/Zoltair/Main Window");
        const bool opened = RunUntil([] { return FindListedWindow("Zoltair") != nullptr; }, 5.0);
        if (opened) {
            simhost::click_menu("Plugins/Zoltair/Zoltair/Main Window");
            RunUntil([] { return FindListedWindow("Zoltair") == nullptr; }, 5.0);
        }
        return opened;
    }
    // The company kept on the server, then its databases and logo lost: the
    // next start has no company.
    void LoseTheCompanyKeptOnTheServer(loopback::ServerFixture& fx) {
        ASSERT_NO_FATAL_FAILURE(StartWithCompany("Europe", "Alpine Air", "LSZB"));
        ASSERT_TRUE(RunJob(100));
        ASSERT_EQ(fx.server().Requests().back().status_line.rfind("OK|OK|", 0), 0u);
        UnloadPlugin();
        for (const char* f : {"zoltair.zlt", "user.zlt", "sync.zlt"}) fs::remove(Database(f));
        ASSERT_NO_FATAL_FAILURE(LoadPlugin());
        ASSERT_TRUE(StartGame()) << EventLog();
        ASSERT_TRUE(RunUntil([this] { return Logged("Zoltair is ready ... "); }, kStartSeconds)) << EventLog();
    }

    // Runs the upload job with the request code to its end.
    bool RunJob(uint32_t code) {
        return RunUntil([&] { return G_WRAPPER::DataSync(0.0f, 0.0f, 0, &code) <= 0.0f; }, 120.0);
    }
};

TEST_F(AccountRestoreGame, TheServerCopyReplacesTheFirstCompanyScreenAndARestoreFromTheMenuBringsItsLogo) {
    AddInstallData();
    ASSERT_NO_FATAL_FAILURE(LoadPlugin());
    loopback::ServerFixture fx(4711, 93172846);
    ASSERT_NO_FATAL_FAILURE(StartWithCompany("Europe", "Alpine Air", "LSZB"));

    // The company with a logo of its own goes to the server.
    const fs::path folder = data_ / "Zoltair";
    const fs::path ownLogo = folder / "alpine.png";
    fs::copy_file(plugin_ / "textures" / "brask.png", ownLogo);
    Exec("zoltair.zlt", "UPDATE ts_account SET logo_file_path = ? WHERE account_id = 1", {ownLogo.string()});
    G_WRAPPER::SetActAccount();
    ASSERT_EQ(std::string(G_WRAPPER::GetAccountLogo()), ownLogo.string());
    ASSERT_TRUE(RunJob(100));
    ASSERT_EQ(fx.server().Requests().back().status_line.rfind("OK|OK|", 0), 0u);
    ASSERT_TRUE(RunJob(103));
    ASSERT_EQ(fx.server().Logos().size(), 1u);
    const std::string fboCount = One("zoltair.zlt", "SELECT COUNT(*) FROM ts_fbo WHERE account_id = 1");

    // The company's databases and its logo are lost; the world and the
    // installation's identity stay.
    UnloadPlugin();
    for (const char* f : {"zoltair.zlt", "user.zlt", "sync.zlt"}) fs::remove(Database(f));
    fs::remove(ownLogo);

    ASSERT_NO_FATAL_FAILURE(LoadPlugin());
    ASSERT_TRUE(StartGame()) << EventLog();
    ASSERT_TRUE(RunUntil([this] { return Logged("Zoltair is ready ... "); }, kStartSeconds)) << EventLog();
    // Without a company every window asks for the first one: the server's
    // copy is offered in its place.
    simhost::click_menu("Plugins/Zoltair/Zoltair/Main Window");
    XRestoreView* view = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (view = OpenRestoreView()) != nullptr; }, kStartSeconds))
        << EventLog() << ErrorLog();
    EXPECT_TRUE(view->AtStartup());
    EXPECT_EQ(simhost::windows::find_by_title("Choose your main FBO"), nullptr);

    // The notice on storing company images comes first; the player closes it.
    ASSERT_TRUE(RunUntil([&] { return view->DialogCount() == 1u; }, 30.0));
    view->dialogs.front().second->RequestClose(false);
    // The search has run by itself, and the logo download after it; then the
    // window asks whether to restore.
    ASSERT_TRUE(RunUntil([&] { return box_probe::Asked(view).id == XRestoreView::kBoxStartupRestore; }, 300.0))
        << ErrorLog();
    const int generations = Generations();
    ASSERT_NO_FATAL_FAILURE(RestoreAndRestart(view, 2));
    // Restored from the start-up window: the stages that ran again generated
    // the restored company's contracts, and the game left its no-company mode.
    EXPECT_EQ(Generations(), generations + 1) << EventLog();
    EXPECT_TRUE(OpensItsMainWindow());
    EXPECT_EQ(One("zoltair.zlt", "SELECT icao || '|' || main_fbo FROM ts_fbo WHERE account_id = 1"), "LSZB|1");
    EXPECT_EQ(One("zoltair.zlt", "SELECT COUNT(*) FROM ts_fbo WHERE account_id = 1"), fboCount);
    // The logo request names the active account, and there was none: the
    // company has the default logo until its copy is restored again.
    const std::string defaultLogo = (plugin_ / "textures" / "DURARLogo.jpg").string();
    EXPECT_EQ(std::string(G_WRAPPER::GetAccountLogo()), defaultLogo);

    // From the menu, with the company active: search, then restore.
    ASSERT_NE(view = SearchFromTheMenu(), nullptr);
    const fs::path restoredLogo = folder / "Company_Logo.png";
    ASSERT_TRUE(Read(restoredLogo.string()) == Read((plugin_ / "textures" / "brask.png").string()));
    view->OnButtonClicked("restore_data");
    ASSERT_EQ(box_probe::Asked(view).id, static_cast<uint32_t>(XRestoreView::kBoxRestore));
    ASSERT_NO_FATAL_FAILURE(RestoreAndRestart(view, 3));
    EXPECT_EQ(One("zoltair.zlt", "SELECT COUNT(*) FROM ts_fbo WHERE account_id = 1"), fboCount);
    EXPECT_EQ(One("zoltair.zlt", "SELECT logo_file_path FROM ts_account"), restoredLogo.string());
    EXPECT_EQ(std::string(G_WRAPPER::GetAccountLogo()), restoredLogo.string());
    EXPECT_EQ(G_WRAPPER::CheckImage(G_WRAPPER::GetAccountLogo(), nullptr, nullptr), 1);
}

// A restore from the menu while the game has kept reads of the company:
// the hours it kept, the FBO lists and the loaded aircraft's owner (the
// restore renumbers the owners) are afterwards what a fresh start of the
// game on the restored databases reads.
TEST_F(AccountRestoreGame, AMenuRestoreLeavesTheKeptReadsAsAFreshStartReadsThem) {
    AddInstallData();
    ASSERT_NO_FATAL_FAILURE(LoadPlugin());
    loopback::ServerFixture fx(4711, 93172846);
    ASSERT_NO_FATAL_FAILURE(StartWithCompany("Europe", "Alpine Air", "LSZB"));
    Exec("zoltair.zlt", "UPDATE ts_account SET plane_flighthours = 30.0 WHERE account_id = 1");
    ASSERT_TRUE(RunJob(100));
    ASSERT_EQ(fx.server().Requests().back().status_line.rfind("OK|OK|", 0), 0u);
    // Flown on after the copy: ten hours booked as a leg books them (the
    // kept hours cleared once they commit), read and kept again; an
    // aircraft is loaded.
    ASSERT_TRUE(RunUntil(
        [] {
            try {
                G_WRAPPER::UpdateFlighthours(600.0);
                return true;
            } catch (const ErrorList&) {
                return false;  // a worker still holds the database: booked at the next try
            }
        },
        30.0));
    ASSERT_DOUBLE_EQ(G_WRAPPER::GetFlighthours(false, true), 40.0);
    G_WRAPPER::UpdateActAirplane([](AircraftData& a) { a.owner_id = 7; });
    const auto reads = [] {
        std::vector<std::string> out = {std::to_string(G_WRAPPER::GetActAccountCached()),
                                        std::to_string(G_WRAPPER::GetFlighthours(false, true)),
                                        std::to_string(G_WRAPPER::ActOwnerId()),
                                        std::string(G_WRAPPER::GetAccountLogo())};
        std::vector<FBOListEntry> fbos;
        G_WRAPPER::GetFBOList(fbos, false, false);
        for (const FBOListEntry& f : fbos) out.push_back(std::string(f.icao));
        return out;
    };

    XRestoreView* view = SearchFromTheMenu();
    ASSERT_NE(view, nullptr);
    view->OnButtonClicked("restore_data");
    ASSERT_EQ(box_probe::Asked(view).id, static_cast<uint32_t>(XRestoreView::kBoxRestore));
    ASSERT_NO_FATAL_FAILURE(RestoreAndRestart(view, 2));
    const std::vector<std::string> restored = reads();
    EXPECT_EQ(restored[1], std::to_string(30.0));
    EXPECT_EQ(restored[2], "0");

    UnloadPlugin();
    ASSERT_NO_FATAL_FAILURE(LoadPlugin());
    ASSERT_TRUE(StartGame()) << EventLog();
    ASSERT_TRUE(RunUntil([this] { return Logged("Zoltair is ready ... "); }, kStartSeconds)) << EventLog();
    EXPECT_EQ(restored, reads());
}

// The server backup opened from the menu while the game has no company (the
// menu lets it through): its restore is the menu's. The stages run again
// without generating contracts, as after any menu restore of a game whose
// start skipped them; they leave the no-company mode, the company being back.
TEST_F(AccountRestoreGame, AMenuRestoreWithoutACompanyRunsTheStagesAsTheMenusRestore) {
    AddInstallData();
    ASSERT_NO_FATAL_FAILURE(LoadPlugin());
    loopback::ServerFixture fx(4711, 93172846);
    ASSERT_NO_FATAL_FAILURE(LoseTheCompanyKeptOnTheServer(fx));

    XRestoreView* view = SearchFromTheMenu();
    ASSERT_NE(view, nullptr);
    view->OnButtonClicked("restore_data");
    ASSERT_EQ(box_probe::Asked(view).id, static_cast<uint32_t>(XRestoreView::kBoxRestore));
    const int generations = Generations();
    ASSERT_NO_FATAL_FAILURE(RestoreAndRestart(view, 2));
    EXPECT_EQ(Generations(), generations) << EventLog();
    EXPECT_TRUE(OpensItsMainWindow());
}

TEST_F(AccountRestoreGame, AFailedRestoreLeavesTheCompanyAsItWasAndTheGameRunsAgain) {
    AddInstallData();
    ASSERT_NO_FATAL_FAILURE(LoadPlugin());
    loopback::ServerFixture fx(4711, 93172846);
    ASSERT_NO_FATAL_FAILURE(StartWithCompany("Europe", "Alpine Air", "LSZB"));
    ASSERT_TRUE(RunJob(100));
    // The company's airport has lost its country in the location data.
    Exec("world_12.zlt", "UPDATE ts_icao_loc SET country_id = 0 WHERE icao_nr = 'LSZB'");
    const std::vector<Row> accounts = Query("zoltair.zlt", "SELECT * FROM ts_account");
    const std::vector<Row> fbos = Query("zoltair.zlt", "SELECT * FROM ts_fbo");
    const std::vector<Row> types = Query("zoltair.zlt", "SELECT * FROM ts_fbo_type_zuord");

    XRestoreView* view = SearchFromTheMenu();
    ASSERT_NE(view, nullptr);
    view->OnButtonClicked("restore_data");
    ASSERT_EQ(box_probe::Asked(view).id, static_cast<uint32_t>(XRestoreView::kBoxRestore));
    const std::string bar = AnswerRestoreYes(view, true);

    EXPECT_FALSE(view->Restored());
    EXPECT_NE(bar.find("LSZB"), std::string::npos) << bar;
    EXPECT_FALSE(view->FindElement("restore_data")->IsDisabled());
    const box_probe::Shown box = box_probe::Asked(view);
    EXPECT_EQ(box.title, global_get_text(1475));
    EXPECT_NE(box.text.find("LSZB"), std::string::npos) << box.text;
    // The workers were stopped; the start-up stages run again to ready and
    // the window stays with its message.
    ASSERT_TRUE(RunUntil(
        [this] {
            const auto lines = EventLines();
            return std::count(lines.begin(), lines.end(), "Zoltair is ready ... ") >= 2;
        },
        kStartSeconds))
        << EventLog();
    EXPECT_EQ(OpenRestoreView(), view);
    EXPECT_EQ(Query("zoltair.zlt", "SELECT * FROM ts_account"), accounts);
    EXPECT_EQ(Query("zoltair.zlt", "SELECT * FROM ts_fbo"), fbos);
    EXPECT_EQ(Query("zoltair.zlt", "SELECT * FROM ts_fbo_type_zuord"), types);
}

}  // namespace
}  // namespace e2e
