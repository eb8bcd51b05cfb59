// Modal dialogs opened by type name, the keyboard openers, closing at the
// next tick and the deferred deletion of a closed window.
#include <gtest/gtest.h>

#include "XPLMProcessing.h"
#include "simhost/input_host.h"
#include "simhost/window_host.h"
#include "ui/message_box.h"
#include "ui/registry.h"
#include "ui/subview.h"
#include "ui_fixture.h"

namespace {

using namespace uitest;

int g_dialogsAlive = 0;
int g_dialogCloses = 0;

ElementDesc g_dialogTable[] = {
    Rec(950, 65, 0, ELEM_SUBVIEW, "messagebox", 0, 0, 300, 200),
    Rec(1, 950, 0, ELEM_BUTTON, "ok", 20, 20, 80, 25),
    End(),
};

// A dialog of the standard frame: W x H, centred once, one "ok" button.
class TestDialog : public XSubView {
public:
    TestDialog(XWindow* owner, Int_RECT area, ModalResultCallback cb, DataCont v, int W, int H)
        : XSubView(g_dialogTable[0], owner, area, true, true, true), cb_(std::move(cb)), v_(v),
          W_(W), H_(H) {
        ++g_dialogsAlive;
        ClearOffsets();
        SetWindowRect(0, 0, W, H, true);
        rect = CalcDialogRect(area);
        CreateElements(area, g_dialogTable, nullptr, 950, false);
        SetWindowTitle("Test");
    }
    ~TestDialog() override { --g_dialogsAlive; }
    Int_RECT CalcDialogRect(Int_RECT area) override { return CenterOnce(area, W_, H_); }
    void OnButtonClicked(XString) override {
        if (cb_) cb_(v_, true);
        RequestClose(false);
    }
    void OnClose() override { ++g_dialogCloses; }

private:
    ModalResultCallback cb_;
    DataCont v_;
    int W_;
    int H_;
};

class ModalTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        g_dialogsAlive = 0;
        g_dialogCloses = 0;
        RegisterModalType("TestDlg", [](XWindow* o, Int_RECT a, ModalResultCallback cb,
                                        DataCont v[5]) -> XSubView* {
            return new TestDialog(o, a, std::move(cb), v[0], 300, 200);
        });
        RegisterModalType("BigDlg", [](XWindow* o, Int_RECT a, ModalResultCallback cb,
                                       DataCont v[5]) -> XSubView* {
            return new TestDialog(o, a, std::move(cb), v[0], 500, 400);
        });
        table_ = {Rec(1, 0, 0, ELEM_BUTTON, "main_btn", 10, 10, 80, 25), End()};
        win_ = new HookWindow(table_.data(), nullptr);
        testshell::Open(win_);
        Frame();
    }
    void ClickOk(XSubView* d) {
        Frame();
        Int_POINT p = Center(d->FindElement("ok")->rect);
        simhost::input::click(p.x, p.y);
        Frame();
    }

    std::vector<ElementDesc> table_;
    HookWindow* win_ = nullptr;
};

