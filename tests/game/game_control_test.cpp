// The game object's life cycle and the entry points that reach it.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "core/errorlist.h"
#include "core/clock.h"
#include "database/local_db_data.h"
#include "database/schema_handler.h"
#include "database/table_defs.h"
#include "game/aircraft_position.h"
#include "game/aircraft_records.h"
#include "game/driver_links.h"
#include "game/flight_state.h"
#include "game/game_control.h"
#include "game/game_object.h"
#include "game/session_state.h"
#include "game_fixture.h"
#include "plugin/flight_session.h"
#include "support/idle_game_object.h"
#include "support/seams.h"
#include "support/shell_stand_in.h"

namespace {

using gametest::GameTest;

uint32_t start_game() {
    std::vector<uint32_t> ids;
    airport_location departure, destination;
    return G_WRAPPER::StartGame(ids, departure, destination);
}

struct GameProbe {
    std::vector<std::string> calls;
    int32_t state = 0;
    int32_t previous = 0;
    uint32_t load_result = 1;
    float loop_result = 0.5f;
    int made = 0;
    bool destroyed = false;
    bool has_leg = true;
    bool settling = false;          // the leg's booking runs on its worker
    std::function<void()> in_loop;  // run inside the update loop's step
};

class FakeGame : public testsupport::IdleGameObject {
public:
    explicit FakeGame(GameProbe& p) : p_(p) { ++p_.made; }
    ~FakeGame() override { p_.destroyed = true; }

    int32_t GetGameState() const override { return p_.state; }
    void SetGameState(uint32_t code) override {
        p_.previous = p_.state;
        p_.state = static_cast<int32_t>(code);
    }
    void FinishLeg() override { p_.state = 20; }
    uint32_t Load(std::vector<uint32_t>&, airport_location&, airport_location&) override {
        return note("Load", p_.load_result);
    }
    float GameUpdateLoop(float, float, int32_t, void*) override {
        if (p_.in_loop) p_.in_loop();
        return note("GameUpdateLoop", p_.loop_result);
    }
    void AbortFlight(uint32_t reason) override {
        note("AbortFlight " + std::to_string(reason));
        p_.state = 0;
    }
    void ClearFlightCallback() override { note("ClearFlightCallback"); }
    bool IsSettling() const override { return p_.settling; }
    void SetArrivedAlways() override { p_.state = 506; }
    void SkipPassengerVehicle() override {
        if (p_.state == 6 || p_.state == 7) p_.state = 8;
    }
    bool StartLeg(const FlightCallback&, ActiveLegInfo& out) override {
        out.icao_from = "KSEA";
        out.icao_to = "KPDX";
        return p_.has_leg;
    }
    bool IsOnMissionAirport(double, double, uint8_t*, uint8_t*, uint8_t*) override { return true; }
    bool CheckLocationIcao(double, double) override { return true; }
    void SetTakenOff() override { note("SetTakenOff"); }
    void SetLanded(double) override { note("SetLanded"); }
    void SetArrived(const FlightSessionData&) override { note("SetArrived"); }
    void ShowTablet() override { note("ShowTablet"); }
    void StartGameCamera() override { note("StartGameCamera"); }
    void StartRequirementObjects() override { note("StartRequirementObjects"); }
    void MarkRequirement14Done() override { note("MarkRequirement14Done"); }
    void RemoveWorldObjects() override { note("RemoveWorldObjects"); }
    void ShowPreviewObject(const XString& f, double, double, double, double) override { note("Preview " + f); }
    uint8_t SpawnScene(uint32_t) override { return 1; }
    bool LoadNextScene() override { return true; }
    void PlacePaxAndCargo(const XString&, uint32_t, uint32_t, uint32_t, uint8_t, std::vector<int32_t>&) override {
        note("PlacePaxAndCargo");
    }
    void PlaceRampStatics(uint8_t) override { note("PlaceRampStatics"); }
    void SetObjectData(const DataCont&, uint8_t flag) override { note("SetObjectData " + std::to_string(flag)); }
    bool StartEmergencyScene(const XString&, const XString&) override { return true; }
    XString GetStatusText() const override { return "following"; }
    bool IsDeparturePhaseReached() const override { return true; }

private:
    template <class T>
    T note(const std::string& call, T result) {
        p_.calls.push_back(call);
        return result;
    }
    void note(const std::string& call) { p_.calls.push_back(call); }
    GameProbe& p_;
};

class GameControl : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        factory_seam_.emplace(factory_);
    }
    void TearDown() override {
        factory_seam_.reset();
        GameTest::TearDown();
    }
    GameProbe game_;
    testsupport::GameFactoryOf factory_{[this] { return std::make_unique<FakeGame>(game_); }};
    std::optional<ScopedSeam<GameObjectFactory>> factory_seam_;
};

