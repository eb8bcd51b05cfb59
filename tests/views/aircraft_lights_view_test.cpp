// The lights check against the stand-in simulator's light switches: all off
// at opening, polled every 0.25 s, strobe and beacon on one switch, the
// question when a light was not seen, and the stored row.
#include "core/records.h"
#include "dialog_fixture.h"
#include "support/plane_rows.h"
#include "ui/message_box.h"
#include "views/dialogs/busy_notice.h"
#include "views/dialogs/aircraft_lights_view.h"

namespace dialogtest {
namespace {

const std::string kSwitches = "sim/cockpit2/switches/";

class LightsTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        testsupport::AddPlaneRow(5, {});
        global_game_aircraft().plane_id = 5;
        owner_ = OpenOwner(700, 800);
    }
    XAircraftLightsView* Open() {
        owner_->OpenModalWindow("LightsCheck", nullptr, {}, DataCont(5u));
        Frame();
        return Dialog<XAircraftLightsView>(owner_);
    }
    static void Switch(const char* name, int on) { simhost::set_int(kSwitches + name, on); }
    // Lets a poll's time pass and draws.
    static void Poll() {
        zclock::AdvanceSteadyNsForTest(250'000'000);
        Frame();
    }
    static bool Shown(XAircraftLightsView* dlg, const char* box) { return dlg->GetElementValue(box).GetBool(); }
    std::string Row() const {
        LocalDBData db(GAME_DATA, true);
        db.DoSQL("SELECT lights_set, has_beacon, has_landing, has_nav, has_strobes, has_taxi, "
                 "linked_stobe_beacon FROM ts_planes WHERE plane_id = 5");
        std::string out;
        for (uint32_t c = 0; c < 7; ++c) out += db.GetValue(c, 0).GetText(0);
        return out;
    }
    void AllOn() {
        for (const char* s : {"beacon_on", "strobe_lights_on", "navigation_lights_on", "taxi_light_on"}) Switch(s, 1);
        simhost::set_floats(kSwitches + "landing_lights_switch", {0.5f}, 7);
    }

    OwnerWindow* owner_ = nullptr;
};

TEST_F(LightsTest, SwitchesEveryLightOffAndFollowsTheSwitchesEveryQuarterSecond) {
    AllOn();
    Switch("landing_lights_on", 1);
    XAircraftLightsView* dlg = Open();
    ASSERT_NE(dlg, nullptr);
    for (const char* s : {"beacon_on", "strobe_lights_on", "navigation_lights_on", "taxi_light_on", "landing_lights_on"})
        EXPECT_EQ(simhost::get_int(kSwitches + s), 0) << s;
    EXPECT_EQ(simhost::get_floats(kSwitches + "landing_lights_switch"), std::vector<float>(16, 0.0f));
    EXPECT_EQ(dlg->title, global_get_text(1063));

    Switch("taxi_light_on", 1);
    zclock::AdvanceSteadyNsForTest(200'000'000);
    Frame();
    EXPECT_FALSE(Shown(dlg, "taxi_light"));
    zclock::AdvanceSteadyNsForTest(50'000'000);
    Frame();
    EXPECT_TRUE(Shown(dlg, "taxi_light"));
    // One of the 16 landing-light switches is enough.
    simhost::set_floats(kSwitches + "landing_lights_switch", {1.0f}, 12);
    Poll();
    EXPECT_TRUE(Shown(dlg, "landing_light"));
    EXPECT_FALSE(Shown(dlg, "nav_light"));
}

TEST_F(LightsTest, StrobeAndBeaconOnOneSwitchAreLinked) {
    XAircraftLightsView* dlg = Open();
    Switch("beacon_on", 1);
    Switch("strobe_lights_on", 1);
    Poll();
    EXPECT_TRUE(Shown(dlg, "linked_stobe_beacon"));
    // Either going off unlinks them.
    Switch("strobe_lights_on", 0);
    Poll();
    EXPECT_FALSE(Shown(dlg, "linked_stobe_beacon"));
    // Back on in a later poll than the beacon: not linked.
    Switch("strobe_lights_on", 1);
    Poll();
    EXPECT_FALSE(Shown(dlg, "linked_stobe_beacon"));
}