TEST_F(ModalTest, OpensCentredOnceRefusesASecondAndReportsTheClose) {
    std::vector<int> results;
    win_->OpenModalWindow("TestDlg", nullptr,
                          [&](DataCont v, bool ok) { results.push_back(ok ? v.GetInt() : -1); },
                          DataCont(5));
    win_->OpenModalWindow("TestDlg", nullptr, {}, DataCont(6));
    win_->OpenModalWindow("Unknown", nullptr, {});
    ASSERT_EQ(win_->DialogCount(), 1u);
    XSubView* dlg = win_->ActiveDialog();
    Frame();

    // Client (101, 668, 499, 401): 267 high, 398 wide.
    Int_RECT c = win_->clientRect;
    EXPECT_EQ(dlg->rect.left, c.left + (398 - 300) / 2);
    EXPECT_EQ(dlg->rect.top, c.top + (200 - 267) / 2);
    EXPECT_EQ(dlg->rect.right - dlg->rect.left, 300);
    EXPECT_EQ(dlg->rect.top - dlg->rect.bottom, 200);

    // Moving the window moves the dialog with it; it is not centred again.
    Int_RECT old = dlg->rect;
    Int_RECT g = win_->winRect;
    XPLMSetWindowGeometry(win_->handle, g.left + 50, g.top - 20, g.right + 150, g.bottom - 20);
    Frame();
    EXPECT_EQ(dlg->rect.left, old.left + 50);
    EXPECT_EQ(dlg->rect.top, old.top - 20);

    // Presses outside the modal dialog are swallowed.
    Int_POINT outside = Center(win_->FindElement("main_btn")->rect);
    simhost::input::click(outside.x, outside.y);
    EXPECT_TRUE(win_->log.empty());

    ClickOk(dlg);
    EXPECT_EQ(results, (std::vector<int>{5}));
    EXPECT_EQ(win_->DialogCount(), 0u);
    EXPECT_EQ(win_->log, (std::vector<std::string>{"closed child"}));
    // Deleted when the click returned; a second click reaches the window.
    EXPECT_EQ(g_dialogsAlive, 0);
    simhost::input::click(outside.x, outside.y);
    EXPECT_EQ(win_->log.back(), "click main_btn");
}

TEST_F(ModalTest, LargeDialogGrowsTheWindow) {
    Int_RECT before = win_->winRect;
    win_->OpenModalWindow("BigDlg", nullptr, {});
    ASSERT_EQ(win_->DialogCount(), 1u);
    // 500 x 400 on a 398 x 267 client: 102 wider, 133 higher, half each side.
    Int_RECT after = win_->winRect;
    EXPECT_EQ(after.left, before.left - 51);
    EXPECT_EQ(after.right, before.right + 51);
    EXPECT_EQ(after.top, before.top + 66);
    EXPECT_EQ(after.bottom, before.bottom - 67);
    auto info = simhost::windows::info(win_->handle);
    EXPECT_EQ(info.geometry.left, after.left);
    EXPECT_EQ(info.geometry.bottom, after.bottom);
    Frame();
    XSubView* dlg = win_->ActiveDialog();
    EXPECT_EQ(dlg->rect.left, win_->clientRect.left + (win_->clientRect.right - win_->clientRect.left - 500) / 2);
}

TEST_F(ModalTest, CloseIconAndDeferredClose) {
    win_->OpenModalWindow("TestDlg", nullptr, {});
    XSubView* dlg = win_->ActiveDialog();
    Frame();
    // The frame's close icon closes it without a button click.
    Int_POINT icon(dlg->rect.right - 16, dlg->rect.top - 16);
    simhost::input::click(icon.x, icon.y);
    EXPECT_EQ(win_->DialogCount(), 0u);
    EXPECT_EQ(g_dialogCloses, 1);
    EXPECT_EQ(g_dialogsAlive, 0);

    // Deferred: unlinked at once, closed at the next timer tick.
    win_->OpenModalWindow("TestDlg", nullptr, {});
    dlg = win_->ActiveDialog();
    dlg->RequestClose(true);
    EXPECT_EQ(win_->DialogCount(), 0u);
    EXPECT_EQ(g_dialogCloses, 1);
    simhost::advance_seconds(0.2);
    EXPECT_EQ(g_dialogCloses, 2);
    EXPECT_EQ(g_dialogsAlive, 0);
}

TEST_F(ModalTest, ClosedWindowIsDeletedNoEarlierThanHalfASecond) {
    win_->RequestClose(true);
    EXPECT_FALSE(win_->IsClosing());
    simhost::advance_seconds(0.2);
    EXPECT_TRUE(win_->IsClosing());
    EXPECT_EQ(win_->handle, nullptr);
    EXPECT_EQ(win_->log, (std::vector<std::string>{"close"}));
    // Events after the close are ignored.
    EXPECT_EQ(win_->HandleLMouseButt(150, 650, 1, nullptr), 1);
    EXPECT_EQ(win_->log.size(), 1u);
    simhost::advance_seconds(0.25);
    EXPECT_TRUE(testshell::IsListed(win_));
    simhost::advance_seconds(1.2);
    EXPECT_FALSE(testshell::IsListed(win_));
}

