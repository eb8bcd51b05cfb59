// The restore window on fixture databases in the stand-in simulator: the
// start and search guards, the questions by flight hours, the job status and
// result texts, the logo transfers that follow, the window's end of a
// restore, and how the shell builds it.
#include "online/installation_identity.h"
#include "online/restore_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <sqlite3.h>

#include "core/clock.h"
#include "core/ini.h"
#include "core/language.h"
#include "database/cppsqlite3.h"
#include "database/db_state.h"
#include "game/worker_types.h"
#include "online/account_restore.h"
#include "screen_fixture.h"
#include "support/message_box_probe.h"
#include "support/list_rows.h"
#include "support/seams.h"
#include "support/wait_until.h"
#include "support/worker_nice.h"
#include "ui/colors.h"
#include "ui/widgets/list.h"
#include "ui/widgets/load_bar.h"
#include "views/dialogs/dialog_types.h"
#include "views/dialogs/first_company_screen.h"

namespace screentest {
namespace {

// A server job of the DataSync flight loop: reports its status on the
// request's pair when it ends, after `polls` further polls.
class FakeSyncJob : public PolledWorker {
public:
    FakeSyncJob(uint32_t code, uint32_t status, int* polls) : code_(code), status_(status), polls_(polls) {}
    float Poll() override {
        if (polls_ && *polls_ > 0) {
            --*polls_;
            return 0.1f;
        }
        // The uploads report on the upload pair, the logo download and the
        // server data check on the other.
        G_WRAPPER::SetServerComState(0, status_, code_ == 104 || code_ == 2 ? code_ : (code_ == 103 ? 103 : 100));
        return 0.0f;
    }

private:
    uint32_t code_;
    uint32_t status_;
    int* polls_;
};

// The version check: runs until `answer` says how it ends (1 the server
// answered, 2 it did not).
class FakeVersionCheck : public PolledWorker {
public:
    explicit FakeVersionCheck(const int* answer) : answer_(answer) {}
    float Poll() override {
        if (*answer_ == 0) return 0.1f;
        G_WRAPPER::SetSrvConnection(*answer_ == 1);
        return 0.0f;
    }

private:
    const int* answer_;
};

class FakeSyncWorkers : public WorkerFactory {
public:
    std::vector<uint32_t> codes;
    int version_answer = 0;
    int version_checks = 0;
    std::unique_ptr<PolledWorker> MakeVersionCheck() override {
        ++version_checks;
        return std::make_unique<FakeVersionCheck>(&version_answer);
    }
    uint32_t status = 3;
    // The status of one job code, in place of `status`.
    std::map<uint32_t, uint32_t> status_of;
    // Polls the next job runs before it ends (a large number keeps it running).
    int polls = 0;
    std::unique_ptr<PolledWorker> MakeDataSync(uint32_t code) override {
        codes.push_back(code);
        return std::make_unique<FakeSyncJob>(code, status_of.count(code) ? status_of[code] : status, &polls);
    }
};

class RecorderShell : public StageShell {
public:
    bool recorder = false;
    bool IsFlightRecorderRunning() override { return recorder; }
};

Int_COLOR ThemeBar() { return GetColorProgress(); }

bool SameColour(Int_COLOR a, Int_COLOR b) { return a.red == b.red && a.green == b.green && a.blue == b.blue; }

class RestoreView : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        InstallShellStandIn(&shell_);
        RegisterDialogTypes();
        MakeReady();
        G_WRAPPER::SetSrvConnection(true);
        G_WRAPPER::SetUpdInfoDone(true);
        G_WRAPPER::SetAllowImageStoring(false);
        AddAccountRow(1, "Acme", true);
        Exec(GAME_DATA, "UPDATE ts_account SET last_sync = '2024-03-05 14:30:00' WHERE account_id = 1");
        G_WRAPPER::SetActiveAccountId(1);
        G_WRAPPER::SetActAccount();
        DatabaseHandler h;
        LocalDBData sync(SYNC_DATA, true);
        for (const char* t : {"ts_zolt_accounts", "ts_zolt_fbos", "ts_zolt_owner_aircraft"})
            h.CreateTable(t, sync, ResyncFields());
        workers_.emplace(fake_);
    }
    void TearDown() override {
        workers_.reset();
        G_WRAPPER::SetSrvConnection(false);
        InstallShellStandIn(&stages_);
        ScreenTest::TearDown();
    }

