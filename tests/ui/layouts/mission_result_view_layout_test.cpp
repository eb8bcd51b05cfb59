// The mission result dialog's settlement lines: their order, texts, colours
// and info flags, the run-time fields and the reset to the loaded state.
#include "ui/layouts/mission_result_view_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/toolkit_state.h"

namespace {

using layouts::ResultSettlementLine;
using layouts::ResultSettlementLines;

struct Expected {
    const char* name;
    uint32_t text;
    int red, green, blue;
    bool info;
};

constexpr int G = 185;  // green of income lines

const Expected kLines[] = {
    {"distance", 409, 200, 200, 200, true},    {"fuel_used", 407, 200, 200, 200, true},
    {"flight_time", 408, 200, 200, 200, true}, {"empty_line", 0, 200, 0, 0, false},
    {"contr_sum", 67, 0, G, 0, false},         {"bonus", 68, 0, G, 0, false},
    {"empty_line", 0, 200, 0, 0, false},       {"charter_sum", 79, 200, 0, 0, false},
    {"fuel_sum", 59, 200, 0, 0, false},        {"empty_line", 0, 200, 0, 0, false},
    {"start_fee", 61, 200, 0, 0, false},       {"emission_fee", 63, 200, 0, 0, false},
    {"parking_fee", 64, 200, 0, 0, false},     {"pax_fee", 65, 200, 0, 0, false},
    {"penalty_fee", 817, 200, 0, 0, false},    {"speed_fee", 974, 200, 0, 0, false},
    {"service_fee", 1116, 200, 0, 0, false},   {"empty_line", 0, 200, 0, 0, false},
    {"rabatt", 296, 0, G, 0, false},           {"fuel_discount", 1091, 0, G, 0, false},
    {"empty_line", 0, 200, 0, 0, false},       {"sum_cost", 70, 200, 0, 0, false},
    {"empty_line", 0, 200, 0, 0, false},       {"contr_brut", 152, 0, G, 0, false},
    {"tax_sum", 1534, 200, 0, 0, false},       {"empty_line", 0, 200, 0, 0, false},
    {"sum_income", 71, 0, G, 0, false},
};

void ExpectAsLoaded() {
    ASSERT_EQ(layouts::kResultSettlementLineCount, std::size(kLines) + 1);
    for (std::size_t i = 0; i < std::size(kLines); ++i) {
        SCOPED_TRACE(i);
        const ResultSettlementLine& l = ResultSettlementLines[i];
        const Expected& e = kLines[i];
        ASSERT_NE(l.name, nullptr);
        EXPECT_STREQ(l.name, e.name);
        EXPECT_EQ(l.textId, e.text);
        EXPECT_EQ(l.color.red, e.red);
        EXPECT_EQ(l.color.green, e.green);
        EXPECT_EQ(l.color.blue, e.blue);
        EXPECT_EQ(l.color.alpha, 1.0f);
        EXPECT_EQ(l.info, e.info);
        EXPECT_TRUE(l.label.empty());
        EXPECT_EQ(l.labelLength, 0);
        EXPECT_EQ(l.revealedLength, 0);
        EXPECT_EQ(l.labelWidth, 0);
        EXPECT_TRUE(l.valueText.empty());
        EXPECT_TRUE(l.spare.empty());
    }
    const ResultSettlementLine& end = ResultSettlementLines[std::size(kLines)];
    EXPECT_EQ(end.name, nullptr);
    EXPECT_EQ(end.textId, 0u);
    EXPECT_EQ(end.color.red + end.color.green + end.color.blue, 0);
    EXPECT_FALSE(end.info);
}

TEST(MissionResultViewLayout, SettlementLinesAsLoaded) {
    ExpectAsLoaded();
    // The three fine lines are the lines of 817, 974 and 1116.
    std::vector<std::string> fines;
    for (const ResultSettlementLine* l = ResultSettlementLines; l->name; ++l) {
        if (l->textId == 817 || l->textId == 974 || l->textId == 1116) fines.push_back(l->name);
    }
    EXPECT_EQ(fines, (std::vector<std::string>{"penalty_fee", "speed_fee", "service_fee"}));
}

TEST(MissionResultViewLayout, OneSharedTableThatTheResetRestores) {
    // The view writes into the table itself; the toolkit's reset puts it back.
    ResultSettlementLine& first = ResultSettlementLines[0];
    ResultSettlementLine& income = ResultSettlementLines[26];
    first.label = "Distance";
    first.labelLength = 8;
    first.revealedLength = 8;
    first.labelWidth = 61;
    first.valueText = "12.00";
    first.color = Int_COLOR(0, 0, 0, 1.0f);
    income.spare = "x";
    ui::ResetToolkitState();
    ExpectAsLoaded();

    ResultSettlementLines[5].valueText = "-";
    layouts::ResetResultSettlementLines();
    ExpectAsLoaded();
}

}  // namespace