TEST_F(GameControl, StartedGameIsDrivenByTheUpdateLoopUntilTheGameStops) {
    EXPECT_EQ(start_game(), 1u);
    EXPECT_TRUE(G_WRAPPER::IsFlightLoopRegistered(G_WRAPPER::GameUpdateCallback, nullptr));
    game_.state = 5;
    simhost::advance_seconds(1.1);
    EXPECT_EQ(std::count(game_.calls.begin(), game_.calls.end(), "GameUpdateLoop"), 1);
    simhost::advance_seconds(1.0);  // the loop's own interval, 0.5 s
    EXPECT_EQ(std::count(game_.calls.begin(), game_.calls.end(), "GameUpdateLoop"), 3);

    // The stand-in simulator fails the test if the loop unregisters itself
    // here: it pauses and stays registered.
    shell_.game_started = false;
    simhost::advance_seconds(0.6);
    EXPECT_TRUE(game_.destroyed);
    EXPECT_FALSE(G_WRAPPER::HasGameObject());
    EXPECT_NE(std::find(game_.calls.begin(), game_.calls.end(), "AbortFlight 100"), game_.calls.end());
    EXPECT_TRUE(G_WRAPPER::IsFlightLoopRegistered(G_WRAPPER::GameUpdateCallback, nullptr));
    EXPECT_EQ(shell_.count("StopFlightRecorder"), 1u);

    // The next start runs the same registration again, once.
    shell_.game_started = true;
    game_.calls.clear();
    EXPECT_EQ(start_game(), 1u);
    EXPECT_EQ(game_.made, 2);
    EXPECT_EQ(G_WRAPPER::RegisteredFlightLoopCount(G_WRAPPER::GameUpdateCallback), 1u);
    simhost::advance_seconds(2.1);
    EXPECT_EQ(std::count(game_.calls.begin(), game_.calls.end(), "GameUpdateLoop"), 3);

    // A stop from outside the loop unregisters it.
    G_WRAPPER::StopGame(0);
    EXPECT_FALSE(G_WRAPPER::IsFlightLoopRegistered(G_WRAPPER::GameUpdateCallback, nullptr));
    game_.calls.clear();
    simhost::advance_seconds(2.0);
    EXPECT_TRUE(game_.calls.empty());
}

// The tablet halts the game from the leg's callable, inside the loop's call.
TEST_F(GameControl, AHaltFromInsideTheLoopPausesItAndTheNextStartResumesIt) {
    EXPECT_EQ(start_game(), 1u);
    game_.state = 23;
    game_.in_loop = [] { G_WRAPPER::HaltGame(); };
    simhost::advance_seconds(1.1);  // the stand-in simulator aborts on a self-unregistration
    game_.in_loop = nullptr;
    EXPECT_EQ(std::count(game_.calls.begin(), game_.calls.end(), "GameUpdateLoop"), 1);
    EXPECT_EQ(shell_.count("StopFlightRecorder"), 1u);
    EXPECT_TRUE(G_WRAPPER::IsFlightLoopRegistered(G_WRAPPER::GameUpdateCallback, nullptr));
    simhost::advance_seconds(2.0);
    EXPECT_EQ(std::count(game_.calls.begin(), game_.calls.end(), "GameUpdateLoop"), 1) << "paused";

    EXPECT_EQ(start_game(), 1u);
    simhost::advance_seconds(1.1);
    EXPECT_EQ(std::count(game_.calls.begin(), game_.calls.end(), "GameUpdateLoop"), 2);
    // Outside the loop the halt unregisters it.
    G_WRAPPER::HaltGame();
    EXPECT_FALSE(G_WRAPPER::IsFlightLoopRegistered(G_WRAPPER::GameUpdateCallback, nullptr));
}

