// The flight state on the tablet: the mission button and its companions for
// each state code, the one-shot rule, the result view at the end of a leg,
// the payload warnings and the helicopter, VR and rescue variants.
#include <string>
#include <thread>
#include <vector>

#include "core/ini.h"
#include "core/paths.h"
#include "core/zone.h"
#include "database/schema_handler.h"
#include "fake_flight.h"
#include "game/aircraft_records.h"
#include "game/settings.h"
#include "support/shell_stand_in.h"
#include "support/wait_until.h"
#include "tablet_fixture.h"
#include "ui/colors.h"
#include "ui/message_box.h"
#include "ui/reader.h"
#include "ui/widgets/button.h"
#include "views/tablet/mission_tablet.h"

namespace dialogtest {
namespace {

// The shell link of these tests: records the restarts of the mission
// generation and answers the running engines.
class StateLink : public Link {
public:
    bool ReInitMissionsIf(XWindow* window, uint8_t a, uint8_t b) override {
        restarts.push_back(std::to_string(window != nullptr) + std::to_string(a) + std::to_string(b));
        return true;
    }
    bool IsEngineRunning() override { return engines; }
    std::vector<std::string> restarts;
    bool engines = false;
};

bool Same(const Int_COLOR& a, const Int_COLOR& b) { return a.red == b.red && a.green == b.green && a.blue == b.blue; }

class StateDisplayTest : public TabletFixture {
protected:
    void SetUp() override {
        TabletFixture::SetUp();
        InstallShellStandIn(&stateLink_);
        G_WRAPPER::SetWaehSeperator(0);
        G_WRAPPER::SetTimeFormat(1);
        G_WRAPPER::StoreUnitSystems(2, 2);
        global_set_ini_value("MISC", "music_info", DataCont(true));  // no notice on opening
        RegisterModalType("ResultView", [this](XWindow*, Int_RECT, ModalResultCallback, DataCont v[5]) -> XSubView* {
            resultViews_.push_back(v[0]);
            return nullptr;
        });
        LocalDBData db(GAME_DATA, true);
        DatabaseHandler handler;
        handler.CreateTable(db, table_def::tt_missions_legs);
    }
    void TearDown() override {
        RegisterModalType("ResultView", ModalFactory());
        TabletFixture::TearDown();
        JoinRetiredReaders();  // the tablets' readers end with the test
    }

    XMissionTablet* Open() {
        auto* w = new XMissionTablet(Rec());
        Shell::Windows().push_back(w);
        w->CreateXPLMWindow();
        Frame();
        // The companions start shown, with captions and values of their own.
        for (const char* name : kCompanions) {
            w->ShowElement(name, true);
            w->SetElementText(name, "x");
            w->SetElementValue(name, DataCont("x"), "");
        }
        return w;
    }

    static std::string Base(const DataCont& v) {
        std::string s = v.GetString();
        const std::string tex = global_get_textures_path();
        if (s.rfind(tex, 0) == 0) s = s.substr(tex.size());
        return s;
    }
    // The mission button, then each companion as name:shown:caption:value:flags
    // (p progress on, d disabled).
    static std::string Snapshot(XMissionTablet* t) {
        auto* b = dynamic_cast<XButton*>(t->FindElement("mission_butt"));
        std::string pic = Base(b->value);
        std::string out = "pic=" + (pic.empty() ? std::string("-") : pic) + " cap=" + b->caption +
                          " prog=" + std::to_string(b->progressOn) + " on=" + std::to_string(!b->IsDisabled()) +
                          " green=" + std::to_string(b->blinkOn && Same(b->colour, GetColorOkGreen())) +
                          " red=" + std::to_string(b->customText && Same(b->textColor, GetColorRed())) + " |";
        for (const char* name : kCompanions) {
            XElement* e = t->FindElement(name);
            auto* button = dynamic_cast<XButton*>(e);
            out += std::string(" ") + name + ":" + (e->visible ? "v" : "h") + ":" + e->caption + ":" + Base(e->value) +
                   ":" + (button && button->progressOn ? "p" : "") + (e->IsDisabled() ? "d" : "");
        }
        return out;
    }
    // s with every @id replaced by the UI text of that id (a "~" right after
    // the id is dropped).
    static std::string X(std::string s) {
        for (size_t at = 0; (at = s.find('@', at)) != std::string::npos;) {
            size_t end = at + 1;
            while (end < s.size() && isdigit(static_cast<unsigned char>(s[end]))) ++end;
            const std::string text = global_get_text(std::stoi(s.substr(at + 1, end - at - 1)));
            if (end < s.size() && s[end] == '~') ++end;  // ends the number before digits
            s.replace(at, end - at, text);
            at += text.size();
        }
        return s;
    }
    static void AddMission(int id, int pax, int cargo) {
        AddRow("tb_missions", table_def::tb_missions,
               {{"mission_id", std::to_string(id)}, {"passangers", std::to_string(pax)},
                {"cargo_weight", std::to_string(cargo)}});
    }

