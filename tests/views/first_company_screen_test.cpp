// The first company screen: founding the company and its main FBO on fixture
// databases, the refusals, and the restart of the stages until the game is
// ready.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include <sqlite3.h>

#include "core/account_scope.h"
#include "core/language.h"
#include "database/cppsqlite3.h"
#include "game/accounts_db_maintenance.h"
#include "game/airport_lookups.h"
#include "game/settings.h"
#include "game/nearby_locations.h"
#include "screen_fixture.h"
#include "simhost/host.h"
#include "ui/widgets/button.h"
#include "views/dialogs/busy_notice.h"
#include "views/dialogs/first_company_screen.h"
#include "support/message_box_probe.h"
#include "support/wait_until.h"

namespace screentest {
namespace {

class FirstCompany : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        MakeReady();
        AddAirport(11, "EDDF", 50.0333, 8.5706, "Frankfurt Main", "Frankfurt", 276);
    }
    void TearDown() override {
        simhost::set_statement_tracking(false);
        CppSQLite3DB::SetSimulatorThread(std::thread::id());
        ScreenTest::TearDown();
    }
    XInitialFBOScreen* Open() { return OpenScreen<XInitialFBOScreen>("SetFBO"); }
    // Types the name and the code and presses "set_fbo".
    static void Enter(XInitialFBOScreen* s, const std::string& company, const std::string& icao) {
        s->SetElementValue("company_name", DataCont(company));
        s->SetElementValue("fbo_icao", DataCont(icao));
        s->OnButtonClicked("set_fbo");
    }
    // Answers the question yes and runs frames until the founding job has
    // ended and the screen has taken its outcome.
    static void Confirm(XInitialFBOScreen* s) {
        Answer(s, true);
        Finish(s);
    }
    static void Finish(XInitialFBOScreen* s) {
        testsupport::RunUntilReal([s] { return !s->IsFounding(); }, [s] {
            Frames(1);
            if (s->IsFounding()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        });
        ASSERT_FALSE(s->IsFounding());
    }
    static std::string Account() {
        return One(GAME_DATA,
                   "SELECT company_name, account_id, currency_id, printf('%.1f', account_amount), pilotpnts, "
                   "pilotpnts_from, contrpts, contrpts_from, printf('%.1f', heli_flighthours), "
                   "printf('%.1f', plane_flighthours), logo_file_path, active, difficulty, manager_file_path, "
                   "manager_name, '' || last_sync, printf('%.1f', pilot_weight) FROM ts_account");
    }
    static std::string Fbo(const std::string& where = "main_fbo = 1 AND account_id = 1") {
        return One(GAME_DATA,
                   "SELECT fbo_id, account_id, per_id, icao, icao_name, printf('%.4f', lat), printf('%.4f', lon), "
                   "main_fbo, country_id, abrech_minutes, gesperrt, rand_missions, fbo_connections, domestic, "
                   "multilegs_acive, printf('%.1f', sar_radius), anl_dat IS NOT NULL FROM ts_fbo WHERE " + where);
    }
    static std::string FboCount() { return One(GAME_DATA, "SELECT COUNT(*) FROM ts_fbo"); }
};

TEST_F(FirstCompany, FoundsTheAccountAndTheMainFboWithEveryMissionType) {
    XInitialFBOScreen* s = Open();
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(Element(s, "load_bar")->visible);
    EXPECT_FALSE(Element(s, "tips")->visible);
    Enter(s, "  Acme Air  ", "eddf");
    // The box names the code that is founded, as it is stored.
    ASSERT_NE(Box(s), nullptr);
    EXPECT_EQ(Box(s)->MsgId(), 100u);
    EXPECT_EQ(Box(s)->Text(), "EDDF - " + global_get_text(138));
    EXPECT_EQ(Box(s)->Title(), global_get_text(138));
    // A second press while the box is open opens no second box.
    s->OnButtonClicked("set_fbo");
    EXPECT_EQ(s->QueuedMessageBoxes(), 0u);
    Confirm(s);

    const std::string textures = global_get_textures_path();
    EXPECT_EQ(Account(), "Acme Air|1|0|10000.0|0|0|0|0|0.0|0.0|" + textures + "DURARLogo.jpg|1|1|" + textures +
                             "brask.png|Brask|09-07-2024 14:00:00|80.0");
    EXPECT_EQ(Fbo(), "1|1|1|EDDF|Frankfurt Main|50.0333|8.5706|1|276|0|0|1|1|0|1|10.0|1");
    EXPECT_EQ(Rows(GAME_DATA, "SELECT fbo_id, miss_type_id FROM ts_fbo_type_zuord ORDER BY miss_type_id"),
              (std::vector<std::string>{"1|1", "1|2", "1|5"}));
    EXPECT_EQ(G_WRAPPER::GetActAccount(), 1);

    EXPECT_TRUE(s->IsLoading());
    EXPECT_EQ(stages_.calls, std::vector<std::string>{"ReInitAirportData"});
    for (const char* hidden : {"fbo_icao", "set_fbo", "set_ct_iao", "company_name", "account_info"})
        EXPECT_FALSE(Element(s, hidden)->visible) << hidden;
    EXPECT_TRUE(Element(s, "load_bar")->visible);
    EXPECT_TRUE(Element(s, "tips")->visible);
}

// The founded company is the one memory holds, as a start on the same
// databases reads it, and its balance is sent to the windows.
TEST_F(FirstCompany, MemoryTakesTheFoundedCompanyWithItsBalance) {
    XInitialFBOScreen* s = Open();
    ASSERT_NE(s, nullptr);
    const uint64_t changes = AccountChangeCount();
    Enter(s, "Acme Air", "EDDF");
    Confirm(s);
    Frames(2);
    const std::string textures = global_get_textures_path();
    EXPECT_GT(AccountChangeCount(), changes);
    EXPECT_EQ(G_WRAPPER::GetActAccountCached(), 1);
    EXPECT_EQ(std::string(G_WRAPPER::GetAccountLogo()), textures + "DURARLogo.jpg");
    EXPECT_EQ(std::string(G_WRAPPER::GetManagerName()), "Brask");
    EXPECT_EQ(G_WRAPPER::GetDifficulty(), 1u);
    std::lock_guard<std::mutex> lock(stages_.balanceMutex);
    ASSERT_FALSE(stages_.balances.empty());
    EXPECT_DOUBLE_EQ(stages_.balances.back(), 10000.0);
}

// The writes run on the founding job: while another connection holds the
// write lock the job waits, the button waits with it, the screen keeps its
// entry and cannot close; then every row arrives as it would have, and the
// simulator thread ran none of the founding's statements.
TEST_F(FirstCompany, TheFoundingWaitsOnItsJobAndLosesNoRow) {
    XInitialFBOScreen* s = Open();
    ASSERT_NE(s, nullptr);
    CppSQLite3DB::SetSimulatorThread(std::this_thread::get_id());
    simhost::set_statement_tracking(true);
    simhost::reset_sim_thread_statements();
    XString path;
    global_get_db_file_path(GAME_DATA, path);
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    Enter(s, "Acme Air", "EDDF");
    Answer(s, true);
    Frames(3);
    EXPECT_TRUE(s->IsFounding());
    auto* button = dynamic_cast<XButton*>(Element(s, "set_fbo"));
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->IsDisabled());
    EXPECT_TRUE(button->progressOn);
    EXPECT_TRUE(button->visible);
    EXPECT_FALSE(s->IsLoading());
    EXPECT_TRUE(stages_.calls.empty());
    // Neither a second question nor a close that would lose the outcome.
    s->OnButtonClicked("set_fbo");
    EXPECT_EQ(Box(s), nullptr);
    bool mayClose = true;
    EXPECT_TRUE(s->OnQueryClose(mayClose));
    EXPECT_FALSE(mayClose);

    sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    Finish(s);
    simhost::set_statement_tracking(false);

    EXPECT_EQ(One(GAME_DATA, "SELECT COUNT(*) || '|' || company_name || '|' || active FROM ts_account"),
              "1|Acme Air|1");
    EXPECT_EQ(Fbo(), "1|1|1|EDDF|Frankfurt Main|50.0333|8.5706|1|276|0|0|1|1|0|1|10.0|1");
    EXPECT_EQ(Rows(GAME_DATA, "SELECT fbo_id, miss_type_id FROM ts_fbo_type_zuord ORDER BY miss_type_id"),
              (std::vector<std::string>{"1|1", "1|2", "1|5"}));
    EXPECT_EQ(G_WRAPPER::GetActAccount(), 1);
    EXPECT_TRUE(s->IsLoading());
    EXPECT_EQ(stages_.calls, std::vector<std::string>{"ReInitAirportData"});
    EXPECT_FALSE(button->progressOn);
    mayClose = true;
    EXPECT_FALSE(s->OnQueryClose(mayClose));
    EXPECT_TRUE(mayClose);
    for (const simhost::StatementGroup& g : simhost::sim_thread_statements()) {
        for (const auto& [text, count] : g.statements) {
            for (const char* table : {"ts_account", "ts_fbo", "ts_icao_loc", "ts_mission_type", "tb_abrech_periode"})
                EXPECT_EQ(text.find(table), std::string::npos) << g.callback << ": " << text;
        }
    }
}

