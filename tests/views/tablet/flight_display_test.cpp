// The live flight display: what each game state does to the tablet's
// elements, questions and the game, read back from the window's elements.
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/clock.h"
#include "core/geo.h"
#include "core/units.h"
#include "game/game_control.h"
#include "game/settings.h"
#include "support/idle_game_object.h"
#include "tablet_fixture.h"
#include "ui/message_box.h"
#include "ui/widgets/button.h"
#include "views/tablet/mission_tablet.h"

namespace dialogtest {
namespace {

// The game's flags as the test sets them; the states it is given.
struct GameSide {
    bool departureReached = true;  // flag B
    bool sessionA = false;         // flag A
    bool sessionB = true;          // flag C
    std::vector<uint32_t> states;
};

class FakeGame : public testsupport::IdleGameObject {
public:
    explicit FakeGame(GameSide* side) : side_(side) {}
    void SetGameState(uint32_t code) override { side_->states.push_back(code); }
    bool IsDeparturePhaseReached() const override { return side_->departureReached; }
    bool GetSessionFlagA() const override { return side_->sessionA; }
    bool GetSessionFlagB() const override { return side_->sessionB; }

private:
    GameSide* side_;
};

// The eleven values of one call.
struct Values {
    double value = 0.0, total = 100.0, req = 0.0, agl = 0.0, msl = 0.0, gs = 0.0, as = 0.0;
    int32_t state = 0;
    double lat = 0.0, lon = 0.0, ias = 0.0;
};

class FlightDisplayTest : public TabletFixture {
protected:
    void SetUp() override {
        TabletFixture::SetUp();
        global_set_ini_value("MISC", "music_info", DataCont(true));
        LocalDBData db(GAME_DATA, true);
        DatabaseHandler handler;
        handler.CreateTable(db, table_def::tt_missions_legs);
        G_WRAPPER::ResetGameControlState();
        factory_ = std::make_unique<testsupport::GameFactoryOf>([this] { return std::make_unique<FakeGame>(&game_); });
        factorySeam_.emplace(*factory_);
        G_WRAPPER::MarkRequirement14Done();  // makes the game object
        ASSERT_TRUE(G_WRAPPER::HasGameObject());
        tablet_ = Open();
    }
    void TearDown() override {
        G_WRAPPER::ResetGameControlState();
        factorySeam_.reset();
        TabletFixture::TearDown();
    }
    XMissionTablet* Open(uint32_t message = 0) {
        auto* w = message ? new XMissionTablet(Rec(), message) : new XMissionTablet(Rec());
        Shell::Windows().push_back(w);
        w->CreateXPLMWindow();
        Frame();
        return w;
    }
    static void Call(XMissionTablet* t, Values v) {
        LiveFlightData d;
        d.progress = v.value;
        d.progress_max = v.total;
        d.requirement_value = v.req;
        d.height_agl_ft = v.agl;
        d.elevation_ft = v.msl;
        d.ground_speed = v.gs;
        d.true_airspeed = v.as;
        d.state = v.state;
        d.latitude = v.lat;
        d.longitude = v.lon;
        d.yaw_string_airspeed = v.ias;
        t->UpdateFlightData(d);
    }
    void Call(Values v) { Call(tablet_, v); }
    XButton& Button(const char* name = "mission_butt") { return *dynamic_cast<XButton*>(tablet_->FindElement(name)); }
    std::string Caption(const char* name = "mission_butt") { return tablet_->FindElement(name)->caption; }
    std::string Value(const char* name) { return tablet_->GetElementValue(name).GetText(2); }
    // Title and text of the open box; empty without one.
    std::string Box() {
        auto* box = dynamic_cast<XMessageBox*>(tablet_->MessageBox());
        return box ? box->Title() + " / " + box->Text() : std::string();
    }
    // Closes the boxes and dialogs on show: a dialog left open would keep
    // the next case's box waiting.
    void CloseBoxes() {
        for (int i = 0; i < 10 && (tablet_->MessageBox() || tablet_->ActiveDialog()); ++i) {
            XSubView* shown = tablet_->MessageBox() ? tablet_->MessageBox() : tablet_->ActiveDialog();
            shown->CloseNow();
            Frame();
        }
    }
    static std::string Text(int id) { return global_get_text(id); }