TEST_F(GameControl, NothingToFlyRegistersNoLoop) {
    game_.load_result = 0;
    EXPECT_EQ(start_game(), 0u);
    EXPECT_FALSE(G_WRAPPER::IsFlightLoopRegistered(G_WRAPPER::GameUpdateCallback, nullptr));
    EXPECT_TRUE(G_WRAPPER::HasGameObject());
}

TEST_F(GameControl, UpdateWaitsWhileTheAircraftChanges) {
    start_game();
    shell_.plane_changed = true;
    shell_.game_started = false;
    EXPECT_EQ(G_WRAPPER::GameUpdateCallback(0, 0, 0, nullptr), 5.0f);
    EXPECT_TRUE(G_WRAPPER::HasGameObject());
    EXPECT_EQ(std::count(game_.calls.begin(), game_.calls.end(), "GameUpdateLoop"), 0);
    shell_.plane_changed = false;
    EXPECT_EQ(G_WRAPPER::GameUpdateCallback(0, 0, 0, nullptr), 0.0f);
    EXPECT_FALSE(G_WRAPPER::HasGameObject());
    shell_.game_started = true;
    EXPECT_EQ(G_WRAPPER::GameUpdateCallback(0, 0, 0, nullptr), 5.0f) << "no game object";
}

TEST_F(GameControl, AbortKeepsTheObjectOrErasesPendingMissions) {
    struct : DriverOps {
        int erased = 0;
        bool ErasePendingMissions() override { return ++erased > 0; }
    } driver;
    ScopedSeam<DriverOps> seam(driver);
    int& erased = driver.erased;
    G_WRAPPER::AbortGame();
    EXPECT_EQ(erased, 1);
    start_game();
    game_.state = 9;
    G_WRAPPER::AbortGame();
    EXPECT_EQ(erased, 1);
    EXPECT_TRUE(G_WRAPPER::HasGameObject());
    EXPECT_EQ(G_WRAPPER::GetGameState(), 0);

    G_WRAPPER::StopGame(101);
    EXPECT_FALSE(G_WRAPPER::HasGameObject());
    EXPECT_NE(std::find(game_.calls.begin(), game_.calls.end(), "AbortFlight 101"), game_.calls.end());
}

// A stop or an abort while the leg books on its worker neither waits for the
// booking nor destroys the object under it (which would): the object holds
// the abort, the loop runs on and, once the booking has ended, ends itself
// and drops the object where the stop asked for that.
TEST_F(GameControl, AStopWhileTheLegBooksIsFinishedByTheLoopOnceTheBookingEnded) {
    struct Case {
        const char* label;
        std::function<void()> stop;
        bool drops;
    };
    const std::vector<Case> cases = {
        {"the tablet's abort", [] { G_WRAPPER::AbortGame(); }, false},
        {"the mission button's stop", [] { G_WRAPPER::StopGame(abort_reason::kAborted); }, true},
        {"the shell's stop", [this] { shell_.game_started = false; }, true},
    };
    const auto count = [this](const std::string& call) {
        return std::count(game_.calls.begin(), game_.calls.end(), call);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        shell_.game_started = true;
        ASSERT_EQ(start_game(), 1u);
        game_.state = flight_state::kCompleteLeg;
        game_.settling = true;
        game_.destroyed = false;
        game_.calls.clear();
        c.stop();
        EXPECT_TRUE(G_WRAPPER::HasGameObject());
        simhost::advance_seconds(1.1);
        EXPECT_FALSE(game_.destroyed);
        EXPECT_GE(count("GameUpdateLoop"), 1) << "the loop looks for the booking's end";
        EXPECT_EQ(count("AbortFlight 100"), 1);
        EXPECT_EQ(count("ClearFlightCallback"), 0);

        game_.settling = false;  // the booking has ended
        simhost::advance_seconds(1.1);
        EXPECT_EQ(G_WRAPPER::HasGameObject(), !c.drops);
        EXPECT_EQ(game_.destroyed, c.drops);
        EXPECT_EQ(count("ClearFlightCallback"), c.drops ? 1 : 0);
        const auto loops = count("GameUpdateLoop");
        simhost::advance_seconds(2.0);
        EXPECT_EQ(count("GameUpdateLoop"), loops) << "the loop has ended";
    }
}

