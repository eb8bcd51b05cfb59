// The table checks on small broken tables, and the creation walk.
#include "ui/layouts/layout_check.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ui/layouts/layout_rows.h"

namespace {

using layoutcheck::Finding;
using layoutcheck::Rule;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using layouts::EndRow;
using layouts::SubEndRow;

// A record of one size at (5, 5), no text.
ElementDesc R(int id, int parent, int page, int type, const char* name) {
    return layouts::Row(name, type, id, parent, page, 5, 5, 100, 30, 0, 0, layouts::F_NONE, ALIGN_LEFT, "", 2);
}

SubElementDesc S(int owner, int index, int textId) { return layouts::SubRow(owner, index, textId, "", "", ALIGN_LEFT); }

// A sound fixture: a tab with two pages, a sub-view on page 2 holding a list.
ElementDesc Good[] = {
    R(1, 0, 0, ELEM_TEXT, "title"),   R(20, 0, 0, ELEM_TAB, "tabs"),   R(1, 20, 1, ELEM_EDIT, "one"),
    R(30, 20, 2, ELEM_SUBVIEW, "sv"), R(40, 30, 0, ELEM_LIST, "rows"), EndRow(),
};
const SubElementDesc GoodSub[] = {S(20, 1, 10), S(20, 2, 11), S(40, 0, 12), SubEndRow()};

layoutcheck::TableSpec Spec(std::span<const ElementDesc> el, std::span<const SubElementDesc> sub) {
    layoutcheck::TableSpec s;
    s.name = "fixture";
    s.elements = el;
    s.subs = sub;
    s.records = 6;
    s.subRecords = 4;
    s.rowsPerOwner = {{20, 2}, {40, 1}};
    return s;
}

std::vector<std::pair<Rule, int>> Keys(const std::vector<Finding>& f) {
    std::vector<std::pair<Rule, int>> out;
    for (const Finding& x : f) out.emplace_back(x.rule, x.at);
    return out;
}

TEST(LayoutCheck, SoundTablePasses) { EXPECT_THAT(layoutcheck::CheckTable(Spec(Good, GoodSub)), IsEmpty()); }

TEST(LayoutCheck, CatchesBrokenTables) {
    struct Case {
        const char* what;
        std::vector<ElementDesc> el;
        std::vector<SubElementDesc> sub;
        std::vector<std::pair<Rule, int>> expected;
    };
    std::vector<ElementDesc> good(std::begin(Good), std::end(Good));
    std::vector<SubElementDesc> goodSub(std::begin(GoodSub), std::end(GoodSub));

    std::vector<Case> cases;
    {
        auto el = good;
        el.back() = R(2, 0, 0, ELEM_TEXT, "tail");  // terminator replaced by a real record
        cases.push_back({"missing terminator", el, goodSub, {{Rule::Terminator, 5}}});
    }
    {
        auto el = good;
        el[2].end = nullptr;  // a second terminator in the middle
        cases.push_back({"early terminator", el, goodSub, {{Rule::Terminator, 2}}});
    }
    {
        auto el = good;
        el[2].parent = 21;
        cases.push_back({"orphan parent", el, goodSub, {{Rule::OrphanParent, 2}}});
    }
    {
        auto el = good;
        el.insert(el.begin() + 1, R(7, 0, 0, ELEM_TEXT, "extra"));
        cases.push_back({"wrong record count", el, goodSub, {{Rule::RecordCount, 7}}});
    }
    {
        auto sub = goodSub;
        sub.insert(sub.begin(), S(20, 3, 13));
        cases.push_back({"wrong row count", good, sub, {{Rule::SubRowCount, 5}, {Rule::RowsPerOwner, 20}}});
    }
    {
        auto sub = goodSub;
        sub.back() = S(40, 0, 14);
        cases.push_back({"sub table without terminator",
                         good,
                         sub,
                         {{Rule::SubTerminator, 3}, {Rule::RowsPerOwner, 40}}});
    }
    {
        auto sub = goodSub;
        sub[2].owner = 41;
        cases.push_back({"rows of no list",
                         good,
                         sub,
                         {{Rule::SubOwnerUnknown, 41}, {Rule::RowsPerOwner, 40}, {Rule::RowsPerOwner, 41}}});
    }
    {
        auto el = good;
        el[4] = R(20, 30, 0, ELEM_SUBVIEW, "twin");  // a second container with id 20
        cases.push_back({"shared container id",
                         el,
                         goodSub,
                         {{Rule::SharedContainerId, 4}, {Rule::SubOwnerUnknown, 40}}});
    }
    {
        auto el = good;
        el[4].parent = 20;  // the sub-view loses its only child
        el[4].page = 0;     // and the list sits on the tab without a page
        cases.push_back({"empty sub-view, tab child on page 0",
                         el,
                         goodSub,
                         {{Rule::TabChildWithoutPage, 4}, {Rule::EmptyContainer, 3}}});
    }

    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto spec = Spec(c.el, c.sub);
        auto keys = Keys(layoutcheck::CheckTable(spec));
        std::sort(keys.begin(), keys.end());
        std::sort(c.expected.begin(), c.expected.end());
        EXPECT_EQ(keys, c.expected);
    }
}

