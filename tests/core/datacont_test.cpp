#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>

#include "core/clock.h"
#include "core/core_state.h"
#include "core/datacont.h"
#include "core/errorlist.h"
#include "zone.h"

namespace {

class DataContTest : public ::testing::Test {
protected:
    void SetUp() override {
        Style(1);
        global_set_date_format(1);
        global_set_time_format(1);
    }
    void TearDown() override { Style(1); }
    static void Style(uint32_t s) { global_set_number_style(s); }
    // Central European time, the clock pinned in summer.
    coretest::CentralEuropeanZone zone_;
};

struct Members {
    int32_t type;
    bool null;
    int32_t i;
    uint32_t u;
    int32_t l;
    double d;
    bool b;
};

void ExpectMembers(DataCont v, const Members& m, const char* what) {
    EXPECT_EQ(v.GetType(), m.type) << what;
    EXPECT_EQ(v.IsNull(), m.null) << what;
    EXPECT_EQ(v.GetInt(), m.i) << what;
    EXPECT_EQ(v.GetUInt(), m.u) << what;
    EXPECT_EQ(v.GetLong(), m.l) << what;
    EXPECT_DOUBLE_EQ(v.GetDouble(), m.d) << what;
    EXPECT_EQ(v.GetBool(), m.b) << what;
}

DataCont Set(auto v) {
    DataCont d;
    d.SetValue(v);
    return d;
}

}  // namespace

TEST_F(DataContTest, ConstructorsAndSettersFillTheirMembers) {
    ExpectMembers(DataCont(), {666, true, 0, 0, 0, 0.0, false}, "default");
    ExpectMembers(DataCont(DC_INT), {12, true, 0, 0, 0, 0.0, false}, "typed empty");
    ExpectMembers(DataCont::OfType(20), {20, true, 0, 0, 0, 0.0, false}, "typed empty text");
    ExpectMembers(DataCont(5), {12, false, 5, 5, 5, 0.0, true}, "ctor int");
    ExpectMembers(Set(5), {12, false, 5, 5, 5, 5.0, true}, "set int");
    ExpectMembers(DataCont(7u), {15, false, 7, 7, 7, 0.0, true}, "ctor unsigned");
    ExpectMembers(Set(7u), {15, false, 7, 7, 7, 7.0, true}, "set unsigned");
    ExpectMembers(DataCont::FromLong(-3), {10, false, -3, 4294967293u, -3, 0.0, true}, "long");
    ExpectMembers(DataCont(2.7), {30, false, 0, 0, 0, 2.7, false}, "ctor double");
    ExpectMembers(Set(2.7), {30, false, 2, 2, 2, 2.7, true}, "set double");
    ExpectMembers(Set(-2.7), {30, false, -2, 4294967294u, -2, -2.7, true}, "set negative double");
    ExpectMembers(DataCont(true), {50, false, 1, 1, 1, 0.0, true}, "ctor bool");
    ExpectMembers(Set(true), {50, false, 1, 1, 1, 1.0, true}, "set bool");
    ExpectMembers(Set(false), {50, false, 0, 0, 0, 0.0, false}, "set false");
    ExpectMembers(DataCont(XString("x")), {20, false, 0, 0, 0, 0.0, false}, "text");
    EXPECT_TRUE(Set(std::nan("")).GetBool());
}

TEST_F(DataContTest, NullAndClear) {
    DataCont nul(XString(1, '\0'));
    EXPECT_TRUE(nul.IsNull());
    EXPECT_EQ(nul.GetString().size(), 0u);
    EXPECT_TRUE(DataCont(XString()).IsNull());
    EXPECT_FALSE(DataCont(0).IsNull());

    DataCont v(XString("abc"));
    v.SetValue(12);
    v.ClearValue();
    EXPECT_EQ(v.GetType(), 12);
    EXPECT_FALSE(v.IsNull());
    EXPECT_EQ(v.GetInt(), 0);
    EXPECT_DOUBLE_EQ(v.GetDouble(), 0.0);
}

