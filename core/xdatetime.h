// Calendar time: seconds since 1970 (UTC), shown in local time.
#pragma once

#include <cstdint>
#include <ctime>

#include "core/xstring.h"

class XDateTime {
public:
    // The current time (from the clock module).
    XDateTime();
    XDateTime(const XDateTime&) = default;
    XDateTime& operator=(const XDateTime&) = default;
    // Local date and time, with the daylight saving of that date; fields out
    // of range are normalised by mktime.
    XDateTime(int year, int month, int day, int hour, int minute, int second);
    virtual ~XDateTime() = default;

    static XDateTime FromSeconds(int64_t seconds);

    int64_t GetSeconds() const { return seconds_; }
    void SetSeconds(int64_t seconds) { seconds_ = seconds; }

    // dateFormat 1: "%d-%m-%Y", else "%D"; timeFormat 1: "%T", else "%r".
    XString& GetDateTimeString(XString& out, bool dateOnly, int dateFormat, int timeFormat) const;
    // Empty for negative seconds; cutSeconds cuts before the last ":".
    XString& GetTimeString(XString& out, int timeFormat, bool cutSeconds) const;
    // Today's local date at the given seconds after midnight (0 and 24 h give 00:mm:ss).
    void SetDaySeconds(int secondsOfDay);

    // Moves the time back by n calendar days, one local day at a time;
    // n of 0 or less changes nothing.
    void SubDays(int n);
    // Whole days from this time to other, truncated toward zero.
    int GetDayDiff(XDateTime other) const;

    // Local broken-down time of the value.
    std::tm ToLocal() const;
    // True when this time lies at or after other, compared by their local
    // calendar fields from the year down to the second.
    bool IsAtOrAfter(XDateTime other) const;

private:
    int64_t seconds_;
};