    XRestoreView* OpenView(const std::string& name = "Restore") {
        XRestoreView* w = OpenScreen<XRestoreView>(name);
        Frames(1);
        return w;
    }
    // The server copy's account row with its flight hours, and the local ones.
    static void ServerRow(double heli, double plane) {
        Exec(SYNC_DATA, "INSERT INTO ts_zolt_accounts (key_id, user_id, account_id, company_name, logo_file_path, "
                        "manager_file_path, manager_name, account_sum, heli_flight_hours, plane_flight_hours, "
                        "pilotpnts, pilotpnts_from, contrpts, contrpts_from, pilot_weight, anl_dat, upd_dat) "
                        "VALUES (1, 1, 1, 'Acme', '', '', 'Ann', 10.0, " + std::to_string(heli) + ", " +
                            std::to_string(plane) + ", 0, 0, 0, 0, 80, '2024-03-05 14:30:00', "
                            "'2024-03-05 14:30:00')");
    }
    static void LocalHours(double heli, double plane) {
        Exec(GAME_DATA, "UPDATE ts_account SET heli_flighthours = " + std::to_string(heli) +
                            ", plane_flighthours = " + std::to_string(plane));
    }
    // A row of a server copy table: the values given, every other column
    // empty text or 0.
    static void CopyRow(const std::string& table, std::map<std::string, std::string> values) {
        std::string names, list;
        for (const std::string& info : Rows(SYNC_DATA, "SELECT name, type FROM pragma_table_info('" + table + "')")) {
            const size_t bar = info.find('|');
            const std::string column = info.substr(0, bar);
            const bool text = info.find("TEXT", bar) != std::string::npos;
            const std::string value = values.count(column) ? values[column] : (text ? "''" : "0");
            names += (names.empty() ? "" : ", ") + column;
            list += (list.empty() ? "" : ", ") + value;
        }
        Exec(SYNC_DATA, "INSERT INTO " + table + " (" + names + ") VALUES (" + list + ")");
    }
    // Loads the window's rows and waits until they are shown.
    static void ShowRows(XRestoreView* w) {
        w->rowsReady = false;
        w->LoadDBData(false, 1);
        WaitRead(w);
    }
    // Delivers the rows of the read under way (rowsReady cleared before it).
    static void WaitRead(XRestoreView* w) {
        ASSERT_TRUE(testsupport::RunUntilReal([w] { return w->rowsReady; }, [w] {
            w->TickBinding();
            if (!w->rowsReady) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }));
    }
    // Presses "search_data" and lets the search thread end.
    static void SearchEnds(XRestoreView* w) {
        w->OnButtonClicked("search_data");
        ASSERT_TRUE(w->Busy());
        SearchDone(w);
    }
    // Waits for the search thread's end.
    static void SearchDone(XRestoreView* w) {
        ASSERT_TRUE(testsupport::RunUntilReal([w] { return w->search_done.load(); }, Pause));
    }
    static void Pause() { std::this_thread::sleep_for(std::chrono::milliseconds(1)); }
    // Presses "save_data"; its question waits for the last upload time,
    // which is read off the frame.
    static void PressSave(XRestoreView* w) {
        w->OnButtonClicked("save_data");
        ASSERT_TRUE(testsupport::RunUntilReal([w] { return !w->ReadingLastSync(); }, [w] {
            Pause();
            w->OnDraw(Int_RECT());
        }));
    }
    // Draws the window with the clock moved on by the seconds first.
    static void DrawAfter(XRestoreView* w, double seconds) {
        zclock::AdvanceSteadyNsForTest(static_cast<int64_t>(seconds * 1e9));
        w->OnDraw(Int_RECT());
    }
    // Runs the frames until the window's jobs have ended (the jobs are made
    // on threads of their own and run in real time: the real-time limit only
    // ends a hang).
    static void Settle(XRestoreView* w) {
        Seconds(1.0);
        EXPECT_TRUE(testsupport::RunUntilReal([w] { return !w->Busy(); }, [] {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            Seconds(0.1);
        }));
    }
    // Asks for the upload with the given status and lets the job end.
    void UploadEnds(XRestoreView* w, uint32_t status) {
        fake_.status = status;
        PressSave(w);
        box_probe::Press(w, true);
        ASSERT_TRUE(w->Busy());
        Settle(w);
    }
    static std::string BarText(XWindow* w) { return Element(w, "load_bar")->caption; }
    static XLoadBar* Bar(XWindow* w) { return dynamic_cast<XLoadBar*>(Element(w, "load_bar")); }
    static bool Disabled(XWindow* w, const char* e) { return Element(w, e)->IsDisabled(); }
    static std::string Text(int id) { return global_get_text(id); }

    RecorderShell shell_;
    FakeSyncWorkers fake_;
    std::optional<ScopedSeam<WorkerFactory>> workers_;
};