TEST_F(DataContTest, Comparison) {
    struct Case {
        DataCont a;
        DataCont b;
        bool equal;
        const char* what;
    };
    const XDateTime t = XDateTime::FromSeconds(1704459789);
    const Case cases[] = {
        {DataCont(12), Set(12u), true, "int vs unsigned: codes below 30"},
        {DataCont(1), DataCont(1.0), false, "int vs double"},
        {DataCont(), DataCont(), true, "two undefined"},
        {DataCont(), DataCont(0), false, "undefined vs int 0"},
        {DataCont(DC_INT), DataCont(0), true, "typed empty int vs int 0"},
        {DataCont(XString("a")), DataCont(XString("a")), true, "texts"},
        {DataCont(XString("a")), DataCont(XString("A")), false, "case-sensitive"},
        {DataCont(XString("a\0b", 3)), DataCont(XString("a")), true, "compared up to NUL"},
        {DataCont(2.5), DataCont(2.5), true, "doubles"},
        {DataCont(std::nan("")), DataCont(std::nan("")), false, "NaN"},
        {DataCont(t), DataCont(t), true, "same second"},
        {DataCont(t), DataCont(XDateTime::FromSeconds(1704459790)), false, "one second apart"},
        {DataCont(true), DataCont(true), true, "bools"},
        {DataCont(true), DataCont(1), false, "bool vs int"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.a == c.b, c.equal) << c.what;
        // != is the exact negation of ==.
        EXPECT_EQ(c.a != c.b, !c.equal) << c.what;
    }
}

TEST_F(DataContTest, CapturedSettings) {
    Style(2);
    DataCont english(1234.5);
    Style(1);
    EXPECT_EQ(english.GetText(2), "1,234.50");
    // A copy captures the settings anew; assignment keeps the target's.
    EXPECT_EQ(DataCont(english).GetText(2), "1.234,50");
    Style(2);
    DataCont target(0.0);
    Style(1);
    target = DataCont(1234.5);
    EXPECT_EQ(target.GetText(2), "1,234.50");
    // SetValue captures again.
    target.SetValue(1234.5);
    EXPECT_EQ(target.GetText(2), "1.234,50");
}

TEST_F(DataContTest, CapturedAssignMatchesResetAndSetValue) {
    // Values filled from settings taken once equal those set one by one,
    // whatever the value held before (here a long text and a date).
    zclock::SetWallSecondsForTest(1704459789);
    Style(2);
    global_set_date_format(3);
    const DataCont::Captured c = DataCont::Capture();
    Style(1);
    global_set_date_format(1);
    struct Case {
        const char* what;
        void (*assign)(DataCont&, const DataCont::Captured&);
        DataCont expected;
    };
    const Case cases[] = {
        {"int", [](DataCont& v, const DataCont::Captured& k) { v.Assign(-7, k); }, Set(-7)},
        {"double", [](DataCont& v, const DataCont::Captured& k) { v.Assign(-2.7, k); }, Set(-2.7)},
        {"text", [](DataCont& v, const DataCont::Captured& k) { v.AssignText("abc", 3, k); }, Set(XString("abc"))},
        {"date", [](DataCont& v, const DataCont::Captured& k) { v.AssignDate(1704000000, k); },
         DataCont(XDateTime::FromSeconds(1704000000))},
        {"reset", [](DataCont& v, const DataCont::Captured& k) { v.Reset(k); }, DataCont()},
    };
    for (const Case& k : cases) {
        for (DataCont before : {DataCont(XString(100, 'x')), DataCont(XDateTime::FromSeconds(5))}) {
            k.assign(before, c);
            const DataCont& v = before;
            EXPECT_EQ(v.GetType(), k.expected.GetType()) << k.what;
            EXPECT_EQ(v.IsNull(), k.expected.IsNull()) << k.what;
            EXPECT_EQ(v.GetInt(), k.expected.GetInt()) << k.what;
            EXPECT_EQ(v.GetShort(), k.expected.GetShort()) << k.what;
            EXPECT_EQ(v.GetDouble(), k.expected.GetDouble()) << k.what;
            EXPECT_EQ(v.GetBool(), k.expected.GetBool()) << k.what;
            EXPECT_EQ(v.GetString(), k.expected.GetString()) << k.what;
            EXPECT_EQ(v.GetXDateTime().GetSeconds(), k.expected.GetXDateTime().GetSeconds()) << k.what;
            // The settings are those taken, not those in force now.
            EXPECT_EQ(v.GetCapturedSeparatorStyle(), 2) << k.what;
            EXPECT_EQ(v.GetCapturedDateFormat(), 3) << k.what;
        }
    }
    zclock::UseSystemClocks();
}

