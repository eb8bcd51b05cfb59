#include "core/xdatetime.h"

#include <tuple>

#include "core/clock.h"
#include "core/strings.h"

namespace {

std::tm local_of(int64_t seconds) {
    std::tm tmv{};
    const std::time_t t = static_cast<std::time_t>(seconds);
    if (!localtime_r(&t, &tmv)) tmv = std::tm{};
    return tmv;
}

XString format_part(const std::tm& tmv, const char* pattern) {
    char buf[20];
    const size_t n = std::strftime(buf, sizeof buf, pattern, &tmv);
    return XString(buf, n);
}

}  // namespace

XDateTime::XDateTime() : seconds_(zclock::WallSeconds()) {}

XDateTime::XDateTime(int year, int month, int day, int hour, int minute, int second) {
    // Daylight saving as in force on that date, not today.
    std::tm tmv{};
    tmv.tm_isdst = -1;
    tmv.tm_year = year - 1900;
    tmv.tm_mon = month - 1;
    tmv.tm_mday = day;
    tmv.tm_hour = hour;
    tmv.tm_min = minute;
    tmv.tm_sec = second;
    seconds_ = static_cast<int64_t>(std::mktime(&tmv));
}

XDateTime XDateTime::FromSeconds(int64_t seconds) {
    XDateTime d;
    d.seconds_ = seconds;
    return d;
}

std::tm XDateTime::ToLocal() const { return local_of(seconds_); }

bool XDateTime::IsAtOrAfter(XDateTime other) const {
    const std::tm a = ToLocal();
    const std::tm b = other.ToLocal();
    return std::tie(a.tm_year, a.tm_mon, a.tm_mday, a.tm_hour, a.tm_min, a.tm_sec) >=
           std::tie(b.tm_year, b.tm_mon, b.tm_mday, b.tm_hour, b.tm_min, b.tm_sec);
}

XString& XDateTime::GetDateTimeString(XString& out, bool dateOnly, int dateFormat, int timeFormat) const {
    const std::tm tmv = ToLocal();
    const XString date = format_part(tmv, dateFormat == 1 ? "%d-%m-%Y" : "%D");
    if (dateOnly) {
        out = date;
        return out;
    }
    out = date + " " + format_part(tmv, timeFormat == 1 ? "%T" : "%r");
    return out;
}

XString& XDateTime::GetTimeString(XString& out, int timeFormat, bool cutSeconds) const {
    out.clear();
    if (seconds_ < 0) return out;
    out = format_part(ToLocal(), timeFormat == 1 ? "%T" : "%r");
    if (cutSeconds) {
        const int pos = global_find_last_text(out, ":", 0);
        if (pos < 0)
            out.clear();
        else
            out.resize(static_cast<size_t>(pos));
    }
    return out;
}

void XDateTime::SubDays(int n) {
    for (int i = 0; i < n; ++i) {
        std::tm tmv = local_of(seconds_);
        tmv.tm_mday -= 1;
        // Daylight saving of the day reached, so the clock time stays.
        tmv.tm_isdst = -1;
        seconds_ = static_cast<int64_t>(std::mktime(&tmv));
    }
}

int XDateTime::GetDayDiff(XDateTime other) const {
    return static_cast<int>(static_cast<double>(other.seconds_ - seconds_) / 86400.0);
}

void XDateTime::SetDaySeconds(int secondsOfDay) {
    const int hours = secondsOfDay / 3600;
    const int rest = secondsOfDay - hours * 3600;
    const int minutes = rest >= 0 ? rest / 60 : (rest - 59) / 60;  // floor
    const int secs = rest - minutes * 60;
    std::tm tmv = local_of(zclock::WallSeconds());
    tmv.tm_min = minutes;
    tmv.tm_sec = secs;
    if (hours != 0 && hours != 24) {
        tmv.tm_hour = hours;
        seconds_ = static_cast<int64_t>(std::mktime(&tmv));
    } else {
        tmv.tm_hour = 1;
        seconds_ = static_cast<int64_t>(std::mktime(&tmv)) - 3600;
    }
}
