// The main company window in the stand-in simulator: opening, the contract
// list and its filters, queueing from the list and erasing from the queue
// panel, the staged missions and the periodic check.
#include "core/ini.h"
#include "game/handover_lists.h"
#include "game/mission_maintenance.h"
#include "game/payload_fuel.h"
#include "game/session_state.h"
#include "game/settings.h"
#include "game/worker_callbacks.h"
#include "game/worker_types.h"
#include "views/dialogs/busy_notice.h"
#include "views/dialogs/dialog_types.h"
#include "views/dialogs/notices.h"
#include "main_window_fixture.h"
#include "simhost/input_host.h"
#include "core/clock.h"
#include "core/strings.h"
#include "core/units.h"
#include "database/cppsqlite3.h"
#include "database/statement_hook.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include "support/list_rows.h"
#include "support/seams.h"
#include "support/shell_stand_in.h"
#include "ui/widgets/load_bar.h"
#include "ui/widgets/tab.h"

namespace mainwin {
namespace {

class MainWindow : public MainWindowTest {
protected:
    // Presses the tab entry of a page as the player does.
    void Press(const char* tab, int page) {
        auto* t = dynamic_cast<XTab*>(win_->FindElement(tab));
        ASSERT_NE(t, nullptr);
        for (const XTab::Entry& e : t->entries) {
            if (e.page == page) {
                const Int_POINT p = uitest::Center(e.rect);
                simhost::input::click(p.x, p.y);
                Frame();
                return;
            }
        }
        FAIL() << "no entry " << page;
    }
    // The list page with its rows read.
    ContractsSubView* ListPage() {
        Press("map_switch_tab", 2);
        ContractsSubView* list = win_->ContractList();
        EXPECT_NE(list, nullptr);
        Frame();
        EXPECT_TRUE(WaitLoaded({list, win_}));
        EXPECT_TRUE(WaitQuiet(win_));
        return list;
    }
    static std::vector<int> Ids(XWindow* w) {
        std::vector<int> ids;
        std::vector<DBRow>* rows = w->GetDBRows();
        if (!rows) return ids;
        for (const DBRow& r : *rows) ids.push_back(FindCell(r, "mission_id")->value.GetInt());
        return ids;
    }
};

TEST_F(MainWindow, OpensOnTheMapPageWithLogoRankAndServerState) {
    XZoltairView* w = Open(true);
    EXPECT_EQ(dynamic_cast<XTab*>(w->FindElement("main_tab"))->CurrentPage(), 1);
    EXPECT_EQ(w->ContractPage(), 1u);
    EXPECT_NE(w->ContractList(), nullptr);
    ASSERT_NE(w->QueuePositions(), nullptr);
    // Sub-views of other pages stay plain.
    EXPECT_EQ(typeid(*w->FindElement("check_ride_sv")), typeid(XSubView));

    EXPECT_FALSE(w->FindElement("erase_logo")->visible);
    EXPECT_EQ(w->FindElement("rank_bar")->caption, T(47) + " 0/10");
    EXPECT_EQ(w->GetElementValue("reg_info").GetString(), "Srv offline");
    EXPECT_EQ(Db().Ini("MISC", "contr_tutorial"), "1");
    EXPECT_TRUE(G_WRAPPER::GetUpdInfoDone());
    EXPECT_EQ(Box(w).first, "<none>");
}

TEST_F(MainWindow, LogoIsChosenAndRemoved) {
    XZoltairView* w = Open();
    w->OnModalWinRet(DataCont("/tmp/logo.png"), true);
    EXPECT_EQ(Db().One(GAME_DATA, "SELECT logo_file_path FROM ts_account WHERE account_id = 1"), "/tmp/logo.png");
    EXPECT_TRUE(w->FindElement("erase_logo")->visible);
    // A cancelled dialog keeps the stored logo.
    w->OnModalWinRet(DataCont(""), false);
    EXPECT_FALSE(w->FindElement("erase_logo")->visible);
    EXPECT_EQ(Db().One(GAME_DATA, "SELECT logo_file_path FROM ts_account WHERE account_id = 1"), "/tmp/logo.png");

    w->OnButtonClicked("erase_logo");
    EXPECT_EQ(Box(w).first, T(653));
    w->OnMessageResult(7, DataCont(0), 140);
    EXPECT_EQ(Db().One(GAME_DATA, "SELECT logo_file_path FROM ts_account WHERE account_id = 1"), "/tmp/logo.png");
    w->OnMessageResult(6, DataCont(0), 140);
    EXPECT_EQ(Db().One(GAME_DATA, "SELECT logo_file_path FROM ts_account WHERE account_id = 1"), "");
}

TEST_F(MainWindow, ListShowsTheOffersOfTheAccountOnly) {
    Offer(1, {});
    Offer(2, {{"miss_type_id", "13"}});
    Offer(3, {{"account_id", "2"}, {"custom_id", "5"}});  // another account's custom mission
    Offer(4, {{"custom_id", "6"}, {"status", "20"}});     // a flown custom mission
    Offer(5, {{"custom_id", "7"}, {"is_heli", "1"}});     // custom: the filters do not apply
    Offer(6, {{"status", "2"}});
    Offer(7, {{"is_heli", "1"}});
    Offer(8, {{"icao_from", "'EDDM'"}, {"fbo_id", "2"}, {"fbo_id_to", "1"}});
    Offer(9, {{"icao_from", "'EDDM'"}, {"fbo_id", "2"}});
    Offer(10, {{"miss_type_id", "2"}});
    Open();
    ContractsSubView* list = ListPage();
    EXPECT_EQ(list->CurrentFbo(), 1u);
    EXPECT_EQ(Ids(list), (std::vector<int>{1, 5, 10, 8}));
    auto* shown = dynamic_cast<XList*>(list->FindElement("contract_list"));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(testsupport::ShownListRows(shown),
              (std::vector<std::string>{"EDDF - EDDS\nTYPE_1 | 0 | 0 | 0,00 | 0 | 0 | 0,00 | 01-01-2999 00:00:00",
                                        "EDDF - EDDS\nTYPE_1 | 0 | 0 | 0,00 | 0 | 0 | 0,00 | 01-01-2999 00:00:00",
                                        "EDDF - EDDS\nTYPE_2 | 0 | 0 | 0,00 | 0 | 0 | 0,00 | 01-01-2999 00:00:00",
                                        "EDDM - EDDS\nTYPE_1 | 0 | 0 | 0,00 | 0 | 0 | 0,00 | 01-01-2999 00:00:00"}));

    // A departure airport picked from the combo's rows; custom missions stay.
    list->SetElementValue("icao_from_to_find", DataCont("EDDM"), "");
    list->OnComboSelected("icao_from_to_find", DataCont("EDDM"));
    ASSERT_TRUE(WaitLoaded({list}));
    EXPECT_EQ(Ids(list), (std::vector<int>{5, 8}));
    EXPECT_EQ(Db().List(GAME_DATA, "SELECT COUNT(*) FROM tb_missions"), "10");
}

TEST_F(MainWindow, NoResultBlinksTheFiltersAndTellsThePlayer) {
    Open();
    ContractsSubView* list = ListPage();
    EXPECT_TRUE(Ids(list).empty());
    EXPECT_EQ(Box(win_).first, T(1170));
    EXPECT_TRUE(list->FindElement("fbo_id_to_find")->blinkOn || list->FindElement("fbo_id_to_find")->colour.green == 185);
}

TEST_F(MainWindow, QueueFromTheListAndEraseFromThePanel) {
    Offer(1, {{"passangers", "2"}, {"passangers_weight", "300"}, {"cargo_weight", "100"}});
    Offer(2, {{"icao_from", "'EDDM'"}, {"fbo_id", "2"}, {"fbo_id_to", "1"}});
    Open();
    ContractsSubView* list = ListPage();
    ASSERT_EQ(Ids(list), (std::vector<int>{1, 2}));
    list->SelectListRow("contract_list", 0, true);
    list->OnButtonClicked("queue_mission");
    EXPECT_EQ(Status(1), "2");
    EXPECT_TRUE(G_WRAPPER::GetLegsChanged(0));

    ContractsQueueRoutesSV* queue = win_->QueueView();
    ContractsQueuePosSV* pos = win_->QueuePositions();
    ASSERT_TRUE(WaitFor([&] { return queue->GetDBValue("icao_from").GetString() == "EDDF" && !Ids(pos).empty(); },
                        {queue, list, pos}));
    EXPECT_EQ(queue->GetDBValue("icao_from").GetString(), "EDDF");
    EXPECT_EQ(Ids(pos), (std::vector<int>{1}));
    EXPECT_EQ(Ids(list), (std::vector<int>{2}));

    // The weight summary: empty weight, fuel, the queued payload and the pilot.
    const double total = 1000.0 + G_WRAPPER::GetActFuel() + 400.0 + G_WRAPPER::GetPilotWeight();
    EXPECT_DOUBLE_EQ(pos->GetElementValue("weight_indicator").GetDouble(), total / 20.0);
    EXPECT_NE(pos->FindElement("weight_indicator")->caption.find("KG"), std::string::npos);
    EXPECT_DOUBLE_EQ(pos->GetElementValue("info_pax").AsDouble(), 300.0) << pos->GetElementValue("info_pax").GetPlainText();

    // Erase it through the panel's selection and box 10.
    win_->OnButtonClicked("erase_queue_mission");
    EXPECT_EQ(Box(win_).first, T(258));
    EXPECT_EQ(Box(win_).second, T(259));
    list->OnMessageResult(7, DataCont(1u), 10);
    EXPECT_EQ(Status(1), "2");
    list->OnMessageResult(6, DataCont(1u), 10);
    EXPECT_EQ(Status(1), "1");
}

// A contract queued while a reader holds the database stays offered, and
// the player is told to press again.
TEST_F(MainWindow, QueueingRefusedByABusyDatabaseIsAnswered) {
    Offer(1, {});
    Open();
    ContractsSubView* list = ListPage();
    ASSERT_EQ(Ids(list), (std::vector<int>{1}));
    list->SelectListRow("contract_list", 0, true);
    {
        HeldRead reader(GAME_DATA);
        ASSERT_TRUE(reader.Held());
        list->OnButtonClicked("queue_mission");
        EXPECT_EQ(Status(1), "1");
        EXPECT_EQ(Box(win_), std::make_pair(T(1145), T(static_cast<int>(busy_notice::kBusyText))));
    }
    win_->MessageBox()->OnButtonClicked("ok");
    Frame();
    list->OnButtonClicked("queue_mission");
    EXPECT_EQ(Status(1), "2");
}

// The queue panel's weight bar previews the payload of whichever contract
// is selected, each time the selection moves.
TEST_F(MainWindow, WeightPreviewFollowsTheSelectedContract) {
    Offer(1, {{"passangers_weight", "300"}, {"cargo_weight", "100"}});
    Offer(2, {{"icao_from", "'EDDM'"}, {"fbo_id", "2"}, {"fbo_id_to", "1"}, {"cargo_weight", "700"}});
    Open();
    ContractsSubView* list = ListPage();
    ASSERT_EQ(Ids(list), (std::vector<int>{1, 2}));
    auto* bar = dynamic_cast<XLoadBar*>(win_->QueuePositions()->FindElement("weight_indicator"));
    ASSERT_NE(bar, nullptr);
    const double empty = 1000.0 + G_WRAPPER::GetActFuel();
    for (int row : {1, 0, 1}) {
        list->SelectListRow("contract_list", row, true);
        EXPECT_DOUBLE_EQ(bar->secondValue, (empty + (row == 0 ? 400.0 : 700.0)) / 20.0) << row;
    }
}

// The preview adds the payload queued from the panel's airport; a queue
// change is counted at the next preview, also for the same airport.
TEST_F(MainWindow, WeightPreviewCountsTheQueueAfterItChanges) {
    Offer(1, {{"status", "2"}, {"passangers_weight", "300"}, {"cargo_weight", "100"}});
    Offer(2, {{"cargo_weight", "200"}});
    Offer(3, {{"cargo_weight", "50"}});
    Open();
    ContractsSubView* list = ListPage();
    ContractsQueuePosSV* pos = win_->QueuePositions();
    ASSERT_TRUE(WaitFor([&] { return Ids(pos) == std::vector<int>{1}; }, {win_, list, win_->QueueView(), pos}));
    ASSERT_EQ(Ids(list), (std::vector<int>{2, 3}));
    auto* bar = dynamic_cast<XLoadBar*>(pos->FindElement("weight_indicator"));
    ASSERT_NE(bar, nullptr);
    const double empty = 1000.0 + G_WRAPPER::GetActFuel();
    list->SelectListRow("contract_list", 1, true);
    EXPECT_DOUBLE_EQ(bar->secondValue, (empty + 400.0 + 50.0) / 20.0);

    ASSERT_TRUE(win_->AddToQueue(2));
    ASSERT_TRUE(WaitFor([&] { return Ids(pos) == std::vector<int>{1, 2} && Ids(list) == std::vector<int>{3}; },
                        {win_, list, win_->QueueView(), pos}));
    list->SelectListRow("contract_list", 0, true);
    EXPECT_DOUBLE_EQ(bar->secondValue, (empty + 600.0 + 50.0) / 20.0);

    // A preview of nothing shows 0.
    pos->SetWeightIndicator(0.0);
    EXPECT_DOUBLE_EQ(bar->secondValue, 0.0);
}

TEST_F(MainWindow, ANewPilotLevelOpensTheLevelUpNoticeOnce) {
    auto levelUp = [](XWindow* w) {
        for (auto& d : w->dialogs)
            if (dynamic_cast<XLevelUpView*>(d.second)) return true;
        return false;
    };
    RegisterDialogTypes();
    G_WRAPPER::SetMainViewFlag(true);
    XZoltairView* w = Open();
    EXPECT_TRUE(levelUp(w));
    EXPECT_FALSE(G_WRAPPER::GetMainViewFlag());
    w->RequestClose(false);
    Frame();
    AdvanceClock(1.0);
    Frame();
    EXPECT_FALSE(levelUp(Open())) << "the notice opens once per new level";
}

// The notices of a first opening show one at a time, in the order the
// window asks for them, each centred on it.
TEST_F(MainWindow, FirstOpeningNoticesShowOneAfterTheOther) {
    RegisterDialogTypes();
    global_set_ini_value("MISC", "acf_failed", DataCont(true));
    XZoltairView* w = Open(true);
    EXPECT_EQ(Box(w).first, T(930));
    EXPECT_EQ(w->DialogCount(), 0u);
    EXPECT_EQ(w->WaitingDialogs(), 2u);

    w->MessageBox()->OnButtonClicked("ok");
    Frame();
    ASSERT_EQ(w->DialogCount(), 1u);
    EXPECT_NE(dynamic_cast<XRestoreInfo*>(w->ActiveDialog()), nullptr);
    w->ActiveDialog()->RequestClose(false);
    Frame();
    ASSERT_EQ(w->DialogCount(), 1u);
    auto* tutorial = dynamic_cast<XTutorialInfo*>(w->ActiveDialog());
    ASSERT_NE(tutorial, nullptr);
    Frame();
    const Int_RECT c = w->clientRect;
    const Int_RECT r = tutorial->rect;
    EXPECT_NEAR((r.left + r.right) / 2.0, (c.left + c.right) / 2.0, 1.0);
    EXPECT_NEAR((r.top + r.bottom) / 2.0, (c.top + c.bottom) / 2.0, 1.0);
    tutorial->OnButtonClicked("ok");
    Frame();
    EXPECT_EQ(w->DialogCount(), 0u);
    EXPECT_EQ(w->WaitingDialogs(), 0u);
}

TEST_F(MainWindow, TakingTheStagedMissions) {
    Offer(1, {});
    Db().Insert(GAME_DATA, "tt_missions",
                {{"mission_id", "1"}, {"account_id", "1"}, {"status", "1"}, {"miss_type_id", "2"},
                 {"icao_from", "'EDDF'"}, {"date_to", "'2999-01-01 00:00:00'"}});
    XZoltairView* w = Open();
    w->OnMessageResult(7, DataCont(0), 100);
    EXPECT_TRUE(w->StagedQuestionAnswered());
    EXPECT_EQ(Db().List(GAME_DATA, "SELECT miss_type_id FROM tb_missions"), "1");
    // "Yes": the swap runs on a thread of its own; the generator counts as
    // running until it has ended.
    std::mutex m;
    std::vector<std::thread::id> swapThreads;
    bool generatorRunningInSwap = true;
    dbhook::SetStatementHook([&](const std::string& sql) {
        if (sql.find("tt_missions") == std::string::npos) return;
        std::lock_guard<std::mutex> lock(m);
        swapThreads.push_back(std::this_thread::get_id());
        generatorRunningInSwap = generatorRunningInSwap && G_WRAPPER::IsMissionGeneratorRunning();
    });
    // The player answers a window whose lists are shown: its readers, which
    // hold the database while they read, have ended before the swap writes.
    ASSERT_TRUE(WaitQuiet(w));
    w->OnMessageResult(6, DataCont(0), 100);
    EXPECT_TRUE(w->SwapPending());
    testsupport::RunUntilReal([w] { return !w->SwapPending(); }, Step);
    dbhook::SetStatementHook({});
    EXPECT_FALSE(w->SwapPending());
    EXPECT_FALSE(G_WRAPPER::IsMissionGeneratorRunning());
    EXPECT_EQ(Db().List(GAME_DATA, "SELECT miss_type_id FROM tb_missions"), "2")
        << "error.log: " << testsupport::read_file(global_get_plugin_path() + "error.log");
    std::lock_guard<std::mutex> lock(m);
    ASSERT_FALSE(swapThreads.empty());
    EXPECT_TRUE(generatorRunningInSwap);
    for (const std::thread::id& id : swapThreads) EXPECT_NE(id, std::this_thread::get_id());
    // Its thread was joined by the window's next frame.
    EXPECT_FALSE(G_WRAPPER::TakeMissionSwapDone());
}

TEST_F(MainWindow, OpeningNoticesAndTheBrokeLimit) {
    struct Case {
        const char* what;
        const char* flag;  // MISC key set before opening
        double balance;
        std::string box;
        bool broke;
    };
    const Case cases[] = {
        {"endless loop", "endless_loop", 0.0, T(935), false},
        {"aircraft failed", "acf_failed", 0.0, T(930), false},
        {"at the limit", nullptr, -10000.0, "<none>", false},
        {"a cent below", nullptr, -10000.01, "<none>", true},
    };
    RegisterDialogTypes();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.flag) global_set_ini_value("MISC", c.flag, DataCont(true));
        Db().Exec(GAME_DATA, "UPDATE ts_account SET account_amount = " + std::to_string(c.balance) + " WHERE active = 1");
        XZoltairView* w = Open();
        EXPECT_EQ(Box(w).first, c.box);
        bool broke = false;
        for (auto& d : w->dialogs) broke = broke || dynamic_cast<XBrokeInfo*>(d.second) != nullptr;
        EXPECT_EQ(broke, c.broke);
        if (c.flag) EXPECT_EQ(Db().Ini("MISC", c.flag), "0") << "the notice shows once";
        w->RequestClose(false);
        Frame();
        AdvanceClock(1.0);
        Frame();
        global_set_ini_value("MISC", "endless_loop", DataCont(false));
        global_set_ini_value("MISC", "acf_failed", DataCont(false));
    }
}

