// The simulator's window callbacks: drag smoothing, the key filter, the
// held-key state, and which window gets right clicks, wheel and keys.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/win/clipboard.h"
#include "platform/win/keys.h"
#include "plugin/window_callbacks.h"
#include "simhost/input_host.h"
#include "ui/element_desc.h"
#include "ui/widgets/edit.h"
#include "window_shell_fixture.h"

namespace {

// An element filling the window that records what reaches it.
class Probe : public XElement {
public:
    Probe(ElementDesc d, XWindow* o, std::vector<std::string>* log)
        : XElement(d, o, Int_RECT(), ELEM_EDIT), log_(log) {}
    void Draw(Int_RECT clip) override {
        PlaceIn(clip);
        XElement::Draw(clip);
    }
    bool OnLButtonDown(int x, int y) override { return Note("down " + Pt(x, y)); }
    void OnDrag(int x, int y) override { Note("drag " + Pt(x, y)); }
    void OnLButtonUp(int x, int y) override { Note("up " + Pt(x, y)); }
    void OnRButtonDown(int, int) override { Note("rdown"); }
    int OnMouseWheel(int, int, int axis, int clicks) override {
        Note("wheel " + std::to_string(axis) + " " + std::to_string(clicks));
        return 1;
    }
    void OnKeyDown(char key, int flags, char, int) override {
        Note("key " + std::to_string(static_cast<unsigned char>(key)) + " " + std::to_string(flags));
    }
    void KillFocus() override {
        XElement::KillFocus();
        Note("killfocus");
    }

private:
    static std::string Pt(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }
    bool Note(const std::string& s) {
        log_->push_back(owner_name_ + s);
        return true;
    }
    std::vector<std::string>* log_;

public:
    std::string owner_name_;
};

ElementDesc ProbeDesc() {
    ElementDesc d;
    d.id = 1;
    d.type = ELEM_EDIT;
    d.name = "probe";
    d.x = 0;
    d.y = 0;
    d.w = 600;
    d.h = 400;
    d.align = ALIGN_CENTER;
    d.end = "";
    return d;
}

class WindowCallbacksTest : public windowtest::WindowShellTest {
protected:
    void SetUp() override {
        WindowShellTest::SetUp();
        ResetWindowCallbackState();
        callbacksSeam_.emplace(callbacksShell_);
        for (const char* name : {"XMap", "Notepad"}) {
            RegisterWindowClass(name, [](const WindowDesc& rec, int, uint32_t, const XString&) {
                WindowDesc r = rec;
                r.width = 600;
                r.height = 400;
                return new XWindow(r, true, true, true, false, true, true, false);
            });
        }
        MakeReady();
    }
    void TearDown() override {
        callbacksSeam_.reset();
        WindowShellTest::TearDown();
    }

    static XPLMWindowID CreateWithCallbacks(const WindowDesc& rec, Int_RECT& geo, int* minW, int* minH) {
        XPLMCreateWindow_t p{};
        p.structSize = sizeof p;
        p.left = 100;
        p.top = 800;
        p.right = p.left + rec.width;
        p.bottom = p.top - rec.height;
        p.visible = 1;
        p.drawWindowFunc = g_draw_window;
        p.handleMouseClickFunc = g_l_mouse_handler;
        p.handleRightClickFunc = g_r_mouse_handler;
        p.handleKeyFunc = g_handle_key;
        p.handleCursorFunc = g_handle_cursor;
        p.handleMouseWheelFunc = g_handle_mouse_wheel;
        p.decorateAsFloatingWindow = xplm_WindowDecorationSelfDecoratedResizable;
        p.layer = xplm_WindowLayerFloatingWindows;
        XPLMWindowID id = XPLMCreateWindowEx(&p);
        geo = Int_RECT(p.left, p.top, p.right, p.bottom);
        *minW = rec.width;
        *minH = 50;
        return id;
    }

    XWindow* OpenProbe(const char* name) {
        XWindow* w = g_create_window(name, 0, DataCont(), std::string());
        EXPECT_NE(w, nullptr);
        if (!w) return nullptr;
        auto* p = new Probe(ProbeDesc(), w, &events_);
        p->owner_name_ = std::string(name) + " ";
        w->elements.push_back(p);
        Frames(2);
        return w;
    }

