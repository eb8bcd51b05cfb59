// The aircraft market dialog: its tab's two pages, the used-offer sub-view
// on page 2 and the twelve names each window finds among its own elements.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/layouts/buy_airplane_view_layout.h"
#include "ui/layouts/screen_dialog_layouts.h"
#include "ui/widgets/list.h"
#include "ui/widgets/tab.h"

namespace {

using layoutcheck::Creation;
using layoutcheck::CreatedWindow;
using layoutcheck::ColumnFields;
using layoutcheck::WindowOf;

constexpr int kUsedSubView = 14;  // record of buy_used_subview

Creation Build() { return screenlayouts::Create(screenlayouts::CaseOf("XBuyAirplaneView")); }

TEST(BuyAirplaneViewLayout, TabPagesAndTheUsedOfferSubView) {
    Creation c = Build();
    ASSERT_EQ(c.windows.size(), 2u);
    const CreatedWindow& dialog = WindowOf(c, -1);
    const CreatedWindow& used = WindowOf(c, kUsedSubView);
    EXPECT_EQ(used.makerName, "buy_used_subview");

    // The tab's children come first, the tab last; it is the frame's only
    // direct child.
    EXPECT_EQ(dialog.records,
              (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 1}));
    EXPECT_EQ(used.records,
              (std::vector<int>{15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26}));
    for (XElement* e : dialog.window->Elements()) {
        if (e->name == "map_switch_tab") continue;
        EXPECT_EQ(e->desc.parent, 1010) << e->name;
        EXPECT_EQ(e->desc.page, e->name == "buy_used_subview" ? 2 : 1) << e->name;
    }

    auto* tab = dynamic_cast<XTab*>(dialog.window->FindElement("map_switch_tab"));
    ASSERT_NE(tab, nullptr);
    ASSERT_EQ(tab->entries.size(), 2u);
    EXPECT_EQ(tab->entries[0].page, 1);
    EXPECT_EQ(tab->entries[1].page, 2);
    EXPECT_EQ(tab->CurrentPage(), 1);
    ASSERT_EQ(c.window->log.tabChanges.size(), 1u);
    EXPECT_EQ(c.window->log.tabChanges[0].tab, "map_switch_tab");
    EXPECT_EQ(c.window->log.tabChanges[0].window, -1);
    // The sub-view's walk ended before the dialog's.
    EXPECT_EQ(c.window->log.elementsCreated, (std::vector<int>{kUsedSubView, -1}));

    // Page 2 shows the sub-view, page 1 the new offers.
    XElement* sub = dialog.window->FindElement("buy_used_subview");
    XElement* newList = dialog.window->FindElement("airplane_list");
    EXPECT_FALSE(sub->IsOnActivePage());
    EXPECT_TRUE(newList->IsOnActivePage());
    tab->SelectPage(2);
    EXPECT_TRUE(sub->IsOnActivePage());
    EXPECT_FALSE(newList->IsOnActivePage());
}

TEST(BuyAirplaneViewLayout, EachWindowFindsItsOwnCopies) {
    Creation c = Build();
    const CreatedWindow& dialog = WindowOf(c, -1);
    const CreatedWindow& used = WindowOf(c, kUsedSubView);
    const char* names[] = {"aircraft_img",       "buy_airplane",      "credit_airplane",
                           "plane_name",         "buy_cond_powerplant", "buy_cond_electric",
                           "buy_cond_controls",  "buy_cond_gear",     "buy_cond_cabin",
                           "buy_cond_fuselage",  "next_upd_info",     "airplane_list"};
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(c.IndexOf(dialog.window->FindElement(names[i])), 2 + i);
        EXPECT_EQ(c.IndexOf(used.window->FindElement(names[i])), 15 + i);
    }
    EXPECT_EQ(used.window->FindElement("map_switch_tab"), nullptr);
    EXPECT_EQ(used.window->FindElement("buy_used_subview"), nullptr);
    // Both buttons of the sub-view carry id 2003; their names tell them apart.
    EXPECT_EQ(used.window->FindElement("buy_airplane")->desc.id, 2003);
    EXPECT_EQ(used.window->FindElement("credit_airplane")->desc.id, 2003);

    const std::vector<std::string> columns = {"plane_id",    "plane_name", "manufacturer", "buying_sum",
                                              "max_seats",   "max_weight", "max_payload",  "max_fuel",
                                              "cruise_speed", "max_speed"};
    EXPECT_EQ(ColumnFields(dialog, "airplane_list"), columns);
    EXPECT_EQ(ColumnFields(used, "airplane_list"), columns);
    auto* list = dynamic_cast<XList*>(used.window->FindElement("airplane_list"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->Columns()[3].tag, "[waeh]");
    EXPECT_EQ(list->Columns()[3].align, ALIGN_RIGHT);
    EXPECT_EQ(list->Columns()[8].tag, "Ind.Kt");
}

}  // namespace