TEST_F(RestoreView, EachListShowsTheRowsOfItsTableInTheServerCopy) {
    ServerRow(1.5, 12.25);
    CopyRow("ts_zolt_fbos", {{"fbo_id", "1"}, {"key_id", "1"}, {"icao", "'LSZB'"}, {"main_fbo", "1"},
                             {"domestic", "1"}});
    CopyRow("ts_zolt_fbos", {{"fbo_id", "2"}, {"key_id", "2"}, {"icao", "'LSGS'"}, {"rand_missions", "1"},
                             {"multilegs_acive", "1"}});
    CopyRow("ts_zolt_owner_aircraft", {{"aircr_id", "1"}, {"key_id", "1"}, {"plane_name", "'Pilatus PC-6'"},
                                       {"tail_number", "'HB-FKB'"}, {"act_icao", "'LSZB'"}, {"flighthours", "12.5"}});
    XRestoreView* w = OpenView();
    ASSERT_NE(w, nullptr);
    ShowRows(w);
    struct Case {
        const char* view;  // the window or sub-view that holds the list
        const char* list;
        const char* source;
        std::vector<std::string> rows;
    };
    // The FBO table of the copy has no airport names: that column stays empty.
    const Case cases[] = {
        {"", "data_list", "ts_zolt_accounts", {"Acme | 10,00 | 12,25 | 1,50 | 05-03-2024 14:30:00 | 05-03-2024 14:30:00"}},
        {"fbo_subview", "fbo_list", "ts_zolt_fbos", {"LSZB | 1 | 0 | 1 | 0", "LSGS | 0 | 1 | 0 | 1"}},
        {"aircraft_subview", "aircraft_list", "ts_zolt_owner_aircraft", {"Pilatus PC-6 | HB-FKB | LSZB | 12,50"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        XWindow* holder = w;
        if (*c.view) holder = dynamic_cast<XWindow*>(Element(w, c.view));
        ASSERT_NE(holder, nullptr);
        auto* list = dynamic_cast<XList*>(holder->FindElement(c.list));
        ASSERT_NE(list, nullptr);
        // Sub-views read their rows at their first draw.
        for (int i = 0; i < 5000 && (holder->busy || list->RowCount() == 0); ++i) {
            Frames(1);
            if (holder->busy) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_EQ(testsupport::ShownListRows(list), c.rows) << c.source;
    }
}

// A copy's texts come from a server: each list draws them printable, the
// direction and line controls and marks shown as "?", never acted on.
TEST_F(RestoreView, EachListShowsTheServersTextsPrintable) {
    const std::string rlo = "\xe2\x80\xae", lsep = "\xe2\x80\xa8", rlm = "\xe2\x80\x8f", alm = "\xd8\x9c";
    Exec(SYNC_DATA, "INSERT INTO ts_zolt_accounts (key_id, user_id, account_id, company_name, logo_file_path, "
                    "manager_file_path, manager_name, account_sum, heli_flight_hours, plane_flight_hours, "
                    "pilotpnts, pilotpnts_from, contrpts, contrpts_from, pilot_weight, anl_dat, upd_dat) "
                    "VALUES (1, 1, 1, 'Ac" + rlo + "me" + lsep + "Air', '', '', 'Ann', 10.0, 1.5, 12.25, 0, 0, 0, "
                    "0, 80, '2024-03-05 14:30:00', '2024-03-05 14:30:00')");
    CopyRow("ts_zolt_fbos", {{"fbo_id", "1"}, {"key_id", "1"}, {"icao", "'LS" + rlm + "ZB'"}, {"main_fbo", "1"}});
    CopyRow("ts_zolt_owner_aircraft", {{"aircr_id", "1"}, {"key_id", "1"}, {"plane_name", "'PC-6" + alm + "'"},
                                       {"tail_number", "'HB\x7f-FKB'"}, {"act_icao", "'LSZB'"}});
    XRestoreView* w = OpenView();
    ASSERT_NE(w, nullptr);
    ShowRows(w);
    const struct {
        const char* view;
        const char* list;
        std::string first;
    } cases[] = {
        {"", "data_list", "Ac?me?Air"},
        {"fbo_subview", "fbo_list", "LS?ZB"},
        {"aircraft_subview", "aircraft_list", "PC-6? | HB?-FKB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        XWindow* holder = w;
        if (*c.view) holder = dynamic_cast<XWindow*>(Element(w, c.view));
        ASSERT_NE(holder, nullptr);
        auto* list = dynamic_cast<XList*>(holder->FindElement(c.list));
        ASSERT_NE(list, nullptr);
        for (int i = 0; i < 5000 && (holder->busy || list->RowCount() == 0); ++i) {
            Frames(1);
            if (holder->busy) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        const std::vector<std::string> shown = testsupport::ShownListRows(list);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].rfind(c.first, 0), 0u) << shown[0];
    }
}

TEST_F(RestoreView, TheShellBuildsTheWindowOnlyWithTheServerConnection) {
    struct Case {
        const char* name;
        bool connection, serverData;
        const char* built;  // "restore", "startup", "fbo" or "none"
    };
    const Case cases[] = {
        {"Restore", true, false, "restore"},
        {"SetFBO", true, true, "startup"},
        {"SetFBO", false, true, "fbo"},
        {"SetFBO", true, false, "fbo"},
        // From the menu it opens without the connection too, and says why.
        {"Restore", false, true, "offline"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.connection ? " connected" : "") + (c.serverData ? " data" : ""));
        G_WRAPPER::SetSrvConnection(c.connection);
        G_WRAPPER::SetServerComState(c.serverData ? 1 : 0, 0, 2);
        XWindow* w = g_create_window(c.name, 0, DataCont(), "");
        auto* view = dynamic_cast<XRestoreView*>(w);
        const std::string built = c.built;
        if (built == "none") {
            EXPECT_EQ(w, nullptr);
            continue;
        }
        ASSERT_NE(w, nullptr);
        if (built == "fbo") {
            EXPECT_NE(dynamic_cast<XInitialFBOScreen*>(w), nullptr);
        } else if (built == "offline") {
            ASSERT_NE(view, nullptr);
            EXPECT_FALSE(view->AtStartup());
            Frames(1);
            EXPECT_NE(view->Access(), XRestoreView::ServerAccess::Ready);
            EXPECT_TRUE(Disabled(view, "search_data"));
            EXPECT_FALSE(BarText(view).empty());
        } else {
            ASSERT_NE(view, nullptr);
            EXPECT_EQ(view->AtStartup(), built == "startup");
            EXPECT_EQ(view->windowName, "Restore");
            Frames(1);
            // "restore_data" waits for rows; at start-up the search starts at once.
            EXPECT_FALSE(Element(view, "restore_data")->visible);
            EXPECT_EQ(view->Busy(), built == "startup");
            EXPECT_NE(view->FboView(), nullptr);
            EXPECT_NE(view->AircraftView(), nullptr);
        }
        g_close_window(w->handle);
        Seconds(2.0);
    }
}

TEST_F(RestoreView, TheInfoDialogOpensUntilItWasSeen) {
    for (bool seen : {false, true}) {
        G_WRAPPER::SetUpdInfoDone(seen);
        XRestoreView* w = OpenView();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->DialogCount(), seen ? 0u : 1u);
        g_close_window(w->handle);
        Seconds(2.0);
    }
}

TEST_F(RestoreView, AFoundCopyLocksTheSearchAndAnEmptyOneFreesIt) {
    XRestoreView* w = OpenView();
    ASSERT_NE(w, nullptr);
    // No row: the search may run again at once.
    w->SetElementDisabled("search_data", true);
    ShowRows(w);
    EXPECT_FALSE(Disabled(w, "search_data"));
    EXPECT_FALSE(Element(w, "restore_data")->visible);

    ServerRow(0.0, 0.0);
    ShowRows(w);
    EXPECT_TRUE(Element(w, "restore_data")->visible);
    EXPECT_TRUE(Disabled(w, "search_data"));
    EXPECT_TRUE(w->SearchLocked());
    DrawAfter(w, 29.9);
    EXPECT_TRUE(Disabled(w, "search_data"));
    DrawAfter(w, 0.1);
    EXPECT_FALSE(Disabled(w, "search_data"));
    EXPECT_FALSE(w->SearchLocked());
}

TEST_F(RestoreView, TheSearchRunsBelowTheSimulatorThreadsPriority) {
    XRestoreView* w = OpenView();
    ASSERT_NE(w, nullptr);
    testsupport::WorkerNice probe;
    SearchEnds(w);
    const auto seen = probe.OffTestThread();
    EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [](const auto& s) {
        return s.sql.find("DELETE FROM ts_zolt_") != std::string::npos;
    })) << "the search empties the copy tables first";
    EXPECT_EQ(probe.NotLowered(), std::vector<std::string>{});
}

