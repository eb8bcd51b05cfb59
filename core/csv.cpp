#include "core/csv.h"

#include <istream>

#include "core/file_open.h"
#include "core/job.h"

namespace {

// The text between begin and end without blanks at either end.
void AppendTrimmed(XString& out, const char* begin, const char* end) {
    while (begin < end && *begin == ' ') ++begin;
    while (end > begin && end[-1] == ' ') --end;
    out.append(begin, end);
}

// Reads the next line without its "\n" (and a "\r" before it); a line
// longer than max is left unread and sets tooLong.
bool ReadBoundedLine(std::streambuf& in, XString& out, size_t max, bool& tooLong) {
    out.clear();
    tooLong = false;
    bool any = false;
    for (;;) {
        const int c = in.sbumpc();
        if (c == std::char_traits<char>::eof()) break;
        any = true;
        if (c == '\n') break;
        if (out.size() >= max + 1) {  // room for a "\r" before the line end
            tooLong = true;
            return true;
        }
        out += static_cast<char>(c);
    }
    if (!out.empty() && out.back() == '\r') out.pop_back();
    if (out.size() > max) tooLong = true;
    return any;
}

const std::shared_ptr<const CsvHeader>& EmptyHeader() {
    static const auto header = std::make_shared<const CsvHeader>();
    return header;
}

}  // namespace

CsvRow::CsvRow() : header_(EmptyHeader()) {}

XString CsvRow::Value(size_t column) const {
    // Each step goes to a line with more values: at most one per column.
    const CsvValues* v = values_.get();
    while (v && column >= v->ends.size()) v = v->carry.get();
    if (!v) return XString();
    const uint32_t begin = column == 0 ? 0u : v->ends[column - 1];
    return XString(v->data.substr(begin, v->ends[column] - begin));
}

XString CsvRow::Value(const char* name, bool* found) const {
    const auto it = header_->first.find(name);
    if (found) *found = it != header_->first.end();
    return it == header_->first.end() ? XString() : Value(static_cast<size_t>(it->second));
}

bool CSVImportExport::ReadCsvFile(XString path, std::vector<CsvRow>& rows, CsvRefusal* refused, const JobStop* stop) {
    rows.clear();
    if (refused) *refused = CsvRefusal{};
    auto refuse = [&](CsvLimit limit, int32_t line) {
        rows.clear();
        rows.shrink_to_fit();
        if (refused) *refused = CsvRefusal{limit, line};
        return false;
    };
    try {
        std::unique_ptr<std::istream> in = global_open_read(path);
        if (!in) return true;
        // The size first: a file beyond the limit takes no memory.
        in->seekg(0, std::ios::end);
        const std::streamoff size = in->tellg();
        in->seekg(0, std::ios::beg);
        if (size > kCsvMaxFileBytes) return refuse(CsvLimit::FileBytes, 0);
        in->clear();

        std::shared_ptr<const CsvHeader> header = EmptyHeader();
        // The lines of the current header with more values than any after
        // them: where a shorter line finds the values it does not reach.
        std::vector<std::shared_ptr<const CsvValues>> longer;
        XString line;
        bool tooLong = false;
        int32_t lineNo = 0;
        while (ReadBoundedLine(*in->rdbuf(), line, kCsvMaxLineBytes, tooLong)) {
            if (stop && stop->Requested()) return refuse(CsvLimit::None, 0);
            ++lineNo;
            if (tooLong) return refuse(CsvLimit::LineBytes, lineNo);
            const size_t open = line.find('[');
            const size_t close = line.find(']');
            if (open != XString::npos && close != XString::npos) {
                auto next = std::make_shared<CsvHeader>();
                next->table = header->table;
                const char* inner = line.data() + open + 1;
                const char* innerEnd = close > open ? line.data() + close : inner;
                // A header without ";" names no columns and keeps the table.
                size_t separators = 0;
                for (const char* p = inner; p < innerEnd; ++p) separators += *p == ';';
                if (separators > kCsvMaxColumns) return refuse(CsvLimit::Columns, lineNo);
                if (separators > 0) {
                    next->names.reserve(separators);
                    const char* start = inner;
                    bool first = true;
                    for (const char* p = inner;; ++p) {
                        if (p == innerEnd || *p == ';') {
                            XString piece;
                            AppendTrimmed(piece, start, p);
                            if (first) {
                                next->table = std::move(piece);
                                first = false;
                            } else {
                                next->first.emplace(piece, static_cast<int32_t>(next->names.size()));
                                next->names.push_back(std::move(piece));
                            }
                            if (p == innerEnd) break;
                            start = p + 1;
                        }
                    }
                }
                header = std::move(next);
                longer.clear();
                continue;
            }
            // An empty line is no row; a line without ";" is one field.
            const char* begin = line.data();
            const char* end = begin + line.size();
            bool blank = true;
            for (const char* p = begin; p < end && blank; ++p) blank = *p == ' ';
            if (blank) continue;
            if (rows.size() >= kCsvMaxRows) return refuse(CsvLimit::Rows, lineNo);

            auto values = std::make_shared<CsvValues>();
            const size_t columns = header->names.size();
            int32_t fields = 0;
            const char* start = begin;
            for (const char* p = begin;; ++p) {
                if (p == end || *p == ';') {
                    if (static_cast<size_t>(fields) < columns) {
                        AppendTrimmed(values->data, start, p);
                        values->ends.push_back(static_cast<uint32_t>(values->data.size()));
                    }
                    ++fields;
                    if (p == end) break;
                    start = p + 1;
                }
            }
            values->data.shrink_to_fit();
            while (!longer.empty() && longer.back()->ends.size() <= values->ends.size()) longer.pop_back();
            if (values->ends.size() < columns && !longer.empty()) values->carry = longer.back();
            CsvRow row;
            row.header_ = header;
            row.values_ = values;
            row.line = lineNo;
            row.fields = fields;
            longer.push_back(std::move(values));
            rows.push_back(std::move(row));
        }
        return true;
    } catch (...) {
        return false;
    }
}
