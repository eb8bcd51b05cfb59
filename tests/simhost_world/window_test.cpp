// Windows of the stand-in simulator: drawing, screenshots, input routing.
#include <GL/gl.h>
#include <GL/glext.h>
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "XPLMDataAccess.h"
#include "XPLMDisplay.h"
#include "XPLMGraphics.h"
#include "XPLMPlugin.h"
#include "simhost/gfx_context.h"
#include "simhost/host.h"
#include "simhost/input_host.h"
#include "simhost/screenshot_host.h"
#include "simhost/window_host.h"
#include "support/temp_dir.h"

namespace {

struct Event {
    std::string kind;
    int x = 0, y = 0, status = 0;
    int key = 0, flags = 0, vkey = 0, losing = 0;
    XPLMWindowID id = nullptr;
};

// A window that fills itself with one colour and records what reaches it.
struct TestWindow {
    float r = 1, g = 0, b = 0, a = 1;
    int take_clicks = 1;
    int take_wheel = 1;
    std::vector<Event> events;
    std::vector<std::pair<int, int>> cursor_asks;
    XPLMWindowID id = nullptr;

    static void draw(XPLMWindowID id, void* ref) {
        auto* self = static_cast<TestWindow*>(ref);
        int l, t, r, b;
        XPLMGetWindowGeometry(id, &l, &t, &r, &b);
        XPLMSetGraphicsState(0, 0, 0, 0, self->a < 1 ? 1 : 0, 0, 0);
        glColor4f(self->r, self->g, self->b, self->a);
        glBegin(GL_QUADS);
        glVertex2i(l, t);  // clockwise: the front face the simulator culls for
        glVertex2i(r, t);
        glVertex2i(r, b);
        glVertex2i(l, b);
        glEnd();
    }
    static int click(XPLMWindowID, int x, int y, XPLMMouseStatus s, void* ref) {
        auto* self = static_cast<TestWindow*>(ref);
        self->events.push_back({"left", x, y, s});
        return self->take_clicks;
    }
    static int rclick(XPLMWindowID, int x, int y, XPLMMouseStatus s, void* ref) {
        static_cast<TestWindow*>(ref)->events.push_back({"right", x, y, s});
        return 1;
    }
    static void key(XPLMWindowID id, char k, XPLMKeyFlags f, char vk, void* ref, int losing) {
        Event e{"key"};
        e.id = id;
        e.key = static_cast<unsigned char>(k);
        e.flags = f;
        e.vkey = static_cast<unsigned char>(vk);
        e.losing = losing;
        static_cast<TestWindow*>(ref)->events.push_back(e);
    }
    static XPLMCursorStatus cursor(XPLMWindowID, int x, int y, void* ref) {
        static_cast<TestWindow*>(ref)->cursor_asks.emplace_back(x, y);
        return xplm_CursorDefault;
    }
    static int wheel(XPLMWindowID, int x, int y, int axis, int clicks, void* ref) {
        Event e{"wheel", x, y, axis};
        e.key = clicks;
        static_cast<TestWindow*>(ref)->events.push_back(e);
        return static_cast<TestWindow*>(ref)->take_wheel;
    }

    XPLMWindowID create(int l, int t, int r, int b, int layer = xplm_WindowLayerFloatingWindows,
                        int decoration = xplm_WindowDecorationSelfDecoratedResizable) {
        XPLMCreateWindow_t p{};
        p.structSize = sizeof p;
        p.left = l, p.top = t, p.right = r, p.bottom = b;
        p.visible = 1;
        p.drawWindowFunc = draw;
        p.handleMouseClickFunc = click;
        p.handleRightClickFunc = rclick;
        p.handleKeyFunc = key;
        p.handleCursorFunc = cursor;
        p.handleMouseWheelFunc = wheel;
        p.refcon = this;
        p.decorateAsFloatingWindow = decoration;
        p.layer = layer;
        id = XPLMCreateWindowEx(&p);
        return id;
    }
};

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override { simhost::init(); }
};

TEST_F(WindowTest, StructureHasThePublishedSize) { EXPECT_EQ(sizeof(XPLMCreateWindow_t), 88u); }

