// The rows of a query reply, kept as the reply's own text: a cell is a span
// of it, turned into a value of its column's type only when it is read. A
// reply of n bytes takes n bytes plus 8 per cell and 12 per row.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/datacont.h"
#include "database/db_row.h"

struct CopyValueRule;

class ReplyRows {
public:
    // One column of a statement: its lower-case names and value type.
    struct Column {
        std::string name;
        std::string table;
        int32_t type = DC_UNDEFINED;
    };

    ReplyRows() = default;
    // text: the whole reply, kept; columns: each statement's columns.
    ReplyRows(std::string text, std::vector<std::vector<Column>> columns);

    size_t size() const { return rows_.size(); }
    bool empty() const { return rows_.empty(); }
    // The number of the statement the row answers.
    uint32_t Statement(size_t row) const { return rows_[row].statement; }
    size_t CellCount(size_t row) const;
    // The cell's column; a cell past its statement's columns has the names
    // of the last column.
    const std::string& Name(size_t row, size_t cell) const { return ColumnOf(row, cell).name; }
    const std::string& Table(size_t row, size_t cell) const { return ColumnOf(row, cell).table; }
    // The cell as a value of its column's type; integer 0 past the
    // statement's columns, undefined past the row's cells.
    DataCont Value(size_t row, size_t cell) const;
    // Value, a text as it may be logged or shown: printable, one line.
    DataCont ShownValue(size_t row, size_t cell) const;
    // The cell's own text.
    std::string_view Text(size_t row, size_t cell) const;
    // Why the cell is no value of its column's type, or none the game writes
    // into its server-copy column (FindCopyValueRule: a number outside its
    // range, a text too long or with a control character, a date-time that
    // is no real one), with its text (at most 24 bytes, printable); empty
    // when it is one, for an empty cell where the rule takes none, and for
    // extra cells. A number is decimal, finite,
    // whole for integer and bit columns, within 32 bits for integers and 0
    // or 1 for bits; blanks around it and the decimal comma are taken. A
    // reference to another row is not looked at. With mendable, a text an
    // earlier version of the game wrote (Mended) is no fault.
    std::string Fault(size_t row, size_t cell, bool mendable = false) const;
    // The cell's text mended as the game keeps a name (global_name_text):
    // cut to its column's length, without DEL and layout controls; none when
    // the cell is no text of a copy column or needs no mending.
    std::optional<XString> Mended(size_t row, size_t cell) const;
    // The first cell of the row whose column is name; -1 when none.
    int FindCell(size_t row, std::string_view name) const;
    // The row as a DBRow (cells numbered from 0, rowIndex the row's number).
    DBRow Row(size_t row) const;
    // The whole reply text the cells are spans of.
    std::string_view Text() const { return text_; }

    // Building (the query job): a row answering statement (its columns at
    // query), then its cells in order, each a span of the text.
    void AddRow(uint32_t statement, uint32_t query);
    void AddCell(size_t at, size_t length);
    void Reserve(size_t rows, size_t cells);

private:
    struct Span {
        uint32_t at;
        uint32_t length;
    };
    struct RowEntry {
        uint32_t first_cell;
        uint32_t statement;
        uint32_t query;  // the index into columns_
    };
    const Column& ColumnOf(size_t row, size_t cell) const;

    std::string text_;
    std::vector<std::vector<Column>> columns_;
    // Each column's server-copy rule, or null.
    std::vector<std::vector<const CopyValueRule*>> rules_;
    std::vector<RowEntry> rows_;
    std::vector<Span> cells_;
    DataCont::Captured captured_{};
    static const Column kNoColumn;
};
