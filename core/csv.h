// Semicolon-separated tables: a "[table; col; ...]" header line names the
// columns of the data lines that follow it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/xstring.h"

class JobStop;

// Limits of a file the reader takes, far above what the game's own exports
// hold (a scene file: 6 columns, one line per placed object; the other
// files: up to 17 columns and one line); a file beyond one is refused whole.
constexpr int64_t kCsvMaxFileBytes = 16 * 1024 * 1024;
constexpr size_t kCsvMaxLineBytes = 64 * 1024;
constexpr size_t kCsvMaxColumns = 256;
constexpr size_t kCsvMaxRows = 100000;

// The names of one header line, kept once for all its rows.
struct CsvHeader {
    XString table;
    std::vector<XString> names;
    // The first column of each name.
    std::unordered_map<std::string, int32_t> first;
};

// The values a data line gave, and the values of an earlier line of the same
// header with more of them, for the columns this line does not reach.
struct CsvValues {
    XString data;                   // the values one after the other
    std::vector<uint32_t> ends;     // where each value ends in data
    std::shared_ptr<const CsvValues> carry;
};

class CsvRow {
public:
    CsvRow();
    const XString& Table() const { return header_->table; }
    size_t ColumnCount() const { return header_->names.size(); }
    const XString& Name(size_t column) const { return header_->names[column]; }
    // The column's value; a column the line did not reach keeps the value
    // of the line before.
    XString Value(size_t column) const;
    // The value of the first column of that name; empty when there is none.
    // found tells whether it exists.
    XString Value(const char* name, bool* found = nullptr) const;

    // The data line's number in the file (from 1) and how many fields it
    // held: fewer than the columns means values kept from the line before.
    int32_t line = 0;
    int32_t fields = 0;

private:
    friend class CSVImportExport;
    std::shared_ptr<const CsvHeader> header_;
    std::shared_ptr<const CsvValues> values_;
};

// Which limit a file broke, and at which line (0: the whole file).
enum class CsvLimit { None, FileBytes, LineBytes, Columns, Rows };
struct CsvRefusal {
    CsvLimit limit = CsvLimit::None;
    int32_t line = 0;
};

class CSVImportExport {
public:
    CSVImportExport() = default;
    virtual ~CSVImportExport() = default;

    // An unreadable file gives no rows and true; false when reading failed
    // part-way (the rows read so far stay) or when the file breaks a limit
    // (no rows; refused tells which and where). A job's stop ends the read
    // between lines: false, no rows.
    bool ReadCsvFile(XString path, std::vector<CsvRow>& rows, CsvRefusal* refused = nullptr,
                     const JobStop* stop = nullptr);
};
