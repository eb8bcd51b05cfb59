// The tablet's own data: the flight's passengers and payload, the music
// notice once per installation and the boxes of its messages.
#include <set>

#include "core/paths.h"
#include "views/dialogs/aircraft_lights_view.h"
#include "core/units.h"
#include "game/account_balance.h"
#include "game/airport_lookups.h"
#include "tablet_fixture.h"
#include "ui/message_box.h"
#include "views/tablet/mission_tablet.h"

namespace dialogtest {
namespace {

class TabletTest : public TabletFixture {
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

namespace dialogtest {
namespace {

class TabletResetTest : public TabletTest {
protected:
    XMissionTablet* Open() {
        LocalDBData db(GAME_DATA, true);
        DatabaseHandler handler;
        handler.CreateTable(db, table_def::tt_missions_legs);
        auto* w = new XMissionTablet(Rec());
        Shell::Windows().push_back(w);
        w->CreateXPLMWindow();
        Frame();
        return w;
    }
};

TEST_F(TabletResetTest, GameMessagesOpenTheirBoxes) {
    XMissionTablet* w = Open();
    if (auto* box = dynamic_cast<XMessageBox*>(w->MessageBox())) {  // the music notice of a first opening
        box->OnButtonClicked("ok");
        Frame();
    }
    struct Case {
        int message;
        int title;  // 0: no box
        int text;
    };
    // A leg's end that could not be written: its title, and a text per cause.
    const int settle = static_cast<int>(2612156201u);
    const Case cases[] = {{54, 834, 835},
                          {55, 1073, 835},
                          {56, 1559, 1560},
                          {57, settle, static_cast<int>(2612156202u)},  // disk full
                          {58, settle, static_cast<int>(2612156203u)},  // not writable
                          {59, settle, static_cast<int>(2612156204u)},  // any other cause
                          {53, 0, 0},
                          {60, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        w->OnGameMessage(c.message);
        auto* box = dynamic_cast<XMessageBox*>(w->MessageBox());
        if (c.title == 0) {
            EXPECT_EQ(box, nullptr);
            continue;
        }
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->Title(), global_get_text(c.title));
        EXPECT_EQ(box->Text(), global_get_text(c.text));
        EXPECT_FALSE(box->Text().empty());
        box->OnButtonClicked("ok");
        Frame();
        EXPECT_EQ(w->MessageBox(), nullptr);
    }
}

TEST_F(TabletResetTest, WithoutAGameTheFerryButtonShowsAndNoRouteIsNamed) {
    XMissionTablet* tablet = Open();
    ASSERT_NE(tablet->FindElement("ferry_butt"), nullptr);
    tablet->ShowElement("ferry_butt", false);
    tablet->DepartureAirport().icao_nr = XString(1, '\0');
    tablet->ResetTablet();
    EXPECT_TRUE(tablet->FindElement("ferry_butt")->visible);
    EXPECT_FALSE(tablet->FindElement("mission_override")->visible);
    EXPECT_EQ(tablet->RouteInfo(), global_get_text(1581));
    EXPECT_EQ(tablet->GetElementValue("mission_butt").GetString(), global_get_textures_path() + "start_mission.png");
    // A single NUL counts as empty: the current location replaces it.
    airport_location here;
    G_WRAPPER::GetActLocation(here);
    EXPECT_EQ(tablet->DepartureAirport().icao_nr, here.icao_nr);
}

TEST_F(TabletResetTest, FailingPilotLevelLeavesTheTabletUnloaded) {
    XMissionTablet* tablet = Open();
    AddMission(1, 0, 0, 0);
    tablet->ResetTablet();
    global_game_aircraft().ap_type = 99;
    tablet->OnReadFinished(0);
    EXPECT_FALSE(tablet->Loaded());
    // Without an active mission the load stops before it completes.
    global_game_aircraft().ap_type = 0;
    tablet->OnReadFinished(0);
    EXPECT_FALSE(tablet->Loaded());
    // An active mission of generator type 4 skips the aircraft checks.
    Exec("UPDATE tb_missions SET status = 2, account_id = 1, miss_gen_type = 4");
    tablet->OnReadFinished(0);
    EXPECT_TRUE(tablet->Loaded());
    EXPECT_EQ(tablet->GenerationType(), 4);
    EXPECT_EQ(tablet->FindElement("mission_butt")->caption, global_get_text(540));
}

// The balance on the tablet: the stored amount once the legs are read; a
// booking's notice (in the display currency) moves it from there to the new
// balance, the shown text never reading 0.
TEST_F(TabletResetTest, ABookingMovesTheBalanceOnFromTheOneShown) {
    XMissionTablet* tablet = Open();
    if (auto* box = dynamic_cast<XMessageBox*>(tablet->MessageBox())) box->OnButtonClicked("ok");
    const auto shown = [&] { return std::string(tablet->GetElementValue("konto_value").GetText(2)); };
    struct Case {
        int currency;
        const char* read;
        const char* booked;
    };
    const Case cases[] = {{1, "12.345,67 EUR", "12.000,00 EUR"}, {3, "10.740,73 GBP", "10.440,00 GBP"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.currency);
        G_WRAPPER::StoreCurrency(c.currency);
        Exec("UPDATE ts_account SET account_amount = 12345.67 WHERE active = 1");
        tablet->OnReadFinished(0);
        EXPECT_EQ(shown(), c.read);
        tablet->OnBalanceChange(G_WRAPPER::UpdateAccountAmount(-345.67));
        EXPECT_EQ(shown(), c.read);
        std::set<std::string> passed;
        for (int frame = 0; frame < 400; ++frame) {
            tablet->OnAnimate();
            passed.insert(shown());
        }
        EXPECT_EQ(shown(), c.booked);
        EXPECT_EQ(passed.count(std::string("0,00 ") + (c.currency == 1 ? "EUR" : "GBP")), 0u);
    }
    G_WRAPPER::StoreCurrency(1);
}

}  // namespace
}  // namespace dialogtest

namespace dialogtest {
namespace {

// The music notice comes with the first opening only. A tablet made by name
// reads no leg position; one made for a message reads the leg row's.
TEST_F(TabletResetTest, MusicNoticeOnceAndTheLegPositionOnlyForAMessage) {
    {
        LocalDBData db(GAME_DATA, true);
        DatabaseHandler handler;
        handler.CreateTable(db, table_def::tt_missions_legs);
    }
    AddRow("tt_missions_legs", table_def::tt_missions_legs, {{"leg_id", "4"}, {"leg_pos_id", "3"}});
    ASSERT_EQ(Misc("music_info"), "missing");
    auto* first = new XMissionTablet(Rec());
    Shell::Windows().push_back(first);
    first->CreateXPLMWindow();
    Frame();
    auto* box = dynamic_cast<XMessageBox*>(first->MessageBox());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Title(), global_get_text(1132));
    XString text = global_get_text(1143);
    text.replace(text.find("#?1?"), 4, global_get_music_data_path());
    EXPECT_EQ(box->Text(), text);
    EXPECT_NE(Misc("music_info"), "missing");
    box->OnButtonClicked("ok");
    Frame();
    ASSERT_TRUE(WaitForLegRow(first));
    EXPECT_EQ(first->LegId(), 4u);
    EXPECT_EQ(first->LegPosId(), 0u);

