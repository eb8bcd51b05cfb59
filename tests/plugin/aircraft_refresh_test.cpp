#include <string>
#include <vector>

#include "XPLMProcessing.h"
#include "core/errorlist.h"
#include "game/aircraft_position.h"
#include "game/driver_links.h"
#include "game/game_control.h"
#include "game/session_state.h"
#include "game/settings.h"
#include "plugin/aircraft_loading.h"
#include "plugin/aircraft_refresh.h"
#include "plugin/flight_recorder.h"
#include "plugin/flight_session.h"
#include "plugin/fuel_payload.h"
#include "plugin/game_update.h"
#include "plugin/messages.h"
#include "plugin/startup_chain.h"
#include "plugin/window_registry.h"
#include "plugin_fixture.h"
#include "shell_bridge_fakes.h"
#include "simhost/aircraft_host.h"
#include "support/seams.h"

namespace {

using plugintest::BridgeTest;

class RefreshTest : public BridgeTest {
protected:
    void SetUp() override {
        BridgeTest::SetUp();
        plugin_ = simhost::register_test_plugin("test.bridge", "bridge");
        ResetAircraftRefreshState();
        ResetGameUpdateState();
        ResetAircraftLoading();
        ResetStartupChain(false);
        ResetWindowRegistry();
        StartupChain().game_running = true;
        StartupChain().game_ready = true;
        global_sim_aircraft() = AircraftData();
        global_game_aircraft() = AircraftData();
        G_WRAPPER::SetInitRunning(false);
        G_WRAPPER::SetAirplaneOwner(0, false);

        simhost::set_double("sim/flightmodel/position/latitude", 47.0);
        simhost::set_double("sim/flightmodel/position/longitude", 8.0);
    }
    void TearDown() override {
        StopAirplaneDataRefresh(true);
        XPLMUnregisterFlightLoopCallback(SceneLoader, nullptr);
        ResetStartupChain(false);
        ResetWindowRegistry();
        ResetAircraftRefreshState();
        ResetGameUpdateState();
        global_sim_aircraft() = AircraftData();
        global_game_aircraft() = AircraftData();
        BridgeTest::TearDown();
    }
    float Run() { return RefeshAirplaneData(5.0f, 5.0f, 0, nullptr); }
    // Runs until the nearby-airport resolution of the first run is through.
    void RunPastFirstSearch() {
        ASSERT_EQ(Run(), 5.0f);
        ASSERT_EQ(Run(), 0.2f);
    }
    std::string ErrorLog() const { return Read(PluginFile("error.log")); }

    struct Pos {
        double lat, lon, hdg;
    };
    // The game driver's side of the refresh; each call is noted.
    struct Driver : DriverOps {
        RefreshTest* t = nullptr;
        explicit Driver(RefreshTest* test) : t(test) {}
        void SetActLocationPos(double lat, double lon, double hdg) override {
            t->positions_.push_back({lat, lon, hdg});
            DriverOps::SetActLocationPos(lat, lon, hdg);
        }
        bool SetCalcLocData(double, double, std::vector<airport_location>& list) override {
            ++t->resolves_;
            t->resolved_list_ = list;
            if (t->resolve_throws_ == 1) throw std::runtime_error("resolver broke");
            if (t->resolve_throws_ == 2) throw ErrorList(77, "resolver refused");
            // Started on one call, finished on the next.
            t->resolving_ = !t->resolving_;
            return !t->resolving_;
        }
        void UpdateConditionClock(AircraftData&) override { ++t->wear_; }
        double UpdateGameTime(double s) override {
            t->game_time_.push_back(s);
            return t->unbooked_;
        }
        void SetCheckAbrechPeriode() override { ++t->billing_; }
        bool ChangeAirplane(AircraftData& rec) override {
            t->changed_.push_back(rec);
            if (t->changeBusy_ > 0) {
                --t->changeBusy_;
                return false;
            }
            rec.plane_id = 42;
            return true;
        }
        void SetAirplaneCondition(double) override { ++t->condition_; }
        void ResetAirplaneFailures(AircraftData&) override { ++t->failures_; }
        void ClearLegitCache() override { ++t->legit_; }
        bool GetLiveryData(uint32_t, uint32_t, int32_t& index, XString& reg) override {
            ++t->liveryReads_;
            if (t->liveryBusy_ > 0) {
                --t->liveryBusy_;
                return false;
            }
            index = t->livery_;
            reg = t->registration_;
            return true;
        }
        bool CheckIfMissions() override { return t->missions_; }
        void GetSceneLocationData(std::vector<SceneLocation>& out) override { out = t->locations_; }
    };

