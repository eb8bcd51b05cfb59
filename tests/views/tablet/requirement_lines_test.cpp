// The tablet's requirement column: which lines show, with which text and
// colour, for the requirement lists of a flight in progress; and the small
// operations beside it (leg airports, emergency controls).
#include <string>
#include <vector>

#include "core/language.h"
#include "database/schema_handler.h"
#include "game/settings.h"
#include "fake_flight.h"
#include "tablet_fixture.h"
#include "ui/colors.h"
#include "ui/reader.h"
#include "ui/widgets/edit.h"
#include "views/tablet/mission_tablet.h"

namespace dialogtest {
namespace {

// Records the combos the tablet asks to fill.
class RecordingTablet : public XMissionTablet {
public:
    using XMissionTablet::XMissionTablet;
    bool OnGetComboData(uint32_t elementId, std::vector<ComboRow>& items) override {
        asked.push_back(elementId);
        items.clear();
        return true;
    }
    std::vector<uint32_t> asked;
};

class RequirementLinesTest : public TabletFixture {
protected:
    void SetUp() override {
        TabletFixture::SetUp();
        G_WRAPPER::SetWaehSeperator(0);  // 1,500.00
    }
    // The tablets' readers end with the test.
    void TearDown() override {
        TabletFixture::TearDown();
        JoinRetiredReaders();
    }
    RecordingTablet* Open() {
        LocalDBData db(GAME_DATA, true);
        DatabaseHandler handler;
        handler.CreateTable(db, table_def::tt_missions_legs);
        auto* w = new RecordingTablet(Rec());
        Shell::Windows().push_back(w);
        w->CreateXPLMWindow();
        Frame();
        return w;
    }
    // The shown lines as "n:text", with " G" when green; "box" first when
    // the rescue group box shows.
    static std::vector<std::string> Lines(XMissionTablet* t) {
        std::vector<std::string> out;
        if (t->FindElement("miss_requirement_gb")->visible) out.push_back("box");
        const Int_COLOR green = GetColorGreen();
        for (int i = 1; i <= 5; ++i) {
            auto* e = dynamic_cast<XEdit*>(t->FindElement("miss_requirement" + std::to_string(i)));
            if (!e || !e->visible) continue;
            const bool isGreen = e->customText && e->textColor.red == green.red &&
                                 e->textColor.green == green.green && e->textColor.blue == green.blue;
            out.push_back(std::to_string(i) + ":" + t->GetElementValue(e->name).GetString() + (isGreen ? " G" : ""));
        }
        return out;
    }
    static MissionRequirement Req(uint32_t missionType, int32_t type, double value, bool done = false,
                                  const char* waypoint = "") {
        MissionRequirement r;
        r.miss_type_id = missionType;
        r.req_type_id = type;
        r.value = value;
        r.done = done;
        r.wayp_name = waypoint;
        return r;
    }
    static std::string T(int id) { return global_get_text(id); }
    // Text id with every "#?" replaced by with.
    static std::string T(int id, const std::string& with) {
        std::string s = T(id);
        for (size_t at = 0; (at = s.find("#?", at)) != std::string::npos; at += with.size()) s.replace(at, 2, with);
        return s;
    }