TEST_F(RestoreView, AStartWithinTenSecondsOfTheLastOneIsRefused) {
    XRestoreView* w = OpenView();
    ASSERT_NE(w, nullptr);
    SearchEnds(w);
    DrawAfter(w, 0.6);  // the dots' first step
    DrawAfter(w, 0.0);
    ASSERT_FALSE(w->Busy());
    zclock::AdvanceSteadyNsForTest(9'300'000'000LL);  // 9.9 s after the start
    for (const char* button : {"search_data", "save_data"}) {
        SCOPED_TRACE(button);
        w->OnButtonClicked(button);
        const box_probe::Shown box = box_probe::Asked(w);
        EXPECT_EQ(box.id, 0u);
        EXPECT_EQ(box.title, Text(785));
        EXPECT_EQ(box.text, Text(786));
        box_probe::Press(w, true);
        EXPECT_FALSE(w->Busy());
    }
    zclock::AdvanceSteadyNsForTest(200'000'000LL);
    PressSave(w);
    EXPECT_EQ(box_probe::Asked(w).id, 1000u);
    box_probe::Press(w, false);
    w->OnButtonClicked("search_data");
    EXPECT_EQ(box_probe::Asked(w).id, 0u);
    EXPECT_TRUE(w->Busy());
}

TEST_F(RestoreView, TheQuestionsFollowTheFlightHours) {
    struct Case {
        double localHeli, localPlane, serverHeli, serverPlane;
        bool differs;
        int restoreTitle, restoreText;
    };
    const Case cases[] = {
        {1.0, 120.0, 0.0, 120.0, true, 1462, 1463},
        {0.0, 120.0, 0.5, 120.0, true, 1457, 1458},
        {20.0, 100.0, 0.0, 120.0, false, 1457, 1458},
        {0.0, 119.0, 0.0, 120.0, true, 1457, 1458},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.localHeli + c.localPlane);
        Exec(SYNC_DATA, "DELETE FROM ts_zolt_accounts");
        ServerRow(c.serverHeli, c.serverPlane);
        LocalHours(c.localHeli, c.localPlane);
        XRestoreView* w = OpenView();
        ASSERT_NE(w, nullptr);
        ShowRows(w);
        EXPECT_EQ(w->ServerDiffers(), c.differs);

        PressSave(w);
        const box_probe::Shown upload = box_probe::Asked(w);
        if (c.differs) {
            EXPECT_EQ(upload.id, 1100u);
            EXPECT_EQ(upload.title, Text(1452));
            EXPECT_EQ(upload.text, Text(1453));
        } else {
            EXPECT_EQ(upload.id, 1000u);
            EXPECT_EQ(upload.title, Text(1415));
            XString expected = Text(1414);
            global_str_replace_all(expected, "#?", "05-03-2024 14:30:00");
            EXPECT_EQ(upload.text, expected);
        }
        box_probe::Press(w, false);

        w->OnButtonClicked("restore_data");
        const box_probe::Shown restore = box_probe::Asked(w);
        EXPECT_EQ(restore.id, 1300u);
        EXPECT_EQ(restore.title, Text(c.restoreTitle));
        EXPECT_EQ(restore.text, Text(c.restoreText));
        box_probe::Press(w, false);
        EXPECT_FALSE(w->Busy());
        g_close_window(w->handle);
        Seconds(2.0);
    }
    // The forced upload is job 102, the normal one job 100.
    EXPECT_TRUE(fake_.codes.empty());
    Exec(SYNC_DATA, "DELETE FROM ts_zolt_accounts");
    ServerRow(0.0, 1.0);
    XRestoreView* w = OpenView();
    ASSERT_NE(w, nullptr);
    ShowRows(w);
    PressSave(w);
    box_probe::Press(w, true);
    EXPECT_EQ(BarText(w), Text(770));
    EXPECT_FALSE(Element(w, "restore_data")->visible);
    Seconds(1.0);
    EXPECT_EQ(fake_.codes, std::vector<uint32_t>{102});
}

TEST_F(RestoreView, TheBarShowsTheRunningJobsStatusWithDots) {
    XRestoreView* w = OpenView();
    ASSERT_NE(w, nullptr);
    fake_.polls = 1000000;
    PressSave(w);
    box_probe::Press(w, true);
    Frames(1);  // the job runs
    ASSERT_TRUE(G_WRAPPER::IsDataSyncRunning());
    const std::pair<uint32_t, int> statuses[] = {{1, 770},   {19, 770},  {2, 1465},  {18, 1479}, {20, 1480},
                                                 {21, 1482}, {22, 1481}, {400, 1412}, {401, 1413}};
    // Empty, then " .", " ..", " ...", empty, ... once per second.
    const auto dots = [](int tick) -> std::string {
        const char* const cycle[] = {"", " .", " ..", " ..."};
        return tick == 0 ? "" : cycle[(tick - 1) % 4];
    };
    DrawAfter(w, 0.0);  // first step of the dots
    int tick = 0;
    for (const auto& [status, text] : statuses) {
        SCOPED_TRACE(status);
        G_WRAPPER::SetServerComState(0, status, 100);
        G_WRAPPER::SetServerComProgress(3, 4);
        DrawAfter(w, 0.25);
        EXPECT_EQ(BarText(w), Text(text) + dots(tick++));
        EXPECT_DOUBLE_EQ(Bar(w)->barValue, 75.0);
    }
    G_WRAPPER::SetServerComState(0, 1, 100);
    for (int i = 0; i < 4; ++i) {
        DrawAfter(w, 0.25);
        EXPECT_EQ(BarText(w), Text(770) + dots(tick++));
    }
    // A status without a text leaves the bar.
    const std::string before = BarText(w);
    G_WRAPPER::SetServerComState(0, 99, 100);
    DrawAfter(w, 0.25);
    EXPECT_EQ(BarText(w), before);
    EXPECT_TRUE(w->Busy());
    fake_.polls = 0;
}