TEST_F(GameControl, StateSettersNeedTheObject) {
    EXPECT_FALSE(G_WRAPPER::TrySetGameState9());
    G_WRAPPER::SetGameState19();
    G_WRAPPER::SetGameState8IfWaiting();
    G_WRAPPER::SetTabletMode(504);
    EXPECT_EQ(G_WRAPPER::GetGameState(), 0);
    EXPECT_FALSE(G_WRAPPER::IsGameRunning());
    EXPECT_EQ(game_.made, 0);

    start_game();
    EXPECT_TRUE(G_WRAPPER::TrySetGameState13());
    EXPECT_EQ(G_WRAPPER::GetGameState(), 13);
    EXPECT_TRUE(G_WRAPPER::IsGameRunning());
    G_WRAPPER::SetGameState8IfWaiting();
    EXPECT_EQ(G_WRAPPER::GetGameState(), 13);
    game_.state = 7;
    G_WRAPPER::SetGameState8IfWaiting();
    EXPECT_EQ(G_WRAPPER::GetGameState(), 8);
    G_WRAPPER::SetGameState(15);
    EXPECT_EQ(game_.previous, 8);
    G_WRAPPER::SetFlightState20();
    EXPECT_EQ(G_WRAPPER::GetGameState(), 20);
    EXPECT_EQ(game_.previous, 8) << "20 is stored directly";
    EXPECT_EQ(shell_.count("StopFlightRecorder"), 1u);
    G_WRAPPER::SetTabletMode(504);
    EXPECT_EQ(G_WRAPPER::GetGameState(), 504);
    EXPECT_EQ(game_.previous, 20) << "the tablet's mode keeps the state before it";
}

TEST_F(GameControl, OwnerCannotChangeInFlight) {
    EXPECT_TRUE(G_WRAPPER::SetAirplaneOwner(4, false));
    start_game();
    game_.state = 4;
    EXPECT_TRUE(G_WRAPPER::SetAirplaneOwner(5, false)) << "before the flight has started";
    game_.state = 5;
    EXPECT_TRUE(G_WRAPPER::SetAirplaneOwner(5, false)) << "the same owner";
    EXPECT_FALSE(G_WRAPPER::SetAirplaneOwner(6, false));
    EXPECT_EQ(G_WRAPPER::GetAirplaneOwner(), 5u);
    EXPECT_EQ(G_WRAPPER::GetActAirplane().owner_id, 5u) << "the refused owner does not reach the record";
    EXPECT_EQ(error_lines("2212011945"), 1);
}

TEST_F(GameControl, OwnerIsTheCurrentAircraftsOwnerField) {
    AircraftData current;
    current.plane_id = 12;
    current.file_name = "Zephyr180.acf";
    G_WRAPPER::SetActAirplane(current);
    EXPECT_TRUE(G_WRAPPER::SetAirplaneOwner(9, false));
    const AircraftData after = G_WRAPPER::GetActAirplane();
    EXPECT_EQ(after.owner_id, 9u) << "condition, failures and invoices read the owner from the record";
    EXPECT_EQ(after.plane_id, 12);
    EXPECT_EQ(after.file_name, "Zephyr180.acf");
    // A new record brings its own owner, and the guard compares against it.
    current.owner_id = 3;
    G_WRAPPER::SetActAirplane(current);
    EXPECT_EQ(G_WRAPPER::GetAirplaneOwner(), 3u);
    start_game();
    game_.state = 5;
    EXPECT_TRUE(G_WRAPPER::SetAirplaneOwner(3, false));
    EXPECT_FALSE(G_WRAPPER::SetAirplaneOwner(9, false));
    EXPECT_EQ(G_WRAPPER::GetActAirplane().owner_id, 3u);
}

TEST_F(GameControl, CreatingEntryPointsMakeTheObjectOnlyWhenNeeded) {
    EXPECT_FALSE(G_WRAPPER::IsOnMissionAirport(1, 1, nullptr, nullptr, nullptr));
    G_WRAPPER::SetFlightStart(1, 1, 0);
    EXPECT_EQ(game_.made, 0);
    EXPECT_TRUE(G_WRAPPER::GetGameFlagA()) << "true without an object";
    EXPECT_FALSE(G_WRAPPER::GetGameFlagB());

    G_WRAPPER::ShowPreviewObject("tree.obj", 0, 0, 0, 0);
    EXPECT_EQ(game_.made, 1);
    EXPECT_EQ(game_.calls.back(), "Preview tree.obj");
    EXPECT_TRUE(G_WRAPPER::SpawnScene(3));
    EXPECT_EQ(game_.made, 1);
    EXPECT_EQ(G_WRAPPER::GetGameLogicText(), "following");

    G_WRAPPER::ReplaceGameObject(DataCont(1), 7);
    EXPECT_EQ(game_.made, 2);
    EXPECT_EQ(game_.calls.back(), "SetObjectData 7");
}