// The airports where employees found no fuel are told at the opening, one a
// line, for as long as the employee worker keeps them listed.
TEST_F(MainWindow, OpeningListsTheAirportsWhereEmployeesFoundNoFuel) {
    XZoltairView* w = Open();
    EXPECT_EQ(Box(w).first, "<none>");
    w->RequestClose(false);
    Frame();
    AdvanceClock(1.0);
    Frame();

    G_WRAPPER::SetNoFuelAirport("EDDF", true);
    G_WRAPPER::SetNoFuelAirport("LOWI", true);
    w = Open();
    std::string text = T(1249);
    global_str_replace_all(text, "#?1", "EDDF\nLOWI");
    EXPECT_EQ(Box(w), std::make_pair(T(1248), text));
    EXPECT_EQ(text.find("#?1"), std::string::npos);
    G_WRAPPER::ResetHandoverLists();
}

TEST_F(MainWindow, AircraftChangeIsNoticedAtEveryCheck) {
    XZoltairView* w = Open();
    ASSERT_TRUE(G_WRAPPER::ChangeAirplane(2u));
    AdvanceClock(4.9);
    Frame();
    EXPECT_EQ(Box(w).first, "<none>");
    AdvanceClock(0.2);
    Frame();
    EXPECT_EQ(Box(w).first, T(1344));
    EXPECT_FLOAT_EQ(w->CheckInterval(), 15.0f);
}

