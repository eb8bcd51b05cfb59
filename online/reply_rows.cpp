#include "online/reply_rows.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "core/encoding.h"
#include "core/strings.h"
#include "core/xdatetime.h"
#include "database/table_defs.h"

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool is_digit(char c) { return c >= '0' && c <= '9'; }

enum class NumberRead { Ok, NotANumber, NotFinite };

// A cell's decimal number as the server writes it: blanks around it, an
// optional sign, digits with at most one decimal mark and an optional
// exponent ("10000.00", "-3", "1.5e3", "1E+20"); a comma as the decimal
// mark and grouping marks read as DataCont reads them ("10.000,50").
NumberRead read_decimal(std::string_view text, double& out) {
    while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
    std::string t(text);
    const size_t point = t.find('.');
    if (t.find(',') != std::string::npos || (point != std::string::npos && t.find('.', point + 1) != std::string::npos)) {
        XString normal(t);
        DataCont::NormalizeNumberText(normal);
        t = std::move(normal);
    }
    size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    const size_t numberAt = i;
    size_t digits = 0;
    bool wholeNonZero = false;
    for (; i < t.size() && is_digit(t[i]); ++i, ++digits) wholeNonZero = wholeNonZero || t[i] != '0';
    if (i < t.size() && t[i] == '.')
        for (++i; i < t.size() && is_digit(t[i]); ++i) ++digits;
    if (digits == 0) return NumberRead::NotANumber;
    // Out of range, the number is too small to hold (not too large) when
    // its exponent is negative, or without one when its whole part is 0.
    bool tiny = !wholeNonZero;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        tiny = i < t.size() && t[i] == '-';
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        size_t expDigits = 0;
        for (; i < t.size() && is_digit(t[i]); ++i) ++expDigits;
        if (expDigits == 0) return NumberRead::NotANumber;
    }
    if (i != t.size()) return NumberRead::NotANumber;
    // from_chars takes no "+" and reads no locale.
    const char* first = t.data() + numberAt - (t[0] == '-' ? 1 : 0);
    double v = 0.0;
    const auto [end, ec] = std::from_chars(first, t.data() + t.size(), v);
    if (ec == std::errc::result_out_of_range) {
        if (tiny) {
            out = 0.0;
            return NumberRead::Ok;
        }
        return NumberRead::NotFinite;
    }
    if (ec != std::errc() || end != t.data() + t.size() || !std::isfinite(v)) return NumberRead::NotFinite;
    out = v;
    return NumberRead::Ok;
}

// Why a number text is no value of the column's type; empty when it is one.
std::string number_fault(std::string_view text, int32_t type, double& value) {
    switch (read_decimal(text, value)) {
        case NumberRead::NotANumber:
            return "not a number";
        case NumberRead::NotFinite:
            return "not a finite number";
        case NumberRead::Ok:
            break;
    }
    if (type == DC_DOUBLE) return std::string();
    if (std::trunc(value) != value) return "not a whole number";
    if (type == DC_BOOL) return value == 0.0 || value == 1.0 ? std::string() : "neither 0 nor 1";
    const bool fits = value >= static_cast<double>(std::numeric_limits<int32_t>::min()) &&
                      value <= static_cast<double>(std::numeric_limits<int32_t>::max());
    return fits ? std::string() : "outside the integer range";
}

// A number text as DataCont::ConvertTo reads it: a text without "," and
// with at most one "." needs no normalising. Only for cells that are no
// number of their column (their rows are refused where it matters).
template <class Read>
auto read_number(const char* p, size_t len, Read read) {
    const std::string_view view(p, len);
    const size_t point = view.find('.');
    if (len < 64 && view.find(',') == std::string_view::npos &&
        (point == std::string_view::npos || view.find('.', point + 1) == std::string_view::npos)) {
        char buf[64];
        std::memcpy(buf, p, len);
        buf[len] = '\0';
        return read(buf);
    }
    XString t(p, len);
    DataCont::NormalizeNumberText(t);
    return read(t.c_str());
}