TEST_F(GameControl, RampPlacingMakesTheObjectWhateverTheSettingAndPlacesOnlyWhenSet) {
    const struct {
        const char* call;
        void (*place)();
    } entries[] = {
        {"PlacePaxAndCargo", [] { G_WRAPPER::PlacePaxAndCargo("x", 1, 2, 3, 0); }},
        {"PlaceRampStatics", [] { G_WRAPPER::PlaceRampStatics(0); }},
    };
    for (const auto& e : entries) {
        for (bool spawn : {false, true}) {
            G_WRAPPER::DestroyGameObject();
            game_.made = 0;
            game_.calls.clear();
            G_WRAPPER::StoreLoaderFlags(spawn, false, true, false);
            e.place();
            EXPECT_EQ(game_.made, 1) << e.call << " spawn " << spawn;
            EXPECT_EQ(std::count(game_.calls.begin(), game_.calls.end(), e.call), spawn ? 1 : 0)
                << e.call << " spawn " << spawn;
        }
    }
}

TEST_F(GameControl, WithoutAFactoryNothingIsCreated) {
    GameObjectFactory none;
    ScopedSeam<GameObjectFactory> neutral(none);
    EXPECT_EQ(start_game(), 0u);
    EXPECT_FALSE(G_WRAPPER::SpawnScene(1));
    EXPECT_FALSE(G_WRAPPER::HasGameObject());
}

TEST_F(GameControl, LegServiceStartsTheRecorderForTheActiveLeg) {
    EXPECT_FALSE(G_WRAPPER::StartLegService(FlightCallback()));
    start_game();
    game_.has_leg = false;
    EXPECT_FALSE(G_WRAPPER::StartLegService(FlightCallback()));
    game_.has_leg = true;
    EXPECT_TRUE(G_WRAPPER::StartLegService(FlightCallback()));
    EXPECT_EQ(shell_.count("StartFlightRecorder KSEA-KPDX"), 1u);
}

TEST_F(GameControl, TeleportNeedsBothCoordinates) {
    G_WRAPPER::TeleportToPosition(0.0, 8.5, 90.0);
    EXPECT_TRUE(shell_.calls.empty());
    G_WRAPPER::TeleportToPosition(47.449889, 8.5, 90.0);
    EXPECT_EQ(shell_.calls, (std::vector<std::string>{"TeleportPlane", "CheckNearbyAirports forced"}));
    EXPECT_DOUBLE_EQ(shell_.teleport_heading, 90.0);
    const G_WRAPPER::AircraftPosition here = G_WRAPPER::CurrentAircraftPosition();
    EXPECT_EQ(here.latitude, static_cast<double>(47.449889f));
    EXPECT_EQ(here.heading, 90.0);
}

TEST_F(GameControl, FlightTimerCallbackAddsTwoSecondsWhileTheTimerRuns) {
    struct TimerShell : gametest::RecordingShell {
        void AddFlightTimerSeconds(float seconds) override { ::AddFlightTimerSeconds(seconds); }
    } timer_shell;
    ScopedShellStandIn seam(timer_shell);
    StartFlightTimer();
    EXPECT_EQ(G_WRAPPER::FlightTimerCallback(0, 0, 0, nullptr), 2.0f);
    EXPECT_EQ(G_WRAPPER::FlightTimerCallback(0, 0, 0, nullptr), 2.0f);
    EXPECT_EQ(GetFlightTimerSeconds(), 4);
    StopFlightTimer();
    EXPECT_EQ(GetFlightTimerSeconds(), 0);
}

TEST_F(GameControl, StopAllThreadsEndsTheGameLoopAndTheObject) {
    start_game();
    G_WRAPPER::StopAllThreads();
    EXPECT_FALSE(G_WRAPPER::HasGameObject());
    EXPECT_FALSE(G_WRAPPER::IsFlightLoopRegistered(G_WRAPPER::GameUpdateCallback, nullptr));
}

}  // namespace

