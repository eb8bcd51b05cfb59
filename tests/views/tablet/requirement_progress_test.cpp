// The mission button as the progress display of altitude, parachute and
// waypoint requirements, over tables of requirement records.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/clock.h"
#include "core/paths.h"
#include "game/game_control.h"
#include "support/idle_game_object.h"
#include "tablet_fixture.h"
#include "ui/colors.h"
#include "ui/widgets/button.h"
#include "ui/widgets/edit.h"
#include "views/tablet/mission_tablet.h"

namespace dialogtest {
namespace {

// Counts the rescue sites the tablet reports found.
class FoundCounter : public testsupport::IdleGameObject {
public:
    explicit FoundCounter(int* found) : found_(found) {}
    void MarkRequirement14Done() override { ++*found_; }

private:
    int* found_;
};

MissionRequirement Altitude(double feet, bool done = false) {
    MissionRequirement r;
    r.req_type_id = 5;
    r.value = feet;
    r.done = done;
    return r;
}

MissionRequirement Waypoint() {
    MissionRequirement r;
    r.req_type_id = 6;
    return r;
}

class RequirementProgressTest : public TabletFixture {
protected:
    void SetUp() override {
        TabletFixture::SetUp();
        global_set_ini_value("MISC", "music_info", DataCont(true));
        LocalDBData db(GAME_DATA, true);
        DatabaseHandler handler;
        handler.CreateTable(db, table_def::tt_missions_legs);
        tablet_ = new XMissionTablet(Rec());
        Shell::Windows().push_back(tablet_);
        tablet_->CreateXPLMWindow();
        Frame();
        G_WRAPPER::ResetGameControlState();
        factory_ = std::make_unique<testsupport::GameFactoryOf>(
            [this] { return std::make_unique<FoundCounter>(&found_); });
        factorySeam_.emplace(*factory_);
    }
    void TearDown() override {
        G_WRAPPER::ResetGameControlState();
        factorySeam_.reset();
        TabletFixture::TearDown();
    }
    XButton& Button() { return *dynamic_cast<XButton*>(tablet_->FindElement("mission_butt")); }
    std::string Caption() { return Button().caption; }
    std::string Picture() { return tablet_->GetElementValue("mission_butt").GetString(); }
    static std::string Text(int id) { return global_get_text(id); }
    static std::string Num(double v, int decimals) { return DataCont(v).GetText(decimals); }
    static std::string Tex(const char* file) { return global_get_textures_path() + file; }

