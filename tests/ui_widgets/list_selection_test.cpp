// Marking a list row: only rows the list holds can be selected.
#include <vector>

#include "database/db_row.h"
#include "ui/widgets/list.h"
#include "widget_fixture.h"

namespace {

using namespace widgettest;
using uitest::Rec;

using ListSelectionTest = WidgetTest;

std::vector<DBRow> Rows(int n) {
    std::vector<DBRow> rows(n);
    for (int i = 0; i < n; ++i) {
        DBField id;
        id.value = DataCont(i + 1);
        id.colName = "id";
        DBField name;
        name.value = DataCont(XString("row " + std::to_string(i + 1)));
        name.colName = "name";
        rows[i].rowIndex = i;
        rows[i].cells = {id, name};
    }
    return rows;
}

TEST_F(ListSelectionTest, MarkRowSelectsOnlyRowsThatExist) {
    // No column records: the columns come from the first row.
    static const SubElementDesc noColumns = [] {
        SubElementDesc s;
        s.end = nullptr;
        return s;
    }();
    table_ = {Rec(1, 0, 0, ELEM_LIST, "list", 10, 10, 380, 200), uitest::End()};
    win_ = new WidgetWindow(table_.data(), &noColumns);
    ASSERT_NE(testshell::Open(win_), nullptr);
    Frame();
    XList* list = Get<XList>("list");
    ASSERT_NE(list, nullptr);
    list->FillFromRows(Rows(3));
    ASSERT_EQ(list->RowCount(), 3);

    struct Case {
        int row;
        int selected;
    };
    for (Case c : {Case{1, 1}, Case{3, -1}, Case{2, 2}, Case{4, -1}, Case{0, 0}, Case{-1, -1},
                   Case{-2, -1}}) {
        list->MarkRow(1);
        list->MarkRow(c.row);
        EXPECT_EQ(list->Selected(), c.selected) << c.row;
    }
    list->FillFromRows({});
    list->MarkRow(list->RowCount());
    EXPECT_EQ(list->Selected(), -1);
    Frame();  // drawing after the marks is safe
}

}  // namespace
