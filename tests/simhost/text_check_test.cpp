// The text check over the texts a window reports drawing: a small frame of
// texts that shows each kind of finding beside texts that must pass.
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "XPLMDisplay.h"
#include "host_fixture.h"
#include "platform/probe/drawn_text.h"
#include "simhost/text_check.h"
#include "simhost/window_host.h"

namespace {

extern "C" void zoltair_text_drawn(const ZoltairDrawnText* text);

// One text as the toolkit reports it: boxes as left, bottom, right, top.
struct Text {
    const char* text;
    const char* rows;
    int layer;
    float box[4];
    float place[4];
    float owner[4];
};

// The frame: each kind of finding once, and its near miss that passes.
const Text kFrame[] = {
    // Fits its place: nothing.
    {"Bern", "Bern", 0, {110, 300, 140, 312}, {105, 296, 200, 316}, {100, 290, 400, 320}},
    // Shortened by the toolkit: cut. A text with "..." of its own is not.
    {"Specification", "Spec...", 0, {110, 270, 150, 282}, {105, 266, 152, 286}, {100, 260, 400, 290}},
    {"Loading...", "Loading...", 0, {200, 270, 260, 282}, {195, 266, 300, 286}, {}},
    // Wider than its list cell: leaves its place (rounding by one boxel passes).
    {"Ansgar", "Ansgar", 0, {110, 240, 160, 252}, {130, 236, 200, 256}, {100, 230, 400, 260}},
    {"Hours", "Hours", 0, {210, 240, 241, 252}, {210, 236, 240, 256}, {100, 230, 400, 260}},
    // Set right, 5 in from the place's right edge: a text nearly as wide as
    // its place may start up to 5 left of it; further is leaving it.
    {"Stock", "Stock", 0, {296, 240, 335, 252}, {300, 236, 340, 256}, {100, 230, 400, 260}},
    {"Payload", "Payload", 0, {292, 140, 345, 152}, {300, 136, 350, 156}, {100, 130, 400, 160}},
    // A column caption whose place runs past the list's edge.
    {"Fuel on board l", "Fuel on board l", 0, {330, 210, 380, 222}, {328, 206, 390, 226}, {100, 200, 360, 230}},
    // A caption beside its field stands outside it by design.
    {"Name", "Name", 0, {30, 180, 60, 192}, {20, 176, 95, 196}, {100, 170, 300, 200}},
    // Wrapped: at a blank passes, inside a word is broken.
    {"Ansgar Falkenrath", "Ansgar\nFalkenrath", 0, {110, 130, 170, 162}, {105, 126, 175, 166}, {}},
    {"Falkenrath", "Falkenrat\nh", 0, {210, 130, 270, 162}, {205, 126, 275, 166}, {}},
    // Drawn over each other in one layer; in two layers, or the same text
    // twice (a shadow), they are not.
    {"Wrap lines", "Wrap lines", 0, {110, 100, 170, 112}, {105, 96, 180, 116}, {}},
    {"Transparency", "Transparency", 0, {160, 102, 240, 114}, {155, 96, 250, 116}, {}},
    {"Popup", "Popup", 2, {300, 100, 340, 112}, {295, 96, 350, 116}, {}},
    {"Pick", "Pick", 0, {305, 101, 330, 112}, {300, 96, 340, 116}, {}},
    {"Shadow", "Shadow", 1, {110, 60, 150, 72}, {105, 56, 160, 76}, {}},
    {"Shadow", "Shadow", 1, {111, 59, 151, 71}, {105, 56, 160, 76}, {}},
};

class TextCheck : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        XPLMCreateWindow_t params{};
        params.structSize = sizeof params;
        params.left = 0;
        params.top = 400;
        params.right = 500;
        params.bottom = 0;
        params.visible = 1;
        simhost::windows::complete_callbacks(params);
        params.drawWindowFunc = [](XPLMWindowID, void*) {
            for (const Text& t : kFrame) {
                ZoltairDrawnText d{};
                d.text = t.text;
                d.rows = t.rows;
                d.element = "";
                d.layer = t.layer;
                std::copy(std::begin(t.box), std::end(t.box), d.box);
                std::copy(std::begin(t.place), std::end(t.place), d.place);
                std::copy(std::begin(t.owner), std::end(t.owner), d.owner);
                zoltair_text_drawn(&d);
            }
        };
        XPLMSetWindowTitle(XPLMCreateWindowEx(&params), "Fixture");
        simhost::advance_frames(1);
    }

    static std::set<std::string> Keys(const std::vector<simhost::textcheck::Finding>& findings) {
        std::set<std::string> keys;
        for (const auto& f : findings) keys.insert(f.key());
        return keys;
    }
};

TEST_F(TextCheck, FindsEachKindAndPassesItsNearMiss) {
    const auto findings = simhost::textcheck::check(simhost::windows::drawn_texts());
    EXPECT_EQ(Keys(findings), (std::set<std::string>{
                                  "Fixture / cut / \"Specification\"",
                                  "Fixture / leaves its place / \"Ansgar\"",
                                  "Fixture / leaves its place / \"Payload\"",
                                  "Fixture / leaves its element / \"Fuel on board l\"",
                                  "Fixture / broken word / \"Falkenrath\"",
                                  "Fixture / over / \"Wrap lines\" over \"Transparency\"",
                              }));
    EXPECT_EQ(findings.size(), 6u);
    for (const auto& f : findings) {
        if (f.kind == "broken word") {
            EXPECT_EQ(f.describe(), "Fixture / broken word / \"Falkenrath\" at \"Falkenrat|h\"");
        }
    }
}

TEST_F(TextCheck, ScreenshotsReportTheirFindingsLessTheAllowedOnes) {
    const std::filesystem::path allowed = dir_.path() / "allowed.txt";
    std::ofstream(allowed) << "# window | kind | text | reason\n"
                           << "Fixture | cut | \"Spec.*\" | the caption's column is narrow\n"
                           << "* | over | \"Wrap lines\" over .* | mended elsewhere\n";
    simhost::textcheck::set_allowed(simhost::textcheck::read_allowed(allowed));
    simhost::run_script("screenshot " + (dir_.path() / "a.png").string() + " Fixture\n" + "screenshot " +
                        (dir_.path() / "b.png").string() + "\n");
    const auto& shots = simhost::textcheck::shots();
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(shots[0].findings.size(), 4u);
    EXPECT_EQ(shots[0].allowed.size(), 2u);
    EXPECT_EQ(shots[0].line().rfind("Text check " + (dir_.path() / "a.png").string() + ": 4 findings: ", 0), 0u)
        << shots[0].line();
    EXPECT_NE(shots[0].line().find("(2 allowed)"), std::string::npos);
    EXPECT_EQ(simhost::textcheck::summary_line(), "Text check: 8 findings in 2 screenshots");
    simhost::textcheck::set_allowed({});
}

TEST_F(TextCheck, BadAllowedLinesNameTheirLine) {
    const std::filesystem::path file = dir_.path() / "allowed.txt";
    const std::pair<const char*, const char*> cases[] = {
        {"Fixture | cut | \"x\"\n", "allowed.txt:1: want"},
        {"\n# note\nFixture | cut | ( | why\n", "allowed.txt:3: bad pattern ("},
    };
    for (const auto& [text, error] : cases) {
        std::ofstream(file) << text;
        try {
            simhost::textcheck::read_allowed(file);
            ADD_FAILURE() << "no error for " << text;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(error), std::string::npos) << e.what();
        }
    }
}

}  // namespace