    // A window whose one element is an edit field, focused by a click.
    XEdit* OpenFocusedEdit() {
        XWindow* w = g_create_window("Notepad", 0, DataCont(), std::string());
        EXPECT_NE(w, nullptr);
        if (!w) return nullptr;
        auto* edit = new XEdit(ProbeDesc(), w, Int_RECT(), ELEM_EDIT);
        w->elements.push_back(edit);
        Frames(2);
        const Int_RECT& r = edit->rect;
        simhost::input::click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        EXPECT_TRUE(edit->HasFocus());
        EXPECT_TRUE(XPLMHasKeyboardFocus(w->handle));
        return edit;
    }

    std::vector<std::string> events_;

    // The fixture's shell with windows that reach the shell's own callbacks.
    class CallbacksShell : public FixtureToolkitShell {
    public:
        XPLMWindowID CreateSimWindow(const WindowDesc& rec, Int_RECT& geo, int* minW, int* minH) override {
            return CreateWithCallbacks(rec, geo, minW, minH);
        }
    };
    CallbacksShell callbacksShell_;
    std::optional<ScopedSeam<ui::ShellPort>> callbacksSeam_;
};

TEST_F(WindowCallbacksTest, FirstDragsAreSmoothedAndStartAtThePressPoint) {
    XWindow* w = OpenProbe("XMap");
    ASSERT_NE(w, nullptr);
    const int x = 300, y = 600;
    EXPECT_EQ(g_l_mouse_handler(w->handle, x, y, xplm_MouseDown, nullptr), 1);
    g_l_mouse_handler(w->handle, x + 2, y, xplm_MouseDrag, nullptr);  // swallowed (< 3)
    g_l_mouse_handler(w->handle, x + 3, y, xplm_MouseDrag, nullptr);  // swallowed (1 from the last)
    EXPECT_EQ(GetDragState().last_x, x + 2);
    g_l_mouse_handler(w->handle, x + 4, y, xplm_MouseDrag, nullptr);  // passes, from the press point
    g_l_mouse_handler(w->handle, x + 5, y, xplm_MouseDrag, nullptr);  // 1 px: swallowed
    g_l_mouse_handler(w->handle, x + 6, y, xplm_MouseDrag, nullptr);  // passes
    g_l_mouse_handler(w->handle, x + 6, y, xplm_MouseUp, nullptr);
    std::vector<std::string> drags;
    for (const auto& e : events_)
        if (e.find("drag") != std::string::npos) drags.push_back(e);
    ASSERT_EQ(drags.size(), 2u) << testing::PrintToString(events_);
    EXPECT_NE(drags[0].find("drag " + std::to_string(x + 2)), std::string::npos);
    EXPECT_NE(drags[1].find("drag " + std::to_string(x + 6)), std::string::npos);
}

TEST_F(WindowCallbacksTest, PressReleasePressAllArrive) {
    XWindow* w = OpenProbe("XMap");
    ASSERT_NE(w, nullptr);
    g_l_mouse_handler(w->handle, 300, 600, xplm_MouseDown, nullptr);
    g_l_mouse_handler(w->handle, 300, 600, xplm_MouseUp, nullptr);
    Seconds(0.5);  // no double click
    g_l_mouse_handler(w->handle, 300, 600, xplm_MouseDown, nullptr);
    int downs = 0, ups = 0;
    for (const auto& e : events_) {
        downs += e.find("down") != std::string::npos;
        ups += e.find(" up ") != std::string::npos;
    }
    EXPECT_EQ(downs, 2);
    EXPECT_EQ(ups, 1);
}

TEST_F(WindowCallbacksTest, NullOrUnknownHandlesGiveTheDefaultResults) {
    EXPECT_EQ(g_l_mouse_handler(nullptr, 1, 1, xplm_MouseDown, nullptr), 1);
    EXPECT_EQ(g_r_mouse_handler(nullptr, 1, 1, xplm_MouseDown, nullptr), 1);
    EXPECT_EQ(g_handle_mouse_wheel(nullptr, 1, 1, 0, 1, nullptr), 1);
    int dummy = 0;
    auto unknown = reinterpret_cast<XPLMWindowID>(&dummy);
    EXPECT_EQ(g_l_mouse_handler(unknown, 1, 1, xplm_MouseDown, nullptr), 1);
    EXPECT_EQ(g_handle_mouse_wheel(unknown, 1, 1, 0, 1, nullptr), 0);
    EXPECT_EQ(g_handle_cursor(unknown, 1, 1, nullptr), xplm_CursorDefault);
    EXPECT_TRUE(events_.empty());
}

TEST_F(WindowCallbacksTest, RightButtonReachesTheWindowWheelAndKeysOnlyTheFront) {
    XWindow* back = OpenProbe("XMap");
    XWindow* front = OpenProbe("Notepad");
    ASSERT_NE(back, nullptr);
    ASSERT_NE(front, nullptr);
    XPLMBringWindowToFront(front->handle);
    ASSERT_FALSE(XPLMIsWindowInFront(back->handle));

    EXPECT_EQ(g_r_mouse_handler(back->handle, 300, 600, xplm_MouseDown, nullptr), 1);
    // A window of ours is opaque: the wheel stops there even unused.
    EXPECT_EQ(g_handle_mouse_wheel(back->handle, 300, 600, 0, 2, nullptr), 1);
    g_handle_key(back->handle, 'a', xplm_DownFlag, 'A', nullptr, 0);
    EXPECT_EQ(events_, std::vector<std::string>{"XMap rdown"});

    events_.clear();
    EXPECT_EQ(g_handle_mouse_wheel(front->handle, 300, 600, 0, 2, nullptr), 1);
    EXPECT_EQ(events_, std::vector<std::string>{"Notepad wheel 0 2"});

    events_.clear();
    for (XWindow* w : {back, front}) w->focusedElem = w->elements.back();
    g_handle_key(back->handle, 'a', xplm_DownFlag, 'A', nullptr, 0);
    g_handle_key(front->handle, 'a', xplm_DownFlag, 'A', nullptr, 0);
    EXPECT_EQ(events_, std::vector<std::string>{"Notepad key 97 8"});
}

TEST_F(WindowCallbacksTest, APointIsOnTopUnlessAnotherWindowInFrontCoversIt) {
    XWindow* back = OpenProbe("XMap");
    XWindow* front = OpenProbe("Notepad");
    ASSERT_TRUE(back && front);
    XPLMBringWindowToFront(front->handle);
    XPLMSetWindowGeometry(front->handle, 300, 700, 500, 500);
    struct Case {
        XPLMWindowID window;
        Int_POINT point;
        bool onTop;
    } cases[] = {
        {front->handle, {400, 600}, true},  // in front itself
        {back->handle, {400, 600}, false},  // covered, edges included
        {back->handle, {300, 500}, false},
        {back->handle, {500, 700}, false},
        {back->handle, {299, 600}, true},   // beside the front window
        {back->handle, {400, 701}, true},
        {nullptr, {400, 600}, false},       // a closing window has no handle
        {nullptr, {200, 600}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.point.x) + "," + std::to_string(c.point.y));
        EXPECT_EQ(ui::IsWindowOnTopAt(c.window, c.point), c.onTop);
    }
    // A hidden window covers nothing; a closed one is no longer looked at.
    XPLMSetWindowIsVisible(front->handle, 0);
    EXPECT_TRUE(ui::IsWindowOnTopAt(back->handle, {400, 600}));
    XPLMSetWindowIsVisible(front->handle, 1);
    g_close_window(front->handle);
    EXPECT_TRUE(ui::IsWindowOnTopAt(back->handle, {400, 600}));
}