    FlightProbe probe_;
};

TEST_F(RequirementLinesTest, OrdinaryRequirementLists) {
    const std::string maxLate = T(195, "-1.50");
    const std::string alt = T(197, "1,500.00") + " AGL";
    struct Case {
        const char* what;
        std::vector<MissionRequirement> list;
        double elapsed;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"max time passed", {Req(1, 2, 30.0)}, 31.5, {"1:" + maxLate}},
        {"max time, no elapsed time", {Req(1, 2, 30.0, true)}, 0.0, {"1:" + T(195, "30.00") + " G"}},
        {"min time still to fly", {Req(1, 3, 45.0)}, 10.0, {"1:" + T(196, "35.00")}},
        {"min time done shows its value", {Req(1, 3, 45.0, true)}, 50.0, {"1:" + T(196, "45.00") + " G"}},
        {"distance leaves its line empty", {Req(1, 4, 80.0), Req(1, 5, 1500.0, true)}, 0.0, {"2:" + alt + " G"}},
        {"overflight", {Req(1, 6, 0.0, false, "Old Bridge")}, 0.0, {"1:" + T(198, "Old Bridge")}},
        {"five requirements show four",
         {Req(1, 2, 30.0), Req(1, 3, 10.0), Req(1, 5, 1500.0), Req(1, 6, 0, false, "A"), Req(1, 6, 0, false, "B")},
         0.0,
         {"1:" + T(195, "30.00"), "2:" + T(196, "10.00"), "3:" + alt, "4:" + T(198, "A")}},
    };
    RecordingTablet* tablet = Open();
    FlightInProgress flight(probe_);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        probe_.requirements = c.list;
        tablet->ShowRequirements(c.elapsed, 0.0);
        EXPECT_EQ(Lines(tablet), c.lines);
    }
    // Without a game object the last list stays.
    G_WRAPPER::DestroyGameObject();
    tablet->ShowRequirements(0.0, 0.0);
    EXPECT_EQ(Lines(tablet).size(), 4u);
    EXPECT_EQ(tablet->Requirements().size(), 5u);
}

TEST_F(RequirementLinesTest, AnEmptyListShowsTheLegSummary) {
    RecordingTablet* tablet = Open();
    FlightInProgress flight(probe_);
    probe_.requirements = {Req(1, 2, 30.0, true)};
    tablet->ShowRequirements(0.0, 0.0);
    probe_.requirements.clear();
    tablet->ShowRequirements(0.0, 0.0);
    EXPECT_EQ(Lines(tablet), std::vector<std::string>{"1:" + T(1581)});
}

TEST_F(RequirementLinesTest, SkydivingAndCropDustingLinesDisappearWhenDone) {
    RecordingTablet* tablet = Open();
    FlightInProgress flight(probe_);

    MissionRequirement drop = Req(3, 6, 0.0, false, "Field");
    MissionRequirement jumpAltitude = Req(3, 5, 4000.0);
    probe_.requirements = {jumpAltitude, drop, Req(3, 2, 60.0)};
    tablet->ShowRequirements(0.0, 0.0);
    EXPECT_EQ(Lines(tablet), (std::vector<std::string>{"1:" + T(197, "4,000.00") + " AGL", "2:" + T(665, "Field"),
                                                       "3:" + T(195, "60.00")}));
    probe_.requirements[0].jumped = true;
    probe_.requirements[1].jumped = true;
    tablet->ShowRequirements(0.0, 0.0);
    EXPECT_EQ(Lines(tablet), std::vector<std::string>{"1:" + T(195, "60.00")});

    MissionRequirement north = Req(12, 6, 0.0, false, "North");
    MissionRequirement south = Req(12, 6, 0.0, false, "South");
    north.dusted = true;
    probe_.requirements = {Req(12, 5, 50.0), north, south};
    tablet->ShowRequirements(0.0, 0.0);
    EXPECT_EQ(Lines(tablet), (std::vector<std::string>{"1:" + T(197, "50.00") + " AGL", "2:" + T(894) + " South"}));
    probe_.requirements[2].dusted = true;
    tablet->ShowRequirements(0.0, 0.0);
    EXPECT_TRUE(Lines(tablet).empty());
}

