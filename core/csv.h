// Semicolon-separated tables: a "[table; col; ...]" header line names the
// columns of the data lines that follow it. A field may be written in double
// quotes ("" for a quote inside) to carry ";", brackets, quotes or blanks at
// its ends; see ReadCsvFile.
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
    static constexpr uint32_t kQuoted = 0x80000000u;
    XString data;                   // the values one after the other
    std::vector<uint32_t> ends;     // where each value ends in data, kQuoted
                                    // set for a value read from quotes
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
    // Whether the value of the first column of that name was read from
    // quotes: then it is exactly what was written, blanks at its ends too.
    bool Quoted(const char* name) const;

    // The data line's number in the file (from 1, as a text editor counts
    // lines: only "\r\n", "\r" and "\n" begin one) and how many fields it
    // held: fewer than the columns means values kept from the line before.
    int32_t line = 0;
    int32_t fields = 0;

private:
    friend class CsvLineParser;
    std::shared_ptr<const CsvHeader> header_;
    std::shared_ptr<const CsvValues> values_;
};

// Which limit a file broke, and at which line (0: the whole file).
enum class CsvLimit { None, FileBytes, LineBytes, Columns, Rows };
// A line the reader cannot read whole: the file is refused at it rather
// than read with a part of the line left out.
enum class CsvFault {
    None,
    OpenQuote,   // a quote opens a field and no quote closes it on its line,
                 // where a ";" follows or a later line closes it
    AfterQuote,  // a quoted field that holds ";" goes on after its closing quote
    ExtraField,  // a field with text past the columns of its header
    NoHeader,    // a line with text before any header
    Encoding,    // UTF-16 with a byte missing or half of a surrogate pair
};
// Why a file could not be read at all.
enum class CsvUnreadable {
    None,
    CannotOpen,  // error tells why
    NotAFile,    // a folder, a pipe, a device
    ReadError,   // error tells why
    Encoding,    // a text encoding the reader does not read: encoding names it
};
struct CsvRefusal {
    CsvLimit limit = CsvLimit::None;
    CsvFault fault = CsvFault::None;
    int32_t line = 0;  // of the limit or the fault
    XString field;     // the field at fault, as the line holds it
    CsvUnreadable unreadable = CsvUnreadable::None;
    int error = 0;
    const char* encoding = "";
    bool stopped = false;  // the job's stop ended the read
};

class CSVImportExport {
public:
    CSVImportExport() = default;
    virtual ~CSVImportExport() = default;

    // Reads a file of UTF-8 (or single-byte) text, or of UTF-16 (with or
    // without its byte order mark; without one, told by where its line ends
    // stand), whose lines end in "\n", "\r\n", "\r", or a line or paragraph
    // separator or NEL (U+2028, U+2029, U+0085; these part records but, as
    // in a text editor, not lines: a row's line is the editor's).
    // A header is a line that begins with "[" and ends with "]" (blanks and
    // tabs around them aside) and holds no other bracket; every other line is
    // a data line. A field that begins with a double quote (whitespace before
    // it aside: blanks, tabs, no-break and other spaces) is read without its
    // quotes, "" inside as one quote, up to its closing quote, after which
    // only whitespace may stand. Any other field is read as it stands, blanks
    // at its ends removed, and so is a field whose quote does not close or
    // that goes on after its closing quote, as long as no ";" stands inside
    // its quotes; with one there, the file is refused at that line. So is a
    // field whose quote stays open to its line's end where a later line
    // (before the next header) holds a quote that would close it, a line with
    // text in a field past its header's columns (empty ones are left), text
    // before any header, and UTF-16 that is not whole: no text of a file is
    // left out without a word.
    // The file is opened without waiting (a pipe or a device is refused) and
    // read up to the file limit whatever size it claims. False, with no rows,
    // when the file cannot be read (refused tells why: unreadable, a limit
    // broken or a line that cannot be read whole, and where) or reading
    // failed part-way. A job's stop ends the read between lines and between
    // reads: false, no rows, refused->stopped.
    bool ReadCsvFile(XString path, std::vector<CsvRow>& rows, CsvRefusal* refused = nullptr,
                     const JobStop* stop = nullptr);
};