TEST_F(WindowTest, DrawnPixelsShowInScreenshotAndPng) {
    TestWindow w;
    w.r = 0, w.g = 1, w.b = 0;
    w.create(100, 300, 300, 200);
    simhost::step_frame();

    EXPECT_EQ(simhost::screenshot::pixel(150, 250), 0x00FF00FFu);
    EXPECT_EQ(simhost::screenshot::pixel(50, 250), 0x000000FFu);
    EXPECT_EQ(simhost::windows::info(w.id).draw_count, 1);

    testsupport::TempDir dir;
    auto file = dir / "shots/window.png";
    ASSERT_TRUE(simhost::screenshot::save_screen(file));
    auto img = simhost::screenshot::read_png(file);
    ASSERT_EQ(img.width, 1920);
    ASSERT_EQ(img.height, 1080);
    // Image rows run top-down: global y 250 is row 1080 - 1 - 250.
    EXPECT_EQ(img.at(150, 1080 - 1 - 250), 0x00FF00FFu);
    EXPECT_EQ(img.at(99, 1080 - 1 - 250), 0x000000FFu);

    XPLMSetWindowTitle(w.id, "Green");
    auto wfile = dir / "green.png";
    ASSERT_TRUE(simhost::screenshot::save_window(wfile, "Green"));
    auto wimg = simhost::screenshot::read_png(wfile);
    EXPECT_EQ(wimg.width, 200);
    EXPECT_EQ(wimg.height, 100);
    EXPECT_EQ(wimg.at(0, 0), 0x00FF00FFu);
    EXPECT_EQ(wimg.at(199, 99), 0x00FF00FFu);
    EXPECT_FALSE(simhost::screenshot::save_window(dir / "none.png", "No such window"));
}

// Without pixels the draw callbacks run every frame but nothing reaches the
// frame buffer; a capture draws the last frame again, with its pixels.
TEST_F(WindowTest, FramesWithoutPixelsAreDrawnAgainForACapture) {
    simhost::set_pixels(false);
    TestWindow w;
    w.r = 0, w.g = 1, w.b = 1;
    w.create(100, 300, 300, 200);
    simhost::advance_frames(2);
    EXPECT_EQ(simhost::windows::info(w.id).draw_count, 2);
    EXPECT_NE(simhost::gfx::read_pixel(150, 250), 0x00FFFFFFu) << "rasterised";
    EXPECT_FALSE(glIsEnabled(GL_RASTERIZER_DISCARD)) << "discarding outside the frame";

    EXPECT_EQ(simhost::screenshot::pixel(150, 250), 0x00FFFFFFu);
    EXPECT_EQ(simhost::screenshot::pixel(50, 250), 0x000000FFu);
    EXPECT_EQ(simhost::windows::info(w.id).draw_count, 2) << "a capture is not a frame";
    EXPECT_EQ(simhost::windows::frames_drawn(), 2);

    // The next frame shows the window as it is drawn then.
    w.r = 1, w.g = 0, w.b = 0;
    simhost::step_frame();
    const auto shot = simhost::screenshot::capture_window(w.id);
    EXPECT_EQ(shot.at(0, 0), 0xFF0000FFu);
    EXPECT_EQ(shot.at(199, 99), 0xFF0000FFu);

    // Pixels on again: every frame is rasterised.
    simhost::set_pixels(true);
    w.r = 0, w.g = 0, w.b = 1;
    simhost::step_frame();
    EXPECT_EQ(simhost::gfx::read_pixel(150, 250), 0x0000FFFFu);
}