TEST_F(DataContTest, DisplayTexts) {
    struct Case {
        double value;
        int decimals;
        const char* german;
        const char* english;
    };
    const Case cases[] = {
        {1234567.891, 2, "1.234.567,89", "1,234,567.89"},
        {-1234.5, 2, "-1.234,50", "-1,234.50"},
        {999.999, 2, "1.000,00", "1,000.00"},
        {12.5, 2, "12,50", "12.50"},
        {1234567.4, 0, "1234567", "1234567"},
        {-0.004, 2, "-0,00", "-0.00"},
        {2.675, 1, "2,7", "2.7"},
        {123.0, 3, "123,000", "123.000"},
        {-123456.0, 1, "-123.456,0", "-123,456.0"},
    };
    for (const auto& c : cases) {
        Style(1);
        EXPECT_EQ(DataCont(c.value).GetText(c.decimals), c.german) << c.value;
        Style(2);
        EXPECT_EQ(DataCont(c.value).GetText(c.decimals), c.english) << c.value;
    }
    Style(1);
    EXPECT_EQ(DataCont(1234567).GetText(2), "1234567");
    EXPECT_EQ(Set(4000000000u).GetText(2), "4000000000");
    EXPECT_EQ(DataCont(-5).GetText(2), "-5");
    EXPECT_EQ(DataCont(true).GetText(2), "1");
    EXPECT_EQ(DataCont().GetText(2), "");
    EXPECT_EQ(DataCont(1234.5).GetFormattedText("", 2), "1234.50");
    EXPECT_EQ(DataCont(1234.5).GetFormattedText(" ", 2), "1 234,50");
    EXPECT_EQ(DataCont(1234.567).GetDoubleString(2), "1234.57");
}

TEST_F(DataContTest, DateTexts) {
    const DataCont d(XDateTime(2024, 1, 5, 14, 3, 9));
    EXPECT_EQ(d.GetText(2), "05-01-2024 14:03:09");
    EXPECT_EQ(d.GetDateString(), "05-01-2024");
    EXPECT_EQ(d.GetTimeString(), "14:03:09");
    EXPECT_EQ(d.GetTimeString(2), "02:03:09 PM");
    EXPECT_EQ(DataCont(5).GetDateString(), "");
    EXPECT_EQ(d.GetDateTimeOrNow().GetSeconds(), d.GetXDateTime().GetSeconds());
    global_set_date_format(2);
    global_set_time_format(2);
    EXPECT_EQ(DataCont(XDateTime(2024, 1, 5, 14, 3, 9)).GetText(2), "01/05/24 02:03:09 PM");
}

TEST_F(DataContTest, PlainAndSqlTexts) {
    Style(1);
    EXPECT_EQ(DataCont(1234.5).GetPlainText(), "1234.50000000");
    EXPECT_EQ(DataCont(-7).GetPlainText(), "-7");
    DataCont nan(std::nan(""));
    EXPECT_EQ(nan.GetSqlText(false), "0.000000");
    EXPECT_DOUBLE_EQ(nan.GetDouble(), 0.0);
    DataCont quarter(-0.25);
    EXPECT_EQ(quarter.GetSqlText(false), "-0.250000");
    DataCont date(XDateTime(2024, 1, 5, 14, 3, 9));
    EXPECT_EQ(date.GetSqlText(true), "05-01-2024");
    DataCont shortValue(DC_SHORT);
    EXPECT_EQ(shortValue.GetSqlText(false), "");
}

TEST_F(DataContTest, ParamStrings) {
    struct Case {
        DataCont value;
        const char* literal;
    };
    const Case cases[] = {
        {DataCont(), "NULL"},
        {DataCont(2.5), "2.50000000"},
        {DataCont(true), "1"},
        {DataCont(-42), "-42"},
        {DataCont(XString("O'Brien")), "'O''Brien'"},
        {DataCont(XString("it''s")), "'it''''s'"},
        {DataCont(XString("")), "''"},
        {DataCont(DC_INT), "0"},
        {DataCont(XString("##%## and \xA7%#\xA7 with '")), "'##%## and \xA7%#\xA7 with '''"},
        {DataCont(XDateTime(2024, 1, 5, 14, 3, 9)), "'2024-01-05 14:03:09'"},
        {DataCont(DC_EMPTY_LITERAL), ""},
    };
    for (const auto& c : cases) EXPECT_EQ(c.value.GetParamString(), c.literal) << c.literal;
    try {
        DataCont(DC_SHORT).GetParamString();
        FAIL() << "no exception";
    } catch (const ErrorList& e) {
        EXPECT_EQ(e.GetErrorCode(), 2010231227u);
    }
}

