#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <optional>
#include <thread>
#include <string>
#include <vector>

#include "core/ini.h"
#include "core/paths.h"
#include "database/cppsqlite3.h"
#include "database/db_state.h"
#include "database/schema_handler.h"
#include "database/table_defs.h"
#include "game/airport_lookups.h"
#include "game/driver_links.h"
#include "game/session_state.h"
#include "game/worker_callbacks.h"
#include "plugin/loading_messages.h"
#include "plugin/version_report.h"
#include "support/seams.h"
#include "window_shell_fixture.h"

namespace {

using windowtest::WindowShellTest;

// A worker that runs until the test lets it finish.
class HeldWorker : public PolledWorker {
public:
    explicit HeldWorker(bool* finish) : finish_(finish) {}
    float Poll() override { return *finish_ ? 0.0f : 2.0f; }

private:
    bool* finish_;
};

// The game driver's start checks, answering as a complete install would
// until a test changes an answer.
struct StartChecks : DriverOps {
    bool marked_country = true;
    bool all_icao_loaded = true;
    bool continent_reload = false;
    bool main_fbo = true;
    bool airplanes = false;
    bool employees = false;
    bool mission_data = false;
    bool CheckIfMarkedCountry() override { return marked_country; }
    bool CheckIfAllIcaoLoaded() override { return all_icao_loaded; }
    bool IsContinentReload() override { return continent_reload; }
    bool CheckIfMainFBO() override { return main_fbo; }
    bool CheckAirplanes() override { return airplanes; }
    bool HasEmployees() override { return employees; }
    bool CheckIfHasMissionData() override { return mission_data; }
};

class ChainTest : public WindowShellTest {
protected:
    void SetUp() override {
        WindowShellTest::SetUp();
        MakeEmployeeTable();
    }
    // Creates the tables, with Europe as the one continent to load.
    static void CreateChainTables(std::initializer_list<const char*> tables) {
        DatabaseHandler handler;
        for (const char* table : tables) {
            const TableDefInfo* t = FindTableDef(table);
            ASSERT_NE(t, nullptr) << table;
            LocalDBData db(static_cast<uint32_t>(t->db), true);
            handler.CreateTable(db, t->fields);
        }
        LocalDBData(LOC_DATA, true)
            .DoSQL("INSERT INTO ts_continent (continent_id, continent_bez, to_load) VALUES (1, 'Europe', 1)");
    }
    // The chain's own event-log lines, in order.
    std::vector<std::string> ChainLines() const {
        static const char* const kTexts[] = {
            "Init  Database ... ",        "Init Database done ",   "Init Database skipped ",
            "Skip file check ... ",       "CheckIfMarkedCountry failed ... ",
            "CheckIfAllIcaoLoaded failed ... ", "Start DataImportStarter ... ",
            "Zoltair is ready ... ",      "Zoltair has stopped Initialisation ... "};
        std::vector<std::string> out;
        for (const std::string& t : EventTexts()) {
            bool known = t.rfind("Start G_WRAPPER::", 0) == 0;
            for (const char* k : kTexts) known = known || t == k;
            if (known) out.push_back(t);
        }
        return out;
    }
    // Runs one stage machine instance from a stage by direct calls and
    // returns the stages it ran (the final stage as 50).
    std::vector<int32_t> RunFrom(int32_t stage) {
        auto* cell = new int32_t(stage);
        std::vector<int32_t> ran;
        for (int guard = 0; guard < 20; ++guard) {
            ran.push_back(*cell);
            if (InitStageMachine(0, 0, 0, cell) == 0.0f) return ran;
        }
        ADD_FAILURE() << "the stage machine did not finish";
        return ran;
    }
    static bool ContainsText(const std::vector<std::string>& lines, const std::string& text) {
        return std::find(lines.begin(), lines.end(), text) != lines.end();
    }
};

TEST_F(ChainTest, AFullStartRunsEveryStageInOrder) {
    StartChecks checks;
    ScopedSeam<DriverOps> checks_seam(checks);
    checks.employees = true;
    StartInitChain();
    EXPECT_TRUE(StartupChain().game_running);
    EXPECT_TRUE(StartupChain().chain_active);
    Seconds(10.0);
    const std::vector<std::string> expected = {
        "Init  Database ... ",
        "Init Database done ",
        "Skip file check ... ",
        "Start DataImportStarter ... ",
        "Start G_WRAPPER::CitieLoaderThread ... ",
        "Start G_WRAPPER::DataSync ... ",
        "Start G_WRAPPER::AirportLoaderThread ... ",
        "Start G_WRAPPER::AirplaneLoaderThread ... ",
        "Start G_WRAPPER::InitAiportDataThread ... ",
        "Start G_WRAPPER::EmployeeThread ... ",
        "Start G_WRAPPER::MissionGeneratorThread ... ",
        "Start G_WRAPPER::LoadObjFilesThread ... ",
        "Zoltair is ready ... ",
    };
    EXPECT_EQ(ChainLines(), expected);
    const ChainState& c = StartupChain();
    EXPECT_TRUE(c.game_ready);
    EXPECT_FALSE(c.chain_active);
    EXPECT_FALSE(c.initialising);
    EXPECT_FALSE(c.background_generation);
    EXPECT_TRUE(c.checks_done);
    EXPECT_FALSE(G_WRAPPER::IsInitRunning());
    EXPECT_EQ(RunningStageMachines(), 0u);
    EXPECT_EQ(GetLoadingMessage(), "Zoltair: Set Aircraft Data ... ");
    // The missing employee setting is written back as true.
    DataCont v;
    ASSERT_TRUE(global_get_ini_value("SETTINGS", "start_employee_thread", &v));
    EXPECT_TRUE(v.ConvertTo(DC_BOOL).GetBool());
}

TEST_F(ChainTest, StageSequences) {
    struct Case {
        const char* what;
        bool skipLocInit;
        bool planes;
        std::vector<int32_t> stages;
    };
    const Case cases[] = {
        {"full", false, true, {20, 100, 5, 30, 80, 90, 40, 70, 50}},
        {"skip with aircraft", true, true, {20, 5, 30, 90, 40, 70, 50}},
        {"skip without aircraft", true, false, {20, 5, 30, 80, 90, 40, 70, 50}},
    };
    for (const Case& c : cases) {
        ResetStartupChain(c.skipLocInit);
        StartChecks checks;
        ScopedSeam<DriverOps> checks_seam(checks);
        const bool planes = c.planes;
        checks.airplanes = planes;
        EXPECT_EQ(RunFrom(20), c.stages) << c.what;
        EXPECT_TRUE(StartupChain().game_ready) << c.what;
    }
}

TEST_F(ChainTest, SkippedImportsAreMarkedDoneWithoutAWorker) {
    ResetStartupChain(true);
    StartChecks checks;
    ScopedSeam<DriverOps> checks_seam(checks);
    checks.airplanes = true;
    auto* cell = new int32_t(20);
    InitStageMachine(0, 0, 0, cell);
    InitStageMachine(0, 0, 0, cell);
    InitStageMachine(0, 0, 0, cell);
    EXPECT_EQ(*cell, 90);
    EXPECT_TRUE(G_WRAPPER::IsCitieLoaderDone());
    EXPECT_TRUE(G_WRAPPER::IsAirportLoaderDone());
    EXPECT_TRUE(G_WRAPPER::IsAirplaneLoaderDone());
    EXPECT_EQ(G_WRAPPER::RegisteredFlightLoopCount(), 0u);
    delete cell;
}

TEST_F(ChainTest, ABusyWorkerHoldsTheStage) {
    auto* cell = new int32_t(5);
    G_WRAPPER::SetWorkerBusy(1);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(InitStageMachine(0, 0, 0, cell), 0.5f);
        EXPECT_EQ(*cell, 5);
    }
    EXPECT_TRUE(StartupChain().initialising);
    EXPECT_TRUE(G_WRAPPER::IsInitRunning());
    G_WRAPPER::SetWorkerBusy(0);
    EXPECT_EQ(InitStageMachine(0, 0, 0, cell), 0.5f);
    EXPECT_EQ(*cell, 30);
    delete cell;
}