// A window's screenshot holds that window alone: a translucent window does
// not carry the window under it, which the screen still shows through it.
TEST_F(WindowTest, WindowScreenshotHoldsTheWindowAlone) {
    TestWindow back, glass;
    back.r = 1, back.g = 1, back.b = 1;
    glass.r = 0, glass.g = 0, glass.b = 1, glass.a = 0.5f;
    back.create(0, 400, 400, 0);
    glass.create(200, 600, 600, 200);
    simhost::step_frame();
    const auto rgb = [](std::uint32_t p) { return p >> 8; };
    const std::uint32_t mixed = rgb(simhost::screenshot::pixel(300, 300));
    EXPECT_GT(mixed >> 16, 100u) << "the back window shows through on the screen";

    const auto shot = simhost::screenshot::capture_window(glass.id);
    ASSERT_EQ(shot.width, 400);
    // Global (300, 300) lies over the back window, (500, 500) beside it.
    EXPECT_EQ(rgb(shot.at(100, 600 - 1 - 300)), rgb(shot.at(300, 600 - 1 - 500)));
    EXPECT_EQ(rgb(shot.at(100, 600 - 1 - 300)) >> 8, 0u) << "no red or green from the back window";
    EXPECT_GT(rgb(shot.at(100, 600 - 1 - 300)) & 0xFF, 100u);
    EXPECT_EQ(simhost::windows::frames_drawn(), 1);
    EXPECT_EQ(simhost::windows::info(glass.id).draw_count, 1) << "a capture is not a draw";

    // The screen shows both again.
    EXPECT_EQ(rgb(simhost::screenshot::pixel(300, 300)), mixed);
}

TEST_F(WindowTest, WindowsDrawBackToFrontByLayerThenRaiseOrder) {
    TestWindow red, blue, modal;
    blue.r = 0, blue.b = 1;
    modal.r = 1, modal.g = 1, modal.b = 1;
    red.create(0, 400, 400, 0);
    blue.create(200, 600, 600, 200);
    modal.create(350, 380, 380, 350, xplm_WindowLayerModal);
    simhost::step_frame();
    EXPECT_EQ(simhost::screenshot::pixel(300, 300), 0x0000FFFFu);  // blue was raised last
    EXPECT_EQ(simhost::screenshot::pixel(360, 360), 0xFFFFFFFFu);  // modal layer above all

    XPLMBringWindowToFront(red.id);
    simhost::step_frame();
    EXPECT_EQ(simhost::screenshot::pixel(300, 300), 0xFF0000FFu);
    EXPECT_EQ(simhost::screenshot::pixel(360, 360), 0xFFFFFFFFu);
    EXPECT_TRUE(XPLMIsWindowInFront(red.id));
    EXPECT_FALSE(XPLMIsWindowInFront(blue.id));
    EXPECT_TRUE(XPLMIsWindowInFront(modal.id));  // front of its own layer

    XPLMSetWindowIsVisible(red.id, 0);
    simhost::step_frame();
    EXPECT_EQ(simhost::screenshot::pixel(300, 300), 0x0000FFFFu);
    EXPECT_EQ(simhost::screenshot::pixel(100, 100), 0x000000FFu);
    EXPECT_TRUE(XPLMIsWindowInFront(blue.id));
}

TEST_F(WindowTest, ClicksGoToTopmostWindowUnderThePointAndCapture) {
    TestWindow back, front;
    back.create(0, 400, 400, 0);
    front.create(200, 600, 600, 200);

    EXPECT_EQ(simhost::input::mouse_down(300, 300), front.id);
    simhost::input::mouse_drag(700, 700);  // outside: the press owner still gets it
    simhost::input::mouse_up(710, 705);
    ASSERT_EQ(front.events.size(), 3u);
    EXPECT_EQ(front.events[0].status, xplm_MouseDown);
    EXPECT_EQ(front.events[1].status, xplm_MouseDrag);
    EXPECT_EQ(front.events[1].x, 700);
    EXPECT_EQ(front.events[2].status, xplm_MouseUp);
    EXPECT_EQ(front.events[2].y, 705);
    EXPECT_TRUE(back.events.empty());

    // A self-decorated window keeps a press it does not take; an
    // undecorated one lets it through to the next.
    front.take_clicks = 0;
    EXPECT_EQ(simhost::input::click(300, 300), nullptr);
    EXPECT_EQ(front.events.size(), 4u);
    EXPECT_TRUE(back.events.empty());
    TestWindow bare;
    bare.take_clicks = 0;
    bare.take_wheel = 0;
    bare.create(200, 600, 600, 200, xplm_WindowLayerFloatingWindows, xplm_WindowDecorationNone);
    XPLMSetWindowIsVisible(front.id, 0);
    EXPECT_EQ(simhost::input::click(300, 300), back.id);
    EXPECT_EQ(bare.events.size(), 1u);
    EXPECT_EQ(back.events.size(), 2u);
    XPLMSetWindowIsVisible(front.id, 1);
    XPLMBringWindowToFront(front.id);

    // Outside every window nothing is called; the pointer still moves.
    EXPECT_EQ(simhost::input::click(1000, 900), nullptr);
    int x = 0, y = 0;
    XPLMGetMouseLocationGlobal(&x, &y);
    EXPECT_EQ(x, 1000);
    EXPECT_EQ(y, 900);

    front.take_clicks = 1;
    EXPECT_EQ(simhost::input::right_click(100, 100), back.id);
    EXPECT_EQ(back.events.back().kind, "right");
    EXPECT_EQ(simhost::input::wheel(500, 500, -2), front.id);
    EXPECT_EQ(front.events.back().kind, "wheel");
    EXPECT_EQ(front.events.back().key, -2);

    // A wheel the front window does not consume goes on to the one below,
    // and past every window to the simulator.
    XPLMBringWindowToFront(front.id);
    front.events.clear();
    back.events.clear();
    front.take_wheel = 0;
    EXPECT_EQ(simhost::input::wheel(300, 300, 1, 1), back.id);
    ASSERT_EQ(front.events.size(), 1u);
    ASSERT_EQ(back.events.size(), 1u);
    EXPECT_EQ(back.events[0].status, 1);  // the axis
    back.take_wheel = 0;
    EXPECT_EQ(simhost::input::wheel(300, 300, 1), nullptr);
    EXPECT_EQ(back.events.size(), 2u);
}