TEST_F(DataContTest, NormalizeNumberText) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"1,5", "1.5"},
        {"1.234,56", "1234.56"},
        {"1,234.56", "1234.56"},
        {"-1,5", "-1.5"},
        {"-1.234,56", "-1234.56"},
        {"1,234,567", "1234567"},
        {"1.234.567", "1234567"},
        {"1.234", "1.234"},
        {"12", "12"},
        {",5", ",5"},
        {"1 234,5", "1 234,5"},
        {"+1,5", "+1,5"},
        {"1,5a", "1,5a"},
        {"1.234.567,89", "1234567.89"},
        {"1,234,567.89", "1234567.89"},
    };
    for (const auto& c : cases) {
        XString s = c.in;
        DataCont::NormalizeNumberText(s);
        EXPECT_EQ(s, c.out) << c.in;
    }
}

TEST_F(DataContTest, ConvertToNumbersAndBools) {
    struct Case {
        DataCont from;
        int32_t to;
        double expected;
    };
    const Case cases[] = {
        {DataCont(XString("1.234,56")), DC_DOUBLE, 1234.56},
        {DataCont(XString("1,234.56")), DC_DOUBLE, 1234.56},
        {DataCont(XString("1,234,567")), DC_DOUBLE, 1234567.0},
        {DataCont(1234.9), DC_INT, 1234.0},
        {DataCont(-1234.5), DC_DOUBLE, -1234.5},
        {DataCont(XString("42")), DC_UINT, 42.0},
        {DataCont(XString("abc")), DC_INT, 0.0},
        {DataCont(true), DC_INT, 1.0},
    };
    for (uint32_t style : {1u, 2u}) {
        Style(style);
        for (const auto& c : cases) {
            DataCont from = c.from;  // captures the current style
            const DataCont r = from.ConvertTo(c.to);
            EXPECT_EQ(r.GetType(), c.to);
            EXPECT_DOUBLE_EQ(c.to == DC_DOUBLE ? r.GetDouble() : r.GetInt(), c.expected)
                << from.GetText(8) << " style " << style;
        }
    }
    Style(1);
    EXPECT_TRUE(DataCont(XString("1")).ConvertTo(DC_BOOL).GetBool());
    EXPECT_FALSE(DataCont(XString("2")).ConvertTo(DC_BOOL).GetBool());
    EXPECT_FALSE(DataCont(XString("true")).ConvertTo(DC_BOOL).GetBool());
    EXPECT_EQ(DataCont(1234.5).ConvertTo(DC_TEXT).GetString(), "1.234,50000000");
    Style(2);
    EXPECT_EQ(DataCont(1234.5).ConvertTo(DC_TEXT).GetString(), "1,234.50000000");
    EXPECT_EQ(DataCont(5).ConvertTo(DC_SHORT).GetType(), DC_UNDEFINED);
}

TEST_F(DataContTest, ConvertToDate) {
    XString out;
    const DataCont d = DataCont(XString("05-01-2024 14:03:09")).ConvertTo(DC_DATETIME);
    EXPECT_EQ(d.GetType(), DC_DATETIME);
    EXPECT_EQ(d.GetXDateTime().GetDateTimeString(out, false, 1, 1), "05-01-2024 14:03:09");
    const DataCont far = DataCont(XString("05-01-3500 14:03:09")).ConvertTo(DC_DATETIME);
    EXPECT_EQ(far.GetXDateTime().GetDateTimeString(out, true, 1, 1), "05-01-2099");
    const DataCont dateOnly = DataCont(XString("05-01-2024")).ConvertTo(DC_DATETIME);
    EXPECT_EQ(dateOnly.GetXDateTime().GetDateTimeString(out, false, 1, 1), "05-01-2024 00:00:00");
    const DataCont same = d.ConvertTo(DC_DATETIME);
    EXPECT_EQ(same.GetXDateTime().GetSeconds(), d.GetXDateTime().GetSeconds());
    const DataCont wrong = DataCont(5).ConvertTo(DC_DATETIME);
    EXPECT_EQ(wrong.GetType(), DC_UNDEFINED);
    EXPECT_TRUE(DataCont(wrong).IsNull());
}
