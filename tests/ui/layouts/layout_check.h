// Checks that every layout table goes through, and a creation walk that
// builds a table with the real toolkit.
//
// Table checks: describe the table in a TableSpec and expect no findings:
//
//     layoutcheck::TableSpec spec;
//     spec.name = "XSomeView";
//     spec.elements = SomeViewElements;      // the whole array, terminator included
//     spec.subs = SomeViewSubElements;       // leave empty when the class has none
//     spec.records = 42;                     // element records, terminator included
//     spec.subRecords = 7;                   // sub-element rows + terminator (0: none)
//     spec.rowsPerOwner = {{20, 4}, {31, 2}};  // every owner id with its row count
//     spec.dialog = true;                    // record 0 is a dialog frame (its parent is never walked)
//     spec.exceptions = {{layoutcheck::Rule::OrphanParent, 17, "why it stays"}};
//     EXPECT_THAT(layoutcheck::CheckTable(spec), ::testing::IsEmpty());
//
// An exception names a rule and the `at` of the finding it allows (see Rule)
// with the reason; an exception that allows nothing is itself a finding.
//
// Creation walk: CreateInTestWindow copies the table, builds it in a
// LayoutTestWindow with the given parent id (0 for a window, the frame id
// for a dialog) and returns what was created per window. Every sub-view is
// a plain XSubView that also records its hooks. Each element can be traced
// back to the position of its record (Creation::IndexOf), so lookups can be
// compared with record numbers:
//
//     auto c = layoutcheck::CreateInTestWindow(Table, SubTable, 0);
//     EXPECT_EQ(c.ElementCount(), 303u);
//     const layoutcheck::CreatedWindow* w = c.WindowOf(144);   // made by record #144
//     EXPECT_EQ(c.IndexOf(w->window->FindElement("fbo_id_to_find")), 146);
#pragma once

#include <cstddef>
#include <memory>
#include <ostream>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/valuetypes.h"
#include "ui/element_desc.h"
#include "ui/subview.h"
#include "ui/window.h"

class XTab;

namespace layoutcheck {

// What a finding is about, and what its `at` holds.
enum class Rule {
    Terminator,           // at: element record index (last record not a terminator, or a null end before it)
    SubTerminator,        // at: sub-element row index, same for the sub-element table
    RecordCount,          // at: the array's record count
    SubRowCount,          // at: the array's row count
    DialogFrame,          // at: 0; a dialog table that does not begin with a SUBVIEW frame
    OrphanParent,         // at: record index; its non-zero parent names no container of the table
    SharedContainerId,    // at: record index of the second container with an id already used
    EmptyContainer,       // at: record index of a container no record names as parent
    TabChildWithoutPage,  // at: record index of a tab child with page below 1
    SubOwnerUnknown,      // at: owner id of sub-element rows that no tab or list record has
    RowsPerOwner,         // at: owner id whose row count differs from rowsPerOwner
    UnusedException,      // at: the `at` of an exception that allowed nothing
};

const char* RuleName(Rule r);

struct Exception {
    Rule rule;
    int at;
    std::string reason;
};

struct TableSpec {
    std::string name;
    std::span<const ElementDesc> elements;
    std::span<const SubElementDesc> subs;
    std::size_t records = 0;
    std::size_t subRecords = 0;
    std::vector<std::pair<int, std::size_t>> rowsPerOwner;
    bool dialog = false;
    std::vector<Exception> exceptions;
};

struct Finding {
    Rule rule;
    int at;
    std::string message;
    bool operator==(const Finding& o) const { return rule == o.rule && at == o.at; }
};
std::ostream& operator<<(std::ostream& os, const Finding& f);

// Every finding of the table that its exceptions do not allow.
std::vector<Finding> CheckTable(const TableSpec& spec);

// True for the record types that hold children: TAB and the sub-views
// (SUBVIEW, FIXED_SUBVIEW, BOTTOM_SUBVIEW, WEB_SUBVIEW).
// The buttons of a dialog as drawn: one line for each button that leaves
// the frame (also where its y lies at or below the frame's height: H sets
// it on the bottom edge) and for each pair standing on one spot (buttons
// that share one rectangle in the table, such as accept and decline, must
// end up apart: W moves one to the right edge). Empty when all is well.
std::vector<std::string> ButtonsOutsideOrStacked(XWindow& dialog);

bool IsContainer(int type);
bool IsTab(int type);
bool IsSubView(int type);

// ---- creation walk ----

// One tab change a window received while being created.
struct TabChange {
    int window;  // record index of the sub-view that received it; -1: the test window
    std::string tab;
    int newPage;
    int oldPage;
    std::size_t listSize;  // the window's element count at the time of the call
};

struct WalkLog {
    std::vector<TabChange> tabChanges;
    std::vector<int> elementsCreated;   // windows in the order they got OnElementsCreated
    const ElementDesc* base = nullptr;  // the table copy the walk runs over
};

// A sub-view as the toolkit builds it when its window has no class of its
// own, recording its hooks; nested sub-views are made the same way.
class RecordingSubView : public XSubView {
public:
    RecordingSubView(const ElementDesc& d, XWindow* parent, Int_RECT area, WalkLog* log);
    bool OnCreateSubView(const ElementDesc& d, XWindow*& out, Int_RECT area) override;
    bool OnCreateWebSubView(const ElementDesc& d, XWindow*& out, Int_RECT area) override;
    void OnTabChanged(XString tab, int newPage, int oldPage) override;
    void OnElementsCreated() override;
    int tableIndex;  // record index that made this sub-view

private:
    WalkLog* log_;
};

// The test window: creates the table with the given parent id when the
// simulator window opens (OnCreateWindow) or when Build is called.
class LayoutTestWindow : public XWindow {
public:
    LayoutTestWindow(ElementDesc* table, const SubElementDesc* sub, int parentId, int width, int height);
    void OnCreateWindow(Int_RECT area) override;
    bool OnCreateSubView(const ElementDesc& d, XWindow*& out, Int_RECT area) override;
    bool OnCreateWebSubView(const ElementDesc& d, XWindow*& out, Int_RECT area) override;
    void OnTabChanged(XString tab, int newPage, int oldPage) override;
    void OnElementsCreated() override;
    void Build(Int_RECT area);

