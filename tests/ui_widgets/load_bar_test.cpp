// Load bar: fill, second value, icon, information box and the rank table.
#include "ui/widgets/load_bar.h"

#include "core/records.h"
#include "game/toolkit_services.h"
#include "support/seams.h"
#include "widget_fixture.h"

namespace {

using namespace widgettest;
using uitest::Rec;

TEST(LoadBarGeometry, FillStopsAtTheRightEdge) {
    EXPECT_EQ(XLoadBar::FillRight(100, 300, 0.0), 100);
    EXPECT_EQ(XLoadBar::FillRight(100, 300, 50.0), 200);
    EXPECT_EQ(XLoadBar::FillRight(100, 300, 150.0), 300);
}

TEST(LoadBarGeometry, SecondValueOutlinedOrFilled) {
    Int_RECT bar(100, 500, 300, 480);
    int x = XLoadBar::FillRight(bar.left, bar.right, 10.0);  // 120
    // Outline from the 10 % mark to the 30 % mark.
    Int_RECT outline = XLoadBar::SecondSegment(bar, x, 10.0, 30.0, false);
    EXPECT_EQ(outline.left, 120);
    EXPECT_EQ(outline.right, 159);
    EXPECT_EQ(outline.top, 499);
    EXPECT_EQ(outline.bottom, 481);
    // 30 % of the 90 % left empty.
    Int_RECT filled = XLoadBar::SecondSegment(bar, x, 10.0, 30.0, true);
    EXPECT_EQ(filled.left, 120);
    EXPECT_EQ(filled.right, 120 + 54 - 1);
    // Never beyond the bar.
    EXPECT_EQ(XLoadBar::SecondSegment(bar, x, 10.0, 400.0, false).right, 299);
    EXPECT_TRUE(XLoadBar::SecondSegment(bar, x, 10.0, 0.0, true).IsEmpty());
}

TEST(LoadBarGeometry, InfoBoxKeptAboveTheScreenBottom) {
    Int_RECT low = XLoadBar::InfoBox(Int_POINT(300, 100), 0);
    EXPECT_EQ(low.left, 200);
    EXPECT_EQ(low.bottom, 0);
    EXPECT_EQ(low.top, 250);
}

TEST(RankTable, AirplanePilotWith60Hours) {
    GameToolkitServices game;  // the game's level tables
    ScopedSeam<ui::GamePort> seam(game);
    std::vector<XString> headers;
    std::vector<RankTableRow> rows;
    XLoadBar::BuildRankTable(false, 60.0, headers, rows);
    ASSERT_EQ(headers.size(), 9u);
    ASSERT_EQ(rows.size(), 9u);
    for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(rows[i].fill, 1.0) << i;
    EXPECT_DOUBLE_EQ(rows[4].fill, 0.25);
    for (int i = 5; i < 9; ++i) EXPECT_DOUBLE_EQ(rows[i].fill, 0.0) << i;
    EXPECT_EQ(rows[4].lower, 50.0);
    EXPECT_EQ(rows[4].upper, 80.0);
    EXPECT_EQ(rows[4].hours, "80 h");
    // Capabilities: complex, multi-engine, piston, turboprop, jet.
    const uint8_t expect[4][5] = {{0, 0, 1, 0, 0}, {1, 0, 1, 0, 0}, {1, 1, 1, 0, 0}, {1, 1, 1, 1, 0}};
    for (int i = 0; i < 4; ++i) {
        for (int f = 0; f < 5; ++f) EXPECT_EQ(rows[i].flags[f], expect[i][f]) << i << " " << f;
    }
    for (int f = 0; f < 5; ++f) EXPECT_EQ(rows[8].flags[f], 1);
}

TEST(RankTable, HelicopterTableHasFourColumnsAndNoFlags) {
    GameToolkitServices game;  // the game's level tables
    ScopedSeam<ui::GamePort> seam(game);
    std::vector<XString> headers;
    std::vector<RankTableRow> rows;
    XLoadBar::BuildRankTable(true, 25.0, headers, rows);
    EXPECT_EQ(headers.size(), 4u);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_DOUBLE_EQ(rows[2].fill, 1.0);
    EXPECT_DOUBLE_EQ(rows[3].fill, (40.0 - 25.0) / 40.0);
    EXPECT_EQ(rows[3].weightTo, DataCont(23.0).GetText(2) + " t");
    for (const RankTableRow& r : rows) {
        for (uint8_t f : r.flags) EXPECT_EQ(f, 0);
    }
}

class LoadBarTest : public WidgetTest {
protected:
    void TearDown() override {
        global_game_aircraft() = AircraftData();
        WidgetTest::TearDown();
    }
};

// The game's services with the account's flight hours given by the test.
class HoursGame : public GameToolkitServices {
public:
    explicit HoursGame(const double& airplaneHours) : hours_(airplaneHours) {}
    double FlightHours(bool heli, bool) override { return heli ? 0.0 : hours_; }

private:
    const double& hours_;
};

TEST_F(LoadBarTest, FillDrawnUpToTheValue) {
    std::vector<ElementDesc> t = {Rec(1, 0, 0, ELEM_LOAD, "load_bar", 10, 10, 200, 20)};
    Open(t);
    XLoadBar* b = Get<XLoadBar>("load_bar");
    Int_COLOR fill(200, 40, 40, 1.0f);
    b->SetBackColor(fill);
    win_->SetLoadBarValue("load_bar", 50.0);
    Frame();
    int y = b->rect.bottom + 4;
    EXPECT_TRUE(Near(Pixel(b->rect.left + 50, y), fill));
    EXPECT_FALSE(Near(Pixel(b->rect.left + 150, y), fill));
    win_->SetLoadBarValue("load_bar", 150.0);
    Frame();
    EXPECT_TRUE(Near(Pixel(b->rect.right - 3, y), fill));
    EXPECT_FALSE(Near(Pixel(b->rect.right + 3, y), fill));
}

TEST_F(LoadBarTest, FirstIconStays) {
    std::vector<ElementDesc> t = {Rec(1, 0, 0, ELEM_LOAD, "load_bar", 10, 10, 200, 20)};
    Open(t);
    XLoadBar* b = Get<XLoadBar>("load_bar");
    win_->SetBarIcon("load_bar", Texture("hook_icon.png"));
    int first = b->iconTexture;
    EXPECT_GT(first, 0);
    win_->SetBarIcon("load_bar", Texture("x_red.png"));
    EXPECT_EQ(b->iconTexture, first);
}

TEST_F(LoadBarTest, RankBarReadsTheHoursAndRebuildsOnChange) {
    double hours = 60.0;
    HoursGame game(hours);
    ScopedSeam<ui::GamePort> seam(game);
    ElementDesc rec = Rec(1, 0, 0, ELEM_LOAD, "rank_bar", 10, 200, 200, 20);
    rec.style = 500;
    std::vector<ElementDesc> t = {rec};
    Open(t);
    XLoadBar* b = Get<XLoadBar>("rank_bar");
    EXPECT_TRUE(b->rankMode);
    EXPECT_FALSE(b->showPercentage);
    ASSERT_EQ(b->rankRows.size(), 9u);
    EXPECT_DOUBLE_EQ(b->rankRows[4].fill, 0.25);
    hours = 90.0;
    win_->RefreshElementFlightHours("rank_bar");
    EXPECT_DOUBLE_EQ(b->rankRows[4].fill, 1.0);
    // The table pops up over the bar while the mouse is on it.
    Int_POINT c = uitest::Center(b->rect);
    simhost::input::move_mouse(c.x, c.y);
    Frame();
    EXPECT_TRUE(Near(Pixel(b->rect.left + 200, b->rect.top + 30), GetColorClientBack()));
    // In a helicopter the helicopter levels are shown.
    global_game_aircraft().is_heli = true;
    win_->RefreshElementFlightHours("rank_bar");
    EXPECT_TRUE(b->rankHeli);
    ASSERT_EQ(b->rankRows.size(), 5u);
    EXPECT_DOUBLE_EQ(b->rankRows[0].fill, 1.0);
    EXPECT_DOUBLE_EQ(b->rankRows[1].fill, 0.0);  // 0 h flown: above no lower bound
}

}  // namespace