TEST_F(WindowTest, CursorIsAskedOfTheTopmostWindowUnderThePointer) {
    TestWindow back, front;
    back.create(100, 500, 600, 100);
    front.create(200, 400, 400, 200);
    simhost::input::move_mouse(300, 300);
    simhost::step_frame();
    ASSERT_EQ(front.cursor_asks.size(), 1u);
    EXPECT_EQ(front.cursor_asks[0], std::make_pair(300, 300));
    EXPECT_TRUE(back.cursor_asks.empty());

    simhost::input::move_mouse(150, 450);
    simhost::step_frame();
    ASSERT_EQ(back.cursor_asks.size(), 1u);
    EXPECT_EQ(back.cursor_asks[0], std::make_pair(150, 450));
    EXPECT_EQ(front.cursor_asks.size(), 1u);

    simhost::input::move_mouse(1000, 900);  // over no window
    simhost::step_frame();
    EXPECT_EQ(back.cursor_asks.size() + front.cursor_asks.size(), 2u);
}

TEST_F(WindowTest, KeysGoToTheFocusedWindowAndFocusLossPassesNoId) {
    TestWindow a, b;
    a.create(0, 400, 400, 0);
    b.create(500, 400, 900, 0);
    simhost::input::type_text("x");
    EXPECT_TRUE(a.events.empty());  // the simulator has the keyboard

    XPLMTakeKeyboardFocus(a.id);
    EXPECT_TRUE(XPLMHasKeyboardFocus(a.id));
    EXPECT_FALSE(XPLMHasKeyboardFocus(nullptr));
    simhost::input::press_key('C', XPLM_VK_C, xplm_ControlFlag | xplm_ShiftFlag);
    ASSERT_EQ(a.events.size(), 2u);
    EXPECT_EQ(a.events[0].id, a.id);
    EXPECT_EQ(a.events[0].key, 'C');
    EXPECT_EQ(a.events[0].vkey, XPLM_VK_C);
    EXPECT_EQ(a.events[0].flags, xplm_ControlFlag | xplm_ShiftFlag | xplm_DownFlag);
    EXPECT_EQ(a.events[1].flags, xplm_ControlFlag | xplm_ShiftFlag | xplm_UpFlag);

    // Focus moves: the old window is told it loses the keyboard, with id 0.
    a.events.clear();
    XPLMTakeKeyboardFocus(b.id);
    ASSERT_EQ(a.events.size(), 1u);
    EXPECT_EQ(a.events[0].losing, 1);
    EXPECT_EQ(a.events[0].id, nullptr);
    simhost::input::type_text("Hi!");
    ASSERT_EQ(b.events.size(), 6u);
    EXPECT_EQ(b.events[0].key, 'H');
    EXPECT_EQ(b.events[0].flags, xplm_ShiftFlag | xplm_DownFlag);
    EXPECT_EQ(b.events[2].key, 'i');
    EXPECT_EQ(b.events[2].flags, xplm_DownFlag);
    EXPECT_EQ(b.events[4].vkey, '1');
    EXPECT_EQ(b.events[5].flags, xplm_ShiftFlag | xplm_UpFlag);

    // A click on another window takes the focus away.
    b.events.clear();
    simhost::input::click(100, 100);
    ASSERT_FALSE(b.events.empty());
    EXPECT_EQ(b.events[0].losing, 1);
    EXPECT_EQ(b.events[0].id, nullptr);
    EXPECT_EQ(simhost::windows::focused(), nullptr);
}

