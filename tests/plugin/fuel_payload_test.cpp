#include <numeric>
#include <vector>

#include "game/driver_links.h"
#include "plugin/aircraft_refresh.h"
#include "plugin/flight_session.h"
#include "plugin/fuel_jump.h"
#include "plugin/fuel_payload.h"
#include "plugin_fixture.h"
#include "shell_bridge_fakes.h"
#include "support/seams.h"

namespace {

using plugintest::BridgeTest;

std::vector<float> nine(std::vector<float> v) {
    v.resize(9, 0.0f);
    return v;
}

class FuelTest : public BridgeTest {
protected:
    struct Bill {
        uint32_t plane = 0, owner = 0;
        double fuel = 0.0;
        int32_t engine = 0;
    };

    void SetUp() override {
        BridgeTest::SetUp();
        ResetAircraftRefreshState();
        AircraftData& rec = global_sim_aircraft();
        rec = AircraftData();
        rec.plane_id = 7;
        rec.owner_id = 3;
        rec.engine_type = 2;
        rec.max_weight = 3000.0f;
        rec.max_fuel = 145.0f;
        rec.act_fuel = 100.0f;
        rec.tank_fuel = nine({50.0f, 50.0f});
        LastFuelPlaneId() = 7;
        global_flight_session().fuel_total = 100.0f;

        // 40 kg more than recorded.
        SetSimFuel({70.0f, 70.0f});
    }
    void TearDown() override {
        ResetAircraftRefreshState();
        global_sim_aircraft() = AircraftData();
        BridgeTest::TearDown();
    }
    static void SetSimFuel(const std::vector<float>& tanks) {
        simhost::set_floats("sim/flightmodel/weight/m_fuel", nine(tanks));
        simhost::set_float("sim/flightmodel/weight/m_fuel_total",
                           std::accumulate(tanks.begin(), tanks.end(), 0.0f));
    }
    static void SetFlow(float kgPerSecond) {
        simhost::set_floats("sim/flightmodel/engine/ENGN_FF_", {kgPerSecond});
    }
    static void SetOnGround(bool onGround) {
        simhost::set_int("sim/flightmodel/failures/onground_any", onGround ? 1 : 0);
    }