// A window of another plug-in lying under ours.
struct WindowBelow {
    int wheels = 0;
    XPLMWindowID id = nullptr;

    static void Draw(XPLMWindowID, void*) {}
    static int Click(XPLMWindowID, int, int, XPLMMouseStatus, void*) { return 1; }
    static void Key(XPLMWindowID, char, XPLMKeyFlags, char, void*, int) {}
    static XPLMCursorStatus Cursor(XPLMWindowID, int, int, void*) { return xplm_CursorDefault; }
    static int Wheel(XPLMWindowID, int, int, int, int, void* ref) {
        ++static_cast<WindowBelow*>(ref)->wheels;
        return 1;
    }
    explicit WindowBelow(int l, int t, int r, int b) {
        XPLMCreateWindow_t p{};
        p.structSize = sizeof p;
        p.left = l, p.top = t, p.right = r, p.bottom = b;
        p.visible = 1;
        p.drawWindowFunc = Draw;
        p.handleMouseClickFunc = Click;
        p.handleRightClickFunc = Click;
        p.handleKeyFunc = Key;
        p.handleCursorFunc = Cursor;
        p.handleMouseWheelFunc = Wheel;
        p.refcon = this;
        p.decorateAsFloatingWindow = xplm_WindowDecorationNone;
        p.layer = xplm_WindowLayerFloatingWindows;
        id = XPLMCreateWindowEx(&p);
    }
    ~WindowBelow() { XPLMDestroyWindow(id); }
};

