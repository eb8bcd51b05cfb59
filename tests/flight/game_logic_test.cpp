// The game object, its active leg, payload steps and position checks.
#include <gtest/gtest.h>

#include <cmath>

#include "core/geo.h"
#include "core/units.h"
#include "flight_fixture.h"
#include "game/aircraft_position.h"
#include "game/nearby_locations.h"
#include "game/sim_services.h"
#include "support/shell_stand_in.h"

namespace {

using flighttest::FlightTest;
using flighttest::Payload;

TEST_F(FlightTest, NewObjectStartsWithoutAFlight) {
    EXPECT_EQ(game_->state, 0);
    EXPECT_EQ(game_->boarding_lead_time, 1200);
    EXPECT_EQ(game_->camera_interval, 20.0);
    EXPECT_TRUE(game_->sounds_allowed);
    EXPECT_TRUE(game_->car_object_is_bus);
    EXPECT_EQ(game_->object_handler, nullptr);

    game_->SetGameState(8);
    game_->SetGameState(9);
    EXPECT_EQ(game_->previous_state, 8) << "the first new value";
    game_->FinishLeg();
    EXPECT_EQ(game_->state, 20);
    EXPECT_EQ(game_->previous_state, 8) << "20 keeps the previous code";
}

TEST_F(FlightTest, ReportPassesHeightsInFeetAndTheState) {
    fshell_.session.height_agl = 100.0f;
    game_->state = 14;
    tick();
    ASSERT_FALSE(reports_.empty());
    EXPECT_NEAR(reports_.back().agl_ft, global_m_to_ft(100.0), 1e-6);
    EXPECT_EQ(reports_.back().state, 14);
    game_->ClearFlightCallback();
    reports_.clear();
    game_->ReportFlightData(1, 2, 3);
    EXPECT_TRUE(reports_.empty());
}

TEST_F(FlightTest, InterruptionsLastOneCallAndUnknownStatesWait) {
    game_->SetGameState(17);
    game_->SetGameState(55);
    EXPECT_EQ(tick(), 0.5f);
    EXPECT_EQ(game_->state, 17);
    for (int code : {0, 3, 30, 777}) {
        game_->state = code;
        EXPECT_EQ(tick(), 1.0f) << code;
        EXPECT_EQ(game_->state, code);
    }
}

TEST_F(FlightTest, LoadWithoutAnOpenLegReturnsZero) {
    add_leg(1, zclock::WallSeconds(), false, 20);
    std::vector<uint32_t> ids;
    airport_location dep, dest;
    EXPECT_EQ(game_->Load(ids, dep, dest), 0u);
    EXPECT_EQ(game_->active_leg_id, 0u);
    EXPECT_EQ(one(GAME_DATA, "SELECT COUNT(*) FROM tb_flight"), "0");
}

TEST_F(FlightTest, LoadOfALegWithoutMissionsWritesTheFlightAndStops) {
    add_leg(4, zclock::WallSeconds());
    std::vector<uint32_t> ids;
    airport_location dep, dest;
    EXPECT_EQ(game_->Load(ids, dep, dest), 0u);
    EXPECT_EQ(error_lines("2212131643"), 1);
    EXPECT_EQ(one(GAME_DATA, "SELECT flight_id || '/' || flight_status FROM tb_flight"), "1/5");
}

TEST_F(FlightTest, LoadTakesTheLowestOpenLegWithItsMissionsAndAirports) {
    insert_row(GAME_DATA, "tb_flight", {{"flight_id", "41"}, {"account_id", "1"}, {"flight_status", "20"}});
    add_leg(2, zclock::WallSeconds(), false, 20);
    add_leg(3, zclock::WallSeconds());
    add_leg(5, zclock::WallSeconds());
    add_mission(30, 3, 2, 160, 40, 1);
    add_mission(31, 3, 1, 80, 0, 1, 4);
    add_mission(50, 5, 1, 80, 0, 1);
    global_game_aircraft().owner_id = 3;

    std::vector<uint32_t> ids;
    airport_location dep, dest;
    EXPECT_EQ(game_->Load(ids, dep, dest), 42u);
    EXPECT_EQ(game_->active_leg_id, 3u);
    EXPECT_EQ(ids, (std::vector<uint32_t>{30, 31}));
    EXPECT_EQ(dep.icao_nr, "LSZB");
    EXPECT_EQ(dest.icao_nr, "LOAR");
    EXPECT_EQ(dep.runways.size(), 5u);
    EXPECT_NE(dep.runways[0].outline[4].x, 0.0f) << "runway outlines computed";
    EXPECT_DOUBLE_EQ(dest.latitude, flighttest::kLoarLat);
    EXPECT_DOUBLE_EQ(game_->leg.planned_minutes, 90.0);
    EXPECT_EQ(game_->miss_gen_type, 4);
    EXPECT_EQ(game_->passenger_count, 3);
    EXPECT_DOUBLE_EQ(game_->target_payload, 280.0);
    ASSERT_NE(game_->object_handler, nullptr);
    EXPECT_EQ(game_->object_handler->payload_weight, 280);
    EXPECT_EQ(one(GAME_DATA,
                  "SELECT plane_id || '/' || owner_id || '/' || flight_status || '/' || account_id || "
                  "'/' || icao_from || '/' || income FROM tb_flight WHERE flight_id = 42"),
              "7/3/5/1//0.0");
    EXPECT_EQ(one(GAME_DATA,
                  "SELECT group_concat(mission_id || ':' || status || ':' || flight_id) FROM "
                  "(SELECT * FROM tb_missions ORDER BY mission_id)"),
              "30:5:42,31:5:42,50:3:0");

    // A second load while the flight runs changes nothing.
    game_->state = 5;
    EXPECT_EQ(game_->Load(ids, dep, dest), 1u);
    EXPECT_EQ(one(GAME_DATA, "SELECT COUNT(*) FROM tb_flight"), "2");
}

TEST_F(FlightTest, StartLegOnlyFromStateZero) {
    add_leg(3, zclock::WallSeconds());
    ActiveLegInfo leg;
    int calls = 0;
    FlightCallback counting = [&](const LiveFlightData&) { ++calls; };
    EXPECT_TRUE(game_->StartLeg(counting, leg));
    EXPECT_EQ(game_->state, 5);
    EXPECT_EQ(leg.icao_to, "LOAR");
    EXPECT_DOUBLE_EQ(leg.lat_from, flighttest::kBernLat);

    ActiveLegInfo second;
    EXPECT_FALSE(game_->StartLeg(counting, second));
    EXPECT_TRUE(second.icao_from.empty()) << "the leg is not read";
    game_->ReportFlightData(0, 0, 0);
    EXPECT_EQ(calls, 1) << "the callback was replaced";
}

TEST_F(FlightTest, LegWithoutPayloadStillSkipsTheGroundPhasesWhenStarted) {
    add_leg(3, zclock::WallSeconds());
    add_mission(30, 3, 0, 0, 0, 1);
    std::vector<uint32_t> ids;
    airport_location dep, dest;
    ASSERT_NE(game_->Load(ids, dep, dest), 0u);
    ASSERT_TRUE(game_->no_ground_phases);
    ActiveLegInfo leg;
    FlightCallback none = [](const LiveFlightData&) {};
    ASSERT_TRUE(game_->StartLeg(none, leg));
    EXPECT_TRUE(game_->no_ground_phases) << "reading the leg again keeps the payload rule";
}

TEST_F(FlightTest, LoadThatFailsAfterWritingTheFlightReportsNoFlight) {
    add_leg(3, zclock::WallSeconds());
    add_mission(30, 3, 2, 160, 40, 1);
    exec(GAME_DATA, "CREATE TRIGGER refuse BEFORE UPDATE OF status ON tb_missions BEGIN SELECT RAISE(ABORT, 'x'); END");
    std::vector<uint32_t> ids;
    airport_location dep, dest;
    EXPECT_EQ(game_->Load(ids, dep, dest), 0u);
    EXPECT_EQ(one(GAME_DATA, "SELECT status FROM tb_missions WHERE mission_id = 30"), "3");
}

struct WeightCase {
    const char* name;
    std::vector<std::array<int, 4>> missions;  // pax, pax weight, cargo, type
    size_t steps;
    double step;
    bool ground_phases;
    int mission_type;
};

TEST_F(FlightTest, PayloadStepsFollowTheDivisorsAndPassengers) {
    const std::vector<WeightCase> cases = {
        // 19 steps and the correction of the floating sum.
        {"990 kg", {{{0, 0, 990, 1}}}, 20, 990.0 / 19, true, 1},
        {"999 kg, 3 pax", {{{3, 240, 759, 1}}}, 20, 999.0 / 19, true, 1},
        {"999 kg, 30 pax", {{{30, 999, 0, 1}}}, 20, 999.0 / 19, true, 1},
        {"40 kg, 6 pax", {{{6, 40, 0, 1}}}, 6, 40.0 / 6, true, 1},
        {"6000 kg", {{{0, 0, 6000, 2}}}, 30, 200.0, true, 2},
        {"cargo with pax", {{{1, 80, 100, 2}}}, 3, 60.0, true, 1},
        {"ferry kind", {{{0, 0, 500, 13}}}, 0, 0.0, false, 13},
        {"no payload", {{{0, 0, 0, 1}}}, 0, 0.0, false, 1},
    };
    uint32_t id = 100;
    for (const WeightCase& c : cases) {
        game_->ResetFlight();
        for (const auto& m : c.missions) {
            add_mission(++id, 9, m[0], m[1], m[2], m[3]);
            game_->mission_ids.push_back(id);
        }
        ASSERT_TRUE(game_->GetMaxWeight()) << c.name;
        EXPECT_EQ(game_->payload_steps.size(), c.steps) << c.name;
        EXPECT_EQ(game_->step_count, static_cast<int32_t>(c.steps)) << c.name;
        EXPECT_EQ(game_->no_ground_phases, !c.ground_phases) << c.name;
        EXPECT_EQ(game_->mission_type, c.mission_type) << c.name;
        double sum = 0.0;
        for (const PayloadStep& s : game_->payload_steps) sum += s.weight;
        if (c.steps > 0) {
            EXPECT_NEAR(game_->payload_steps[0].weight, c.step, 1e-9) << c.name;
            EXPECT_NEAR(game_->payload_steps[c.steps - 1 - (c.steps == 20)].weight, c.step, 1e-9) << c.name;
            EXPECT_NEAR(sum, game_->target_payload, 1e-9) << c.name;
        } else {
            EXPECT_EQ(game_->target_payload, 0.0) << c.name;
        }
    }
}

TEST_F(FlightTest, HeavyAircraftBoardsEarlier) {
    global_game_aircraft().max_weight = 20000.0f;
    add_leg(3, zclock::WallSeconds());
    add_mission(30, 3, 2, 160, 40, 1);
    std::vector<uint32_t> ids;
    airport_location dep, dest;
    game_->Load(ids, dep, dest);
    EXPECT_EQ(game_->boarding_lead_time, 2100);
}

// Three steps of 100 kg.
class PayloadStepTest : public FlightTest {
protected:
    void SetUp() override {
        FlightTest::SetUp();
        game_->payload_steps = {{100, false}, {100, false}, {100, false}};
        game_->step_count = 3;
        game_->aircraft = global_game_aircraft();
    }
};

TEST_F(PayloadStepTest, IgnoredWritesSwitchToManualPayload) {
    fshell_.mode = Payload::KeepsValue;
    fshell_.payload = 250.0;
    game_->state = 9;
    game_->LoadPayloadStep(false, false, false);
    EXPECT_TRUE(game_->payload_steps[0].done) << "nothing done before: not taken as ignored";
    EXPECT_EQ(game_->state, 9);
    game_->LoadPayloadStep(false, false, false);
    EXPECT_EQ(game_->state, 500);
    EXPECT_FALSE(game_->payload_steps[1].done);
    EXPECT_TRUE(game_->payload_sequence_done);
    EXPECT_FALSE(game_->aircraft.weight_working);
    EXPECT_EQ(one(GAME_DATA, "SELECT weight_working FROM ts_planes WHERE plane_id = 7"), "0");
}

TEST_F(PayloadStepTest, APayloadThatStaysZeroIsNotIgnoringAndUnloadingWritesZeroBelowZero) {
    fshell_.mode = Payload::StaysZero;
    game_->LoadPayloadStep(false, false, true);
    EXPECT_EQ(game_->current_payload, 300.0);
    EXPECT_EQ(game_->state, 0);
    EXPECT_TRUE(game_->aircraft.weight_working);

    fshell_.mode = Payload::Takes;
    fshell_.calls.clear();
    game_->ResetPayloadSteps();
    game_->current_payload = 150.0;
    game_->LoadPayloadStep(true, false, false);
    game_->LoadPayloadStep(true, false, false);
    game_->LoadPayloadStep(true, false, false);
    EXPECT_EQ(game_->current_payload, -150.0);
    EXPECT_EQ(fshell_.calls,
              (std::vector<std::string>{"ExchangePayload 50", "ExchangePayload 0", "ExchangePayload 0"}));
    EXPECT_FALSE(game_->payload_sequence_done);
    game_->LoadPayloadStep(true, false, false);
    EXPECT_TRUE(game_->payload_sequence_done) << "no step left";
}

TEST_F(PayloadStepTest, DropTakesOneStepPerCall) {
    game_->current_payload = 300.0;
    fshell_.payload = 300.0;
    game_->LoadPayloadStep(true, true, true);
    EXPECT_EQ(fshell_.payload, 200.0);
    EXPECT_FALSE(game_->payload_drop_done);
    fshell_.mode = Payload::KeepsValue;
    game_->LoadPayloadStep(true, true, true);
    EXPECT_FALSE(game_->payload_drop_done) << "the value read back still changed";
    game_->LoadPayloadStep(true, true, true);
    EXPECT_TRUE(game_->payload_drop_done);
    EXPECT_TRUE(game_->payload_sequence_done);
    EXPECT_FALSE(game_->aircraft.weight_working);
}

TEST_F(FlightTest, FlightStatusWritesTheMissionsAndTheFlightRow) {
    add_mission(30, 3, 2, 160, 40, 1);
    add_mission(31, 3, 1, 80, 0, 1);
    add_mission(32, 3, 1, 80, 0, 1);
    game_->mission_ids = {30, 31};
    game_->flight_id = game_->CreateFlightData();
    auto rows = [this] {
        return one(GAME_DATA, "SELECT group_concat(status || ':' || flight_id) FROM (SELECT * FROM tb_missions "
                              "ORDER BY mission_id)") +
               " " +
               one(GAME_DATA, "SELECT flight_status || '/' || income || '/' || costs || '/' || sum_brut || '/' || "
                              "rating FROM tb_flight WHERE flight_id = 1");
    };
    game_->SetFlightStatus(5, 1, 1, 1, 1);
    EXPECT_EQ(rows(), "5:1,5:1,3:0 5/0.0/0.0/0.0/0.0");
    game_->SetFlightStatus(7, 1, 1, 1, 1);
    EXPECT_EQ(rows(), "7:1,7:1,3:0 7/0.0/0.0/0.0/0.0");
    game_->SetFlightStatusOnly(9);
    EXPECT_EQ(rows(), "7:1,7:1,3:0 9/0.0/0.0/0.0/0.0");
    game_->SetFlightStatus(20, 100, 40, 60, 4.5);
    EXPECT_EQ(rows(), "20:1,20:1,3:0 20/100.0/40.0/60.0/4.5");
    // A failed leg with costs: the flight is closed, the missions accepted again.
    game_->SetFlightStatus(2, 0, 12.5, -12.5, 0);
    EXPECT_EQ(rows(), "2:1,2:1,2:0 20/0.0/12.5/-12.5/0.0");
}

TEST_F(FlightTest, FlightRecordAndLookups) {
    EXPECT_EQ(game_->CreateFlightData(), 1u) << "an empty table";
    EXPECT_EQ(game_->CreateFlightData(), 2u);
    EXPECT_EQ(game_->GetMissionType(13), 13);
    EXPECT_EQ(game_->GetMissionType(6), 0);

    add_mission(1, 9, 0, 0, 100, 2);
    add_mission(2, 9, 2, 160, 0, 1);
    game_->mission_ids = {1};
    EXPECT_FALSE(game_->CheckIfPax());
    game_->mission_ids = {1, 2};
    EXPECT_TRUE(game_->CheckIfPax());

    double a = 9, b = 9;
    game_->GetAirportFees({{1, 10.0, 0}, {2, 5.0, 0}, {3, 7.5, 0}, {4, 100.0, 0}}, a, b);
    EXPECT_EQ(a, 15.0);
    EXPECT_EQ(b, 7.5);
}

class PositionTest : public FlightTest {
protected:
    void SetUp() override {
        FlightTest::SetUp();
        add_leg(3, zclock::WallSeconds());
        add_mission(30, 3, 2, 160, 40, 1);
        std::vector<uint32_t> ids;
        airport_location dep, dest;
        ASSERT_NE(game_->Load(ids, dep, dest), 0u);
    }
    // The point at km from the position on the bearing.
    static std::pair<double, double> at(double lat, double lon, double km, double bearing) {
        double la = 0, lo = 0;
        global_get_destination(lat, lon, km, bearing, la, lo);
        return {la, lo};
    }
};

TEST_F(PositionTest, NearTheDestinationWithinFourKilometres) {
    auto [in_lat, in_lon] = at(flighttest::kLoarLat, flighttest::kLoarLon, 3.99, 270);
    EXPECT_TRUE(game_->IsNearAirport(in_lat, in_lon));
    // Beyond 4 km of the point but within 4 km of the north-east runway end.
    const RunwayData& r = game_->destination.runways.at(0);
    auto [end_lat, end_lon] = at(r.rwy_lat_b, r.rwy_lon_b, 3.9, 45);
    ASSERT_GT(global_get_distance(end_lat, end_lon, flighttest::kLoarLat, flighttest::kLoarLon), 4.0);
    EXPECT_TRUE(game_->IsNearAirport(end_lat, end_lon));
    auto [out_lat, out_lon] = at(flighttest::kLoarLat, flighttest::kLoarLon, 6.0, 200);
    EXPECT_FALSE(game_->IsNearAirport(out_lat, out_lon));
    game_->no_ground_phases = true;
    EXPECT_TRUE(game_->IsNearAirport(out_lat, out_lon)) << "everywhere without ground phases";
}

TEST_F(PositionTest, RunwayAreasAndHelipads) {
    const RunwayData& r = game_->departure.runways.at(0);  // 14/32, 30 m wide
    const double mid_lat = (r.rwy_lat_a + r.rwy_lat_b) / 2, mid_lon = (r.rwy_lon_a + r.rwy_lon_b) / 2;
    bool inner = false, area = false, helipad = false;
    EXPECT_TRUE(game_->IsOnAirportArea(game_->departure, mid_lat, mid_lon, inner, area, helipad));
    EXPECT_TRUE(inner);
    EXPECT_TRUE(area);

    // 20 m beside the centre line: within the widened edges only.
    auto [side_lat, side_lon] = at(mid_lat, mid_lon, 0.020, global_add_angle(r.rwy_bearing_a_b, 90));
    inner = area = false;
    EXPECT_TRUE(game_->IsOnAirportArea(game_->departure, side_lat, side_lon, inner, area, helipad));
    EXPECT_FALSE(inner);

    auto [off_lat, off_lon] = at(mid_lat, mid_lon, 0.5, global_add_angle(r.rwy_bearing_a_b, 90));
    EXPECT_FALSE(game_->IsOnMissionAirport(off_lat, off_lon, inner, area, helipad));

    const RunwayData& pad = game_->departure.runways.at(3);
    ASSERT_EQ(pad.rwy_type, 3);
    game_->aircraft.is_heli = true;
    helipad = false;
    EXPECT_FALSE(
        game_->IsOnAirportArea(game_->departure, pad.rwy_lat_a, pad.rwy_lon_a, inner, area, helipad));
    EXPECT_TRUE(helipad);
    game_->aircraft.is_heli = false;
    helipad = false;
    game_->IsOnAirportArea(game_->departure, pad.rwy_lat_a, pad.rwy_lon_a, inner, area, helipad);
    EXPECT_FALSE(helipad) << "an aeroplane ignores helipads";
}

TEST_F(PositionTest, RandomPointsAvoidWaterAndGiveUpAfterAThousandDraws) {
    struct WaterShell : flighttest::FlightShell {
        int probes = 0;
        bool all_water = true;
        bool IsWaterAt(double, double) override {
            ++probes;
            return all_water;
        }
    } water;
    InstallShellStandIn(&water);
    double lat = 1, lon = 1;
    EXPECT_FALSE(game_->GetRandomPointNear(flighttest::kBernLat, flighttest::kBernLon, lat, lon, 1.0, 2.0));
    EXPECT_EQ(water.probes, 999) << "the 1000th draw is not tested";
    EXPECT_EQ(lat, 0.0);
    EXPECT_EQ(error_lines("2106011749"), 1);

    water.all_water = false;
    EXPECT_TRUE(game_->GetRandomPointNear(flighttest::kBernLat, flighttest::kBernLon, lat, lon, 1.0, 2.0));
    const double d = global_get_distance(flighttest::kBernLat, flighttest::kBernLon, lat, lon);
    EXPECT_GE(d, 0.999);
    EXPECT_LE(d, 2.001);
    InstallShellStandIn(&fshell_);
}

TEST_F(PositionTest, RelocationGoesToTheDepartureAirport) {
    FBOListEntry target;
    game_->FindRelocationTarget(G_WRAPPER::CurrentAircraftPosition(), target);
    EXPECT_EQ(target.icao, "LSZB");
    EXPECT_DOUBLE_EQ(target.lat, flighttest::kBernLat);
}

}  // namespace