// A keyboard test double: 795 x 265, hanging out left, right and below.
class TestKeyboard : public XSubView {
public:
    TestKeyboard(XWindow* owner, Int_RECT area)
        : XSubView(g_dialogTable[0], owner, area, true, true, true) {}
    Int_RECT CalcDialogRect(Int_RECT a) override {
        return Int_RECT(a.left - 50, a.bottom + 50, a.left + 745, a.bottom - 215);
    }
    void OnClose() override { ShrinkAfterKeyboard(); }
};

TEST_F(ModalTest, KeyboardOpensOnlyWhenAllowedAndGrowsTheWindow) {
    int built = 0;
    RegisterKeyboard([&](XWindow* o, Int_RECT a, int, ModalResultCallback, XElement*, bool,
                         bool) -> XSubView* {
        ++built;
        return new TestKeyboard(o, a);
    });
    Int_RECT before = win_->winRect;
    win_->OpenKeyboardByName("Keyboard", nullptr, {}, nullptr);
    EXPECT_EQ(built, 0);
    testshell::SetShowVrKeyboard(true);
    win_->OpenKeyboardByName("Other", nullptr, {}, nullptr);
    EXPECT_EQ(built, 0);
    win_->OpenKeyboardByName("Keyboard", nullptr, {}, nullptr);
    ASSERT_EQ(built, 1);
    ASSERT_NE(win_->Keyboard(), nullptr);
    Int_RECT g = win_->winRect;
    EXPECT_EQ(g.left, before.left - 50);
    EXPECT_EQ(g.right, before.right + 347);
    EXPECT_EQ(g.bottom, before.bottom - 215);
    EXPECT_EQ(g.top, before.top);

    win_->Keyboard()->RequestClose(false);
    EXPECT_EQ(win_->Keyboard(), nullptr);
    EXPECT_EQ(win_->winRect.left, before.left);
    EXPECT_EQ(win_->winRect.right, before.right);
    EXPECT_EQ(win_->winRect.bottom, before.bottom);
    Frame();
}

TEST_F(ModalTest, FuelInfoViewOpensByItsTypeName) {
    RegisterMapFuelInfo([](XWindow* p, Int_RECT a, int) -> XSubView* {
        return new TestDialog(p, a, {}, DataCont(), 200, 100);
    });
    Int_RECT area(150, 600, 350, 500);
    EXPECT_EQ(win_->OpenMapFuelInfo("Other", nullptr, area, DataCont(3)), nullptr);
    XWindow* view = win_->OpenMapFuelInfo("XMapFuelInfo", nullptr, area, DataCont(3));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(win_->FuelInfo(), view);
    win_->CloseMapFuelInfo("XMapFuelInfo");
    EXPECT_EQ(win_->FuelInfo(), nullptr);
    EXPECT_EQ(win_->log, (std::vector<std::string>{"closed child"}));
    Frame();
    EXPECT_EQ(g_dialogsAlive, 0);
}

TEST_F(ModalTest, MapContractPopupReplacesItselfAndClosesWithTheModalClose) {
    const route* seen = nullptr;
    XWindow* seenOwner = nullptr;
    RegisterMapContrView([&](XWindow* o, Int_RECT a, const route& r) -> XSubView* {
        seen = &r;
        seenOwner = o;
        return new TestDialog(o, a, {}, DataCont(), 200, 100);
    });
    // The route is only handed through to the pop-up.
    alignas(16) unsigned char opaque[64] = {};
    const route& r = *reinterpret_cast<const route*>(opaque);
    Int_RECT area(150, 600, 350, 500);

    win_->OpenMapContrView("Other", nullptr, area, r);
    EXPECT_EQ(win_->MapContrView(), nullptr);
    EXPECT_EQ(g_dialogsAlive, 0);

    win_->OpenMapContrView("MapContrView", nullptr, area, r);
    XSubView* first = win_->MapContrView();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(seen, &r);
    EXPECT_EQ(seenOwner, win_);

    // A second pop-up closes the first one.
    win_->OpenMapContrView("MapContrView", nullptr, area, r);
    ASSERT_NE(win_->MapContrView(), nullptr);
    EXPECT_NE(win_->MapContrView(), first);
    Frame();
    EXPECT_EQ(g_dialogsAlive, 1);

    // Closing the modal pop-up also takes the focus from the focused element.
    XElement* e = win_->FindElement("main_btn");
    ASSERT_NE(e, nullptr);
    win_->focusedElem = e;
    e->SetFocus();
    win_->CloseModalWindow();
    EXPECT_EQ(win_->MapContrView(), nullptr);
    EXPECT_EQ(win_->focusedElem, nullptr);
    EXPECT_FALSE(e->HasFocus());
    EXPECT_EQ(win_->log, (std::vector<std::string>{"closed child", "closed child"}));
    Frame();
    EXPECT_EQ(g_dialogsAlive, 0);
    win_->CloseModalWindow();
}

}  // namespace