TEST(LayoutCheck, ExceptionsAllowFindingsAndMustBeUsed) {
    ElementDesc dialog[] = {
        R(950, 65, 0, ELEM_SUBVIEW, "messagebox"),
        R(1, 950, 0, ELEM_BUTTON, "ok"),
        R(1, 77, 0, ELEM_TEXT, "never"),
        EndRow(950),
    };
    layoutcheck::TableSpec s;
    s.name = "dialog";
    s.elements = dialog;
    s.records = 4;
    EXPECT_EQ(Keys(layoutcheck::CheckTable(s)),
              (std::vector<std::pair<Rule, int>>{{Rule::OrphanParent, 0}, {Rule::OrphanParent, 2}}));

    s.dialog = true;
    s.exceptions = {{Rule::OrphanParent, 2, "parent 77 is no container: never created"}};
    EXPECT_THAT(layoutcheck::CheckTable(s), IsEmpty());

    s.exceptions.push_back({Rule::EmptyContainer, 0, "stale"});
    EXPECT_EQ(Keys(layoutcheck::CheckTable(s)),
              (std::vector<std::pair<Rule, int>>{{Rule::UnusedException, 0}}));

    ElementDesc notFramed[] = {R(1, 0, 0, ELEM_TEXT, "x"), EndRow()};
    layoutcheck::TableSpec n;
    n.name = "not framed";
    n.elements = notFramed;
    n.records = 2;
    n.dialog = true;
    EXPECT_EQ(Keys(layoutcheck::CheckTable(n)), (std::vector<std::pair<Rule, int>>{{Rule::DialogFrame, 0}}));
}

TEST(LayoutCheck, CreationWalkListsWindowsRecordsAndHooks) {
    auto c = layoutcheck::CreateInTestWindow(Good, GoodSub, 0, 600, 400);
    ASSERT_EQ(c.windows.size(), 2u);
    EXPECT_EQ(c.ElementCount(), 5u);

    const auto* top = c.WindowOf(-1);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->names, (std::vector<std::string>{"title", "one", "sv", "tabs"}));
    EXPECT_EQ(top->records, (std::vector<int>{0, 2, 3, 1}));

    const auto* sv = c.WindowOf(3);
    ASSERT_NE(sv, nullptr);
    EXPECT_EQ(sv->makerName, "sv");
    EXPECT_EQ(sv->records, (std::vector<int>{4}));
    EXPECT_EQ(c.IndexOf(sv->window->FindElement("rows")), 4);
    EXPECT_EQ(c.IndexOf(top->window->FindElement("rows")), -1);

    ASSERT_EQ(c.window->log.tabChanges.size(), 1u);
    const auto& tc = c.window->log.tabChanges[0];
    EXPECT_EQ(tc.window, -1);
    EXPECT_EQ(tc.tab, "tabs");
    EXPECT_EQ(tc.newPage, 1);
    EXPECT_EQ(tc.oldPage, 0);
    EXPECT_EQ(tc.listSize, 1u);  // only "title" existed
    // The sub-view finished before the test window.
    EXPECT_EQ(c.window->log.elementsCreated, (std::vector<int>{3, -1}));
    // The walk ran over a copy: the table itself is unchanged.
    EXPECT_STREQ(Good[2].end, "");
}

TEST(LayoutCheck, CreationWalkWithDialogParent) {
    ElementDesc dialog[] = {
        R(950, 65, 0, ELEM_SUBVIEW, "messagebox"),
        R(1, 950, 0, ELEM_BUTTON, "ok"),
        EndRow(950),
    };
    auto c = layoutcheck::CreateInTestWindow(dialog, nullptr, 950, 300, 200);
    ASSERT_EQ(c.windows.size(), 1u);
    EXPECT_EQ(c.windows[0].names, (std::vector<std::string>{"ok"}));
    EXPECT_EQ(c.windows[0].records, (std::vector<int>{1}));
}

}  // namespace
