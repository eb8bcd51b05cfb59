// The FBO page: the list, rent and fuel of the selected FBO, the reload of
// the offers, its buttons, and opening, changing and deleting FBOs.
#include <cmath>

#include "core/units.h"
#include "database/local_db_data.h"
#include "fbo_fixture.h"
#include "views/dialogs/busy_notice.h"
#include "game/account_balance.h"
#include "game/worker_callbacks.h"
#include "support/list_rows.h"
#include "ui/widgets/button.h"
#include "ui/widgets/list.h"
#include "ui/widgets/load_bar.h"
#include "views/dialogs/dialog_types.h"

namespace fbotest {
namespace {

using FboPage = FboPageTest;

TEST_F(FboPage, FirstOpeningNoticeAndTheLockedFboInRed) {
    FBOSubView* page = Page(true);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Asked().title, T(1132));
    EXPECT_EQ(Db().Ini("MISC", "fbo_connect"), "1");
    EXPECT_EQ(Ids(page, "fbo_id"), (std::vector<int>{1, 2, 3}));
    auto* list = dynamic_cast<XList*>(page->FindElement("fbo_list"));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->RowCount(), 3);
    for (int row = 0; row < 3; ++row) {
        Int_COLOR c;
        const bool red = list->CellColour(row, 0, c) && c.red == 150 && c.green == 24 && c.blue == 24;
        EXPECT_EQ(red, row == 2) << row;
    }
    // The nested pages have their classes.
    EXPECT_NE(page->Routes(), nullptr);
    EXPECT_NE(page->JobTypes(), nullptr);
    EXPECT_NE(page->Connections(), nullptr);
}