TEST_F(RestoreView, AnEndedJobShowsItsResult) {
    struct Case {
        uint32_t status;
        int text;
        bool green;
    };
    const Case cases[] = {{3, 1405, true},  {4, 1406, false},   {6, 776, false},   {11, 1461, false},
                          // An upload with nothing to send read no company data.
                          {15, static_cast<int>(2612230207u), false}, {17, 1464, false},
                          {23, static_cast<int>(2612199101u), false}, {24, static_cast<int>(2612199102u), false},
                          {25, static_cast<int>(2612199103u), false}, {26, static_cast<int>(2612199104u), false},
                          {29, static_cast<int>(2612230206u), false}, {200, 1418, false}, {99, 1408, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        XRestoreView* w = OpenView();
        ASSERT_NE(w, nullptr);
        UploadEnds(w, c.status);
        EXPECT_FALSE(w->Busy());
        EXPECT_EQ(BarText(w), Text(c.text));
        EXPECT_TRUE(SameColour(Bar(w)->barColor, c.green ? XRestoreView::Green() : XRestoreView::Red()));
        EXPECT_DOUBLE_EQ(Bar(w)->barValue, 100.0);
        // A failed upload may be repeated; a done one keeps both buttons off.
        EXPECT_EQ(Disabled(w, "save_data"), c.green);
        EXPECT_TRUE(Disabled(w, "search_data"));
        EXPECT_EQ(w->ServerDiffers(), c.status == 11);
        g_close_window(w->handle);
        Seconds(2.0);
    }
    // A failed search frees "search_data".
    XRestoreView* w = OpenView();
    ASSERT_NE(w, nullptr);
    SearchEnds(w);
    G_WRAPPER::SetServerComState(0, 4, 101);
    DrawAfter(w, 0.6);
    DrawAfter(w, 0.0);
    EXPECT_FALSE(w->Busy());
    EXPECT_EQ(BarText(w), Text(1406));
    EXPECT_FALSE(Disabled(w, "search_data"));
    EXPECT_TRUE(Disabled(w, "save_data"));
}

// The logo upload after a stored save: a failed one says the company data
// was stored and the logo was not, or, when its answer did not end, may not
// have been.
TEST_F(RestoreView, ALogoUploadEndedUnknownIsNotCalledUnstored) {
    G_WRAPPER::SetAllowImageStoring(true);
    const std::pair<uint32_t, uint32_t> cases[] = {{23, 2612201103u}, {29, 2612171847u}};
    for (const auto& [status, text] : cases) {
        SCOPED_TRACE(status);
        fake_.codes.clear();
        fake_.status_of[103] = status;
        XRestoreView* w = OpenView();
        ASSERT_NE(w, nullptr);
        UploadEnds(w, 3);
        Seconds(1.0);
        EXPECT_FALSE(w->Busy());
        EXPECT_EQ(fake_.codes, (std::vector<uint32_t>{100, 103}));
        EXPECT_EQ(BarText(w), Text(static_cast<int>(text)));
        EXPECT_TRUE(SameColour(Bar(w)->barColor, XRestoreView::Red()));
        g_close_window(w->handle);
        Seconds(2.0);
    }
}

TEST_F(RestoreView, TheLogoFollowsASuccessfulTransferWhenImagesMayBeStored) {
    for (bool images : {false, true}) {
        SCOPED_TRACE(images);
        G_WRAPPER::SetAllowImageStoring(images);
        fake_.codes.clear();
        // Upload, then the logo upload.
        XRestoreView* w = OpenView();
        ASSERT_NE(w, nullptr);
        UploadEnds(w, 3);
        Settle(w);
        EXPECT_FALSE(w->Busy());
        const std::vector<uint32_t> uploads = images ? std::vector<uint32_t>{100, 103} : std::vector<uint32_t>{100};
        EXPECT_EQ(fake_.codes, uploads);
        EXPECT_EQ(BarText(w), Text(images ? 1411 : 1405));
        EXPECT_TRUE(SameColour(Bar(w)->barColor, XRestoreView::Green()));
        EXPECT_TRUE(Disabled(w, "search_data"));
        EXPECT_TRUE(Disabled(w, "save_data"));
        g_close_window(w->handle);
        Seconds(2.0);

        // Search, then the logo download; the rows are shown meanwhile.
        fake_.codes.clear();
        w = OpenView();
        ASSERT_NE(w, nullptr);
        SearchEnds(w);
        ServerRow(0.0, 0.0);
        G_WRAPPER::SetServerComState(0, 3, 101);
        DrawAfter(w, 0.6);
        w->rowsReady = false;
        DrawAfter(w, 0.0);
        EXPECT_EQ(w->Busy(), images);
        WaitRead(w);
        EXPECT_TRUE(Element(w, "restore_data")->visible);
        Settle(w);
        EXPECT_FALSE(w->Busy());
        const std::vector<uint32_t> downloads = images ? std::vector<uint32_t>{104} : std::vector<uint32_t>{};
        EXPECT_EQ(fake_.codes, downloads);
        EXPECT_EQ(BarText(w), Text(images ? 1411 : 1405));
        EXPECT_FALSE(Disabled(w, "save_data"));
        g_close_window(w->handle);
        Seconds(2.0);
        Exec(SYNC_DATA, "DELETE FROM ts_zolt_accounts");
    }
}

// A Save pressed while the start-up's server check holds the job slot
// follows its own job: the check's end is not the save's, and the logo
// upload follows the stored save.
TEST_F(RestoreView, ASaveDuringTheStartUpCheckReadsItsOwnEnd) {
    G_WRAPPER::SetAllowImageStoring(true);
    XRestoreView* w = OpenView();
    ASSERT_NE(w, nullptr);
    static uint32_t check = 2;
    fake_.polls = 1000000;  // the check runs until released
    fake_.status = 6;       // and ends without an answer
    G_WRAPPER::RegisterFlightLoop(G_WRAPPER::DataSync, -1.0f, &check);
    Seconds(1.0);
    ASSERT_EQ(fake_.codes, std::vector<uint32_t>{2});
    fake_.status = 3;
    PressSave(w);
    box_probe::Press(w, true);
    Seconds(2.0);
    EXPECT_TRUE(w->Busy());
    EXPECT_EQ(fake_.codes, std::vector<uint32_t>{2});
    fake_.polls = 0;
    Settle(w);
    EXPECT_FALSE(w->Busy());
    EXPECT_EQ(G_WRAPPER::GetServerComStep(), 6u);
    EXPECT_EQ(fake_.codes, (std::vector<uint32_t>{2, 100, 103}));
    EXPECT_EQ(BarText(w), Text(1411));
    EXPECT_TRUE(SameColour(Bar(w)->barColor, XRestoreView::Green()));
}

TEST_F(RestoreView, AtStartUpTheRestoreQuestionWaitsForTheLogoDownload) {
    for (bool images : {false, true}) {
        SCOPED_TRACE(images);
        G_WRAPPER::SetAllowImageStoring(images);
        G_WRAPPER::SetServerComState(1, 0, 2);  // the server holds data
        XRestoreView* w = OpenView("SetFBO");
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(w->AtStartup());
        // The search started by itself.
        SearchDone(w);
        ServerRow(0.0, 0.0);
        G_WRAPPER::SetServerComState(0, 3, 101);
        fake_.polls = 1000000;  // the logo download runs until released
        DrawAfter(w, 0.6);
        w->rowsReady = false;
        DrawAfter(w, 0.0);
        WaitRead(w);
        EXPECT_TRUE(Element(w, "restore_data")->visible);
        if (images) {
            EXPECT_TRUE(w->Busy());
            EXPECT_EQ(w->MessageBox(), nullptr);
            fake_.polls = 0;
            Settle(w);
            EXPECT_FALSE(w->Busy());
        }
        EXPECT_EQ(box_probe::Asked(w).id, static_cast<uint32_t>(XRestoreView::kBoxStartupRestore));
        box_probe::Press(w, false);
        fake_.polls = 0;
        // Closed without a restore, it opens the first company screen too.
        CloseAllWindowsExcept(nullptr);
        Seconds(2.0);
        Exec(SYNC_DATA, "DELETE FROM ts_zolt_accounts");
    }
}

TEST_F(RestoreView, TheRestoreQuestionWaitsForJobsAndTheRecorder) {
    ServerRow(0.0, 0.0);
    XRestoreView* w = OpenView();
    ASSERT_NE(w, nullptr);
    ShowRows(w);
    shell_.recorder = true;
    w->OnButtonClicked("restore_data");
    box_probe::Shown box = box_probe::Asked(w);
    EXPECT_EQ(box.id, 0u);
    EXPECT_EQ(box.title, Text(1145));
    EXPECT_EQ(box.text, Text(260));
    box_probe::Press(w, true);
    shell_.recorder = false;

    // While an upload runs the button does nothing.
    fake_.polls = 1000000;
    PressSave(w);
    box_probe::Press(w, true);
    Frames(1);
    ASSERT_TRUE(w->Busy());
    w->OnButtonClicked("restore_data");
    EXPECT_EQ(box_probe::Asked(w).id, 0u);
    EXPECT_EQ(w->MessageBox(), nullptr);
    fake_.polls = 0;
}

TEST_F(RestoreView, TheWindowShowsTheEndOfARestore) {
    using Outcome = RestoreResult::Outcome;
    // Refused: a box on a red bar; the window is usable again.
    ServerRow(0.0, 0.0);
    XRestoreView* w = OpenView();
    ASSERT_NE(w, nullptr);
    ShowRows(w);
    RestoreResult refused;
    refused.outcome = Outcome::Refused;
    refused.title = "Refused";
    refused.text = "Not this copy";
    w->FinishRestore(refused);
    EXPECT_EQ(box_probe::Asked(w).title, "Refused");
    EXPECT_EQ(box_probe::Asked(w).id, 0u);
    box_probe::Press(w, true);
    EXPECT_TRUE(SameColour(Bar(w)->barColor, XRestoreView::Red()));
    EXPECT_FALSE(w->RestoreEnded());
    EXPECT_FALSE(w->Busy());
    EXPECT_FALSE(Disabled(w, "save_data"));
    EXPECT_TRUE(Element(w, "restore_data")->visible);

    // Failed: the message stays on the red bar; the per-frame handler does
    // not replace it by a finished job's result.
    G_WRAPPER::SetServerComState(0, 3, 101);
    RestoreResult failed;
    failed.outcome = Outcome::Failed;
    failed.bar_text = "constraint failed";
    w->FinishRestore(failed);
    EXPECT_EQ(w->MessageBox(), nullptr);
    for (int i = 0; i < 4; ++i) DrawAfter(w, 0.5);
    EXPECT_EQ(BarText(w), "constraint failed");
    EXPECT_DOUBLE_EQ(Bar(w)->barValue, 0.0);
    EXPECT_TRUE(SameColour(Bar(w)->barColor, XRestoreView::Red()));
    EXPECT_TRUE(w->RestoreEnded());
    EXPECT_FALSE(w->Restored());

    // Restored, with a skipped aircraft's box: the countdown 10 ... 2, then
    // the window closes.
    RestoreResult restored;
    restored.outcome = Outcome::Restored;
    restored.title = Text(930);
    restored.text = "skipped";
    w->FinishRestore(restored);
    EXPECT_EQ(box_probe::Asked(w).text, "skipped");
    box_probe::Press(w, true);
    EXPECT_TRUE(SameColour(Bar(w)->barColor, ThemeBar()));
    EXPECT_TRUE(Disabled(w, "search_data"));
    EXPECT_TRUE(Disabled(w, "save_data"));
    EXPECT_FALSE(Element(w, "restore_data")->visible);
    DrawAfter(w, 0.9);
    EXPECT_EQ(BarText(w), "constraint failed");
    zclock::AdvanceSteadyNsForTest(100'000'000LL);
    for (int n = 10; n >= 2; --n) {
        w->OnDraw(Int_RECT());
        XString expected = Text(1478);
        global_str_replace_all(expected, "#?1", std::to_string(n));
        EXPECT_EQ(BarText(w), expected);
        EXPECT_EQ(w->Countdown(), n - 1);
        DrawAfter(w, 0.5);
        zclock::AdvanceSteadyNsForTest(500'000'000LL);
    }
    EXPECT_EQ(OpenCount("Restore"), 1);
    w->OnDraw(Int_RECT());
    EXPECT_EQ(OpenCount("Restore"), 0);
    // A restore ran to its end: no first-company screen follows.
    for (const auto& call : shell_.calls) EXPECT_NE(call, "open ForceSetFBO");
}

TEST_F(RestoreView, ClosingTheStartUpWindowWithoutARestoreOpensTheFboScreen) {
    using Outcome = RestoreResult::Outcome;
    G_WRAPPER::SetServerComState(1, 0, 2);
    struct Case {
        const char* name;
        bool finish;
        Outcome outcome;
        size_t opened;
    };
    const Case cases[] = {{"SetFBO", false, Outcome::Refused, 1},
                          {"SetFBO", true, Outcome::Refused, 1},
                          {"SetFBO", true, Outcome::Failed, 0},
                          {"Restore", false, Outcome::Refused, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.finish ? " finished" : ""));
        shell_.calls.clear();
        XRestoreView* w = OpenView(c.name);
        ASSERT_NE(w, nullptr);
        if (c.finish) {
            RestoreResult r;
            r.outcome = c.outcome;
            w->FinishRestore(r);
        }
        // As the answer to the close icon's question does.
        w->RequestClose(false);
        Seconds(2.0);
        size_t opened = 0;
        for (const auto& call : shell_.calls) opened += call == "open ForceSetFBO";
        EXPECT_EQ(opened, c.opened);
    }
}