    static constexpr const char* kCompanions[] = {"mission_override", "mission_override2", "mission_helper",
                                                  "ferry_butt"};
    StateLink stateLink_;
    std::vector<DataCont> resultViews_;
};

constexpr const char* kUntouched = " | mission_override:v:x:x: mission_override2:v:x:x: mission_helper:v:x:x: "
                                   "ferry_butt:v:x:x:";
const std::string kStartButton = "pic=start_mission.png cap=@540 prog=0 on=1 green=0 red=0";

TEST_F(StateDisplayTest, EveryStateCode) {
    coretest::CentralEuropeanZone zone;  // 14:00:00 local
    struct Row {
        int code;
        bool once;  // a repeat of the code leaves the screen alone
        std::string expected;
    };
    const std::string overrideX = "mission_override:v:x:x:", override2X = "mission_override2:v:x:x:";
    const std::string helperX = "mission_helper:v:x:x:", ferryHidden = "ferry_butt:h:x:x:";
    const std::string shutdown = "mission_helper:v:x:@623@1346:";
    const std::vector<Row> rows = {
        {5, true, kStartButton + kUntouched},
        {6, true,
         "pic=package_movin.png cap=@385 prog=1 on=0 green=0 red=0 | " + overrideX + " " + override2X + " " +
             helperX + " " + ferryHidden},
        {7, true,
         "pic=package_movin.png cap=@371 prog=1 on=0 green=0 red=0 | mission_override:v:@384:x: "
         "mission_override2:v:@539:x: " +
             helperX + " " + ferryHidden},
        {8, true,
         "pic=rdy_for_boarding.png cap=@372 prog=0 on=1 green=1 red=0 | mission_override:h:x:x: "
         "mission_override2:h:x:x: " +
             helperX + " " + ferryHidden},
        {9, true,
         "pic=Boarding.png cap=@373 prog=1 on=0 green=0 red=0 | mission_override:v:@384:x: " + override2X +
             " mission_helper:h:x:: " + ferryHidden},
        {10, true,
         "pic=rdy_for_takeoff.png cap=@374 prog=0 on=1 green=1 red=0 | mission_override:h:x:x: " + override2X +
             " mission_helper:h:x:x: " + ferryHidden},
        {11, true,
         "pic=departure.png cap=@377 prog=0 on=0 green=0 red=0 | mission_override:h:x:x: " + override2X +
             " mission_helper:v:x:@641: " + ferryHidden},
        {12, true,
         "pic=briefing.png cap=@375 prog=0 on=1 green=1 red=0 | " + overrideX + " " + override2X +
             " mission_helper:v:x:@642: " + ferryHidden},
        {13, true,
         "pic=briefing.png cap=@376 prog=1 on=0 green=0 red=0 | " + overrideX + " " + override2X +
             " mission_helper:v:x:@642: " + ferryHidden},
        {14, true,
         "pic=on_route.png cap=@379 prog=1 on=0 green=0 red=0 | mission_override:h:x:x: " + override2X +
             " mission_helper:h:x:: ferry_butt:v:::pd"},
        {15, true,
         "pic=parking.png cap=@625 prog=0 on=0 green=0 red=0 | mission_override:h:x:x: " + override2X + " " +
             shutdown + " ferry_butt:h:@1360:reload.png:"},
        {16, true, kStartButton + kUntouched},
        {17, true, "pic=rdy_for_boarding.png cap=@380 prog=0 on=1 green=1 red=0" + std::string(kUntouched)},
        {18, true,
         "pic=Boarding.png cap=@381 prog=1 on=0 green=0 red=0 | mission_override:v:@384:x: " + override2X +
             " mission_helper:v:x:: ferry_butt:v:x:x:"},
        {20, true, kStartButton + kUntouched},
        {21, true,
         kStartButton + " | mission_override:h:x:x: " + override2X + " mission_helper:h:x:x: " + ferryHidden},
        {23, true,
         kStartButton +
             " | mission_override:h:x:x: mission_override2:h:x:x: mission_helper:h:x:: ferry_butt:v:x:reload.png:"},
        {53, true,
         "pic=package_movin.png cap=@563 prog=1 on=0 green=0 red=0 | mission_override:v:@539:x: " + override2X +
             " " + helperX + " " + ferryHidden},
        {498, true,
         "pic=time.png cap=14:00:00 prog=0 on=0 green=0 red=1 | mission_override:v:@509:time.png: " + override2X +
             " " + helperX + " " + ferryHidden},
        {499, true,
         "pic=time.png cap=14:00:00 prog=1 on=0 green=0 red=1 | mission_override:h:x:x: " + override2X + " " +
             helperX + " " + ferryHidden},
        {500, true,
         "pic=start_mission.png cap=@619~0.00 KG prog=0 on=1 green=0 red=0 | " + overrideX + " " + override2X +
             " mission_helper:v:@878:x: ferry_butt:v:x:x:"},
        {501, true,
         "pic=start_mission.png cap=@619~0.00 KG prog=0 on=1 green=0 red=0 | " + overrideX + " " + override2X +
             " mission_helper:v:@878:x: ferry_butt:v:x:x:"},
        {505, true, kStartButton + kUntouched},
        {506, false,
         "pic=- cap=@624 prog=0 on=1 green=0 red=0 | mission_override:h:x:x: " + override2X + " " + shutdown +
             " ferry_butt:v:x:x:"},
        {666, false,
         "pic=- cap=@540 prog=0 on=1 green=0 red=0 | mission_override:h:x:x: mission_override2:h:x:x: "
         "mission_helper:h:x:: ferry_butt:v:x:reload.png:"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.code);
        XMissionTablet* tablet = Open();
        tablet->ShowFlightState(row.code);
        EXPECT_EQ(Snapshot(tablet), X(row.expected));

        // The same code again: one-shot displays leave other changes alone.
        tablet->SetElementText("mission_butt", "changed");
        tablet->ShowFlightState(row.code);
        const std::string caption = tablet->FindElement("mission_butt")->caption;
        if (row.once) EXPECT_EQ(caption, "changed");
        else EXPECT_NE(caption, "changed");
    }
    // 21 opened one result view, for the active flight; 666 marks the abort.
    ASSERT_EQ(resultViews_.size(), 1u);
    EXPECT_EQ(resultViews_[0].GetUInt(), 0u);
    EXPECT_TRUE(stateLink_.restarts.empty());
}

TEST_F(StateDisplayTest, EndOfLegOpensOneResultViewAndRestartsDueGeneration) {
    coretest::CentralEuropeanZone zone;
    XMissionTablet* tablet = Open();
    tablet->ShowFlightState(21);
    tablet->ShowFlightState(21);
    EXPECT_EQ(resultViews_.size(), 1u);
    EXPECT_TRUE(tablet->ResultShown());
    EXPECT_TRUE(tablet->RouteInfo().empty());
    EXPECT_TRUE(stateLink_.restarts.empty());

    // The next leg (en route clears the flag) opens its own view; a due
    // generation restarts without the splash screen.
    global_set_ini_value("MISC", "next_load_data", DataCont(XDateTime::FromSeconds(coretest::kSummerNoon + 3600)));
    tablet->ShowFlightState(14);
    EXPECT_FALSE(tablet->ResultShown());
    tablet->ShowFlightState(21);
    EXPECT_EQ(resultViews_.size(), 2u);
    EXPECT_TRUE(stateLink_.restarts.empty());

    global_set_ini_value("MISC", "next_load_data", DataCont(XDateTime::FromSeconds(coretest::kSummerNoon)));
    tablet->ShowFlightState(15);
    tablet->ShowFlightState(21);
    EXPECT_EQ(resultViews_.size(), 3u);
    EXPECT_EQ(stateLink_.restarts, std::vector<std::string>{"010"});
}

TEST_F(StateDisplayTest, DepartureWaitShowsTheActiveLegsTime) {
    coretest::CentralEuropeanZone zone;  // 14:00:00 local
    {
        LocalDBData db(GAME_DATA, true);
        DataContList p = MakeParamList({DataCont(XDateTime::FromSeconds(coretest::kSummerNoon + 9000))});
        db.DoSQL("INSERT INTO tt_missions_legs (leg_id, leg_pos_id, icao_from, lat_from, lon_from, icao_to, lat_to, "
                 "lon_to, distance, overflight, is_ferry, time_from, time_to, flight_time, empty_flight, "
                 "leg_status, wp_name) VALUES (3, 1, 'LSZB', 0, 0, 'LSGS', 0, 0, 0, 0, 0, ?, 0, 0, 0, 0, '')",
                 &p);
    }
    XMissionTablet* tablet = Open();
    // The leg rows arrive; the tablet's disabled list selects none of them.
    testsupport::RunUntilReal([tablet] { return tablet->GetDBRows() && !tablet->GetDBRows()->empty(); }, [tablet] {
        tablet->OnTimer();
        Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    });
    ASSERT_TRUE(tablet->GetDBRows() && !tablet->GetDBRows()->empty());
    ASSERT_EQ(tablet->current, -1);
    for (int code : {498, 499}) {
        SCOPED_TRACE(code);
        tablet->ShowFlightState(code);
        EXPECT_EQ(tablet->FindElement("mission_butt")->caption, "16:30:00");
    }
}

TEST_F(StateDisplayTest, PayloadWarningsInTheWeightUnit) {
    AddMission(1, 0, 1000);
    struct Case {
        int code, unit, message;
        const char* weight;
    };
    for (const Case& c : {Case{500, 1, 250, "2,205.00 LBS"}, Case{501, 1, 644, "2,205.00 LBS"},
                          Case{500, 2, 250, "1,000.00 KG"}, Case{501, 0, 644, "1,000.00 KG"}}) {
        SCOPED_TRACE(c.code * 10 + c.unit);
        G_WRAPPER::StoreUnitSystems(c.unit, 2);
        XMissionTablet* tablet = Open();
        tablet->MissionIds() = {1};
        tablet->ShowFlightState(c.code);
        EXPECT_EQ(tablet->FindElement("mission_butt")->caption, global_get_text(619) + c.weight);
        auto* box = dynamic_cast<XMessageBox*>(tablet->MessageBox());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->Title(), global_get_text(249));
        std::string text = global_get_text(c.message);
        text.replace(text.find("#?"), 2, c.weight);
        EXPECT_EQ(box->Text(), text);
    }
}

TEST_F(StateDisplayTest, PassengersVrAndHelicopters) {
    AddMission(1, 3, 0);
    XMissionTablet* tablet = Open();
    tablet->MissionIds() = {1};
    tablet->ShowFlightState(7);
    EXPECT_EQ(tablet->FindElement("mission_butt")->caption, global_get_text(386));

    // In VR the overrides of 7 and 53 stay hidden.
    stateLink_.vr = true;
    tablet = Open();
    tablet->ShowElement("mission_override", false);
    tablet->ShowElement("mission_override2", false);
    tablet->ShowFlightState(7);
    EXPECT_TRUE(tablet->FindElement("mission_override")->visible);
    EXPECT_FALSE(tablet->FindElement("mission_override2")->visible);
    tablet->ShowElement("mission_override", false);
    tablet->ShowFlightState(53);
    EXPECT_FALSE(tablet->FindElement("mission_override")->visible);
    stateLink_.vr = false;

    // A helicopter (taken over at 10): its own pictures, no engine hint and,
    // while the first session flag is set, no shutdown hint.
    global_game_aircraft().is_heli = true;
    tablet = Open();
    auto picture = [&] { return Base(tablet->FindElement("mission_butt")->value); };
    auto helper = [&] { return tablet->FindElement("mission_helper")->value.GetString(); };
    tablet->ShowFlightState(10);
    tablet->ShowFlightState(11);
    EXPECT_EQ(picture(), "departure2.png");
    tablet->SetElementValue("mission_helper", DataCont("x"), "");
    tablet->ShowFlightState(12);
    EXPECT_EQ(helper(), "x");
    tablet->ShowFlightState(14);
    EXPECT_EQ(picture(), "on_route2.png");
    tablet->SetElementValue("mission_helper", DataCont("x"), "");
    tablet->ShowFlightState(15);  // no game object: the flag reads set
    EXPECT_EQ(helper(), "x");

    FlightProbe probe;
    FlightInProgress flight(probe);
    tablet->ShowFlightState(506);
    EXPECT_EQ(helper(), global_get_text(623));  // no 1346 for a helicopter

    // An aeroplane with running engines gets the engine hint only when they
    // are off.
    global_game_aircraft().is_heli = false;
    stateLink_.engines = true;
    tablet = Open();
    tablet->ShowFlightState(10);
    tablet->ShowFlightState(12);
    EXPECT_EQ(helper(), "x");
}

TEST_F(StateDisplayTest, RescueLegs) {
    FlightProbe probe;
    FlightInProgress flight(probe);
    MissionRequirement r;
    r.miss_type_id = 14;
    r.req_type_id = 6;
    probe.requirements = {r};

    XMissionTablet* tablet = Open();
    tablet->ArrivalAirport().latitude = 50.0;  // far from the aircraft
    tablet->ArrivalAirport().longitude = 8.0;
    tablet->SetMissionType(14, 0);
    tablet->ShowRequirements(0, 0);
    tablet->ShowFlightState(14);
    XElement* override = tablet->FindElement("mission_override");
    EXPECT_TRUE(override->visible);
    EXPECT_TRUE(override->IsDisabled());
    EXPECT_EQ(override->caption, global_get_text(1592));
    EXPECT_TRUE(tablet->FindElement("ferry_butt")->visible);  // no progress bar for a rescue
    EXPECT_EQ(tablet->FindElement("ferry_butt")->caption, "x");

    // Found: the caption by the rescue kind, re-applied on every call.
    for (bool kind : {false, true}) {
        probe.requirements[0].rescued = true;
        probe.requirements[0].heli_rescue = kind;
        tablet->ShowRequirements(0, 0);
        tablet->SetElementText("mission_butt", "changed");
        tablet->ShowFlightState(14);
        EXPECT_EQ(tablet->FindElement("mission_butt")->caption, global_get_text(kind ? 1243 : 1233));
        EXPECT_FALSE(override->visible);
        EXPECT_FALSE(override->IsDisabled());
    }

    // 506 away from the destination shows the site's progress and rebuilds
    // the lines; at the destination the leg goal shows.
    tablet->SetElementText("mission_butt", "changed");
    tablet->ShowFlightState(506);
    EXPECT_EQ(tablet->FindElement("mission_butt")->caption, global_get_text(379));  // no site left open
    EXPECT_FALSE(tablet->AtDestination());
    tablet->SetFerryLeg(true);
    tablet->ShowFlightState(506);
    EXPECT_TRUE(tablet->AtDestination());
    EXPECT_EQ(tablet->FindElement("mission_butt")->caption, global_get_text(624));
}

TEST_F(StateDisplayTest, MissionEndAndAbortResetTheTabletOnce) {
    FlightProbe probe;
    FlightInProgress flight(probe);
    XMissionTablet* tablet = Open();
    tablet->ArrivalAirport().icao_nr = "EDDF";
    probe.state = 23;
    // The reset shows the game's state again without running the end twice.
    tablet->ShowFlightState(23);
    EXPECT_EQ(probe.worldObjectsRemoved, 1);
    EXPECT_TRUE(tablet->ArrivalAirport().icao_nr.empty());
    EXPECT_FALSE(tablet->MissionAborted());

    probe.state = 666;
    tablet->ShowFlightState(666);
    EXPECT_TRUE(tablet->MissionAborted());
    EXPECT_EQ(tablet->FindElement("mission_butt")->caption, global_get_text(540));
    EXPECT_EQ(probe.worldObjectsRemoved, 1);
}

}  // namespace
}  // namespace dialogtest
