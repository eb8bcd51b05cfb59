// The lists handed from the employee thread and the chat to the views.
#include "game/handover_lists.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class Handover : public testing::Test {
protected:
    void SetUp() override { G_WRAPPER::ResetHandoverLists(); }
    void TearDown() override { G_WRAPPER::ResetHandoverLists(); }
};

EmployeeFlightData Flight(uint32_t id, const char* label) {
    EmployeeFlightData f;
    f.empl_id = id;
    f.label = label;
    f.legs.push_back({id * 10, "EDDF", "EDDM"});
    return f;
}

TEST_F(Handover, PublishedFlightsAreReadAsCopies) {
    std::vector<EmployeeFlightData> published = {Flight(1, "Doe, Jane"), Flight(2, "Roe, Rick")};
    G_WRAPPER::SetEmployeePositions(published);
    published[0].label = "changed";
    std::vector<EmployeeFlightData> out = {Flight(9, "old")};
    EXPECT_EQ(G_WRAPPER::GetEmployeePositions(out), 0);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].label, "Doe, Jane");
    EXPECT_EQ(out[1].legs[0].mission_id, 20u);
    G_WRAPPER::SetEmployeePositions({});
    EXPECT_EQ(G_WRAPPER::GetEmployeePositions(out), 0);
    EXPECT_TRUE(out.empty());
}

TEST_F(Handover, RouteKeysAreKeptOnceAndCopied) {
    std::vector<XString> keys = {"stale"};
    EXPECT_FALSE(G_WRAPPER::GetEmployeeRouteKeys(keys));
    EXPECT_TRUE(keys.empty()) << "emptied also when there are none";

    G_WRAPPER::SetEmployeeRouteKey("A-1", true);
    G_WRAPPER::SetEmployeeRouteKey("B-2", true);
    G_WRAPPER::SetEmployeeRouteKey("A-1", true);
    G_WRAPPER::SetEmployeeRouteKey("a-1", true);
    G_WRAPPER::SetEmployeeRouteKey("C-3", false);
    ASSERT_TRUE(G_WRAPPER::GetEmployeeRouteKeys(keys));
    EXPECT_EQ(keys, (std::vector<XString>{"A-1", "B-2", "a-1"}));

    G_WRAPPER::SetEmployeeRouteKey("A-1", false);
    keys.push_back("extra");
    ASSERT_TRUE(G_WRAPPER::GetEmployeeRouteKeys(keys));
    EXPECT_EQ(keys, (std::vector<XString>{"B-2", "a-1"}));
}

TEST_F(Handover, NoFuelAirportsAreListedOnceAndEmptiedByTheReset) {
    std::vector<XString> airports = {"stale"};
    EXPECT_FALSE(G_WRAPPER::GetNoFuelAirports(airports));
    EXPECT_TRUE(airports.empty());

    G_WRAPPER::SetNoFuelAirport("EDDF", true);
    G_WRAPPER::SetNoFuelAirport("EDDM", true);
    G_WRAPPER::SetNoFuelAirport("EDDF", true);
    G_WRAPPER::SetNoFuelAirport("LOWW", false);
    ASSERT_TRUE(G_WRAPPER::GetNoFuelAirports(airports));
    EXPECT_EQ(airports, (std::vector<XString>{"EDDF", "EDDM"}));

    G_WRAPPER::SetNoFuelAirport("EDDF", false);
    ASSERT_TRUE(G_WRAPPER::GetNoFuelAirports(airports));
    EXPECT_EQ(airports, (std::vector<XString>{"EDDM"}));

    G_WRAPPER::ResetHandoverLists();
    EXPECT_FALSE(G_WRAPPER::GetNoFuelAirports(airports));
}

TEST_F(Handover, ChatRecordsAreTakenOnce) {
    ChatRecord record;
    record.sender_id = 7;
    record.text = "hello";
    G_WRAPPER::SetChatMessages({record, record});
    std::vector<ChatRecord> taken(3);
    G_WRAPPER::TakeChatMessages(taken);
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(taken[1].text, "hello");
    G_WRAPPER::TakeChatMessages(taken);
    EXPECT_TRUE(taken.empty());
}

}  // namespace
