// The variant value: database cells, parameters, UI and configuration values.
#pragma once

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

    void SetValue(int v);
    void SetValue(unsigned int v);
    void SetValue(double v);
    void SetValue(XString s);
    void SetValue(const char* s) { SetValue(XString(s ? s : "")); }
    void SetValue(bool b);

    int32_t GetType() const { return type_; }
    int32_t GetInt() const { return int_; }
    uint32_t GetUInt() const { return uint_; }
    int32_t GetLong() const { return long_; }
    int16_t GetShort() const { return short_; }
    double GetDouble() const { return double_; }
    bool GetBool() const { return bool_; }
    XString GetString() const { return text_; }
    XDateTime GetXDateTime() const { return date_; }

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

    // Captured display settings.
    int32_t GetCapturedDateFormat() const { return dateFormat_; }
    int32_t GetCapturedTimeFormat() const { return timeFormat_; }
    int32_t GetCapturedSeparatorStyle() const { return sepStyle_; }

private:
    void CaptureSettings();
    void SetIntegers(int32_t v);
    XString IntegerText() const;
    bool EqualByRule(const DataCont& other) const;

    int32_t type_ = DC_UNDEFINED;
    bool null_ = true;
    int32_t dateFormat_ = 1;
    int32_t timeFormat_ = 1;
    int32_t sepStyle_ = 1;
    mutable XString text_;  // IsNull empties a lone NUL
    int32_t int_ = 0;
    int16_t short_ = 0;
    int32_t long_ = 0;
    double double_ = 0.0;
    bool bool_ = false;
    XDateTime date_;
    uint32_t uint_ = 0;
};

// Appends tail to s and returns a copy of the result.
XString AppendText(XString& s, const char* tail);
// A copy with every byte passed through tolower.
XString global_str_to_lower(const XString& s);
