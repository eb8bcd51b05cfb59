// A day of the fixture company under the worker's cycle, with the shipped
// economy: a hired pilot finds a job, flies it as the clock advances, books
// the leg once and is idle again.
#include "employee_fixture.h"

namespace {

class Company : public testing::Test, public empltest::EmployeeEnv {};

TEST_F(Company, PilotFliesARouteJobAndBooksItOnce)
{
    Employee(1, {});
    Job(1, {});
    Job(2, {{"passangers", "1"}, {"passangers_weight", "80"}});
    EmployeeThread worker;
    bool flew = false;
    int cycles = 0;
    for (; cycles < 2000; ++cycles) {
        const double wait = worker.RunCycle(zclock::SteadySeconds());
        flew = flew || Status(1) == "30";
        if (flew && Status(1) == "10" && EmployeeFlights().empty()) break;
        zclock::AdvanceSteadyNsForTest(static_cast<int64_t>(wait * 1e9));
    }
    EXPECT_TRUE(flew);
    EXPECT_EQ(Status(1), "10");
    EXPECT_EQ(Col(1, "act_icao"), "EDFZ");
    EXPECT_EQ(List(GAME_DATA, "SELECT status FROM tb_missions ORDER BY mission_id"), "20,20");
    EXPECT_EQ(One(GAME_DATA, "SELECT COUNT(*) || '/' || status || '/' || pax_cnt FROM tb_employee_log"), "1/10/3");
    EXPECT_GT(Num(GAME_DATA, "SELECT flighthours FROM tb_employee_log"), 10.0);
    const std::string sales = One(GAME_DATA, "SELECT COUNT(*) FROM tb_re_pos");
    EXPECT_NE(sales, "0");
    EXPECT_EQ(One(GAME_DATA, "SELECT COUNT(*) FROM tb_re_pos WHERE status < 20"), "0") << "settled and booked";

    // Later cycles book nothing more.
    for (int i = 0; i < 100; ++i) {
        zclock::AdvanceSteadyNsForTest(static_cast<int64_t>(worker.RunCycle(zclock::SteadySeconds()) * 1e9));
    }
    EXPECT_EQ(One(GAME_DATA, "SELECT COUNT(*) FROM tb_re_pos"), sales);
    EXPECT_EQ(One(GAME_DATA, "SELECT COUNT(*) FROM tb_employee_log"), "1");
}

}  // namespace
