// The flight recorder on the stand-in simulator: a fake game object that
// answers the runway checks and records the driver calls, fake shell
// services over the simulator's fuel data, and a monotonic clock that
// follows the simulated time.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "core/clock.h"
#include "game/game_control.h"
#include "game/game_object.h"
#include "game/settings.h"
#include "game/shell_link.h"
#include "plugin/aircraft_refresh.h"
#include "plugin/flight_phase.h"
#include "plugin/flight_recorder.h"
#include "plugin/flight_session.h"
#include "plugin/game_update.h"
#include "plugin_fixture.h"
#include "support/idle_game_object.h"
#include "support/seams.h"
#include "support/shell_stand_in.h"

namespace plugintest {

struct RunwayAnswer {
    bool on_runway = false;
    bool zone = false;
    bool data = false;
    bool helipad = false;
};

struct GameProbe {
    std::vector<std::string> calls;
    std::vector<FlightSessionData> finished;
    std::function<RunwayAnswer(double lat, double lon)> runway;
    bool touchdown_airport = true;
    int position_checks = 0;
};

class FakeGame : public testsupport::IdleGameObject {
public:
    explicit FakeGame(GameProbe* probe) : p_(probe) {}

    bool IsOnMissionAirport(double lat, double lon, uint8_t* zone, uint8_t* data, uint8_t* helipad) override
    {
        ++p_->position_checks;
        RunwayAnswer a = p_->runway ? p_->runway(lat, lon) : RunwayAnswer{};
        *zone = a.zone;
        *data = a.data;
        *helipad = a.helipad;
        return a.on_runway;
    }
    bool CheckLocationIcao(double, double) override { return p_->touchdown_airport; }
    void SetTakenOff() override { p_->calls.push_back("takeoff"); }
    void SetLanded(double) override { p_->calls.push_back("landing"); }
    void SetArrived(const FlightSessionData& data) override
    {
        p_->calls.push_back("finished");
        p_->finished.push_back(data);
    }
    void ShowTablet() override { p_->calls.push_back("taxi"); }

private:
    GameProbe* p_;
};

// Records the tablet pages the driver opens; tells whether the user
// aircraft is unloaded.
class TabletShell : public ShellStandIn {
public:
    std::vector<uint32_t> tabs;
    bool plane_changed = false;
    void ShowTabletTab(uint32_t tab, bool) override { tabs.push_back(tab); }
    bool IsPlaneChanged() override { return plane_changed; }
};

class RecorderTest : public BridgeTest {
protected:
    void SetUp() override
    {
        BridgeTest::SetUp();
        InstallGame();
    }
    void InstallGame()
    {
        factory_seam_.emplace(factory_);
        G_WRAPPER::ReplaceGameObject(DataCont(), 0);
        InstallShellStandIn(&shell_);
        G_WRAPPER::SetAccountCache(1, 80, "", "");
        G_WRAPPER::SetNoHeliRunwayCalc(false);

        AircraftData& a = global_sim_aircraft();
        a = AircraftData();
        a.plane_id = 42;
        // As the aircraft-model read fills them from the simulator.
        a.max_fuel = simhost::get_float("sim/aircraft/weight/acf_m_fuel_tot");
        a.max_weight = simhost::get_float("sim/aircraft/weight/acf_m_max");
        a.max_speed = simhost::get_float("sim/aircraft/view/acf_Vne");
        a.dmms_speed = 105.0f;
        a.vskts = 48.0f;
        a.has_beacon = a.has_strobes = a.has_nav = a.has_landing = a.has_taxi = true;
        global_game_aircraft() = a;

        zclock::SetSteadyNsForTest(1000000000);
        clock_hook_ = simhost::add_frame_hook(simhost::FramePhase::Physics, [] {
            zclock::AdvanceSteadyNsForTest(static_cast<int64_t>(simhost::config().frame_seconds * 1e9));
        });
    }
    void TearDown() override
    {
        StopFlightRecorder();
        ResetFlightRecorderState();
        StopAirplaneDataRefresh(true);
        ResetAircraftRefreshState();
        ResetGameUpdateState();
        G_WRAPPER::DestroyGameObject();
        factory_seam_.reset();
        InstallShellStandIn(nullptr);
        zclock::UseSystemClocks();
        BridgeTest::TearDown();
    }

    void StartLeg()
    {
        const double lat1 = 46.9136, lon1 = 7.4990, lat2 = 46.2193, lon2 = 7.3270;
        StartFlightRecorder("LSZB", &lat1, &lon1, "LSGS", &lat2, &lon2);
    }

    // Simulator values of one pass (the flight model overwrites them on
    // the next frame, so passes are called directly).
    struct Flight {
        float agl = 0.0f;
        float gs = 0.0f;         // m/s
        float tas = 0.0f;        // m/s
        float vs = 0.0f;         // m/s, up positive
        float fuel_flow = 0.0f;  // kg/s of engine 1
        float bank = 0.0f;
        float slip = 0.0f;
        float flaps = 0.0f;
        float ias = 0.0f;
    };
    static void Set(const Flight& f)
    {
        simhost::set_float("sim/flightmodel/position/y_agl", f.agl);
        simhost::set_int("sim/flightmodel/failures/onground_any", f.agl <= 0.0f ? 1 : 0);
        simhost::set_float("sim/flightmodel/position/groundspeed", f.gs);
        simhost::set_float("sim/flightmodel/position/true_airspeed", f.tas);
        simhost::set_float("sim/flightmodel/position/vh_ind", f.vs);
        simhost::set_floats("sim/flightmodel/engine/ENGN_FF_", {f.fuel_flow});
        simhost::set_float("sim/flightmodel/position/phi", f.bank);
        simhost::set_float("sim/flightmodel/misc/slip", f.slip);
        simhost::set_float("sim/cockpit2/controls/flap_handle_request_ratio", f.flaps);
        simhost::set_float("sim/flightmodel2/misc/yaw_string_airspeed", f.ias);
    }
    // One recorder pass after e seconds (the monotonic clock moves along).
    float Pass(const Flight& f, float e = 1.0f)
    {
        Set(f);
        zclock::AdvanceSteadyNsForTest(static_cast<int64_t>(e * 1e9));
        return FlightRecorder(e, e, 0, nullptr);
    }
    static void Light(const char* name, bool on)
    {
        simhost::set_int(std::string("sim/cockpit2/switches/") + name, on ? 1 : 0);
    }
    static void LocalTime(int hour, int minute)
    {
        simhost::set_float("sim/time/local_time_sec", static_cast<float>(hour * 3600 + minute * 60));
    }

    static FlightSessionData& Record() { return global_flight_session(); }
    static bool HasEvent(int code, int* points = nullptr)
    {
        for (const FlightEvent& e : GetFlightSessionList()) {
            if (e.rating_type == code) {
                if (points) *points = e.points;
                return true;
            }
        }
        return false;
    }

    GameProbe game_;
    TabletShell shell_;
    testsupport::GameFactoryOf factory_{[this] { return std::make_unique<FakeGame>(&game_); }};
    std::optional<ScopedSeam<GameObjectFactory>> factory_seam_;
    int clock_hook_ = 0;
};

}  // namespace plugintest
