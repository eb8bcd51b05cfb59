// Tabs switch pages on a click and show only the current page's children.
#include <gtest/gtest.h>

#include "simhost/input_host.h"
#include "ui/widgets/tab.h"
#include "ui_fixture.h"

namespace {

using namespace uitest;

class TabTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        table_ = {
            Rec(20, 0, 0, ELEM_TAB, "tabs", 0, 0, 100, 0, true, true),
            Rec(1, 20, 1, ELEM_BUTTON, "p1btn", 10, 10, 80, 25),
            Rec(1, 20, 2, ELEM_BUTTON, "p2btn", 10, 10, 80, 25),
            End(),
        };
        sub_ = {Sub(20, 1, 0), Sub(20, 2, 0), Sub(20, 3, 30001), Sub(20, 4, 0, "[sperr]"),
                Sub(0, 0, 0, "", nullptr)};
        win_ = new HookWindow(table_.data(), sub_.data());
        testshell::Open(win_);
        Frame();
        tab_ = dynamic_cast<XTab*>(win_->FindElement("tabs"));
        ASSERT_NE(tab_, nullptr);
        ASSERT_EQ(tab_->entries.size(), 4u);
    }
    void ClickEntry(int i) {
        Int_POINT p = Center(tab_->entries[static_cast<size_t>(i)].rect);
        simhost::input::click(p.x, p.y);
        Frame();
    }

    std::vector<ElementDesc> table_;
    std::vector<SubElementDesc> sub_;
    HookWindow* win_ = nullptr;
    XTab* tab_ = nullptr;
};

TEST_F(TabTest, ClickOnAnotherPageSwitchesAndShowsItsChildren) {
    EXPECT_EQ(win_->log, (std::vector<std::string>{"tab tabs 1 0"}));
    win_->log.clear();
    Int_POINT button = Center(win_->FindElement("p1btn")->rect);

    ClickEntry(1);
    EXPECT_EQ(tab_->CurrentPage(), 2);
    EXPECT_EQ(win_->log, (std::vector<std::string>{"tab tabs 2 1"}));
    EXPECT_EQ(testshell::Sounds(), (std::vector<std::string>{"butt_down.wav", "butt_up.wav"}));

    // Same place, now the page 2 button answers.
    win_->log.clear();
    simhost::input::click(button.x, button.y);
    EXPECT_EQ(win_->log, (std::vector<std::string>{"click p2btn"}));

    // A click on the current page's entry changes nothing.
    win_->log.clear();
    ClickEntry(1);
    EXPECT_TRUE(win_->log.empty());
}

TEST_F(TabTest, HeadingsAndLockedPagesIgnoreClicks) {
    win_->log.clear();
    testshell::Sounds().clear();
    ClickEntry(2);
    ClickEntry(3);
    EXPECT_EQ(tab_->CurrentPage(), 1);
    EXPECT_TRUE(win_->log.empty());
    EXPECT_TRUE(testshell::Sounds().empty());
    EXPECT_TRUE(tab_->entries[2].heading);
    EXPECT_TRUE(tab_->entries[3].locked);
}

TEST_F(TabTest, PageAreaAndMarks) {
    // Entries in a column of w = 100 px; pages right of it with a 4 px gap.
    Int_RECT r = tab_->rect;
    EXPECT_EQ(tab_->entries[0].rect.right - tab_->entries[0].rect.left, 100);
    EXPECT_EQ(tab_->entries[1].rect.top, r.top - 25);
    EXPECT_EQ(tab_->PageArea().left, r.left + 104);
    Int_RECT b = win_->FindElement("p1btn")->rect;
    EXPECT_EQ(b.left, r.left + 104 + 10);

    XTab::Entry sales;
    sales.page = 8;
    tab_->entries.push_back(sales);
    tab_->MarkSalesPage();
    EXPECT_TRUE(tab_->entries.back().marked);
}

// A tab whose entries are a heading and a locked page still starts on page 1
// and shows its page 1 children; a child with page 0 is never laid out, but
// counts as on the current page.
class TabPages : public WindowTest {};

TEST_F(TabPages, NoSelectableEntryAndAChildWithoutPage) {
    std::vector<ElementDesc> table = {
        Rec(20, 0, 0, ELEM_TAB, "tabs", 0, 0, 100, 0, true, true),
        Rec(1, 20, 1, ELEM_BUTTON, "first", 10, 10, 80, 25),
        Rec(1, 20, 0, ELEM_BUTTON, "nopage", 10, 50, 80, 25),
        End(),
    };
    std::vector<SubElementDesc> sub = {Sub(20, 0, 30001), Sub(20, 1, 0, "[sperr]"), Sub(0, 0, 0, "", nullptr)};
    auto* win = new HookWindow(table.data(), sub.data());
    testshell::Open(win);
    Frame();
    Frame();
    auto* tab = dynamic_cast<XTab*>(win->FindElement("tabs"));
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->CurrentPage(), 1);
    const Int_RECT page = tab->PageArea();

    XElement* first = win->FindElement("first");
    EXPECT_TRUE(first->IsOnActivePage());
    EXPECT_EQ(first->rect.left, page.left + 10);
    EXPECT_EQ(first->rect.right - first->rect.left, 80);

    // Still the area it was built with: nothing drew it.
    XElement* nopage = win->FindElement("nopage");
    EXPECT_TRUE(nopage->IsOnActivePage());
    EXPECT_EQ(nopage->rect.left, page.left);
    EXPECT_EQ(nopage->rect.right, page.right);
}

}  // namespace