// A cell text as a value of the column's type.
void convert_cell(const char* p, size_t len, int32_t type, DataCont& value, const DataCont::Captured& c) {
    double number = 0.0;
    const bool isNumber = (type == DC_INT || type == DC_DOUBLE || type == DC_BOOL) &&
                          number_fault(std::string_view(p, len), type, number).empty();
    switch (type) {
        case DC_INT:
            value.Assign(isNumber ? static_cast<int>(number)
                                  : read_number(p, len, [](const char* t) { return std::atoi(t); }),
                         c);
            break;
        case DC_TEXT:
            value.AssignText(p, len, c);
            break;
        case DC_DOUBLE:
            value.Assign(isNumber ? number : read_number(p, len, [](const char* t) { return std::atof(t); }), c);
            break;
        case DC_DATETIME: {
            const XString t(p, len);
            int day = 0, month = 0, year = 0, hour = 0, minute = 0, second = 0;
            if (std::sscanf(t.c_str(), "%2d-%2d-%4d %2d:%2d:%2d", &day, &month, &year, &hour, &minute,
                            &second) == 6) {
                if (year > 3000) year = 2099;
                value = DataCont(XDateTime(year, month, day, hour, minute, second));
            } else {
                value.Reset(c);  // no full date: undefined
            }
            break;
        }
        case DC_BOOL: {
            const int n = isNumber ? static_cast<int>(number)
                                   : read_number(p, len, [](const char* t) { return std::atoi(t); });
            value.Reset(c);
            value.SetValue(n == 1);
            break;
        }
        default:
            value.Reset(c);
            break;
    }
}

// A server's text for the log: at most 24 bytes, printable, no quote.
std::string shown(std::string_view text) {
    std::string out = global_printable_text(text, 24);
    std::replace(out.begin(), out.end(), '"', '?');
    return out;
}

// A number as a bound is written in a message: no exponent, no trailing zeros.
std::string bound_text(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", v);
    if (std::strchr(buf, 'e') != nullptr) std::snprintf(buf, sizeof buf, "%.0f", v);
    return buf;
}

// Why a text is none the game writes now: a control character (C0, DEL,
// C1), a layout control, or more characters than the rule allows. Reads
// the characters up to the limit. With mendable, what an earlier version
// wrote (a name past the limit, DEL, a layout control) is no fault: the
// mending (global_name_text) drops those and cuts the rest, which is then
// not read.
std::string text_fault(std::string_view text, uint32_t maxChars, bool mendable) {
    size_t pos = 0;
    for (uint32_t n = 0; pos < text.size();) {
        if (n == maxChars) return mendable ? std::string() : "longer than " + std::to_string(maxChars) + " characters";
        const uint32_t ch = global_next_char(text, pos);
        if (ch == 0x7f || global_is_layout_control(ch)) {
            if (!mendable)
                return ch == 0x7f ? "a text with a control character" : "a text with a direction or line control";
            continue;  // dropped by the mending
        }
        if (ch < 0x20 || (ch >= 0x80 && ch <= 0x9f)) return "a text with a control character";
        ++n;
    }
    return std::string();
}

// Why a date-time cell is none the game writes: its fields outside a
// calendar's day and a clock's time. A text that is no date at all reads as
// no value, which its column's own check handles.
std::string date_fault(std::string_view text) {
    if (text.size() > 64) return "no date and time";
    const std::string t(text);
    int day = 0, month = 0, year = 0, hour = 0, minute = 0, second = 0;
    if (std::sscanf(t.c_str(), "%2d-%2d-%4d %2d:%2d:%2d", &day, &month, &year, &hour, &minute, &second) != 6)
        return std::string();
    const bool valid = day >= 1 && day <= 31 && month >= 1 && month <= 12 && year >= 0 && hour >= 0 && hour <= 23 &&
                       minute >= 0 && minute <= 59 && second >= 0 && second <= 59;
    return valid ? std::string() : "no date and time";
}

// Why a cell of the column's type breaks the column's rule; empty when it
// keeps it. A reference is checked against the whole copy, not here.
std::string rule_fault(std::string_view text, int32_t type, const CopyValueRule& rule, bool mendable) {
    switch (rule.kind) {
        case CopyValueRule::Kind::Unread:
            return std::string();
        case CopyValueRule::Kind::Text:
            return text_fault(text, rule.maxChars, mendable);
        case CopyValueRule::Kind::DateTime:
            return date_fault(text);
        case CopyValueRule::Kind::Number: {
            double value = 0.0;
            if (!number_fault(text, type, value).empty()) return std::string();
            if (value >= rule.min && value <= rule.max) return std::string();
            return "outside " + bound_text(rule.min) + " to " + bound_text(rule.max);
        }
    }
    return std::string();
}

}  // namespace

const ReplyRows::Column ReplyRows::kNoColumn{};

