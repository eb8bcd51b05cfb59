// Combo boxes: items by element id, the drop-down list in the top layer,
// picks and their hooks, numeric and text values, list columns that show
// item texts.
#include <gtest/gtest.h>

#include "binding_fixture.h"
#include "simhost/screenshot_host.h"
#include "ui/colors.h"
#include "ui/widgets/combo_list.h"

namespace {

using namespace bindtest;

class ComboTest : public BindingTest {
protected:
    void SetUp() override {
        BindingTest::SetUp();
        table_ = {
            Rec(10, 0, 0, ELEM_LIST, "fleet_list", 10, 10, 470, 120),
            Rec(13, 0, 0, ELEM_COMBO, "type_id", 100, 150, 150, 24),
            Rec(15, 0, 0, ELEM_COMBO, "colour", 300, 150, 150, 24),
            Rec(16, 0, 0, ELEM_EDIT, "under", 100, 176, 150, 24),
            End(),
        };
        sub_ = {Column(10, 0, "name", ""), Column(10, 0, "type_id", ""), SubEnd()};
        win_ = new FleetWindow(table_.data(), sub_.data());
        win_->comboId = 13;
        win_->comboItems = {Item(1, "Piston"), Item(2, "Turboprop"), Item(3, "Jet", true)};
        ASSERT_NE(testshell::Open(win_), nullptr);
        Frame();
    }

    XCombo* Combo(const char* n) { return dynamic_cast<XCombo*>(win_->FindElement(n)); }
    XComboList* Open(XCombo* c) {
        Click(c);
        Frame();
        return dynamic_cast<XComboList*>(win_->comboList);
    }

    std::vector<ElementDesc> table_;
    std::vector<SubElementDesc> sub_;
    FleetWindow* win_ = nullptr;
};

TEST_F(ComboTest, ItemsAreAskedByElementIdOnce) {
    XCombo* c = Combo("type_id");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->items.size(), 3u);
    EXPECT_TRUE(c->IsNumeric());
    EXPECT_EQ(win_->comboLoads, 1);
    Frame();
    EXPECT_EQ(win_->comboLoads, 1);
    win_->comboItems.push_back(Item(4, "Helicopter"));
    win_->ReloadComboData("type_id");
    EXPECT_EQ(c->items.size(), 4u);
    // Another id gets no items of this one.
    EXPECT_TRUE(Combo("colour")->items.empty());
}

TEST_F(ComboTest, DropDownOpensBelowAndAPickNotifiesInOrder) {
    XCombo* c = Combo("type_id");
    XComboList* list = Open(c);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->rect.top, c->rect.bottom);
    EXPECT_EQ(list->rect.left, c->rect.left);
    EXPECT_EQ(list->rect.right, c->rect.right);
    EXPECT_EQ(list->rect.top - list->rect.bottom, 3 * list->RowHeight());

    // Drawn above the elements: the first item's face covers the edit below
    // the combo.
    ASSERT_TRUE(win_->FindElement("under")->rect.IsInside(Center(list->ItemRect(0))));
    Int_POINT inside = Center(list->ItemRect(0));
    uint32_t px = simhost::screenshot::pixel(inside.x, inside.y);
    Int_COLOR back = GetColorButtonBack();
    EXPECT_EQ(px >> 24, static_cast<uint32_t>(back.red));

    win_->log.clear();
    Int_POINT p = Center(list->ItemRect(1));
    simhost::input::click(p.x, p.y);
    EXPECT_EQ(win_->comboList, nullptr);
    EXPECT_EQ(win_->log, (std::vector<std::string>{"combo type_id 2", "changed type_id 2"}));
    EXPECT_EQ(win_->GetElementValue("type_id").GetType(), DC_INT);
    EXPECT_EQ(win_->GetElementValue("type_id").GetInt(), 2);
    EXPECT_TRUE(win_->changed);
}

TEST_F(ComboTest, DisabledItemCannotBePicked) {
    XComboList* list = Open(Combo("type_id"));
    ASSERT_NE(list, nullptr);
    win_->log.clear();
    Int_POINT p = Center(list->ItemRect(2));
    simhost::input::click(p.x, p.y);
    EXPECT_TRUE(win_->log.empty());
    EXPECT_EQ(win_->comboList, list);
    EXPECT_EQ(win_->GetElementValue("type_id").GetType(), DC_UNDEFINED);
}

TEST_F(ComboTest, PressOutsideOrEscapeClosesTheList) {
    XCombo* c = Combo("type_id");
    ASSERT_NE(Open(c), nullptr);
    win_->log.clear();
    simhost::input::click(c->rect.left - 50, c->rect.bottom + 5);
    EXPECT_EQ(win_->comboList, nullptr);
    EXPECT_TRUE(win_->log.empty());
    ASSERT_NE(Open(c), nullptr);
    simhost::input::press_key(27, XPLM_VK_ESCAPE);
    EXPECT_EQ(win_->comboList, nullptr);
}

TEST_F(ComboTest, TextComboGivesItsText) {
    win_->comboId = 15;
    win_->comboItems = {Item(0, "red"), Item(0, "green")};
    XCombo* c = Combo("colour");
    c->LoadItems();
    EXPECT_FALSE(c->IsNumeric());
    win_->SetElementValue("colour", DataCont("green"));
    EXPECT_EQ(win_->GetElementValue("colour").GetText(2), "green");
    win_->SetElementValue("colour", DataCont("blue"));
    EXPECT_EQ(win_->GetElementValue("colour").GetType(), DC_UNDEFINED);
}

TEST_F(ComboTest, NumericComboGivesNothingForZero) {
    win_->SetElementValue("type_id", DataCont(0));
    EXPECT_EQ(win_->GetElementValue("type_id").GetType(), DC_UNDEFINED);
    win_->SetElementValue("type_id", DataCont(1));
    EXPECT_EQ(win_->GetElementValue("type_id").GetInt(), 1);
    EXPECT_EQ(Combo("type_id")->SelectedText(), "Piston");
}

TEST_F(ComboTest, ListColumnNamedLikeTheComboShowsItemTexts) {
    ASSERT_EQ(win_->LoadDBData(), 1);
    ASSERT_TRUE(WaitLoaded(win_));
    auto* list = dynamic_cast<XList*>(win_->FindElement("fleet_list"));
    ASSERT_EQ(list->RowCount(), 4);
    EXPECT_EQ(list->CellText(0, 1), "Piston");
    EXPECT_EQ(list->CellText(1, 1), "Turboprop");
    EXPECT_EQ(list->CellText(3, 1), "Jet");
    // The current record sets the combo too.
    EXPECT_EQ(Combo("type_id")->SelectedText(), "Piston");
}

TEST_F(ComboTest, ListOpensAboveWhenThereIsNoRoomBelow) {
    std::vector<ElementDesc> t = {Rec(13, 0, 0, ELEM_COMBO, "type_id", 10, 330, 150, 24), End()};
    auto* w = new FleetWindow(t.data());
    w->comboId = 13;
    w->comboItems = {Item(1, "A"), Item(2, "B"), Item(3, "C"), Item(4, "D")};
    ASSERT_NE(testshell::Open(w), nullptr);
    Frame();
    XElement* c = w->FindElement("type_id");
    Click(c);
    auto* list = dynamic_cast<XComboList*>(w->comboList);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->rect.bottom, c->rect.top);
}

}  // namespace
