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

}  // namespace
