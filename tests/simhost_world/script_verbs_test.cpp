// The script verbs of the stand-in simulator's windows, input, screenshots
// and flights.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "XPLMDisplay.h"
#include "XPLMGraphics.h"
#include "support/sample_world.h"
#include "simhost/flight_host.h"
#include "simhost/screenshot_host.h"
#include "simhost/window_host.h"

namespace {

struct Log {
    std::vector<std::string> lines;
};

void draw(XPLMWindowID id, void*) {
    int l, t, r, b;
    XPLMGetWindowGeometry(id, &l, &t, &r, &b);
    XPLMSetGraphicsState(0, 0, 0, 0, 0, 0, 0);
    glColor3f(0, 0, 1);
    glBegin(GL_QUADS);
    glVertex2i(l, t);  // clockwise: the front face the simulator culls for
    glVertex2i(r, t);
    glVertex2i(r, b);
    glVertex2i(l, b);
    glEnd();
}
int click(XPLMWindowID, int x, int y, XPLMMouseStatus s, void* ref) {
    static_cast<Log*>(ref)->lines.push_back("L" + std::to_string(s) + " " + std::to_string(x) + "," + std::to_string(y));
    return 1;
}
int rclick(XPLMWindowID, int x, int y, XPLMMouseStatus s, void* ref) {
    static_cast<Log*>(ref)->lines.push_back("R" + std::to_string(s) + " " + std::to_string(x) + "," + std::to_string(y));
    return 1;
}
void key(XPLMWindowID, char k, XPLMKeyFlags f, char vk, void* ref, int losing) {
    if (losing || !(f & xplm_DownFlag)) return;
    static_cast<Log*>(ref)->lines.push_back("K" + std::to_string(static_cast<unsigned char>(k)) + " " +
                                            std::to_string(f) + " " + std::to_string(static_cast<unsigned char>(vk)));
}
int wheel(XPLMWindowID, int x, int y, int axis, int clicks, void* ref) {
    static_cast<Log*>(ref)->lines.push_back("W" + std::to_string(axis) + " " + std::to_string(clicks) + " " +
                                            std::to_string(x) + "," + std::to_string(y));
    return 1;
}

XPLMWindowID make_window(Log& log, const char* title) {
    XPLMCreateWindow_t p{};
    p.structSize = sizeof p;
    p.left = 100, p.top = 400, p.right = 500, p.bottom = 200;
    p.visible = 1;
    p.drawWindowFunc = draw;
    p.handleMouseClickFunc = click;
    p.handleRightClickFunc = rclick;
    p.handleKeyFunc = key;
    p.handleMouseWheelFunc = wheel;
    p.refcon = &log;
    p.decorateAsFloatingWindow = xplm_WindowDecorationSelfDecorated;
    p.layer = xplm_WindowLayerFloatingWindows;
    simhost::windows::complete_callbacks(p);
    XPLMWindowID id = XPLMCreateWindowEx(&p);
    XPLMSetWindowTitle(id, title);
    return id;
}

TEST(ScriptVerbs, InputAndScreenshotVerbsReachTheSelectedWindow) {
    simhost::init();
    Log log;
    XPLMWindowID id = make_window(log, "Main Window");
    XPLMTakeKeyboardFocus(id);
    testsupport::TempDir dir;
    simhost::run_script("click 150 250\n"
                        "window \"Main Window\"\n"
                        "click 10 20\n"
                        "rclick 5 5\n"
                        "drag 0 0 10 0 2\n"
                        "wheel 1 2 -3\n"
                        "key return\n"
                        "key c ctrl\n"
                        "type \"aB\"\n"
                        "window\n"
                        "screenshot " + (dir / "all.png").string() + "\n"
                        "screenshot " + (dir / "main.png").string() + " \"Main Window\"\n");
    std::vector<std::string> want = {
        "L1 150,250", "L3 150,250",  // global coordinates before a window is chosen
        "L1 110,220", "L3 110,220",  // then from its left and bottom edges
        "R1 105,205", "R3 105,205",
        "L1 100,200", "L2 105,200",  "L2 110,200", "L3 110,200",
        "W0 -3 101,202",
        "K13 8 13",
        "K3 12 67",                  // Ctrl+C: control character 3, virtual key C
        "K97 8 65",  "K66 9 66",
    };
    EXPECT_EQ(log.lines, want);
    auto all = simhost::screenshot::read_png(dir / "all.png");
    ASSERT_EQ(all.width, 1920);
    EXPECT_EQ(all.at(300, 1080 - 1 - 300), 0x0000FFFFu);
    auto main = simhost::screenshot::read_png(dir / "main.png");
    EXPECT_EQ(main.width, 400);
    EXPECT_EQ(main.height, 200);

    struct Bad {
        const char* script;
        const char* message;
    };
    for (Bad b : {Bad{"window \"Nope\"\n", "no window titled \"Nope\""},
                  Bad{"click 1\n", "click: usage: click X Y"},
                  Bad{"click a b\n", "bad x \"a\""},
                  Bad{"key f13\n", "unknown key \"f13\""},
                  Bad{"key a hyper\n", "unknown modifier \"hyper\""},
                  Bad{"screenshot /proc/none/x.png\n", "cannot save"},
                  Bad{"screenshot x.png \"Nope\"\n", "of window \"Nope\""}}) {
        try {
            simhost::run_script(b.script);
            ADD_FAILURE() << "no error for " << b.script;
        } catch (const simhost::ScriptError& e) {
            EXPECT_NE(std::string(e.what()).find(b.message), std::string::npos) << e.what();
        }
    }
}

TEST(ScriptVerbs, FlightVerbsLoadPlaceAndFly) {
    testsupport::TempDir dir;
    testsupport::init_sample_world(dir);
    simhost::run_script("load-aircraft \"Aircraft/Dragonfly H2/DragonflyH2.acf\"\n"
                        "place LSZG\n"
                        "fly LSZG LSZB\n");
    auto s = simhost::flight::state();
    EXPECT_TRUE(s.on_ground);
    EXPECT_FALSE(s.engines_running);
    EXPECT_NEAR(s.lat, 46.913, 0.01);
    EXPECT_NEAR(s.lon, 7.499, 0.01);
    for (const char* bad : {"fly LSZB XXXX\n", "place XXXX\n", "load-aircraft Aircraft/none.acf\n",
                            "lights disco on\n", "engines maybe\n"})
        EXPECT_THROW(simhost::run_script(bad), simhost::ScriptError) << bad;
}

}  // namespace
