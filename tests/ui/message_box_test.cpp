// The message-box queue of a top-level window, the answers of a question
// and the window growth for a large box.
#include <gtest/gtest.h>

#include "simhost/input_host.h"
#include "simhost/window_host.h"
#include "ui/message_box.h"
#include "ui_fixture.h"

namespace {

using namespace uitest;

struct Answer {
    int answer;
    int value;
    int id;
};

class MessageBoxTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        win_ = new HookWindow(nullptr, nullptr);
        testshell::Open(win_);
        Frame();
    }
    XMessageBox* Box() { return dynamic_cast<XMessageBox*>(win_->MessageBox()); }
    // Clicks a button of the open box, after the double-click time.
    void Press(const char* name) {
        ASSERT_NE(Box(), nullptr);
        AdvanceClock(0.5);
        Frame();
        XElement* b = Box()->FindElement(name);
        ASSERT_NE(b, nullptr) << name;
        Int_POINT p = Center(b->rect);
        simhost::input::click(p.x, p.y);
        Frame();
    }
    MsgBoxCallback Recorder() {
        return [this](int a, DataCont v, int id) { answers_.push_back({a, v.GetInt(), id}); };
    }

    HookWindow* win_ = nullptr;
    std::vector<Answer> answers_;
};

TEST_F(MessageBoxTest, NoticesQueueOnceAndOpenInTurn) {
    win_->ShowMessageBox(DataCont(1), "Title", "Text", Recorder());
    // The same as the open box: dropped, so it does not open again after it.
    win_->ShowMessageBox(DataCont(2), "Title", "Text", Recorder());
    win_->ShowMessageBox(DataCont(3), "Other", "Text", Recorder());
    // The same as a queued one: dropped.
    win_->ShowMessageBox(DataCont(4), "Other", "Text", Recorder());
    win_->ShowMessageBox(DataCont(5), "Title", "More", Recorder());
    ASSERT_NE(Box(), nullptr);
    EXPECT_EQ(Box()->MsgId(), 0u);
    EXPECT_EQ(win_->QueuedMessageBoxes(), 2u);
    EXPECT_EQ(Box()->FindElement("msg_title")->GetValue().GetText(2), "Title");
    EXPECT_EQ(Box()->FindElement("msg_text")->GetValue().GetText(2), "Text");

    XMessageBox* first = Box();
    Press("ok");
    ASSERT_NE(Box(), nullptr);
    EXPECT_NE(Box(), first);
    EXPECT_EQ(Box()->Title(), "Other");
    // Not the open one any more: queued again.
    win_->ShowMessageBox(DataCont(6), "Title", "Text", Recorder());
    EXPECT_EQ(win_->QueuedMessageBoxes(), 2u);
    Press("ok");
    ASSERT_NE(Box(), nullptr);
    EXPECT_EQ(Box()->Text(), "More");
    Press("ok");
    ASSERT_NE(Box(), nullptr);
    EXPECT_EQ(Box()->Text(), "Text");
    Press("ok");
    EXPECT_EQ(Box(), nullptr);
    // A notice never calls back.
    EXPECT_TRUE(answers_.empty());
}

TEST_F(MessageBoxTest, QuestionsAnswerSixOrSevenThroughTheCallback) {
    win_->ShowMessageBoxWithId(1300, DataCont(42), "Delete?", "Sure?", Recorder());
    // Same id as the open box: dropped. Same id and title as a queued one: dropped.
    win_->ShowMessageBoxWithId(1300, DataCont(43), "Again", "x", Recorder());
    win_->ShowMessageBoxWithId(77, DataCont(7), "Q2", "y", Recorder());
    win_->ShowMessageBoxWithId(77, DataCont(8), "Q2", "z", Recorder());
    EXPECT_EQ(win_->QueuedMessageBoxes(), 1u);
    ASSERT_NE(Box(), nullptr);
    EXPECT_NE(Box()->FindElement("ja"), nullptr);
    EXPECT_EQ(Box()->FindElement("ok"), nullptr);

    Press("ja");
    ASSERT_EQ(answers_.size(), 1u);
    EXPECT_EQ(answers_[0].answer, 6);
    EXPECT_EQ(answers_[0].value, 42);
    EXPECT_EQ(answers_[0].id, 1300);
    ASSERT_NE(Box(), nullptr);
    EXPECT_EQ(Box()->MsgId(), 77u);

    Press("nein");
    ASSERT_EQ(answers_.size(), 2u);
    EXPECT_EQ(answers_[1].answer, 7);
    EXPECT_EQ(answers_[1].id, 77);
    EXPECT_EQ(Box(), nullptr);
}

