// The tablet's own data: the flight's passengers and payload, the music
// notice once per installation and the boxes of its messages.
#include "core/units.h"
#include "views/dialog_fixture.h"
#include "views/tablet/mission_tablet.h"

namespace dialogtest {
namespace {

class TabletTest : public DialogTest {
protected:
    static void AddMission(int id, int pax, int paxWeight, int cargo) {
        std::string names, values;
        for (const TableFieldDef* f = table_def::tb_missions; f->column; ++f) {
            const std::string col = f->column;
            std::string v = std::string(f->type) == "TEXT" ? "''" : "0";
            if (col == "mission_id") v = std::to_string(id);
            if (col == "passangers") v = std::to_string(pax);
            if (col == "passangers_weight") v = std::to_string(paxWeight);
            if (col == "cargo_weight") v = std::to_string(cargo);
            names += (names.empty() ? "" : ",") + col;
            values += (values.empty() ? "" : ",") + v;
        }
        Exec("INSERT INTO tb_missions (" + names + ") VALUES (" + values + ")");
    }
    static WindowDesc Rec() {
        WindowDesc r;
        r.name = "XTablet";
        r.width = 255;
        r.height = 440;
        return r;
    }
};

TEST_F(TabletTest, PassengersAndPayloadOfTheFlightsMissions) {
    AddMission(1, 0, 0, 300);
    AddMission(2, 4, 320, 50);
    XMissionTablet tablet(Rec());

    // No missions: nothing counted.
    tablet.GetMaxWeight();
    EXPECT_EQ(tablet.PassengerCount(), 0);
    EXPECT_EQ(tablet.Payload(), 0.0);
    EXPECT_FALSE(tablet.CheckIfPax());

    tablet.MissionIds() = {1};
    EXPECT_FALSE(tablet.CheckIfPax());
    tablet.MissionIds() = {1, 2, 99};  // 99: no such row
    EXPECT_TRUE(tablet.CheckIfPax());

    G_WRAPPER::StoreUnitSystems(2, 2);
    tablet.GetMaxWeight();
    EXPECT_EQ(tablet.PassengerCount(), 4);
    EXPECT_EQ(tablet.Payload(), 670.0);
    EXPECT_EQ(tablet.PayloadUnit(), "KG");

    G_WRAPPER::StoreUnitSystems(1, 2);
    tablet.GetMaxWeight();
    EXPECT_EQ(tablet.PassengerCount(), 4);
    EXPECT_DOUBLE_EQ(tablet.Payload(), global_kg_to_lbs(670.0));
    EXPECT_EQ(tablet.PayloadUnit(), "LBS");
}

TEST_F(TabletTest, CreatedForAMessageKeepsItPending) {
    XMissionTablet byName(Rec());
    XMissionTablet byMessage(Rec(), 55);
    EXPECT_EQ(byName.PendingMessage(), 0u);
    EXPECT_EQ(byMessage.PendingMessage(), 55u);
}

TEST_F(TabletTest, StateCodeTexts) {
    for (uint32_t code = 0; code <= 4; ++code)
        EXPECT_EQ(XMissionTablet::GetStateCodeText(code), global_get_text(574 + static_cast<int>(code)));
    EXPECT_TRUE(XMissionTablet::GetStateCodeText(5).empty());
}

}  // namespace
}  // namespace dialogtest