    GameSide game_;
    XMissionTablet* tablet_ = nullptr;
    std::unique_ptr<testsupport::GameFactoryOf> factory_;
    std::optional<ScopedSeam<GameObjectFactory>> factorySeam_;
};

TEST_F(FlightDisplayTest, FixedFieldsAreWholeNumbersWithTheirUnits) {
    tablet_->SetPassengerCount(4);
    Values v;
    v.state = 20;
    v.msl = 1234.9;
    v.agl = -0.7;
    v.gs = 10.0;
    v.as = 99.99;
    v.ias = 88.5;
    v.lat = 46.5;
    v.lon = 7.25;
    Call(v);
    EXPECT_EQ(Value("act_height_msl"), "1234MSL");
    EXPECT_EQ(Value("act_height"), "0AGL");
    EXPECT_EQ(Value("groundspeed"), std::to_string(static_cast<int>(global_ms_to_kt(10.0))) + "Knots");
    EXPECT_EQ(Value("airspeed"), "99Knots");
    EXPECT_EQ(Value("ind_airspeed"), "88Knots");
    EXPECT_EQ(Value("pax_cnt"), "4");
}

TEST_F(FlightDisplayTest, StateTable) {
    struct Case {
        Values v;
        std::string caption;  // "=": unchanged
        bool progressOn;
        double fill;
        std::string box;
    };
    auto at = [](int32_t state, double value, double total, double gs = 0.0) {
        Values v;
        v.state = state;
        v.value = value;
        v.total = total;
        v.gs = gs;
        return v;
    };
    const std::string noBox;
    const std::vector<Case> cases = {
        {at(666, 50.0, 100.0), "*", false, 0.0, noBox},  // "*": the reset shows its own caption
        {at(6, 25.0, 50.0, 3.0), "=", true, 50.0, Text(766) + " / " + Text(767)},
        {at(7, 25.0, 50.0, 2.0), "=", true, 50.0, noBox},
        {at(8, 0.0, 0.0, 2.5), "=", true, 0.0, Text(766) + " / " + Text(767)},
        {at(18, 5.0, 0.0), "=", true, 0.0, noBox},  // a total of 0: 0 %
        {at(18, 5.0, -10.0), "=", true, 0.0, noBox},
        {at(21, 3.0, 10.0), Text(1123) + "7", true, 30.0, noBox},
        {at(22, 12.0, 10.0), Text(1123) + "0", true, 100.0, noBox},
        {at(499, 15.0, 10.0), "-5 " + Text(637), true, 100.0, noBox},
        {at(499, 2.0, 10.0), "8 " + Text(637), true, 20.0, noBox},
        {at(502, 0.0, 0.0), "=", true, 0.0, Text(174) + " / " + Text(176)},
        {at(503, 0.0, 0.0), "=", true, 0.0, Text(177) + " / " + Text(178)},
        {at(507, 0.0, 0.0), "=", true, 0.0, Text(632) + " / " + Text(633)},
        {at(506, 0.0, 0.0), Text(624), true, 0.0, noBox},
        {at(28, 0.0, 0.0, 5.0), Text(728), true, 0.0, noBox},  // flag B set: no question
        {at(16, 0.0, 0.0), "=", false, 0.0, noBox},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.v.state);
        // The phase display runs first in every call and shows a one-shot
        // state once: shown beforehand, the call leaves only its own marks.
        tablet_->ShowFlightState(c.v.state);
        CloseBoxes();
        tablet_->SetElementText("mission_butt", "before");
        tablet_->SetButtonProgressMode("mission_butt", true);
        Call(c.v);
        if (c.caption != "*") EXPECT_EQ(Caption(), c.caption == "=" ? std::string("before") : c.caption);
        EXPECT_EQ(Button().progressOn, c.progressOn);
        EXPECT_TRUE(std::isfinite(Button().progress));
        EXPECT_DOUBLE_EQ(Button().progress, c.fill);
        EXPECT_EQ(Box(), c.box);
        EXPECT_EQ(tablet_->LastLiveState(), c.v.state);
    }
}

TEST_F(FlightDisplayTest, LegEndAndStatesThatClearTheRoute) {
    tablet_->ShowElement("mission_helper", true);
    tablet_->ShowElement("mission_override", true);
    tablet_->SetElementDisabled("mission_butt", true);
    Values v;
    v.state = 506;
    Call(v);
    EXPECT_FALSE(Button().IsDisabled());
    EXPECT_FALSE(tablet_->FindElement("mission_helper")->visible);
    EXPECT_FALSE(tablet_->FindElement("mission_override")->visible);
    EXPECT_EQ(tablet_->GetElementValue("mission_butt").GetType(), DC_UNDEFINED);

    ASSERT_FALSE(tablet_->RouteInfo().empty());
    v.state = 21;
    Call(v);
    EXPECT_TRUE(tablet_->RouteInfo().empty());
}

TEST_F(FlightDisplayTest, QuestionNamesBothAirports) {
    tablet_->ArrivalAirport().icao_nr = "LSGS";
    Values v;
    v.state = 505;
    Call(v);
    const std::string box = Box();
    EXPECT_NE(box.find("LSGS"), std::string::npos) << box;
    EXPECT_EQ(box.find("#?"), std::string::npos) << box;
    EXPECT_EQ(box.rfind(Text(562), 0), 0u);
}

// A question asked on every update is shown once until it is answered: no
// copy opens afterwards, when its condition may have ended.
TEST_F(FlightDisplayTest, AQuestionAskedOnEveryUpdateShowsOnceUntilAnswered) {
    struct Case {
        int32_t state;
        double gs;
        int title;
    } cases[] = {{6, 5.0, 766}, {507, 0.0, 632}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        Values v;
        v.state = c.state;
        v.gs = c.gs;
        for (int i = 0; i < 3; ++i) {
            Call(v);
            Frame();
        }
        ASSERT_NE(tablet_->MessageBox(), nullptr);
        EXPECT_EQ(Box().rfind(Text(c.title), 0), 0u) << Box();
        EXPECT_EQ(tablet_->QueuedMessageBoxes(), 0u);
        CloseBoxes();
        EXPECT_EQ(tablet_->MessageBox(), nullptr);
    }
}

TEST_F(FlightDisplayTest, PendingMessageIsUsedOnce) {
    XMissionTablet* tablet = Open(55);
    Values v;
    v.state = 6;
    v.gs = 5.0;
    Call(tablet, v);  // acts as 55: no question
    EXPECT_EQ(tablet->LastLiveState(), 55);
    EXPECT_EQ(tablet->PendingMessage(), 0u);
    EXPECT_EQ(tablet->MessageBox(), nullptr);
    Call(tablet, v);
    EXPECT_EQ(tablet->LastLiveState(), 6);
    EXPECT_NE(tablet->MessageBox(), nullptr);
}

TEST_F(FlightDisplayTest, TakeOffBeforeTheDepartureAbortsOutsideSearchAndRescue) {
    game_.departureReached = false;
    game_.states.clear();
    Values v;
    v.state = 14;
    Call(v);
    EXPECT_EQ(Box(), Text(828) + " / " + Text(829));
    EXPECT_EQ(game_.states, std::vector<uint32_t>{666});
    EXPECT_EQ(tablet_->LastLiveState(), 14);  // remembered by the phase display alone

    CloseBoxes();
    ASSERT_EQ(tablet_->MessageBox(), nullptr);
    game_.states.clear();
    tablet_->SetMissionType(14, 0);
    Call(v);
    EXPECT_TRUE(game_.states.empty());
    EXPECT_EQ(tablet_->LastLiveState(), 14);
}

TEST_F(FlightDisplayTest, FlownDistanceOnTheFerryButton) {
    tablet_->DepartureAirport().latitude = 46.0;
    tablet_->DepartureAirport().longitude = 7.0;
    tablet_->ArrivalAirport().latitude = 47.0;
    tablet_->ArrivalAirport().longitude = 7.0;
    Values v;
    v.state = 14;
    v.value = 30.0;
    v.total = 60.0;
    v.lat = 46.5;
    v.lon = 7.0;
    Call(v);
    EXPECT_DOUBLE_EQ(Button().progress, 50.0);
    const double total = global_get_distance(46.0, 7.0, 47.0, 7.0);
    const double left = global_get_distance(46.5, 7.0, 47.0, 7.0);
    EXPECT_NEAR(Button("ferry_butt").progress, (total - left) / (total / 100.0), 1e-9);
    EXPECT_EQ(Caption("ferry_butt"), DataCont(left).GetText(0) + " km");

    // A ferry leg keeps the ferry button as it was.
    tablet_->SetElementText("ferry_butt", "kept");
    tablet_->SetButtonProgress("ferry_butt", 12.0);
    tablet_->SetFerryLeg(true);
    Call(v);
    EXPECT_EQ(Caption("ferry_butt"), "kept");
    EXPECT_DOUBLE_EQ(Button("ferry_butt").progress, 12.0);

    // Departure and arrival at one place: 0 %.
    tablet_->SetFerryLeg(false);
    tablet_->DepartureAirport().latitude = 47.0;
    Call(v);
    EXPECT_DOUBLE_EQ(Button("ferry_butt").progress, 0.0);
}

TEST_F(FlightDisplayTest, MilesAreRoundedToHundredthsBeforeTheWholeNumber) {
    G_WRAPPER::StoreUnitSystems(2, 1);
    XMissionTablet* tablet = Open();
    tablet->ArrivalAirport().latitude = 47.0;
    tablet->ArrivalAirport().longitude = 7.0;
    // A latitude whose remaining distance is 10.497 statute miles.
    double lo = 46.0, hi = 47.0;
    for (int i = 0; i < 200; ++i) {
        const double mid = (lo + hi) / 2.0;
        if (global_km_to_mi(global_get_distance(mid, 7.0, 47.0, 7.0)) > 10.497) lo = mid;
        else hi = mid;
    }
    Values v;
    v.state = 14;
    v.lat = lo;
    v.lon = 7.0;
    Call(tablet, v);
    EXPECT_EQ(tablet->FindElement("ferry_butt")->caption, "11 MI");
}

TEST_F(FlightDisplayTest, AltitudeAndParachuteProgressInFlight) {
    MissionRequirement alt;
    alt.req_type_id = 5;
    alt.value = 1000.0;
    tablet_->Requirements() = {alt};
    Values v;
    v.state = 14;
    v.agl = 400.0;
    Call(v);
    EXPECT_EQ(Caption(), DataCont(600.0).GetText(2) + " " + Text(650));
    EXPECT_DOUBLE_EQ(Button().progress, 40.0);

    tablet_->SetMissionType(3, 0);
    tablet_->Requirements()[0].done = true;
    v.agl = 1100.0;
    Call(v);
    EXPECT_EQ(Caption(), Text(378));
    EXPECT_FALSE(Button().IsDisabled());
}

TEST_F(FlightDisplayTest, SearchOverrideAfterTwoMinutes) {
    tablet_->SetMissionType(14, 0);
    tablet_->StartSearchClock();
    Values v;
    v.state = 14;
    zclock::AdvanceSteadyNsForTest(119'000'000'000LL);
    Call(v);
    EXPECT_TRUE(Button("mission_override").IsDisabled());
    EXPECT_EQ(Caption("mission_override"), Text(1592) + " (1)");
    zclock::AdvanceSteadyNsForTest(1'000'000'000LL);
    Call(v);
    EXPECT_FALSE(Button("mission_override").IsDisabled());
    EXPECT_EQ(Caption("mission_override"), Text(1592));
    // No waypoint: the way to the destination.
    EXPECT_EQ(Caption(), Text(379));
}

TEST_F(FlightDisplayTest, RescueButtonOfThePhaseDisplayStays) {
    tablet_->SetMissionType(14, 0);
    tablet_->ArrivalAirport().latitude = 50.0;  // far from the aircraft
    tablet_->ArrivalAirport().longitude = 8.0;
    MissionRequirement site;
    site.miss_type_id = 14;
    site.req_type_id = 6;
    site.rescued = true;
    tablet_->Requirements() = {site};
    Values v;
    v.state = 14;
    v.lat = 46.0;
    v.lon = 7.0;
    // En route with the site found: the found caption, frame after frame.
    for (int frame = 0; frame < 2; ++frame) {
        Call(v);
        EXPECT_EQ(Caption(), Text(1233));
        EXPECT_TRUE(Button().IsDisabled());
        EXPECT_FALSE(tablet_->FindElement("mission_override")->visible);
    }

    // The leg's goal away from the destination: the open site, not the leg end.
    tablet_->Requirements()[0].rescued = false;
    v.state = 506;
    Call(v);
    EXPECT_EQ(Caption(), Text(379));
    EXPECT_TRUE(Button().IsDisabled());
    EXPECT_NE(tablet_->LastLiveState(), 506);
    // At the destination the leg ends.
    tablet_->SetFerryLeg(true);
    Call(v);
    EXPECT_EQ(Caption(), Text(624));
    EXPECT_FALSE(Button().IsDisabled());
    EXPECT_EQ(tablet_->LastLiveState(), 506);
}

TEST_F(FlightDisplayTest, RescueFlightKeepsTheElapsedTimeInTheLines) {
    tablet_->SetMissionType(14, 0);
    MissionRequirement site;
    site.miss_type_id = 14;
    site.req_type_id = 6;
    MissionRequirement maxTime;  // another mission of the leg
    maxTime.miss_type_id = 1;
    maxTime.req_type_id = 2;
    maxTime.value = 30.0;
    tablet_->Requirements() = {site, maxTime};
    Values v;
    v.state = 14;
    v.value = v.req = 10.0;
    v.total = 60.0;
    Call(v);
    std::string expected = Text(195);
    expected.replace(expected.find("#?"), 2, DataCont(20.0).GetText(2));
    EXPECT_EQ(Value("miss_requirement2"), expected);
}

TEST_F(FlightDisplayTest, AfterLanding) {
    Values v;
    v.state = 15;
    v.value = 4.0;
    v.total = 10.0;
    Call(v);
    EXPECT_EQ(Caption(), Text(728) + " 6");
    EXPECT_DOUBLE_EQ(Button().progress, 40.0);

    // Not at one of the mission's airports.
    game_.sessionB = false;
    v.value = 0.0;
    Call(v);
    EXPECT_EQ(Caption(), Text(816));
    EXPECT_TRUE(tablet_->FindElement("mission_helper")->visible);
    EXPECT_EQ(Value("mission_helper"), Text(1336));

    game_.sessionB = true;
    G_WRAPPER::SetIgnoreRunningEngines(false);
    Call(v);
    EXPECT_EQ(Value("mission_helper"), Text(623) + Text(1346));
}

TEST_F(FlightDisplayTest, StandstillOverrideAfterTwoMinutesNotResetByMoving) {
    Values v;
    v.state = 15;
    v.gs = 0.5;
    Call(v);
    EXPECT_FALSE(tablet_->FindElement("mission_override")->visible);
    zclock::AdvanceSteadyNsForTest(100'000'000'000LL);
    v.gs = 5.0;
    Call(v);
    zclock::AdvanceSteadyNsForTest(19'900'000'000LL);
    v.gs = 0.0;
    Call(v);
    EXPECT_FALSE(tablet_->FindElement("mission_override")->visible);
    zclock::AdvanceSteadyNsForTest(100'000'000LL);
    Call(v);
    EXPECT_TRUE(tablet_->FindElement("mission_override")->visible);
    EXPECT_EQ(Caption("mission_override"), Text(1337));
    EXPECT_FALSE(tablet_->FindElement("mission_helper")->visible);
}

}  // namespace
}  // namespace dialogtest