TEST_F(RequirementLinesTest, RescueChecklists) {
    RecordingTablet* tablet = Open();
    tablet->ArrivalAirport().icao_nr = "EDDF";
    const std::string destination = T(1243) + ": EDDF";
    FlightInProgress flight(probe_);

    MissionRequirement r = Req(14, 6, 2020102000.0, false, "Crash site");
    struct Case {
        const char* what;
        bool kind, found, near, low, hovering, landed;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"kind 0, searching", false, false, false, false, false, false,
         {"box", "1:" + T(1235), "2:" + T(1543), "3:" + destination}},
        {"kind 0, near", false, false, true, false, false, false,
         {"box", "1:" + T(1235) + " G", "2:" + T(1543), "3:" + destination}},
        {"kind 0, found", false, true, false, false, false, false,
         {"box", "1:" + T(1235) + " G", "2:" + T(1543) + " G", "3:" + destination}},
        {"kind 1, searching", true, false, false, false, false, false,
         {"box", "1:" + T(1235), "2:" + T(1236), "3:" + T(1237), "4:" + destination}},
        {"kind 1, low and hovering", true, false, true, true, true, false,
         {"box", "1:" + T(1235) + " G", "2:" + T(1250) + " G", "3:" + T(1237), "4:" + destination}},
        {"kind 1, landed and found", true, true, false, false, true, true,
         {"box", "1:" + T(1235) + " G", "2:" + T(1251) + " G", "3:" + T(1237) + " G", "4:" + destination}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        r.heli_rescue = c.kind;
        r.rescued = c.found;
        r.in_range = c.near;
        r.flag_3 = c.low ? 1 : 0;
        r.hovering = c.hovering;
        r.landed = c.landed;
        probe_.requirements = {r};
        tablet->ShowRequirements(0.0, 0.0);
        EXPECT_EQ(Lines(tablet), c.lines);
    }

    // At the destination the last line turns green too: the parked display
    // of a rescue leg finds the aircraft arrived (a ferry leg counts as
    // arrived anywhere) and rebuilds the lines.
    tablet->SetMissionType(14, 0);
    tablet->SetFerryLeg(true);
    tablet->ShowFlightState(15);
    EXPECT_TRUE(tablet->AtDestination());
    EXPECT_EQ(Lines(tablet).back(), "4:" + destination + " G");

    // An ordinary requirement after the rescue one starts a line lower.
    r.heli_rescue = false;
    r.rescued = false;
    probe_.requirements = {r, Req(1, 2, 30.0)};
    tablet->ShowRequirements(0.0, 0.0);
    EXPECT_EQ(Lines(tablet), (std::vector<std::string>{"box", "1:" + T(1235), "2:" + T(195, "30.00"),
                                                       "3:" + destination}));
}

TEST_F(RequirementLinesTest, LegAirportsAndEmergencyControls) {
    RecordingTablet* tablet = Open();
    tablet->DepartureAirport().icao_nr = "EDDK";
    tablet->ArrivalAirport().icao_nr = "EDDF";
    tablet->ClearLegAirports();
    EXPECT_TRUE(tablet->DepartureAirport().icao_nr.empty());
    EXPECT_TRUE(tablet->ArrivalAirport().icao_nr.empty());
    EXPECT_EQ(tablet->RouteInfo(), T(1581));
    EXPECT_EQ(tablet->LegId(), 0u);

    // A new airport refills the runway combo; other elements refill nothing.
    tablet->asked.clear();
    tablet->OnValueChanged("emergency_icao", DataCont("EDDF"));
    EXPECT_EQ(tablet->asked, std::vector<uint32_t>{86});
    tablet->OnValueChanged("emergency_rwy", DataCont("25C"));
    EXPECT_EQ(tablet->asked, std::vector<uint32_t>{86});

    FlightInProgress flight(probe_);
    tablet->asked.clear();
    probe_.routeCalc = true;
    tablet->RefreshEmergencyControls();
    EXPECT_EQ(tablet->asked, std::vector<uint32_t>{85});
    EXPECT_EQ(tablet->FindElement("emergency_butt")->caption, T(1020));
    probe_.routeCalc = false;
    tablet->RefreshEmergencyControls();
    EXPECT_EQ(tablet->FindElement("emergency_butt")->caption, T(967));
}

}  // namespace
}  // namespace dialogtest