ReplyRows::ReplyRows(std::string text, std::vector<std::vector<Column>> columns)
    : text_(std::move(text)), columns_(std::move(columns)), captured_(DataCont::Capture()) {
    rules_.reserve(columns_.size());
    for (const std::vector<Column>& statement : columns_) {
        std::vector<const CopyValueRule*>& rules = rules_.emplace_back();
        for (const Column& c : statement) rules.push_back(FindCopyValueRule(c.table, c.name));
    }
}

void ReplyRows::Reserve(size_t rows, size_t cells) {
    rows_.reserve(rows);
    cells_.reserve(cells);
}

void ReplyRows::AddRow(uint32_t statement, uint32_t query) {
    rows_.push_back({static_cast<uint32_t>(cells_.size()), statement, query});
}

void ReplyRows::AddCell(size_t at, size_t length) {
    cells_.push_back({static_cast<uint32_t>(at), static_cast<uint32_t>(length)});
}

size_t ReplyRows::CellCount(size_t row) const {
    const size_t end = row + 1 < rows_.size() ? rows_[row + 1].first_cell : cells_.size();
    return end - rows_[row].first_cell;
}

const ReplyRows::Column& ReplyRows::ColumnOf(size_t row, size_t cell) const {
    const std::vector<Column>& columns = columns_[rows_[row].query];
    if (columns.empty()) return kNoColumn;
    return columns[cell < columns.size() ? cell : columns.size() - 1];
}

std::string_view ReplyRows::Text(size_t row, size_t cell) const {
    if (cell >= CellCount(row)) return {};
    const Span& s = cells_[rows_[row].first_cell + cell];
    return std::string_view(text_).substr(s.at, s.length);
}

DataCont ReplyRows::Value(size_t row, size_t cell) const {
    if (cell >= CellCount(row)) return DataCont(DC_UNDEFINED);
    DataCont value;
    const std::vector<Column>& columns = columns_[rows_[row].query];
    if (cell < columns.size()) {
        const std::string_view t = Text(row, cell);
        convert_cell(t.data(), t.size(), columns[cell].type, value, captured_);
    } else {
        value.Assign(0, captured_);
    }
    return value;
}

DataCont ReplyRows::ShownValue(size_t row, size_t cell) const {
    DataCont value = Value(row, cell);
    if (value.GetType() == DC_TEXT) value = DataCont(global_printable_text(Text(row, cell)));
    return value;
}

std::string ReplyRows::Fault(size_t row, size_t cell, bool mendable) const {
    const std::vector<Column>& columns = columns_[rows_[row].query];
    if (cell >= CellCount(row) || cell >= columns.size()) return std::string();
    const int32_t type = columns[cell].type;
    const std::string_view t = Text(row, cell);
    const CopyValueRule* rule = rules_[rows_[row].query][cell];
    if (rule && rule->emptyIsNone && t.empty()) return std::string();
    std::string why;
    if (type == DC_INT || type == DC_DOUBLE || type == DC_BOOL) {
        double unused = 0.0;
        why = number_fault(t, type, unused);
    }
    if (why.empty() && rule) why = rule_fault(t, type, *rule, mendable);
    return why.empty() ? why : why + " (\"" + shown(t) + "\")";
}

std::optional<XString> ReplyRows::Mended(size_t row, size_t cell) const {
    const std::vector<Column>& columns = columns_[rows_[row].query];
    if (cell >= CellCount(row) || cell >= columns.size() || columns[cell].type != DC_TEXT) return std::nullopt;
    const CopyValueRule* rule = rules_[rows_[row].query][cell];
    if (!rule || rule->kind != CopyValueRule::Kind::Text) return std::nullopt;
    const std::string_view t = Text(row, cell);
    if (text_fault(t, rule->maxChars, false).empty()) return std::nullopt;
    return global_name_text(t, rule->maxChars);
}

int ReplyRows::FindCell(size_t row, std::string_view name) const {
    const size_t n = CellCount(row);
    for (size_t c = 0; c < n; ++c)
        if (Name(row, c) == name) return static_cast<int>(c);
    return -1;
}

DBRow ReplyRows::Row(size_t row) const {
    DBRow out;
    out.flag = static_cast<int32_t>(Statement(row));
    out.rowIndex = static_cast<int32_t>(row);
    const size_t n = CellCount(row);
    out.cells.reserve(n);
    for (size_t c = 0; c < n; ++c) {
        DBField& f = out.cells.emplace_back();
        f.value = Value(row, c);
        f.colName = Name(row, c);
        f.tableName = Table(row, c);
        f.colIndex = static_cast<int16_t>(c);
    }
    return out;
}
