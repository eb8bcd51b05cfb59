// The status checks, the motivation update and the repair pass.
#include "employee_fixture.h"

namespace {

class StatusPasses : public testing::Test, public empltest::EmployeeEnv {
protected:
    EmployeeThread worker;

    std::string State(int empl) { return Status(empl) + "/" + Col(empl, "status_to_set") + "/" + Col(empl, "gesperrt"); }
};

TEST_F(StatusPasses, VacationAndIllnessEndOnceTheirDateHasPassed)
{
    Employee(1, {{"status", "40"}, {"status_to_set", "40"}, {"vacation_till", "'2026-06-10 11:59:59'"}});
    Employee(2, {{"status", "40"}, {"status_to_set", "40"}, {"vacation_till", "'2026-06-10 12:00:01'"}});
    Employee(3, {{"status", "50"}, {"ill_till", "'2026-06-01 08:00:00'"}});
    Employee(4, {{"status", "50"}, {"ill_till", "'2026-06-11 08:00:00'"}});
    Employee(5, {{"status", "40"}, {"vacation_till", "0"}});  // no date: stays
    Employee(6, {{"status", "50"}, {"account_id", "2"}, {"ill_till", "'2026-06-01 08:00:00'"}});
    worker.SetCheckVacation();
    worker.SetCheckIll();
    EXPECT_EQ(List(GAME_DATA, "SELECT status || ':' || status_to_set FROM ts_employee ORDER BY empl_id"),
              "10:10,40:40,10:10,50:0,40:0,10:10");
}

TEST_F(StatusPasses, DismissalOfAnIdleEmployeeReleasesHisAircraftAtARampStart)
{
    Exec(GAME_DATA, "UPDATE ts_planes SET ap_type = 1 WHERE plane_id = 10");
    Owned(10, 500, 3);
    Exec(GAME_DATA, "UPDATE ts_planes_ownership SET act_icao = 'EDFZ', act_lat = 50.5, act_lon = 8.5");
    Insert(GAME_DATA, "ts_employee_plane_zuord", {{"empl_id", "1"}, {"plane_id", "10"}, {"owner_id", "500"}});
    Employee(1, {{"status_to_set", "666"}});
    Employee(2, {{"status", "40"}, {"status_to_set", "666"}});  // waits for the repair pass
    worker.SetCheckFired();
    EXPECT_EQ(State(1), "666/666/1");
    EXPECT_EQ(State(2), "40/666/0");
    EXPECT_EQ(One(GAME_DATA, "SELECT COUNT(*) FROM ts_employee_plane_zuord"), "0");
    EXPECT_EQ(One(GAME_DATA, "SELECT owner_status || '/' || act_icao || '/' || act_lat || '/' || act_lon || '/' || "
                             "act_bearing || '/' || gesperrt FROM ts_planes_ownership"),
              "2/EDFH/50.001/8.002/270.0/0");
}

TEST_F(StatusPasses, ReleaseWithoutParkingRowLeavesTheAircraftWhereItIs)
{
    Owned(10, 500, 2);
    Exec(GAME_DATA, "DELETE FROM ts_planes_parking; UPDATE ts_planes_ownership SET act_icao = 'EDFZ', "
                    "act_lat = 50.5, act_lon = 8.5");
    Insert(GAME_DATA, "ts_employee_plane_zuord", {{"empl_id", "1"}, {"plane_id", "10"}, {"owner_id", "500"}});
    Employee(1, {});
    worker.ResetOwnerAircraft(1, 1);
    const std::string where =
        "SELECT owner_status || '/' || act_icao || '/' || act_lat || '/' || gesperrt FROM ts_planes_ownership";
    EXPECT_EQ(One(GAME_DATA, where), "2/EDFZ/50.5/1");
    Exec(GAME_DATA, "UPDATE ts_employee SET status_to_set = 666");
    worker.SetCheckFired();
    EXPECT_EQ(One(GAME_DATA, where), "2/EDFZ/50.5/0") << "unlocked in place";
}

TEST_F(StatusPasses, MotivationDropsWithTheFlightTimeAndMayMakeIll)
{
    struct Case {
        double motivation, efficiency, minutes;
        int32_t status;
        double wantMotivation, wantEfficiency;
    } cases[] = {
        {90.0, 70.0, 120.0, 10, 90.0 - 2.0 / static_cast<double>(0.8f), 70.0},
        {61.0, 70.0, 120.0, 10, 61.0 - 2.0 / static_cast<double>(0.8f), 66.0},  // at most 60 after the leg
        {50.0, 41.0, 120.0, 10, 50.0 - 2.0 / static_cast<double>(0.8f), 40.0},  // not below 40
        {90.0, 70.0, 120.0, 40, 90.0, 70.0},                                     // only after an idle end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.motivation);
        Exec(GAME_DATA, "DELETE FROM ts_employee");
        Employee(1, {{"motivation", std::to_string(c.motivation)}, {"efficiency", std::to_string(c.efficiency)}});
        EmployeeFlightData f;
        f.empl_id = 1;
        f.motivation = c.motivation;
        f.efficiency = c.efficiency;
        f.flight_minutes = c.minutes;
        worker.UpdateMotivation(f, c.status, XDateTime::FromSeconds(empltest::kNow - 86400));
        EXPECT_DOUBLE_EQ(std::stod(Col(1, "motivation")), c.wantMotivation);
        EXPECT_DOUBLE_EQ(std::stod(Col(1, "efficiency")), c.wantEfficiency);
    }
    // The last update on the first of a month does not stop this one (nor,
    // through its date, every later one).
    Exec(GAME_DATA, "DELETE FROM ts_employee");
    Employee(1, {});
    EmployeeFlightData f;
    f.empl_id = 1;
    f.motivation = 90.0;
    f.efficiency = 70.0;
    f.flight_minutes = 120.0;
    worker.UpdateMotivation(f, 10, XDateTime(2026, 6, 1, 9, 0, 0));
    EXPECT_DOUBLE_EQ(std::stod(Col(1, "motivation")), 90.0 - 2.0 / static_cast<double>(0.8f));
    EXPECT_EQ(Col(1, "substr(mtv_update, 1, 10)"), "2026-06-10");
}

TEST_F(StatusPasses, IllnessFollowsTheMotivationTable)
{
    // Motivation after the leg, the share of legs that end ill and the days.
    struct Band {
        double motivation;
        int low, high;  // ill endings of 200 legs
        int minDays, maxDays;
    } bands[] = {
        {15.0, 30, 75, 2, 3},  // 1 in 4
        {25.0, 30, 75, 1, 2},  // 1 in 4
        {40.0, 6, 35, 1, 2},   // 1 in 11
        {60.0, 1, 20, 1, 1},   // 1 in 26
        {75.0, 0, 15, 1, 1},   // 1 in 40
        {85.0, 0, 0, 0, 0},
    };
    const int legs = 200;
    for (const Band& b : bands) {
        SCOPED_TRACE(b.motivation);
        Exec(GAME_DATA, "DELETE FROM ts_employee");
        Employee(1, {});
        int ill = 0;
        for (int i = 0; i < legs; ++i) {
            Exec(GAME_DATA, "UPDATE ts_employee SET status = 10");
            EmployeeFlightData f;
            f.empl_id = 1;
            f.motivation = b.motivation;  // a leg of 0 minutes keeps it
            f.efficiency = 70.0;
            worker.UpdateMotivation(f, 10, XDateTime::FromSeconds(empltest::kNow - 86400));
            if (Status(1) != "50") continue;
            ++ill;
            const int64_t till = XDateTime(std::stoi(Col(1, "substr(ill_till, 1, 4)")),
                                           std::stoi(Col(1, "substr(ill_till, 6, 2)")),
                                           std::stoi(Col(1, "substr(ill_till, 9, 2)")), 12, 0, 0)
                                     .GetSeconds();
            const int days = static_cast<int>((till - empltest::kNow) / 86400);
            EXPECT_GE(days, b.minDays);
            EXPECT_LE(days, b.maxDays);
        }
        EXPECT_GE(ill, b.low);
        EXPECT_LE(ill, b.high);
    }
}

TEST_F(StatusPasses, RepairPassBringsAssignmentsBackInLine)
{
    // 1: job assigned, its missions replaced by the generator: idle, nothing reopened.
    Employee(1, {{"status", "20"}, {"plane_id", "10"}});
    Insert(GAME_DATA, "tb_employee_miss_zuord", {{"empl_id", "1"}, {"mission_id", "91"}, {"status", "510"}});
    // 2: flying without aircraft, with an assigned one: takes it.
    Employee(2, {{"status", "30"}});
    Job(2, {{"status", "510"}});
    Insert(GAME_DATA, "tb_employee_miss_zuord", {{"empl_id", "2"}, {"mission_id", "2"}, {"status", "510"}});
    Insert(GAME_DATA, "ts_employee_plane_zuord", {{"empl_id", "2"}, {"plane_id", "12"}, {"owner_id", "600"}});
    // 3: flying without any aircraft: job abandoned, missions reopened.
    Employee(3, {{"status", "30"}});
    Job(3, {{"status", "510"}});
    Insert(GAME_DATA, "tb_employee_miss_zuord", {{"empl_id", "3"}, {"mission_id", "3"}, {"status", "510"}});
    // 4: ill with a dismissal pending: dismissed at once. 5: idle: left to the status checks.
    Employee(4, {{"status", "50"}, {"status_to_set", "666"}});
    Employee(5, {{"status", "10"}, {"status_to_set", "666"}});
    // 6: dismissed but unlocked: locked. 7: flying, locked with a dismissal pending: unlocked.
    Employee(6, {{"status", "666"}});
    Employee(7, {{"status", "30"}, {"status_to_set", "666"}, {"gesperrt", "1"}, {"plane_id", "10"}});
    Job(7, {{"status", "510"}});
    Insert(GAME_DATA, "tb_employee_miss_zuord", {{"empl_id", "7"}, {"mission_id", "7"}, {"status", "510"}});

    worker.RepairEmployees();
    EXPECT_EQ(State(1), "10/0/0");
    EXPECT_EQ(One(GAME_DATA, "SELECT COUNT(*) FROM tb_employee_miss_zuord WHERE empl_id = 1"), "0");
    EXPECT_EQ(State(2) + "/" + Col(2, "plane_id"), "30/0/0/12");
    EXPECT_EQ(State(3), "10/0/0");
    EXPECT_EQ(List(GAME_DATA, "SELECT status FROM tb_missions ORDER BY mission_id"), "510,1,510");
    EXPECT_EQ(State(4), "666/666/1");
    EXPECT_EQ(State(5), "10/666/0");
    EXPECT_EQ(State(6), "666/0/1");
    EXPECT_EQ(State(7), "30/666/0");
}

}  // namespace
