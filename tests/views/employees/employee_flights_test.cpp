// The flight loader and the flight step.
#include "core/geo.h"
#include "employee_fixture.h"

namespace {

class Flights : public testing::Test, public empltest::EmployeeEnv {
protected:
    empltest::RecordingEconomy economy;
    ScopedSeam<EconomyPort> seam{economy};
    EmployeeThread worker;

    // Employee 1 with a chartered model 10 and a reserved job: missions 1 and 2
    // on leg 1 (EDFH - EDFZ), mission 3 on leg 2 (EDFZ - EDFN).
    void ReservedJob(int status)
    {
        Employee(1, {{"status", std::to_string(status)}, {"plane_id", "10"}, {"act_lat", "50.2"},
                     {"act_lon", "8.2"}, {"act_altitude", "5000"}, {"act_speed", "110"}});
        Job(1, {{"status", "510"}, {"leg_id", "1"}});
        Job(2, {{"status", "510"}, {"leg_id", "1"}, {"passangers_weight", "200"}, {"cargo_weight", "15"}});
        Job(3, {{"status", "510"}, {"leg_id", "2"}, {"icao_from", "'EDFZ'"}, {"icao_to", "'EDFN'"}});
        for (int m : {1, 2, 3})
            Insert(GAME_DATA, "tb_employee_miss_zuord",
                   {{"empl_id", "1"}, {"mission_id", std::to_string(m)}, {"status", "510"}});
    }

