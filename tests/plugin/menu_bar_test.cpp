#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "simhost/input_host.h"
#include "simhost/screenshot_host.h"
#include "window_shell_fixture.h"

namespace {

using windowtest::WindowShellTest;

struct Rgb {
    int r, g, b;
};

Rgb PixelAt(int x, int y) {
    const uint32_t p = simhost::screenshot::pixel(x, y);
    return {static_cast<int>(p >> 24), static_cast<int>((p >> 16) & 0xff), static_cast<int>((p >> 8) & 0xff)};
}

bool Near(Rgb a, Rgb b, int tolerance = 12) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

Int_POINT Centre(const Int_RECT& r) { return Int_POINT((r.left + r.right) / 2, (r.top + r.bottom) / 2); }

class MenuBarTest : public WindowShellTest {
protected:
    void SetUp() override {
        WindowShellTest::SetUp();
        namespace fs = std::filesystem;
        fs::create_directories(PluginFile("textures"));
        for (const char* f : {"contracts.png", "tablet_icon.png", "map.png", "pilot.png", "notepad.png", "settings.png"})
            fs::copy_file(fs::path(ZOLTAIR_BINARY_DIR) / "Zoltair" / "textures" / f, PluginFile("textures/") + f,
                          fs::copy_options::overwrite_existing);
        G_WRAPPER::SetMenuPlacement(1);
        simhost::input::move_mouse(1000, 500);
    }
    void TearDown() override {
        G_WRAPPER::SetMenuPlacement(1);
        WindowShellTest::TearDown();
    }
    static simhost::ScreenRect Geometry() { return simhost::windows::info(MenuBarWindow()).geometry; }
    static const MenuBarIcon& Icon(int id) {
        for (const MenuBarIcon& i : MenuBarIcons()) {
            if (i.id == id) return i;
        }
        static MenuBarIcon none;
        ADD_FAILURE() << "no icon " << id;
        return none;
    }
};

TEST_F(MenuBarTest, CreatedAtTheEdgeOfThePlacement) {
    create_notify_window();
    XPLMWindowID first = MenuBarWindow();
    create_notify_window();
    EXPECT_EQ(MenuBarWindow(), first);
    auto info = simhost::windows::info(first);
    EXPECT_EQ(info.geometry, (simhost::ScreenRect{0, 810, 60, 540}));
    EXPECT_EQ(info.layer, xplm_WindowLayerGrowlNotifications);
    EXPECT_EQ(info.decoration, xplm_WindowDecorationNone);
    EXPECT_EQ(info.title, "DURARWindow");
    EXPECT_EQ(info.min_width, 60);
    EXPECT_EQ(info.max_width, 60);
    EXPECT_EQ(info.min_height, 100);
    EXPECT_EQ(info.max_height, 270);

    DestroyMenuBarWindow();
    G_WRAPPER::SetMenuPlacement(2);
    create_notify_window();
    EXPECT_EQ(Geometry(), (simhost::ScreenRect{1860, 810, 1920, 540}));
}

TEST_F(MenuBarTest, NothingIsDrawnWhileStoppedHiddenOrInVr) {
    create_notify_window();
    Frames(3);
    EXPECT_TRUE(MenuBarIcons().empty());
    MakeReady();
    G_WRAPPER::SetMenuPlacement(3);
    Frames(3);
    EXPECT_TRUE(MenuBarIcons().empty());
    G_WRAPPER::SetMenuPlacement(1);
    simhost::screen::set_vr(true);
    Frames(3);
    EXPECT_TRUE(MenuBarIcons().empty());
    simhost::screen::set_vr(false);
    Frames(1);
    EXPECT_EQ(MenuBarIcons().size(), 6u);
}

TEST_F(MenuBarTest, AColumnNotDrawnOpensNothing) {
    create_notify_window();
    MakeReady();
    Frames(2);
    const Int_POINT p = Centre(Icon(10).rect);
    // Hidden by the placement, in VR, or with the game stopped, the column
    // keeps its place on the screen but a click there opens no window.
    G_WRAPPER::SetMenuPlacement(3);
    Frames(1);
    simhost::input::click(p.x, p.y);
    G_WRAPPER::SetMenuPlacement(1);
    simhost::screen::set_vr(true);
    Frames(1);
    simhost::input::click(p.x, p.y);
    simhost::screen::set_vr(false);
    EXPECT_TRUE(ListedNames().empty());
    Frames(1);
    simhost::input::click(p.x, p.y);
    EXPECT_EQ(OpenCount("Zoltair"), 1);
}

TEST_F(MenuBarTest, SixIconsWithTheirPictures) {
    create_notify_window();
    MakeReady();
    Frames(3);
    const auto& icons = MenuBarIcons();
    ASSERT_EQ(icons.size(), 6u);
    int top = 810;
    for (size_t i = 0; i < icons.size(); ++i) {
        EXPECT_EQ(icons[i].id, static_cast<int>(10 * (i + 1)));
        EXPECT_EQ(icons[i].rect.top, top) << i;
        EXPECT_EQ(icons[i].rect.top - icons[i].rect.bottom, 45) << i;
        EXPECT_EQ(icons[i].rect.left, 0);
        EXPECT_EQ(icons[i].rect.right, 60);
        EXPECT_GT(icons[i].texture, 0) << i;
        top = icons[i].rect.bottom + 1;
    }
    ASSERT_TRUE(simhost::screenshot::save_screen(dir_.path() / "menu_bar.png"));
    // Left of each picture's glyph lies its blue tile.
    for (int id : {20, 30, 40}) {
        const Int_POINT c = Centre(Icon(id).rect);
        EXPECT_TRUE(Near(PixelAt(c.x - 12, c.y), {47, 111, 176})) << id;
    }
}

TEST_F(MenuBarTest, SlidesOutWhenTheMouseStaysAwayAndBackAtTheEdge) {
    create_notify_window();
    MakeReady();
    Frames(2);
    EXPECT_EQ(MenuBarVisibleWidth(), 60);
    // The countdown of 20.0 runs out by 0.1 per frame before the slide.
    Frames(150);
    EXPECT_EQ(MenuBarVisibleWidth(), 60);
    Frames(100);
    EXPECT_LT(MenuBarVisibleWidth(), 60);
    Frames(40);
    EXPECT_EQ(MenuBarVisibleWidth(), 0);
    EXPECT_EQ(Geometry().width(), 0);
    EXPECT_TRUE(MenuBarIcons().empty() || MenuBarVisibleWidth() == 0);

    simhost::input::move_mouse(0, 700);
    Frames(10);
    const int partly = MenuBarVisibleWidth();
    EXPECT_GT(partly, 0);
    EXPECT_LT(partly, 60);
    EXPECT_EQ(Geometry().width(), partly);
    Frames(40);
    EXPECT_EQ(MenuBarVisibleWidth(), 60);
    EXPECT_EQ(Geometry(), (simhost::ScreenRect{0, 810, 60, 540}));
}

TEST_F(MenuBarTest, AtTheRightEdgeTheLastPixelColumnBringsTheColumnBack) {
    G_WRAPPER::SetMenuPlacement(2);
    create_notify_window();
    MakeReady();
    Frames(300);
    ASSERT_EQ(MenuBarVisibleWidth(), 0);
    simhost::input::move_mouse(1919, 700);
    Frames(40);
    EXPECT_EQ(MenuBarVisibleWidth(), 60);
    EXPECT_EQ(Geometry(), (simhost::ScreenRect{1860, 810, 1920, 540}));
}

TEST_F(MenuBarTest, DraggingMovesTheColumnAndAClickOpensTheWindow) {
    create_notify_window();
    MakeReady();
    Frames(2);
    Int_POINT p = Centre(Icon(10).rect);
    simhost::input::mouse_down(p.x, p.y);
    simhost::input::mouse_drag(p.x, p.y - 10);
    EXPECT_EQ(GetMenuOffset(), 0);
    simhost::input::mouse_drag(p.x, p.y - 20);
    simhost::input::mouse_drag(p.x, p.y - 30);
    simhost::input::mouse_up(p.x, p.y - 30);
    EXPECT_EQ(GetMenuOffset(), 20);
    EXPECT_TRUE(ListedNames().empty());
    Frames(1);
    EXPECT_EQ(Geometry(), (simhost::ScreenRect{0, 790, 60, 520}));

    // A press and release without moving opens the window of the icon.
    p = Centre(Icon(10).rect);
    simhost::input::click(p.x, p.y);
    EXPECT_EQ(OpenCount("Zoltair"), 1);
    // A drag whose last move is small counts as a click.
    p = Centre(Icon(50).rect);
    simhost::input::mouse_down(p.x, p.y);
    simhost::input::mouse_drag(p.x, p.y - 5);
    simhost::input::mouse_drag(p.x, p.y - 6);
    simhost::input::mouse_up(p.x, p.y - 6);
    EXPECT_EQ(OpenCount("Notepad"), 1);
    EXPECT_EQ(GetMenuOffset(), 20);
}

TEST_F(MenuBarTest, AnOffsetBeyondTheScreenPutsTheColumnAtTheBottom) {
    SetMenuOffset(5000);
    create_notify_window();
    MakeReady();
    Frames(2);
    EXPECT_EQ(Geometry(), (simhost::ScreenRect{0, 270, 60, 0}));
    EXPECT_EQ(GetMenuOffset(), 5000);
}

TEST_F(MenuBarTest, APendingRequestForcesTheColumnOpenAndBlinks) {
    SetMenuOffset(100);
    create_notify_window();
    MakeReady();
    Frames(300);
    ASSERT_EQ(MenuBarVisibleWidth(), 0);
    AddWindowRequest(20);
    Frames(1);
    EXPECT_EQ(MenuBarVisibleWidth(), 60);
    EXPECT_EQ(Geometry(), (simhost::ScreenRect{0, 750, 60, 480}));
    // The player's own offset stays as it was.
    EXPECT_EQ(GetMenuOffset(), 100);
    const float alpha = MenuBarBlinkAlpha();
    Frames(3);
    EXPECT_NE(MenuBarBlinkAlpha(), alpha);
    Int_POINT p = Centre(Icon(20).rect);
    simhost::input::click(p.x, p.y);
    EXPECT_FALSE(IsWindowRequestPending());
    EXPECT_EQ(OpenCount("XTablet"), 1);
    Frames(1);
    EXPECT_EQ(Geometry().top, 1080 - 270 - 100);
}

TEST_F(MenuBarTest, APlacementChangeMovesTheColumnToTheOtherEdge) {
    create_notify_window();
    MakeReady();
    Frames(2);
    G_WRAPPER::SetMenuPlacement(2);
    Frames(1);
    EXPECT_EQ(Geometry(), (simhost::ScreenRect{1860, 810, 1920, 540}));
    EXPECT_EQ(MenuBarVisibleWidth(), 60);
}

TEST_F(MenuBarTest, ClicksOnOtherWindowsAreIgnored) {
    create_notify_window();
    MakeReady();
    Frames(2);
    EXPECT_EQ(g_l_menu_mouse_handler(nullptr, 30, 790, xplm_MouseUp, nullptr), 1);
    EXPECT_TRUE(ListedNames().empty());
}

}  // namespace
