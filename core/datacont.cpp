#include "core/datacont.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale>
#include <sstream>

#include "core/errorlist.h"
#include "core/language.h"
#include "core/strings.h"
#include "core/clock.h"
#include "core/core_state.h"

namespace {

void replace_all(XString& s, const std::string& from, const std::string& to) {
    if (from.empty()) return;
    size_t pos = 0;
    while ((pos = s.find(from, pos)) != std::string::npos) {
        s.replace(pos, from.size(), to);
        pos += to.size();
    }
}

void remove_all(XString& s, char c) {
    s.erase(std::remove(s.begin(), s.end(), c), s.end());
}

// Truncation of a double toward zero through a 64-bit integer (0 when it does not fit).
int64_t trunc64(double v) {
    if (!std::isfinite(v) || std::fabs(v) >= 9.2e18) return 0;
    return static_cast<int64_t>(v);
}

}  // namespace

// --- construction -----------------------------------------------------------

void DataCont::CaptureSettings() {
    dateFormat_ = global_get_date_format();
    timeFormat_ = global_get_time_format();
    sepStyle_ = static_cast<int32_t>(global_get_number_style());
}

void DataCont::Reset() { Reset(Capture()); }

DataCont::Captured DataCont::Capture() {
    Captured c;
    c.dateFormat = global_get_date_format();
    c.timeFormat = global_get_time_format();
    c.sepStyle = static_cast<int32_t>(global_get_number_style());
    c.now = zclock::WallSeconds();
    return c;
}

void DataCont::Reset(const Captured& c) {
    dateFormat_ = c.dateFormat;
    timeFormat_ = c.timeFormat;
    sepStyle_ = c.sepStyle;
    type_ = DC_UNDEFINED;
    null_ = true;
    text_.clear();
    int_ = 0;
    double_ = 0.0;
    bool_ = false;
    date_ = c.now;
}

void DataCont::Assign(int v, const Captured& c) {
    Reset(c);
    type_ = DC_INT;
    int_ = v;
    double_ = v;
    bool_ = v != 0;
    null_ = false;
}

void DataCont::Assign(double v, const Captured& c) {
    Reset(c);
    type_ = DC_DOUBLE;
    double_ = v;
    int_ = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(trunc64(v))));
    bool_ = v != 0.0;  // true for NaN
    null_ = false;
}

void DataCont::AssignText(const char* p, size_t len, const Captured& c) {
    Reset(c);
    type_ = DC_TEXT;
    text_.assign(p, len);
    null_ = false;
}

void DataCont::AssignDate(int64_t seconds, const Captured& c) {
    Reset(c);
    type_ = DC_DATETIME;
    date_ = seconds;
    null_ = false;
}

DataCont::DataCont() { Reset(); }

DataCont::DataCont(DataContType typeCode) {
    Reset();
    type_ = typeCode;
}

DataCont DataCont::OfType(int32_t typeCode) {
    DataCont d;
    d.type_ = typeCode;
    return d;
}

DataCont::DataCont(const DataCont& other) {
    CaptureSettings();
    *this = other;
}

DataCont::DataCont(int v) {
    Reset();
    type_ = DC_INT;
    SetIntegers(v);
    bool_ = v != 0;
    null_ = false;
}

DataCont::DataCont(unsigned int v) {
    Reset();
    type_ = DC_UINT;
    SetIntegers(static_cast<int32_t>(v));
    bool_ = v != 0;
    null_ = false;
}

DataCont DataCont::FromLong(int32_t v) {
    DataCont d;
    d.type_ = DC_LONG;
    d.SetIntegers(v);
    d.bool_ = v != 0;
    d.null_ = false;
    return d;
}

DataCont::DataCont(double v) {
    Reset();
    type_ = DC_DOUBLE;
    double_ = v;
    null_ = false;
}

DataCont::DataCont(XDateTime d) {
    Reset();
    type_ = DC_DATETIME;
    date_ = d.GetSeconds();
    null_ = false;
}

DataCont::DataCont(XString s) {
    Reset();
    type_ = DC_TEXT;
    text_ = std::move(s);
    null_ = false;
}