    XMissionTablet* tablet_ = nullptr;
    int found_ = 0;
    std::unique_ptr<testsupport::GameFactoryOf> factory_;
    std::optional<ScopedSeam<GameObjectFactory>> factorySeam_;
};

TEST_F(RequirementProgressTest, AltitudeRequirementTakesOverTheButton) {
    struct Case {
        const char* what;
        std::vector<MissionRequirement> reqs;
        double height;
        bool shown;
        std::string caption;
        double stored;
        double fill;
    };
    MissionRequirement dusting = Altitude(500.0, true);  // fulfilled, but not yet dusted
    dusting.miss_type_id = 12;
    MissionRequirement dusted = Altitude(500.0);
    dusted.miss_type_id = 12;
    dusted.dusted = true;
    const std::vector<Case> cases = {
        {"above the target", {Altitude(1000.0)}, 1200.0, true, Num(-200.00, 2) + " " + Text(650), 120.0, 100.0},
        {"below the target", {Altitude(1000.0)}, 250.0, true, Num(750.00, 2) + " " + Text(650), 25.0, 25.0},
        {"first pending one", {Altitude(800.0, true), Altitude(2000.0)}, 500.0, true, Num(1500.00, 2) + " " + Text(650), 25.0,
         25.0},
        {"crop dusting by its own flag", {dusted, dusting}, 250.0, true, Num(250.00, 2) + " " + Text(650), 50.0, 50.0},
        {"target of 0", {Altitude(0.0)}, 100.0, true, Num(-100.00, 2) + " " + Text(650), 0.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tablet_->ResetTablet();
        tablet_->Requirements() = c.reqs;
        tablet_->SetElementDisabled("mission_butt", false);
        EXPECT_EQ(tablet_->ShowAltitudeProgress(c.height), c.shown);
        EXPECT_EQ(Caption(), c.caption);
        EXPECT_DOUBLE_EQ(tablet_->MissionProgress(), c.stored);
        EXPECT_DOUBLE_EQ(Button().progress, c.fill);
        EXPECT_TRUE(Button().progressOn);
        EXPECT_TRUE(Button().IsDisabled());
    }
}

TEST_F(RequirementProgressTest, NoPendingAltitudeClearsTheLatchUntilTheReset) {
    tablet_->Requirements() = {Altitude(1000.0, true), Waypoint()};
    EXPECT_FALSE(tablet_->ShowAltitudeProgress(1200.0));
    EXPECT_FALSE(tablet_->AltitudeLatch());
    // A pending requirement that turns up later is not looked at.
    tablet_->Requirements() = {Altitude(3000.0)};
    const std::string before = Caption();
    EXPECT_FALSE(tablet_->ShowAltitudeProgress(1200.0));
    EXPECT_EQ(Caption(), before);
    tablet_->ResetTablet();
    tablet_->Requirements() = {Altitude(3000.0)};
    EXPECT_TRUE(tablet_->ShowAltitudeProgress(1200.0));
}

TEST_F(RequirementProgressTest, AResetDropsThePreviousFlightsRequirements) {
    tablet_->Requirements() = {Altitude(3000.0)};
    ASSERT_TRUE(tablet_->ShowAltitudeProgress(1200.0));
    tablet_->ResetTablet();
    EXPECT_TRUE(tablet_->Requirements().empty());
    EXPECT_FALSE(tablet_->ShowAltitudeProgress(1200.0)) << "a later flight sees none of them";
}

TEST_F(RequirementProgressTest, ParachuteProgress) {
    struct Case {
        const char* what;
        std::vector<MissionRequirement> reqs;
        double height;
        std::string caption;
        std::string picture;  // empty: unchanged
        bool disabled;
    };
    MissionRequirement reachedZone = Waypoint();
    reachedZone.done = true;
    MissionRequirement jumped = Altitude(3000.0, true);
    jumped.jumped = true;
    const std::vector<Case> cases = {
        {"above the target before the drop zone", {Altitude(3000.0, true), Waypoint()}, 3500.0,
         Num(0.00, 2) + " " + Text(650), "", true},
        {"climbing", {Altitude(3000.0), reachedZone}, 1500.0, Num(1500.00, 2) + " " + Text(650), "", true},
        {"no drop zone: jump at the altitude", {Altitude(3000.0, true)}, 3100.0, Text(378),
         Tex("parachute_icon.png"), false},
        {"drop zone reached at the altitude", {Altitude(3000.0, true), reachedZone}, 3100.0, Text(378),
         Tex("parachute_icon.png"), false},
        {"every altitude used", {jumped, reachedZone}, 3100.0, Text(379), Tex("on_route.png"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tablet_->SetElementValue("mission_butt", DataCont(XString("before")), "");
        tablet_->SetElementDisabled("mission_butt", true);
        tablet_->Requirements() = c.reqs;
        tablet_->ShowParachuteProgress(c.height);
        EXPECT_EQ(Caption(), c.caption);
        EXPECT_EQ(Picture(), c.picture.empty() ? "before" : c.picture);
        EXPECT_EQ(Button().IsDisabled(), c.disabled);
    }
}

TEST_F(RequirementProgressTest, WaypointProgress) {
    const int64_t now = zclock::SteadyNs();
    auto search = [&](bool inRange, double countdownS) {
        MissionRequirement r = Waypoint();
        r.in_range = inRange;
        if (countdownS >= 0.0) {
            r.rescue_timer_running = true;
            r.rescue_timer_start_ns = now - static_cast<int64_t>(countdownS * 1e9);
        }
        return r;
    };
    auto rescue = [&](bool hovering, bool landed, double waitedS) {
        MissionRequirement r = Waypoint();
        r.heli_rescue = true;
        r.in_range = true;
        r.hovering = hovering;
        r.landed = landed;
        r.hold_start_ns = now - static_cast<int64_t>(waitedS * 1e9);
        return r;
    };
    MissionRequirement found = search(true, 20.0);
    found.rescued = true;
    struct Case {
        const char* what;
        std::vector<MissionRequirement> reqs;
        bool heli;
        std::string caption;
        std::string picture;
        bool disabled;
        int reported;
        bool green;
    };
    const std::vector<Case> cases = {
        {"not reached", {search(false, -1.0)}, false, Text(379), Tex("load_ac.png"), true, 0, false},
        {"reached: the player confirms", {search(true, -1.0)}, false, Text(1544), Tex("load_ac.png"), false, 0,
         false},
        {"countdown at 14.9 s", {search(true, 14.9)}, false, Text(1576) + " " + Num(0.0, 0), Tex("load_ac.png"), true, 0, true},
        {"countdown at 10 s", {search(true, 10.0)}, false, Text(1576) + " " + Num(5.0, 0), Tex("load_ac.png"), true, 0, true},
        {"countdown at 15.0 s", {search(true, 15.0)}, false, Text(1233), Tex("load_ac.png"), true, 1, true},
        {"hover wait", {rescue(true, false, 10.0)}, false, Text(1245) + "20", "", true, 0, false},
        {"landing wait", {rescue(false, true, 45.0)}, false, Text(1245) + "15", "", true, 0, false},
        {"wait over", {rescue(false, true, 75.0)}, false, Text(1245) + "0", "", true, 0, false},
        {"visited without a wait is skipped", {rescue(false, false, 0.0), search(true, -1.0)}, false, Text(1544),
         Tex("load_ac.png"), false, 0, false},
        {"finished: none matches", {found}, false, Text(379), Tex("departure.png"), true, 0, false},
        {"none for a helicopter", {}, true, Text(379), Tex("departure2.png"), true, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        found_ = 0;
        tablet_->SetElementValue("mission_butt", DataCont(XString("before")), "");
        tablet_->SetElementDisabled("mission_butt", true);
        tablet_->ResetElementTextColor("miss_requirement1");
        tablet_->Aircraft().is_heli = c.heli;
        tablet_->Requirements() = c.reqs;
        tablet_->ShowWaypointProgress();
        EXPECT_EQ(Caption(), c.caption);
        EXPECT_EQ(Picture(), c.picture.empty() ? "before" : c.picture);
        EXPECT_EQ(Button().IsDisabled(), c.disabled);
        EXPECT_EQ(found_, c.reported);
        auto* line = dynamic_cast<XEdit*>(tablet_->FindElement("miss_requirement1"));
        ASSERT_NE(line, nullptr);
        const Int_COLOR green = GetColorGreen();
        EXPECT_EQ(line->customText && line->textColor.red == green.red && line->textColor.green == green.green &&
                      line->textColor.blue == green.blue,
                  c.green);
    }
}

TEST_F(RequirementProgressTest, MissionAndWaypointPredicates) {
    struct Case {
        int type;
        std::vector<MissionRequirement> reqs;
        bool parachute, rescue, finished, visited, open;
    };
    MissionRequirement visited = Waypoint();
    visited.heli_rescue = true;
    MissionRequirement finished = Waypoint();
    finished.rescued = true;
    const std::vector<Case> cases = {
        {3, {}, true, false, false, false, false},
        {4, {Altitude(100.0)}, true, false, false, false, false},
        {1, {Waypoint()}, false, false, false, false, false},
        {14, {Altitude(10.0), Waypoint()}, false, true, false, false, true},
        {14, {visited, finished}, false, true, false, true, false},
        {14, {finished, visited}, false, true, true, false, true},
        {14, {}, false, true, false, false, false},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        const Case& c = cases[i];
        tablet_->SetMissionType(c.type, 0);
        tablet_->Requirements() = c.reqs;
        EXPECT_EQ(tablet_->IsParachuteMission(), c.parachute);
        EXPECT_EQ(tablet_->IsRescueMission(), c.rescue);
        EXPECT_EQ(tablet_->IsWaypointFinished(), c.finished);
        bool v = false;
        EXPECT_EQ(tablet_->GetWaypointState(v), c.finished);
        EXPECT_EQ(v, c.visited);
        EXPECT_EQ(tablet_->IsRescueWaypointOpen(), c.open);
    }
}

}  // namespace
}  // namespace dialogtest