TEST_F(ChainTest, StagesWaitForAWorkerThatSetsTheBusyFlag) {
    bool finish = false;
    struct : WorkerFactory {
        bool* finish = nullptr;
        std::unique_ptr<PolledWorker> MakeAirports() override { return std::make_unique<HeldWorker>(finish); }
    } f;
    f.finish = &finish;
    ScopedSeam<WorkerFactory> seam(f);
    StartInitChain();
    Seconds(6.0);
    std::vector<std::string> lines = ChainLines();
    EXPECT_EQ(lines.back(), "Start G_WRAPPER::AirportLoaderThread ... ");
    EXPECT_FALSE(StartupChain().game_ready);
    finish = true;
    Seconds(6.0);
    lines = ChainLines();
    EXPECT_EQ(lines.back(), "Zoltair is ready ... ");
    EXPECT_TRUE(ContainsText(lines, "Start G_WRAPPER::AirplaneLoaderThread ... "));
}

TEST_F(ChainTest, AnAccountWithoutFboGetsTheServerCheckAndSkipsMissionsLater) {
    StartChecks checks;
    ScopedSeam<DriverOps> checks_seam(checks);
    checks.main_fbo = false;
    auto* cell = new int32_t(100);
    InitStageMachine(0, 0, 0, cell);
    EXPECT_EQ(*cell, 5);
    EXPECT_EQ(G_WRAPPER::RegisteredFlightLoopCount(G_WRAPPER::DataSync), 1u);
    EXPECT_EQ(G_WRAPPER::RegisteredFlightLoopCount(G_WRAPPER::MplUserDataComThread), 0u);
    delete cell;

    ResetStartupChain(true);
    RunFrom(50);
    EXPECT_TRUE(StartupChain().skip_missions);
    EXPECT_FALSE(StartupChain().skip_loc_init);
    // A re-entry at the mission stage goes straight to the final stage.
    const std::vector<std::string> before = EventTexts();
    const auto readyBefore = std::count(before.begin(), before.end(), "Zoltair is ready ... ");
    EXPECT_EQ(RunFrom(40), std::vector<int32_t>{40});
    EXPECT_FALSE(ContainsText(ChainLines(), "Start G_WRAPPER::MissionGeneratorThread ... "));
    const std::vector<std::string> texts = EventTexts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Zoltair is ready ... "), readyBefore + 1);
}

