// Rating stars and the billing-period time bar.
#include "ui/widgets/rating_elem.h"
#include "ui/widgets/time_bar.h"
#include "widget_fixture.h"

namespace {

using namespace widgettest;
using uitest::Rec;

TEST(RatingStars, FullHalfEmpty) {
    EXPECT_EQ(XRatingElem::StarKind(1.0), 1);
    EXPECT_EQ(XRatingElem::StarKind(0.5), 2);
    EXPECT_EQ(XRatingElem::StarKind(0.45), 3);
    EXPECT_EQ(XRatingElem::StarKind(0.0), 3);
}

using RatingElemTest = WidgetTest;

TEST_F(RatingElemTest, SixStarsHeldSevenSoundsPlayed) {
    std::vector<ElementDesc> t = {Rec(1, 0, 0, ELEM_RATING, "rating_elem", 100, 60, 300, 30)};
    Open(t);
    for (int i = 0; i < 7; ++i) win_->AddRatingStar("rating_elem", 1.0);
    auto* r = Get<XRatingElem>("rating_elem");
    EXPECT_EQ(r->ratings.size(), 6u);
    EXPECT_EQ(Sounds(), std::vector<std::string>(7, "done.wav"));
    win_->ClearRatingStars("rating_elem");
    EXPECT_TRUE(r->ratings.empty());
}

TEST_F(RatingElemTest, NewStarShrinksToItsFinalSize) {
    std::vector<ElementDesc> t = {Rec(1, 0, 0, ELEM_RATING, "rating_elem", 100, 60, 300, 30)};
    Open(t);
    win_->AddRatingStar("rating_elem", 0.5);
    auto* r = Get<XRatingElem>("rating_elem");
    for (int i = 0; i < 40; ++i) {
        AdvanceClock(0.002);
        Frame();
    }
    // 30 pixels high: it stops once the checked square is 40 pixels wide.
    EXPECT_EQ(r->ratings[0].shrinkX, 57);
    EXPECT_EQ(r->ratings[0].shrinkY, 57);
    EXPECT_GT(r->halfTexture, 0);
    EXPECT_EQ(r->fullTexture, 0);
    EXPECT_EQ(r->emptyTexture, 0);
    win_->AddRatingStar("rating_elem", 1.0);
    win_->AddRatingStar("rating_elem", 0.45);
    Frame();
    EXPECT_GT(r->fullTexture, 0);
    EXPECT_GT(r->emptyTexture, 0);
    EXPECT_EQ(r->ratings[1].shrinkX, 3);
}

TEST(TimeBarGeometry, SegmentsAndFill) {
    XTimeBar::Layout a = XTimeBar::Measure(100, 500, 50.0);  // 600 minutes
    EXPECT_EQ(a.segment, 20);
    EXPECT_EQ(a.barEnd, 500);
    EXPECT_EQ(a.fillRight, 300);
    XTimeBar::Layout b = XTimeBar::Measure(100, 510, 100.0);
    EXPECT_EQ(b.segment, 20);
    EXPECT_EQ(b.barEnd, 500);
    EXPECT_EQ(b.fillRight, 500);
}

TEST(TimeBarGeometry, MarkersStayInsideTheBar) {
    int x0 = 0, x1 = 0;
    XTimeBar::MarkerSpan(100, 510, 500, 0.0, &x0, &x1);
    EXPECT_EQ(x0, 100);
    EXPECT_EQ(x1, 107);
    XTimeBar::MarkerSpan(100, 510, 500, 100.0, &x0, &x1);
    EXPECT_EQ(x1, 500);
    EXPECT_EQ(x0, 493);
    XTimeBar::MarkerSpan(100, 500, 500, 25.0, &x0, &x1);
    EXPECT_EQ(x0, 197);
    EXPECT_EQ(x1, 204);
}

using TimeBarTest = WidgetTest;

TEST_F(TimeBarTest, WindowDataFillsTheBarAndTheMarkers) {
    ElementDesc rec = Rec(7, 0, 0, ELEM_TIME_BAR, "cost_oberview_bar", 10, 10, 360, 100);
    std::vector<ElementDesc> t = {rec};
    table_ = t;
    table_.push_back(uitest::End());
    win_ = new WidgetWindow(table_.data(), nullptr);
    win_->periodMinutes = 600.0;
    TimeBarEntry a;
    a.id = 1;
    a.minute = 300;
    TimeBarEntry b;
    b.id = 2;
    b.minute = 900;
    win_->timeEntries = {a, b};
    ASSERT_NE(testshell::Open(win_), nullptr);
    simhost::input::move_mouse(5, 5);
    Frame();
    auto* bar = Get<XTimeBar>("cost_oberview_bar");
    EXPECT_EQ(win_->log, (std::vector<std::string>{"timebar 7"}));
    EXPECT_DOUBLE_EQ(bar->barValue, 50.0);
    ASSERT_EQ(bar->entries.size(), 2u);
    EXPECT_DOUBLE_EQ(bar->entries[1].position, 75.0);

    const Int_COLOR red(200, 0, 0, 1.0f), grey(200, 200, 200, 1.0f);
    int y = bar->rect.top - 55;
    int xa = bar->rect.left + 90, xb = bar->rect.left + 270;
    win_->SelectTimeBarEntry("cost_oberview_bar", 5);  // no such entry: all red
    Frame();
    EXPECT_TRUE(Near(Pixel(xa, y), red));
    EXPECT_TRUE(Near(Pixel(xb, y), red));
    win_->SelectTimeBarEntry("cost_oberview_bar", 2);
    Frame();
    EXPECT_TRUE(Near(Pixel(xa, y), red));
    EXPECT_TRUE(Near(Pixel(xb, y), grey));
}

}  // namespace