DataCont::DataCont(bool b) {
    Reset();
    type_ = DC_BOOL;
    bool_ = b;
    SetIntegers(b ? 1 : 0);
    null_ = false;
}

DataCont& DataCont::operator=(const DataCont& other) {
    if (this == &other) return *this;
    type_ = other.type_;
    null_ = other.null_;
    text_ = other.text_;
    int_ = other.int_;
    double_ = other.double_;
    bool_ = other.bool_;
    date_ = other.date_;
    return *this;
}

// --- setters ----------------------------------------------------------------

void DataCont::SetValue(int v) { Assign(v, Capture()); }

void DataCont::SetValue(unsigned int v) {
    Reset();
    type_ = DC_UINT;
    SetIntegers(static_cast<int32_t>(v));
    double_ = v;
    bool_ = v != 0;
    null_ = false;
}

void DataCont::SetValue(double v) { Assign(v, Capture()); }

void DataCont::SetValue(XString s) {
    Reset();
    type_ = DC_TEXT;
    text_ = std::move(s);
    null_ = false;
}

void DataCont::SetValue(bool b) {
    Reset();
    type_ = DC_BOOL;
    bool_ = b;
    SetIntegers(b ? 1 : 0);
    double_ = b ? 1.0 : 0.0;
    null_ = false;
}

void DataCont::ClearValue() {
    text_.clear();
    int_ = 0;
    double_ = 0.0;
    bool_ = false;
}

bool DataCont::IsNull() const {
    if (type_ == DC_TEXT) {
        if (text_.size() == 1 && text_[0] == '\0') text_.clear();
        return text_.empty();
    }
    return null_;
}

// --- comparison ---------------------------------------------------------------

bool DataCont::EqualByRule(const DataCont& other) const {
    switch (type_) {
        case DC_LONG:
        case DC_ULONG: return GetLong() == other.GetLong();
        case DC_INT: return int_ == other.int_;
        case DC_UNSIGNED: return int_ == other.int_;
        case DC_SHORT: return GetShort() == other.GetShort();
        case DC_UINT: return GetUInt() == other.GetUInt();
        case DC_TEXT: return std::strcmp(text_.c_str(), other.text_.c_str()) == 0;
        case DC_DOUBLE: return double_ == other.double_;
        case DC_DATETIME: {
            const std::tm a = Date().ToLocal();
            const std::tm b = other.Date().ToLocal();
            return a.tm_year == b.tm_year && a.tm_mon == b.tm_mon && a.tm_mday == b.tm_mday &&
                   a.tm_hour == b.tm_hour && a.tm_min == b.tm_min && a.tm_sec == b.tm_sec;
        }
        case DC_BOOL: return bool_ == other.bool_;
        default: return false;
    }
}

bool DataCont::operator==(const DataCont& other) const {
    if ((type_ >= 30 || other.type_ >= 30) && type_ != other.type_) return false;
    if (type_ == DC_UNDEFINED) return null_ == other.null_;
    return EqualByRule(other);
}

// The exact negation of ==.
bool DataCont::operator!=(const DataCont& other) const { return !(*this == other); }

// --- value to text ----------------------------------------------------------

XString DataCont::FormatFixed(double x, int decimals) {
    std::ostringstream os;
    os.imbue(std::locale::classic());
    os.setf(std::ios::fixed, std::ios::floatfield);
    os.precision(decimals < 0 ? 0 : decimals);
    os << x;
    return os.str();
}

XString DataCont::IntegerText() const {
    switch (type_) {
        case DC_LONG: return std::to_string(int_);
        case DC_ULONG: return std::to_string(static_cast<uint32_t>(int_));
        case DC_INT: return std::to_string(int_);
        case DC_UNSIGNED: return std::to_string(static_cast<uint32_t>(int_));
        case DC_SHORT: return std::to_string(GetShort());
        case DC_UINT: return std::to_string(GetUInt());
        case DC_BOOL: return bool_ ? "1" : "0";
        default: return XString();
    }
}

namespace {
bool is_integer_code(int32_t t) { return (t >= DC_LONG && t <= DC_UINT) || t == DC_BOOL; }

double round_to(double x, int decimals) {
    const double factor = decimals == 2 ? 100.0 : std::pow(10.0, decimals);
    return std::round(x * factor) / factor;
}
}  // namespace

