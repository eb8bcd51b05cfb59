// A new player's first start from an empty data folder, played through the
// start-up screens with the mouse and the keyboard: the region question
// opens the initial load screen, the chosen continent is imported, the first
// company screen founds the company and the main window opens.
#include "e2e/game_world.h"
#include "simhost/input_host.h"
#include "ui/element.h"
#include "ui/layouts/initial_fbo_screen_layout.h"
#include "ui/layouts/initial_load_screen_layout.h"
#include "ui/layouts/message_box_layout.h"

namespace e2e {
namespace {

// The client area of a game window (1 px frame, 32 px title bar).
Int_RECT ClientOf(XPLMWindowID id) {
    const auto g = simhost::windows::info(id).geometry;
    return Int_RECT(g.left + 1, g.top - 32, g.right - 1, g.bottom + 1);
}

Int_POINT CenterOf(const Int_RECT& r) { return Int_POINT((r.left + r.right) / 2, (r.top + r.bottom) / 2); }

// Where a record of the window's layout table lies.
Int_POINT ElementAt(XPLMWindowID id, const ElementDesc& d) {
    return CenterOf(ComputeElementRect(d, d.type, ClientOf(id), ElementGeometry{}));
}

// The "ja" button of a question box centred in the window's client area.
Int_POINT YesOf(XPLMWindowID id) {
    const Int_RECT c = ClientOf(id);
    const int w = c.right - c.left;
    const int h = c.top - c.bottom;
    Int_RECT box(c.left - (320 - w) / 2, c.top + (155 - h) / 2, 0, 0);
    box.right = box.left + 320;
    box.bottom = box.top - 155;
    return CenterOf(ComputeElementRect(layouts::XMessageBoxYesNoElements[3], ELEM_BUTTON, box, ElementGeometry{}));
}

// Frames with some real time between them: the screens' lists are read by
// reader threads, which a loaded machine runs late.
void Settle() {
    for (int i = 0; i < 50; ++i) {
        simhost::step_frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

void Click(Int_POINT p) {
    simhost::input::click(p.x, p.y);
    simhost::advance_frames(3);
    Settle();
}

int Count(const std::vector<std::string>& lines, const std::string& text) {
    return static_cast<int>(std::count(lines.begin(), lines.end(), text));
}

using FirstStart = GameWorld;

TEST_F(FirstStart, ThePlayerChoosesTheRegionAndFoundsTheCompanyOnTheStartUpScreens) {
    AddInstallData();
    ASSERT_NO_FATAL_FAILURE(LoadPlugin());
    ASSERT_TRUE(StartGame()) << EventLog();
    ASSERT_TRUE(Logged("CheckIfMarkedCountry failed ... ")) << EventLog();

    // Any window request opens the initial load screen.
    simhost::click_menu("Plugins/Zoltair/Zoltair/Main Window");
    simhost::advance_frames(3);
    const XPLMWindowID load = simhost::windows::find_by_title("Load location data");
    ASSERT_NE(load, nullptr);
    Settle();
    // The combo's list opens above it, one row per continent by name (rows of
    // the default font's height 16 + 8); Europe is the fourth.
    const ElementDesc& combo = layouts::XInitialLoadScreenElements[4];
    const Int_RECT comboRect = ComputeElementRect(combo, combo.type, ClientOf(load), ElementGeometry{});
    Click(CenterOf(comboRect));
    const std::vector<Row> continents = Query("world_12.zlt", "SELECT continent_bez FROM ts_continent ORDER BY continent_bez");
    ASSERT_EQ(continents.size(), 7u);
    ASSERT_EQ(continents[3][0], "Europe");
    constexpr int kRow = 24;
    const int listTop = comboRect.top + 7 * kRow;
    Click(Int_POINT(CenterOf(comboRect).x, listTop - 3 * kRow - kRow / 2));
    Click(ElementAt(load, layouts::XInitialLoadScreenElements[5]));
    Click(YesOf(load));
    const auto marked = [this] {
        return One("world_12.zlt", "SELECT GROUP_CONCAT(continent_bez) FROM ts_continent WHERE to_load = 1");
    };
    RunUntil([&] { return marked() == "Europe"; }, kStartSeconds);
    EXPECT_EQ(marked(), "Europe");

    // The import runs; then the screen hands over to the first company screen.
    ASSERT_TRUE(RunUntil([this] { return Logged("Zoltair is ready ... "); }, kStartSeconds)) << EventLog();
    ASSERT_TRUE(WaitForAirportImport()) << ErrorLog();
    ASSERT_TRUE(RunUntil([] { return simhost::windows::find_by_title("Choose your main FBO") != nullptr; }, kStartSeconds));
    EXPECT_EQ(simhost::windows::find_by_title("Load location data"), nullptr);
    const XPLMWindowID fbo = simhost::windows::find_by_title("Choose your main FBO");

    // The player reads the screen before typing.
    simhost::advance_seconds(5.0);
    Click(ElementAt(fbo, layouts::XInitialFBOScreenElements[4]));
    simhost::input::type_text("Alpine Air");
    Click(ElementAt(fbo, layouts::XInitialFBOScreenElements[1]));
    simhost::input::type_text("lszb");
    simhost::advance_frames(3);
    Click(ElementAt(fbo, layouts::XInitialFBOScreenElements[5]));
    Click(YesOf(fbo));
    // The stages from the airport data on run again; then the main window opens.
    ASSERT_TRUE(RunUntil([this] { return Count(EventLines(), "Zoltair is ready ... ") == 2; }, kStartSeconds))
        << EventLog();
    ASSERT_TRUE(RunUntil([] { return simhost::windows::find_by_title("Main Window") != nullptr; }, kStartSeconds))
        << EventLog();
    EXPECT_EQ(simhost::windows::find_by_title("Choose your main FBO"), nullptr);
    EXPECT_EQ(Query("zoltair.zlt", "SELECT account_id, company_name, active FROM ts_account"),
              (std::vector<Row>{{"1", "Alpine Air", "1"}}));
    EXPECT_EQ(One("zoltair.zlt", "SELECT icao || '|' || main_fbo FROM ts_fbo WHERE account_id = 1"), "LSZB|1");
    EXPECT_EQ(One("zoltair.zlt", "SELECT COUNT(*) = (SELECT COUNT(*) FROM ts_mission_type) FROM ts_fbo_type_zuord"),
              "1");
}

}  // namespace
}  // namespace e2e
