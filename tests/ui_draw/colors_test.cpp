#include <gtest/gtest.h>

#include "ui/colors.h"

namespace {

bool Same(const Int_COLOR& a, const Int_COLOR& b) {
    return a.red == b.red && a.green == b.green && a.blue == b.blue && a.alpha == b.alpha;
}

TEST(ColorSchemes, SchemesChangeGettersAndFixedColoursStay) {
    // Before any scheme: Standard, with its own OK green.
    const Int_COLOR ok = GetColorOkGreen();
    EXPECT_EQ(149, ok.green);
    EXPECT_FLOAT_EQ(0.97f, ok.alpha);
    EXPECT_EQ(235, GetColorWindowBack().red);

    SetColorScheme(1);
    const Int_COLOR back1 = GetColorWindowBack(), text1 = GetColorText();
    SetColorScheme(2);
    EXPECT_FALSE(Same(back1, GetColorWindowBack()));
    EXPECT_FALSE(Same(text1, GetColorText()));
    EXPECT_EQ(30, GetColorWindowBack().red);
    EXPECT_EQ(225, GetColorText().red);

    SetColorScheme(3);
    EXPECT_FLOAT_EQ(0.85f, GetColorWindowBack().alpha);
    EXPECT_FLOAT_EQ(0.80f, GetColorClientBack().alpha);
    SetColorScheme(4);
    EXPECT_EQ(38, GetColorWindowBack().red);
    EXPECT_EQ(100, GetColorAccentLine().red);

    // Out of range: unchanged.
    SetColorScheme(0);
    EXPECT_EQ(38, GetColorWindowBack().red);
    SetColorScheme(5);
    EXPECT_EQ(38, GetColorWindowBack().red);

    for (int s = 1; s <= 4; ++s) {
        SetColorScheme(s);
        EXPECT_TRUE(Same(Int_COLOR(0, 250, 0, 1.0f), GetColorGreen())) << s;
        EXPECT_TRUE(Same(Int_COLOR(250, 0, 0, 1.0f), GetColorRed())) << s;
    }
    SetColorScheme(1);
}

}  // namespace
