#include "online/reply_rows.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/xdatetime.h"

namespace {

// A number text as DataCont::ConvertTo reads it: a text without "," and
// with at most one "." needs no normalising.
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
    switch (type) {
        case DC_INT:
            value.Assign(read_number(p, len, [](const char* t) { return std::atoi(t); }), c);
            break;
        case DC_TEXT:
            value.AssignText(p, len, c);
            break;
        case DC_DOUBLE:
            value.Assign(read_number(p, len, [](const char* t) { return std::atof(t); }), c);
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
            const int n = read_number(p, len, [](const char* t) { return std::atoi(t); });
            value.Reset(c);
            value.SetValue(n == 1);
            break;
        }
        default:
            value.Reset(c);
            break;
    }
}

}  // namespace

const ReplyRows::Column ReplyRows::kNoColumn{};

ReplyRows::ReplyRows(std::string text, std::vector<std::vector<Column>> columns)
    : text_(std::move(text)), columns_(std::move(columns)), captured_(DataCont::Capture()) {}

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
