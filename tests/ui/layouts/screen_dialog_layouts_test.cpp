// The start-up screen, information window, online view, aircraft trade,
// notice, loan, keyboard and employee tables: the table checks, the walk
// each class makes, dialog frames and terminators, captions in both
// languages and the names the classes look up that the tables lack.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/language.h"
#include "ui/layouts/layout_fixture.h"
#include "ui/layouts/screen_dialog_layouts.h"

namespace {

using layoutcheck::Creation;
using layoutcheck::CreatedWindow;
using screenlayouts::Cases;
using screenlayouts::CaseOf;
using screenlayouts::LayoutCase;

std::size_t CountNamed(const Creation& c, const std::string& name) {
    std::size_t n = 0;
    for (const CreatedWindow& w : c.windows) {
        for (const std::string& s : w.names) n += s == name;
    }
    return n;
}

TEST(ScreenDialogLayouts, EveryTablePassesTheChecksAndCreatesItsCount) {
    ASSERT_EQ(Cases().size(), 27u);
    for (const LayoutCase& lc : Cases()) {
        SCOPED_TRACE(lc.name);
        EXPECT_THAT(layoutcheck::CheckTable(lc.Spec()), ::testing::IsEmpty());

        // Rows leave the bindings empty; only edits carry a tag.
        for (std::size_t i = 0; i + 1 < lc.elements.size(); ++i) {
            const ElementDesc& d = lc.elements[i];
            EXPECT_EQ(d.db, DB_UNDEF) << i;
            for (const char* s : {d.from, d.where, d.order, d.group, d.sixth}) EXPECT_STREQ(s, "") << i;
            if (d.select[0] != '\0') {
                EXPECT_EQ(d.type, ELEM_EDIT) << i;
            }
        }

        Creation c = screenlayouts::Create(lc);
        EXPECT_EQ(c.ElementCount(), lc.created);
        for (const CreatedWindow& w : c.windows) {
            for (int r : w.records) {
                EXPECT_GT(r, lc.Dialog() ? 0 : -1) << "record " << r << " in " << w.makerName;
            }
        }
        ASSERT_FALSE(c.window->log.elementsCreated.empty());
        EXPECT_EQ(c.window->log.elementsCreated.back(), -1);
    }
}

// A dialog's frame has parent 65, so a walk with parent 0 (the classes'
// OnCreateWindow) creates nothing and still ends with OnElementsCreated.
TEST(ScreenDialogLayouts, DialogFramesAreNeverChildrenAndParentZeroCreatesNothing) {
    std::size_t dialogs = 0;
    for (const LayoutCase& lc : Cases()) {
        if (!lc.Dialog()) continue;
        SCOPED_TRACE(lc.name);
        ++dialogs;
        const ElementDesc& frame = lc.elements[0];
        EXPECT_EQ(frame.type, ELEM_SUBVIEW);
        EXPECT_STREQ(frame.name, "messagebox");
        EXPECT_EQ(frame.id, 950);
        EXPECT_EQ(frame.parent, 65);
        EXPECT_TRUE(frame.D);

        Creation c = layoutcheck::CreateInTestWindow(lc.elements, lc.Sub(), 0);
        EXPECT_EQ(c.ElementCount(), 0u);
        EXPECT_EQ(c.window->log.elementsCreated, std::vector<int>{-1});
        EXPECT_EQ(CountNamed(screenlayouts::Create(lc), "messagebox"), 0u);
    }
    EXPECT_EQ(dialogs, 18u);
}

// A record behind the terminator, with the walk's own parent, is never
// read: the end marker stops the walk whatever the terminator's parent.
TEST(ScreenDialogLayouts, TheTerminatorEndsEveryWalk) {
    for (const LayoutCase& lc : Cases()) {
        SCOPED_TRACE(lc.name);
        std::vector<ElementDesc> table(lc.elements.begin(), lc.elements.end());
        ElementDesc after = table.front();
        after.id = 7;
        after.parent = lc.walkParent;
        after.type = ELEM_TEXT;
        after.name = "after_end";
        after.end = "";
        table.push_back(after);

        layoutcheck::LayoutTestWindow w(table.data(), lc.Sub(), lc.walkParent, 925, 780);
        w.Build(Int_RECT(2, 778, 923, 2));
        std::size_t count = 0;
        for (const CreatedWindow& cw : layoutcheck::ListWindows(&w)) {
            count += cw.names.size();
            EXPECT_THAT(cw.names, ::testing::Not(::testing::Contains("after_end")));
        }
        EXPECT_EQ(count, lc.created);
    }
}

class ScreenDialogTexts : public layouttest::TextsTest {};

TEST_F(ScreenDialogTexts, EveryCaptionHasAnEnglishAndAGermanText) {
    std::set<int> ids;
    for (const LayoutCase& lc : Cases()) {
        for (std::size_t i = 0; i + 1 < lc.elements.size(); ++i) {
            if (lc.elements[i].textId != 0) ids.insert(lc.elements[i].textId);
        }
        for (std::size_t i = 0; i + 1 < lc.subs.size(); ++i) {
            if (lc.subs[i].textId != 0) ids.insert(lc.subs[i].textId);
        }
    }
    EXPECT_EQ(ids.size(), 128u);
    for (int language : {2, 1}) {
        ASSERT_TRUE(global_load_language_library(language));
        for (int id : ids) EXPECT_FALSE(global_get_text(id).empty()) << "language " << language << " id " << id;
    }
    // Each library has its own words.
    ASSERT_TRUE(global_load_language_library(2));
    const XString english = global_get_text(1552);
    ASSERT_TRUE(global_load_language_library(1));
    EXPECT_NE(global_get_text(1552), english);
}

// Names the classes address that their tables do not hold: lookups find
// nothing and the operations on them change no element.
TEST(ScreenDialogLayouts, AbsentNamesFindNothingAndChangeNothing) {
    struct Absent {
        const char* table;
        int window;  // record that made the window; -1: the class's own window
        std::vector<const char*> names;
    };
    const Absent absent[] = {
        {"XInitialLoadScreen", -1,
         {"country_info", "country_list", "add_country", "erase_country", "info"}},
        {"XAirlineView", -1, {"weight_indicator"}},
        {"XRestoreView", -1, {"weight_indicator", "save_logo"}},
        {"XEmployeeView", -1, {"map_switch_tab"}},
        {"XEmployeeView", 21, {"reload_miss", "open_tablet", "open_map"}},
        {"XHireEmployeesView", -1, {"hire_employee"}},
        {"XPatreonView", -1, {"follow_link"}},
    };
    for (const Absent& a : absent) {
        SCOPED_TRACE(std::string(a.table) + " " + std::to_string(a.window));
        Creation c = screenlayouts::Create(CaseOf(a.table));
        const CreatedWindow& w = layoutcheck::WindowOf(c, a.window);
        std::vector<ElementDesc> before;
        for (XElement* e : w.window->Elements()) before.push_back(e->desc);
        for (const char* name : a.names) {
            SCOPED_TRACE(name);
            EXPECT_EQ(w.window->FindElement(name), nullptr);
            EXPECT_EQ(CountNamed(c, name), 0u);
            w.window->ShowElement(name, false);
            w.window->SetElementDisabled(name, true);
            w.window->SetElementValue(name, DataCont(1), "");
            w.window->SetElementText(name, "x");
            EXPECT_TRUE(w.window->GetElementValue(name) == DataCont());
        }
        ASSERT_EQ(w.window->Elements().size(), before.size());
        for (std::size_t i = 0; i < before.size(); ++i) {
            const XElement* e = w.window->Elements()[i];
            EXPECT_TRUE(e->visible) << e->name;
            EXPECT_EQ(e->desc.D, before[i].D) << e->name;
        }
    }
}

// The hire dialog's list keeps its row order although its index values
// are 5, 5, 5 and 2; the loan list likewise with 1, 4, 4, 9, 9, 9, 9.
TEST(ScreenDialogLayouts, DialogListsTakeTheirColumnsInRowOrder) {
    {
        Creation c = screenlayouts::Create(CaseOf("XHireEmployeesView"));
        const CreatedWindow& w = layoutcheck::WindowOf(c, -1);
        EXPECT_EQ(layoutcheck::ColumnFields(w, "emoloyee_list"),
                  (std::vector<std::string>{"face_idx", "vorname", "nachname", "request_salary_per_h"}));
        EXPECT_EQ(c.IndexOf(w.window->FindElement("hire_emoloyee")), 6);
    }
    {
        Creation c = screenlayouts::Create(CaseOf("XGetLoan"));
        const CreatedWindow& w = layoutcheck::WindowOf(c, -1);
        EXPECT_EQ(layoutcheck::ColumnFields(w, "loan_list"),
                  (std::vector<std::string>{"loan_name", "amount_sum", "interest_rate", "cost_perc",
                                            "outstanding", "rates", "amount"}));
    }
    {
        // No column rows: the list makes its columns from its first rows.
        Creation c = screenlayouts::Create(CaseOf("XFileDlg"));
        const CreatedWindow& w = layoutcheck::WindowOf(c, -1);
        ASSERT_NE(w.window->FindElement("file_list"), nullptr);
        EXPECT_THAT(layoutcheck::ColumnFields(w, "file_list"), ::testing::IsEmpty());
    }
    {
        // The inspection list's columns; the combos of the same names stand
        // below the frame.
        Creation c = screenlayouts::Create(CaseOf("XAirplaneInspectionView"));
        const CreatedWindow& w = layoutcheck::WindowOf(c, -1);
        EXPECT_EQ(layoutcheck::ColumnFields(w, "issue_list"),
                  (std::vector<std::string>{"failure", "condition_type", "repair_price", "failure_type"}));
        EXPECT_EQ(w.window->FindElement("condition_type")->desc.y, 1000);
        EXPECT_EQ(w.window->FindElement("failure_type")->desc.id, 103);
    }
}

}  // namespace
