#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "core/clock.h"
#include "core/datacont.h"
#include "core/xdatetime.h"
#include "zone.h"

namespace {

// Central European time, the clock pinned in summer.
class FixedZone : public ::testing::Test {
protected:
    coretest::CentralEuropeanZone zone_;
};

}  // namespace

TEST_F(FixedZone, FieldsReadBackAsGivenInEverySeason) {
    struct Case {
        int year, month, day, hour, minute, second;
        int64_t utc;
        const char* text;
    };
    const Case cases[] = {
        {2024, 1, 5, 14, 3, 9, 1704459789, "05-01-2024 14:03:09"},
        {2024, 7, 5, 14, 3, 9, 1720180989, "05-07-2024 14:03:09"},
        // The days of the changes: before and after the switch.
        {2024, 3, 31, 1, 30, 0, 1711845000, "31-03-2024 01:30:00"},
        {2024, 3, 31, 3, 30, 0, 1711848600, "31-03-2024 03:30:00"},
        {2024, 10, 27, 12, 0, 0, 1730026800, "27-10-2024 12:00:00"},
    };
    for (int64_t now : {coretest::kWinterNoon, coretest::kSummerNoon}) {
        zclock::SetWallSecondsForTest(now);
        for (const auto& c : cases) {
            const XDateTime d(c.year, c.month, c.day, c.hour, c.minute, c.second);
            XString out;
            EXPECT_EQ(d.GetSeconds(), c.utc) << c.text << " built at " << now;
            EXPECT_EQ(d.GetDateTimeString(out, false, 1, 1), c.text) << " built at " << now;
            // A date text converted to a date value: the same rule.
            const DataCont fromText = DataCont(XString(c.text)).ConvertTo(DC_DATETIME);
            EXPECT_EQ(fromText.GetXDateTime().GetSeconds(), c.utc) << c.text << " converted at " << now;
        }
    }
}

TEST_F(FixedZone, DateTimeFormats) {
    const XDateTime d(2024, 1, 5, 14, 3, 9);
    struct Case {
        bool dateOnly;
        int dateFormat;
        int timeFormat;
        const char* text;
    };
    const Case cases[] = {
        {false, 1, 1, "05-01-2024 14:03:09"},
        {false, 2, 2, "01/05/24 02:03:09 PM"},
        {true, 1, 1, "05-01-2024"},
        {true, 2, 1, "01/05/24"},
        {false, 1, 2, "05-01-2024 02:03:09 PM"},
        {false, 0, 0, "01/05/24 02:03:09 PM"},
    };
    for (const auto& c : cases) {
        XString out = "stale";
        EXPECT_EQ(d.GetDateTimeString(out, c.dateOnly, c.dateFormat, c.timeFormat), c.text);
    }
    // 2024-01-05 13:03:09 UTC.
    EXPECT_EQ(d.GetSeconds(), 1704459789);
}

TEST_F(FixedZone, TimeStringCutsAtLastColon) {
    const XDateTime d(2024, 1, 5, 14, 3, 9);
    XString out;
    EXPECT_EQ(d.GetTimeString(out, 1, false), "14:03:09");
    EXPECT_EQ(d.GetTimeString(out, 1, true), "14:03");
    EXPECT_EQ(d.GetTimeString(out, 2, true), "02:03");
    const XDateTime before = XDateTime::FromSeconds(-5);
    EXPECT_EQ(before.GetTimeString(out, 1, false), "");
    EXPECT_EQ(before.GetTimeString(out, 1, true), "");
}

TEST_F(FixedZone, SetDaySecondsStaysOnToday) {
    // Pin "now" to 2024-07-10 15:30:00 local (summer time).
    zclock::SetWallSecondsForTest(XDateTime(2024, 7, 10, 15, 30, 0).GetSeconds());
    struct Case {
        int seconds;
        const char* text;
    };
    const Case cases[] = {
        {0, "10-07-2024 00:00:00"},
        {86400, "10-07-2024 00:00:00"},
        {59, "10-07-2024 00:00:59"},
        {3661, "10-07-2024 01:01:01"},
        {86399, "10-07-2024 23:59:59"},
        {45000, "10-07-2024 12:30:00"},
    };
    for (const auto& c : cases) {
        XDateTime d;
        d.SetDaySeconds(c.seconds);
        XString out;
        EXPECT_EQ(d.GetDateTimeString(out, false, 1, 1), c.text) << c.seconds;
    }
}

TEST_F(FixedZone, ConstructorNormalisesFields) {
    XString out;
    EXPECT_EQ(XDateTime(2023, 13, 1, 0, 0, 0).GetDateTimeString(out, true, 1, 1), "01-01-2024");
}

TEST(Clock, TestsCanPinAndAdvance) {
    zclock::SetWallSecondsForTest(1000);
    EXPECT_EQ(zclock::WallSeconds(), 1000);
    EXPECT_EQ(XDateTime().GetSeconds(), 1000);
    zclock::AdvanceWallSecondsForTest(5);
    EXPECT_EQ(zclock::WallSeconds(), 1005);
    zclock::SetSteadyNsForTest(42);
    zclock::AdvanceSteadyNsForTest(1'000'000'000);
    EXPECT_EQ(zclock::SteadyNs(), 1'000'000'042);
    EXPECT_DOUBLE_EQ(zclock::SteadySeconds(), 1.000000042);
    zclock::UseSystemClocks();
    const int64_t a = zclock::SteadyNs();
    EXPECT_GE(zclock::SteadyNs(), a);
    EXPECT_GT(zclock::WallSeconds(), 1'600'000'000);
}
