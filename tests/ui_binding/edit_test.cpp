// Edit fields: typing, caret keys, numeric-only input, upper case, the
// clipboard, and one value-changed call per change.
#include <gtest/gtest.h>

#include "binding_fixture.h"
#include "platform/win/clipboard.h"

namespace {

using namespace bindtest;
namespace in = simhost::input;

class EditTest : public BindingTest {
protected:
    void SetUp() override {
        BindingTest::SetUp();
        table_ = {
            Rec(11, 0, 0, ELEM_EDIT, "name", 100, 20, 200, 24),
            Rec(12, 0, 0, ELEM_EDIT, "price", 100, 60, 200, 24),
            Rec(13, 0, 0, ELEM_EDIT, "locked", 100, 100, 200, 24, false, false, true),
            End(),
        };
        table_[1].K = 1;
        win_ = new FleetWindow(table_.data());
        ASSERT_NE(testshell::Open(win_), nullptr);
        Frame();
    }

    XEdit* Edit(const char* n) { return dynamic_cast<XEdit*>(win_->FindElement(n)); }
    // Clicks into the field and puts the caret at the end.
    void Focus(const char* n) {
        Click(Edit(n));
        in::press_key(0, XPLM_VK_END);
        win_->log.clear();
    }

    std::vector<ElementDesc> table_;
    FleetWindow* win_ = nullptr;
};

TEST_F(EditTest, TypingBackspaceAndArrows) {
    Focus("name");
    in::type_text("abd");
    EXPECT_EQ(win_->log, (std::vector<std::string>{"changed name a", "changed name ab",
                                                   "changed name abd"}));
    in::press_key(28, XPLM_VK_LEFT);
    in::type_text("c");
    EXPECT_EQ(Edit("name")->text, "abcd");
    in::press_key(8, XPLM_VK_BACK);
    EXPECT_EQ(Edit("name")->text, "abd");
    in::press_key(0, XPLM_VK_HOME);
    in::type_text("#");  // a printable '#' is not the End key
    in::press_key(0, XPLM_VK_END);
    in::press_key(29, XPLM_VK_RIGHT);
    in::type_text("$");
    EXPECT_EQ(Edit("name")->text, "#abd$");
    EXPECT_EQ(win_->GetElementValue("name").GetText(2), "#abd$");
    // Caret moves alone change nothing.
    EXPECT_EQ(win_->Count("changed"), 7);
}

TEST_F(EditTest, NumericFieldTakesOnlyNumberCharacters) {
    Focus("price");
    in::type_text("1a2,5x");
    EXPECT_EQ(Edit("price")->text, "12,5");
    DataCont v = win_->GetElementValue("price");
    EXPECT_EQ(v.GetType(), DC_DOUBLE);
    EXPECT_DOUBLE_EQ(v.GetDouble(), 12.5);
    // A text that is no number yet gives an empty value.
    in::press_key('a', XPLM_VK_A, xplm_ControlFlag);
    in::type_text("-");
    EXPECT_EQ(win_->GetElementValue("price").GetType(), DC_UNDEFINED);
}

TEST_F(EditTest, UpperCaseConvertsLetters) {
    win_->SetEditUpperCase("name", true);
    Focus("name");
    in::type_text("eddf-1");
    EXPECT_EQ(Edit("name")->text, "EDDF-1");
}

TEST_F(EditTest, CopyAndPasteThroughTheClipboard) {
    Focus("name");
    in::type_text("KJFK");
    in::press_key('c', XPLM_VK_C, xplm_ControlFlag);
    EXPECT_EQ(win::GetClipboardText(), "KJFK");
    win::SetClipboardText("x9");
    Focus("price");
    in::press_key('v', XPLM_VK_V, xplm_ControlFlag);
    EXPECT_EQ(Edit("price")->text, "9");
    Focus("name");
    in::press_key('v', XPLM_VK_V, xplm_ControlFlag);
    EXPECT_EQ(Edit("name")->text, "KJFKx9");
    EXPECT_EQ(win_->log, (std::vector<std::string>{"changed name KJFKx9"}));
    in::press_key('x', XPLM_VK_X, xplm_ControlFlag);
    EXPECT_EQ(Edit("name")->text, "");
    EXPECT_EQ(win::GetClipboardText(), "KJFKx9");
}

TEST_F(EditTest, DisabledFieldIgnoresKeysAndEnterLeaves) {
    Click(Edit("locked"));
    in::type_text("x");
    EXPECT_EQ(Edit("locked")->text, "");
    Focus("name");
    EXPECT_TRUE(Edit("name")->HasFocus());
    in::press_key(13, XPLM_VK_RETURN);
    EXPECT_FALSE(Edit("name")->HasFocus());
}

TEST_F(EditTest, ValueSetByTheWindowShowsAndDoesNotNotify) {
    win_->SetElementValue("price", DataCont(3.14159));
    EXPECT_EQ(Edit("price")->text, "3,14");
    EXPECT_EQ(win_->Count("changed"), 0);
    // A typed key after a set value continues it.
    Focus("price");
    in::type_text("9");
    EXPECT_EQ(Edit("price")->text, "3,149");
}

// Typed bytes become UTF-8 text: Windows-1252 characters are converted, the
// bytes of a UTF-8 sequence make one character, and the caret keys step over
// a character as a whole.
TEST_F(EditTest, TypedBytesBecomeUtf8Characters) {
    const std::string emoji = "\xF0\x9F\x98\x80";
    struct Case {
        const char* name;
        std::string typed;
        std::string text;
    };
    const Case cases[] = {
        {"ascii", "Blue Air", "Blue Air"},
        {"windows-1252 letters", "K\xE4se Caf\xE9 \x80", "K\xC3\xA4se Caf\xC3\xA9 \xE2\x82\xAC"},
        {"utf-8 letters", "K\xC3\xA4se \xE2\x82\xAC", "K\xC3\xA4se \xE2\x82\xAC"},
        {"emoji", "a" + emoji + "b", "a" + emoji + "b"},
        {"undefined byte", "a\x81" "b", "ab"},
        {"broken sequence", "\xF0\x9F" "a", "\xC3\xB0\xC5\xB8" "a"},
        {"a lead byte at the end", "Caf\xE9", "Caf\xC3\xA9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Focus("name");
        in::press_key('a', XPLM_VK_A, xplm_ControlFlag);
        in::type_text(c.typed);
        EXPECT_EQ(Edit("name")->text, c.text);
        EXPECT_EQ(win_->GetElementValue("name").GetText(2), c.text);
    }
    Focus("name");
    in::press_key('a', XPLM_VK_A, xplm_ControlFlag);
    in::type_text("x" + emoji + "\xE4");
    in::press_key(28, XPLM_VK_LEFT);
    in::press_key(8, XPLM_VK_BACK);
    EXPECT_EQ(Edit("name")->text, "x\xC3\xA4");
    in::type_text(emoji);
    EXPECT_EQ(Edit("name")->text, "x" + emoji + "\xC3\xA4");
}

// A length limit counts characters: typing and pasting stop at it, a
// character that does not fit whole is not typed, and a value set from
// outside is shown whole.
TEST_F(EditTest, LengthLimitCountsCharacters) {
    const std::string emoji = "\xF0\x9F\x98\x80";
    win_->SetEditMaxLength("name", 5);
    struct Case {
        const char* name;
        std::string typed;
        std::string pasted;
        std::string text;
    };
    const Case cases[] = {
        {"typed past the limit", "abcdefgh", "", "abcde"},
        {"pasted past the limit", "ab", "cdefgh", "abcde"},
        {"multi-byte characters count once", "\xE4\xE4" + emoji + emoji + "\xE4" "x", "", "\xC3\xA4\xC3\xA4" + emoji + emoji + "\xC3\xA4"},
        {"a sequence at the limit", "abcd", emoji + emoji, "abcd" + emoji},
        {"a typed sequence past the limit", "abcde" + emoji, "", "abcde"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Focus("name");
        in::press_key('a', XPLM_VK_A, xplm_ControlFlag);
        in::type_text(c.typed);
        if (!c.pasted.empty()) {
            win::SetClipboardText(c.pasted);
            in::press_key('v', XPLM_VK_V, xplm_ControlFlag);
        }
        EXPECT_EQ(Edit("name")->text, c.text);
    }
    // Room made by a backspace takes a character again.
    in::press_key(8, XPLM_VK_BACK);
    in::type_text("z");
    EXPECT_EQ(Edit("name")->text, "abcdz");
    const std::string longName(40, 'n');
    win_->SetElementValue("name", DataCont(longName));
    EXPECT_EQ(Edit("name")->text, longName);
}

// Every special key acts alike with Ctrl, Alt or Shift held, and none types
// its code: Delete deletes the character after the caret.
TEST_F(EditTest, SpecialKeysActWithAnyModifierAndTypeNothing) {
    const std::string ae = "\xC3\xA4";  // ä
    struct Case {
        const char* name;
        char key;
        char vk;
        std::string text;  // after the key, then a typed "Z"
    };
    const Case cases[] = {
        {"delete", 127, XPLM_VK_DELETE, "xZy"},
        {"backspace", 8, XPLM_VK_BACK, "Z" + ae + "y"},
        {"left", 28, XPLM_VK_LEFT, "Zx" + ae + "y"},
        {"right", 29, XPLM_VK_RIGHT, "x" + ae + "Zy"},
        {"home", 0, XPLM_VK_HOME, "Zx" + ae + "y"},
        {"end", 0, XPLM_VK_END, "x" + ae + "yZ"},
        {"up", 30, XPLM_VK_UP, "xZ" + ae + "y"},
        {"down", 31, XPLM_VK_DOWN, "xZ" + ae + "y"},
        {"escape", 27, XPLM_VK_ESCAPE, "xZ" + ae + "y"},
        {"tab leaves the field", 9, XPLM_VK_TAB, "x" + ae + "y"},
        {"enter leaves the field", 13, XPLM_VK_RETURN, "x" + ae + "y"},
    };
    const struct {
        const char* name;
        XPLMKeyFlags flags;
    } modifiers[] = {{"alone", 0}, {"ctrl", xplm_ControlFlag}, {"alt", xplm_OptionAltFlag}, {"shift", xplm_ShiftFlag}};
    for (const Case& c : cases) {
        for (const auto& m : modifiers) {
            SCOPED_TRACE(std::string(c.name) + " " + m.name);
            win_->SetElementValue("name", DataCont("x" + ae + "y"));
            Focus("name");
            in::press_key(0, XPLM_VK_HOME);
            in::press_key(29, XPLM_VK_RIGHT);
            in::press_key(c.key, c.vk, m.flags);
            in::type_text("Z");
            EXPECT_EQ(Edit("name")->text, c.text);
        }
    }
    // Delete at the end deletes nothing; after Ctrl+A everything.
    Focus("name");
    in::press_key(127, XPLM_VK_DELETE);
    EXPECT_EQ(Edit("name")->text, "x" + ae + "y");
    in::press_key('a', XPLM_VK_A, xplm_ControlFlag);
    in::press_key(127, XPLM_VK_DELETE);
    EXPECT_EQ(Edit("name")->text, "");
}

// A character typed with AltGr (which may bring the Ctrl flag), Alt or
// Shift is typed; a Ctrl combination, a control byte, DEL and the C1
// characters never are, typed or pasted.
TEST_F(EditTest, AltGrCharactersTypeAndControlCharactersNever) {
    const XPLMKeyFlags altGr = xplm_ControlFlag | xplm_OptionAltFlag;
    Focus("name");
    in::press_key('@', XPLM_VK_Q, altGr);
    in::press_key('{', XPLM_VK_7, altGr);
    in::press_key(static_cast<char>(0xE2), XPLM_VK_E, altGr);  // € as its UTF-8 bytes
    in::press_key(static_cast<char>(0x82), XPLM_VK_E, altGr);
    in::press_key(static_cast<char>(0xAC), XPLM_VK_E, altGr);
    in::press_key(static_cast<char>(0x80), XPLM_VK_E, altGr);  // € in Windows-1252
    in::press_key('@', XPLM_VK_L, xplm_OptionAltFlag);
    in::press_key('@', XPLM_VK_2, xplm_ShiftFlag);
    EXPECT_EQ(Edit("name")->text, "@{\xE2\x82\xAC\xE2\x82\xAC@@");

    XEdit* e = Edit("name");
    const std::string before = e->text;
    e->OnKeyDown('b', 4, XPLM_VK_B);  // Ctrl+B with its letter
    e->OnKeyDown(2, 4, XPLM_VK_B);
    e->OnKeyDown('1', 4, XPLM_VK_1);
    e->OnKeyDown(0x7F, 8, 0);  // DEL without a virtual key deletes after the caret: nothing here
    e->OnKeyDown(static_cast<char>(0xC2), 8, 0);  // U+0085, a C1 control
    e->OnKeyDown(static_cast<char>(0x85), 8, 0);
    for (char c = 1; c < 27; ++c) {
        if (c != 8 && c != 9 && c != 13) e->OnKeyDown(c, 8, 0);  // not Backspace, Tab, Enter
    }
    EXPECT_EQ(e->text, before);

    win::SetClipboardText("a\x7F" "b\xC2\x85" "c\x01" "d");
    in::press_key('v', XPLM_VK_V, xplm_ControlFlag);
    EXPECT_EQ(e->text, before + "abcd");
}

// A one-line field holds no control of the direction or the lines: typed
// or pasted, each is dropped as a control character is, the text around it
// kept.
TEST_F(EditTest, DirectionAndLineControlsAreNeverTaken) {
    const char* const controls[] = {
        "\xD8\x9C",                                                  // U+061C
        "\xE2\x80\x8E", "\xE2\x80\x8F",                              // U+200E, U+200F
        "\xE2\x80\xAA", "\xE2\x80\xAB", "\xE2\x80\xAC", "\xE2\x80\xAD", "\xE2\x80\xAE",  // U+202A-U+202E
        "\xE2\x81\xA6", "\xE2\x81\xA7", "\xE2\x81\xA8", "\xE2\x81\xA9",          // U+2066-U+2069
        "\xE2\x80\xA8", "\xE2\x80\xA9",                              // U+2028, U+2029
    };
    XEdit* e = Edit("name");
    for (const char* c : controls) {
        SCOPED_TRACE(c);
        e->text.clear();
        e->caret = 0;
        Focus("name");
        in::type_text(std::string("a") + c + "b");
        EXPECT_EQ(e->text, "ab");
        win::SetClipboardText(std::string("c") + c + "d");
        in::press_key('v', XPLM_VK_V, xplm_ControlFlag);
        EXPECT_EQ(e->text, "abcd");
    }
}

// A registration field keeps to the bytes the simulator holds, cut on a
// character boundary.
TEST_F(EditTest, ByteLimitKeepsWholeCharacters) {
    win_->SetEditMaxBytes("name", 5);
    Focus("name");
    in::type_text("abcd\xC3\x84");  // "Ä" would end past byte 5
    EXPECT_EQ(Edit("name")->text, "abcd");
    in::press_key(8, XPLM_VK_BACK);
    in::press_key(8, XPLM_VK_BACK);
    in::type_text("\xC4");  // Windows-1252 "Ä", two bytes as UTF-8
    in::type_text("x");
    EXPECT_EQ(Edit("name")->text, "ab\xC3\x84x");
}

}  // namespace
