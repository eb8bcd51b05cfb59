#include <limits>

#include "game/settings.h"
#include "plugin/xplm_windows.h"
#include "plugin_fixture.h"
#include "simhost/window_host.h"
#include "support/seams.h"
#include "ui/window_services.h"

namespace {

using plugintest::BridgeTest;
using simhost::ScreenRect;

int g_draws = 0;
void CountDraw(XPLMWindowID, void*) { ++g_draws; }

class XPLMWindowsTest : public BridgeTest {
protected:
    void SetUp() override {
        BridgeTest::SetUp();
        G_WRAPPER::SetWindowOffset(0, 0);
        // The simulator refuses null callbacks: the others from a full block.
        XPLMCreateWindow_t full{};
        simhost::windows::complete_callbacks(full);
        XPLMWindowCallbacks cb;
        cb.draw = CountDraw;
        cb.leftClick = full.handleMouseClickFunc;
        cb.rightClick = full.handleRightClickFunc;
        cb.key = full.handleKeyFunc;
        cb.cursor = full.handleCursorFunc;
        cb.wheel = full.handleMouseWheelFunc;
        SetXPLMWindowCallbacks(cb);
        g_draws = 0;
    }
    void TearDown() override {
        G_WRAPPER::SetWindowOffset(0, 0);
        SetXPLMWindowCallbacks({});
        BridgeTest::TearDown();
    }
    static WindowDesc Desc(const char* name, int w, int h, uint8_t heightResizable = 0,
                           uint8_t resizable = 0) {
        WindowDesc d;
        d.name = name;
        d.width = w;
        d.height = h;
        d.fixedWidth = heightResizable;
        d.minSize = resizable;
        return d;
    }
    static Int_RECT Place(const WindowDesc& d) {
        Int_RECT r;
        CalcWindowRect(r, d);
        return r;
    }
};

void ExpectRect(const Int_RECT& r, int l, int t, int rt, int b) {
    EXPECT_EQ(r.left, l);
    EXPECT_EQ(r.top, t);
    EXPECT_EQ(r.right, rt);
    EXPECT_EQ(r.bottom, b);
}

TEST_F(XPLMWindowsTest, PlacementOnOneAndTwoMonitors) {
    // One 1920 x 1080 screen: centred.
    ExpectRect(Place(Desc("Zoltair", 800, 600)), 560, 840, 1360, 240);
    EXPECT_EQ(GetMonitorList().size(), 1u);

    // Two monitors side by side: 250 px in from the top-left corner.
    simhost::screen::set_monitors({{0, 1080, 1920, 0}, {1920, 1080, 3840, 0}});
    ExpectRect(Place(Desc("Zoltair", 800, 600)), 250, 830, 1050, 230);
    EXPECT_EQ(GetMonitorList().size(), 2u);

    // A second monitor below and left of the main one moves the corner.
    simhost::screen::set_monitors({{0, 1080, 1920, 0}, {-1280, 0, 0, -1024}});
    ExpectRect(Place(Desc("Zoltair", 400, 300)), -1030, 830, -630, 530);
}

TEST_F(XPLMWindowsTest, PlacementInBoxelsWhenTheInterfaceIsScaled) {
    // A 2560 x 1440 pixel screen: 2560, 1707 and 1280 boxels wide.
    simhost::screen::set_monitors({{0, 1440, 2560, 0}});
    struct Case {
        double scale;
        ScreenRect centred;
    } cases[] = {
        {1.0, {880, 1020, 1680, 420}},
        {1.5, {453, 780, 1253, 180}},
        {2.0, {240, 660, 1040, 60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        simhost::screen::set_ui_scale(c.scale);
        int sl = 0, st = 0, sr = 0, sb = 0;
        XPLMGetScreenBoundsGlobal(&sl, &st, &sr, &sb);
        Int_RECT geo;
        XPLMWindowID id = CreateXPLMWindow(Desc("Zoltair", 800, 600), geo, nullptr, nullptr);
        const ScreenRect g = simhost::windows::info(id).geometry;
        EXPECT_EQ(g, c.centred);
        EXPECT_TRUE(g.left >= sl && g.right <= sr && g.bottom >= sb && g.top <= st);
        // Offsets that would push it off the screen leave it at the edge.
        G_WRAPPER::SetWindowOffset(-5000, 5000);
        ExpectRect(Place(Desc("Zoltair", 800, 600)), sr - 800, sb + 600, sr, sb);
        G_WRAPPER::SetWindowOffset(0, 0);
    }
}

TEST_F(XPLMWindowsTest, OffsetsOnlyWhenBothAreSetAndNeverForTheChat) {
    G_WRAPPER::SetWindowOffset(10, 0);
    ExpectRect(Place(Desc("Zoltair", 800, 600)), 560, 840, 1360, 240);
    G_WRAPPER::SetWindowOffset(0, -20);
    ExpectRect(Place(Desc("Zoltair", 800, 600)), 560, 840, 1360, 240);

    G_WRAPPER::SetWindowOffset(10, -20);
    ExpectRect(Place(Desc("Zoltair", 800, 600)), 550, 860, 1350, 260);

    // The chat opens at the lower-left corner, 5 px in, offsets or not.
    ExpectRect(Place(Desc("Multiplayer_Chat", 400, 250)), 5, 255, 405, 5);
    simhost::screen::set_monitors({{0, 1080, 1920, 0}, {-1280, 0, 0, -1024}});
    ExpectRect(Place(Desc("Multiplayer_Chat", 400, 250)), -1275, -769, -875, -1019);
}

TEST_F(XPLMWindowsTest, ExtremeOffsetsStillPlaceTheWindowOnTheScreen) {
    // Offsets at the ends of the stored integers: the arithmetic never
    // overflows and the window lands at the screen's edge.
    constexpr int32_t lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
    struct Case {
        int32_t dx, dy;
        int l, t, r, b;
    } cases[] = {
        {lo, lo, 1120, 1080, 1920, 480},
        {hi, hi, 0, 600, 800, 0},
        {lo, hi, 1120, 600, 1920, 0},
        {hi, lo, 0, 1080, 800, 480},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << " " << c.dy);
        G_WRAPPER::SetWindowOffset(c.dx, c.dy);
        ExpectRect(Place(Desc("Zoltair", 800, 600)), c.l, c.t, c.r, c.b);
    }
}

TEST_F(XPLMWindowsTest, OrdinaryWindowDecorationLayerLimitsAndVr) {
    struct Case {
        uint8_t heightResizable, resizable;
        int minW, minH, maxW, maxH;
    } cases[] = {
        {1, 1, 640, 50, 640, 480},      // height-resizable wins
        {0, 1, 640, 480, 5000, 5000},   // resizable
        {0, 0, 0, 0, 100000, 100000},   // the simulator's own limits stay
    };
    for (const Case& c : cases) {
        Int_RECT geo;
        int minW = 0, minH = 0;
        XPLMWindowID id =
            CreateXPLMWindow(Desc("Zoltair", 640, 480, c.heightResizable, c.resizable), geo, &minW, &minH);
        ASSERT_NE(id, nullptr);
        EXPECT_EQ(minW, 200);
        EXPECT_EQ(minH, 50);
        auto info = simhost::windows::info(id);
        EXPECT_EQ(info.decoration, xplm_WindowDecorationSelfDecoratedResizable);
        EXPECT_EQ(info.layer, xplm_WindowLayerFloatingWindows);
        EXPECT_EQ(info.positioning_mode, xplm_WindowPositionFree);
        EXPECT_TRUE(info.visible);
        EXPECT_EQ(info.min_width, c.minW);
        EXPECT_EQ(info.min_height, c.minH);
        EXPECT_EQ(info.max_width, c.maxW);
        EXPECT_EQ(info.max_height, c.maxH);
        EXPECT_EQ(info.geometry, (ScreenRect{640, 780, 1280, 300}));
        ExpectRect(geo, 640, 780, 1280, 300);
    }
    // The installed common callbacks draw the window.
    simhost::windows::draw_frame();
    EXPECT_EQ(g_draws, 3);

    simhost::screen::set_vr(true);
    Int_RECT geo;
    XPLMWindowID vr = CreateXPLMWindow(Desc("Zoltair", 640, 480), geo, nullptr, nullptr);
    EXPECT_EQ(simhost::windows::info(vr).positioning_mode, xplm_WindowVR);
}

TEST_F(XPLMWindowsTest, ModalWindowLayerModeAndPopOut) {
    Int_RECT geo;
    XPLMWindowID id = CreateXPLMModalWindow(Desc("Dialog", 500, 400), false, geo);
    auto info = simhost::windows::info(id);
    EXPECT_EQ(info.decoration, xplm_WindowDecorationSelfDecorated);
    EXPECT_EQ(info.layer, xplm_WindowLayerModal);
    EXPECT_EQ(info.positioning_mode, xplm_WindowPositionFree);
    EXPECT_EQ(info.min_width, 300);
    EXPECT_EQ(info.min_height, 300);
    EXPECT_EQ(info.max_width, 5000);
    EXPECT_EQ(info.max_height, 5000);
    ExpectRect(geo, 710, 740, 1210, 340);

    EXPECT_TRUE(simhost::windows::info(CreateXPLMModalWindow(Desc("Dialog", 500, 400), true, geo))
                    .popped_out);

    simhost::screen::set_vr(true);
    info = simhost::windows::info(CreateXPLMModalWindow(Desc("Dialog", 500, 400), false, geo));
    EXPECT_EQ(info.layer, xplm_WindowLayerFloatingWindows);
    EXPECT_EQ(info.positioning_mode, xplm_WindowVR);
    // Popped out at once, even in VR.
    info = simhost::windows::info(CreateXPLMModalWindow(Desc("Dialog", 500, 400), true, geo));
    EXPECT_TRUE(info.popped_out);
    EXPECT_EQ(info.layer, xplm_WindowLayerFloatingWindows);
}

TEST_F(XPLMWindowsTest, PopOutAndBackThroughTheToolkit) {
    simhost::screen::set_monitors({{0, 1080, 1920, 0}, {1920, 1080, 3840, 0}});
    PluginToolkitShell shell;
    ScopedSeam<ui::ShellPort> seam(shell);

    Int_RECT geo;
    int minW = 0, minH = 0;
    XPLMWindowID id = ui::Shell().CreateSimWindow(Desc("Zoltair", 800, 600), geo, &minW, &minH);
    ASSERT_NE(id, nullptr);
    const ScreenRect start = simhost::windows::info(id).geometry;

    ui::PopOutWindow(id, true);
    auto info = simhost::windows::info(id);
    EXPECT_TRUE(info.popped_out);
    EXPECT_EQ(info.monitor, 1);  // the last monitor listed
    EXPECT_EQ(GetPopOutMonitorIndex(), 1);
    // Its own OS window on that monitor, 30 px shorter; the floating place stays.
    EXPECT_EQ(info.os_geometry, (ScreenRect{2480, 840, 3280, 270}));
    EXPECT_EQ(info.geometry, start);

    ui::PopOutWindow(id, false);
    info = simhost::windows::info(id);
    EXPECT_FALSE(info.popped_out);
    EXPECT_EQ(info.positioning_mode, xplm_WindowPositionFree);
    EXPECT_EQ(info.geometry, start);

    // In VR nothing changes.
    simhost::screen::set_vr(true);
    PopOutWindow(id, true);
    info = simhost::windows::info(id);
    EXPECT_FALSE(info.popped_out);
    EXPECT_EQ(info.geometry, start);
}

}  // namespace