XString DataCont::GetText(int decimals) const {
    return GetFormattedText(sepStyle_ == 1 ? "." : ",", decimals);
}

XString DataCont::GetFormattedText(XString thousandsSep, int decimals) const {
    if (is_integer_code(type_)) return IntegerText();
    if (type_ == DC_TEXT) return text_;
    if (type_ == DC_DATETIME) {
        XString out;
        return Date().GetDateTimeString(out, false, dateFormat_, timeFormat_);
    }
    if (type_ != DC_DOUBLE) return XString();

    const int d = decimals < 0 ? 0 : decimals;
    const double r = round_to(double_, d);
    if (thousandsSep.empty() || (thousandsSep.size() == 1 && thousandsSep[0] == '\0')) return FormatFixed(r, d);
    XString s = FormatFixed(r, d);
    replace_all(s, ",", ".");
    size_t p = s.find('.');
    if (p != std::string::npos) s.resize(d > 0 ? p + 1 + static_cast<size_t>(d) : p);
    p = s.find('.');
    if (p == std::string::npos) return s;
    s[p] = '#';
    bool negative = false;
    if (s.find('-') != std::string::npos) {
        negative = true;
        s.erase(0, 1);
    }
    const size_t mark = s.find('#');
    const XString fraction = s.substr(mark);
    XString whole = s.substr(0, mark);
    if (whole.size() > 3) {
        XString grouped;
        const size_t lead = whole.size() % 3 == 0 ? 3 : whole.size() % 3;
        grouped = whole.substr(0, lead);
        for (size_t i = lead; i < whole.size(); i += 3) grouped += thousandsSep + whole.substr(i, 3);
        whole = grouped;
    }
    s = whole + fraction;
    if (negative) s = "-" + s;
    replace_all(s, "#", sepStyle_ == 1 ? "," : ".");
    return s;
}

XString DataCont::GetDoubleString(int decimals) const {
    const int d = decimals < 0 ? 0 : decimals;
    return FormatFixed(round_to(double_, d), d);
}

XString DataCont::GetDateString() const {
    if (type_ != DC_DATETIME) return XString();
    XString out;
    return Date().GetDateTimeString(out, true, dateFormat_, timeFormat_);
}

XString DataCont::GetTimeString(int timeFormat) const {
    if (type_ != DC_DATETIME) return XString();
    XString out;
    return Date().GetTimeString(out, timeFormat, false);
}

XString DataCont::GetTimeString() const { return GetTimeString(timeFormat_); }

XDateTime DataCont::GetDateTimeOrNow() const { return type_ == DC_DATETIME ? Date() : XDateTime(); }

XString DataCont::GetPlainText() const {
    if (is_integer_code(type_)) return IntegerText();
    switch (type_) {
        case DC_TEXT: return text_;
        case DC_DOUBLE: {
            XString s = FormatFixed(double_, 8);
            replace_all(s, ",", ".");
            return s;
        }
        case DC_DATETIME: {
            XString out;
            return Date().GetDateTimeString(out, false, dateFormat_, timeFormat_);
        }
        default: return XString();
    }
}

XString DataCont::GetSqlText(bool dateOnly) {
    switch (type_) {
        case DC_LONG:
        case DC_INT:
        case DC_UINT:
        case DC_BOOL: return IntegerText();
        case DC_TEXT: return text_;
        case DC_DOUBLE:
            if (std::isnan(double_)) double_ = 0.0;
            return FormatFixed(double_, 6);
        case DC_DATETIME: {
            XString out;
            return Date().GetDateTimeString(out, dateOnly, dateFormat_, timeFormat_);
        }
        default: return XString();
    }
}