    XPLMPluginID plugin_ = XPLM_NO_PLUGIN_ID;
    bool resolving_ = false;
    int resolve_throws_ = 0;
    int resolves_ = 0, wear_ = 0, billing_ = 0, condition_ = 0, failures_ = 0, legit_ = 0;
    bool missions_ = false;
    std::vector<SceneLocation> locations_;
    int32_t livery_ = 0;
    int liveryBusy_ = 0;  // reads that meet a busy database
    int changeBusy_ = 0;  // model matches that meet a busy database
    int liveryReads_ = 0;
    XString registration_;
    std::vector<Pos> positions_;
    std::vector<airport_location> resolved_list_;
    std::vector<double> game_time_;
    double unbooked_ = 0.0;
    std::vector<AircraftData> changed_;
    plugintest::DriverFakes fakes_;
    Driver driver_{this};
    ScopedSeam<DriverOps> driver_seam_{driver_};
};

TEST_F(RefreshTest, IdlesWhileTheGameIsNotRunningOrStarting) {
    SetPlaneChanged(true);
    StartupChain().game_running = false;
    EXPECT_EQ(Run(), 10.0f);
    StartupChain().game_running = true;
    G_WRAPPER::SetInitRunning(true);
    EXPECT_EQ(Run(), 10.0f);
    G_WRAPPER::SetInitRunning(false);
    EXPECT_TRUE(IsPlaneChanged());
    SetPlaneChanged(false);
    EXPECT_EQ(resolves_, 0);
}

TEST_F(RefreshTest, FirstRunSearchesAtOnceAndTheNextComesBackAfterAFifthOfASecond) {
    SetPlaneChanged(true);
    EXPECT_EQ(Run(), 5.0f);
    EXPECT_FALSE(IsPlaneChanged());
    // No airport within 20 km: one entry with the aircraft's position.
    ASSERT_EQ(resolved_list_.size(), 1u);
    EXPECT_TRUE(resolved_list_[0].icao_nr.empty());
    EXPECT_EQ(resolved_list_[0].latitude, 47.0);
    EXPECT_EQ(resolved_list_[0].longitude, 8.0);
    EXPECT_EQ(wear_, 1);
    ASSERT_FALSE(positions_.empty());
    EXPECT_EQ(positions_.back().hdg, simhost::get_float("sim/flightmodel/position/mag_psi"));

    EXPECT_EQ(Run(), 0.2f);  // the resolution is taken over
    EXPECT_TRUE(NearbyAirports().empty());
    EXPECT_EQ(Run(), 5.0f);
    EXPECT_EQ(resolves_, 2);
    EXPECT_EQ(RefreshTimerState().nearby, 10.0f);
}

TEST_F(RefreshTest, AirportsNearbyAreHandedToTheResolver) {
    Write(root_ + "Custom Scenery/Test/Earth nav data/apt.dat",
          "I\n1100 Version\n\n1 400 0 0 LSZA Near\n1302 datum_lat 47.05\n1302 datum_lon 8.0\n99\n");
    ASSERT_TRUE(CheckNearbyAirports(true));
    ASSERT_EQ(resolved_list_.size(), 1u);
    EXPECT_EQ(resolved_list_[0].icao_nr, "LSZA");
    EXPECT_EQ(G_WRAPPER::CurrentAircraftPosition().latitude, 47.0);
}

TEST_F(RefreshTest, PausedRunsOnlyTheSceneCheck) {
    locations_.resize(1);
    locations_[0].latitude = 47.0;
    locations_[0].longitude = 8.0;
    locations_[0].fixed_scenes = {{9, 0}};
    simhost::set_int("sim/time/paused", 1);
    simhost::set_float("sim/flightmodel/position/groundspeed", 12.0f);
    EXPECT_EQ(Run(), 5.0f);
    EXPECT_EQ(fakes_.game.spawned, std::vector<uint32_t>{9});
    EXPECT_EQ(SceneTimer(), 5.0f);
    EXPECT_EQ(resolves_, 0);
    EXPECT_EQ(wear_, 0);
    EXPECT_EQ(global_sim_aircraft().groundspeed, 0.0);
    EXPECT_EQ(RefreshTimerState().fuel, 0.0f);

    simhost::set_int("sim/time/paused", 0);
    PauseMark() = true;
    RunPastFirstSearch();
    EXPECT_FALSE(PauseMark());
    EXPECT_EQ(global_sim_aircraft().groundspeed, 12.0);
    // The scene timer fires again above 30 s.
    for (int i = 0; i < 5; ++i) Run();
    EXPECT_EQ(fakes_.game.spawned.size(), 1u);
    EXPECT_EQ(fakes_.game.removed.size(), 0u);
}

TEST_F(RefreshTest, ReminderAndFuelTimers) {
    bool& missions = missions_;
    missions = true;
    simhost::set_float("sim/flightmodel/position/groundspeed", 3.0f);
    AircraftData& rec = global_sim_aircraft();
    rec.plane_id = 42;
    rec.max_fuel = 145.0f;
    LastFuelPlaneId() = 41;  // another aircraft: the first check records

    RunPastFirstSearch();  // reminder and fuel timers at 5
    EXPECT_EQ(Run(), 5.0f);  // neither fires at 5
    EXPECT_EQ(rec.act_fuel, 0.0f);
    EXPECT_EQ(Run(), 5.0f);  // fuel above 5, reminder not above 10
    EXPECT_EQ(rec.act_fuel, 145.0f);
    EXPECT_EQ(LastFuelPlaneId(), 42u);
    EXPECT_EQ(RefreshTimerState().fuel, 5.0f);
    EXPECT_TRUE(fakes_.shell.tabs.empty());
    EXPECT_EQ(Run(), 5.0f);
    ASSERT_EQ(fakes_.shell.tabs.size(), 1u);
    EXPECT_EQ(fakes_.shell.tabs[0], std::make_pair(56u, true));
    EXPECT_EQ(RefreshTimerState().reminder, 5.0f);

    // While the recorder runs there is no reminder.
    StartFlightRecorder("", nullptr, nullptr, "", nullptr, nullptr);
    for (int i = 0; i < 3; ++i) Run();
    StopFlightRecorder();
    EXPECT_EQ(fakes_.shell.tabs.size(), 1u);
}

TEST_F(RefreshTest, GameClockAndBilling) {
    StartGameClock();
    RunPastFirstSearch();
    EXPECT_EQ(billing_, 1);  // billing timer at exactly 0
    // Runs that end early for the nearby-airport resolution count nothing.
    for (int i = 0; i < 400 && game_time_.empty(); ++i) Run();
    // 905 s gathered: the game time advances once, billing a second time.
    ASSERT_EQ(game_time_.size(), 1u);
    EXPECT_EQ(game_time_[0], 905.0);
    EXPECT_EQ(billing_, 2);

    // Held: neither advances, but the billing timer keeps counting.
    SetGameClockHold(true);
    const float billingTimer = RefreshTimerState().billing;
    for (int i = 0; i < 200; ++i) {
        if (Run() != 5.0f) --i;
    }
    EXPECT_EQ(game_time_.size(), 1u);
    EXPECT_EQ(billing_, 2);
    EXPECT_EQ(RefreshTimerState().billing, billingTimer + 1000.0f);
    EXPECT_EQ(GameTimeAccumulator(), 1000.0f);

    // Without the clock the billing timer stands still.
    SetGameClockHold(false);
    ResetWindowRegistry();
    const float stood = RefreshTimerState().billing;
    Run();
    EXPECT_EQ(RefreshTimerState().billing, stood);
    EXPECT_EQ(billing_, 2);
}

TEST_F(RefreshTest, GameSecondsTheAccountCouldNotBookStayForTheNextTick) {
    StartGameClock();
    RunPastFirstSearch();
    unbooked_ = 905.0;  // an account operation runs: nothing booked
    for (int i = 0; i < 400 && game_time_.empty(); ++i) Run();
    ASSERT_EQ(game_time_.size(), 1u);
    EXPECT_GE(GameTimeAccumulator(), 905.0f);  // kept, plus this pass's seconds
    unbooked_ = 0.0;
    Run();
    ASSERT_EQ(game_time_.size(), 2u);
    EXPECT_GT(game_time_[1], 905.0);
    EXPECT_LT(GameTimeAccumulator(), 900.0f);  // booked: only this pass's seconds
}

TEST_F(RefreshTest, FailuresEndTheRunAndTheLoopGoesOn) {
    resolve_throws_ = 1;
    EXPECT_EQ(Run(), 5.0f);
    EXPECT_NE(ErrorLog().find("1912112302"), std::string::npos);
    EXPECT_NE(ErrorLog().find("RefeshAirplaneData(...)"), std::string::npos);

    resolve_throws_ = 2;
    const std::size_t before = ErrorLog().size();
    EXPECT_EQ(Run(), 5.0f);
    // Only the line the ErrorList wrote when it was made.
    const std::string added = ErrorLog().substr(before);
    EXPECT_NE(added.find("resolver refused"), std::string::npos);
    EXPECT_EQ(added.find("1912112302"), std::string::npos);
}

TEST_F(RefreshTest, TheLoopRunsInTheSimulatorOnlyWhenAllowed) {
    StartupChain().chain_active = true;
    StartAirplaneDataRefresh();  // not allowed: a forced position check only
    EXPECT_FALSE(IsAirplaneDataRefreshRunning());
    EXPECT_EQ(resolves_, 1);
    resolving_ = false;
    resolves_ = 0;

    StartupChain().chain_active = false;
    StartAirplaneDataRefresh();
    EXPECT_TRUE(IsAirplaneDataRefreshRunning());
    simhost::advance_seconds(11.0);
    EXPECT_GE(wear_, 2);
    StopAirplaneDataRefresh(true);
    EXPECT_FALSE(IsAirplaneDataRefreshRunning());
    const int runs = wear_;
    simhost::advance_seconds(11.0);
    EXPECT_EQ(wear_, runs);
}

TEST_F(RefreshTest, TheRecordFollowsTheLoadedAircraft) {
    const std::string zephyr = (testsupport::source_dir() /
                                "resources/sample-world/Aircraft/Zephyr 180/Zephyr180.acf").string();
    const std::string heron =
        (testsupport::source_dir() / "resources/sample-world/Aircraft/Heron 400/Heron400.acf").string();
    std::string error;
    ASSERT_TRUE(simhost::aircraft::load(zephyr, &error)) << error;
    simhost::set_int("sim/cockpit2/switches/beacon_on", 1);
    StopAirplaneDataRefresh(false);  // reads the model, starts the loop
    EXPECT_EQ(simhost::get_int("sim/cockpit2/switches/beacon_on"), 1);  // lights stay
    const AircraftData& rec = global_sim_aircraft();
    EXPECT_EQ(rec.file_name, "Zephyr180.acf");
    EXPECT_EQ(rec.folder_name, zephyr);
    EXPECT_EQ(rec.aircr_icao, "ZP18");
    EXPECT_EQ(rec.plane_description, "Zephyr 180 four-seat high-wing single");
    EXPECT_EQ(rec.aircr_author, "Zoltair sample fleet");
    EXPECT_EQ(rec.notes, "Sample aircraft of the stand-in world.");
    EXPECT_EQ(rec.max_weight, simhost::get_float("sim/aircraft/weight/acf_m_max"));
    EXPECT_NEAR(rec.max_weight, 2550 / 2.2046, 1.0);
    EXPECT_NEAR(rec.max_payload, rec.max_weight - rec.empty_weight - rec.max_fuel, 1e-3);
    EXPECT_EQ(rec.cruise_speed, simhost::get_float("sim/aircraft/view/acf_Vno"));
    EXPECT_EQ(G_WRAPPER::CurrentAircraftPosition().latitude,
              static_cast<double>(static_cast<float>(simhost::get_double("sim/flightmodel/position/latitude"))));
    ASSERT_EQ(changed_.size(), 1u);
    EXPECT_EQ(changed_[0].aircr_icao, "ZP18");
    EXPECT_EQ(rec.plane_id, 42);  // as the game driver recognised it
    EXPECT_TRUE(IsAirplaneDataRefreshRunning());

    ASSERT_TRUE(simhost::aircraft::load(heron, &error)) << error;
    RefreshAircraftModel(false, true);
    EXPECT_EQ(rec.file_name, "Heron400.acf");
    EXPECT_EQ(rec.aircr_icao, "HR40");
    EXPECT_EQ(rec.max_fuel, simhost::get_float("sim/aircraft/weight/acf_m_fuel_tot"));
    EXPECT_NEAR(rec.max_fuel, 2570 / 2.2046, 1.0);
    EXPECT_EQ(simhost::get_int("sim/cockpit2/switches/beacon_on"), 0);  // lights not set up for it
}

// A match of the loaded aircraft refused by a busy database is asked again
// in later frames; once matched, its lights and livery follow.
TEST_F(RefreshTest, ABusyModelMatchIsAskedAgainInALaterFrame) {
    const std::string heron =
        (testsupport::source_dir() / "resources/sample-world/Aircraft/Heron 400/Heron400.acf").string();
    std::string error;
    ASSERT_TRUE(simhost::aircraft::load(heron, &error)) << error;
    simhost::set_int("sim/cockpit2/switches/beacon_on", 1);
    changeBusy_ = 3;
    RefreshAircraftModel(false, true);
    EXPECT_EQ(changed_.size(), 1u);
    EXPECT_NE(global_sim_aircraft().plane_id, 42);
    EXPECT_EQ(simhost::get_int("sim/cockpit2/switches/beacon_on"), 1) << "lights wait for the match";
    simhost::advance_seconds(5.0);
    EXPECT_EQ(changed_.size(), 4u);
    EXPECT_EQ(global_sim_aircraft().plane_id, 42);
    EXPECT_EQ(simhost::get_int("sim/cockpit2/switches/beacon_on"), 0);
    EXPECT_EQ(liveryReads_, 1) << "the matched model's livery";
    simhost::advance_seconds(5.0);
    EXPECT_EQ(changed_.size(), 4u) << "no match after the one that succeeded";

    changeBusy_ = 100;
    const std::size_t before = ErrorLog().size();
    RefreshAircraftModel(false, false);
    simhost::advance_seconds(30.0);
    EXPECT_EQ(changed_.size(), 4u + 1 + 20);
    EXPECT_NE(ErrorLog().substr(before).find("2612180031"), std::string::npos);
}

TEST_F(RefreshTest, StateOfANewlyLoadedAircraft) {
    const std::string zephyr = (testsupport::source_dir() /
                                "resources/sample-world/Aircraft/Zephyr 180/Zephyr180.acf").string();
    ASSERT_TRUE(simhost::aircraft::load(zephyr));
    StartupChain().game_ready = false;
    ApplyAirplaneState(5, false, false);
    EXPECT_EQ(legit_, 0);
    StartupChain().game_ready = true;

    // The game's aircraft is another one: no owner.
    global_game_aircraft().file_name = "Other.acf";
    global_game_aircraft().owner_id = 9;
    EXPECT_TRUE(CheckLoadedAircraft());
    EXPECT_EQ(changed_.size(), 1u);  // read because plane_id was 0
    EXPECT_EQ(global_sim_aircraft().owner_id, 0u);
    EXPECT_EQ(G_WRAPPER::GetAirplaneOwner(), 0u);
    EXPECT_EQ(global_sim_aircraft().tank_fuel.size(), 9u);
    EXPECT_GT(global_sim_aircraft().act_fuel, 0.0f);
    EXPECT_EQ(condition_, 0);
    EXPECT_EQ(failures_, 0);
    EXPECT_EQ(legit_, 1);

    // The same aircraft as the game's: its owner, condition and failures.
    global_game_aircraft().file_name = "Zephyr180.acf";
    global_game_aircraft().owner_id = 9;
    G_WRAPPER::SetMaintenanceEnabled(true);
    EXPECT_FALSE(CheckLoadedAircraft());
    EXPECT_EQ(global_sim_aircraft().owner_id, 9u);
    EXPECT_EQ(G_WRAPPER::GetAirplaneOwner(), 9u);
    EXPECT_EQ(condition_, 1);
    EXPECT_EQ(failures_, 1);
    EXPECT_EQ(changed_.size(), 1u);

    global_sim_aircraft().is_rep = true;  // the maintenance plug-in handles failures
    ApplyAirplaneState(9, false, false);
    EXPECT_EQ(failures_, 1);
    EXPECT_EQ(legit_, 3);
}

TEST_F(RefreshTest, LiveryIsSteppedByCommandsAndThePendingIndexServesOnce) {
    livery_ = 3;
    SelectLivery(42, 9);
    EXPECT_EQ(simhost::command_runs("sim/operation/next_livery"), 3);
    EXPECT_EQ(GetLiveryIndex(), 3);
    SelectLivery(42, 9);  // already there
    EXPECT_EQ(simhost::command_runs("sim/operation/next_livery"), 3);
    EXPECT_EQ(simhost::command_runs("sim/operation/prev_livery"), 0);

    livery_ = 0;
    SetStoredLiveryIndex(1);
    SelectLivery(42, 9);
    EXPECT_EQ(simhost::command_runs("sim/operation/prev_livery"), 2);
    EXPECT_EQ(GetLiveryIndex(), 1);
    EXPECT_EQ(GetStoredLiveryIndex(), -1);
    SelectLivery(42, 9);
    EXPECT_EQ(simhost::command_runs("sim/operation/prev_livery"), 2);
}

// A livery read that meets a busy database is asked again in later frames,
// the stored index kept for it; after twenty busy reads it gives up with an
// error line and leaves the livery as the simulator shows it.
TEST_F(RefreshTest, ABusyLiveryReadIsAskedAgainInALaterFrame) {
    livery_ = 0;
    SetStoredLiveryIndex(2);
    liveryBusy_ = 3;
    SelectLivery(42, 9);
    EXPECT_EQ(liveryReads_, 1);
    EXPECT_EQ(GetLiveryIndex(), 0) << "nothing chosen yet";
    EXPECT_EQ(GetStoredLiveryIndex(), 2) << "kept for the next read";
    simhost::advance_seconds(5.0);
    EXPECT_EQ(liveryReads_, 4);
    EXPECT_EQ(GetLiveryIndex(), 2);
    EXPECT_EQ(GetStoredLiveryIndex(), -1);
    simhost::advance_seconds(5.0);
    EXPECT_EQ(liveryReads_, 4) << "no read after the one that succeeded";

    livery_ = 3;
    liveryBusy_ = 100;
    const std::size_t before = ErrorLog().size();
    SelectLivery(42, 9);
    simhost::advance_seconds(30.0);
    EXPECT_EQ(liveryReads_, 4 + 1 + 20);
    EXPECT_EQ(GetLiveryIndex(), 2) << "left as shown";
    EXPECT_NE(ErrorLog().substr(before).find("2612200101"), std::string::npos);
}

TEST_F(RefreshTest, RegistrationsAreWrittenLiterallyUpToThirtyNineBytesOfWholeCharacters) {
    // The registration is writable in the simulator.
    simhost::define_dataref("sim/aircraft/view/acf_tailnum", xplmType_Data, 40, true);
    FindSimDataRefs();
    const XString longName(45, 'A');
    SetTailNumber(longName);
    EXPECT_EQ(simhost::get_bytes("sim/aircraft/view/acf_tailnum").c_str(), std::string(39, 'A'));
    // Cut on a character boundary: a letter that would end past byte 39
    // is left out whole.
    const struct {
        std::string registration;
        std::string held;
    } cuts[] = {
        {std::string(38, 'B') + "\xC3\x84", std::string(38, 'B')},
        {std::string(37, 'B') + "\xC3\x84", std::string(37, 'B') + "\xC3\x84"},
        {std::string(36, 'B') + "\xF0\x9F\x9B\xAB", std::string(36, 'B')},
        {std::string(38, 'B') + "\xC4", std::string(38, 'B') + "\xC4"},
    };
    for (const auto& c : cuts) {
        SetTailNumber(c.registration);
        EXPECT_EQ(simhost::get_bytes("sim/aircraft/view/acf_tailnum").c_str(), c.held) << c.registration;
    }
    registration_ = "HB-%s%d%%";
    SelectLivery(42, 9);
    EXPECT_EQ(simhost::get_bytes("sim/aircraft/view/acf_tailnum").c_str(), std::string("HB-%s%d%%"));
    const int writes = simhost::dataref_write_count("sim/aircraft/view/acf_tailnum");
    SetTailNumber("");
    SetTailNumber(XString(1, '\0'));
    EXPECT_EQ(simhost::dataref_write_count("sim/aircraft/view/acf_tailnum"), writes);
}

TEST_F(RefreshTest, SceneLoaderRunsUntilNoSceneIsLeftAndSurvivesFailures) {
    fakes_.game.scenes_left = 3;
    StartSceneLoader();
    simhost::advance_seconds(0.9);
    EXPECT_EQ(fakes_.game.scene_loads, 0);
    simhost::advance_seconds(10.0);
    EXPECT_EQ(fakes_.game.scene_loads, 3);

    // The ended loader starts again, once however often it is asked.
    fakes_.game.scenes_left = 2;
    StartSceneLoader();
    StartSceneLoader();
    simhost::advance_seconds(10.0);
    EXPECT_EQ(fakes_.game.scene_loads, 5);

    fakes_.game.throw_on_load = true;
    EXPECT_EQ(SceneLoader(0, 0, 0, nullptr), 1.5f);
    EXPECT_NE(ErrorLog().find("2006031421"), std::string::npos);
    EXPECT_NE(ErrorLog().find("SceneLoader(...)"), std::string::npos);
}

}  // namespace