TEST_F(MessageBoxTest, ClicksOutsideTheBoxAreSwallowed) {
    ElementDesc table[] = {Rec(1, 0, 0, ELEM_BUTTON, "under", 10, 200, 80, 25), End()};
    auto* w = new HookWindow(table, nullptr, 700, 700, 400, 300);
    testshell::Open(w);
    Frame();
    w->ShowMessageBox(DataCont(), "T", "x");
    Frame();
    Int_POINT p = Center(w->FindElement("under")->rect);
    simhost::input::click(p.x, p.y);
    EXPECT_TRUE(w->log.empty());
}

TEST_F(MessageBoxTest, LargeBoxGrowsTheWindowAndClosingShrinksIt) {
    Int_RECT before = win_->winRect;
    XString text;
    for (int i = 0; i < 11; ++i) text += "line\n";
    win_->ShowMessageBox(DataCont(), "Long", text);
    ASSERT_NE(Box(), nullptr);
    EXPECT_EQ(Box()->Width(), 640);
    Int_RECT grown = win_->winRect;
    int clientWidth = before.right - before.left - 2;
    EXPECT_EQ((grown.right - grown.left) - (before.right - before.left), 640 - clientWidth);
    EXPECT_EQ(simhost::windows::info(win_->handle).geometry.width(), grown.right - grown.left);
    Frame();
    Int_RECT box = Box()->rect;
    EXPECT_EQ(box.right - box.left, 640);
    EXPECT_GE(box.left, win_->clientRect.left);
    // The whole text fits its field.
    Int_RECT field = Box()->FindElement("msg_text")->rect;
    EXPECT_EQ(field.top - field.bottom, Box()->TextHeight());
    EXPECT_GT(field.bottom, Box()->FindElement("ok")->rect.top);

    Press("ok");
    EXPECT_EQ(win_->winRect.left, before.left);
    EXPECT_EQ(win_->winRect.right, before.right);
    EXPECT_EQ(win_->winRect.top, before.top);
    EXPECT_EQ(win_->winRect.bottom, before.bottom);
}

TEST_F(MessageBoxTest, BoxSizeRules) {
    Int_RECT area(0, 500, 800, 0);
    XString ten;
    for (int i = 0; i < 10; ++i) ten += "a\n";
    XMessageBox small(DataCont(), "t", "short", nullptr, area, {}, false);
    EXPECT_EQ(small.Width(), 320);
    EXPECT_EQ(small.DrawnHeight(), 155);
    Int_RECT r = small.CalcBoxRect(area);
    EXPECT_EQ(r.right - r.left, 320);
    EXPECT_EQ(r.top - r.bottom, 155);
    EXPECT_EQ(r.left, 240);
    EXPECT_EQ(r.top, 500 - 172);  // (500 - 155) / 2 rounded toward zero

    XMessageBox tenLines(DataCont(), "t", ten, nullptr, area, {}, false);
    EXPECT_EQ(tenLines.Width(), 320);
    // Taller text: drawn 100 higher than the text, centred as if 85.
    EXPECT_GT(tenLines.TextHeight(), 70);
    Int_RECT t = tenLines.CalcBoxRect(area);
    EXPECT_EQ(t.top - t.bottom, tenLines.TextHeight() + 100);
    EXPECT_EQ(t.top, 500 + (tenLines.TextHeight() + 85 - 500) / 2);
}

}  // namespace
