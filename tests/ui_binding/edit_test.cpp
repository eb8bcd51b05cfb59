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

}  // namespace
