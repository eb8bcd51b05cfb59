// The variant value: database cells, parameters, UI and configuration values.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/xdatetime.h"
#include "core/xstring.h"

// Type codes; the database layer stores and compares these numbers.
enum DataContType : int32_t {
    DC_LONG = 10,
    DC_ULONG = 11,
    DC_INT = 12,
    DC_UNSIGNED = 13,
    DC_SHORT = 14,
    DC_UINT = 15,
    DC_TEXT = 20,
    DC_DOUBLE = 30,
    DC_DATETIME = 40,
    DC_BOOL = 50,
    DC_EMPTY_LITERAL = 60,
    DC_UNDEFINED = 666,
};

class DataCont {
public:
    // Undefined (666), null.
    DataCont();
    // A typed empty value: the given code, null, members zero.
    explicit DataCont(DataContType typeCode);
    static DataCont OfType(int32_t typeCode);
    DataCont(const DataCont& other);
    DataCont(int v);
    DataCont(unsigned int v);
    DataCont(long v) = delete;  // 32-bit longs: use FromLong
    DataCont(double v);
    DataCont(XDateTime d);
    DataCont(XString s);
    DataCont(const std::string& s) : DataCont(XString(s)) {}
    DataCont(const char* s) : DataCont(XString(s ? s : "")) {}
    DataCont(bool b);
    // A long value (type 10) from a 32-bit signed number.
    static DataCont FromLong(int32_t v);

    // Keeps this value's captured display settings.
    DataCont& operator=(const DataCont& other);

    // Start over: capture the display settings, undefined, null, members zero, date now.
    void Reset();

    // The display settings and the clock as Reset reads them, taken once for
    // many values (a result's rows).
    struct Captured {
        int32_t dateFormat = 1;
        int32_t timeFormat = 1;
        int32_t sepStyle = 1;
        int64_t now = 0;
    };
    static Captured Capture();
    // Reset and the matching SetValue, with the settings and the clock of c.
    void Reset(const Captured& c);
    void Assign(int v, const Captured& c);
    void Assign(double v, const Captured& c);
    void AssignText(const char* p, size_t len, const Captured& c);
    // As assigning DataCont(XDateTime::FromSeconds(seconds)) to a value reset with c.
    void AssignDate(int64_t seconds, const Captured& c);

    void SetValue(int v);
    void SetValue(unsigned int v);
    void SetValue(double v);
    void SetValue(XString s);
    void SetValue(const char* s) { SetValue(XString(s ? s : "")); }
    void SetValue(bool b);

    int32_t GetType() const { return type_; }
    // Bytes the text holds on the heap beyond the value itself (0 when none).
    size_t TextHeapBytes() const { return text_.capacity() > XString().capacity() ? text_.capacity() + 1 : 0; }
    int32_t GetInt() const { return int_; }
    uint32_t GetUInt() const { return static_cast<uint32_t>(int_); }
    int32_t GetLong() const { return int_; }
    int16_t GetShort() const { return static_cast<int16_t>(int_); }
    double GetDouble() const { return double_; }
    bool GetBool() const { return bool_; }
    XString GetString() const { return text_; }
    XDateTime GetXDateTime() const { return XDateTime::FromSeconds(date_); }

    // Empties the text and zeroes the numbers; type, null flag, date and settings stay.
    void ClearValue();
    // Text values: empty text (a lone NUL counts as empty and is emptied); others: the null flag.
    bool IsNull() const;

    bool operator==(const DataCont& other) const;
    bool operator!=(const DataCont& other) const;

    // Display and literal texts.
    static XString FormatFixed(double x, int decimals);
    XString GetText(int decimals) const;
    XString GetFormattedText(XString thousandsSep, int decimals) const;
    XString GetDoubleString(int decimals) const;
    XString GetDateString() const;
    XString GetTimeString() const;
    XString GetTimeString(int timeFormat) const;
    XDateTime GetDateTimeOrNow() const;
    XString GetPlainText() const;
    // Plain text for binding; a NaN double is first set to 0.0 in the value.
    XString GetSqlText(bool dateOnly);
    // The SQL literal (for the SQL log); throws ErrorList for unknown codes.
    XString GetParamString() const;

    // Text to value.
    static void NormalizeNumberText(XString& s);
    DataCont ConvertTo(int32_t typeCode) const;
    // The value as a double: a stored double as it is, any other kind converted.
    double AsDouble() const { return type_ == DC_DOUBLE ? double_ : ConvertTo(DC_DOUBLE).GetDouble(); }

    // Captured display settings.
    int32_t GetCapturedDateFormat() const { return dateFormat_; }
    int32_t GetCapturedTimeFormat() const { return timeFormat_; }
    int32_t GetCapturedSeparatorStyle() const { return sepStyle_; }

private:
    void CaptureSettings();
    void SetIntegers(int32_t v) { int_ = v; }
    XString IntegerText() const;
    bool EqualByRule(const DataCont& other) const;
    XDateTime Date() const { return XDateTime::FromSeconds(date_); }

    int32_t type_ = DC_UNDEFINED;
    bool null_ = true;
    bool bool_ = false;
    int32_t dateFormat_ = 1;
    int32_t timeFormat_ = 1;
    int32_t sepStyle_ = 1;
    // The integer members (int, long, short, unsigned) are views of this one.
    int32_t int_ = 0;
    mutable XString text_;  // IsNull empties a lone NUL
    double double_ = 0.0;
    int64_t date_ = 0;  // seconds
};

// Appends tail to s and returns a copy of the result.
XString AppendText(XString& s, const char* tail);
// A copy with every byte passed through tolower.
XString global_str_to_lower(const XString& s);
