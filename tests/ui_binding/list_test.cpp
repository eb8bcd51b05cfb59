// List cells by format tag, caption units and tags, colours, pictures,
// automatic columns, scrolling and the multi-list's rows.
#include <gtest/gtest.h>

#include "binding_fixture.h"
#include "core/core_state.h"
#include "ui/colors.h"
#include "ui/text_render.h"
#include "ui/window_services.h"

namespace {

using namespace bindtest;

void SetCurrency(int c) { G_WRAPPER::StoreCurrency(c); }

struct CellCase {
    DataCont value;
    const char* tag;
    int currency;
    int distanceUnits;
    const char* shown;
};

class FormatTest : public BindingTest {};

TEST_F(FormatTest, CellsByTag) {
    const CellCase cases[] = {
        {DataCont(100.0), "[waeh]", 1, 0, "100,00"},
        {DataCont(100), "[waeh]", 2, 0, "114,00"},
        {DataCont(-100.0), "[waeh]", 3, 0, "-87,00"},
        {DataCont(1234567.891), "[waeh]", 1, 0, "1.234.567,89"},
        {DataCont(160.9), "[dist]", 1, 1, "100,00"},
        {DataCont(160.9), "[dist]", 1, 0, "160,90"},
        {DataCont(2500), "[weight_kg_to_t]", 1, 0, "2,50 t"},
        {DataCont(1.0 / 3.0), "[double]", 1, 0, "0,33"},
        {DataCont(90), "[min_to_hour]", 1, 0, "1,50"},
        {DataCont(119), "[min_to_hour_to_int]", 1, 0, "1"},
        {DataCont(-119), "[min_to_hour_to_int]", 1, 0, "-1"},
        {DataCont(139.9), "[kt_to_int]", 1, 0, "139"},
        {DataCont(2.99), "[to_int]", 1, 0, "2"},
        {DataCont("12"), "[to_int]", 1, 0, "12"},
        {DataCont(7), "", 1, 0, "7"},
        {DataCont("Kt"), "Kt", 1, 0, "Kt"},
        {DataCont(2.5), "", 1, 0, "2,50"},
        {DataCont(), "[double]", 1, 0, ""},
    };
    for (const CellCase& c : cases) {
        SetCurrency(c.currency);
        G_WRAPPER::StoreUnitSystems(0, c.distanceUnits);
        EXPECT_EQ(FormatListCell(c.value, c.tag), c.shown)
            << c.tag << " currency " << c.currency << " distance " << c.distanceUnits;
    }
}

// Day and month follow the date format setting's order and separator.
TEST_F(FormatTest, DayMonthByDateFormat) {
    const DataCont date(XDateTime(2026, 1, 5, 23, 59, 0));
    const struct {
        int format;
        const char* shown;
    } cases[] = {{1, "05-01"}, {2, "01/05"}, {0, "01/05"}};
    for (const auto& c : cases) {
        global_set_date_format(c.format);
        EXPECT_EQ(FormatDayMonth(date), c.shown) << "date format " << c.format;
        EXPECT_EQ(FormatDayMonth(DataCont()), "");
    }
    global_set_date_format(1);
}

TEST_F(FormatTest, CaptionUnits) {
    SetCurrency(1);
    G_WRAPPER::StoreUnitSystems(0, 1);
    EXPECT_EQ(ColumnUnit("[dist]"), " MI");
    EXPECT_EQ(ColumnUnit("[waeh]"), " \x80");
    EXPECT_EQ(ColumnUnit("[weight_kg]"), " KG");
    EXPECT_EQ(ColumnUnit("[only_date]"), "");
    EXPECT_EQ(ColumnUnit("Ind.Kt"), " Ind.Kt");
    EXPECT_EQ(ColumnUnit(""), "");
    SetCurrency(3);
    G_WRAPPER::StoreUnitSystems(1, 0);
    EXPECT_EQ(ColumnUnit("[dist]"), " km");
    EXPECT_EQ(ColumnUnit("[waeh]"), " \xA3");
    EXPECT_EQ(ColumnUnit("[weight_kg]"), " LBS");
}

TEST_F(FormatTest, CaptionTags) {
    SubElementDesc s = Column(10, 0, "speed", "Kt");
    XList::Column c = XList::MakeColumn("Speed[kt_to_int]", s, false);
    EXPECT_EQ(c.caption, "Speed");
    EXPECT_EQ(c.format, "[kt_to_int]");
    EXPECT_EQ(c.kind, XList::Kind::Text);

    c = XList::MakeColumn("Rating[STAR]", Column(10, 0, "rating", ""), false);
    EXPECT_EQ(c.kind, XList::Kind::Star);
    EXPECT_EQ(c.caption, "Rating");
    c = XList::MakeColumn("[HOOK]Paid", Column(10, 0, "paid", ""), false);
    EXPECT_EQ(c.kind, XList::Kind::Hook);
    EXPECT_EQ(c.caption, "Paid");

    // The record's tag wins over a caption tag; multi-lists drop two tags.
    c = XList::MakeColumn("Time[double]", Column(10, 0, "t", "[only_time24]"), false);
    EXPECT_EQ(c.format, "[only_time24]");
    EXPECT_EQ(c.caption, "Time");
    c = XList::MakeColumn("Time", Column(10, 0, "t", "[only_time24]"), true);
    EXPECT_EQ(c.format, "");
}

// A window whose list asks for pictures.
class PictureWindow : public FleetWindow {
public:
    using FleetWindow::FleetWindow;
    bool OnGetTextureData(uint32_t id, std::vector<texture_info>& out, XElement* requester) override {
        ++asks;
        lastId = id;
        lastRequester = requester;
        texture_info t;
        t.key = 2;
        t.column = "type_id";
        t.file = "/no/such/picture.png";
        t.flag2 = 1;
        out.push_back(t);
        return true;
    }
    int asks = 0;
    uint32_t lastId = 0;
    XElement* lastRequester = nullptr;
};

class ListWindowTest : public BindingTest {
protected:
    void Build(bool disabledList = false, int type = ELEM_LIST) {
        SetCurrency(1);
        table_ = {Rec(10, 0, 0, type, "fleet_list", 10, 10, 470, 120, false, false, disabledList),
                  Rec(30, 0, 0, ELEM_LIST, "other_list", 10, 200, 470, 120),
                  End()};
        sub_ = {Column(10, 0, "name", ""), Column(10, 0, "price", "[waeh]"),
                Column(10, 0, "type_id", ""), SubEnd()};
        win_ = new PictureWindow(table_.data(), sub_.data());
        ASSERT_NE(testshell::Open(win_), nullptr);
        Frame();
        ASSERT_EQ(win_->LoadDBData(), 1);
        ASSERT_TRUE(WaitLoaded(win_));
        Frame();
    }
    XList* List(const char* n = "fleet_list") {
        return dynamic_cast<XList*>(win_->FindElement(n));
    }