TEST_F(ChainTest, AnAccountWithItsFboDownloadsTheOtherPlayers) {
    auto* cell = new int32_t(100);
    InitStageMachine(0, 0, 0, cell);
    EXPECT_EQ(G_WRAPPER::RegisteredFlightLoopCount(G_WRAPPER::DataSync), 0u);
    EXPECT_EQ(G_WRAPPER::RegisteredFlightLoopCount(G_WRAPPER::MplUserDataComThread), 1u);
    delete cell;
}

TEST_F(ChainTest, ADatabaseFailureStopsTheChainAndALaterStartCanRun) {
    StartInitChain();
    Frames(3);
    ASSERT_TRUE(StartupChain().initialising);
    G_WRAPPER::SetDBState(true, false);
    Seconds(2.0);
    std::vector<std::string> lines = ChainLines();
    EXPECT_EQ(lines.back(), "Zoltair has stopped Initialisation ... ");
    EXPECT_FALSE(ContainsText(lines, "Zoltair is ready ... "));
    EXPECT_EQ(RunningStageMachines(), 0u);
    EXPECT_FALSE(StartupChain().initialising);
    EXPECT_FALSE(G_WRAPPER::IsInitRunning());

    G_WRAPPER::SetDBState(false, false);
    DataImportStarter();
    Seconds(10.0);
    lines = ChainLines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Start DataImportStarter ... "), 2);
    EXPECT_EQ(lines.back(), "Zoltair is ready ... ");
}

TEST_F(ChainTest, NoMarkedContinentMakesTheGameReadyWithoutStages) {
    StartChecks checks;
    ScopedSeam<DriverOps> checks_seam(checks);
    checks.marked_country = false;
    ResetStartupChain(true);
    StartInitChain();
    Seconds(2.0);
    const ChainState& c = StartupChain();
    EXPECT_TRUE(c.game_ready);
    EXPECT_FALSE(c.chain_active);
    EXPECT_TRUE(c.loc_reload);
    EXPECT_FALSE(c.skip_loc_init);
    EXPECT_EQ(ChainLines(), (std::vector<std::string>{"Init  Database ... ", "Init Database skipped ",
                                                       "CheckIfMarkedCountry failed ... "}));
}