namespace {

// The notepad's keyboard sits in the 265 px the window grows by.
class NotepadKeyboard : public XSubView {
public:
    NotepadKeyboard(XWindow* owner, Int_RECT area)
        : XSubView(g_dialogTable[0], owner, area, true, true, true) {}
    Int_RECT CalcDialogRect(Int_RECT a) override {
        return Int_RECT(a.left, a.bottom + 265, a.right, a.bottom);
    }
    void OnClose() override { ShrinkAfterKeyboard(); }
};

TEST_F(ModalTest, NotepadKeyboardAddsItsFixedHeightOnce) {
    int built = 0;
    RegisterKeyboard([&](XWindow* o, Int_RECT a, int offset, ModalResultCallback, XElement*,
                         bool notepad, bool memo) -> XSubView* {
        ++built;
        EXPECT_TRUE(notepad);
        EXPECT_TRUE(memo);
        EXPECT_EQ(offset, 140);
        return new NotepadKeyboard(o, a);
    });
    testshell::SetShowVrKeyboard(true);
    win_->SetWindowName("Notepad");
    Int_RECT before = win_->winRect;
    win_->OpenScreenKeyboard(nullptr, 140, {}, nullptr);
    win_->OpenScreenKeyboard(nullptr, 140, {}, nullptr);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(win_->winRect.bottom, before.bottom - 265);
    EXPECT_EQ(win_->Keyboard()->CalcDialogRect(win_->clientRect).bottom,
              win_->clientRect.bottom);
    win_->Keyboard()->RequestClose(false);
    EXPECT_EQ(win_->winRect.bottom, before.bottom);
    EXPECT_EQ(win_->winRect.top, before.top);
    Frame();
}

}  // namespace

namespace {

TEST_F(ModalTest, DialogOpenedByAClosedDialogIsTakenOverByTheWindow) {
    win_->OpenModalWindow("TestDlg", nullptr, {});
    XSubView* first = win_->ActiveDialog();
    win_->OpenModalWindow("BigDlg", first, {});
    ASSERT_EQ(win_->DialogCount(), 2u);
    XSubView* second = win_->ActiveDialog();
    EXPECT_EQ(second->parent, first);

    first->RequestClose(false);
    Frame();
    EXPECT_EQ(g_dialogsAlive, 1);
    EXPECT_EQ(second->parent, win_);
    EXPECT_EQ(win_->log, (std::vector<std::string>{"closed child"}));

    ClickOk(second);
    EXPECT_EQ(win_->DialogCount(), 0u);
    EXPECT_EQ(g_dialogsAlive, 0);
    EXPECT_EQ(win_->log, (std::vector<std::string>{"closed child", "closed child"}));
}

}  // namespace

namespace {

TEST_F(ModalTest, EditKeyboardOpensOnlyInVrAndKeepsTheFocus) {
    XElement* target = nullptr;
    RegisterKeyboard([&](XWindow* o, Int_RECT a, int, ModalResultCallback, XElement* t, bool,
                         bool memo) -> XSubView* {
        target = t;
        EXPECT_FALSE(memo);
        return new TestKeyboard(o, a);
    });
    testshell::SetShowVrKeyboard(true);
    XElement* button = win_->FindElement("main_btn");
    button->OpenEditKeyboard();
    EXPECT_EQ(win_->Keyboard(), nullptr);
    EXPECT_FALSE(button->forcedFocus);

    simhost::set_int("sim/graphics/VR/enabled", 1);
    button->OpenEditKeyboard();
    ASSERT_NE(win_->Keyboard(), nullptr);
    EXPECT_EQ(target, button);
    EXPECT_TRUE(button->forcedFocus);
    EXPECT_TRUE(button->HasFocus());
    win_->Keyboard()->RequestClose(false);
    Frame();
}

}  // namespace