namespace {

class GameRecords : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        G_WRAPPER::ClearEmergencyObjectsLoaded();
    }
    static void exec(uint32_t kind, const std::string& sql) {
        LocalDBData db(kind, true);
        db.DoSQL(sql);
    }
    static int count(uint32_t kind, const std::string& sql) {
        LocalDBData db(kind, true);
        db.DoSQL(sql);
        return db.GetValue(0u, 0).GetInt();
    }
};

TEST_F(GameRecords, BlackBoxWritesItsRecordInTheTableTheStartUpCreates) {
    {
        LocalDBData db(GAME_DATA, true);
        std::vector<std::string> added;
        const TableDefInfo* info = FindTableDef("xt_flight_record");
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->db, GAME_DATA);
        EXPECT_EQ(DatabaseHandler().CheckTable(db, db, *info, added), TableCheck::Created);
    }
    AircraftData aircraft;
    aircraft.plane_id = 42;
    aircraft.plane_description = "Skylane";
    aircraft.notes = "it's fine";
    global_game_aircraft() = aircraft;
    zclock::SetWallSecondsForTest(XDateTime(2024, 5, 1, 10, 0, 0).GetSeconds());

    G_WRAPPER::StartWriteBlackBox();
    EXPECT_EQ(G_WRAPPER::GetFlightRecordId(), 1u);
    G_WRAPPER::StartWriteBlackBox();
    EXPECT_EQ(G_WRAPPER::GetFlightRecordId(), 2u);
    EXPECT_EQ(count(GAME_DATA, "SELECT COUNT(*) FROM xt_flight_record WHERE plane_id = 42 AND "
                               "aircr_description = 'Skylane' AND aircr_notes = 'it''s fine' AND "
                               "flight_dat = '2024-05-01 10:00:00'"),
              2);
    EXPECT_EQ(error_lines("2001082158"), 0);
    zclock::UseSystemClocks();
    global_game_aircraft() = AircraftData();
}

// A record that is not written keeps the id of the last one written; the
// failure is logged and nothing reaches the caller.
TEST_F(GameRecords, BlackBoxThatCannotBeWrittenKeepsTheLastRecordId) {
    const struct {
        const char* what;
        const char* setup;
        uint32_t id;
    } cases[] = {
        {"no table", nullptr, 0},
        {"refused insert",
         "CREATE TRIGGER refuse BEFORE INSERT ON xt_flight_record WHEN NEW.rec_id > 1 "
         "BEGIN SELECT RAISE(ABORT, 'disk full'); END",
         1},
    };
    for (const auto& c : cases) {
        G_WRAPPER::ResetGameControlState();
        exec(GAME_DATA, "DROP TABLE IF EXISTS xt_flight_record");
        if (c.setup) {
            exec(GAME_DATA,
                 "CREATE TABLE xt_flight_record (rec_id INTEGER, plane_id INTEGER, flight_dat NUMERIC, "
                 "aircr_description TEXT, aircr_notes TEXT)");
            exec(GAME_DATA, c.setup);
            G_WRAPPER::StartWriteBlackBox();  // record 1 is written
        }
        const std::string before = read(plugin_dir() + "error.log");
        EXPECT_NO_THROW(G_WRAPPER::StartWriteBlackBox()) << c.what;
        EXPECT_EQ(G_WRAPPER::GetFlightRecordId(), c.id) << c.what;
        EXPECT_GT(read(plugin_dir() + "error.log").size(), before.size()) << c.what << ": logged";
    }
}

TEST_F(GameRecords, EmergencyObjectsFlagFollowsTheTable) {
    exec(USR_DATA, "CREATE TABLE ts_emergency_zuord (emerg_id INTEGER, obj_id INTEGER)");
    G_WRAPPER::CheckEmergencyObjects();
    EXPECT_FALSE(G_WRAPPER::IsEmergencyObjectsLoaded());
    exec(USR_DATA, "INSERT INTO ts_emergency_zuord VALUES (1, 2)");
    G_WRAPPER::CheckEmergencyObjects();
    EXPECT_TRUE(G_WRAPPER::IsEmergencyObjectsLoaded());
}

TEST_F(GameRecords, EmergencyCheckPassesDatabaseErrorsOn) {
    EXPECT_THROW(G_WRAPPER::CheckEmergencyObjects(), ErrorList);
}

}  // namespace