TEST_F(ChainTest, IncompleteAirportDataRunsTheFullImport) {
    StartChecks checks;
    ScopedSeam<DriverOps> checks_seam(checks);
    checks.all_icao_loaded = false;
    checks.continent_reload = true;
    ResetStartupChain(true);
    RunStartChecks();
    EXPECT_FALSE(StartupChain().skip_loc_init);
    EXPECT_TRUE(StartupChain().loc_reload);
    EXPECT_TRUE(StartupChain().continent_reload);
    EXPECT_TRUE(StartupChain().initialising);
    EXPECT_EQ(RunningStageMachines(), 1u);
    // The checks run once.
    RunStartChecks();
    EXPECT_EQ(RunningStageMachines(), 1u);
}

TEST_F(ChainTest, StartingAgainWhileActiveOnlyRebuildsTheMenu) {
    StartInitChain();
    StartInitChain();
    const std::vector<std::string> texts = EventTexts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Init  Database ... "), 1);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Create Menu"), 3);
}

TEST_F(ChainTest, ReEntryPoints) {
    MakeReady();
    StartupChain().initialising = true;
    ReInitCities(true);
    EXPECT_TRUE(StartupChain().skip_missions);
    EXPECT_FALSE(StartupChain().loc_reload);
    EXPECT_EQ(RunningStageMachines(), 0u);

    StartupChain().initialising = false;
    ReInitCities(false);
    EXPECT_TRUE(StartupChain().loc_reload);
    EXPECT_EQ(RunningStageMachines(), 1u);

    XWindow* w = g_create_window("Notepad", 0, DataCont(), "");
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(ReInitMissionsIf(w, true, true));
    EXPECT_TRUE(StartupChain().mission_reinit);
    EXPECT_TRUE(StartupChain().clear_missions);
    EXPECT_TRUE(GetClearMissionsFlag());
    EXPECT_EQ(StartupChain().requester, w);
    XPLMSetWindowIsVisible(w->handle, 0);
    Seconds(10.0);
    EXPECT_EQ(RunningStageMachines(), 0u);
    EXPECT_FALSE(GetClearMissionsFlag());
    EXPECT_FALSE(StartupChain().mission_reinit);
    // The requesting window is shown again.
    EXPECT_TRUE(simhost::windows::info(w->handle).visible);
}

TEST_F(ChainTest, RestartRunsTheChecksAndEveryStageAgain) {
    StartInitChain();
    Seconds(10.0);
    ASSERT_TRUE(StartupChain().game_ready);
    RestartInit();
    EXPECT_FALSE(StartupChain().game_ready);
    EXPECT_TRUE(StartupChain().chain_active);
    Seconds(10.0);
    const std::vector<std::string> lines = ChainLines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Skip file check ... "), 2);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Start G_WRAPPER::CitieLoaderThread ... "), 2);
    EXPECT_EQ(lines.back(), "Zoltair is ready ... ");
    EXPECT_TRUE(StartupChain().game_ready);
}

TEST_F(ChainTest, TheAircraftReEntryStartsAtTheAircraftStage) {
    MakeReady();
    ReInitAircrafts(nullptr);
    EXPECT_TRUE(StartupChain().aircraft_reinit);
    EXPECT_TRUE(StartupChain().chain_active);
    Seconds(5.0);
    const std::vector<std::string> lines = ChainLines();
    EXPECT_FALSE(ContainsText(lines, "Start G_WRAPPER::CitieLoaderThread ... "));
    EXPECT_TRUE(ContainsText(lines, "Start G_WRAPPER::AirplaneLoaderThread ... "));
    EXPECT_EQ(lines.back(), "Zoltair is ready ... ");
    EXPECT_FALSE(StartupChain().aircraft_reinit);
    EXPECT_FALSE(StartupChain().chain_active);
}

