// Mouse, wheel and key input injected in the stand-in simulator reaches the
// right element.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "XPLMDisplay.h"
#include "core/errorlist.h"
#include "simhost/input_host.h"
#include "simhost/window_host.h"
#include "ui_fixture.h"

namespace {

using namespace uitest;

// A focusable (or not) element that records its events.
class Probe : public XElement {
public:
    Probe(ElementDesc d, XWindow* o, int storedType, std::vector<std::string>* log)
        : XElement(d, o, Int_RECT(), storedType), log_(log) {}
    void Draw(Int_RECT clip) override {
        PlaceIn(clip);
        XElement::Draw(clip);
    }
    bool OnLButtonDown(int, int) override { return Note("down"); }
    void OnLButtonDblClk(int, int) override { Note("dbl"); }
    void OnDragBegin(int, int) override { Note("dragbegin"); }
    void OnDrag(int x, int) override { Note("drag " + std::to_string(x)); }
    void OnDragEnd(int, int) override { Note("dragend"); }
    void OnLButtonUp(int, int) override { Note(pressed ? "up pressed" : "up"); }
    void OnRButtonDown(int, int) override { Note("rdown"); }
    int OnMouseWheel(int, int, int axis, int clicks) override {
        Note("wheel " + std::to_string(axis) + " " + std::to_string(clicks));
        return 1;
    }
    void OnKeyDown(char key, int flags, char, int) override {
        Note(std::string("keydown ") + key + " " + std::to_string(flags));
    }
    void OnKeyUp(char key, int flags, char, int) override {
        Note(std::string("keyup ") + key + " " + std::to_string(flags));
    }
    void KillFocus() override {
        XElement::KillFocus();
        Note("killfocus");
    }

private:
    bool Note(const std::string& s) {
        log_->push_back(name + " " + s);
        return true;
    }
    std::vector<std::string>* log_;
};

// An element whose handlers fail: a logged error on press, an unknown
// exception on the wheel and on keys.
class Thrower : public XElement {
public:
    Thrower(ElementDesc d, XWindow* o) : XElement(d, o, Int_RECT(), ELEM_EDIT) {}
    void Draw(Int_RECT clip) override {
        PlaceIn(clip);
        XElement::Draw(clip);
    }
    bool OnLButtonDown(int, int) override { throw ErrorList(1, "press failed"); }
    int OnMouseWheel(int, int, int, int) override { throw std::runtime_error("wheel failed"); }
    void OnKeyDown(char, int, char, int) override { throw 7; }
};

class DispatchTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        table_ = {
            Rec(1, 0, 0, ELEM_BUTTON, "ok_btn", 10, 10, 80, 25),
            Rec(1, 0, 0, ELEM_BUTTON, "off_btn", 100, 10, 80, 25, false, false, true),
            // A type without a registered class keeps to its own rectangle.
            Rec(1, 0, 0, ELEM_MAP, "map", 300, 200, 50, 50),
            End(),
        };
        win_ = new HookWindow(table_.data(), nullptr);
        ASSERT_NE(testshell::Open(win_), nullptr);
        // Test elements: a focusable one (stored type 1) and a plain one.
        win_->elements.push_back(new Probe(Rec(1, 0, 0, ELEM_EDIT, "probe", 10, 60, 100, 40),
                                           win_, ELEM_EDIT, &events_));
        win_->elements.push_back(new Probe(Rec(1, 0, 0, ELEM_TEXT, "plain", 200, 60, 100, 40),
                                           win_, ELEM_TEXT, &events_));
        Frame();
    }

    Int_POINT At(const char* name) { return Center(win_->FindElement(name)->rect); }
    void Click(Int_POINT p) { simhost::input::click(p.x, p.y); }

    std::vector<ElementDesc> table_;
    HookWindow* win_ = nullptr;
    std::vector<std::string> events_;
};

TEST_F(DispatchTest, ClickReachesOnButtonClickedWithSounds) {
    Click(At("ok_btn"));
    EXPECT_EQ(win_->log, (std::vector<std::string>{"click ok_btn"}));
    EXPECT_EQ(testshell::Sounds(), (std::vector<std::string>{"butt_down.wav", "butt_up.wav"}));
}

TEST_F(DispatchTest, DisabledButtonAndReleaseOutsideDoNothing) {
    Click(At("off_btn"));
    EXPECT_TRUE(win_->log.empty());
    EXPECT_TRUE(testshell::Sounds().empty());

    Int_POINT ok = At("ok_btn");
    simhost::input::mouse_down(ok.x, ok.y);
    simhost::input::mouse_up(ok.x + 150, ok.y - 100);
    // A release on the button without its press does nothing either.
    simhost::input::mouse_up(ok.x, ok.y);
    EXPECT_TRUE(win_->log.empty());
    EXPECT_EQ(testshell::Sounds(), (std::vector<std::string>{"butt_down.wav"}));
    EXPECT_FALSE(win_->FindElement("ok_btn")->pressed);
}