TEST_F(FboPage, EachListShowsTheRowsOfItsSourceForTheSelectedFbo) {
    Db().Exec(GAME_DATA, "UPDATE ts_fbo SET icao_name = 'Frankfurt' WHERE fbo_id = 1");
    Db().Exec(GAME_DATA, "UPDATE ts_fbo SET icao_name = 'Muenchen', rand_missions = 1, multilegs_acive = 1 "
                         "WHERE fbo_id = 2");
    FBOSubView* page = Page();
    ASSERT_NE(page, nullptr);
    Select(page, 2);
    struct Case {
        const char* name;
        int tabPage;  // the page of the FBO's tab that shows the list (0: none)
        std::function<XWindow*(FBOSubView*)> view;
        const char* list;
        const char* source;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {"the company's FBOs", 0, [](FBOSubView* p) -> XWindow* { return p; }, "fbo_list",
         "ts_fbo of account 1",
         {"EDDF | Frankfurt | 1 | 0 | 0 | 0", "EDDM | Muenchen | 0 | 1 | 0 | 1", "LSZB | 0 | 0 | 0 | 0"}},
        {"the mission types of EDDM", 1, [](FBOSubView* p) -> XWindow* { return p->JobTypes(); }, "type_list",
         "ts_fbo_type_zuord of FBO 2",
         {"TYPE_1", "TYPE_2", "TYPE_3", "TYPE_5"}},  // the page offers types up to 5 but 4
        {"the routes of EDDM", 2, [](FBOSubView* p) -> XWindow* { return p->Routes(); }, "route_list",
         "ts_routes of FBO 2",
         {"Alps | TYPE_1 | EDDM | EDDF | 1"}},
        {"the connections of EDDM", 3, [](FBOSubView* p) -> XWindow* { return p->Connections(); }, "route_list",
         "ts_fbo_connection from FBO 2",
         {"EDDF | Frankfurt"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.tabPage) page->SelectTabPage("fbo_job_types_tab", c.tabPage);
        XWindow* view = c.view(page);
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(WaitAllLoaded(win_));
        auto* list = dynamic_cast<XList*>(view->FindElement(c.list));
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(testsupport::ShownListRows(list), c.rows) << c.source;
    }
}

TEST_F(FboPage, RentAndFuelOfTheSelectedFbo) {
    Db().Insert(LOC_DATA, "ts_icao_fuel",
                {{"icao_id", "2"},
                 {"avga_vol", "400"},
                 {"add_avga_vol", "100"},
                 {"max_avga_vol", "1000"},
                 {"jeta_vol", "2000"},
                 {"max_jeta_vol", "2000"}});
    Db().Insert(LOC_DATA, "ts_icao_fuel",
                {{"icao_id", "1"},
                 {"avga_vol", "10"},
                 {"max_avga_vol", "1000"},
                 {"jeta_vol", "10"},
                 {"max_jeta_vol", "1000"}});
    G_WRAPPER::StoreCurrency(2);
    G_WRAPPER::StoreUnitSystems(1, 0);
    FBOSubView* page = Page();
    ASSERT_NE(page, nullptr);
    Select(page, 2);
    // Size 2 rents for 850 EUR a period.
    EXPECT_EQ(page->GetElementValue("fbo_cost").GetString(),
              DataCont(global_round(850.0 * 1.14, 2)).GetText(2) + " USD per. 20 h");
    const std::string left = page->GetElementValue("next_fbo_abrech").GetString();
    EXPECT_EQ(left.rfind(T(263) + " ", 0), 0u) << left;
    EXPECT_EQ(left.substr(left.size() - 2), " h");
    // A full jet tank disables the order; the bars keep the kilogram percent.
    EXPECT_TRUE(page->FindElement("order_fuel")->IsDisabled());
    EXPECT_DOUBLE_EQ(page->GetElementValue("avgas_fuel_quant").AsDouble(), 50.0);
    EXPECT_DOUBLE_EQ(page->GetElementValue("jeta_fuel_quant").AsDouble(), 100.0);
    EXPECT_EQ(page->FindElement("avgas_fuel_quant")->caption,
              T(1216) + " " + DataCont(global_kg_to_lbs(500.0)).GetText(2) + " LBS");

    // The main FBO pays no rent.
    Select(page, 1);
    EXPECT_TRUE(page->GetElementValue("fbo_cost").IsNull());
    EXPECT_TRUE(page->GetElementValue("next_fbo_abrech").IsNull());
    EXPECT_FALSE(page->FindElement("order_fuel")->IsDisabled());
    G_WRAPPER::StoreCurrency(1);
    G_WRAPPER::StoreUnitSystems(0, 0);
}

// Records the clear flag of each generation the window starts.
struct ReloadShell : missiontest::MissionShell {
    std::vector<int> flags;
    bool ReInitMissionsIf(XWindow*, uint8_t, uint8_t clear) override {
        flags.push_back(clear);
        return true;
    }
};

TEST_F(FboPage, ReloadAtDifficultyThreeClearsOnTheFirstReloadOfADay) {
    ReloadShell shell;
    InstallShellStandIn(&shell);
    Db().Exec(GAME_DATA, "UPDATE ts_account SET difficulty = 3 WHERE account_id = 1");
    zclock::SetWallSecondsForTest(1773140400);  // 2026-03-10 11:00 UTC: midday anywhere
    FBOSubView* page = Page();
    ASSERT_NE(page, nullptr);
    page->OnButtonClicked("reload_miss");
    EXPECT_EQ(Asked().id, 70u);
    Answer(true);  // the first reload ever keeps the offers and stores the day
    EXPECT_NE(Db().Ini("MISC", "load_data"), "<missing>");
    EXPECT_TRUE(page->FindElement("reload_miss")->IsDisabled());
    page->OnModalWinRet(6, DataCont(0), 70);  // the same day
    page->OnModalWinRet(7, DataCont(0), 70);  // no: nothing
    zclock::AdvanceWallSecondsForTest(24 * 3600);
    page->OnModalWinRet(6, DataCont(0), 70);  // the next day
    EXPECT_EQ(shell.flags, (std::vector<int>{0, 0, 1}));
    InstallShellStandIn(&Db().shell);
}

TEST_F(FboPage, ButtonsFollowTheGeneratorAndShowItsProgress) {
    FBOSubView* page = Page();
    ASSERT_NE(page, nullptr);
    auto* reload = dynamic_cast<XButton*>(page->FindElement("reload_miss"));
    ASSERT_NE(reload, nullptr);
    G_WRAPPER::SetMissionGeneratorRunning();
    struct Step {
        double current, maximum, shown;
    };
    for (const Step s : {Step{50.0, 200.0, 25.0}, Step{200.0, 200.0, 0.0}, Step{10.0, 0.0, 0.0}}) {
        G_WRAPPER::SetLoadProgress(s.current, s.maximum);
        AdvanceClock(2.6);
        Frame();
        EXPECT_DOUBLE_EQ(reload->progress, s.shown) << s.current << "/" << s.maximum;
        for (const char* b : {"search_fbo", "change", "delete_fbo", "reload_miss"}) {
            EXPECT_TRUE(page->FindElement(b)->IsDisabled()) << b;
        }
    }
    G_WRAPPER::ClearMissionGeneratorRunning();
    AdvanceClock(1.0);
    Frame();
    EXPECT_TRUE(reload->IsDisabled());  // not before 2.5 s
    AdvanceClock(1.6);
    Frame();
    for (const char* b : {"search_fbo", "change", "delete_fbo", "reload_miss"}) {
        EXPECT_FALSE(page->FindElement(b)->IsDisabled()) << b;
    }
}

TEST_F(FboPage, FuelOrderEmployeesAndPlayerRelocation) {
    RegisterDialogTypes();
    FBOSubView* page = Page();
    ASSERT_NE(page, nullptr);
    Select(page, 2);
    // The aircraft stands far from EDDM: the player is asked.
    page->OnButtonClicked("load_plane");
    EXPECT_EQ(Asked().id, 50u);
    Answer(false);
    page->OnButtonClicked("employee_butt");
    EXPECT_EQ(Db().shell.calls.back(), "CreateWindow ZOLT-Employee 0 null");
    page->OnButtonClicked("order_fuel");
    ASSERT_EQ(win_->DialogCount(), 1u);
    EXPECT_EQ(win_->dialogs[0].first, "OrderFuel");
}

// ---- opening ----

TEST_F(FboPage, OpeningRefusals) {
    struct Case {
        const char* typed;
        int title;
        int text;
        const char* balance;
    };
    const Case cases[] = {
        {"EDDM", 140, 273, "100"},  // an open FBO of the account is there
        {"XXXX", 140, 139, "100"},  // unknown airport
        {"LSZZ", 140, 139, "100"},  // at 0/0 within 0.0001
        {"LSGS", 281, 280, "-1"},   // in debt
    };
    FBOSubView* page = Page();
    ASSERT_NE(page, nullptr);
    Db().Exec(GAME_DATA, "UPDATE ts_account SET account_amount = 100");
    const std::string before = Db().Dump(GAME_DATA);
    for (const Case& c : cases) {
        Db().Exec(GAME_DATA, std::string("UPDATE ts_account SET account_amount = ") + c.balance);
        page->SetElementValue("icao", DataCont(c.typed), "");
        page->OnStandardButton(203);
        ASSERT_TRUE(WaitLoaded({page}));
        EXPECT_EQ(Asked().title, T(c.title)) << c.typed;
        EXPECT_EQ(Asked().text, T(c.text)) << c.typed;
        Answer(false);
        Db().Exec(GAME_DATA, "UPDATE ts_account SET account_amount = 100");
    }
    EXPECT_EQ(Db().Dump(GAME_DATA), before);
}

TEST_F(FboPage, OpeningAtALockedFboReactivatesIt) {
    FBOSubView* page = Page();
    ASSERT_NE(page, nullptr);
    page->SetElementValue("icao", DataCont("lszb"), "");
    page->OnStandardButton(203);
    ASSERT_TRUE(WaitLoaded({page}));
    EXPECT_EQ(Sql("SELECT fbo_id || ':' || gesperrt FROM ts_fbo WHERE account_id = 1 ORDER BY fbo_id"),
              "1:0,2:0,3:0");
    EXPECT_EQ(Asked().id, 0u);
    EXPECT_EQ(Asked().title, "");
}

TEST_F(FboPage, OpeningAfterConfirmationWithEveryMissionType) {
    FBOSubView* page = Page();
    ASSERT_NE(page, nullptr);
    Db().Exec(GAME_DATA, "UPDATE ts_account SET account_amount = 100");
    // Typed in lower case with a blank and a tab; random missions set, the
    // main flag ignored.
    page->SetElementValue("icao", DataCont("ls zh\t"), "");
    page->SetElementValue("rand_missions", DataCont(true), "");
    page->SetElementValue("main_fbo", DataCont(true), "");
    page->OnStandardButton(203);
    ASSERT_TRUE(Settled(page));
    ASSERT_EQ(Asked().id, 160u);  // four FBOs in the game
    EXPECT_EQ(Sql("SELECT COUNT(*) FROM ts_fbo"), "4");
    Answer(true);
    ASSERT_TRUE(WaitLoaded({page}));
    EXPECT_EQ(Sql("SELECT fbo_id || '|' || account_id || '|' || icao || '|' || icao_name || '|' || main_fbo "
                  "|| '|' || "
                  "rand_missions || '|' || sar_radius || '|' || gesperrt || '|' || per_id FROM ts_fbo WHERE "
                  "fbo_id = 5"),
              "5|1|LSZH|Zurich|0|1|10.0|0|" + std::to_string(G_WRAPPER::GetActPeriode()));
    EXPECT_EQ(Sql("SELECT COUNT(*) FROM ts_fbo_type_zuord WHERE fbo_id = 5"), "14");
    EXPECT_EQ(Asked().id, 90u);
    EXPECT_EQ(Ids(page, "fbo_id"), (std::vector<int>{1, 2, 3, 5}));
}

// An opening the busy database refuses, asked first or written at once, is
// answered and opens nothing; the same press afterwards opens the FBO.
TEST_F(FboPage, AnOpeningRefusedByABusyDatabaseIsAnswered) {
    Db().Exec(GAME_DATA, "UPDATE ts_account SET account_amount = 100");
    FBOSubView* page = Page();
    ASSERT_NE(page, nullptr);
    for (const bool asked : {true, false}) {
        SCOPED_TRACE(asked ? "after the question" : "without a question");
        if (!asked) {
            // The account's FBO alone in the game: written without a question.
            Db().Exec(GAME_DATA, "DELETE FROM ts_fbo WHERE fbo_id IN (2, 3, 4, 5)");
            Db().Exec(GAME_DATA, "DELETE FROM ts_fbo_type_zuord WHERE fbo_id IN (2, 3, 4, 5)");
        }
        const std::string before = Db().Dump(GAME_DATA);
        {
            mainwin::HeldRead reader(GAME_DATA);
            ASSERT_TRUE(reader.Held());
            page->SetElementValue("icao", DataCont("LSZH"), "");
            page->OnStandardButton(203);
            if (asked) {
                ASSERT_EQ(Asked().id, 160u);
                Answer(true);
            }
            EXPECT_EQ(Asked().title, T(1145));
            EXPECT_EQ(Asked().text, T(static_cast<int>(busy_notice::kBusyText)));
        }
        EXPECT_EQ(Db().Dump(GAME_DATA), before);
        win_->MessageBox()->OnButtonClicked("ok");
        ASSERT_TRUE(Settled(page));
        page->SetElementValue("icao", DataCont("LSZH"), "");
        page->OnStandardButton(203);
        if (asked) {
            ASSERT_TRUE(Settled(page));
            ASSERT_EQ(Asked().id, 160u);
            Answer(true);
        }
        ASSERT_TRUE(Settled(page));
        EXPECT_EQ(Sql("SELECT COUNT(*) FROM ts_fbo WHERE icao = 'LSZH' AND account_id = 1"), "1");
    }
}

TEST_F(FboPage, OpeningAsksOnceTheGameHoldsTwoFbos) {
    // Another account's FBO counts as well: one of each asks first.
    Db().Exec(GAME_DATA, "DELETE FROM ts_fbo WHERE fbo_id IN (2, 3)");
    Db().Exec(GAME_DATA, "UPDATE ts_account SET account_amount = 100");
    FBOSubView* page = Page();
    ASSERT_NE(page, nullptr);
    page->SetElementValue("icao", DataCont("LSGS"), "");
    page->OnStandardButton(203);
    ASSERT_TRUE(Settled(page));
    ASSERT_EQ(Asked().id, 160u);
    Answer(false);
    EXPECT_EQ(Sql("SELECT COUNT(*) FROM ts_fbo WHERE icao = 'LSGS'"), "0");

    // The account's one FBO alone: written at once. It takes the id 2, so
    // the mission types left from the FBO 2 removed above go first.
    Db().Exec(GAME_DATA, "DELETE FROM ts_fbo WHERE fbo_id = 4");
    Db().Exec(GAME_DATA, "DELETE FROM ts_fbo_type_zuord WHERE fbo_id = 2");
    page->SetElementValue("icao", DataCont("LSGS"), "");
    page->OnStandardButton(203);
    ASSERT_TRUE(WaitLoaded({page}));
    EXPECT_EQ(Sql("SELECT icao || '|' || icao_name FROM ts_fbo WHERE account_id = 1 ORDER BY fbo_id"),
              "EDDF|,LSGS|Sion");
    EXPECT_EQ(Asked().id, 0u);  // no random missions: no question
}

// ---- changing ----

TEST_F(FboPage, IcaoChangeWaitsTenHoursFromCreation) {
    FBOSubView* page = Page();
    ASSERT_NE(page, nullptr);
    const XDateTime created = XDateTime::FromSeconds(XDateTime().GetSeconds() - 9 * 3600 - 1800);
    DataContList p = MakeParamList({DataCont(created)});
    {
        LocalDBData db(GAME_DATA, true);
        db.DoSQL("UPDATE ts_fbo SET anl_dat = ? WHERE fbo_id = 2", &p);
    }
    page->LoadDBData(false, true);
    ASSERT_TRUE(WaitLoaded({page}));
    Select(page, 2);
    page->SetElementValue("icao", DataCont("LSGS"), "");
    page->OnStandardButton(202);
    ASSERT_TRUE(WaitLoaded({page}));
    XString text = T(1523);
    text.replace(text.find("#?1"), 3, "1");
    EXPECT_EQ(Asked().title, T(1522));
    EXPECT_EQ(Asked().text, text);
    EXPECT_EQ(Sql("SELECT icao FROM ts_fbo WHERE fbo_id = 2"), "EDDM");
    Answer(false);

    zclock::AdvanceWallSecondsForTest(1800);
    Select(page, 2);
    page->SetElementValue("icao", DataCont("LSGS"), "");
    page->OnStandardButton(202);
    ASSERT_TRUE(WaitLoaded({page}));
    EXPECT_EQ(Sql("SELECT icao || '|' || icao_name FROM ts_fbo WHERE fbo_id = 2"), "LSGS|Sion");
    // Its routes and the account's charters follow; the other account's stay.
    EXPECT_EQ(Sql("SELECT icao_from FROM ts_routes"), "LSGS");
    EXPECT_EQ(Sql("SELECT act_icao FROM tt_charter ORDER BY charter_id"), "LSGS,EDDM");
    // A new airport deletes the FBO's missions and offers a regeneration.
    EXPECT_EQ(Sql("SELECT mission_id FROM tb_missions ORDER BY mission_id"), "2,3");
    EXPECT_EQ(Asked().id, 90u);
}

TEST_F(FboPage, SearchRadiusAndUnchangedSettingsKeepTheMissions) {
    FBOSubView* page = Page();
    ASSERT_NE(page, nullptr);
    for (const auto& [typed, stored] :
         std::vector<std::pair<double, std::string>>{{7.456, "7.46"}, {4.0, "5.0"}}) {
        Select(page, 2);
        page->SetElementValue("sar_radius", DataCont(typed), "");
        page->OnStandardButton(202);
        ASSERT_TRUE(WaitLoaded({page}));
        EXPECT_EQ(Sql("SELECT sar_radius FROM ts_fbo WHERE fbo_id = 2"), stored) << typed;
    }
    EXPECT_EQ(Sql("SELECT mission_id FROM tb_missions ORDER BY mission_id"), "1,2,3");
    EXPECT_EQ(Asked().id, 0u);

    Select(page, 2);
    page->SetElementValue("domestic", DataCont(true), "");
    page->OnStandardButton(202);
    ASSERT_TRUE(WaitLoaded({page}));
    EXPECT_EQ(Sql("SELECT mission_id FROM tb_missions ORDER BY mission_id"), "2,3");
    EXPECT_EQ(Asked().id, 90u);
}

TEST_F(FboPage, MainFlagMovesAndTheFormerMainIsBilledFromNow) {
    FBOSubView* page = Page();
    ASSERT_NE(page, nullptr);
    Select(page, 2);
    page->SetElementValue("main_fbo", DataCont(true), "");
    page->OnStandardButton(202);
    ASSERT_TRUE(WaitLoaded({page}));
    EXPECT_EQ(Sql("SELECT fbo_id || ':' || main_fbo FROM ts_fbo WHERE account_id = 1 ORDER BY fbo_id"),
              "1:0,2:1,3:0");
    // Billed from the active period and minute on, as a new FBO: a point one
    // period ahead would read as prepaid rent and be refunded when given up.
    EXPECT_EQ(Sql("SELECT per_id FROM ts_fbo WHERE fbo_id = 1"), std::to_string(G_WRAPPER::GetActPeriode()));
    EXPECT_DOUBLE_EQ(std::stod(Sql("SELECT abrech_minutes FROM ts_fbo WHERE fbo_id = 1")),
                     G_WRAPPER::GetActAbrechMinute());

    // Clearing the flag of the only main FBO leaves none; the next save of
    // another FBO without the flag makes that one main.
    Select(page, 2);
    page->SetElementValue("main_fbo", DataCont(false), "");
    page->OnStandardButton(202);
    ASSERT_TRUE(WaitLoaded({page}));
    EXPECT_EQ(Sql("SELECT COUNT(*) FROM ts_fbo WHERE main_fbo = 1"), "0");
    Select(page, 1);
    page->SetElementValue("main_fbo", DataCont(false), "");
    page->OnStandardButton(202);
    ASSERT_TRUE(WaitLoaded({page}));
    EXPECT_EQ(Sql("SELECT fbo_id FROM ts_fbo WHERE main_fbo = 1"), "1");
}

// A change the busy database refuses is answered and changes nothing; the
// same press afterwards is stored.
TEST_F(FboPage, AChangeRefusedByABusyDatabaseIsAnswered) {
    FBOSubView* page = Page();
    ASSERT_NE(page, nullptr);
    Select(page, 2);
    const std::string before = Db().Dump(GAME_DATA);
    {
        mainwin::HeldRead reader(GAME_DATA);
        ASSERT_TRUE(reader.Held());
        page->SetElementValue("sar_radius", DataCont(25.0), "");
        page->OnStandardButton(202);
        EXPECT_EQ(Asked().title, T(1145));
        EXPECT_EQ(Asked().text, T(static_cast<int>(busy_notice::kBusyText)));
    }
    EXPECT_EQ(Db().Dump(GAME_DATA), before);
    win_->MessageBox()->OnButtonClicked("ok");
    ASSERT_TRUE(WaitLoaded({page}));
    Select(page, 2);
    page->SetElementValue("sar_radius", DataCont(25.0), "");
    page->OnStandardButton(202);
    ASSERT_TRUE(WaitLoaded({page}));
    EXPECT_EQ(Sql("SELECT sar_radius FROM ts_fbo WHERE fbo_id = 2"), "25.0");
}

TEST_F(FboPage, FailedChangeLeavesTheFboAsItWas) {
    FBOSubView* page = Page();
    ASSERT_NE(page, nullptr);
    Select(page, 2);
    // The second statement of the change fails.
    Db().Exec(GAME_DATA, "DROP TABLE ts_routes");
    const std::string before = Db().Dump(GAME_DATA);
    page->SetElementValue("sar_radius", DataCont(25.0), "");
    page->SetElementValue("main_fbo", DataCont(true), "");
    Press(page, "change");
    ASSERT_TRUE(WaitLoaded({page}));
    EXPECT_EQ(Db().Dump(GAME_DATA), before);
    EXPECT_EQ(Asked().text, T(static_cast<int>(busy_notice::kNotStoredText)));
}

TEST_F(FboPage, ChangeToTheAirportOfALockedFboOnlyReactivatesIt) {
    FBOSubView* page = Page();
    ASSERT_NE(page, nullptr);
    Select(page, 2);
    page->SetElementValue("icao", DataCont("LSZB"), "");
    page->OnStandardButton(202);
    ASSERT_TRUE(WaitLoaded({page}));
    EXPECT_EQ(Sql("SELECT fbo_id || ':' || icao || ':' || gesperrt FROM ts_fbo WHERE account_id = 1 ORDER BY "
                  "fbo_id"),
              "1:EDDF:0,2:EDDM:0,3:LSZB:0");
}

// ---- deleting ----

TEST_F(FboPage, DeletingRefusesTheLastOpenAndTheMainFbo) {
    FBOSubView* page = Page();
    ASSERT_NE(page, nullptr);
    const std::string before = Db().Dump(GAME_DATA);
    Select(page, 1);
    page->OnStandardButton(204);
    ASSERT_EQ(Asked().id, 20u);
    Answer(true);
    EXPECT_EQ(Asked().title, T(734));
    EXPECT_EQ(Asked().text, T(735));
    Answer(false);

    Db().Exec(GAME_DATA, "UPDATE ts_fbo SET gesperrt = 1 WHERE fbo_id = 2");
    page->LoadDBData(false, true);
    ASSERT_TRUE(WaitLoaded({page}));
    Select(page, 1);
    page->OnStandardButton(204);
    EXPECT_EQ(Asked().title, T(static_cast<int>(2612198806u)));
    EXPECT_EQ(Asked().text, T(400));
    Answer(false);
    Db().Exec(GAME_DATA, "UPDATE ts_fbo SET gesperrt = 0 WHERE fbo_id = 2");
    EXPECT_EQ(Db().Dump(GAME_DATA), before);
}

TEST_F(FboPage, DeletingRemovesTheFboWithEverythingThatHangsOnIt) {
    FBOSubView* page = Page();
    ASSERT_NE(page, nullptr);
    Select(page, 2);
    page->OnStandardButton(204);
    ASSERT_EQ(Asked().id, 20u);
    // Asked under its own title, not the contract list's.
    EXPECT_EQ(Asked().title, T(static_cast<int>(2612198806u)));
    EXPECT_EQ(Asked().text, T(261));
    Answer(false);
    EXPECT_EQ(Sql("SELECT COUNT(*) FROM ts_fbo WHERE fbo_id = 2"), "1");

    page->OnStandardButton(204);
    Answer(true);
    ASSERT_TRUE(WaitLoaded({page}));
    EXPECT_EQ(Ids(page, "fbo_id"), (std::vector<int>{1, 3}));
    EXPECT_EQ(Sql("SELECT fbo_id || '>' || fbo_id_to FROM ts_fbo_connection"), "");
    EXPECT_EQ(Sql("SELECT COUNT(*) FROM ts_fbo_type_zuord WHERE fbo_id = 2"), "0");
    EXPECT_EQ(Sql("SELECT COUNT(*) FROM ts_routes"), "0");
    EXPECT_EQ(Sql("SELECT fbo_id || ':' || parking_type FROM ts_planes_parking"), "0:1");
    EXPECT_EQ(Sql("SELECT charter_id FROM tt_charter"), "2");
    EXPECT_EQ(Sql("SELECT fbo_id FROM ts_employee"), "0");
    EXPECT_EQ(Sql("SELECT mission_id FROM tb_missions"), "3");
    EXPECT_EQ(Sql("SELECT mission_id FROM tb_missions_req"), "3");
    // The main FBO stays the only one.
    EXPECT_EQ(Sql("SELECT fbo_id FROM ts_fbo WHERE main_fbo = 1"), "1");
}

TEST_F(FboPage, DeletingWithoutAMainFboMakesTheLowestOpenOneMain) {
    Db().Exec(GAME_DATA, "UPDATE ts_fbo SET main_fbo = 0");
    FBOSubView* page = Page();
    ASSERT_NE(page, nullptr);
    Select(page, 2);
    page->OnStandardButton(204);
    Answer(true);
    ASSERT_TRUE(WaitLoaded({page}));
    EXPECT_EQ(Sql("SELECT fbo_id FROM ts_fbo WHERE main_fbo = 1"), "1");
}

}  // namespace
}  // namespace fbotest