TEST_F(WindowCallbacksTest, WheelOverOurWindowDoesNotReachTheWindowBelow) {
    WindowBelow below(0, 1000, 1000, 0);
    XWindow* w = OpenProbe("XMap");
    ASSERT_NE(w, nullptr);
    XPLMBringWindowToFront(w->handle);
    events_.clear();
    EXPECT_EQ(simhost::input::wheel(300, 600, -1), w->handle);
    EXPECT_EQ(events_, std::vector<std::string>{"XMap wheel 0 -1"});
    EXPECT_EQ(below.wheels, 0);
    // Beside our window the wheel reaches it.
    EXPECT_EQ(simhost::input::wheel(900, 100, 1), below.id);
    EXPECT_EQ(below.wheels, 1);
}

TEST_F(WindowCallbacksTest, TypingIntoAnEditTakesEverythingFromTheKeyFlags) {
    XEdit* edit = OpenFocusedEdit();
    ASSERT_NE(edit, nullptr);
    simhost::input::type_text("Abc");
    EXPECT_EQ(edit->text, "Abc");
    simhost::input::type_text("#");
    simhost::input::type_text("$");
    EXPECT_EQ(edit->text, "Abc#$");
    win::SetClipboardText("x9");
    simhost::input::press_key('v', XPLM_VK_V, xplm_ControlFlag);
    EXPECT_EQ(edit->text, "Abc#$x9");
    // Ctrl+A then a key replaces the whole text; Ctrl+C copies it.
    simhost::input::press_key(1, XPLM_VK_A, xplm_ControlFlag);
    simhost::input::type_text("Q");
    simhost::input::press_key(3, XPLM_VK_C, xplm_ControlFlag);
    EXPECT_EQ(edit->text, "Q");
    EXPECT_EQ(win::GetClipboardText(), "Q");
    // Home and End move the caret; a typed "#" after Home is no End key.
    simhost::input::press_key(0, XPLM_VK_HOME);
    simhost::input::type_text("#");
    simhost::input::press_key(0, XPLM_VK_END);
    simhost::input::type_text("$");
    EXPECT_EQ(edit->text, "#Q$");
    win::SetClipboardText("");
}

TEST_F(WindowCallbacksTest, HeldKeysFollowTheKeyEvents) {
    XEdit* edit = OpenFocusedEdit();
    ASSERT_NE(edit, nullptr);
    simhost::input::key_event(0, xplm_DownFlag, XPLM_VK_END);
    EXPECT_EQ(GetKeyState(VK_END) & 0x8000, 0x8000);
    simhost::input::key_event('A', xplm_DownFlag | xplm_ShiftFlag | xplm_ControlFlag, XPLM_VK_A);
    EXPECT_TRUE(IsKeyHeld(XPLM_VK_A));
    EXPECT_TRUE(IsKeyHeld(VK_SHIFT));
    EXPECT_TRUE(IsKeyHeld(VK_CONTROL));
    EXPECT_FALSE(IsKeyHeld(VK_MENU));
    simhost::input::key_event('A', xplm_UpFlag, XPLM_VK_A);
    EXPECT_FALSE(IsKeyHeld(XPLM_VK_A));
    EXPECT_FALSE(IsKeyHeld(VK_SHIFT));
    EXPECT_FALSE(IsKeyHeld(VK_CONTROL));
    EXPECT_TRUE(IsKeyHeld(VK_END));
    // With the focus go the keys: their up events go elsewhere.
    simhost::input::lose_focus();
    EXPECT_FALSE(IsKeyHeld(VK_END));
    EXPECT_EQ(GetKeyState(-1), 0);
    EXPECT_EQ(GetKeyState(256), 0);
}

TEST_F(WindowCallbacksTest, FocusLostWithAZeroWindowIdReleasesTheEdit) {
    XEdit* edit = OpenFocusedEdit();
    ASSERT_NE(edit, nullptr);
    XWindow* w = edit->owner;
    simhost::input::lose_focus();
    EXPECT_FALSE(edit->HasFocus());
    EXPECT_EQ(w->focusedElem, nullptr);
    simhost::input::type_text("x");  // the simulator has the keyboard
    EXPECT_EQ(edit->text, "");
}