    // A record flying from EDFH towards (latTo, lonTo).
    EmployeeFlightData& Flying(double latTo, double lonTo, double speed, double altitude)
    {
        EmployeeFlightData f;
        f.empl_id = 9;
        f.phase = 30;
        f.lat_from = 50.0;
        f.lon_from = 8.0;
        f.latitude = 50.0;
        f.longitude = 8.0;
        f.lat_to = latTo;
        f.lon_to = lonTo;
        f.act_speed = speed;
        f.act_altitude = altitude;
        f.cruise_altitude = 8000.0;
        f.climb_rate = 530.0;
        f.target_speed = 400.0;
        f.aircraft.dmms_speed = 60.0f;
        EmployeeFlights().push_back(f);
        return EmployeeFlights().back();
    }
};

TEST_F(Flights, LoaderBuildsTheRecordAndItsFirstLeg)
{
    ReservedJob(20);
    ASSERT_TRUE(worker.LoadEmployeeFlights());
    ASSERT_EQ(EmployeeFlights().size(), 1u);
    const EmployeeFlightData& f = EmployeeFlights()[0];
    EXPECT_EQ(f.label, "Doe, Jane");
    EXPECT_NE(f.portrait.find("empl_female3.png"), std::string::npos);
    EXPECT_EQ(f.leg_id, 1u);
    ASSERT_EQ(f.legs.size(), 2u);
    EXPECT_EQ(f.pax_count, 4);
    EXPECT_EQ(f.pax_text, "4");
    EXPECT_EQ(f.payload_text, "375");
    EXPECT_EQ(f.departure + "-" + f.destination, "EDFH-EDFZ");
    EXPECT_EQ(f.aircraft.cruise_speed, 120.0f * 1.1f);
    EXPECT_DOUBLE_EQ(f.target_speed, static_cast<double>(0.8f) * f.aircraft.cruise_speed +
                                         0.2 * f.aircraft.cruise_speed * 75.0 / 100.0);
    EXPECT_EQ(f.cruise_altitude, 8000.0);
    EXPECT_EQ(f.climb_rate, 530.0);
    EXPECT_EQ(f.phase, 0);
    EXPECT_EQ(f.latitude, 0.0) << "a job not yet flown starts at the departure";
    // The logbook entry, read back: departure before destination.
    EXPECT_EQ(One(GAME_DATA, "SELECT empl_id || '/' || leg_id || '/' || icao_from || '-' || icao_to || '/' || pax_cnt "
                             "|| '/' || CAST(playload AS INTEGER) || '/' || status FROM tb_employee_log "
                             "WHERE log_id = " + std::to_string(f.log_id)),
              "1/1/EDFH-EDFZ/4/375/0");
    ASSERT_EQ(EmployeeCharters().size(), 1u);

    EXPECT_FALSE(worker.LoadEmployeeFlights()) << "a loaded employee is not loaded again";
    EXPECT_EQ(EmployeeFlights().size(), 1u);
}

TEST_F(Flights, RestartResumesTheLegWithItsMinutes)
{
    ReservedJob(30);
    Insert(GAME_DATA, "tb_employee_log",
           {{"log_id", "4"}, {"empl_id", "1"}, {"leg_id", "1"}, {"plane_id", "10"}, {"flighthours", "42"}});
    // A leftover of an employee without a job goes.
    Employee(2, {});
    Insert(GAME_DATA, "tb_employee_log", {{"log_id", "5"}, {"empl_id", "2"}, {"leg_id", "1"}});
    Insert(GAME_DATA, "tb_employee_log", {{"log_id", "6"}, {"empl_id", "2"}, {"status", "10"}});

    worker.Init();
    EXPECT_EQ(List(GAME_DATA, "SELECT log_id FROM tb_employee_log ORDER BY log_id"), "4,6");
    ASSERT_TRUE(worker.LoadEmployeeFlights());
    const EmployeeFlightData& f = EmployeeFlights()[0];
    EXPECT_EQ(f.phase, 30);
    EXPECT_EQ(f.log_id, 4u);
    EXPECT_EQ(f.flight_minutes, 42.0);
    EXPECT_EQ(f.latitude, 50.2);
    EXPECT_EQ(f.act_altitude, 5000.0);
}

TEST_F(Flights, JobWithoutReservedMissionsIsAbandoned)
{
    ReservedJob(20);
    Exec(GAME_DATA, "UPDATE tb_missions SET status = 1");
    EXPECT_FALSE(worker.LoadEmployeeFlights());
    EXPECT_TRUE(EmployeeFlights().empty());
    EXPECT_TRUE(EmployeeCharters().empty());
    EXPECT_EQ(Status(1), "10");
    EXPECT_EQ(std::stod(Col(1, "act_lat")), 0.0);
    EXPECT_EQ(One(GAME_DATA, "SELECT COUNT(*) FROM tb_employee_miss_zuord"), "0");
}

TEST_F(Flights, LegCloseToItsDepartureArrivesAtTheFirstFlyingStep)
{
    ReservedJob(20);
    Exec(GAME_DATA, "UPDATE tb_missions SET lat_to = 50.003, lon_to = 8.0 WHERE mission_id IN (1, 2)");
    ASSERT_TRUE(worker.LoadEmployeeFlights());
    bool saved = false;
    EXPECT_TRUE(worker.MoveEmployeeFlights(0.0, 0.0, &saved));
    EXPECT_EQ(EmployeeFlights()[0].phase, 10);
    const double delay = EmployeeFlights()[0].departure_delay;
    EXPECT_GE(delay, 25.0);  // efficiency 75
    EXPECT_LE(delay, 50.0);
    zclock::AdvanceSteadyNsForTest(static_cast<int64_t>((delay - 1.0) * 1e9));
    EXPECT_TRUE(worker.MoveEmployeeFlights(5.0, 5.0, &saved));
    EXPECT_EQ(EmployeeFlights()[0].phase, 10) << "still waiting";

    zclock::AdvanceSteadyNsForTest(2'000'000'000);
    worker.MoveEmployeeFlights(5.0, 10.0, &saved);
    EXPECT_TRUE(EmployeeFlights().empty());
    EXPECT_EQ(List(GAME_DATA, "SELECT status FROM tb_missions ORDER BY mission_id"), "20,20,510");
    EXPECT_EQ(Col(1, "act_icao"), "EDFZ");
    std::vector<EmployeeFlightData> published = {EmployeeFlightData()};
    ASSERT_EQ(G_WRAPPER::GetEmployeePositions(published), 0);
    EXPECT_TRUE(published.empty());

    // The next loader run takes up leg 2.
    ASSERT_TRUE(worker.LoadEmployeeFlights());
    EXPECT_EQ(EmployeeFlights()[0].leg_id, 2u);
}

TEST_F(Flights, CruiseProfileFollowsWeightClassAndEngine)
{
    struct Case {
        int32_t weightClass, engine;
        double altitude, climb;
    } cases[] = {
        {1, 10, 8000, 530},   {2, 11, 13000, 930},  {2, 12, 24000, 1900}, {3, 10, 11000, 730},
        {3, 12, 28000, 2100}, {4, 11, 17000, 1100}, {4, 12, 32000, 1900}, {5, 10, 15000, 1030},
        {7, 12, 32000, 2000}, {0, 12, 8000, 530},   {3, 9, 8000, 0},      {3, 13, 8000, 0},
    };
    for (const Case& c : cases) {
        double altitude = -1.0;
        double climb = -1.0;
        EmployeeThread::GetCruiseAltitude(c.weightClass, c.engine, &altitude, &climb);
        EXPECT_EQ(altitude, c.altitude) << c.weightClass << "/" << c.engine;
        EXPECT_EQ(climb, c.climb) << c.weightClass << "/" << c.engine;
    }
    // A light helicopter cruises low whatever the table says.
    ReservedJob(20);
    for (const auto& [weight, altitude] : {std::pair{"4999", 3500.0}, std::pair{"5000", 8000.0}}) {
        ResetEmployeeWorkerLists();
        Exec(GAME_DATA, std::string("UPDATE ts_planes SET is_heli = 1, max_weight = ") + weight);
        ASSERT_TRUE(worker.LoadEmployeeFlights());
        EXPECT_EQ(EmployeeFlights()[0].cruise_altitude, altitude) << weight;
    }
}

TEST_F(Flights, DepartureDelayShrinksWithEfficiency)
{
    struct Band {
        double efficiency, low, high;
    } bands[] = {{50.0, 120, 200}, {60.0, 80, 120}, {70.0, 50, 80}, {80.0, 25, 50}, {90.0, 10, 25}, {90.5, 5, 10}};
    for (const Band& b : bands) {
        EmployeeFlightData f;
        f.empl_id = static_cast<uint32_t>(b.efficiency * 10);
        f.efficiency = b.efficiency;
        f.lat_from = 50.0;
        f.lon_from = 8.0;
        EmployeeFlights().push_back(f);
    }
    bool saved = false;
    EXPECT_TRUE(worker.MoveEmployeeFlights(5.0, 0.0, &saved));
    ASSERT_EQ(EmployeeFlights().size(), std::size(bands));
    for (size_t i = 0; i < std::size(bands); ++i) {
        const EmployeeFlightData& f = EmployeeFlights()[i];
        EXPECT_EQ(f.phase, 10);
        EXPECT_EQ(f.latitude, 50.0);
        EXPECT_GE(f.departure_delay, bands[i].low) << bands[i].efficiency;
        EXPECT_LE(f.departure_delay, bands[i].high) << bands[i].efficiency;
    }
}

TEST_F(Flights, DescentLowersAltitudeAndSpeedNearTheDestination)
{
    // 22 km before the destination with 530 ft/min: well inside the descent.
    const double step = 530.0 * 5.0 / 60.0;
    struct Case {
        double speed, altitude, wantAltitude, wantSpeed;
    } cases[] = {
        {200.0, 8000.0, 8000.0 - step, 400.0 * (8000.0 - step) / 32000.0},   // below half the cruise altitude
        {300.0, 8000.0, 8000.0 - step, 250.0},                               // cut below 10000 ft
        {200.0, 20000.0, 20000.0 - step, static_cast<double>(0.8f) * 400.0},  // above half
        {100.0, 4000.0, 4000.0 - step, 60.0},                                // not below dmms_speed
    };
    for (const Case& c : cases) {
        ResetEmployeeWorkerLists();
        EmployeeFlightData& f = Flying(50.2, 8.0, c.speed, c.altitude);
        f.cruise_altitude = 32000.0;
        bool saved = false;
        worker.MoveEmployeeFlights(5.0, 0.0, &saved);
        ASSERT_EQ(EmployeeFlights().size(), 1u);
        EXPECT_DOUBLE_EQ(EmployeeFlights()[0].act_altitude, c.wantAltitude) << c.speed << "/" << c.altitude;
        EXPECT_DOUBLE_EQ(EmployeeFlights()[0].act_speed, c.wantSpeed) << c.speed << "/" << c.altitude;
    }
}

TEST_F(Flights, OvershootPutsTheAircraftBackToTheDeparture)
{
    EmployeeFlightData& f = Flying(50.5, 8.5, 100.0, 3000.0);
    f.latitude = 51.5;  // beyond the destination, farther than the whole leg
    f.longitude = 9.5;
    bool saved = false;
    worker.MoveEmployeeFlights(5.0, 0.0, &saved);
    ASSERT_EQ(EmployeeFlights().size(), 1u);
    const EmployeeFlightData& moved = EmployeeFlights()[0];
    EXPECT_EQ(moved.prev_lat, 50.0);
    EXPECT_LT(global_get_distance(50.0, 8.0, moved.latitude, moved.longitude), 0.3);
    EXPECT_FALSE(saved);
}

TEST_F(Flights, SpeedNeverExceedsTheTargetAndIsCutBelowTenThousandFeet)
{
    struct Start {
        double speed, altitude, target, low, high;
    } starts[] = {
        {0.0, 0.0, 150.0, 0.0, 150.0},       // accelerating from the ground
        {300.0, 4000.0, 400.0, 250.0, 250.0 * 1.0951},
        {300.0, 4000.0, 260.0, 250.0, 260.0},
        {500.0, 30000.0, 420.0, 0.0, 420.0},  // above the target at altitude
    };
    for (const Start& s : starts) {
        ResetEmployeeWorkerLists();
        EmployeeFlightData& f = Flying(52.0, 12.0, s.speed, s.altitude);
        f.target_speed = s.target;
        f.cruise_altitude = 32000.0;
        bool saved = false;
        worker.MoveEmployeeFlights(5.0, 0.0, &saved);
        const double v = EmployeeFlights()[0].act_speed;
        EXPECT_GE(v, s.low) << s.speed << " kn at " << s.altitude << " ft";
        EXPECT_LE(v, s.high) << s.speed << " kn at " << s.altitude << " ft";
    }
    // A long climb and cruise: never above the target.
    ResetEmployeeWorkerLists();
    Flying(52.0, 12.0, 0.0, 0.0).target_speed = 180.0;
    bool saved = false;
    for (int i = 0; i < 200; ++i) {
        worker.MoveEmployeeFlights(5.0, 0.0, &saved);
        ASSERT_LE(EmployeeFlights()[0].act_speed, 180.0) << "step " << i;
    }
    EXPECT_GT(EmployeeFlights()[0].act_altitude, 7000.0) << "climbed towards the cruise altitude";
}

TEST_F(Flights, PositionIsSavedEveryThirtySeconds)
{
    ReservedJob(20);
    ASSERT_TRUE(worker.LoadEmployeeFlights());
    EmployeeFlights()[0].phase = 30;
    EmployeeFlights()[0].latitude = 50.1;
    EmployeeFlights()[0].longitude = 8.1;
    EmployeeFlights()[0].act_speed = 100.0;
    bool saved = true;
    worker.MoveEmployeeFlights(5.0, 25.0, &saved);
    EXPECT_FALSE(saved);
    EXPECT_EQ(Status(1), "20");
    worker.MoveEmployeeFlights(5.0, 31.0, &saved);
    EXPECT_TRUE(saved);
    EXPECT_EQ(Status(1), "30");
    EXPECT_NEAR(Num(GAME_DATA, "SELECT flighthours FROM tb_employee_log WHERE empl_id = 1"), 10.0 / 60.0, 1e-9);
}

}  // namespace
