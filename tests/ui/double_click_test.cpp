// Two presses on one element are a double click when the second comes less
// than 0.3 s after the first.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "simhost/input_host.h"
#include "ui_fixture.h"

namespace {

using namespace uitest;

class PressProbe : public XElement {
public:
    PressProbe(ElementDesc d, XWindow* o, std::vector<std::string>* log)
        : XElement(d, o, Int_RECT(), ELEM_EDIT), log_(log) {}
    void Draw(Int_RECT clip) override {
        PlaceIn(clip);
        XElement::Draw(clip);
    }
    bool OnLButtonDown(int, int) override {
        log_->push_back("down");
        return true;
    }
    void OnLButtonDblClk(int, int) override { log_->push_back("dbl"); }

private:
    std::vector<std::string>* log_;
};

class DoubleClickTest : public WindowTest {};

TEST_F(DoubleClickTest, IntervalIsThreeTenthsOfASecond) {
    std::vector<ElementDesc> table = {End()};
    auto* win = new HookWindow(table.data(), nullptr);
    ASSERT_NE(testshell::Open(win), nullptr);
    std::vector<std::string> log;
    win->elements.push_back(new PressProbe(Rec(1, 0, 0, ELEM_EDIT, "probe", 10, 60, 100, 40), win, &log));
    Frame();
    Int_POINT p = Center(win->FindElement("probe")->rect);

    struct Case {
        double gap;
        const char* second;
    };
    for (Case c : {Case{0.299, "dbl"}, Case{0.301, "down"}, Case{0.0, "dbl"}, Case{0.35, "down"}}) {
        AdvanceClock(10.0);  // the first press stands alone
        log.clear();
        simhost::input::click(p.x, p.y);
        AdvanceClock(c.gap);
        simhost::input::click(p.x, p.y);
        EXPECT_EQ(log, (std::vector<std::string>{"down", c.second})) << c.gap;
    }
}

}  // namespace