    plugintest::DriverFakes fakes_;
    std::vector<Bill> bills_;
    bool bill_accepted_ = true;
    // The game driver's fuel billing; each bill is noted.
    struct Billing : DriverOps {
        FuelTest* t = nullptr;
        explicit Billing(FuelTest* test) : t(test) {}
        bool SetRefuelInvoice(uint32_t plane, uint32_t owner, double fuel, int32_t engine,
                              std::vector<float>&) override {
            t->bills_.push_back({plane, owner, fuel, engine});
            return t->bill_accepted_;
        }
    } billing_{this};
    ScopedSeam<DriverOps> billing_seam_{billing_};
};

TEST_F(FuelTest, CheckFuelDataLogsADiscrepancyOfOneHundredthOrMore) {
    simhost::set_float("sim/flightmodel/weight/m_fuel_total", 500.0f);
    simhost::set_floats("sim/flightmodel/weight/m_fuel", nine({250.0f, 249.995f}));
    float total = 0.0f;
    std::vector<float> tanks{1.0f};
    EXPECT_EQ(CheckFuelData(total, tanks), 500.0f);
    EXPECT_EQ(total, 500.0f);
    EXPECT_EQ(tanks, nine({250.0f, 249.995f}));
    EXPECT_EQ(Read(PluginFile("event.log")).find("Fuel Discrepancy"), std::string::npos);

    simhost::set_floats("sim/flightmodel/weight/m_fuel", nine({250.0f, 249.98f}));
    CheckFuelData(total, tanks);
    const std::string log = Read(PluginFile("event.log"));
    EXPECT_NE(log.find("Fuel Discrepancy: Total - 500"), std::string::npos) << log;
    EXPECT_NE(log.find("00 vs. single tank value - 499"), std::string::npos) << log;
    EXPECT_NE(log.find("98\n"), std::string::npos) << log;
}

TEST_F(FuelTest, AJumpInTheAirIsUndoneAndOpensTheTablet) {
    SetOnGround(false);
    SetFlow(0.2f);  // allowance 2 kg in 5 s, tolerance 5 kg
    RefeshFuelData(false, 5.0f);
    EXPECT_EQ(simhost::get_floats("sim/flightmodel/weight/m_fuel"), nine({50.0f, 50.0f}));
    EXPECT_EQ(global_sim_aircraft().act_fuel, 100.0f);
    EXPECT_TRUE(bills_.empty());
    ASSERT_EQ(fakes_.shell.tabs.size(), 1u);
    EXPECT_EQ(fakes_.shell.tabs[0], std::make_pair(54u, true));
    // Not recorded.
    EXPECT_EQ(global_flight_session().fuel_total, 100.0f);
}

TEST_F(FuelTest, EnginesRunningOnTheGroundUndoUnlessForced) {
    SetOnGround(true);
    SetFlow(0.01f);
    RefeshFuelData(false, 5.0f);
    EXPECT_EQ(global_sim_aircraft().act_fuel, 100.0f);
    EXPECT_TRUE(bills_.empty());

    SetSimFuel({70.0f, 70.0f});
    RefeshFuelData(true, 0.0f);  // the recorder at engine start
    ASSERT_EQ(bills_.size(), 1u);
    EXPECT_EQ(global_sim_aircraft().act_fuel, 140.0f);
}

TEST_F(FuelTest, WithoutStoredTanksTheSimulatorsTanksAreTaken) {
    SetOnGround(false);
    global_sim_aircraft().tank_fuel.clear();
    RefeshFuelData(false, 5.0f);
    EXPECT_EQ(global_sim_aircraft().tank_fuel, nine({70.0f, 70.0f}));
    EXPECT_EQ(global_sim_aircraft().act_fuel, 140.0f);
    EXPECT_EQ(simhost::get_floats("sim/flightmodel/weight/m_fuel"), nine({70.0f, 70.0f}));
    EXPECT_EQ(global_flight_session().fuel_total, 100.0f);
}

TEST_F(FuelTest, AGroundRefuelIsBilledAndRecorded) {
    SetOnGround(true);
    RefeshFuelData(false, 5.0f);
    ASSERT_EQ(bills_.size(), 1u);
    EXPECT_EQ(bills_[0].plane, 7u);
    EXPECT_EQ(bills_[0].owner, 3u);
    EXPECT_EQ(bills_[0].fuel, 140.0);
    EXPECT_EQ(bills_[0].engine, 2);
    EXPECT_TRUE(fakes_.shell.tabs.empty());
    EXPECT_EQ(global_sim_aircraft().act_fuel, 140.0f);
    EXPECT_EQ(global_flight_session().fuel_total, 140.0f);
    EXPECT_EQ(LastFuelPlaneId(), 7u);
}

// Emptied tanks are recorded as 0 kg; a fill on the ground after that is
// billed like any other, while in the air it is still only recorded.
TEST_F(FuelTest, AGroundFillAfterTheTanksWereEmptiedIsBilled) {
    SetOnGround(true);
    SetSimFuel({0.0f, 0.0f});
    RefeshFuelData(false, 5.0f);
    ASSERT_EQ(bills_.size(), 1u);
    EXPECT_EQ(bills_[0].fuel, 0.0);
    EXPECT_EQ(global_sim_aircraft().act_fuel, 0.0f);

    SetSimFuel({70.0f, 70.0f});
    RefeshFuelData(false, 5.0f);
    ASSERT_EQ(bills_.size(), 2u);
    EXPECT_EQ(bills_[1].fuel, 140.0);
    EXPECT_EQ(global_sim_aircraft().act_fuel, 140.0f);
    EXPECT_EQ(global_flight_session().fuel_total, 140.0f);

    global_sim_aircraft().act_fuel = 0.0f;
    SetOnGround(false);
    SetSimFuel({60.0f, 60.0f});
    RefeshFuelData(false, 5.0f);
    EXPECT_EQ(bills_.size(), 2u);
    EXPECT_EQ(global_sim_aircraft().act_fuel, 120.0f);
    EXPECT_TRUE(fakes_.shell.tabs.empty());
}

TEST_F(FuelTest, ARefusedBillOpensTheTabletAndTheFuelIsRecordedAllTheSame) {
    SetOnGround(true);
    bill_accepted_ = false;
    RefeshFuelData(false, 5.0f);
    ASSERT_EQ(bills_.size(), 1u);
    ASSERT_EQ(fakes_.shell.tabs.size(), 1u);
    EXPECT_EQ(fakes_.shell.tabs[0].first, 55u);
    EXPECT_EQ(global_sim_aircraft().act_fuel, 140.0f);
}

TEST_F(FuelTest, AnAircraftWithoutOwnerTakesTheFuelUnbilled) {
    SetOnGround(true);
    global_sim_aircraft().owner_id = 0;
    RefeshFuelData(false, 5.0f);
    EXPECT_TRUE(bills_.empty());
    EXPECT_EQ(global_sim_aircraft().act_fuel, 140.0f);
    EXPECT_EQ(global_sim_aircraft().tank_fuel, nine({70.0f, 70.0f}));
    EXPECT_EQ(global_flight_session().fuel_total, 100.0f);
}

TEST_F(FuelTest, ChangesThatNeedNoTestAreOnlyRecorded) {
    SetOnGround(false);
    // Another aircraft was loaded: whatever the fuel, it is recorded.
    LastFuelPlaneId() = 6;
    RefeshFuelData(false, 5.0f);
    EXPECT_EQ(global_sim_aircraft().act_fuel, 140.0f);
    EXPECT_EQ(global_flight_session().fuel_total, 140.0f);
    EXPECT_EQ(LastFuelPlaneId(), 7u);
    // A plausible burn in the air is recorded too.
    SetFlow(0.2f);
    SetSimFuel({68.0f, 68.0f});
    RefeshFuelData(false, 10.0f);
    EXPECT_EQ(global_sim_aircraft().act_fuel, 136.0f);
    EXPECT_TRUE(fakes_.shell.tabs.empty());
    EXPECT_TRUE(bills_.empty());
}

TEST_F(FuelTest, AnAircraftWithoutFuelCapacityIsNeverTested) {
    SetOnGround(true);
    global_sim_aircraft().max_fuel = 0.0f;
    RefeshFuelData(false, 5.0f);
    EXPECT_TRUE(bills_.empty());
    EXPECT_EQ(global_sim_aircraft().act_fuel, 100.0f);
    EXPECT_EQ(global_flight_session().fuel_total, 100.0f);
}

TEST_F(FuelTest, AddedFuelGoesIntoTheTanksTheAircraftHasUpToTheirCapacity) {
    // Two tanks of 72.5 kg (half of 145 kg each).
    SetSimFuel({30.0f, 60.0f});
    AddFuelLoad(40.0);
    EXPECT_EQ(simhost::get_floats("sim/flightmodel/weight/m_fuel"), nine({57.5f, 72.5f}));

    SetSimFuel({70.0f, 70.0f});
    AddFuelLoad(90.0);
    EXPECT_EQ(simhost::get_floats("sim/flightmodel/weight/m_fuel"), nine({72.5f, 72.5f}));
    EXPECT_NE(Read(PluginFile("event.log")).find("beyond tank capacity"), std::string::npos);

    simhost::set_floats("sim/aircraft/overflow/acf_tank_rat", {0.25f, 0.25f, 0.5f});
    SetSimFuel({0.0f, 0.0f, 0.0f});
    AddFuelLoad(40.0);
    EXPECT_EQ(simhost::get_floats("sim/flightmodel/weight/m_fuel"), nine({10.0f, 10.0f, 20.0f}));
}

TEST_F(FuelTest, FuelFlowEnginesAndPayload) {
    SetFlow(0.0009f);
    EXPECT_FALSE(IsEngineRunning());
    SetFlow(0.001f);
    EXPECT_TRUE(IsEngineRunning());
    std::vector<float> flows(16, 0.5f);  // only the first eight engines count
    simhost::set_floats("sim/flightmodel/engine/ENGN_FF_", flows);
    EXPECT_DOUBLE_EQ(GetTotalFuelFlow(), 4.0);

    double previous = 0.0;
    ExchangePayloadWeight(250.5, previous);
    EXPECT_EQ(previous, 85.0);
    EXPECT_EQ(GetPayloadWeight(), 250.5);
    EXPECT_EQ(simhost::get_float("sim/flightmodel/weight/m_fixed"), 250.5f);
}

struct JumpCase {
    float max_weight, flow, seconds, a, b;
    bool jump;
};

class FuelJumpTest : public BridgeTest, public testing::WithParamInterface<JumpCase> {};

TEST_P(FuelJumpTest, ToleranceByWeightPlusWhatTheEnginesBurn) {
    const JumpCase& c = GetParam();
    global_sim_aircraft().max_weight = c.max_weight;
    simhost::set_floats("sim/flightmodel/engine/ENGN_FF_", {c.flow});
    EXPECT_EQ(IsFuelJump(c.seconds, c.a, c.b), c.jump);
    global_sim_aircraft() = AircraftData();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FuelJumpTest,
    testing::Values(JumpCase{3000, 0, 5, 100.9f, 100.1f, false},  // same whole kilograms
                    JumpCase{3000, 0, 5, 106.0f, 100.0f, true}, JumpCase{5000, 0, 5, 100.0f, 105.9f, false},
                    JumpCase{5000.5f, 0, 5, 100.0f, 110.0f, false}, JumpCase{5000.5f, 0, 5, 100.0f, 111.0f, true},
                    JumpCase{10000, 0, 5, 115.0f, 100.0f, false}, JumpCase{10000, 0, 5, 116.0f, 100.0f, true},
                    JumpCase{20000, 0, 5, 121.0f, 100.0f, true}, JumpCase{30000, 0, 5, 130.0f, 100.0f, false},
                    JumpCase{59999, 0, 5, 131.0f, 100.0f, true}, JumpCase{60000, 0, 5, 150.0f, 100.0f, false},
                    JumpCase{60000, 0, 5, 151.0f, 100.0f, true},
                    JumpCase{3000, 0.2f, 5, 140.0f, 133.0f, false},  // 5 + trunc(2 x 0.2 x 5)
                    JumpCase{3000, 0.2f, 5, 140.0f, 132.0f, true}));

}  // namespace