// Without the game server the window says why and what the player can do,
// refuses its jobs, and works once the server answers.
TEST_F(RestoreView, WithoutTheServerTheWindowSaysWhyUntilItAnswers) {
    using Access = XRestoreView::ServerAccess;
    G_WRAPPER::SetSrvConnection(false);
    const auto expect_offline = [&](XRestoreView* w, Access access, int text, bool red) {
        EXPECT_EQ(w->Access(), access);
        EXPECT_EQ(BarText(w), Text(text));
        EXPECT_TRUE(SameColour(Bar(w)->barColor, red ? XRestoreView::Red() : ThemeBar()));
        EXPECT_TRUE(Disabled(w, "search_data"));
        EXPECT_TRUE(Disabled(w, "save_data"));
    };
    // No server set: nothing to ask.
    global_set_ini_value("INSTALL", "server_host", DataCont(XString()));
    XRestoreView* w = OpenView();
    ASSERT_NE(w, nullptr);
    Frames(2);
    expect_offline(w, Access::NoServer, static_cast<int>(2612230201u), true);
    EXPECT_EQ(fake_.version_checks, 0);
    g_close_window(w->handle);
    Seconds(2.0);

    // The last check went unanswered: opening the window asks again and the
    // bar says it waits; a press starts no job and keeps the reason.
    global_set_ini_value("INSTALL", "server_host", DataCont(XString("127.0.0.1")));
    w = OpenView();
    ASSERT_NE(w, nullptr);
    Frames(2);
    EXPECT_EQ(fake_.version_checks, 1);
    expect_offline(w, Access::Waiting, static_cast<int>(2612230202u), false);
    for (const char* button : {"search_data", "save_data"}) {
        w->OnButtonClicked(button);
        DrawAfter(w, 1.0);
        EXPECT_FALSE(w->Busy());
        EXPECT_EQ(box_probe::Asked(w).id, 0u);
        expect_offline(w, Access::Waiting, static_cast<int>(2612230202u), false);
    }
    // Still no answer.
    fake_.version_answer = 2;
    Frames(2);
    expect_offline(w, Access::NoConnection, static_cast<int>(2612230203u), true);
    g_close_window(w->handle);
    Seconds(2.0);

    // Opened again it asks again, and this time the server answers: the
    // window is usable as if it had been connected from the start.
    fake_.version_answer = 0;
    w = OpenView();
    ASSERT_NE(w, nullptr);
    Frames(2);
    EXPECT_EQ(fake_.version_checks, 2);
    EXPECT_EQ(w->Access(), Access::Waiting);
    fake_.version_answer = 1;
    Frames(2);
    EXPECT_EQ(w->Access(), Access::Ready);
    EXPECT_EQ(BarText(w), "");
    EXPECT_FALSE(Disabled(w, "search_data"));
    EXPECT_FALSE(Disabled(w, "save_data"));
    PressSave(w);
    EXPECT_EQ(box_probe::Asked(w).id, 1000u);
    box_probe::Press(w, false);
    EXPECT_TRUE(fake_.codes.empty());
}