TEST_F(WindowCallbacksTest, LosingFocusReleasesEveryWindowsFocusWhateverTheId) {
    XWindow* a = OpenProbe("XMap");
    XWindow* b = OpenProbe("Notepad");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    for (XPLMWindowID id : {static_cast<XPLMWindowID>(nullptr), b->handle}) {
        for (XWindow* w : {a, b}) {
            w->elements.back()->SetFocus();
            w->focusedElem = w->elements.back();
        }
        events_.clear();
        g_handle_key(id, 0, 0, 0, nullptr, 1);
        int released = 0;
        for (const auto& e : events_) released += e.find("killfocus") != std::string::npos;
        EXPECT_EQ(released, 2) << testing::PrintToString(events_);
    }
}

TEST(KeyFilterTest, PassesDropsAndMapsKeys) {
    struct Case {
        const char* what;
        char key;
        XPLMKeyFlags flags;
        char vkey;
        KeyHeldState keys;
        bool passes;
        int code;
        int mods;
    };
    const KeyHeldState none{};
    KeyHeldState end{};
    end.end = true;
    KeyHeldState home{};
    home.home = true;
    const std::vector<Case> cases = {
        {"letter", 'a', xplm_DownFlag, 'A', none, true, 'a', xplm_DownFlag},
        {"capital", 'A', xplm_DownFlag | xplm_ShiftFlag, 'A', none, true, 'A', xplm_ShiftFlag},
        {"# typed stays a character", '#', xplm_DownFlag | xplm_ShiftFlag, '3', none, true, '#', 1},
        {"$ typed stays a character", '$', xplm_DownFlag | xplm_ShiftFlag, '4', none, true, '$', 1},
        {"End key", 0, xplm_DownFlag, XPLM_VK_END, end, true, 0x23, xplm_DownFlag},
        {"Home key", 0, xplm_DownFlag, XPLM_VK_HOME, home, true, 0x24, xplm_DownFlag},
        {"# while End is held stays #", '#', xplm_DownFlag, '3', end, true, '#', xplm_DownFlag},
        {"Ctrl+C", 3, xplm_DownFlag | xplm_ControlFlag, 'C', none, true, 3, 4},
        {"Ctrl+Shift+C", 3, xplm_DownFlag | xplm_ControlFlag | xplm_ShiftFlag, 'C', none, true, 3, 4},
        {"Ctrl+v lower case", 22, xplm_DownFlag | xplm_ControlFlag, 'v', none, true, 22, 4},
        {"Ctrl+B dropped", 2, xplm_DownFlag | xplm_ControlFlag, 'B', none, false, 2, 4},
        {"code 3 alone", 3, xplm_DownFlag, 0, none, false, 3, xplm_DownFlag},
        {"release alone", 'a', xplm_UpFlag, 'A', none, false, 0, 0},
        {"release with Shift", 'a', xplm_UpFlag | xplm_ShiftFlag, 'A', none, false, 0, 0},
        {"release with Alt", 'a', xplm_UpFlag | xplm_OptionAltFlag, 'A', none, false, 0, 0},
        {"release with Ctrl goes on", 'a', xplm_UpFlag | xplm_ControlFlag, 'A', none, true, 'a', 4},
        {"backspace", 8, xplm_DownFlag, XPLM_VK_BACK, none, true, 8, xplm_DownFlag},
        {"tab", 9, xplm_DownFlag, XPLM_VK_TAB, none, true, 9, xplm_DownFlag},
        {"line feed dropped", 10, xplm_DownFlag, 0, none, false, 10, xplm_DownFlag},
        {"return", 13, xplm_DownFlag, XPLM_VK_RETURN, none, true, 13, xplm_DownFlag},
        {"code 26 dropped", 26, xplm_DownFlag, 0, none, false, 26, xplm_DownFlag},
        {"escape", 27, xplm_DownFlag, XPLM_VK_ESCAPE, none, true, 27, xplm_DownFlag},
        {"arrow left", 28, xplm_DownFlag, XPLM_VK_LEFT, none, true, 28, xplm_DownFlag},
        {"high character", static_cast<char>(0xE4), xplm_DownFlag, 0, none, true, 0xE4, xplm_DownFlag},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        char code = 0;
        int mods = 0;
        EXPECT_EQ(FilterKey(c.key, c.flags, c.vkey, c.keys, code, mods), c.passes);
        if (!c.passes) continue;
        EXPECT_EQ(static_cast<unsigned char>(code), c.code);
        EXPECT_EQ(mods, c.mods);
    }
}

}  // namespace