// A failed account write on the job is logged, writes nothing and is told;
// the screen comes back to its entry, and the next confirmation founds.
TEST_F(FirstCompany, AFailedAccountWriteLeavesTheEntryForARetry) {
    Exec(GAME_DATA, "CREATE TRIGGER refuse BEFORE INSERT ON ts_account BEGIN SELECT RAISE(ABORT, 'no account'); END");
    XInitialFBOScreen* s = Open();
    ASSERT_NE(s, nullptr);
    Enter(s, "Acme", "EDDF");
    Confirm(s);
    EXPECT_GE(ErrorLines("no account"), 1);
    ASSERT_NE(Box(s), nullptr);
    EXPECT_EQ(Box(s)->Text(), global_get_text(static_cast<int>(busy_notice::kFailedText)));
    Box(s)->OnButtonClicked("ok");
    EXPECT_EQ(One(GAME_DATA, "SELECT COUNT(*) FROM ts_account"), "0");
    EXPECT_EQ(FboCount(), "0");
    EXPECT_EQ(s->accountId, 0u);
    EXPECT_FALSE(s->IsLoading());
    EXPECT_TRUE(stages_.calls.empty());
    EXPECT_FALSE(Element(s, "set_fbo")->IsDisabled());
    EXPECT_TRUE(Element(s, "company_name")->visible);

    Exec(GAME_DATA, "DROP TRIGGER refuse");
    Enter(s, "Acme", "EDDF");
    Confirm(s);
    EXPECT_EQ(One(GAME_DATA, "SELECT COUNT(*) || '|' || company_name FROM ts_account"), "1|Acme");
    EXPECT_EQ(FboCount(), "1");
    EXPECT_TRUE(s->IsLoading());
}

TEST_F(FirstCompany, AnAirportWithoutANameTakesItsCity) {
    AddAirport(12, "LOWI", 47.26, 11.34, "", "Innsbruck", 40);
    XInitialFBOScreen* s = Open();
    ASSERT_NE(s, nullptr);
    Enter(s, "Alpine", "LOWI");
    Confirm(s);
    EXPECT_EQ(One(GAME_DATA, "SELECT icao_name || '|' || country_id FROM ts_fbo"), "Innsbruck|40");
}