namespace {

// The window's button opens a dialog or a message box when clicked.
class OpenerWindow : public HookWindow {
public:
    using HookWindow::HookWindow;
    void OnButtonClicked(XString n) override {
        HookWindow::OnButtonClicked(n);
        if (openBox)
            ShowMessageBox(DataCont(1), "Title", "Text", {});
        else
            OpenModalWindow("TestDlg", nullptr, {});
    }
    bool openBox = false;
};

// The click that opens a modal child and its double-click partner do not
// reach the new child; a click after the double-click time does.
TEST_F(ModalTest, TheOpeningClickAndItsPartnerDoNotPressIntoTheNewModal) {
    for (bool box : {false, true}) {
        SCOPED_TRACE(box ? "message box" : "dialog");
        std::vector<ElementDesc> table = {Rec(1, 0, 0, ELEM_BUTTON, "opener", 10, 10, 80, 25), End()};
        auto* win = new OpenerWindow(table.data(), nullptr);
        win->openBox = box;
        testshell::Open(win);
        Frame();
        AdvanceClock(10.0);
        Int_POINT opener = Center(win->FindElement("opener")->rect);
        simhost::input::click(opener.x, opener.y);
        XWindow* modal = box ? win->MessageBox() : win->ActiveDialog();
        ASSERT_NE(modal, nullptr);
        Frame();
        Int_POINT ok = Center(modal->FindElement("ok")->rect);

        AdvanceClock(0.25);  // the opening press's partner
        simhost::input::click(ok.x, ok.y);
        Frame();
        EXPECT_EQ(box ? win->MessageBox() : win->ActiveDialog(), modal);

        AdvanceClock(0.1);  // past the double-click time
        simhost::input::click(ok.x, ok.y);
        Frame();
        EXPECT_EQ(box ? win->MessageBox() : win->ActiveDialog(), nullptr);
        win->RequestClose(false);
        Frame();
        AdvanceClock(1.0);
        Frame();
    }
}

// A modal opened outside a click takes the next press at once.
TEST_F(ModalTest, AModalOpenedWithoutAClickTakesThePressAtOnce) {
    std::vector<int> results;
    Int_POINT opener = Center(win_->FindElement("main_btn")->rect);
    simhost::input::click(opener.x, opener.y);
    win_->OpenModalWindow("TestDlg", nullptr, [&](DataCont, bool) { results.push_back(1); });
    ClickOk(win_->ActiveDialog());
    EXPECT_EQ(results, (std::vector<int>{1}));
}

}  // namespace