TEST_F(WindowTest, GeometryMonitorsAndPositioning) {
    simhost::screen::set_monitors({{0, 1080, 1920, 0}, {1920, 1200, 3840, 0}});
    int l, t, r, b;
    XPLMGetScreenBoundsGlobal(&l, &t, &r, &b);
    EXPECT_EQ(l, 0);
    EXPECT_EQ(t, 1200);
    EXPECT_EQ(r, 3840);
    EXPECT_EQ(b, 0);
    int w, h;
    XPLMGetScreenSize(&w, &h);
    EXPECT_EQ(w, 1920);
    EXPECT_EQ(h, 1080);
    std::vector<simhost::ScreenRect> seen;
    XPLMGetAllMonitorBoundsGlobal(
        [](int, int l, int t, int r, int b, void* ref) {
            static_cast<std::vector<simhost::ScreenRect>*>(ref)->push_back({l, t, r, b});
        },
        &seen);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1], (simhost::ScreenRect{1920, 1200, 3840, 0}));

    TestWindow win;
    win.create(10, 110, 210, 10);
    XPLMSetWindowPositioningMode(win.id, xplm_WindowCenterOnMonitor, 1);
    XPLMGetWindowGeometry(win.id, &l, &t, &r, &b);
    EXPECT_EQ(l, 1920 + 860);
    EXPECT_EQ(b, 550);
    EXPECT_EQ(r - l, 200);
    EXPECT_EQ(t - b, 100);

    // VR mode needs a headset.
    XPLMSetWindowPositioningMode(win.id, xplm_WindowVR, -1);
    EXPECT_FALSE(XPLMWindowIsInVR(win.id));
    simhost::set_int("sim/graphics/VR/enabled", 1);
    XPLMSetWindowPositioningMode(win.id, xplm_WindowVR, -1);
    EXPECT_TRUE(XPLMWindowIsInVR(win.id));
    XPLMSetWindowGeometryVR(win.id, 300, 200);
    XPLMGetWindowGeometryVR(win.id, &w, &h);
    EXPECT_EQ(w, 300);
    XPLMSetWindowPositioningMode(win.id, xplm_WindowPopOut, -1);
    EXPECT_TRUE(XPLMWindowIsPoppedOut(win.id));
    EXPECT_FALSE(XPLMWindowIsInVR(win.id));

    XPLMSetWindowResizingLimits(win.id, 100, 50, 500, 400);
    auto info = simhost::windows::info(win.id);
    EXPECT_EQ(info.min_width, 100);
    EXPECT_EQ(info.max_height, 400);

    XPLMDestroyWindow(win.id);
    EXPECT_FALSE(simhost::windows::exists(win.id));
    EXPECT_EQ(XPLMGetWindowIsVisible(win.id), 0);
}

TEST_F(WindowTest, TexturesWorkInTheContext) {
    int ids[2] = {0, 0};
    XPLMGenerateTextureNumbers(ids, 2);
    EXPECT_GT(ids[0], 0);
    EXPECT_NE(ids[0], ids[1]);
    XPLMBindTexture2d(ids[0], 0);
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(bound, ids[0]);
    XPLMSetGraphicsState(0, 1, 0, 0, 1, 0, 0);
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
}

}  // namespace

