// An owned aircraft in the stand-in simulator with the game's databases:
// a failure the bridge sets is recorded and set again when the aircraft's
// state is applied anew; its condition comes back too; the game's fuel
// corrections reach the tanks.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "database/startup_env.h"
#include "game/fake_ledger.h"
#include "game/aircraft_condition.h"
#include "game/payload_fuel.h"
#include "game/session_state.h"
#include "game/settings.h"
#include "game/worker_callbacks.h"
#include "plugin/aircraft_refresh.h"
#include "plugin/failures.h"
#include "plugin/fuel_payload.h"
#include "plugin/seams.h"
#include "plugin/startup_chain.h"
#include "plugin_fixture.h"
#include "simhost/host.h"

namespace {

std::vector<float> nine(std::vector<float> v)
{
    v.resize(9, 0.0f);
    return v;
}

class AircraftStateReloadTest : public plugintest::BridgeTest {
protected:
    void SetUp() override
    {
        StartSim(11);  // every failure of the table exists
        env_.emplace();
        env_->FreshInstall();
        G_WRAPPER::ResetDriverState();
        env_->Insert(GAME_DATA, "ts_account", {{"account_id", "1"}, {"active", "1"}, {"account_amount", "1000.0"}});
        env_->Insert(GAME_DATA, "ts_planes", {{"plane_id", "42"}});
        env_->Insert(GAME_DATA, "ts_planes_ownership", {{"owner_id", "7"}, {"plane_id", "42"}, {"account_id", "1"}});
        env_->Insert(GAME_DATA, "ts_planes_condition",
                     {{"owner_id", "7"}, {"plane_id", "42"}, {"account_id", "1"}, {"cond_powerplant", "90"},
                      {"cond_controls", "90"}, {"cond_gear", "45"}, {"cond_cabin", "90"}, {"cond_fuselage", "90"},
                      {"cond_electric", "90"}, {"gear_h", "7"}});
        G_WRAPPER::SetActiveAccountId(1);
        G_WRAPPER::SetMaintenanceEnabled(true);
        G_WRAPPER::SetEnableXPlaneFailures(true);
        InstallSeams();
        ResetStartupChain(false);
        StartupChain().game_running = true;
        StartupChain().game_ready = true;
        AircraftData owned;
        owned.plane_id = 42;
        owned.owner_id = 7;
        global_game_aircraft() = owned;
        global_sim_aircraft() = owned;
        ForgetFailureDataRefs();
        FindFailureDataRefs();
    }
    void TearDown() override
    {
        ForgetFailureDataRefs();
        RemoveSeams();
        ResetStartupChain(false);
        global_game_aircraft() = AircraftData();
        global_sim_aircraft() = AircraftData();
        G_WRAPPER::ResetDriverState();
        env_.reset();
        BridgeTest::TearDown();
    }
    static int DoorFailure() { return simhost::get_int("sim/operation/failures/rel_door_open"); }
    std::string Failures() const
    {
        return env_->One(GAME_DATA, "SELECT COALESCE(group_concat(failure_id || ':' || status), '') FROM "
                                    "tb_planes_failures");
    }