TEST_F(FirstCompany, UnknownOrUnplacedAirportsAreRefused) {
    AddAirport(13, "ZERO", 0.00005, 10.0, "Null Lat", "");
    AddAirport(14, "ZLON", 45.0, -0.00002, "Null Lon", "");
    for (const char* code : {"XXXX", "ZERO", "zlon", ""}) {
        SCOPED_TRACE(code);
        XInitialFBOScreen* s = Open();
        ASSERT_NE(s, nullptr);
        Enter(s, "Acme", code);
        Confirm(s);
        // The failure box; the screen stays in entry.
        ASSERT_NE(Box(s), nullptr);
        EXPECT_EQ(Box(s)->MsgId(), 0u);
        EXPECT_EQ(Box(s)->Title(), global_get_text(140));
        EXPECT_EQ(Box(s)->Text(), global_get_text(139));
        Answer(s, true);
        EXPECT_FALSE(s->IsLoading());
        EXPECT_EQ(FboCount(), "0");
        EXPECT_TRUE(stages_.calls.empty());
        g_close_window(s->handle);
        Seconds(2.0);
    }
    // The account was written once; a later confirmation only retries the FBO.
    EXPECT_EQ(One(GAME_DATA, "SELECT COUNT(*) || '|' || company_name FROM ts_account"), "1|Acme");
}

TEST_F(FirstCompany, ARetryAfterARefusalFoundsTheFboOnly) {
    XInitialFBOScreen* s = Open();
    ASSERT_NE(s, nullptr);
    Enter(s, "Acme", "NONE");
    Confirm(s);
    Answer(s, true);
    Enter(s, "Acme", "EDDF");
    Confirm(s);
    EXPECT_EQ(One(GAME_DATA, "SELECT COUNT(*) FROM ts_account"), "1");
    EXPECT_EQ(FboCount(), "1");
    EXPECT_TRUE(s->IsLoading());
}

TEST_F(FirstCompany, ABlankNameIsMarkedAndNothingIsWritten) {
    XInitialFBOScreen* s = Open();
    ASSERT_NE(s, nullptr);
    Enter(s, "   ", "EDDF");
    Confirm(s);
    XElement* name = Element(s, "company_name");
    EXPECT_TRUE(name->blinkOn);
    EXPECT_EQ(name->colour.red, 255);
    EXPECT_EQ(name->colour.green, 0);
    EXPECT_EQ(One(GAME_DATA, "SELECT COUNT(*) FROM ts_account"), "0");
    EXPECT_EQ(FboCount(), "0");
    EXPECT_FALSE(s->IsLoading());
    EXPECT_TRUE(stages_.calls.empty());
}

// A name typed past the limit stops there and is stored as typed.
TEST_F(FirstCompany, ATypedNameStopsAtTheLimit) {
    XInitialFBOScreen* s = Open();
    ASSERT_NE(s, nullptr);
    XElement* name = Element(s, "company_name");
    std::string typed;
    for (int i = 0; i < 10000; ++i) typed.push_back(static_cast<char>('a' + i % 26));
    for (char c : typed) name->OnKeyDown(c, 0, 0);
    s->SetElementValue("fbo_icao", DataCont("EDDF"));
    s->OnButtonClicked("set_fbo");
    Confirm(s);
    EXPECT_EQ(One(GAME_DATA, "SELECT company_name FROM ts_account"), typed.substr(0, kCompanyNameMaxChars));
}

TEST_F(FirstCompany, NoToTheQuestionChangesNothing) {
    XInitialFBOScreen* s = Open();
    ASSERT_NE(s, nullptr);
    Enter(s, "Acme", "EDDF");
    Answer(s, false);
    EXPECT_EQ(Box(s), nullptr);
    EXPECT_EQ(One(GAME_DATA, "SELECT COUNT(*) FROM ts_account"), "0");
    EXPECT_EQ(FboCount(), "0");
    EXPECT_FALSE(s->IsLoading());
    EXPECT_TRUE(stages_.calls.empty());
}

TEST_F(FirstCompany, FboIdsAreUniqueOverAllAccounts) {
    AddAccountRow(2, "Other", false);
    AddFboRow(7, 2, "LSZH", "Zurich", true);
    XInitialFBOScreen* s = Open();
    ASSERT_NE(s, nullptr);
    Enter(s, "Acme", "EDDF");
    Confirm(s);
    EXPECT_EQ(One(GAME_DATA, "SELECT fbo_id FROM ts_fbo WHERE account_id = 1"), "8");
    EXPECT_EQ(One(GAME_DATA, "SELECT COUNT(*) FROM ts_fbo_type_zuord WHERE fbo_id = 8"), "3");
}