XString DataCont::GetParamString() const {
    try {
        switch (type_) {
            case DC_LONG:
            case DC_INT:
            case DC_UINT: return GetText(2);
            case DC_BOOL: return GetText(2);
            case DC_DOUBLE: return GetPlainText();
            case DC_TEXT: {
                // Each single quote doubled directly: no marker text stands in
                // for quotes, so a text holding such a marker stays as it is.
                XString quoted = text_;
                replace_all(quoted, "'", "''");
                return "'" + quoted + "'";
            }
            case DC_DATETIME: {
                const std::tm tmv = Date().ToLocal();
                char buf[32];
                const size_t n = std::strftime(buf, sizeof buf, "%F %T", &tmv);
                return "'" + XString(buf, n) + "'";
            }
            case DC_EMPTY_LITERAL: return XString();
            case DC_UNDEFINED: return "NULL";
            default: throw ErrorList(2010231227u, global_get_text(7) + " ");
        }
    } catch (const ErrorList&) {
        throw;
    } catch (...) {
        throw ErrorList(2010231228u, global_get_text(1) + "DataCont::GetParamString()");
    }
}

XString AppendText(XString& s, const char* tail) {
    if (tail) s += tail;
    return s;
}

XString global_str_to_lower(const XString& s) { return XString::ToLower(s); }

// --- text to value ------------------------------------------------------------

void DataCont::NormalizeNumberText(XString& s) {
    const int c = global_find_last_text(s, ",", 0);
    const int p = global_find_last_text(s, ".", 0);
    if (c < 1) {
        // Several points and no comma: German grouping ("1.234.567").
        if (p >= 1 && s.find('.') != static_cast<size_t>(p)) {
            XString digits = s;
            global_str_trim(digits);
            if (!digits.empty() && digits[0] == '-') digits.erase(0, 1);
            remove_all(digits, '.');
            if (!digits.empty() && digits.find_first_not_of("0123456789") == std::string::npos) remove_all(s, '.');
        }
        return;
    }
    XString copy = s;
    global_str_trim(copy);
    if (!copy.empty() && copy[0] == '-') copy.erase(0, 1);
    remove_all(copy, ',');
    remove_all(copy, '.');
    if (copy.empty() || copy.find_first_not_of("0123456789") != std::string::npos) return;
    if (p < 1) {
        if (s.find(',') != static_cast<size_t>(c))
            remove_all(s, ',');  // several commas: English grouping ("1,234,567")
        else
            replace_all(s, ",", ".");
        return;
    }
    if (c > p) {
        replace_all(s, ",", "#");
        remove_all(s, '.');
        replace_all(s, "#", ".");
    } else {
        replace_all(s, ".", "#");
        remove_all(s, ',');
        replace_all(s, "#", ".");
    }
}

DataCont DataCont::ConvertTo(int32_t typeCode) const {
    XString t = GetText(8);
    DataCont result;
    switch (typeCode) {
        case DC_LONG:
        case DC_INT:
        case DC_UINT: {
            NormalizeNumberText(t);
            const int n = std::atoi(t.c_str());
            result.type_ = typeCode;
            result.SetIntegers(n);
            result.double_ = typeCode == DC_UINT ? static_cast<double>(static_cast<uint32_t>(n)) : n;
            result.bool_ = n != 0;
            result.null_ = false;
            break;
        }
        case DC_DOUBLE: {
            NormalizeNumberText(t);
            result.SetValue(std::atof(t.c_str()));
            break;
        }
        case DC_TEXT: result.SetValue(t); break;
        case DC_BOOL: {
            const bool b = std::atoi(t.c_str()) == 1;
            result.type_ = DC_BOOL;
            result.bool_ = b;
            result.SetIntegers(b ? 1 : 0);
            result.double_ = b ? 1.0 : 0.0;
            result.null_ = false;
            break;
        }
        case DC_DATETIME: {
            if (type_ == DC_TEXT) {
                // Fields the text does not reach: 1 January 1970, 00:00:00.
                int day = 1, month = 1, year = 1970, hour = 0, minute = 0, second = 0;
                std::sscanf(t.c_str(), "%2d-%2d-%4d %2d:%2d:%2d", &day, &month, &year, &hour, &minute, &second);
                if (year > 3000) year = 2099;
                result = DataCont(XDateTime(year, month, day, hour, minute, second));
            } else if (type_ == DC_DATETIME) {
                result = DataCont(Date());
            } else {
                error_log_write(2201082305u, "Datum konnte nicht konvertiert werden.");
            }
            break;
        }
        default: break;
    }
    return result;
}
