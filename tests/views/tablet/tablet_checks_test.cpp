// The pre-flight checks over a game database: seats, the chartered
// aircraft standing elsewhere, the ferry aircraft and the missions that
// skip the aircraft choice.
#include <map>

#include "tablet_fixture.h"
#include "game/aircraft_position.h"
#include "plugin/window_classes.h"
#include "views/tablet/ferry_flight.h"
#include "views/tablet/mission_tablet.h"

namespace dialogtest {
namespace {

double North(double lat, double km) { return lat + km / 111.195; }

class TabletCheckTest : public TabletFixture {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        LocalDBData db(GAME_DATA, true);
        DatabaseHandler handler;
        handler.CreateTable(db, table_def::tt_charter);
        handler.CreateTable(db, table_def::tt_ferry);
        RegisterGameWindowClasses();
    }
};

TEST_F(TabletCheckTest, SeatsLeaveOneForThePilot) {
    XMissionTablet tablet(Rec());
    global_game_aircraft().max_seats = 5;
    struct Case { int pax; bool ok; };
    for (const Case c : {Case{0, true}, Case{4, true}, Case{5, false}}) {
        tablet.SetPassengerCount(c.pax);
        EXPECT_EQ(tablet.CheckIfPaxSeats(), c.ok) << c.pax;
    }
}

TEST_F(TabletCheckTest, CharterAtItsHomeCodeButSixKilometresAwayIsInUse) {
    XMissionTablet tablet(Rec());
    airport_location home;
    home.icao_nr = "LSZB";
    home.latitude = 47.0;
    home.longitude = 7.0;
    AddRow("tt_charter", table_def::tt_charter,
           {{"charter_id", "31"}, {"plane_id", "6"}, {"account_id", "1"}, {"home_icao", "'LSZB'"},
            {"act_icao", "'LSZB'"}, {"act_lat", std::to_string(North(47.0, 6.0))}, {"act_lon", "7.0"}});
    XString where;
    EXPECT_TRUE(tablet.CheckIfCharterInUse(6, home, where));
    EXPECT_EQ(where, "LSZB");
    EXPECT_EQ(tablet.CharterId(), 31u);

    // Three kilometres from home it stands there.
    Exec("UPDATE tt_charter SET act_lat = " + std::to_string(North(47.0, 3.0)));
    EXPECT_FALSE(tablet.CheckIfCharterInUse(6, home, where));
    EXPECT_EQ(tablet.CharterId(), 0u);
    // Another plane has no row.
    EXPECT_FALSE(tablet.CheckIfCharterInUse(7, home, where));
}

TEST_F(TabletCheckTest, FerryAircraftNeedsAnAirportNearby) {
    XMissionTablet tablet(Rec());
    AircraftData ac;
    ac.plane_id = 6;
    G_WRAPPER::SetAircraftPosition({47.0, 7.0, 0.0});
    AddRow("tt_ferry", table_def::tt_ferry,
           {{"plane_id", "6"}, {"account_id", "1"}, {"act_icao", "'LSZB'"}, {"act_lat", "47.0"}, {"act_lon", "7.0"}});
    // Standing on the row's own position, but no airport lies within 6 km.
    EXPECT_FALSE(tablet.CheckIfPlaneFerryAtThisIcao(ac));
}

TEST_F(TabletCheckTest, RescueAndGeneratorTypeFourSkipTheAircraftChoice) {
    OwnerWindow* owner = OpenOwner(600, 500);
    (void)owner;
    struct Case { int type; int gen; };
    for (const Case c : {Case{14, 0}, Case{1, 4}}) {
        XMissionTablet tablet(Rec());
        tablet.SetMissionType(c.type, c.gen);
        EXPECT_TRUE(tablet.CheckPlaneAvailability()) << c.type;
        EXPECT_FALSE(tablet.ChoicePending());
    }
}

TEST_F(TabletCheckTest, NoActiveMissionKeepsTheMissionMembers) {
    XMissionTablet tablet(Rec());
    tablet.SetMissionType(7, 2);
    AddRow("tb_missions", table_def::tb_missions, {{"mission_id", "1"}, {"account_id", "1"}, {"status", "20"}});
    EXPECT_FALSE(tablet.CheckIfMissionFromActICAO());
    EXPECT_EQ(tablet.MissionType(), 7);

    AddRow("tb_missions", table_def::tb_missions,
           {{"mission_id", "2"}, {"account_id", "1"}, {"status", "2"}, {"miss_type_id", "15"},
            {"plane_id", "6"}, {"icao_from", "'LSZB'"}, {"icao_to", "'LSGS'"}, {"lat_to", "46.2"}});
    EXPECT_TRUE(tablet.CheckIfMissionFromActICAO());
    EXPECT_EQ(tablet.MissionType(), 15);
    EXPECT_EQ(tablet.MissionAircraft(), 6u);
    EXPECT_EQ(tablet.DepartureAirport().icao_nr, "LSZB");
    EXPECT_EQ(tablet.ArrivalAirport().latitude, 46.2);
}

}  // namespace
}  // namespace dialogtest

namespace dialogtest {
namespace {

TEST_F(TabletCheckTest, FerryInfoNamesWhereTheCharterStands) {
    AddRow("tt_charter", table_def::tt_charter,
           {{"charter_id", "31"}, {"plane_id", "6"}, {"account_id", "1"}, {"act_icao", "'LSZB'"}});
    global_game_aircraft().plane_id = 6;
    global_game_aircraft().owner_id = 0;
    OwnerWindow* owner = OpenOwner(700, 600);
    owner->OpenModalWindow("FerryInfo", nullptr, {});
    auto* dlg = Dialog<XFerryFlightView>(owner);
    ASSERT_NE(dlg, nullptr);
    XString expected = global_get_text(248);
    expected.replace(expected.find("#?"), 2, "LSZB");
    EXPECT_EQ(dlg->GetElementValue("shedule_text").GetString(), "\"" + expected + "\"");
    EXPECT_EQ(dlg->DialogWidth(), 500);
    EXPECT_EQ(dlg->DialogHeight(), 350);
    // The button does nothing; the dialog stays.
    dlg->OnButtonClicked("shedule_teleport");
    EXPECT_EQ(Dialog<XFerryFlightView>(owner), dlg);
}

// The message names the last place by the aircraft's ownership: a charter
// (ownership 0) and an owned aircraft have their own texts.
TEST_F(TabletCheckTest, FerryInfoMessageDependsOnOwnership) {
    struct Case {
        uint32_t owner;
        int text;
    };
    for (const Case c : {Case{0, 248}, Case{7, 676}}) {
        SCOPED_TRACE(c.owner);
        AircraftData ac;
        ac.owner_id = c.owner;
        XString expected = global_get_text(c.text);
        ASSERT_NE(expected.find("#?"), XString::npos);
        expected.replace(expected.find("#?"), 2, "EDDM");
        EXPECT_EQ(ferryflight::Message(ac, "EDDM"), "\"" + expected + "\"");
    }
}

}  // namespace
}  // namespace dialogtest