namespace {

class WaitingModalTest : public ModalTest {
protected:
    void SetUp() override {
        ModalTest::SetUp();
        RegisterModalType("SmallDlg", [](XWindow* o, Int_RECT a, ModalResultCallback cb,
                                         DataCont v[5]) -> XSubView* {
            return new TestDialog(o, a, std::move(cb), v[0], 200, 150);
        });
    }
    // Clicks a button of the modal child on show, past the double-click
    // time of the press that opened it.
    void Answer(XWindow* modal, const char* button) {
        ASSERT_NE(modal, nullptr) << button;
        AdvanceClock(0.5);
        Frame();
        XElement* b = modal->FindElement(button);
        ASSERT_NE(b, nullptr) << button;
        Int_POINT p = Center(b->rect);
        simhost::input::click(p.x, p.y);
        Frame();
    }
    XMessageBox* Box() { return dynamic_cast<XMessageBox*>(win_->MessageBox()); }
};

// Dialogs and boxes asked for at one moment show one at a time, in the order
// asked, each centred on the window; every answer reaches its own callback.
TEST_F(WaitingModalTest, ChildrenAskedTogetherOpenInTurnCentredAndAnswerTheirOwnCallbacks) {
    std::vector<std::string> answers;
    auto dialogAnswer = [&](const char* who) {
        return [&answers, who](DataCont v, bool) { answers.push_back(who + std::to_string(v.GetInt())); };
    };
    win_->OpenModalWindow("TestDlg", nullptr, dialogAnswer("first "), DataCont(1));
    win_->ShowMessageBox(DataCont(0), "Notice", "Read me");
    win_->OpenModalWindow("SmallDlg", nullptr, dialogAnswer("second "), DataCont(2));
    win_->OpenModalWindow("SmallDlg", nullptr, dialogAnswer("again "), DataCont(3));
    win_->ShowMessageBoxWithId(42, DataCont(7), "Question", "Yes?",
                               [&](int a, DataCont v, int id) {
                                   answers.push_back("box " + std::to_string(a) + " " +
                                                     std::to_string(v.GetInt()) + " " +
                                                     std::to_string(id));
                               });
    EXPECT_EQ(win_->DialogCount(), 1u);
    EXPECT_EQ(win_->MessageBox(), nullptr) << "the box waits for the dialog";
    EXPECT_EQ(win_->WaitingDialogs(), 1u) << "a type already waiting is not asked twice";
    EXPECT_EQ(win_->QueuedMessageBoxes(), 2u);

    Answer(win_->ActiveDialog(), "ok");
    EXPECT_EQ(answers, (std::vector<std::string>{"first 1"}));
    ASSERT_NE(Box(), nullptr);
    EXPECT_EQ(Box()->Title(), "Notice");
    EXPECT_EQ(win_->DialogCount(), 0u);

    Answer(Box(), "ok");
    ASSERT_EQ(win_->DialogCount(), 1u);
    EXPECT_EQ(win_->MessageBox(), nullptr) << "the question waits for the second dialog";
    XSubView* second = win_->ActiveDialog();
    Frame();
    const Int_RECT c = win_->clientRect;
    EXPECT_EQ(second->rect.left, c.left + (c.right - c.left - 200) / 2);
    EXPECT_EQ(second->rect.top, c.top + (150 - (c.top - c.bottom)) / 2);

    Answer(second, "ok");
    ASSERT_NE(Box(), nullptr);
    EXPECT_EQ(Box()->MsgId(), 42u);
    Answer(Box(), "ja");
    EXPECT_EQ(answers, (std::vector<std::string>{"first 1", "second 2", "box 6 7 42"}));
    EXPECT_EQ(win_->DialogCount(), 0u);
    EXPECT_EQ(win_->MessageBox(), nullptr);
    EXPECT_EQ(win_->WaitingDialogs() + win_->QueuedMessageBoxes(), 0u);
}

// A dialog's own question opens over it at once; what the window asks for
// meanwhile waits, and what the dialog still waited for goes with it.
TEST_F(WaitingModalTest, ADialogsOwnQuestionOpensAtOnceAndItsWaitingOnesGoWithIt) {
    int answered = 0;
    win_->OpenModalWindow("TestDlg", nullptr, {});
    XSubView* dlg = win_->ActiveDialog();
    dlg->ShowMessageBoxWithId(5, DataCont(0), "Own", "Sure?", [&](int, DataCont, int) { ++answered; });
    ASSERT_NE(Box(), nullptr);
    EXPECT_EQ(Box()->MsgId(), 5u);
    dlg->ShowMessageBoxWithId(6, DataCont(0), "Own 2", "Sure?", [&](int, DataCont, int) { ++answered; });
    win_->ShowMessageBox(DataCont(0), "Window", "Later");
    EXPECT_EQ(win_->QueuedMessageBoxes(), 2u);

    dlg->RequestClose(false);
    EXPECT_EQ(win_->QueuedMessageBoxes(), 1u) << "the closed dialog's question is dropped";
    Answer(Box(), "ja");
    EXPECT_EQ(answered, 1);
    ASSERT_NE(Box(), nullptr);
    EXPECT_EQ(Box()->Title(), "Window");
    Answer(Box(), "ok");
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(Box(), nullptr);
}

}  // namespace