TEST_F(ChainTest, NoSecondMissionGeneration) {
    bool finish = false;
    struct : WorkerFactory {
        bool* finish = nullptr;
        std::unique_ptr<PolledWorker> MakeMissionGenerator(bool) override {
            return std::make_unique<HeldWorker>(finish);
        }
    } f;
    f.finish = &finish;
    ScopedSeam<WorkerFactory> seam(f);
    G_WRAPPER::MissionGeneratorThread(0, 0, 0, nullptr);
    ASSERT_TRUE(G_WRAPPER::IsMissionGeneratorRunning());
    MakeReady();
    EXPECT_FALSE(ReInitMissionsIf(nullptr, true, true));
    EXPECT_FALSE(StartupChain().mission_reinit);
    EXPECT_FALSE(StartupChain().clear_missions);
    EXPECT_FALSE(StartupChain().chain_active);
    EXPECT_EQ(RunningStageMachines(), 0u);

    // Stage 40 logs the start but registers no second generator.
    G_WRAPPER::SetWorkerBusy(0);
    auto* cell = new int32_t(40);
    InitStageMachine(0, 0, 0, cell);
    EXPECT_EQ(*cell, 70);
    EXPECT_EQ(G_WRAPPER::RegisteredFlightLoopCount(G_WRAPPER::MissionGeneratorThread), 0u);
    delete cell;
    finish = true;
}

TEST_F(ChainTest, BackgroundGenerationForAGameWithMissions) {
    StartChecks checks;
    ScopedSeam<DriverOps> checks_seam(checks);
    checks.mission_data = true;
    MakeReady();
    ASSERT_TRUE(ReInitMissionsIf(nullptr, true, false));
    Seconds(3.0);
    const std::vector<std::string> lines = ChainLines();
    EXPECT_TRUE(ContainsText(lines, "Start G_WRAPPER::MissionGeneratorBKThread ... "));
    EXPECT_FALSE(ContainsText(lines, "Start G_WRAPPER::LoadObjFilesThread ... "));
    EXPECT_EQ(lines.back(), "Zoltair is ready ... ");
}

TEST_F(ChainTest, TheObjectReEntryChecksBeforeLoading) {
    MakeReady();
    ReInitObjects(nullptr);
    Seconds(3.0);
    const std::vector<std::string> lines = ChainLines();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[lines.size() - 3], "Start G_WRAPPER::CheckObjFilesThread ... ");
    EXPECT_EQ(lines[lines.size() - 2], "Start G_WRAPPER::LoadObjFilesThread ... ");
    EXPECT_EQ(lines.back(), "Zoltair is ready ... ");
}

// The start checks and the final stage read the real databases; nothing else
// of the chain does.
struct DatabaseChecks : DriverOps {
    bool CheckAirplanes() override { return false; }
    bool HasEmployees() override { return false; }
    bool CheckIfHasMissionData() override { return false; }
};

// Another connection that holds a database's exclusive lock until released.
class HeldDatabase {
public:
    explicit HeldDatabase(int kind) {
        XString path;
        global_get_db_file_path(kind, path);
        db_.Open(path);
        db_.ExecDML("BEGIN EXCLUSIVE TRANSACTION;");
    }
    void Release() {
        if (db_.IsOpen()) db_.ExecDML("COMMIT;");
        db_.Close();
    }
    ~HeldDatabase() { Release(); }

private:
    CppSQLite3DB db_;
};

