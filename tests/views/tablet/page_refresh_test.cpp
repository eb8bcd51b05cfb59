// The tablet's page refreshes in its draw hook, with a stepped clock: time
// left, bearing and distance, the wind arrow, the rating lines and the
// emergency page.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/clock.h"
#include "core/geo.h"
#include "core/paths.h"
#include "game/aircraft_position.h"
#include "game/session_state.h"
#include "game/settings.h"
#include "plugin/flight_session.h"
#include "simhost/gfx_context.h"
#include "support/shell_stand_in.h"
#include "tablet_fixture.h"
#include "ui/colors.h"
#include "ui/widgets/button.h"
#include "ui/widgets/edit.h"
#include "ui/widgets/text.h"
#include "views/tablet/mission_tablet.h"

namespace dialogtest {
namespace {

// The rated events and the height the test gives; the catalogue as the
// shell serves it.
class RatingLink : public Link {
public:
    std::vector<FlightEvent> GetFlightSessionList() override { return events; }
    std::vector<RatingCatalogItem> GetRatingItems() override {
        std::vector<RatingCatalogItem> items;
        for (const FlightEventDef* d = FlightEventDefs(); d->rating_type != 0; ++d)
            items.push_back({d->rating_type, d->reverse != 0, d->for_helicopters != 0, d->text_id});
        return items;
    }
    float GetStartYAgl() override { return agl; }
    std::vector<FlightEvent> events;
    float agl = 0.0f;
};

FlightEvent Event(int key, int count) {
    FlightEvent e;
    e.rating_type = key;
    e.count = count;
    return e;
}

bool SameColor(const Int_COLOR& a, const Int_COLOR& b) {
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

class PageRefreshTest : public TabletFixture {
protected:
    void SetUp() override {
        const char* tz = std::getenv("TZ");
        oldTz_ = tz ? tz : "";
        hadTz_ = tz != nullptr;
        setenv("TZ", "UTC", 1);
        tzset();
        TabletFixture::SetUp();
        InstallShellStandIn(&rating_);
        zclock::SetWallSecondsForTest(1'781'524'800LL);  // 2026-06-15 12:00 UTC
        global_set_ini_value("MISC", "music_info", DataCont(true));
        LocalDBData db(GAME_DATA, true);
        DatabaseHandler handler;
        handler.CreateTable(db, table_def::tt_missions_legs);
        tablet_ = new XMissionTablet(Rec());
        Shell::Windows().push_back(tablet_);
        tablet_->CreateXPLMWindow();
        Frame();
    }
    void TearDown() override {
        TabletFixture::TearDown();
        if (hadTz_) setenv("TZ", oldTz_.c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }
    void Page(int main, int sub = 1) {
        tablet_->OnTabChanged("main_tab", main, 0);
        tablet_->OnTabChanged("sub_main_tab", sub, 0);
    }
    void Draw() { tablet_->OnDraw(tablet_->clientRect); }
    static void Step(double seconds) { zclock::AdvanceSteadyNsForTest(static_cast<int64_t>(seconds * 1e9)); }
    std::string Value(const std::string& name) { return tablet_->GetElementValue(name).GetText(2); }
    // Puts a picture under the name into the textures folder.
    static void AddTexture(const char* name) {
        namespace fs = std::filesystem;
        fs::create_directories(std::string(global_get_textures_path()));
        fs::copy_file(fs::path(ZOLTAIR_BINARY_DIR) / "Zoltair/textures/map.png",
                      std::string(global_get_textures_path()) + name, fs::copy_options::overwrite_existing);
    }
    static std::string Text(int id) { return global_get_text(id); }

    RatingLink rating_;
    XMissionTablet* tablet_ = nullptr;
    std::string oldTz_;
    bool hadTz_ = false;
};

TEST_F(PageRefreshTest, TimeLeft) {
    Page(2);
    auto* edit = dynamic_cast<XEdit*>(tablet_->FindElement("time_left"));
    ASSERT_NE(edit, nullptr);
    const int64_t now = zclock::WallSeconds();

    // No phase shown: the field keeps its text.
    tablet_->SetElementValue("time_left", DataCont(XString("kept")), "");
    tablet_->SetDeadline(XDateTime::FromSeconds(now + 599));
    Draw();
    EXPECT_EQ(Value("time_left"), "kept");

    tablet_->ShowFlightState(14);
    Step(1.0);
    Draw();
    EXPECT_EQ(Value("time_left"), "00:09:59");
    EXPECT_TRUE(SameColor(edit->textColor, GetColorRed()));

    // Within the second nothing changes.
    tablet_->SetDeadline(XDateTime::FromSeconds(now + 600));
    Step(0.9);
    Draw();
    EXPECT_EQ(Value("time_left"), "00:09:59");
    Step(0.1);
    Draw();
    EXPECT_EQ(Value("time_left"), "00:10:00");
    EXPECT_TRUE(SameColor(edit->textColor, GetColorGreen()));

    tablet_->SetDeadline(XDateTime::FromSeconds(now));
    Step(1.0);
    Draw();
    EXPECT_EQ(Value("time_left"), Text(891));

    // Only on its page.
    tablet_->SetDeadline(XDateTime::FromSeconds(now + 3600));
    Page(1);
    Step(5.0);
    Draw();
    EXPECT_EQ(Value("time_left"), Text(891));
}

TEST_F(PageRefreshTest, BearingAndDistance) {
    ASSERT_TRUE(simhost::gfx::ensure_current());
    // Without its picture the page shows no bearing.
    Page(2);
    tablet_->ArrivalAirport().latitude = 47.0;
    tablet_->ArrivalAirport().longitude = 8.0;
    G_WRAPPER::SetAircraftPosition({46.0, 7.0, 90.0});
    tablet_->SetElementValue("targ_heading", DataCont(XString("none")), "");
    Draw();
    EXPECT_EQ(Value("targ_heading"), "none");

    AddTexture("direction.png");
    Step(2.0);  // a failed picture is tried again after a second
    Draw();
    const double km = global_get_distance(46.0, 7.0, 47.0, 8.0);
    const double bearing = global_get_bearing(46.0, 7.0, 47.0, 8.0);
    EXPECT_EQ(Value("targ_heading"), "Heading: " + DataCont(bearing).GetText(0));
    EXPECT_EQ(Value("distance"), DataCont(km).GetText(2) + "km");

    // Computed every 2 s, shown every frame.
    G_WRAPPER::SetAircraftPosition({46.5, 7.5, 90.0});
    tablet_->SetElementValue("distance", DataCont(XString("x")), "");
    Step(1.9);
    Draw();
    EXPECT_EQ(Value("distance"), DataCont(km).GetText(2) + "km");
    Step(0.1);
    Draw();
    const double km2 = global_get_distance(46.5, 7.5, 47.0, 8.0);
    EXPECT_EQ(Value("distance"), DataCont(km2).GetText(2) + "km");

    // An arrival at latitude 0 freezes the values.
    tablet_->ArrivalAirport().latitude = 0.0;
    G_WRAPPER::SetAircraftPosition({40.0, 3.0, 90.0});
    Step(2.0);
    Draw();
    EXPECT_EQ(Value("distance"), DataCont(km2).GetText(2) + "km");
}

TEST_F(PageRefreshTest, DistanceInMilesIsRoundedToHundredths) {
    ASSERT_TRUE(simhost::gfx::ensure_current());
    AddTexture("direction.png");
    G_WRAPPER::StoreUnitSystems(2, 1);
    auto* tablet = new XMissionTablet(Rec());
    Shell::Windows().push_back(tablet);
    tablet->CreateXPLMWindow();
    tablet->OnTabChanged("main_tab", 2, 0);
    tablet->ArrivalAirport().latitude = 47.0;
    tablet->ArrivalAirport().longitude = 8.0;
    G_WRAPPER::SetAircraftPosition({46.0, 7.0, 0.0});
    tablet->OnDraw(tablet->clientRect);
    const double mi = global_round(global_km_to_mi(global_get_distance(46.0, 7.0, 47.0, 8.0)), 2);
    EXPECT_EQ(tablet->GetElementValue("distance").GetText(2), DataCont(mi).GetText(2) + "MI");
}

TEST_F(PageRefreshTest, WindArrowTurnsFromTheHeadingToWhereTheWindBlows) {
    struct Case {
        float speed;
        double heading, wind;
        bool drawn;
        float angle;
    };
    const std::vector<Case> cases = {
        {0.0f, 0.0, 90.0, false, 0.0f},   // calm air: no arrow
        {10.0f, 0.0, 0.0, true, 180.0f},  // a north wind blows south
        {10.0f, 90.0, 0.0, true, 90.0f},
        {10.0f, 0.0, 270.0, true, 90.0f},
        {5.0f, 350.0, 190.0, true, 20.0f},
        {5.0f, 10.0, 180.0, true, 350.0f},  // a south wind blows north
        {5.0f, 0.0, 180.0, true, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.heading) + "/" + std::to_string(c.wind));
        float angle = -1.0f;
        EXPECT_EQ(XMissionTablet::WindArrowAngle(c.speed, c.heading, c.wind, angle), c.drawn);
        if (c.drawn) EXPECT_FLOAT_EQ(angle, c.angle);
    }
}

TEST_F(PageRefreshTest, RatingLines) {
    struct Case {
        const char* what;
        bool heli;
        std::vector<FlightEvent> events;
        std::vector<std::string> lines;
        std::vector<bool> red;
    };
    const std::vector<FlightEvent> mixed = {Event(7, 1), Event(16, 2), Event(32, 1), Event(19, 1), Event(1, 1)};
    const std::vector<Case> cases = {
        {"aeroplane, catalogue order",
         false,
         mixed,
         {Text(410), Text(1079) + Text(880), Text(1080) + Text(655), Text(620), Text(421)},
         {false, false, false, true, true}},
        {"helicopter", true, mixed, {Text(410), Text(1079) + Text(880), Text(620)}, {false, false, true}},
        {"count 0 ends the key", false, {Event(19, 0), Event(19, 1), Event(2, 3)}, {Text(411)}, {false}},
        // Wider than its line: a caption goes on over the next, broken at a
        // blank, and the next item follows it.
        {"plural and no ending", false, {Event(19, 2), Event(32, 2)},
         {"Soft touchdown (several", "landings)", Text(1080)}, {false, false, false}},
        {"long caption on two lines", false, {Event(13, 1), Event(6, 1), Event(2, 1)},
         {Text(411), "Landing lights on for the", "approach", Text(497)}, {false, false, false, false}},
        {"no events", false, {}, {}, {}},
    };
    Page(1, 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int n = 1; n <= 16; ++n) tablet_->SetElementValue("rating_info_text" + std::to_string(n), DataCont(XString("old")), "");
        tablet_->Aircraft().is_heli = c.heli;
        rating_.events = c.events;
        Step(5.0);
        Draw();
        for (int n = 1; n <= 16; ++n) {
            const std::string name = "rating_info_text" + std::to_string(n);
            const size_t i = static_cast<size_t>(n - 1);
            EXPECT_EQ(Value(name), i < c.lines.size() ? c.lines[i] : "") << name;
            auto* text = dynamic_cast<XText*>(tablet_->FindElement(name));
            ASSERT_NE(text, nullptr);
            const bool red = text->customColor && SameColor(text->textColor, Int_COLOR(200, 0, 0, 1.0f));
            EXPECT_EQ(red, i < c.red.size() && c.red[i]) << name;
        }
    }
    // Between the refreshes nothing is touched.
    rating_.events = {Event(2, 1)};
    Step(4.9);
    Draw();
    EXPECT_EQ(Value("rating_info_text1"), "");
    Step(0.1);
    Draw();
    EXPECT_EQ(Value("rating_info_text1"), Text(411));
}

TEST_F(PageRefreshTest, CaptionLosesItsColons) {
    RatingCatalogItem item;
    item.key = 99;
    item.text_id = 1;  // "Error:"
    EXPECT_EQ(XMissionTablet::RatingCaption(item, 1).find(':'), XString::npos);
    EXPECT_FALSE(XMissionTablet::RatingCaption(item, 1).empty());
}

TEST_F(PageRefreshTest, EmergencyPageOnTheGroundAndInTheAir) {
    Page(1, 4);
    Draw();
    EXPECT_TRUE(tablet_->FindElement("emergency_icao")->IsDisabled());
    EXPECT_TRUE(tablet_->FindElement("emergency_rwy")->IsDisabled());
    EXPECT_EQ(tablet_->FindElement("emergency_butt")->caption, Text(967));

    rating_.agl = 300.0f;
    Step(59.0);
    Draw();
    EXPECT_TRUE(tablet_->FindElement("emergency_icao")->IsDisabled());
    Step(1.0);
    Draw();
    EXPECT_FALSE(tablet_->FindElement("emergency_icao")->IsDisabled());
    EXPECT_FALSE(tablet_->FindElement("emergency_rwy")->IsDisabled());
}

}  // namespace
}  // namespace dialogtest
