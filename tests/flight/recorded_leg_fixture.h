// What the tests that fly a leg with the stand-in's flight model share: the
// shell's real flight recorder, and running the simulator to a game state.
#pragma once

#include <gtest/gtest.h>

#include <thread>

#include "core/clock.h"
#include "flight_fixture.h"
#include "game/flight/game_logic.h"
#include "game/game_control.h"
#include "plugin/navaid_search.h"
#include "plugin/flight_recorder.h"
#include "plugin/flight_session.h"
#include "plugin/recorder_status.h"
#include "XPLMPlanes.h"
#include "simhost/host.h"

namespace flighttest {

// Loads the sample single as the user's aircraft and resets its record to
// the model's fuel, weight and speed limits, as the aircraft-model read
// fills them; callers add what they need and hand it to the game.
inline AircraftData& LoadSampleSingle() {
    XPLMSetUsersAircraft((simhost::root() / "Aircraft/Zephyr 180/Zephyr180.acf").c_str());
    AircraftData& a = global_sim_aircraft();
    a = AircraftData();
    a.plane_id = 7;
    a.max_fuel = simhost::get_float("sim/aircraft/weight/acf_m_fuel_tot");
    a.max_weight = simhost::get_float("sim/aircraft/weight/acf_m_max");
    a.max_speed = simhost::get_float("sim/aircraft/view/acf_Vne");
    a.weight_working = true;
    return a;
}

// The shell's recorder, as the plug-in hands it to the driver.
struct RecorderShell : FlightShell {
    void StartFlightRecorder(const ActiveLegInfo& leg) override {
        ::StartFlightRecorder(leg.icao_from, &leg.lat_from, &leg.lon_from, leg.icao_to, &leg.lat_to,
                              &leg.lon_to);
    }
    void StopFlightRecorder(uint64_t) override { ::StopFlightRecorder(); }
    bool IsFlightRecorderRunning() override { return ::IsFlightRecorderRunning(); }
    void GetFlightSessionData(FlightSessionData& out) override { ::GetFlightSessionData(out); }
    float GetStartYAgl() override { return ::GetStartYAgl(); }
    // The simulator's navigation data, as the plug-in's shell gives it.
    void GetNearbyAirportNavaids(const double* lat, const double* lon, std::vector<airport_location>& out,
                                 double maxKm) override {
        ::GetNearbyAirportNavaids(lat, lon, out, maxKm);
    }
};

// Runs the simulator until the game state is reached (within limitSeconds of
// simulated time), then a further 1.05 s so the state's page is shown.
inline void RunUntilState(int32_t state, double limitSeconds) {
    for (double t = 0; t < limitSeconds && G_WRAPPER::GetGameState() != state; t += 0.1) {
        simhost::advance_seconds(0.1);
        // The car's route is searched on a thread in real time.
        // So is the leg's completion.
        while (GameLogic::IsRouteCalcPending() || GameLogic::IsSettlePending()) std::this_thread::yield();
    }
    simhost::advance_seconds(1.05);
    ASSERT_EQ(G_WRAPPER::GetGameState(), state);
}

// The game object made by the real factory, and the test clock stepped with
// every simulated frame. Stop() ends the flight and removes both.
class FlownGame {
public:
    void Start() {
        Seam<GameObjectFactory>::Install(&factory_);
        zclock::SetSteadyNsForTest(1000000000);
        clockHook_ = simhost::add_frame_hook(simhost::FramePhase::Physics, [] {
            zclock::AdvanceSteadyNsForTest(static_cast<int64_t>(simhost::config().frame_seconds * 1e9));
        });
    }
    void Stop() {
        simhost::remove_frame_hook(clockHook_);
        ::StopFlightRecorder();
        ResetFlightRecorderState();
        G_WRAPPER::DestroyGameObject();
        Seam<GameObjectFactory>::Install(nullptr);
        global_sim_aircraft() = AircraftData();
    }

private:
    GameLogicFactory factory_;
    int clockHook_ = 0;
};

}  // namespace flighttest