TEST_F(MainWindow, ReloadRefusedWhileTheGeneratorRuns) {
    XZoltairView* w = Open();
    G_WRAPPER::SetMissionGeneratorRunning();
    EXPECT_FALSE(w->ReloadMissions(true));
    EXPECT_EQ(Box(w).first, T(1140));
    EXPECT_FLOAT_EQ(w->CheckInterval(), 5.0f);
    G_WRAPPER::ClearMissionGeneratorRunning();
}

}  // namespace
}  // namespace mainwin

namespace mainwin {
namespace {

// Records the clear flag of each generation the window starts.
struct ReloadShell : missiontest::MissionShell {
    std::vector<int> flags;
    bool ReInitMissionsIf(XWindow*, uint8_t, uint8_t clear) override {
        flags.push_back(clear);
        return true;
    }
};

TEST_F(MainWindow, ReloadAtDifficultyThreeClearsOncePerDay) {
    ReloadShell shell;
    InstallShellStandIn(&shell);
    Db().Exec(GAME_DATA, "UPDATE ts_account SET difficulty = 3");
    zclock::SetWallSecondsForTest(1773140400);  // 2026-03-10 11:00 UTC: midday anywhere
    Offer(1, {});
    Open();
    ContractsSubView* list = ListPage();
    ASSERT_EQ(G_WRAPPER::GetDifficulty(), 3u);
    list->OnMessageResult(6, DataCont(0), 70);  // the first reload ever
    ASSERT_NE(Db().Ini("MISC", "load_data"), "<missing>");
    list->OnMessageResult(6, DataCont(0), 70);  // the same day
    list->OnMessageResult(7, DataCont(0), 70);  // no: nothing
    zclock::AdvanceWallSecondsForTest(24 * 3600);
    list->OnMessageResult(6, DataCont(0), 70);  // the next day
    EXPECT_EQ(shell.flags, (std::vector<int>{0, 0, 1}));
    EXPECT_FLOAT_EQ(win_->CheckInterval(), 2.5f);
    EXPECT_TRUE(list->FindElement("reload_miss")->IsDisabled());
    InstallShellStandIn(&Db().shell);
}

TEST_F(MainWindow, WeightSummaryInPounds) {
    Offer(1, {{"status", "2"}, {"passangers_weight", "300"}, {"cargo_weight", "100"}});
    G_WRAPPER::StoreUnitSystems(1, 0);
    Open();
    ContractsQueuePosSV* pos = win_->QueuePositions();
    ASSERT_TRUE(WaitFor([&] { return !Ids(pos).empty(); }, {win_, win_->QueueView(), pos}));
    EXPECT_NE(pos->FindElement("weight_indicator")->caption.find("LBS"), std::string::npos);
    EXPECT_NEAR(pos->GetElementValue("info_pax").AsDouble(), global_kg_to_lbs(300.0), 1.0);
    // The percent stays the one of the kilograms.
    const double total = 1000.0 + G_WRAPPER::GetActFuel() + 400.0 + G_WRAPPER::GetPilotWeight();
    EXPECT_DOUBLE_EQ(pos->GetElementValue("weight_indicator").GetDouble(), total / 20.0);
    G_WRAPPER::StoreUnitSystems(0, 0);
}

}  // namespace
}  // namespace mainwin