namespace {

TEST_F(WindowTest, VrMessagesComeRightBeforeTheChange) {
    struct Seen {
        int msg;
        int vr_on;
        bool in_vr;
    };
    static std::vector<Seen> seen;
    static XPLMWindowID window;
    seen.clear();
    TestWindow w;
    window = w.create(0, 100, 100, 0);
    simhost::register_test_plugin("test.vr", "vr", [](XPLMPluginID, int msg, void*) {
        if (msg != XPLM_MSG_ENTERED_VR && msg != XPLM_MSG_EXITING_VR) return;
        // Entering, the window may go to the headset before it is on.
        if (msg == XPLM_MSG_ENTERED_VR) XPLMSetWindowPositioningMode(window, xplm_WindowVR, -1);
        seen.push_back({msg, XPLMGetDatai(XPLMFindDataRef("sim/graphics/VR/enabled")),
                        XPLMWindowIsInVR(window) != 0});
    });
    XPLMSetWindowPositioningMode(w.id, xplm_WindowVR, -1);  // no headset: stays
    EXPECT_FALSE(XPLMWindowIsInVR(w.id));
    simhost::screen::set_vr(true);
    EXPECT_TRUE(XPLMWindowIsInVR(w.id));
    simhost::screen::set_vr(true);  // no change, no message
    simhost::screen::set_vr(false);
    EXPECT_FALSE(XPLMWindowIsInVR(w.id));
    EXPECT_EQ(simhost::windows::info(w.id).positioning_mode, xplm_WindowPositionFree);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].msg, XPLM_MSG_ENTERED_VR);
    EXPECT_EQ(seen[0].vr_on, 0);
    EXPECT_TRUE(seen[0].in_vr);
    EXPECT_EQ(seen[1].msg, XPLM_MSG_EXITING_VR);
    EXPECT_EQ(seen[1].vr_on, 1);
    EXPECT_TRUE(seen[1].in_vr);
}

TEST_F(WindowTest, NullCallbackIsRefusedNamingTheWindow) {
    std::string report;
    auto old = simhost::set_thread_violation_handler([&](const std::string& m) { report = m; });
    XPLMCreateWindow_t p{};
    p.structSize = sizeof p;
    p.left = 0, p.top = 100, p.right = 100, p.bottom = 0;
    simhost::windows::complete_callbacks(p);
    p.drawWindowFunc = TestWindow::draw;
    p.handleCursorFunc = nullptr;
    p.handleMouseWheelFunc = nullptr;
    XPLMWindowID made = XPLMCreateWindowEx(&p);
    simhost::set_thread_violation_handler(old);
    EXPECT_EQ(made, nullptr);
    EXPECT_EQ(simhost::windows::count(), 0);
    EXPECT_NE(report.find("TestWindow::draw"), std::string::npos) << report;
    EXPECT_NE(report.find("cursor, mouse wheel"), std::string::npos) << report;
}

// Draw callbacks that check the base state they are given and leave client
// arrays as the test says.
struct StateProbe {
    bool cull = false, clockwise = false, vertex_array = false, colour_array = true;
    GLint unpack = 0;
    bool leave_colour_on = false, leave_vertex_off = false;
    static void draw(XPLMWindowID, void* ref) {
        auto* s = static_cast<StateProbe*>(ref);
        GLint front = 0;
        glGetIntegerv(GL_FRONT_FACE, &front);
        s->clockwise = front == GL_CW;
        s->cull = glIsEnabled(GL_CULL_FACE);
        s->vertex_array = glIsEnabled(GL_VERTEX_ARRAY);
        s->colour_array = glIsEnabled(GL_COLOR_ARRAY);
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &s->unpack);
        // What the previous window left must not reach this one.
        glFrontFace(GL_CCW);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        if (s->leave_colour_on) glEnableClientState(GL_COLOR_ARRAY);
        if (s->leave_vertex_off) glDisableClientState(GL_VERTEX_ARRAY);
    }
};

