// The on-screen keyboard: key rows by language, caps, shift and numeric
// targets, the keys typed into the target, placement and closing.
#include "XPLMDefs.h"
#include "dialog_fixture.h"
#include "ui/widgets/key_button_bar.h"
#include "views/dialogs/keyboard_view.h"

namespace dialogtest {
namespace {

// The element being typed into: records the key events it gets. Made with
// Add, it belongs to its window.
class KeyTarget : public XElement {
public:
    KeyTarget(XWindow* owner, Int_RECT r, int offset, int32_t type = ELEM_EDIT)
        : XElement(ElementDesc{}, owner, r, type), offset_(offset) {
        rect = r;
        forcedFocus = true;
    }
    void OnKeyDown(char key, int flags, char vkey, int) override {
        typed += key;
        lastFlags = flags;
        lastVkey = vkey;
    }
    int GetKeyboardOffset() override { return offset_; }
    void Draw(Int_RECT) override {}
    std::string typed;
    int lastFlags = 0;
    char lastVkey = 0;

private:
    int offset_;
};

class KeyboardTest : public DialogTest {
protected:
    static KeyTarget& Add(XWindow* owner, Int_RECT r, int offset, int32_t type = ELEM_EDIT) {
        auto* t = new KeyTarget(owner, r, offset, type);
        owner->elements.push_back(t);
        return *t;
    }
    XKeyboardView* OpenFor(XWindow* owner, KeyTarget& target, bool memo) {
        if (memo) {
            owner->OpenScreenKeyboard(owner, target.GetKeyboardOffset(), {}, &target);
        } else {
            owner->OpenKeyboardByName("Keyboard", owner, {}, &target);
        }
        Frame();
        return dynamic_cast<XKeyboardView*>(owner->Keyboard());
    }
    static std::string Keys(XKeyboardView* kb, const char* row) {
        auto* bar = dynamic_cast<XKeyButtonBar*>(kb->FindElement(row));
        if (!bar) return "?";
        std::string out;
        for (const KeyButtonItem& k : bar->keys) out += (out.empty() ? "" : "|") + k.name;
        return out;
    }
};

TEST_F(KeyboardTest, KeyRowsByLanguageCapsShiftAndNumericTarget) {
    struct Case {
        int language;  // simulator language code: 3 German
        bool caps, shift, numeric;
        uint32_t separator;
        const char* number;
        const char* line1;
        const char* line3;
    };
    const Case cases[] = {
        {3, false, false, false, 1, "1|2|3|4|5|6|7|8|9|0|,|.", "q|w|e|r|t|z|u|i|o|p|Deg", "y|x|c|v|b|n|m|(|)|,|."},
        {3, true, false, false, 1, "1|2|3|4|5|6|7|8|9|0|,|.", "Q|W|E|R|T|Z|U|I|O|P|Deg", "Y|X|C|V|B|N|M|(|)|,|."},
        {0, false, false, false, 1, "1|2|3|4|5|6|7|8|9|0|,|.", "q|w|e|r|t|y|u|i|o|p|Deg", "z|x|c|v|b|n|m|(|)|,|."},
        {0, true, true, false, 1, "1|2|3|4|5|6|7|8|9|0|-|+", "Q|W|E|R|T|Y|U|I|O|P|?", "Z|X|C|V|B|N|M|<|>|;|:"},
        {3, false, true, false, 2, "1|2|3|4|5|6|7|8|9|0|-|+", "q|w|e|r|t|z|u|i|o|p|?", "y|x|c|v|b|n|m|<|>|;|:"},
        {0, false, false, true, 1, "1|2|3|4|5|6|7|8|9|0|,", "q|w|e|r|t|y|u|i|o|p|Deg", "z|x|c|v|b|n|m|(|)|,|."},
        {0, false, false, true, 2, "1|2|3|4|5|6|7|8|9|0|.", "q|w|e|r|t|y|u|i|o|p|Deg", "z|x|c|v|b|n|m|(|)|,|."},
        {0, false, true, true, 1, "1|2|3|4|5|6|7|8|9|0|-|+", "q|w|e|r|t|y|u|i|o|p|?", "z|x|c|v|b|n|m|<|>|;|:"},
    };
    OwnerWindow* owner = OpenOwner(800, 400);
    for (const Case& c : cases) {
        const std::string what = std::to_string(c.language) + (c.caps ? " caps" : "") + (c.shift ? " shift" : "") +
                                 (c.numeric ? " numeric " : " ") + std::to_string(c.separator);
        G_WRAPPER::SetLanguage(c.language);
        G_WRAPPER::SetWaehSeperator(c.separator);
        KeyTarget& target = Add(owner, Int_RECT(200, 300, 400, 270), 0);
        target.numericOnly = c.numeric;
        XKeyboardView* kb = OpenFor(owner, target, false);
        ASSERT_NE(kb, nullptr) << what;
        if (c.caps) kb->OnButtonClicked("caps");
        if (c.shift) kb->OnButtonClicked("shift_r");
        EXPECT_EQ(Keys(kb, "number_line"), c.number) << what;
        EXPECT_EQ(Keys(kb, "line_1"), c.line1) << what;
        EXPECT_EQ(Keys(kb, "line_2"), c.caps ? "A|S|D|F|G|H|J|K|L" : "a|s|d|f|g|h|j|k|l") << what;
        EXPECT_EQ(Keys(kb, "line_3"), c.line3) << what;
        // A numeric target works with the number row only.
        for (const char* n : {"line_1", "line_2", "line_3", "caps"})
            EXPECT_EQ(kb->FindElement(n)->IsDisabled(), c.numeric) << what << " " << n;
        kb->RequestClose(false);
        Frame();
    }
}

// Only a one-line edit narrows the keyboard to numbers; a memo with the
// same numeric mark keeps every row.
TEST_F(KeyboardTest, ANumericMemoKeepsEveryRow) {
    G_WRAPPER::SetLanguage(0);
    G_WRAPPER::SetWaehSeperator(1);
    OwnerWindow* owner = OpenOwner(800, 400);
    KeyTarget& memo = Add(owner, Int_RECT(200, 300, 600, 100), 140, ELEM_EDIT_MEMO);
    memo.numericOnly = true;
    XKeyboardView* kb = OpenFor(owner, memo, true);
    ASSERT_NE(kb, nullptr);
    EXPECT_EQ(Keys(kb, "number_line"), "1|2|3|4|5|6|7|8|9|0|,|.");
    EXPECT_EQ(Keys(kb, "line_1"), "q|w|e|r|t|y|u|i|o|p|Deg");
    for (const char* n : {"line_1", "line_2", "line_3", "caps"}) EXPECT_FALSE(kb->FindElement(n)->IsDisabled()) << n;
}

TEST_F(KeyboardTest, KeysGoToTheTargetAsKeyEvents) {
    OwnerWindow* owner = OpenOwner(800, 400);
    KeyTarget& target = Add(owner, Int_RECT(200, 300, 400, 270), 0);
    XKeyboardView* kb = OpenFor(owner, target, false);
    ASSERT_NE(kb, nullptr);
    for (const char* key : {"q", "Deg", "leer", "7", "tab", "delete", ""}) kb->OnButtonClicked(key);
    EXPECT_EQ(target.typed, std::string("qD 7\t\b "));
    EXPECT_EQ(target.lastFlags, 8);
    // Caps and shift stay on until pressed again; both shift keys blink together.
    kb->OnButtonClicked("shift_l");
    kb->OnButtonClicked("q");
    EXPECT_TRUE(kb->Shift());
    kb->OnButtonClicked("shift_r");
    EXPECT_FALSE(kb->Shift());
    // A physical key pressed on the keyboard reaches the target, with its
    // virtual key: Home comes as the code of '$'.
    kb->OnKeyDown('x', 8, 0);
    EXPECT_EQ(target.typed.back(), 'x');
    kb->OnKeyDown('$', 4, XPLM_VK_HOME);
    EXPECT_EQ(target.lastVkey, XPLM_VK_HOME);
    EXPECT_EQ(target.lastFlags, 4);
}

TEST_F(KeyboardTest, KeysOfTheRowsAreClickedInTheSimulator) {
    OwnerWindow* owner = OpenOwner(800, 400);
    KeyTarget& target = Add(owner, Int_RECT(200, 300, 400, 270), 0);
    XKeyboardView* kb = OpenFor(owner, target, false);
    ASSERT_NE(kb, nullptr);
    Frame();
    auto* bar = dynamic_cast<XKeyButtonBar*>(kb->FindElement("line_1"));
    ASSERT_NE(bar, nullptr);
    const Int_RECT k = bar->keys[1].rect;  // "w"
    simhost::input::click((k.left + k.right) / 2, (k.top + k.bottom) / 2);
    Frame();
    ClickElement(kb, "leer");
    EXPECT_EQ(target.typed, "w ");
}

TEST_F(KeyboardTest, EnterClosesForAnEditTypesALineBreakInAMemoAndWaitsInTheNotepadInVr) {
    OwnerWindow* owner = OpenOwner(800, 400);
    KeyTarget& edit = Add(owner, Int_RECT(200, 300, 400, 270), 0);
    XKeyboardView* kb = OpenFor(owner, edit, false);
    kb->OnButtonClicked("enter");
    Frame();
    EXPECT_EQ(owner->Keyboard(), nullptr);
    EXPECT_EQ(edit.typed, "");

    KeyTarget& memo = Add(owner, Int_RECT(200, 300, 600, 100), 140);
    kb = OpenFor(owner, memo, true);
    ASSERT_NE(kb, nullptr);
    EXPECT_EQ(kb->KeyboardOffset(), 140);
    kb->OnButtonClicked("enter");
    EXPECT_EQ(memo.typed, "\r");
    EXPECT_EQ(owner->Keyboard(), kb);
    kb->RequestClose(false);
    Frame();

    owner->windowName = "Notepad";
    simhost::set_int("sim/graphics/VR/enabled", 1);
    kb = OpenFor(owner, edit, false);
    ASSERT_NE(kb, nullptr);
    kb->OnButtonClicked("enter");
    kb->KillFocus();
    Frame();
    EXPECT_EQ(owner->Keyboard(), kb);
    EXPECT_EQ(edit.typed, "");
    // Out of VR the notepad's keyboard goes with the focus.
    simhost::set_int("sim/graphics/VR/enabled", 0);
    kb->KillFocus();
    Frame();
    EXPECT_EQ(owner->Keyboard(), nullptr);
}

TEST_F(KeyboardTest, APressElsewhereClosesItAndTheOwnerShrinksBack) {
    OwnerWindow* owner = OpenOwner(600, 300, 300, 800);
    const Int_RECT before = ui::GetWindowGeometry(owner->handle);
    KeyTarget& target = Add(owner, Int_RECT(400, 700, 600, 670), 0);
    XKeyboardView* kb = OpenFor(owner, target, false);
    ASSERT_NE(kb, nullptr);
    const Int_RECT grown = ui::GetWindowGeometry(owner->handle);
    EXPECT_LT(grown.left, before.left);
    EXPECT_LT(grown.bottom, before.bottom);
    // A press in the owner, away from the keyboard.
    simhost::input::click(before.right - 20, before.top - 60);
    Frame();
    EXPECT_EQ(owner->Keyboard(), nullptr);
    EXPECT_FALSE(target.HasFocus());
    const Int_RECT after = ui::GetWindowGeometry(owner->handle);
    EXPECT_EQ(after.left, before.left);
    EXPECT_EQ(after.right, before.right);
    EXPECT_EQ(after.top, before.top);
    EXPECT_EQ(after.bottom, before.bottom);
}

TEST_F(KeyboardTest, ATargetThatWentAwayGetsNoKeys) {
    OwnerWindow* owner = OpenOwner(800, 400);
    KeyTarget* target = &Add(owner, Int_RECT(200, 300, 400, 270), 0);
    XKeyboardView* kb = OpenFor(owner, *target, false);
    ASSERT_NE(kb, nullptr);
    owner->elements.erase(std::find(owner->elements.begin(), owner->elements.end(), target));
    delete target;
    kb->OnButtonClicked("q");
    kb->OnButtonClicked("caps");
    Frame();
    kb->RequestClose(false);
    Frame();
    EXPECT_EQ(owner->Keyboard(), nullptr);
}

TEST_F(KeyboardTest, PlacedUnderTheTargetAndCentredOnTheOwnerKeepingItsSize) {
    struct Case {
        int ownerWidth;
        int left;  // relative to the owner's left edge
    };
    for (const Case& c : {Case{600, -97}, Case{1000, 102}}) {
        OwnerWindow* owner = OpenOwner(c.ownerWidth, 300, 300, 800);
        const Int_RECT O = owner->winRect;
        KeyTarget& target = Add(owner, Int_RECT(400, 700, 600, 670), 0);
        XKeyboardView kb(owner, owner->clientRect, {}, &target, false);
        Int_RECT r = kb.CalcDialogRect(owner->clientRect);
        EXPECT_EQ(r.left - O.left, c.left) << c.ownerWidth;
        EXPECT_EQ(r.right - r.left, 795) << c.ownerWidth;
        EXPECT_EQ(r.top, 660) << c.ownerWidth;
        EXPECT_EQ(r.bottom, 660 - 265) << c.ownerWidth;

        // A memo: 140 below the top of the target (its press depth + 100).
        KeyTarget& memo = Add(owner, Int_RECT(400, 700, 600, 500), 140);
        XKeyboardView kbMemo(owner, owner->clientRect, 0u, {}, &memo, false);
        r = kbMemo.CalcDialogRect(owner->clientRect);
        EXPECT_EQ(r.top, 560) << c.ownerWidth;
        EXPECT_EQ(kbMemo.KeyboardOffset(), 140);

        // The notepad: centred on the target, at its bottom.
        XKeyboardView kbPad(owner, owner->clientRect, 0u, {}, &memo, true);
        r = kbPad.CalcDialogRect(owner->clientRect);
        EXPECT_EQ(r.left, 400 - 297) << c.ownerWidth;
        EXPECT_EQ(r.right, 600 + 297) << c.ownerWidth;
        EXPECT_EQ(r.top, 500) << c.ownerWidth;
        EXPECT_EQ(r.bottom, 235) << c.ownerWidth;
    }
}

}  // namespace
}  // namespace dialogtest
