// Per-frame rendering: the first-draw hooks, OnDraw stopping a frame, what
// reaches the screen; button bars; the standard close question.
#include <gtest/gtest.h>

#include "simhost/input_host.h"
#include "simhost/screenshot_host.h"
#include "ui/colors.h"
#include "ui/message_box.h"
#include "ui/widgets/button_bar.h"
#include "ui_fixture.h"

namespace {

using namespace uitest;

class HookOrderWindow : public HookWindow {
public:
    HookOrderWindow(ElementDesc* t) : HookWindow(t, nullptr) {}
    bool OnDraw(Int_RECT) override {
        log.push_back("draw");
        return drawContents;
    }
    void OnPreCreateWindow() override { log.push_back("precreate window"); }
    void OnPreCreateDone() override { log.push_back("precreate done"); }
    bool drawContents = false;
};

class PreCreateProbe : public XElement {
public:
    PreCreateProbe(ElementDesc d, XWindow* o, std::vector<std::string>* log)
        : XElement(d, o, Int_RECT(), ELEM_TEXT), log_(log) {}
    void OnPreCreate() override { log_->push_back("precreate " + name); }
    void Draw(Int_RECT clip) override {
        log_->push_back("element " + name);
        XElement::Draw(clip);
    }

private:
    std::vector<std::string>* log_;
};

uint32_t Rgba(const Int_COLOR& c) {
    return (static_cast<uint32_t>(c.red) << 24) | (static_cast<uint32_t>(c.green) << 16) |
           (static_cast<uint32_t>(c.blue) << 8) | 0xFFu;
}

class RenderTest : public WindowTest {};

TEST_F(RenderTest, FirstDrawHooksRunOnceAfterOnDrawLetsTheFrameThrough) {
    ElementDesc table[] = {End()};
    auto* w = new HookOrderWindow(table);
    testshell::Open(w);
    w->elements.push_back(new PreCreateProbe(Rec(1, 0, 0, ELEM_TEXT, "a", 0, 0, 10, 10), w, &w->log));
    w->elements.push_back(new PreCreateProbe(Rec(1, 0, 0, ELEM_TEXT, "b", 0, 0, 10, 10), w, &w->log));
    Frame();
    EXPECT_EQ(w->log, (std::vector<std::string>{"draw"}));
    w->log.clear();
    w->drawContents = true;
    Frame();
    Frame();
    EXPECT_EQ(w->log, (std::vector<std::string>{"draw", "precreate window", "precreate a",
                                                "precreate b", "precreate done", "element a",
                                                "element b", "draw", "element a", "element b"}));
}

TEST_F(RenderTest, FrameTitleBarAndButtonReachTheScreen) {
    ElementDesc table[] = {Rec(1, 0, 0, ELEM_BUTTON, "b", 10, 10, 80, 25), End()};
    auto* w = new HookWindow(table, nullptr);
    testshell::Open(w);
    simhost::input::move_mouse(5, 5);
    Frame();
    Int_RECT c = w->clientRect;
    EXPECT_EQ(simhost::screenshot::pixel(c.right - 10, c.bottom + 10), Rgba(GetColorClientBack()));
    EXPECT_EQ(simhost::screenshot::pixel(w->winRect.left + 100, w->winRect.top - 16),
              Rgba(GetColorTitleBar()));
    Int_POINT p = Center(w->FindElement("b")->rect);
    EXPECT_EQ(simhost::screenshot::pixel(p.x - 30, p.y), Rgba(GetColorButtonBack()));
}

TEST_F(RenderTest, ButtonBarItemsClickByTheirNames) {
    ElementDesc table[] = {Rec(1, 0, 0, ELEM_BUTTON_BAR, "left|mid|right", 10, 10, 310, 30),
                           End()};
    auto* w = new HookWindow(table, nullptr);
    testshell::Open(w);
    w->SetElementDisabled("mid", true);
    Frame();
    auto* bar = dynamic_cast<XButtonBar*>(w->FindElement("left|mid|right"));
    ASSERT_NE(bar, nullptr);
    // (310 - 2 x 5) / 3 = 100 px each, 5 px apart.
    EXPECT_EQ(bar->items[1].rect.left, bar->rect.left + 105);
    EXPECT_EQ(bar->items[1].rect.right - bar->items[1].rect.left, 100);
    for (const auto& item : bar->items) {
        Int_POINT p = Center(item.rect);
        simhost::input::click(p.x, p.y);
    }
    EXPECT_EQ(w->log, (std::vector<std::string>{"click left", "click right"}));
    EXPECT_EQ(testshell::Sounds().size(), 4u);
}

class AskingWindow : public HookWindow {
public:
    AskingWindow() : HookWindow(nullptr, nullptr) { f[6] = true; }
};

TEST_F(RenderTest, CloseButtonAsksFirstAndYesClosesTheWindow) {
    auto* w = new AskingWindow;
    testshell::Open(w);
    Frame();
    Int_POINT icon = Center(w->CloseIconRect());
    simhost::input::click(icon.x, icon.y);
    auto* box = dynamic_cast<XMessageBox*>(w->MessageBox());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->MsgId(), 1400u);
    EXPECT_FALSE(w->IsClosing());

    AdvanceClock(0.5);  // past the double-click time of the opening click
    Frame();
    Int_POINT no = Center(box->FindElement("nein")->rect);
    simhost::input::click(no.x, no.y);
    EXPECT_EQ(w->MessageBox(), nullptr);
    EXPECT_FALSE(w->IsClosing());

    simhost::input::click(icon.x, icon.y);
    box = dynamic_cast<XMessageBox*>(w->MessageBox());
    ASSERT_NE(box, nullptr);
    AdvanceClock(0.5);
    Frame();
    Int_POINT yes = Center(box->FindElement("ja")->rect);
    simhost::input::click(yes.x, yes.y);
    EXPECT_TRUE(w->IsClosing());
    EXPECT_EQ(w->MessageBox(), nullptr);
    EXPECT_EQ(w->log, (std::vector<std::string>{"close"}));
}

}  // namespace