    std::optional<starttest::StartupEnv> env_;
};

TEST_F(AircraftStateReloadTest, AFailureSetThroughTheBridgeIsRecordedAndSetAgainAfterAReload)
{
    SetSimFailure(global_sim_aircraft(), *FindFailureByName("rel_door_open"), kFailureModeInoperative, true);
    EXPECT_EQ(DoorFailure(), kFailureModeInoperative);
    EXPECT_EQ(Failures(), "2:0");

    // The aircraft is loaded again: the simulator starts with it working.
    simhost::set_int("sim/operation/failures/rel_door_open", kFailureModeWorking);
    G_WRAPPER::ResetAircraftConditionState();
    ApplyAirplaneState(7, false, false);
    EXPECT_EQ(DoorFailure(), kFailureModeInoperative);
    EXPECT_EQ(Failures(), "2:0") << "applied again, not recorded again";
    EXPECT_EQ(G_WRAPPER::GetConditionValues()[2], 45.0);
    EXPECT_EQ(G_WRAPPER::GetConditionCountdowns()[2], 7.0);

    // Without maintenance the stored failures are not applied.
    simhost::set_int("sim/operation/failures/rel_door_open", kFailureModeWorking);
    G_WRAPPER::SetMaintenanceEnabled(false);
    ApplyAirplaneState(7, false, false);
    EXPECT_EQ(DoorFailure(), kFailureModeWorking);
}

TEST_F(AircraftStateReloadTest, TheGamesFuelReachesTheTanksAndTheCurrentRecord)
{
    simhost::set_floats("sim/flightmodel/weight/m_fuel", nine({50.0f, 10.0f}));
    simhost::set_float("sim/flightmodel/weight/m_fuel_total", 60.0f);
    EXPECT_EQ(G_WRAPPER::GetActFuel(), 60.0f);
    AddFuelLoad(-30.0);
    EXPECT_EQ(simhost::get_floats("sim/flightmodel/weight/m_fuel"), nine({30.0f, 0.0f}));
    AddFuelLoad(-100.0);
    EXPECT_EQ(simhost::get_floats("sim/flightmodel/weight/m_fuel"), nine({}));

    G_WRAPPER::SetFuelDelta(321.5f);
    EXPECT_EQ(global_game_aircraft().act_fuel, 321.5f);

    // The leg's end stores the simulator's fuel of the owned aircraft.
    simhost::set_floats("sim/flightmodel/weight/m_fuel", nine({20.0f, 25.5f}));
    simhost::set_float("sim/flightmodel/weight/m_fuel_total", 45.5f);
    std::vector<float> tanks;
    EXPECT_EQ(G_WRAPPER::UpdateAirplaneFuel(tanks), 45.5f);
    EXPECT_EQ(env_->One(GAME_DATA, "SELECT act_fuel FROM ts_planes_ownership WHERE owner_id = 7"), "45.5");
    std::vector<float> stored;
    G_WRAPPER::ResetAirplaneFuel(global_game_aircraft(), 7, stored);
    EXPECT_EQ(stored.size(), 9u);
}

TEST_F(AircraftStateReloadTest, AGroundRefuelSeenByTheFuelWatchIsBilledOnceAndStored)
{
    ledgertest::FakeLedger ledger;
    ScopedSeam<EconomyPort> seam(ledger);
    env_->Exec(GAME_DATA, "UPDATE ts_planes_ownership SET act_fuel = 100 WHERE owner_id = 7");
    AircraftData& rec = global_sim_aircraft();
    rec.max_weight = 3000.0f;
    rec.max_fuel = 145.0f;
    rec.act_fuel = 100.0f;
    rec.tank_fuel = nine({50.0f, 50.0f});
    LastFuelPlaneId() = 42;
    simhost::set_int("sim/flightmodel/failures/onground_any", 1);
    simhost::set_floats("sim/flightmodel/weight/m_fuel", nine({70.0f, 70.0f}));
    simhost::set_float("sim/flightmodel/weight/m_fuel_total", 140.0f);

    RefeshFuelData(false, 5.0f);
    RefeshFuelData(false, 5.0f);
    ASSERT_EQ(ledger.Calls().size(), 1u);
    EXPECT_EQ(ledger.Calls()[0].method, "SetFuelInvoice");
    EXPECT_EQ(env_->One(GAME_DATA, "SELECT account_amount FROM ts_account"), "990.0");
    EXPECT_EQ(env_->One(GAME_DATA, "SELECT act_fuel FROM ts_planes_ownership WHERE owner_id = 7"), "140.0");
    EXPECT_EQ(env_->One(GAME_DATA, "SELECT group_concat(fuel_weight, ' ') FROM ts_plane_fuel WHERE tank_idx <= 3"),
              "70.0 70.0 0.0");
}

}  // namespace