TEST_F(WindowTest, DrawCallbacksGetTheBaseStateAndMustReturnOnlyTheVertexArray) {
    std::vector<std::string> reports;
    auto old = simhost::set_thread_violation_handler([&](const std::string& m) { reports.push_back(m); });
    StateProbe first, second;
    XPLMWindowID ids[2];
    StateProbe* probes[2] = {&first, &second};
    for (int i = 0; i < 2; ++i) {
        XPLMCreateWindow_t p{};
        p.structSize = sizeof p;
        p.left = 10 + 100 * i, p.top = 100, p.right = 90 + 100 * i, p.bottom = 10;
        p.visible = 1;
        p.drawWindowFunc = StateProbe::draw;
        p.refcon = probes[i];
        p.decorateAsFloatingWindow = xplm_WindowDecorationRoundRectangle;
        simhost::windows::complete_callbacks(p);
        ids[i] = XPLMCreateWindowEx(&p);
    }
    XPLMSetWindowTitle(ids[0], "First");
    XPLMSetWindowTitle(ids[1], "Second");
    first.leave_colour_on = true;
    simhost::step_frame();
    EXPECT_TRUE(second.cull);
    EXPECT_TRUE(second.clockwise);
    EXPECT_TRUE(second.vertex_array);
    EXPECT_FALSE(second.colour_array);
    EXPECT_EQ(second.unpack, 1);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("\"First\""), std::string::npos) << reports[0];
    EXPECT_NE(reports[0].find("colour array on"), std::string::npos) << reports[0];

    reports.clear();
    first.leave_colour_on = false;
    second.leave_vertex_off = true;
    simhost::step_frame();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("\"Second\""), std::string::npos) << reports[0];
    EXPECT_NE(reports[0].find("vertex array off"), std::string::npos) << reports[0];
    simhost::set_thread_violation_handler(old);
}

TEST_F(WindowTest, ScaledInterfaceWorksInBoxelsAndTheScreenSizeInPixels) {
    for (double scale : {1.0, 1.5, 2.0}) {
        SCOPED_TRACE(scale);
        simhost::screen::set_ui_scale(scale);
        int w = 0, h = 0, l = 0, t = 0, r = 0, b = 0;
        XPLMGetScreenSize(&w, &h);
        EXPECT_EQ(w, 1920);
        EXPECT_EQ(h, 1080);
        XPLMGetScreenBoundsGlobal(&l, &t, &r, &b);
        EXPECT_EQ(r - l, static_cast<int>(1920 / scale));
        EXPECT_EQ(t - b, static_cast<int>(1080 / scale));
        std::vector<simhost::ScreenRect> os, global;
        XPLMGetAllMonitorBoundsOS(
            [](int, int l, int t, int r, int b, void* v) {
                static_cast<std::vector<simhost::ScreenRect>*>(v)->push_back({l, t, r, b});
            },
            &os);
        XPLMGetAllMonitorBoundsGlobal(
            [](int, int l, int t, int r, int b, void* v) {
                static_cast<std::vector<simhost::ScreenRect>*>(v)->push_back({l, t, r, b});
            },
            &global);
        EXPECT_EQ(os, (std::vector<simhost::ScreenRect>{{0, 1080, 1920, 0}}));
        EXPECT_EQ(global, (std::vector<simhost::ScreenRect>{{l, t, r, b}}));
        // The pointer in boxels; the old call in pixels like the screen size.
        simhost::input::move_mouse(400, 200);
        XPLMGetMouseLocationGlobal(&l, &t);
        EXPECT_EQ(l, 400);
        XPLMGetMouseLocation(&l, &t);
        EXPECT_EQ(l, static_cast<int>(400 * scale));
        EXPECT_EQ(t, static_cast<int>(200 * scale));
    }
    // Drawing is in boxels: a window fills scale x scale pixels per boxel.
    simhost::screen::set_ui_scale(2.0);
    TestWindow win;
    win.r = 0, win.g = 1, win.b = 0;
    win.create(100, 300, 300, 200);
    simhost::step_frame();
    EXPECT_EQ(simhost::screenshot::pixel(590, 590), 0x00FF00FFu);
    EXPECT_EQ(simhost::screenshot::pixel(610, 590), 0x000000FFu);
    const auto shot = simhost::screenshot::capture_window(win.id);
    EXPECT_EQ(shot.width, 400);
    EXPECT_EQ(shot.height, 200);
    EXPECT_EQ(shot.at(399, 199), 0x00FF00FFu);
}