TEST_F(LightsTest, OnAfterTheOtherInTwoPollsIsNotLinked) {
    XAircraftLightsView* dlg = Open();
    Switch("strobe_lights_on", 1);
    Poll();
    Switch("beacon_on", 1);
    Poll();
    EXPECT_TRUE(Shown(dlg, "beacon_light"));
    EXPECT_TRUE(Shown(dlg, "strobe_light"));
    EXPECT_FALSE(Shown(dlg, "linked_stobe_beacon"));
}

TEST_F(LightsTest, DoneWithEveryLightSeenStoresAtOnce) {
    XAircraftLightsView* dlg = Open();
    AllOn();
    Poll();
    ClickElement(dlg, "button_done");
    Frame();
    EXPECT_EQ(owner_->MessageBox(), nullptr);
    EXPECT_EQ(owner_->DialogCount(), 0u);
    EXPECT_EQ(Row(), "1111111");
    // The current aircraft took the flags.
    EXPECT_TRUE(global_game_aircraft().lights_set);
    EXPECT_TRUE(global_game_aircraft().linked_stobe_beacon);
    EXPECT_EQ(ErrorLog(), "");
}

TEST_F(LightsTest, AMissingLightAsksAndNeinGoesOnWatching) {
    XAircraftLightsView* dlg = Open();
    Switch("beacon_on", 1);
    Poll();
    dlg->OnButtonClicked("button_done");
    auto* box = dynamic_cast<XMessageBox*>(owner_->MessageBox());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->MsgId(), 400u);
    EXPECT_EQ(box->Title(), global_get_text(1071));
    EXPECT_EQ(box->Text(), global_get_text(1072));
    // While the question is open the boxes no longer follow the switches.
    Switch("navigation_lights_on", 1);
    Poll();
    EXPECT_FALSE(Shown(dlg, "nav_light"));
    box->OnButtonClicked("nein");
    Frame();
    EXPECT_EQ(owner_->MessageBox(), nullptr);
    EXPECT_EQ(Dialog<XAircraftLightsView>(owner_), dlg);
    EXPECT_FALSE(dlg->Done());
    Poll();
    EXPECT_TRUE(Shown(dlg, "nav_light"));
    EXPECT_EQ(Row(), "0000000");
}

TEST_F(LightsTest, AMissingLightAskedAndJaStoresWhatWasSeen) {
    XAircraftLightsView* dlg = Open();
    Switch("beacon_on", 1);
    Switch("navigation_lights_on", 1);
    Poll();
    dlg->OnButtonClicked("button_done");
    auto* box = dynamic_cast<XMessageBox*>(owner_->MessageBox());
    ASSERT_NE(box, nullptr);
    box->OnButtonClicked("ja");
    Frame();
    EXPECT_EQ(owner_->DialogCount(), 0u);
    // lights_set, beacon, landing, nav, strobes, taxi, linked.
    EXPECT_EQ(Row(), "1101000");
}

// A store the database refuses is logged and told; the dialog stays, and
// Done afterwards stores the flags and closes it.
TEST_F(LightsTest, AFailedStoreIsLoggedToldAndTheDialogStays) {
    XAircraftLightsView* dlg = Open();
    AllOn();
    Poll();
    Exec("CREATE TRIGGER no_lights BEFORE UPDATE ON ts_planes BEGIN SELECT RAISE(ABORT, 'no lights'); END");
    dlg->OnButtonClicked("button_done");
    Frame();
    EXPECT_EQ(owner_->DialogCount(), 1u);
    EXPECT_EQ(Row(), "0000000");
    EXPECT_NE(ErrorLog().find("no lights"), std::string::npos);
    auto* box = dynamic_cast<XMessageBox*>(dlg->TopLevel()->MessageBox());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Text(), global_get_text(static_cast<int>(busy_notice::kFailedText)));
    box->OnButtonClicked("ok");
    Frame();

    Exec("DROP TRIGGER no_lights");
    dlg->OnButtonClicked("button_done");
    Frame();
    EXPECT_EQ(owner_->DialogCount(), 0u);
    EXPECT_NE(Row(), "0000000");
}

}  // namespace
}  // namespace dialogtest
