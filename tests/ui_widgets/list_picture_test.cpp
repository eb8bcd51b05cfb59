// A list cell's picture is drawn inside its cell, keeping its aspect.
#include <vector>

#include "database/db_row.h"
#include "ui/widgets/list.h"
#include "widget_fixture.h"

namespace {

using namespace widgettest;
using uitest::Rec;

class ListPictureTest : public WidgetTest {
protected:
    // Pixels near the colour within the rectangle.
    static int CountNear(Int_RECT r, Int_COLOR c) {
        int n = 0;
        for (int y = r.bottom; y < r.top; ++y)
            for (int x = r.left; x < r.right; ++x) n += Near(Pixel(x, y), c, 6) ? 1 : 0;
        return n;
    }
};

// Hands the list one picture for the value 1 of its "kind" column.
class PictureWindow : public WidgetWindow {
public:
    using WidgetWindow::WidgetWindow;
    bool OnGetTextureData(uint32_t, std::vector<texture_info>& out, XElement*) override {
        texture_info t;
        t.key = 1;
        t.column = "kind";
        t.file = picture;
        out.push_back(t);
        return true;
    }
    std::string picture;
};

TEST_F(ListPictureTest, PictureLandsInItsCellNotAtTheScreenCorner) {
    static const SubElementDesc noColumns = [] {
        SubElementDesc s;
        s.end = nullptr;
        return s;
    }();
    table_ = {Rec(1, 0, 0, ELEM_LIST, "list", 10, 10, 380, 200), uitest::End()};
    auto* win = new PictureWindow(table_.data(), &noColumns);
    // A square picture in a cell taller than wide is fitted, not stretched.
    win->picture = Texture("pax_icon_small.png");
    win_ = win;
    ASSERT_NE(testshell::Open(win_), nullptr);
    Frame();
    XList* list = Get<XList>("list");
    ASSERT_NE(list, nullptr);
    std::vector<DBRow> rows(1);
    DBField kind;
    kind.value = DataCont(1);
    kind.colName = "kind";
    DBField name;
    name.value = DataCont(XString("first"));
    name.colName = "name";
    rows[0].cells = {kind, name};
    list->FillFromRows(rows);
    Frame();

    const Int_COLOR tile(47, 111, 176, 1.0f);
    const Int_RECT r = list->rect;
    EXPECT_GT(CountNear(Int_RECT(r.left, r.top, r.left + 60, r.top - 80), tile), 20);
    EXPECT_EQ(CountNear(Int_RECT(0, 60, 60, 0), tile), 0);
}

}  // namespace