// A save whose last upload time cannot be read (another connection holds
// the game database) says so instead of doing nothing; once the database
// is free the question comes.
TEST_F(RestoreView, ASaveMetByALockedDatabaseTellsThePlayer) {
    XRestoreView* w = OpenView();
    ASSERT_NE(w, nullptr);
    CppSQLite3DB::SetDefaultBusyTimeout(50);
    CppSQLite3DB::SetRetryWait(std::chrono::milliseconds(1));
    XString path;
    global_get_db_file_path(GAME_DATA, path);
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    PressSave(w);
    EXPECT_EQ(box_probe::Asked(w).id, 0u);
    EXPECT_EQ(BarText(w), Text(static_cast<int>(2612230204u)));
    EXPECT_TRUE(SameColour(Bar(w)->barColor, XRestoreView::Red()));
    EXPECT_FALSE(Disabled(w, "save_data"));
    sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    CppSQLite3DB::SetDefaultBusyTimeout(DatabaseState::kBusyTimeoutMs);
    CppSQLite3DB::SetRetryWait(std::chrono::milliseconds(DatabaseState::kRetryWaitMs));

    PressSave(w);
    EXPECT_EQ(box_probe::Asked(w).id, 1000u);
}

// With the layer's own waits a held database keeps the read going for
// seconds: within a second the bar says the save waits for the database,
// and the question comes once it is free.
TEST_F(RestoreView, ASaveWaitingForAHeldDatabaseSaysSoWithinASecond) {
    XRestoreView* w = OpenView();
    ASSERT_NE(w, nullptr);
    XString path;
    global_get_db_file_path(GAME_DATA, path);
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    w->OnButtonClicked("save_data");
    DrawAfter(w, 0.3);
    EXPECT_TRUE(w->ReadingLastSync());
    EXPECT_EQ(BarText(w), "") << "a short wait is no busy database";
    DrawAfter(w, 0.3);
    EXPECT_TRUE(w->ReadingLastSync());
    EXPECT_EQ(BarText(w), Text(static_cast<int>(2612211207u)));
    EXPECT_EQ(box_probe::Asked(w).id, 0u);
    sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    ASSERT_TRUE(testsupport::RunUntilReal([w] { return !w->ReadingLastSync(); }, [w] {
        Pause();
        w->OnDraw(Int_RECT());
    }));
    EXPECT_EQ(box_probe::Asked(w).id, 1000u);
    EXPECT_EQ(BarText(w), "");
}

