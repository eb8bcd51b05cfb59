// Element rectangles from the layout records, at creation size and after
// the top-level window grew.
#include <gtest/gtest.h>

#include <string>

#include "ui/element.h"
#include "ui/window.h"

namespace {

struct Flags {
    bool W = false, H = false, B = false, K = false;
};

struct Case {
    const char* what;
    int type;
    Flags fl;
    int x, y, w, h;
    Int_RECT atBase;   // dw = dh = 0
    Int_RECT grown;    // dw = 40, dh = 30
};

std::string Str(const Int_RECT& r) {
    return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " +
           std::to_string(r.right) + ", " + std::to_string(r.bottom) + ")";
}

bool Same(const Int_RECT& a, const Int_RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

ElementDesc Desc(const Case& c) {
    ElementDesc d;
    d.type = c.type;
    d.W = c.fl.W;
    d.H = c.fl.H;
    d.B = c.fl.B;
    d.K = c.fl.K;
    d.x = c.x;
    d.y = c.y;
    d.w = c.w;
    d.h = c.h;
    return d;
}

constexpr Flags W{true, false, false, false};
constexpr Flags H{false, true, false, false};
constexpr Flags B{false, false, true, false};
constexpr Flags WH{true, true, false, false};
constexpr Flags HB{false, true, true, false};
constexpr Flags KBH{false, true, true, true};
constexpr Flags K{false, false, false, true};
constexpr Flags none{};

// Area (100, 500, 400, 100): left, top, right, bottom with y up.
const Case kCases[] = {
    {"plain text", ELEM_TEXT, none, 10, 20, 50, 30, {110, 480, 160, 450}, {110, 480, 160, 450}},
    {"edit W, x 0 moves 1 right", ELEM_EDIT, W, 0, 10, 50, 20, {101, 490, 398, 470}, {101, 490, 398, 470}},
    {"edit W, x 5", ELEM_EDIT, W, 5, 10, 50, 20, {105, 490, 398, 470}, {105, 490, 398, 470}},
    {"slider W", ELEM_SLIDER, W, 0, 0, 50, 20, {101, 500, 395, 480}, {101, 500, 395, 480}},
    {"rating W, 10 px higher", ELEM_RATING, W, 10, 10, 50, 20, {110, 500, 395, 470}, {110, 500, 395, 470}},
    {"tab W H", ELEM_TAB, WH, 0, 0, 140, 300, {100, 500, 398, 100}, {100, 500, 398, 100}},
    {"button W, x set", ELEM_BUTTON, W, 10, 10, 80, 25, {318, 490, 398, 465}, {318, 490, 398, 465}},
    {"button W, x 0", ELEM_BUTTON, W, 0, 10, 80, 25, {316, 490, 396, 465}, {316, 490, 396, 465}},
    {"button W, too wide", ELEM_BUTTON, W, 0, 10, 400, 25, {104, 490, 396, 465}, {104, 490, 396, 465}},
    {"big button H", ELEM_BIG_FONT_BUTTON, H, 120, 115, 80, 25, {220, 127, 300, 102}, {220, 127, 300, 102}},
    {"button B moves down", ELEM_BUTTON, B, 10, 10, 80, 25, {110, 490, 190, 465}, {110, 460, 190, 435}},
    {"button B then H", ELEM_BUTTON, HB, 10, 10, 80, 25, {110, 127, 190, 102}, {110, 127, 190, 102}},
    {"check W moves right", ELEM_CHECKBUTT, W, 10, 10, 50, 50, {110, 490, 126, 474}, {150, 490, 166, 474}},
    {"check W, x 0", ELEM_CHECKBUTT_FULL, W, 0, 10, 50, 50, {100, 490, 400, 474}, {100, 490, 400, 474}},
    {"check H moves down", ELEM_CHECKBUTT, H, 10, 10, 50, 50, {110, 490, 126, 474}, {110, 460, 126, 444}},
    {"check H, y 0", ELEM_CHECKBUTT, H, 10, 0, 50, 50, {110, 500, 126, 484}, {110, 500, 126, 484}},
    {"star rating W, x 0", ELEM_STAR_RATING, W, 0, 10, 50, 20, {350, 490, 400, 470}, {350, 490, 400, 470}},
    {"star rating W", ELEM_STAR_RATING, W, 10, 10, 50, 20, {110, 490, 400, 470}, {110, 490, 400, 470}},
    {"fixed list W", ELEM_FIXED_LIST, W, 10, 10, 200, 100, {110, 490, 310, 390}, {110, 490, 350, 390}},
    {"fixed list W, capped", ELEM_FIXED_LIST, W, 10, 10, 280, 100, {110, 490, 390, 390}, {110, 490, 400, 390}},
    {"multi list W", ELEM_MULTI_LIST, W, 10, 10, 280, 100, {110, 490, 390, 390}, {110, 490, 430, 390}},
    {"edit memo without W", ELEM_EDIT_MEMO, none, 10, 10, 200, 100, {110, 490, 310, 390}, {110, 490, 350, 390}},
    {"edit H", ELEM_EDIT, H, 10, 10, 50, 20, {110, 120, 160, 100}, {110, 120, 160, 100}},
    {"combo H, y 0", ELEM_COMBO, H, 10, 0, 50, 20, {110, 120, 160, 100}, {110, 120, 160, 100}},
    {"combo H, y set", ELEM_COMBO, H, 10, 10, 50, 20, {110, 490, 160, 470}, {110, 460, 160, 440}},
    {"star rating H", ELEM_STAR_RATING, H, 10, 10, 50, 20, {110, 490, 160, 100}, {110, 490, 160, 100}},
    {"rating H, y 0", ELEM_RATING, H, 10, 0, 50, 20, {110, 130, 160, 100}, {110, 130, 160, 100}},
    {"text H, y 0", ELEM_TEXT, H, 10, 0, 50, 30, {110, 500, 160, 470}, {110, 500, 160, 470}},
    {"text H, y set", ELEM_TEXT_BOLD, H, 10, 10, 50, 30, {110, 490, 160, 100}, {110, 460, 160, 70}},
    {"group box H, y 0", ELEM_GROUPBOX, H, 10, 0, 50, 30, {110, 500, 160, 100}, {110, 500, 160, 100}},
    {"memo H grows down", ELEM_MEMO, H, 10, 10, 50, 100, {110, 490, 160, 390}, {110, 490, 160, 360}},
    {"picture H", ELEM_PICTURE, H, 10, 10, 50, 100, {110, 490, 160, 100}, {110, 490, 160, 100}},
    {"list H", ELEM_LIST, H, 10, 10, 50, 100, {110, 490, 160, 390}, {110, 490, 160, 360}},
    {"list H, not below the area", ELEM_LIST, H, 10, 10, 50, 450, {110, 490, 160, 100}, {110, 490, 160, 100}},
    {"fixed list H", ELEM_FIXED_LIST, H, 10, 10, 50, 100, {110, 490, 160, 390}, {110, 490, 160, 360}},
    {"bottom sub-view", ELEM_BOTTOM_SUBVIEW, none, 0, 10, 100, 100, {100, 490, 200, 390}, {100, 490, 200, 360}},
    {"bottom sub-view B", ELEM_BOTTOM_SUBVIEW, B, 0, 10, 100, 100, {100, 490, 200, 390}, {100, 460, 200, 360}},
    {"sub-view H B", ELEM_SUBVIEW, HB, 0, 10, 100, 50, {100, 150, 200, 100}, {100, 150, 200, 100}},
    {"tab K B H", ELEM_TAB, KBH, 0, 10, 300, 200, {100, 300, 400, 100}, {100, 300, 400, 100}},
    {"tab K without H", ELEM_TAB, K, 0, 10, 300, 200, {100, 490, 400, 290}, {100, 490, 400, 260}},
    {"tab B without K", ELEM_TAB, B, 0, 10, 300, 200, {100, 490, 400, 290}, {100, 490, 400, 290}},
    {"edit memo B moves down", ELEM_EDIT_MEMO, B, 10, 10, 50, 20, {110, 490, 160, 470}, {110, 460, 200, 440}},
    {"edit clamps left", ELEM_EDIT, none, -10, 10, 50, 20, {100, 490, 140, 470}, {100, 490, 140, 470}},
    {"button bar W H", ELEM_BUTTON_BAR, WH, 0, 200, 200, 150, {100, 300, 300, 150}, {100, 300, 300, 150}},
    {"button bar H, ends at the bottom edge", ELEM_BUTTON_BAR, WH, 0, 200, 200, 250, {100, 300, 300, 100}, {100, 300, 300, 100}},
    {"text W stays inverted", ELEM_TEXT, W, 350, 10, 50, 20, {450, 490, 400, 470}, {450, 490, 400, 470}},
};

TEST(Geometry, EveryCaseAtBaseSizeAndGrown) {
    const Int_RECT area(100, 500, 400, 100);
    ElementGeometry base;
    ElementGeometry grown;
    grown.dw = 40;
    grown.dh = 30;
    grown.listGrow = 30;
    grown.ownGrow = 30;
    for (const Case& c : kCases) {
        ElementDesc d = Desc(c);
        Int_RECT r0 = ComputeElementRect(d, c.type, area, base);
        Int_RECT r1 = ComputeElementRect(d, c.type, area, grown);
        EXPECT_TRUE(Same(r0, c.atBase)) << c.what << ": " << Str(r0) << " expected " << Str(c.atBase);
        EXPECT_TRUE(Same(r1, c.grown)) << c.what << " grown: " << Str(r1) << " expected " << Str(c.grown);
    }
}

// The growth comes from the top-level window: current size less its size
// at creation.
TEST(Geometry, ElementFollowsItsGrownWindow) {
    WindowDesc rec;
    rec.name = "Geo";
    rec.left = 0;
    rec.top = 600;
    rec.width = 400;
    rec.height = 300;
    XWindow win(rec, true, true, true, false);
    ElementDesc d;
    d.type = ELEM_BUTTON;
    d.name = "b";
    d.B = 1;
    d.x = 10;
    d.y = 10;
    d.w = 80;
    d.h = 25;
    XElement e(d, &win, Int_RECT(), ELEM_BUTTON);
    Int_RECT area(2, 566, 398, 302);
    Int_RECT r = e.PlaceIn(area);
    EXPECT_EQ(r.top, 556);
    win.winRect = Int_RECT(0, 600, 440, 270);  // 40 wider, 30 taller
    r = e.PlaceIn(area);
    EXPECT_EQ(r.top, 526);
    EXPECT_EQ(r.bottom, 501);
    EXPECT_EQ(win.GetRootWidth() - win.GetRootBaseWidth(), 40);
    EXPECT_EQ(GetRootWindowHeight(&e) - GetRootWindowBaseHeight(&e), 30);
}

// A list bound to the bottom is lowered by how much taller its area is than
// its window was at creation: below a title bar it starts shorter than its
// record, and it grows with the window from there.
TEST(Geometry, BottomBoundListMeasuresItsAreaAgainstItsWindow) {
    WindowDesc rec;
    rec.name = "Geo";
    rec.left = 0;
    rec.top = 600;
    rec.width = 400;
    rec.height = 300;
    XWindow win(rec, true, true, true, false);
    for (int type : {ELEM_LIST, ELEM_MULTI_LIST}) {
        ElementDesc d;
        d.type = type;
        d.name = "l";
        d.H = 1;
        d.x = 10;
        d.y = 10;
        d.w = 100;
        d.h = 100;
        XElement e(d, &win, Int_RECT(), type);
        // 264 high: the window's 300 less a 32-pixel title bar and the insets.
        Int_RECT r = e.PlaceIn(Int_RECT(2, 566, 398, 302));
        EXPECT_EQ(r.top, 556) << type;
        EXPECT_EQ(r.bottom, 556 - 100 + 36) << type;
        win.winRect = Int_RECT(0, 600, 400, 270);  // 30 taller
        r = e.PlaceIn(Int_RECT(2, 566, 398, 272));
        EXPECT_EQ(r.bottom, 556 - 100 - 30 + 36) << type;
        // Never below the area.
        e.desc.h = 400;
        r = e.PlaceIn(Int_RECT(2, 566, 398, 272));
        EXPECT_EQ(r.bottom, 272) << type;
        win.winRect = Int_RECT(0, 600, 400, 300);
    }
}

}  // namespace

#include "ui/subview.h"
#include "ui/widgets/text.h"

namespace {

TEST(Geometry, DialogCentredOnceThenKeepsItsOffsets) {
    ElementDesc frame;
    frame.type = ELEM_SUBVIEW;
    frame.w = 300;
    frame.h = 250;
    XSubView dlg(frame, nullptr, Int_RECT(), true, true, true);
    // 701 high owner, 250 high dialog: top 225 below the owner's top.
    Int_RECT owner(0, 701, 400, 0);
    Int_RECT r = dlg.CenterOnce(owner, 300, 250);
    EXPECT_EQ(r.top, 701 - 225);
    EXPECT_EQ(r.bottom, r.top - 250);
    EXPECT_EQ(r.left, 50);
    EXPECT_EQ(r.right, 350);
    // The owner moves and shrinks: same distance from its top-left corner.
    r = dlg.CenterOnce(Int_RECT(100, 601, 300, 400), 300, 250);
    EXPECT_EQ(r.left, 150);
    EXPECT_EQ(r.top, 601 - 225);
    EXPECT_EQ(r.right - r.left, 300);
    // A smaller owner: negative margins, still centred (toward zero).
    dlg.ClearOffsets();
    r = dlg.CenterOnce(Int_RECT(0, 100, 101, 0), 300, 250);
    EXPECT_EQ(r.left, 0 - (300 - 101) / 2);
    EXPECT_EQ(r.top, 100 + (250 - 100) / 2);
}

TEST(Geometry, InfoPopupStaysOnScreen) {
    Int_RECT high = XText::InfoBox(Int_POINT(500, 600), 0);
    EXPECT_EQ(high.left, 400);
    EXPECT_EQ(high.right, 650);
    EXPECT_EQ(high.top, 600);
    EXPECT_EQ(high.bottom, 450);
    // Opened 60 px above the screen's bottom: moved up, still 150 high.
    Int_RECT low = XText::InfoBox(Int_POINT(500, 60), 0);
    EXPECT_EQ(low.bottom, 0);
    EXPECT_EQ(low.top, 150);
}

}  // namespace
