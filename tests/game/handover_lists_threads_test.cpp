// The hand-over lists between the employee thread and the simulator thread:
// the readers never wait while the employee thread holds a list.
#include <gtest/gtest.h>

#include <future>
#include <thread>
#include <vector>

#include "game/handover_lists.h"

namespace {

class HandoverThreads : public testing::Test {
protected:
    void SetUp() override { G_WRAPPER::ResetHandoverLists(); }
    void TearDown() override { G_WRAPPER::ResetHandoverLists(); }
};

EmployeeFlightData Flight(uint32_t id) {
    EmployeeFlightData f;
    f.empl_id = id;
    return f;
}

TEST_F(HandoverThreads, ReadersSkipTheListsWhileTheEmployeeThreadHoldsThem) {
    G_WRAPPER::SetEmployeePositions({Flight(1)});
    G_WRAPPER::SetEmployeeRouteKey("K1", true);

    std::promise<void> held;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::thread employee([&] {
        auto positions = G_WRAPPER::HoldEmployeePositions();
        auto keys = G_WRAPPER::HoldEmployeeRouteKeys();
        held.set_value();
        released.wait();
    });
    held.get_future().wait();

    std::vector<EmployeeFlightData> previous = {Flight(7), Flight(8)};
    EXPECT_EQ(G_WRAPPER::GetEmployeePositions(previous), 3);
    ASSERT_EQ(previous.size(), 2u);
    EXPECT_EQ(previous[0].empl_id, 7u) << "the caller keeps its previous copy";
    std::vector<XString> keys = {"old"};
    EXPECT_FALSE(G_WRAPPER::GetEmployeeRouteKeys(keys));
    EXPECT_TRUE(keys.empty());

    release.set_value();
    employee.join();
    EXPECT_EQ(G_WRAPPER::GetEmployeePositions(previous), 0);
    ASSERT_EQ(previous.size(), 1u);
    EXPECT_EQ(previous[0].empl_id, 1u);
    EXPECT_TRUE(G_WRAPPER::GetEmployeeRouteKeys(keys));
}

TEST_F(HandoverThreads, APublishWaitsForTheListAndLandsWhole) {
    std::vector<EmployeeFlightData> seen;
    std::thread employee;
    {
        auto held = G_WRAPPER::HoldEmployeePositions();
        employee = std::thread([] {
            G_WRAPPER::SetEmployeePositions({Flight(4), Flight(5)});
            G_WRAPPER::SetEmployeeRouteKey("K4", true);
        });
    }
    employee.join();
    EXPECT_EQ(G_WRAPPER::GetEmployeePositions(seen), 0);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].empl_id, 5u);
    std::vector<XString> keys;
    EXPECT_TRUE(G_WRAPPER::GetEmployeeRouteKeys(keys));
    EXPECT_EQ(keys, (std::vector<XString>{"K4"}));
}

}  // namespace