// A Save that cannot start now is answered with why, and the bar keeps what
// it shows: a second press while the first's question is on its way, a press
// while a restore runs (the button stays pressable for it), and one while a
// transfer runs. The question of a Save pressed before the restore started
// is not put while it runs.
TEST_F(RestoreView, ASaveThatCannotStartNowIsAnswered) {
    ServerRow(0.0, 0.0);
    XRestoreView* w = OpenView();
    ASSERT_NE(w, nullptr);
    ShowRows(w);
    const auto answered = [&](uint32_t text) {
        const box_probe::Shown box = box_probe::Asked(w);
        EXPECT_EQ(box.id, 0u);
        EXPECT_EQ(box.title, Text(1145));
        EXPECT_EQ(box.text, Text(static_cast<int>(text)));
        box_probe::Press(w, true);
    };
    // A held game database keeps the first press's read going.
    XString path;
    global_get_db_file_path(GAME_DATA, path);
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &holder), SQLITE_OK);
    const std::unique_ptr<sqlite3, int (*)(sqlite3*)> gameClose(holder, sqlite3_close);
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    w->OnButtonClicked("save_data");
    ASSERT_TRUE(w->ReadingLastSync());
    w->SetElementText("load_bar", "shown");
    w->OnButtonClicked("save_data");
    answered(2612171849u);
    EXPECT_EQ(BarText(w), "shown");

    // The restore's yes while the read goes on; a held sync database keeps
    // the restore's read of the copy going until the save's read has ended
    // (an installation with no company in the copy, so it ends refused).
    ASSERT_TRUE(WriteInstallationIdentity(IdentityFilePath(), {987654, 4242}));
    XString syncPath;
    global_get_db_file_path(SYNC_DATA, syncPath);
    sqlite3* syncHolder = nullptr;
    ASSERT_EQ(sqlite3_open(syncPath.c_str(), &syncHolder), SQLITE_OK);
    const std::unique_ptr<sqlite3, int (*)(sqlite3*)> syncClose(syncHolder, sqlite3_close);
    sqlite3_busy_timeout(syncHolder, 20000);
    ASSERT_EQ(sqlite3_exec(syncHolder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    w->OnMessageBoxResult(6, DataCont(0), XRestoreView::kBoxRestore);
    ASSERT_TRUE(w->Restoring());
    EXPECT_FALSE(Disabled(w, "save_data"));
    w->SetElementText("load_bar", "a restore step");
    w->OnButtonClicked("save_data");
    answered(2612171848u);
    EXPECT_EQ(BarText(w), "a restore step");
    // A question asked before the restore is answered the same way.
    w->OnMessageBoxResult(6, DataCont(0), XRestoreView::kBoxUpload);
    answered(2612171848u);
    // The read ends during the restore: no question, the player told why.
    sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (w->ReadingLastSync() && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        w->OnDraw(Int_RECT());
    }
    ASSERT_FALSE(w->ReadingLastSync());
    ASSERT_TRUE(w->Restoring());
    answered(2612171848u);
    sqlite3_exec(syncHolder, "COMMIT", nullptr, nullptr, nullptr);
    while (w->Restoring() && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        w->OnDraw(Int_RECT());
    }
    ASSERT_FALSE(w->Restoring());
    EXPECT_TRUE(fake_.codes.empty());
    if (w->MessageBox()) box_probe::Press(w, true);

    // A press while an upload runs.
    zclock::AdvanceSteadyNsForTest(11'000'000'000LL);
    fake_.polls = 1000000;
    PressSave(w);
    EXPECT_EQ(box_probe::Asked(w).id, static_cast<uint32_t>(XRestoreView::kBoxUpload));
    box_probe::Press(w, true);
    ASSERT_TRUE(w->Busy());
    w->SetElementText("load_bar", "uploading");
    w->OnButtonClicked("save_data");
    answered(2612171850u);
    EXPECT_EQ(BarText(w), "uploading");
    fake_.polls = 0;
    Settle(w);
    EXPECT_EQ(fake_.codes, std::vector<uint32_t>{100});
}

}  // namespace
}  // namespace screentest