TEST_F(WindowTest, PoppedOutWindowsHaveTheirOwnOsGeometry) {
    TestWindow win;
    win.create(100, 500, 500, 200);
    XPLMSetWindowGeometryOS(win.id, 1, 2, 3, 0);  // floating: no OS window to place
    XPLMSetWindowPositioningMode(win.id, xplm_WindowPopOut, 0);
    auto info = simhost::windows::info(win.id);
    EXPECT_EQ(info.os_geometry, (simhost::ScreenRect{760, 690, 1160, 390}));
    XPLMSetWindowGeometry(win.id, 0, 50, 50, 0);  // only for floating windows
    XPLMSetWindowGeometryOS(win.id, 700, 800, 1300, 300);
    int l = 0, t = 0, r = 0, b = 0;
    XPLMGetWindowGeometryOS(win.id, &l, &t, &r, &b);
    EXPECT_EQ((simhost::ScreenRect{l, t, r, b}), (simhost::ScreenRect{700, 800, 1300, 300}));
    EXPECT_EQ(simhost::windows::info(win.id).geometry, (simhost::ScreenRect{100, 500, 500, 200}));
    XPLMSetWindowPositioningMode(win.id, xplm_WindowPositionFree, -1);
    XPLMSetWindowGeometry(win.id, 0, 50, 50, 0);
    EXPECT_EQ(simhost::windows::info(win.id).geometry, (simhost::ScreenRect{0, 50, 50, 0}));
}

TEST_F(WindowTest, GraphicsStateAndBindingsSkipWhatTheyBelieveIsSet) {
    ASSERT_TRUE(simhost::gfx::ensure_current());
    simhost::gfx::reset_2d_state();
    // State changed behind the cache's back is not put right.
    XPLMSetGraphicsState(0, 0, 0, 0, 1, 0, 0);
    glDisable(GL_BLEND);
    XPLMSetGraphicsState(0, 0, 0, 0, 1, 0, 0);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    XPLMSetGraphicsState(0, 0, 0, 0, 0, 0, 0);
    XPLMSetGraphicsState(0, 0, 0, 0, 1, 0, 0);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    // Blend functions are the caller's.
    glBlendFunc(GL_ONE, GL_ZERO);
    XPLMSetGraphicsState(0, 0, 0, 0, 0, 0, 0);
    XPLMSetGraphicsState(0, 0, 0, 0, 1, 0, 0);
    GLint src = 0;
    glGetIntegerv(GL_BLEND_SRC, &src);
    EXPECT_EQ(src, GL_ONE);

    int ids[2] = {0, 0};
    XPLMGenerateTextureNumbers(ids, 2);
    XPLMBindTexture2d(ids[0], 0);
    glBindTexture(GL_TEXTURE_2D, ids[1]);
    XPLMBindTexture2d(ids[0], 0);
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(bound, ids[1]);

    // The texture units: those below the count textured, the rest not, and
    // unit 0 active afterwards.
    const auto textured = [] {
        std::vector<bool> on;
        for (int u = 0; u < 3; ++u) {
            simhost::gfx::active_texture(u);
            on.push_back(glIsEnabled(GL_TEXTURE_2D));
        }
        simhost::gfx::active_texture(0);
        return on;
    };
    XPLMSetGraphicsState(0, 2, 0, 0, 1, 0, 0);
    EXPECT_EQ(textured(), (std::vector<bool>{true, true, false}));
    XPLMSetGraphicsState(0, 1, 0, 0, 1, 0, 0);
    EXPECT_EQ(textured(), (std::vector<bool>{true, false, false}));
    XPLMSetGraphicsState(0, 3, 0, 0, 1, 0, 0);
    EXPECT_EQ(textured(), (std::vector<bool>{true, true, true}));
    XPLMSetGraphicsState(0, 0, 0, 0, 1, 0, 0);
    GLint active = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
    EXPECT_EQ(active, GL_TEXTURE0);
    EXPECT_EQ(textured(), (std::vector<bool>{false, false, false}));
}

TEST_F(WindowTest, WindowCallFromAWorkerThreadIsReported) {
    std::string report;
    auto old = simhost::set_thread_violation_handler([&](const std::string& m) { report = m; });
    XPLMWindowID made = reinterpret_cast<XPLMWindowID>(1);
    std::thread([&] {
        XPLMCreateWindow_t p{};
        p.structSize = sizeof p;
        made = XPLMCreateWindowEx(&p);
    }).join();
    simhost::set_thread_violation_handler(old);
    EXPECT_EQ(made, nullptr);
    EXPECT_NE(report.find("XPLMCreateWindowEx"), std::string::npos) << report;
    EXPECT_EQ(simhost::windows::count(), 0);
}

}  // namespace