namespace mainwin {
namespace {

// Frames of the open contract list, with its timed checks, read nothing
// from the database on the simulator thread (workers they start may).
TEST_F(MainWindow, FramesRunNoStatements) {
    Offer(1, {{"status", "2"}});
    for (int i = 2; i < 40; ++i) Offer(i, {});
    Open();
    ContractsSubView* list = ListPage();
    ASSERT_TRUE(WaitFor([&] { return !Ids(win_->QueuePositions()).empty(); },
                        {win_, list, win_->QueueView(), win_->QueuePositions()}));
    std::atomic<int> statements{0};
    std::mutex m;
    std::string seen;
    const auto self = std::this_thread::get_id();
    dbhook::SetStatementHook([&](const std::string& sql) {
        if (std::this_thread::get_id() == self) ++statements;
        std::lock_guard<std::mutex> lock(m);
        seen += (std::this_thread::get_id() == self ? "[frame] " : "[other] ") + sql + "\n";
    });
    for (int i = 0; i < 30; ++i) {
        AdvanceClock(0.5);
        Frame();
    }
    dbhook::SetStatementHook({});
    EXPECT_EQ(statements.load(), 0) << seen;
}

}  // namespace
}  // namespace mainwin

namespace mainwin {
namespace {

// A staging generator that has finished its pass: its missions wait.
struct FinishedStaging : WorkerFactory {
    struct Done : PolledWorker {
        float Poll() override { return 0.0f; }
    };
    std::unique_ptr<PolledWorker> MakeMissionGenerator(bool) override { return std::make_unique<Done>(); }
};

// A staged pass that has finished, its missions waiting until the scope ends.
struct StagedPassDone {
    FinishedStaging staging;
    ScopedSeam<WorkerFactory> seam{staging};
    StagedPassDone() {
        G_WRAPPER::ResetWorkerState();
        G_WRAPPER::SetStagingPassComplete();
        G_WRAPPER::SetStagedDataReady(true);
        G_WRAPPER::MissionGeneratorBKThread(0, 0, 0, nullptr);
    }
    ~StagedPassDone() {
        G_WRAPPER::SetStagedDataReady(false);
        G_WRAPPER::ResetWorkerState();
    }
};

TEST_F(MainWindow, StagedMissionsAskFiveSecondsAfterOpeningAndNotAgainAfterTheAnswer) {
    StagedPassDone pass;
    ASSERT_EQ(G_WRAPPER::GetStagedMissionsWaiting(), 1);

    XZoltairView* w = Open();
    AdvanceClock(4.9);
    Frame();
    EXPECT_EQ(Box(w).first, "<none>");
    AdvanceClock(0.2);
    Frame();
    ASSERT_EQ(Box(w), std::make_pair(T(1138), T(1139)));
    EXPECT_FLOAT_EQ(w->CheckInterval(), 15.0f);
    // The checks while it is on show ask no second time.
    AdvanceClock(15.1);
    Frame();
    EXPECT_EQ(w->QueuedMessageBoxes(), 0u);

    XElement* no = w->MessageBox()->FindElement("nein");
    ASSERT_NE(no, nullptr);
    const Int_POINT p = uitest::Center(no->rect);
    simhost::input::click(p.x, p.y);
    Frame();
    EXPECT_TRUE(w->StagedQuestionAnswered());
    EXPECT_EQ(Box(w).first, "<none>");
    for (int i = 0; i < 3; ++i) {
        AdvanceClock(15.1);
        Frame();
        EXPECT_EQ(Box(w).first, "<none>") << "asked again at check " << i;
    }
    EXPECT_EQ(G_WRAPPER::GetStagedMissionsWaiting(), 1) << "the answer no keeps them staged";
}

// "Yes" while another program holds the database past the swap's waits:
// the player is told, the offers stay as they were and the staged set is
// offered again at a later check.
TEST_F(MainWindow, AStagedSwapRefusedByABusyDatabaseIsAnsweredAndAskedAgain) {
    StagedPassDone pass;
    ASSERT_EQ(G_WRAPPER::GetStagedMissionsWaiting(), 1);
    Offer(1, {});
    Db().Insert(GAME_DATA, "tt_missions",
                {{"mission_id", "1"}, {"account_id", "1"}, {"status", "1"}, {"miss_type_id", "2"},
                 {"icao_from", "'EDDF'"}, {"date_to", "'2999-01-01 00:00:00'"}});
    XZoltairView* w = Open();
    const int busyMs = CppSQLite3DB::GetDefaultBusyTimeout();
    const auto retryWait = CppSQLite3DB::GetRetryWait();
    CppSQLite3DB::SetDefaultBusyTimeout(20);
    CppSQLite3DB::SetRetryWait(std::chrono::milliseconds(1));
    {
        HeldRead reader(GAME_DATA);
        ASSERT_TRUE(reader.Held());
        w->OnMessageResult(6, DataCont(0), 100);
        ASSERT_TRUE(w->SwapPending());
        testsupport::RunUntilReal([w] { return !w->SwapPending(); }, Step);
    }
    CppSQLite3DB::SetDefaultBusyTimeout(busyMs);
    CppSQLite3DB::SetRetryWait(retryWait);
    EXPECT_FALSE(w->SwapPending());
    EXPECT_EQ(Box(w), std::make_pair(T(1145), T(static_cast<int>(busy_notice::kBusyText))));
    EXPECT_EQ(Db().List(GAME_DATA, "SELECT miss_type_id FROM tb_missions"), "1");
    EXPECT_EQ(G_WRAPPER::GetStagedMissionsWaiting(), 1);
    EXPECT_FALSE(G_WRAPPER::IsMissionGeneratorRunning());

    w->MessageBox()->OnButtonClicked("ok");
    Frame();
    AdvanceClock(15.1);
    Frame();
    ASSERT_EQ(Box(w), std::make_pair(T(1138), T(1139)));
    ASSERT_TRUE(WaitQuiet(w));
    w->OnMessageResult(6, DataCont(0), 100);
    testsupport::RunUntilReal([w] { return !w->SwapPending(); }, Step);
    EXPECT_EQ(Db().List(GAME_DATA, "SELECT miss_type_id FROM tb_missions"), "2");
    EXPECT_EQ(G_WRAPPER::GetStagedMissionsWaiting(), 0);
}

// "Yes" to a swap the database refuses otherwise: told, the offers as they
// were.
TEST_F(MainWindow, AStagedSwapThatFailsIsTold) {
    StagedPassDone pass;
    ASSERT_EQ(G_WRAPPER::GetStagedMissionsWaiting(), 1);
    Offer(1, {});
    Db().Insert(GAME_DATA, "tt_missions",
                {{"mission_id", "1"}, {"account_id", "1"}, {"status", "1"}, {"miss_type_id", "2"},
                 {"icao_from", "'EDDF'"}, {"date_to", "'2999-01-01 00:00:00'"}});
    XZoltairView* w = Open();
    ASSERT_TRUE(WaitQuiet(w));
    Db().Exec(GAME_DATA, "CREATE TRIGGER refuse BEFORE INSERT ON tb_missions BEGIN SELECT RAISE(ABORT, 'no'); END");
    w->OnMessageResult(6, DataCont(0), 100);
    ASSERT_TRUE(w->SwapPending());
    testsupport::RunUntilReal([w] { return !w->SwapPending(); }, Step);
    EXPECT_EQ(Box(w), std::make_pair(T(1145), T(static_cast<int>(busy_notice::kFailedText))));
    EXPECT_EQ(Db().List(GAME_DATA, "SELECT miss_type_id FROM tb_missions"), "1");
}

}  // namespace
}  // namespace mainwin