    std::vector<ElementDesc> table_;
    std::vector<SubElementDesc> sub_;
    PictureWindow* win_ = nullptr;
};

TEST_F(ListWindowTest, RowColourRulesAndMoneyColours) {
    Build();
    XList* list = List();
    Int_COLOR blue(0, 0, 255, 1.0f);
    win_->SetRowColor2({2, 3}, "type_id", blue);
    Int_COLOR c;
    ASSERT_TRUE(list->CellColour(1, 0, c));
    EXPECT_EQ(c.blue, 255);
    ASSERT_TRUE(list->CellColour(2, 0, c));
    EXPECT_FALSE(list->CellColour(0, 0, c));
    // Only the first list takes the rules.
    EXPECT_FALSE(List("other_list")->CellColour(1, 0, c));

    win_->ClearRowColors();
    EXPECT_FALSE(list->CellColour(1, 0, c));
    ASSERT_TRUE(list->CellColour(0, 1, c));
    EXPECT_EQ(c.green, GetColorGreen().green);
    win_->SetListColorMode("fleet_list", true);
    ASSERT_TRUE(list->CellColour(0, 1, c));
    EXPECT_EQ(c.red, GetColorRed().red);
    win_->SetListColumnFlag("fleet_list", "price", true);
    ASSERT_TRUE(list->CellColour(0, 1, c));
    EXPECT_EQ(c.green, GetColorGreen().green);
}

TEST_F(ListWindowTest, PicturesAreAskedOncePerLoadByEachList) {
    Build();
    int afterFirst = win_->asks;
    EXPECT_GE(afterFirst, 2);  // both lists, first draw and load
    ASSERT_EQ(win_->LoadDBData(), 1);
    ASSERT_TRUE(WaitLoaded(win_));
    EXPECT_EQ(win_->asks, afterFirst + 2);
    EXPECT_EQ(win_->lastId, 30u);
    EXPECT_EQ(win_->lastRequester, List("other_list"));
    // The cell keeps its text; drawing a picture that does not load is harmless.
    EXPECT_EQ(List()->CellText(1, 2), "2");
    Frame();
}

TEST_F(ListWindowTest, DisabledListStartsWithoutSelection) {
    Build(true);
    EXPECT_EQ(win_->current, -1);
    EXPECT_EQ(List()->Selected(), -1);
    EXPECT_EQ(win_->log.back(), "sel -1");
}

TEST_F(ListWindowTest, KeysAndWheelMoveSelectionAndView) {
    Build();
    XList* list = List();
    Click(list);  // focus; the press selects the row under the centre
    int start = list->Selected();
    ASSERT_GE(start, 0);
    simhost::input::press_key(31, XPLM_VK_DOWN);
    EXPECT_EQ(list->Selected(), std::min(start + 1, 3));
    EXPECT_EQ(win_->current, list->Selected());
    simhost::input::press_key(30, XPLM_VK_UP);
    EXPECT_EQ(list->Selected(), start);

    // A list too short for its rows scrolls by wheel clicks.
    ASSERT_GT(list->RowCount(), list->VisibleRows());
    Int_POINT p = Center(list->rect);
    simhost::input::wheel(p.x, p.y, -1);
    EXPECT_EQ(list->FirstVisible(), 1);
    simhost::input::wheel(p.x, p.y, 5);
    EXPECT_EQ(list->FirstVisible(), 0);
}

// A long list formats its rows as they are drawn or read: every row, those
// on either side of its blocks among them, shows its own values and takes
// its colour rules; a new load shows the new rows only.
TEST_F(ListWindowTest, ALongListShowsEachRowsOwnValues) {
    {
        LocalDBData db(GAME_DATA, true);
        db.DoSQL("WITH RECURSIVE n(i) AS (SELECT 100 UNION ALL SELECT i + 1 FROM n WHERE i < 1299) "
                 "INSERT INTO fleet SELECT i, 'Row ' || i, i * 10.0, 0, 0.0, 4 + i % 2 FROM n");
    }
    Build();
    XList* list = List();
    ASSERT_EQ(list->RowCount(), 1204);
    Int_COLOR blue(0, 0, 255, 1.0f);
    win_->SetRowColor2({5}, "type_id", blue);
    for (const int row : {4, 203, 204, 255, 256, 511, 512, 1203, 700}) {
        SCOPED_TRACE(row);
        const int id = row + 96;  // rows 0-3 are the fixture's
        EXPECT_EQ(list->CellText(row, 0), "Row " + std::to_string(id));
        EXPECT_EQ(list->CellText(row, 1), FormatListCell(DataCont(id * 10.0), "[waeh]"));
        Int_COLOR c;
        EXPECT_EQ(list->CellColour(row, 0, c), id % 2 == 1);
    }
    // Scrolled to the end, the drawn rows are the last ones.
    win_->SelectListRow("fleet_list", 1203, false);
    Frame();
    EXPECT_EQ(list->CellText(list->FirstVisible(), 0), "Row " + std::to_string(list->FirstVisible() + 96));

    {
        LocalDBData db(GAME_DATA, true);
        db.DoSQL("DELETE FROM fleet WHERE id BETWEEN 100 AND 1000");
    }
    ASSERT_EQ(win_->LoadDBData(), 1);
    ASSERT_TRUE(WaitLoaded(win_));
    ASSERT_EQ(list->RowCount(), 303);
    EXPECT_EQ(list->CellText(302, 0), "Row 1299");
    EXPECT_EQ(list->CellText(4, 0), "Row 1001");
    ASSERT_TRUE(win_->ClearElements(false));
    EXPECT_EQ(list->RowCount(), 0);
}

TEST_F(ListWindowTest, ColumnsFromTheFirstRowWhenTheTableHasNone) {
    Build();
    XList* other = List("other_list");
    ASSERT_EQ(other->Columns().size(), 6u);
    EXPECT_EQ(other->Columns()[1].field, "name");
    EXPECT_EQ(other->CellText(3, 1), "Delta");
    EXPECT_EQ(other->CellText(3, 2), "2.500,00");
}

TEST_F(ListWindowTest, MultiListRowsAreTall) {
    {
        LocalDBData db(GAME_DATA, true);
        db.DoSQL("INSERT INTO fleet VALUES (9, 'LSZB - LSGS|Pax', 1.0, 0, 0.0, 1)");
    }
    Build(false, ELEM_MULTI_LIST);
    EXPECT_EQ(List()->RowHeight(), 50);
    std::vector<std::string> names;
    for (int r = 0; r < List()->RowCount(); ++r) names.push_back(List()->CellText(r, 0));
    EXPECT_NE(std::find(names.begin(), names.end(), "LSZB - LSGS\nPax"), names.end())
        << "the bar starts the cell's second line";
    table_[0].decimals = 80;
    auto* w = new FleetWindow(table_.data(), sub_.data());
    ASSERT_NE(testshell::Open(w), nullptr);
    EXPECT_EQ(dynamic_cast<XList*>(w->FindElement("fleet_list"))->RowHeight(), 80);
    EXPECT_EQ(List("other_list")->RowHeight(), G_WRAPPER::GetFontHeight(0) + 8);
}

}  // namespace
