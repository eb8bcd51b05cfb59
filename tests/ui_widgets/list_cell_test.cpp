// List cells at interface scale 1.0 with the shipped font and texts: how the
// row's width is shared among the columns, where each cell's text and
// picture land, and where wrapped cells break.
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "core/language.h"
#include "core/units.h"
#include "database/db_row.h"
#include "support/seams.h"
#include "ui/draw_functions.h"
#include "ui/layouts/employee_view_layout.h"
#include "ui/layouts/map_fuel_info_layout.h"
#include "ui/layouts/zoltair_view_layout.h"
#include "ui/text_render.h"
#include "ui/widgets/list.h"
#include "widget_fixture.h"

namespace listcelltest {
namespace {

using namespace widgettest;
using uitest::Rec;

std::string Widths(const std::vector<int>& w) {
    std::ostringstream s;
    for (int v : w) s << v << ' ';
    return s.str();
}

TEST(ListColumnShareTest, Cases) {
    struct Case {
        const char* name;
        std::vector<ColumnNeed> needs;
        int total;
        std::vector<int> widths;
    };
    const std::vector<Case> cases = {
        {"room to spare grows every column by its natural share", {{50, 44, 20, false}, {150, 144, 20, false}}, 400,
         {100, 300}},
        // The map's fuel list with the full date: 19 px beyond the captions
        // make the stock whole (18) but not the date (20), which takes what
        // is left.
        {"as many columns whole as fit",
         {{56, 50, 50, false}, {65, 59, 41, false}, {56, 50, 50, false}, {86, 80, 60, false}},
         220,
         {50, 59, 50, 61}},
        // With day and month the date fits under its caption: the stock is
        // made whole before the last column's 5 px off the frame.
        {"the frame's inset comes after every text is whole",
         {{56, 50, 50, false}, {65, 59, 41, false}, {56, 50, 50, false}, {71, 60, 60, false, 5}},
         220,
         {50, 59, 50, 61}},
        {"with room the inset comes before the natural widths",
         {{56, 50, 50, false}, {65, 59, 41, false}, {56, 50, 50, false}, {71, 60, 60, false, 5}},
         228,
         {51, 60, 51, 66}},
        // All whole with 8 px to spare: equal shares towards the margins.
        {"spare beyond the whole widths", {{50, 44, 40, false}, {70, 64, 50, false}, {90, 84, 50, false}}, 200,
         {46, 67, 87}},
        // Not even the captions fit: the picture keeps its width, the
        // narrower caption stays whole, the wider one takes what is left.
        {"a picture keeps its width while the text columns shrink",
         {{92, 92, 10, true}, {80, 74, 60, false}, {80, 74, 50, false}},
         172,
         {92, 30, 50}},
        {"nothing to share", {{50, 44, 20, false}}, 0, {0}},
        {"no columns", {}, 300, {}},
    };
    for (const Case& c : cases) {
        const std::vector<int> got = ShareColumnWidths(c.needs, c.total);
        EXPECT_EQ(Widths(got), Widths(c.widths)) << c.name;
    }
}

// Every text the list queues.
class TextRecorder : public TextDrawPort {
public:
    void OnTextQueued(const QueuedText& t) override { texts.push_back(t); }
    std::vector<QueuedText> texts;
};

// Every picture the list queues.
class PictureRecorder : public PrimitiveDrawPort {
public:
    void OnPrimitiveQueued(const QueuedPrimitive& p) override {
        if (p.kind == QueuedPrimitive::Texture) pictures.push_back(p.r);
    }
    std::vector<Int_RECT> pictures;
};

// Hands the list a picture for face 1 and for mission icon 1.
class PortraitWindow : public WidgetWindow {
public:
    using WidgetWindow::WidgetWindow;
    bool OnGetTextureData(uint32_t, std::vector<texture_info>& out, XElement*) override {
        if (portrait.empty()) return false;
        for (const char* column : {"face_idx", "mission_icon"}) {
            texture_info t;
            t.column = column;
            t.key = 1;
            t.file = portrait;
            if (t.column == "face_idx") {  // as the employee page draws it: 80 px, stretched, its index after it
                t.flag1 = 0;
                t.flag2 = 0;
                t.number = 80;
            }
            out.push_back(t);
        }
        return true;
    }
    std::string portrait;
};

DBField Field(const char* name, DataCont v) {
    DBField f;
    f.colName = name;
    f.value = std::move(v);
    return f;
}

std::vector<std::string> Words(const XString& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

bool EndsWithDots(const std::string& w) { return w.size() >= 3 && w.compare(w.size() - 3, 3, "...") == 0; }

class ListCellTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        namespace fs = std::filesystem;
        const fs::path libs = fs::path(root_) / "Resources/plugins/Zoltair/64";
        fs::create_directories(libs);
        for (const char* lib : {"ZOLTENG.dll", "ZAZIRUD.dll"})
            fs::copy_file(fs::path(ZOLTAIR_BINARY_DIR) / "Zoltair" / "64" / lib, libs / lib);
        global_set_xp_version(12);
        ASSERT_TRUE(global_load_language_library(2));
    }
    void TearDown() override {
        global_free_language_library();
        WidgetTest::TearDown();
    }
};

TEST_F(ListCellTest, CellsStayInTheirColumnsAndBreakAtBlanks) {
    struct Case {
        const char* name;
        int id;  // the list's id, which its column records name as owner
        int type;
        int width;
        int height;
        const SubElementDesc* columns;  // the layout's records; null: columns named after the cells
        std::vector<std::vector<DBField>> rows;
        enum { Whole, LongWordCut } fit;  // every caption and value whole, or the long word cut
        const char* mayCut = "";             // a column whose cells may be cut all the same
        bool datesWithoutYear = false;       // as the map's fuel view sets its list
    };
    const std::vector<Case> cases = {
        {"contract list",
         65,
         ELEM_MULTI_LIST,
         635,
         340,
         layouts::XZoltairViewSubElements,
         {{Field("mission_icon", DataCont(1)), Field("mission_info", DataCont(XString("LSZB - LSGS|Pax"))),
           Field("special", DataCont(0)), Field("has_requirement", DataCont(0)), Field("amount", DataCont(161.97)),
           Field("passangers", DataCont(1)), Field("payload", DataCont(78)), Field("distance", DataCont(79.29)),
           Field("date_to", DataCont(XString("21-12-2026 04:23:57")))}},
         Case::Whole},
        {"employee page",
         65,
         ELEM_MULTI_LIST,
         640,
         450,
         layouts::XEmployeeViewSubElements,
         {{Field("face_idx", DataCont(1)), Field("vorname", DataCont(XString("Ansgar"))),
           Field("nachname", DataCont(XString("Falkenrath"))), Field("icao", DataCont(XString("LSZB"))),
           Field("status", DataCont(XString("Idle"))), Field("act_icao", DataCont(XString("LSZB"))),
           Field("flighthours", DataCont(6000)), Field("salary_per_h", DataCont(14.41))}},
         // The portrait with its index after it (104 px) and the seven
         // captions need 31 px more than 640: the widest caption gives way.
         Case::Whole,
         "salary_per_h"},
        {"fuel list of the map",
         80,
         ELEM_LIST,
         220,
         345,
         layouts::XMapFuelInfoSubElements,
         {{Field("icao_nr", DataCont(XString("LSZB"))), Field("vol", DataCont(29470.0)), Field("cost", DataCont(1.13)),
           Field("fuel_update", DataCont(XDateTime(2026, 12, 23, 10, 15, 0)))},
          {Field("icao_nr", DataCont(XString("LSGS"))), Field("vol", DataCont(223400.0)), Field("cost", DataCont(1.38)),
           Field("fuel_update", DataCont(XDateTime(2026, 12, 22, 8, 0, 0)))}},
         // 220 px hold the captions, the stock, the price and the day and
         // month of the date whole.
         Case::Whole,
         "",
         true},
        // A word longer than its cell is cut, never split onto two rows.
        {"a word longer than its cell",
         1,
         ELEM_MULTI_LIST,
         160,
         200,
         nullptr,
         {{Field("Name", DataCont(XString("Wolfeschlegelsteinhausenberger Falkenrath von Bern")))}},
         Case::LongWordCut},
    };
    // Each window keeps its table.
    std::vector<std::vector<ElementDesc>> tables;
    tables.reserve(cases.size());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (win_) win_->SetVisible(true);
        tables.push_back({Rec(c.id, 0, 0, c.type, "list", 10, 10, c.width, c.height),
                          uitest::End()});
        std::vector<ElementDesc>& table = tables.back();
        static const SubElementDesc noColumns = [] {
            SubElementDesc s;
            s.end = nullptr;
            return s;
        }();
        auto* win = new PortraitWindow(table.data(), c.columns ? c.columns : &noColumns);
        win->portrait = Texture("pilot.png");
        win_ = win;
        ASSERT_NE(testshell::Open(win_), nullptr);
        Frame();
        XList* list = Get<XList>("list");
        ASSERT_NE(list, nullptr);
        std::vector<DBRow> rows;
        for (const auto& cells : c.rows) {
            DBRow r;
            r.cells = cells;
            rows.push_back(r);
        }
        list->SetDatesWithoutYear(c.datesWithoutYear);
        list->FillFromRows(rows);

        TextRecorder texts;
        PictureRecorder pictures;
        {
            ScopedSeam<TextDrawPort> t(texts);
            ScopedSeam<PrimitiveDrawPort> p(pictures);
            Frame();
        }

        // The columns' edges as the list shares its width.
        const Int_RECT r = list->rect;
        std::vector<ColumnNeed> needs;
        for (const XList::Column& col : list->Columns())
            needs.push_back({col.width, col.wholeWidth, col.leastWidth, col.fixed, col.inset});
        std::vector<int> edges{r.left};
        for (int w : ShareColumnWidths(needs, r.right - r.left)) edges.push_back(edges.back() + w);

        // The words of the captions and cells as the list holds them.
        std::vector<std::string> source;
        for (size_t col = 0; col < list->Columns().size(); ++col) {
            const XList::Column& column = list->Columns()[col];
            for (const std::string& w : Words(column.caption + ColumnUnit(column.tag))) source.push_back(w);
            for (int row = 0; row < list->RowCount(); ++row)
                for (const std::string& w : Words(list->CellText(row, static_cast<int>(col)))) source.push_back(w);
        }
        int checked = 0;
        int cut = 0;
        for (const QueuedText& t : texts.texts) {
            if (t.source != list) continue;
            const int mid = (t.r.left + t.r.right) / 2;
            size_t col = 0;
            while (col + 1 < edges.size() - 1 && mid >= edges[col + 1]) ++col;
            const TextBlock block = LayoutTextBlock(t.text, t.r, t.align, t.wrap, t.vcentre, t.slot, t.shorten, t.width);
            for (const TextBlock::Row& row : block.rows) {
                EXPECT_GE(row.x, edges[col] + 3) << "\"" << row.text << "\" leaves its column on the left";
                EXPECT_LE(row.x + row.width, edges[col + 1] - 3) << "\"" << row.text << "\" leaves its column";
                // Right-aligned text of the last column keeps clear of the
                // frame when the row has room for that beyond every whole text.
                const XList::Column& column = list->Columns()[col];
                const bool inset = edges[col + 1] - edges[col] >= column.wholeWidth + column.inset;
                if (col + 2 == edges.size() && column.align == ALIGN_RIGHT && inset && column.field != c.mayCut)
                    EXPECT_LE(row.x + row.width, edges.back() - 8) << "\"" << row.text << "\" runs into the frame";
                for (const std::string& w : Words(row.text)) {
                    const bool whole = std::find(source.begin(), source.end(), w) != source.end();
                    const bool shortened =
                        EndsWithDots(w) && std::any_of(source.begin(), source.end(), [&](const std::string& s) {
                            return s.compare(0, w.size() - 3, w, 0, w.size() - 3) == 0;
                        });
                    EXPECT_TRUE(whole || shortened) << "\"" << w << "\" is part of a word of \"" << t.text << "\"";
                    if (c.fit == Case::Whole && list->Columns()[col].field != c.mayCut)
                        EXPECT_FALSE(EndsWithDots(w)) << "\"" << t.text << "\" is cut";
                    cut += EndsWithDots(w) ? 1 : 0;
                }
                ++checked;
            }
        }
        EXPECT_GT(checked, 0);
        if (c.fit == Case::LongWordCut) EXPECT_EQ(cut, 1);
        // The picture stays in its column, the first.
        for (const XList::Column& col : list->Columns()) {
            if (col.field != "face_idx" && col.field != "mission_icon") continue;
            ASSERT_FALSE(pictures.pictures.empty());
            for (const Int_RECT& p : pictures.pictures) {
                if (p.left >= edges[1]) continue;  // not a cell's picture
                EXPECT_GE(std::min(p.left, p.right), edges[0]);
                EXPECT_LE(std::max(p.left, p.right), edges[1]);
            }
        }
    }
}

}  // namespace
}  // namespace listcelltest