#include <typeindex>

#include "views/company/airline_views.h"
#include "views/company/airplane_views.h"
#include "views/company/fbo_connections_sub_view.h"
#include "views/company/fbo_job_types_sub_view.h"
#include "views/company/fbo_route_sub_view.h"
#include "views/company/fbo_sub_view.h"
#include "views/company/finance_views.h"
#include "views/company/invoice_views.h"
#include "views/employees/employee_pages.h"
#include "views/main/airline_routes_view.h"
#include "views/main/contracts_map_view.h"
#include "views/main/custom_contract_view.h"
#include "views/main/ferry_missions_view.h"
#include "views/main/rescue_missions_page.h"
#include "views/main/route_cost_view.h"

namespace mainwin {
namespace {

// Every window the main window's table makes, reached by the names of the
// sub-views on the way from the main window, with its class and the number
// of elements in its own list.
TEST_F(MainWindow, EveryViewOfTheTableGetsItsClass) {
    XZoltairView* w = Open();
    struct View {
        std::vector<const char*> path;
        std::type_index cls;
        std::size_t elements;
    };
    const View views[] = {
        {{}, typeid(XZoltairView), 31},
        {{"fbo_subview"}, typeid(FBOSubView), 25},
        {{"fbo_subview", "fbo_job_types_subview"}, typeid(FBOJobTypesSubView), 4},
        {{"fbo_subview", "routes_subview"}, typeid(RouteSubView), 15},
        {{"fbo_subview", "fbo_job_connections"}, typeid(FBOJobConnections), 4},
        {{"chartered_airplanes_subview"}, typeid(CharteredAirplanesSubView), 2},
        {{"ferry_airplanes_subview"}, typeid(FerryAirplanesSubView), 2},
        {{"airplanes_subview"}, typeid(AirplanesSubView), 34},
        {{"airplanes_subview", "ap_failures"}, typeid(AirplanesRepairSubView), 6},
        {{"airplanes_subview", "insurance_sv"}, typeid(InsuranceSubView), 2},
        {{"airplanes_subview", "ap_logbook"}, typeid(AirplanesLogbookSubView), 1},
        {{"finanzen_view"}, typeid(FinanzenSubView), 8},
        {{"bank_loan_view"}, typeid(BankSubView), 3},
        {{"verkauf_head_view"}, typeid(VerkaufSubView), 5},
        {{"verkauf_head_view", "verkauf_pos_view"}, typeid(VerkaufPosSubView), 3},
        {{"einkauf_head_view"}, typeid(EinkaufSubView), 5},
        {{"einkauf_head_view", "einkauf_pos_view"}, typeid(EinkaufPosSubView), 3},
        {{"flights_subview"}, typeid(FlightsSubView), 1},
        {{"empl_logbook"}, typeid(EmployeeLogbookSubView), 2},
        {{"contr_map_subview"}, typeid(ContractsMapSubView), 21},
        {{"contr_subview"}, typeid(ContractsSubView), 14},
        {{"contr_queue"}, typeid(ContractsQueueRoutesSV), 6},
        {{"contr_queue", "contr_queue_pos"}, typeid(ContractsQueuePosSV), 7},
        {{"contr_queue", "requirement_pos"}, typeid(RequirementPosSV), 1},
        {{"route_cost_details_subview"}, typeid(ContractsRouteDetailsSubView), 28},
        {{"route_cost_details_subview", "airport_fees"}, typeid(AirportFeeSV), 12},
        {{"airline_routes_subview"}, typeid(AirlineRouteSubView), 3},
        {{"custom_contract"}, typeid(CustomContractSubView), 29},
        {{"special_missions"}, typeid(SpecialMissionsSubView), 16},
        {{"ferry_missions"}, typeid(FerryMissionsSubView), 5},
        {{"check_ride_sv"}, typeid(XSubView), 1},
        {{"arlines_subview"}, typeid(XAirlineViewSubView), 5},
        {{"arlines_subview", "fbo_subview"}, typeid(XAirlineFBOSV), 1},
    };
    std::size_t total = 0;
    for (const View& v : views) {
        std::string where = "main";
        XWindow* at = w;
        for (const char* n : v.path) {
            where += std::string("/") + n;
            at = at ? dynamic_cast<XWindow*>(at->FindElement(n)) : nullptr;
        }
        SCOPED_TRACE(where);
        ASSERT_NE(at, nullptr);
        EXPECT_EQ(std::type_index(typeid(*at)), v.cls);
        EXPECT_EQ(at->Elements().size(), v.elements);
        total += at->Elements().size();
    }
    // 303 records of the table and the two exchange-file buttons of the custom contracts.
    EXPECT_EQ(total, 305u);

    // The page list starts 150 pixels below the top of the tab, under the logo.
    auto* tab = dynamic_cast<XTab*>(w->FindElement("main_tab"));
    ASSERT_NE(tab, nullptr);
    ASSERT_FALSE(tab->entries.empty());
    EXPECT_EQ(tab->entries[0].rect.top, tab->rect.top - 150);
    EXPECT_EQ(tab->CurrentPage(), 1);
}

}  // namespace
}  // namespace mainwin