TEST_F(FirstCompany, AnInactiveAccountOneComesBackWithItsName) {
    AddAccountRow(1, "Old Name", false);
    AddAccountRow(2, "Other", false);
    AddAccountRow(3, "Third", false);
    XInitialFBOScreen* s = Open();
    ASSERT_NE(s, nullptr);
    Enter(s, "New Name", "EDDF");
    Confirm(s);
    EXPECT_EQ(Rows(GAME_DATA, "SELECT account_id, company_name, active FROM ts_account ORDER BY account_id"),
              (std::vector<std::string>{"1|Old Name|1", "2|Other|0", "3|Third|0"}));
    EXPECT_EQ(One(GAME_DATA, "SELECT account_id || '|' || icao FROM ts_fbo"), "1|EDDF");
}

TEST_F(FirstCompany, AVanishedMainFboMovesToTheTypedAirport) {
    AddAccountRow(1, "Old Name", false);
    AddFboRow(4, 1, "GONE", "Gone", true);
    XInitialFBOScreen* s = Open();
    ASSERT_NE(s, nullptr);
    Enter(s, "Acme", "eddf");
    Confirm(s);
    EXPECT_EQ(One(GAME_DATA, "SELECT fbo_id || '|' || icao || '|' || icao_name FROM ts_fbo"), "4|EDDF|Gone");
    EXPECT_EQ(ErrorLines("[2311052153] - Could not find FBO: GONE! Wil change main-FBO to EDDF"), 1);
    EXPECT_TRUE(s->IsLoading());
}

// The FBO lists read before the founding do not outlive it: a new main FBO
// or one moved to the typed airport is listed at once. Account 1 has an FBO
// at LSZH (its main one when moved is set, whose airport then vanishes),
// account 2 its main FBO at LOWW.
class FirstCompanyFboLists : public FirstCompany {
protected:
    static std::vector<std::string> Listed(bool all, bool reload) {
        std::vector<FBOListEntry> list;
        G_WRAPPER::GetFBOList(list, all, reload);
        std::vector<std::string> icaos;
        for (const FBOListEntry& e : list) icaos.push_back(e.icao);
        return icaos;
    }
    void SetUp() override {
        FirstCompany::SetUp();
        // The lists name each FBO's country.
        DatabaseHandler handler;
        LocalDBData loc(LOC_DATA, true);
        handler.CreateTable(loc, table_def::ts_country);
    }
    void Found(bool moved) {
        AddAirport(12, "LSZH", 47.46, 8.55, "Zurich", "Zurich", 756);
        AddAirport(13, "LOWW", 48.11, 16.57, "Vienna", "Vienna", 40);
        AddAccountRow(1, "Acme", false);
        AddAccountRow(2, "Other", false);
        AddFboRow(4, 1, "LSZH", "Zurich", moved);
        AddFboRow(5, 2, "LOWW", "Vienna", true);
        // Both lists read for account 1 while its row is not yet active.
        G_WRAPPER::SetActiveAccountId(1);
        ASSERT_EQ(Listed(false, true), std::vector<std::string>{"LSZH"});
        ASSERT_EQ(Listed(true, true), (std::vector<std::string>{"LSZH", "LOWW"}));
        G_WRAPPER::SetActiveAccountId(0);
        if (moved) Exec(LOC_DATA, "DELETE FROM ts_icao_loc WHERE icao_nr = 'LSZH'");

        XInitialFBOScreen* s = Open();
        ASSERT_NE(s, nullptr);
        Enter(s, "Acme", "EDDF");
        Confirm(s);
        ASSERT_TRUE(s->IsLoading());
        ASSERT_EQ(G_WRAPPER::GetActAccount(), 1);
    }
};

