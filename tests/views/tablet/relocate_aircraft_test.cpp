// The relocation offer: the manager's text for an owned and a chartered
// aircraft, the move to the stored position, and the decline.
#include "tablet_fixture.h"
#include "game/aircraft_position.h"
#include "plugin/window_classes.h"
#include "views/tablet/relocate_aircraft.h"

namespace dialogtest {
namespace {

// Records the teleport the game asks of the simulator.
class TeleportLink : public Link {
public:
    void TeleportPlane(double lat, double lon, double heading) override { moves.push_back({lat, lon, heading}); }
    void CheckNearbyAirports(bool force) override { nearbyChecks += force ? 1 : 0; }
    void ApplyAirplaneState(uint32_t, uint32_t, bool) override { ++stateApplied; }
    std::vector<std::array<double, 3>> moves;
    int nearbyChecks = 0;
    int stateApplied = 0;
};

class RelocateTest : public TabletFixture {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        InstallShellStandIn(&teleport_);
        LocalDBData db(GAME_DATA, true);
        DatabaseHandler handler;
        handler.CreateTable(db, table_def::tt_charter);
        handler.CreateTable(db, table_def::ts_planes_ownership);
        RegisterGameWindowClasses();
        AddRow("tt_charter", table_def::tt_charter,
               {{"charter_id", "31"}, {"plane_id", "6"}, {"account_id", "1"}, {"act_icao", "'LSGS'"},
                {"act_lat", "46.2196"}, {"act_lon", "7.3268"}, {"act_bearing", "70"}});
        AddRow("ts_planes_ownership", table_def::ts_planes_ownership,
               {{"plane_id", "5"}, {"account_id", "1"}, {"owner_id", "12"}, {"act_icao", "'LSZB'"},
                {"act_lat", "46.9122"}, {"act_lon", "7.4990"}, {"act_bearing", "140"}});
    }
    void TearDown() override {
        InstallShellStandIn(nullptr);
        DialogTest::TearDown();
    }
    XRelocateAircraft* Open(OwnerWindow* owner, int planeId, uint32_t ownerId) {
        global_game_aircraft().plane_id = planeId;
        global_game_aircraft().owner_id = ownerId;
        owner->OpenModalWindow("Relocate", nullptr, {}, DataCont(static_cast<uint32_t>(planeId)));
        return Dialog<XRelocateAircraft>(owner);
    }
    TeleportLink teleport_;
};

TEST_F(RelocateTest, TheOfferMovesTheAircraftAndOnlyACharterMayDecline) {
    struct Case {
        int plane;
        uint32_t owner;
        int text;
        const char* icao;
        double lat, lon, bearing;
    } cases[] = {{5, 12, 676, "LSZB", 46.9122, 7.4990, 140.0}, {6, 0, 248, "LSGS", 46.2196, 7.3268, 70.0}};
    OwnerWindow* owner = OpenOwner(700, 600);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plane);
        teleport_.moves.clear();
        teleport_.stateApplied = 0;
        XRelocateAircraft* dlg = Open(owner, c.plane, c.owner);
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(teleport_.stateApplied, 1) << "the last location is read once per opening";
        EXPECT_EQ(dlg->PlaneId(), static_cast<uint32_t>(c.plane));
        EXPECT_EQ(dlg->title, global_get_text(247));
        EXPECT_EQ(dlg->DialogWidth(), 500);
        EXPECT_EQ(dlg->DialogHeight(), 350);
        XString text = global_get_text(c.text);
        text.replace(text.find("#?"), 2, c.icao);
        EXPECT_EQ(dlg->GetElementValue("shedule_text").GetString(), "\"" + text + "\"");

        // "ignore" closes only the charter's offer.
        dlg->OnButtonClicked("ignore");
        Frame();
        EXPECT_EQ(owner->DialogCount(), c.owner == 0 ? 0u : 1u);
        EXPECT_TRUE(teleport_.moves.empty());
        if (c.owner == 0) dlg = Open(owner, c.plane, c.owner);

        dlg->OnButtonClicked("shedule_teleport");
        Frame();
        EXPECT_EQ(owner->DialogCount(), 0u);
        ASSERT_EQ(teleport_.moves.size(), 1u);
        EXPECT_EQ(teleport_.moves[0], (std::array<double, 3>{c.lat, c.lon, c.bearing}));
        const G_WRAPPER::AircraftPosition here = G_WRAPPER::CurrentAircraftPosition();
        EXPECT_EQ(here.latitude, static_cast<double>(static_cast<float>(c.lat)));
        EXPECT_EQ(here.longitude, static_cast<double>(static_cast<float>(c.lon)));
    }
    EXPECT_EQ(teleport_.nearbyChecks, 2);
}

TEST_F(RelocateTest, NoStoredPositionClosesWithoutMoving) {
    Exec("UPDATE ts_planes_ownership SET act_lat = 0.0");
    OwnerWindow* owner = OpenOwner(700, 600);
    XRelocateAircraft* dlg = Open(owner, 5, 12);
    ASSERT_NE(dlg, nullptr);
    dlg->OnButtonClicked("shedule_teleport");
    Frame();
    EXPECT_EQ(owner->DialogCount(), 0u);
    EXPECT_TRUE(teleport_.moves.empty());
    EXPECT_EQ(teleport_.nearbyChecks, 0);
}

}  // namespace
}  // namespace dialogtest
