#include <gtest/gtest.h>

#include "core/valuetypes.h"

TEST(IntColor, NegativeChannelsClampToZeroOnly) {
    const Int_COLOR c(-5, 300, 10, 0.5f);
    EXPECT_EQ(c.red, 0);
    EXPECT_EQ(c.green, 300);
    EXPECT_EQ(c.blue, 10);
    EXPECT_FLOAT_EQ(c.alpha, 0.5f);
    const Int_COLOR black;
    EXPECT_EQ(black.red + black.green + black.blue, 0);
    EXPECT_FLOAT_EQ(black.alpha, 1.0f);
}

TEST(IntRect, ContainmentWithYUp) {
    struct Case {
        Int_RECT rect;
        Int_POINT point;
        bool inside;
    };
    const Int_RECT topAbove(10, 50, 30, 20);
    const Int_RECT topBelow(10, 20, 30, 50);
    const Int_RECT mirrored(30, 20, 10, 50);
    const Case cases[] = {
        {topAbove, {10, 20}, true},   {topAbove, {30, 50}, true},   {topAbove, {20, 35}, true},
        {topAbove, {9, 35}, false},   {topAbove, {20, 51}, false},  {topBelow, {10, 20}, true},
        {topBelow, {30, 50}, true},   {topBelow, {20, 35}, true},   {topBelow, {9, 35}, false},
        {topBelow, {20, 51}, false},  {mirrored, {20, 35}, false},  {mirrored, {10, 20}, false},
        {mirrored, {30, 50}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.rect.IsInside(c.point), c.inside)
            << c.rect.left << "," << c.rect.top << "," << c.rect.right << "," << c.rect.bottom << " / "
            << c.point.x << "," << c.point.y;
}

TEST(IntRect, EmptyOnlyWhenAllEdgesZero) {
    EXPECT_TRUE(Int_RECT().IsEmpty());
    EXPECT_TRUE(Int_RECT(0, 0, 0, 0).IsEmpty());
    EXPECT_FALSE(Int_RECT(5, 0, 5, 0).IsEmpty());
}