TEST_F(FirstCompanyFboLists, AMovedMainFboIsListedAtTheTypedAirport) {
    Found(true);
    EXPECT_EQ(One(GAME_DATA, "SELECT fbo_id || '|' || icao FROM ts_fbo WHERE account_id = 1"), "4|EDDF");
    EXPECT_EQ(Listed(false, false), std::vector<std::string>{"EDDF"});
    EXPECT_EQ(Listed(true, false), (std::vector<std::string>{"EDDF", "LOWW"}));
}

TEST_F(FirstCompanyFboLists, AFoundedMainFboIsListed) {
    Found(false);
    EXPECT_EQ(Listed(false, false), (std::vector<std::string>{"LSZH", "EDDF"}));
    EXPECT_EQ(Listed(true, false), (std::vector<std::string>{"LSZH", "LOWW", "EDDF"}));
}

TEST_F(FirstCompany, AFailedMissionTypeInsertLeavesNoFbo) {
    Exec(GAME_DATA, "CREATE TRIGGER refuse BEFORE INSERT ON ts_fbo_type_zuord WHEN NEW.miss_type_id = 5 "
                    "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    XInitialFBOScreen* s = Open();
    ASSERT_NE(s, nullptr);
    Enter(s, "Acme", "EDDF");
    Confirm(s);
    EXPECT_EQ(FboCount(), "0");
    EXPECT_EQ(One(GAME_DATA, "SELECT COUNT(*) FROM ts_fbo_type_zuord"), "0");
    EXPECT_FALSE(s->IsLoading());
    EXPECT_TRUE(stages_.calls.empty());
    ASSERT_NE(Box(s), nullptr);
    EXPECT_EQ(Box(s)->Text(), global_get_text(static_cast<int>(busy_notice::kFailedText)));
}

TEST_F(FirstCompany, AnAccountWithAMainFboOnlyRestartsTheStages) {
    AddAccountRow(1, "Acme", true);
    AddFboRow(3, 1, "EDDF", "Frankfurt Main", true);
    XInitialFBOScreen* s = Open();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(Value(s, "fbo_icao"), "EDDF");
    EXPECT_TRUE(Element(s, "fbo_icao")->desc.D);
    EXPECT_TRUE(Element(s, "set_ct_iao")->desc.D);
    EXPECT_EQ(Value(s, "company_name"), "Acme");
    EXPECT_TRUE(Element(s, "company_name")->desc.D);
    s->OnButtonClicked("set_fbo");
    Confirm(s);
    EXPECT_EQ(FboCount(), "1");
    EXPECT_EQ(stages_.calls, std::vector<std::string>{"ReInitAirportData"});
}

TEST_F(FirstCompany, TheCurrentAirportIsPolledUntilKnown) {
    XInitialFBOScreen* s = Open();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(Element(s, "set_ct_iao")->caption, "");
    Frames(3);
    EXPECT_EQ(Element(s, "set_ct_iao")->caption, "");
    airport_location here;
    here.icao_nr = "EDDF";
    G_WRAPPER::SetCurrentAirport(here);
    Seconds(0.7);
    EXPECT_EQ(Element(s, "set_ct_iao")->caption, "EDDF");
    s->OnButtonClicked("set_ct_iao");
    EXPECT_EQ(Value(s, "fbo_icao"), "EDDF");
}

TEST_F(FirstCompany, LoadingShowsTheStagesAndOpensTheMainWindowWhenReady) {
    G_WRAPPER::SetLoadProgress(30.0, 60.0);
    G_WRAPPER::SetSubProgress(5.0, 0.0);
    XInitialFBOScreen* s = Open();
    ASSERT_NE(s, nullptr);
    Enter(s, "Acme", "EDDF");
    Confirm(s);
    ASSERT_TRUE(s->IsLoading());
    stages_.initialising = true;
    Seconds(3.0);
    const std::string info = Value(s, "fbo_info");
    EXPECT_EQ(info.find(global_get_text(170)), 0u) << info;
    EXPECT_NE(info.find(global_get_text(134)), std::string::npos);
    EXPECT_NE(info.find(global_get_text(1448)), std::string::npos);
    EXPECT_NE(info.find(global_get_text(732)), std::string::npos);
    EXPECT_DOUBLE_EQ(s->GetElementValue("load_bar").AsDouble(), 50.0);
    EXPECT_EQ(Value(s, "tips").front(), '"');
    EXPECT_EQ(Count("open Zoltair"), 0u);
    EXPECT_TRUE(WindowListSnapshot().size() == 1 && OpenCount("SetFBO") == 1);

    stages_.initialising = false;
    Seconds(1.0);
    EXPECT_EQ(Count("open Zoltair"), 1u);
    EXPECT_EQ(OpenCount("SetFBO"), 0);
    Seconds(2.0);
    EXPECT_EQ(Count("open Zoltair"), 1u);
}

// The founding followed by the start-up chain's own stages, one of which
// fails for another reason than a busy database (a read-only database when
// the employees are counted): the chain ends, its notice comes once over the
// screen, and the screen closes once it is answered, opening no main window.
TEST_F(FirstCompany, AFailedStageAfterTheFoundingEndsTheLoadWithOneNotice) {
    struct ChainStages : StageShell {
        void ReInitAirportData() override {
            StageShell::ReInitAirportData();
            ::ReInitAirportData();
        }
        bool IsNotInitialising() override { return ::IsNotInitialising(); }
        bool IsChainFailed() override { return ::IsChainFailed(); }
    } chain;
    InstallShellStandIn(&chain);
    struct EmployeesUnreadable : windowtest::InstalledGameChecks {
        int raised = 0;
        bool HasEmployees() override {
            ++raised;
            throw ErrorList(SQLITE_READONLY, "attempt to write a readonly database");
        }
    } checks;
    ScopedSeam<DriverOps> seam(checks);
    XInitialFBOScreen* s = Open();
    ASSERT_NE(s, nullptr);
    Enter(s, "Acme", "EDDF");
    Confirm(s);
    ASSERT_TRUE(s->IsLoading());
    ASSERT_EQ(chain.calls, std::vector<std::string>{"ReInitAirportData"});
    Seconds(5.0);
    EXPECT_EQ(checks.raised, 1) << "the failed stage is not run again";
    EXPECT_FALSE(StartupChain().chain_active);
    EXPECT_EQ(RunningStageMachines(), 0u);
    ASSERT_NE(Box(s), nullptr) << "the notice is over the screen";
    EXPECT_EQ(Box(s)->Title(), global_get_text(static_cast<int>(2612270605u)));
    EXPECT_EQ(s->QueuedMessageBoxes(), 0u) << "told once";
    EXPECT_EQ(OpenCount("SetFBO"), 1) << "the notice is read first";
    Answer(s, true);
    Seconds(1.0);
    EXPECT_EQ(OpenCount("SetFBO"), 0);
    EXPECT_EQ(std::count(chain.calls.begin(), chain.calls.end(), "open Zoltair"), 0);
}

// The stages fail on the way (a read-only database): the chain ends with its
// notice, and the screen closes once a box over it is answered, opening no
// main window as if the game were ready.
TEST_F(FirstCompany, AFailedLoadClosesTheScreenAndOpensNoMainWindow) {
    XInitialFBOScreen* s = Open();
    ASSERT_NE(s, nullptr);
    Enter(s, "Acme", "EDDF");
    Confirm(s);
    ASSERT_TRUE(s->IsLoading());
    stages_.initialising = true;
    Seconds(2.0);
    s->ShowMessageBox(DataCont(0), "Start not finished", "told", {}, true);
    stages_.initialising = false;
    stages_.chain_failed = true;
    Seconds(2.0);
    EXPECT_EQ(OpenCount("SetFBO"), 1) << "the notice over the screen is read first";
    box_probe::Press(s, true);
    Seconds(1.0);
    EXPECT_EQ(OpenCount("SetFBO"), 0);
    EXPECT_EQ(Count("open Zoltair"), 0u);
}

}  // namespace
}  // namespace screentest