    WalkLog log;

private:
    ElementDesc* table_;
    const SubElementDesc* sub_;
    int parentId_;
};

struct CreatedWindow {
    int maker = -1;         // record index of the sub-view element; -1: the test window
    std::string makerName;  // its name; empty for the test window
    int holder = -2;        // maker of the window that holds it; -2 for the test window
    XWindow* window = nullptr;
    std::vector<int> records;        // record index of each element, in element list order
    std::vector<std::string> names;  // the element names, same order
};

struct Creation {
    std::vector<char> marks;         // one empty text per record: the copies' end markers
    std::vector<ElementDesc> table;  // the copy the walk ran over
    std::unique_ptr<LayoutTestWindow> window;
    std::vector<CreatedWindow> windows;  // test window first, then depth first in element list order

    std::size_t ElementCount() const;
    // Record index of an element of the walk; -1 for null or a foreign element.
    int IndexOf(const XElement* e) const;
    // The window made by record `maker` (-1: the test window); null when none.
    const CreatedWindow* WindowOf(int maker) const;
};

// Copies the table up to and with its terminator, each record's end marker
// pointing at its own empty text in `marks`; no window yet. For a window
// the test opens itself (the render tests): build a LayoutTestWindow over
// `table`, open it, then set `windows` with ListWindows(window, &creation).
Creation CopyTable(std::span<const ElementDesc> table);

// Copies the table as CopyTable does, builds it in a test
// window of width x height with the parent id, and lists every window.
Creation CreateInTestWindow(std::span<const ElementDesc> table, const SubElementDesc* sub, int parentId,
                            int width = 925, int height = 780);

// Lists the windows of an already built tree (top first, depth first); the
// record indices come from a Creation's marks when given.
std::vector<CreatedWindow> ListWindows(XWindow* top, const Creation* c = nullptr);

// ---- lookups in what a walk built ----

// The window made by record `maker` (-1: the test window); throws when there
// is none.
const CreatedWindow& WindowOf(const Creation& c, int maker);
// The tab of that name in the window; null when there is none.
XTab* TabIn(const CreatedWindow& w, const char* name);
// The pages of a tab's entries in entry order; empty for any other element.
std::vector<int> TabPages(XElement* e);
// The column fields of a list in column order; empty for any other element.
std::vector<std::string> ListFields(XElement* e);
// The column fields of the list of that name in the window; empty when the
// name finds no list.
std::vector<std::string> ColumnFields(const CreatedWindow& w, const char* name);
// Every element of every window in listing order: its name, then the pages
// of a tab or the fields of a list.
std::vector<std::string> Shape(const Creation& c);
// from, from + 1, ..., to.
std::vector<int> Range(int from, int to);

}  // namespace layoutcheck
