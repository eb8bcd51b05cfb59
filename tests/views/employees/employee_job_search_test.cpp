// The job search and the aircraft choice over a fixture company.
#include <functional>
#include <set>

#include "employee_fixture.h"

namespace {

using empltest::EmployeeEnv;

class JobSearch : public testing::Test, public EmployeeEnv {
protected:
    empltest::RecordingEconomy economy;
    ScopedSeam<EconomyPort> seam{economy};
    EmployeeThread worker;

    std::string Missions(const std::string& column)
    {
        return List(GAME_DATA, "SELECT " + column + " FROM tb_missions ORDER BY mission_id");
    }
};

TEST_F(JobSearch, ReservesAProfitableRouteJobLegByLeg)
{
    Employee(1, {});
    Job(1, {});
    Job(2, {});
    Job(3, {{"passangers", "1"}});  // a fifth seat: not taken
    Job(4, {{"icao_from", "'EDFZ'"}, {"icao_id_from", "2"}, {"icao_to", "'EDFN'"}, {"icao_id_to", "3"},
            {"lat_from", "50.5"}, {"lon_from", "8.5"}, {"lat_to", "49.5"}, {"lon_to", "7.5"}});
    worker.SearchEmployeeJobs();

    EXPECT_EQ(Status(1), "20");
    EXPECT_EQ(Col(1, "plane_id"), "10");
    EXPECT_EQ(Col(1, "owner_id"), "0");
    EXPECT_EQ(Missions("status"), "510,510,1,510");
    EXPECT_EQ(Missions("leg_id"), "1,1,0,2");
    EXPECT_EQ(List(GAME_DATA, "SELECT mission_id FROM tb_employee_miss_zuord WHERE empl_id = 1 AND status = 510 "
                              "ORDER BY mission_id"),
              "1,2,4");
    ASSERT_EQ(EmployeeCharters().size(), 1u);
    EXPECT_EQ(EmployeeCharters()[0], (EmployeeCharter{1, 10, 1}));

    // A second pilot of the FBO gets only what is still open.
    Employee(2, {});
    worker.SearchEmployeeJobs();
    EXPECT_EQ(Status(2), "20");
    EXPECT_EQ(List(GAME_DATA, "SELECT mission_id FROM tb_employee_miss_zuord WHERE empl_id = 2"), "3");
    EXPECT_EQ(Missions("leg_id"), "1,1,1,2");
}

struct Outcome {
    const char* name;
    std::function<void(EmployeeEnv&)> setUp;
    const char* status;
};

TEST_F(JobSearch, FailedSearchesSetTheIdleCodeOrThePendingStatus)
{
    const Outcome cases[] = {
        {"no usable type", [](EmployeeEnv& e) { e.Exec(GAME_DATA, "UPDATE ts_planes SET gesperrt = 1"); }, "89"},
        {"no job of the FBO", [](EmployeeEnv& e) { e.Exec(GAME_DATA, "DELETE FROM tb_missions"); }, "88"},
        {"unprofitable", [](EmployeeEnv& e) { e.Exec(GAME_DATA, "UPDATE tb_missions SET amount = 10"); }, "87"},
        {"unprofitable, vacation pending",
         [](EmployeeEnv& e) {
             e.Exec(GAME_DATA, "UPDATE tb_missions SET amount = 10");
             e.Exec(GAME_DATA, "UPDATE ts_employee SET status_to_set = 40");
         },
         "40"},
        {"no usable type again, vacation pending",
         [](EmployeeEnv& e) {
             e.Exec(GAME_DATA, "UPDATE ts_planes SET gesperrt = 1");
             e.Exec(GAME_DATA, "UPDATE ts_employee SET status = 89, status_to_set = 40");
         },
         "40"},
        {"grounded own aircraft",
         [](EmployeeEnv& e) {
             e.Owned(10, 500);
             e.Insert(GAME_DATA, "ts_employee_plane_zuord", {{"empl_id", "1"}, {"plane_id", "10"}, {"owner_id", "500"}});
             e.Insert(GAME_DATA, "tb_planes_failures",
                      {{"plane_id", "10"}, {"owner_id", "500"}, {"failure_type", "2"}});
         },
         "90"},
        {"grounded, dismissal pending",
         [](EmployeeEnv& e) {
             e.Owned(10, 500);
             e.Insert(GAME_DATA, "ts_employee_plane_zuord", {{"empl_id", "1"}, {"plane_id", "10"}, {"owner_id", "500"}});
             e.Insert(GAME_DATA, "tb_planes_failures",
                      {{"plane_id", "10"}, {"owner_id", "500"}, {"failure_type", "2"}});
             e.Exec(GAME_DATA, "UPDATE ts_employee SET status_to_set = 666");
         },
         "666"},
    };
    for (const Outcome& c : cases) {
        SCOPED_TRACE(c.name);
        Exec(GAME_DATA,
             "DELETE FROM ts_employee; DELETE FROM tb_missions; DELETE FROM tb_missions_req; DELETE FROM "
             "tb_employee_miss_zuord; DELETE FROM "
             "ts_employee_plane_zuord; DELETE FROM ts_planes_ownership; DELETE FROM ts_planes_parking; DELETE FROM "
             "ts_planes_condition; DELETE FROM tb_planes_failures; UPDATE ts_planes SET gesperrt = 0 WHERE "
             "plane_id = 10");
        ResetEmployeeWorkerLists();
        Employee(1, {});
        Job(1, {});
        c.setUp(*this);
        worker.SearchEmployeeJobs();
        EXPECT_EQ(Status(1), c.status);
        EXPECT_EQ(One(GAME_DATA, "SELECT COUNT(*) FROM tb_employee_miss_zuord"), "0");
    }
}

TEST_F(JobSearch, ProfitOfExactlyZeroIsAccepted)
{
    // 0.8 x amount (single precision) = the charter price; the fuel of the
    // first hour is credited back.
    economy.charter_price = 500.0 * static_cast<double>(0.8f);
    Employee(1, {});
    Job(1, {{"amount", "500"}});
    worker.SearchEmployeeJobs();
    EXPECT_EQ(Status(1), "20");
}

TEST_F(JobSearch, LowMotivationLooksForWorkInSomePassesOnly)
{
    struct Band {
        int motivation, passes, low, high;
    } bands[] = {{25, 200, 30, 70}, {35, 300, 8, 40}, {45, 20, 20, 20}};
    for (const Band& b : bands) {
        SCOPED_TRACE(b.motivation);
        Exec(GAME_DATA, "DELETE FROM ts_employee");
        Employee(1, {{"motivation", std::to_string(b.motivation)}});
        int looked = 0;
        for (int i = 0; i < b.passes; ++i) {
            worker.SearchEmployeeJobs();  // no job: a search ends in 88
            looked += Status(1) == "88";
            Exec(GAME_DATA, "UPDATE ts_employee SET status = 10");
        }
        EXPECT_GE(looked, b.low);
        EXPECT_LE(looked, b.high);
    }
}

TEST_F(JobSearch, HeavyMissionClosesTheCargoSideOfItsLeg)
{
    Employee(1, {{"fly_cargo", "1"}});
    Job(1, {{"passangers_weight", "350"}});
    Job(2, {{"passangers_weight", "100"}});             // 450 kg: over the payload
    Job(3, {{"miss_type_id", "2"}, {"passangers", "0"}, {"passangers_weight", "0"}, {"cargo_weight", "10"}});
    Job(4, {{"passangers", "1"}, {"passangers_weight", "40"}});  // still fits
    worker.SearchEmployeeJobs();
    EXPECT_EQ(Missions("status"), "510,1,1,510");
}

TEST_F(JobSearch, AirportWithoutFuelIsListedUntilFuelIsFoundThere)
{
    Exec(LOC_DATA, "UPDATE ts_icao_fuel SET avga_vol = 15, add_avga_vol = 5 WHERE icao_id = 1");
    Employee(1, {});
    Job(1, {});
    worker.SearchEmployeeJobs();
    EXPECT_EQ(Status(1), "88");
    std::vector<XString> airports;
    ASSERT_TRUE(G_WRAPPER::GetNoFuelAirports(airports));
    EXPECT_EQ(airports, std::vector<XString>{"EDFH"});

    Exec(LOC_DATA, "UPDATE ts_icao_fuel SET add_avga_vol = 5.5 WHERE icao_id = 1");
    worker.SearchEmployeeJobs();
    EXPECT_EQ(Status(1), "20");
    EXPECT_FALSE(G_WRAPPER::GetNoFuelAirports(airports));
}

// ---- aircraft choice ----

std::set<int> Picks(EmployeeThread& worker, const EmployeeJobCandidate& base, int draws)
{
    std::set<int> picked;
    for (int i = 0; i < draws; ++i) {
        EmployeeJobCandidate c = base;
        AircraftData a;
        if (worker.PickEmployeeAircraft(c, a)) picked.insert(a.plane_id);
    }
    return picked;
}

EmployeeJobCandidate Pilot(int weightClass = 1)
{
    EmployeeJobCandidate c;
    c.empl_id = 1;
    c.fbo_id = 1;
    c.weight_bracket = weightClass;
    c.fly_pax = true;
    c.fly_plane = true;
    return c;
}

TEST_F(JobSearch, ChoiceKeepsTheTypesNearestTheMeanSize)
{
    struct Order {
        std::vector<int> seats;
        std::set<int> kept;
    } orders[] = {{{4, 6, 9}, {21, 22}}, {{6, 4, 9}, {21}}};
    for (const Order& o : orders) {
        Exec(GAME_DATA, "DELETE FROM ts_planes");
        for (size_t i = 0; i < o.seats.size(); ++i)
            Model(21 + static_cast<int>(i), {{"max_seats", std::to_string(o.seats[i])}});
        EXPECT_EQ(Picks(worker, Pilot(), 40), o.kept);
    }
}

TEST_F(JobSearch, ChoiceTriesLowerClassesBeforeOneHigher)
{
    Exec(GAME_DATA, "DELETE FROM ts_planes");
    Model(31, {{"max_weight", "10000"}});   // class 2
    Model(32, {{"max_weight", "50000"}});   // class 4
    EmployeeJobCandidate c = Pilot(3);
    AircraftData a;
    ASSERT_TRUE(worker.PickEmployeeAircraft(c, a));
    EXPECT_EQ(a.plane_id, 31);
    EXPECT_EQ(c.weight_bracket, 2);
    EXPECT_EQ(a.speed_class, 1);

    c = Pilot(1);
    ASSERT_TRUE(worker.PickEmployeeAircraft(c, a)) << "class 1 has none: one higher";
    EXPECT_EQ(a.plane_id, 31);
    EXPECT_EQ(c.weight_bracket, 2);
    EXPECT_EQ(a.owner_id, 0u);
    EXPECT_FALSE(c.own_aircraft);
}

TEST_F(JobSearch, ChoiceLeavesOutTypesOtherPilotsCharterUnlessNoneIsLeft)
{
    Model(12, {});
    AddEmployeeCharter({2, 10, 1});
    EXPECT_EQ(Picks(worker, Pilot(), 20), std::set<int>{12});
    AddEmployeeCharter({3, 12, 1});
    EXPECT_EQ(Picks(worker, Pilot(), 40), (std::set<int>{10, 12}));
    RemoveEmployeeCharter(2);
    RemoveEmployeeCharter(3);
    AddEmployeeCharter({1, 10, 1});
    EXPECT_EQ(Picks(worker, Pilot(), 40), (std::set<int>{10, 12})) << "his own charter does not count";

    // A second job before he is back at his FBO: both of his types stay taken
    // for the others, and go together once he is back.
    Model(13, {});
    AddEmployeeCharter({1, 12, 1});
    AddEmployeeCharter({1, 12, 1});  // the loader adds it again at every leg
    EmployeeJobCandidate other = Pilot();
    other.empl_id = 4;
    EXPECT_EQ(Picks(worker, other, 20), std::set<int>{13});
    EXPECT_EQ(EmployeeCharters().size(), 2u);
    RemoveEmployeeCharter(1);
    EXPECT_TRUE(EmployeeCharters().empty());
}

TEST_F(JobSearch, ParkedAssignedAircraftIsTakenElseATypeIsChartered)
{
    Model(12, {{"max_seats", "8"}, {"cruise_speed", "150"}});
    Owned(12, 700);
    Insert(GAME_DATA, "ts_employee_plane_zuord", {{"empl_id", "1"}, {"plane_id", "12"}, {"owner_id", "700"}});
    Employee(1, {});
    Job(1, {{"dist_bracket", "2"}});
    worker.SearchEmployeeJobs();
    EXPECT_EQ(Status(1), "20");
    EXPECT_EQ(Col(1, "plane_id") + "/" + Col(1, "owner_id"), "12/700");
    EXPECT_TRUE(EmployeeCharters().empty());

    // Flying with someone else: a chartered type for the next job.
    Exec(GAME_DATA,
         "UPDATE ts_planes_ownership SET owner_status = 3; DELETE FROM tb_employee_miss_zuord; "
         "UPDATE ts_employee SET status = 10, plane_id = 0, owner_id = 0");
    Job(2, {});
    worker.SearchEmployeeJobs();
    EXPECT_EQ(Col(1, "plane_id") + "/" + Col(1, "owner_id"), "10/0");
}

}  // namespace