TEST_F(DispatchTest, DragDoubleClickAndWheelReachTheirElement) {
    Int_POINT p = At("probe");
    simhost::input::drag({{p.x, p.y}, {p.x + 5, p.y}, {p.x + 9, p.y}});
    EXPECT_EQ(events_, (std::vector<std::string>{
                           "probe down", "probe dragbegin", "probe drag " + std::to_string(p.x + 5),
                           "probe drag " + std::to_string(p.x + 9), "probe dragend",
                           "probe up pressed"}));

    events_.clear();
    AdvanceClock(1.0);
    Click(p);
    AdvanceClock(0.2);
    Click(p);
    AdvanceClock(0.5);
    Click(p);
    EXPECT_EQ(events_, (std::vector<std::string>{"probe down", "probe up pressed", "probe dbl",
                                                 "probe up pressed", "probe down",
                                                 "probe up pressed"}));

    events_.clear();
    Int_POINT q = At("plain");
    simhost::input::wheel(q.x, q.y, -2);
    simhost::input::right_click(q.x, q.y);
    EXPECT_EQ(events_, (std::vector<std::string>{"plain wheel 0 -2", "plain rdown"}));
}

TEST_F(DispatchTest, KeysReachTheFocusedElementOnlyInFront) {
    // A press on the focusable element gives it the focus; one on a plain
    // element leaves the focus where it is.
    Click(At("probe"));
    Click(At("plain"));
    EXPECT_EQ(win_->focusedElem, win_->FindElement("probe"));
    events_.clear();
    simhost::input::key_event('a', xplm_DownFlag, 'A');
    simhost::input::key_event('a', xplm_UpFlag, 'A');
    EXPECT_EQ(events_, (std::vector<std::string>{"probe keydown a 8", "probe keyup a 16"}));

    // Another window in front: the keys go nowhere.
    events_.clear();
    auto* other = new HookWindow(nullptr, nullptr, 700, 700, 300, 200);
    testshell::Open(other);
    XPLMBringWindowToFront(other->handle);
    XPLMTakeKeyboardFocus(win_->handle);
    ASSERT_FALSE(XPLMIsWindowInFront(win_->handle));
    simhost::input::key_event('b', xplm_DownFlag, 'B');
    EXPECT_TRUE(events_.empty());

    // A press on empty client area releases the focus.
    XPLMBringWindowToFront(win_->handle);
    Int_RECT c = win_->clientRect;
    Click(Int_POINT(c.right - 5, c.bottom + 5));
    EXPECT_EQ(win_->focusedElem, nullptr);
    EXPECT_EQ(events_, (std::vector<std::string>{"probe killfocus"}));
}

TEST_F(DispatchTest, TitleBarDragMovesTheWindowAndCloseButtonCloses) {
    Int_RECT before = win_->winRect;
    int y = before.top - 10;
    simhost::input::drag({{before.left + 50, y}, {before.left + 80, y - 20}});
    Frame();
    Int_RECT after = win_->winRect;
    EXPECT_EQ(after.left, before.left + 30);
    EXPECT_EQ(after.top, before.top - 20);
    auto info = simhost::windows::info(win_->handle);
    EXPECT_EQ(info.geometry.left, after.left);

    Click(Center(win_->CloseIconRect()));
    EXPECT_TRUE(win_->IsClosing());
    EXPECT_EQ(win_->log, (std::vector<std::string>{"close"}));
}

TEST_F(DispatchTest, FailingHandlersStayInsideTheDispatcher) {
    win_->elements.push_back(new Thrower(Rec(1, 0, 0, ELEM_EDIT, "bad", 10, 120, 100, 40), win_));
    Frame();
    Int_POINT p = At("bad");
    EXPECT_NO_THROW(simhost::input::mouse_down(p.x, p.y));
    EXPECT_NO_THROW(simhost::input::mouse_up(p.x, p.y));
    EXPECT_NO_THROW(simhost::input::wheel(p.x, p.y, 1));
    XElement* bad = win_->FindElement("bad");
    win_->focusedElem = bad;
    bad->SetFocus();
    EXPECT_NO_THROW(simhost::input::key_event('x', xplm_DownFlag, 'X'));
    EXPECT_NO_THROW(Frame());

    // The window goes on answering.
    Click(At("ok_btn"));
    EXPECT_EQ(win_->log, (std::vector<std::string>{"click ok_btn"}));
}

}  // namespace