// A step of the chain that meets a busy database on the simulator thread asks
// again in a later frame, and the game is ready once the database is free.
TEST_F(ChainTest, AStepThatMeetsABusyDatabaseAsksAgainUntilTheGameIsReady) {
    struct Case {
        const char* step;
        int kind;          // the database held
        bool restart;      // held during a restart's checks
        const char* held;  // held once this line is logged (none: before the start)
    };
    const Case cases[] = {
        {"start checks", LOC_DATA, false, nullptr},
        {"final stage", GAME_DATA, false, "Start G_WRAPPER::LoadObjFilesThread ... "},
        {"restart checks", LOC_DATA, true, nullptr},
    };
    ASSERT_NO_FATAL_FAILURE(CreateChainTables({"ts_fbo", "ts_continent", "ts_icao_scenery"}));
    CppSQLite3DB::SetSimulatorThread(std::this_thread::get_id());
    DatabaseChecks checks;
    ScopedSeam<DriverOps> checks_seam(checks);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        ResetStartupChain(false);
        std::optional<HeldDatabase> held;
        if (c.restart) {
            StartInitChain();
            Seconds(10.0);
            ASSERT_TRUE(StartupChain().game_ready);
            held.emplace(c.kind);
            RestartInit();
        } else {
            if (!c.held) held.emplace(c.kind);
            StartInitChain();
            for (int frame = 0; c.held && !held && frame < 2000; ++frame) {
                Frames(1);
                if (ContainsText(ChainLines(), c.held)) held.emplace(c.kind);
            }
            ASSERT_TRUE(held.has_value());
        }
        const auto readyLines = [this] {
            const std::vector<std::string> lines = ChainLines();
            return std::count(lines.begin(), lines.end(), "Zoltair is ready ... ");
        };
        const auto readyBefore = readyLines();
        const int busyBefore = ErrorLines("SQLITE_BUSY");
        Seconds(3.0);
        EXPECT_FALSE(StartupChain().game_ready);
        EXPECT_EQ(readyLines(), readyBefore);
        EXPECT_GE(ErrorLines("SQLITE_BUSY") - busyBefore, 2) << "asked again";

        held->Release();
        Seconds(10.0);
        EXPECT_TRUE(StartupChain().game_ready);
        EXPECT_FALSE(StartupChain().chain_active);
        EXPECT_EQ(readyLines(), readyBefore + 1);
        EXPECT_EQ(ChainLines().back(), "Zoltair is ready ... ");
        EXPECT_TRUE(StartupChain().skip_missions) << "the company has no FBO";
        EXPECT_EQ(RunningStageMachines(), 0u);
        StopStartupChain();
    }
}

// The company's FBO list (with each FBO's mission types), which the last
// step's readers take from its cache, is read before the step changes
// anything: a busy database defers the step as the main-FBO check does.
TEST_F(ChainTest, TheLastStepsFboListWaitsForABusyDatabase) {
    ASSERT_NO_FATAL_FAILURE(CreateChainTables({"ts_fbo", "ts_fbo_type_zuord", "ts_continent", "ts_icao_scenery"}));
    CppSQLite3DB::SetSimulatorThread(std::this_thread::get_id());
    struct MainFboKnown : DatabaseChecks {
        bool CheckIfMainFBO() override { return true; }
    } checks;
    ScopedSeam<DriverOps> checks_seam(checks);
    G_WRAPPER::ClearFBOCache();
    ResetStartupChain(false);
    std::optional<HeldDatabase> held;
    StartInitChain();
    for (int frame = 0; !held && frame < 2000; ++frame) {
        Frames(1);
        if (ContainsText(ChainLines(), "Start G_WRAPPER::LoadObjFilesThread ... ")) held.emplace(GAME_DATA);
    }
    ASSERT_TRUE(held.has_value());
    const int busyBefore = ErrorLines("SQLITE_BUSY");
    Seconds(3.0);
    EXPECT_FALSE(StartupChain().game_ready);
    EXPECT_GE(ErrorLines("SQLITE_BUSY") - busyBefore, 2) << "asked again";

    held->Release();
    Seconds(10.0);
    EXPECT_TRUE(StartupChain().game_ready);
    EXPECT_FALSE(StartupChain().skip_missions);
    EXPECT_EQ(ChainLines().back(), "Zoltair is ready ... ");
    EXPECT_EQ(RunningStageMachines(), 0u);
    StopStartupChain();
}

TEST_F(ChainTest, TheVersionReportIsRepeatedAfterAnHour) {
    ReportVersions();
    auto reports = [this] {
        const std::vector<std::string> texts = EventTexts();
        return std::count(texts.begin(), texts.end(), "Zoltair version: V1.413");
    };
    RunFrom(50);
    EXPECT_EQ(reports(), 1);
    zclock::AdvanceSteadyNsForTest(3600LL * 1'000'000'000LL);
    RunFrom(50);
    EXPECT_EQ(reports(), 2);
    RunFrom(50);
    EXPECT_EQ(reports(), 2);
}

}  // namespace