    auto* forMessage = new XMissionTablet(Rec(), 56);
    Shell::Windows().push_back(forMessage);
    forMessage->CreateXPLMWindow();
    Frame();
    EXPECT_EQ(forMessage->MessageBox(), nullptr) << "no second notice";
    ASSERT_TRUE(WaitForLegRow(forMessage));
    EXPECT_EQ(forMessage->LegPosId(), 3u);
}

TEST_F(TabletResetTest, LightsCheckIsOfferedOnTheFirstPressOnly) {
    XMissionTablet* tablet = Open();
    // The music notice of a first opening would keep the dialog waiting.
    if (XWindow* box = tablet->MessageBox()) {
        box->OnButtonClicked("ok");
        Frame();
    }
    global_game_aircraft().lights_set = false;
    const size_t before = tablet->dialogs.size();
    tablet->OnButtonClicked("mission_butt");
    EXPECT_TRUE(tablet->LightsAsked());
    ASSERT_EQ(tablet->dialogs.size(), before + 1);
    EXPECT_NE(Dialog<XAircraftLightsView>(tablet), nullptr);
    // The second press runs the checks: without a mission only the notice.
    tablet->OnButtonClicked("mission_butt");
    ASSERT_TRUE(FinishPress(tablet));
    EXPECT_EQ(tablet->FlightNumber(), 0u);
}

}  // namespace
}  // namespace dialogtest

