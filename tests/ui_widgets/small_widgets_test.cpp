// Picture, rating view, group box and static text.
#include "ui/widgets/group_box.h"
#include "ui/widgets/picture.h"
#include "ui/widgets/rating_view.h"
#include "ui/widgets/text.h"
#include "widget_fixture.h"

namespace {

using namespace widgettest;
using uitest::Rec;
namespace input = simhost::input;

using SmallWidgetTest = WidgetTest;

TEST_F(SmallWidgetTest, PictureLoadsItsValueAndReloadsAfterANewOne) {
    std::vector<ElementDesc> t = {Rec(1, 0, 0, ELEM_PICTURE, "pic", 10, 10, 64, 64)};
    Open(t);
    XPicture* p = Get<XPicture>("pic");
    win_->SetElementValue("pic", DataCont(XString(Texture("missing.png"))));
    Frame();
    EXPECT_EQ(p->texture, 0);
    Int_POINT c = uitest::Center(p->rect);
    EXPECT_TRUE(Near(Pixel(p->rect.left, c.y), GetColorBorder()));

    win_->SetElementValue("pic", DataCont(XString(Texture("star_full.png"))));
    Frame();
    int first = p->texture;
    EXPECT_GT(first, 0);
    win_->SetElementValue("pic", DataCont(XString(Texture("x_red.png"))));
    EXPECT_EQ(p->texture, 0);
    Frame();
    EXPECT_GT(p->texture, 0);
    EXPECT_NE(p->texture, first);
}

TEST_F(SmallWidgetTest, PictureClickNeedsAPressOnIt) {
    std::vector<ElementDesc> t = {Rec(1, 0, 0, ELEM_PICTURE, "pic", 10, 10, 64, 64)};
    Open(t);
    Int_POINT c = uitest::Center(Get<XPicture>("pic")->rect);
    input::click(c.x, c.y);
    EXPECT_EQ(win_->log, (std::vector<std::string>{"picture pic"}));
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"butt_up.wav"}));
    // Pressed on empty client area, released on the picture.
    input::mouse_down(c.x + 200, c.y);
    input::mouse_up(c.x, c.y);
    EXPECT_EQ(win_->log.size(), 1u);
}

TEST_F(SmallWidgetTest, RatingViewToggleIsSilent) {
    std::vector<ElementDesc> t = {Rec(1, 0, 0, ELEM_STAR_RATING, "fav", 100, 10, 20, 20)};
    Open(t);
    XRatingView* r = Get<XRatingView>("fav");
    Int_POINT c = uitest::Center(r->rect);
    win_->SetElementValue("fav", DataCont("7"));
    input::click(c.x, c.y);
    EXPECT_EQ(r->GetValue().GetType(), DC_BOOL);
    EXPECT_FALSE(r->GetValue().GetBool());
    input::click(c.x, c.y);
    EXPECT_TRUE(r->GetValue().GetBool());
    EXPECT_TRUE(win_->log.empty());
    EXPECT_TRUE(Sounds().empty());
}

TEST(GroupBoxTitle, CentredWhenNarrowElseIndented) {
    struct Case {
        int captionWidth, xL, xR;
    };
    // A box from 100 to 300.
    const Case cases[] = {{170, 115, 285}, {100, 120, 220}, {250, 100, 300}, {200, 100, 300}};
    for (const Case& c : cases) {
        int xL = 0, xR = 0;
        XGroupBox::TitleSpan(100, 300, c.captionWidth, &xL, &xR);
        EXPECT_EQ(xL, c.xL) << c.captionWidth;
        EXPECT_EQ(xR, c.xR) << c.captionWidth;
    }
}

TEST_F(SmallWidgetTest, GroupBoxWithoutCaptionDrawsOneRule) {
    std::vector<ElementDesc> t = {Rec(1, 0, 0, ELEM_GROUPBOX, "grp", 10, 40, 200, 100)};
    Open(t);
    XGroupBox* g = Get<XGroupBox>("grp");
    ASSERT_TRUE(g->caption.empty());
    g->SetBackColor(Int_COLOR(10, 200, 10, 1.0f));
    Frame();
    int y = g->rect.top - g->captionHeight / 2;
    EXPECT_TRUE(Near(Pixel(g->rect.left + 100, y), GetColorGroupBoxTitle()));
}

TEST(TextInfoBox, KeptAboveTheScreenBottom) {
    Int_RECT free = XText::InfoBox(Int_POINT(300, 500), 0);
    EXPECT_EQ(free.left, 200);
    EXPECT_EQ(free.top, 500);
    EXPECT_EQ(free.bottom, 350);
    Int_RECT low = XText::InfoBox(Int_POINT(300, 60), 0);
    EXPECT_EQ(low.bottom, 0);
    EXPECT_EQ(low.top, 150);
    EXPECT_EQ(low.right - low.left, 250);
}

}  // namespace
