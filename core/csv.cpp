#include "core/csv.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/encoding.h"
#include "core/errorlist.h"
#include "core/language.h"
#include "core/job.h"

namespace {

bool IsBlank(char c) { return c == ' '; }

// The text between begin and end without blanks at either end.
void AppendTrimmed(XString& out, const char* begin, const char* end) {
    while (begin < end && *begin == ' ') ++begin;
    while (end > begin && end[-1] == ' ') --end;
    out.append(begin, end);
}

// Whether a value had to be written in quotes to come back whole.
bool NeedsQuotes(const XString& text) {
    if (text.empty()) return false;
    if (text.front() == ' ' || text.back() == ' ') return true;
    return text.find_first_of(";[]\"") != XString::npos;
}

const std::shared_ptr<const CsvHeader>& EmptyHeader() {
    static const auto header = std::make_shared<const CsvHeader>();
    return header;
}

// The file's encoding, told by its first bytes.
enum class Encoding { Utf8, Utf16Le, Utf16Be, Utf32 };
struct EncodingGuess {
    Encoding encoding = Encoding::Utf8;
    size_t skip = 0;  // bytes of a byte order mark
    const char* name = "UTF-8";
};
EncodingGuess GuessEncoding(const unsigned char* b, size_t n) {
    auto at = [&](size_t i) { return i < n ? static_cast<int>(b[i]) : -1; };
    if (at(0) == 0xEF && at(1) == 0xBB && at(2) == 0xBF) return {Encoding::Utf8, 3, "UTF-8"};
    if ((at(0) == 0xFF && at(1) == 0xFE && at(2) == 0 && at(3) == 0) ||
        (at(0) == 0 && at(1) == 0 && at(2) == 0xFE && at(3) == 0xFF))
        return {Encoding::Utf32, 4, "UTF-32"};
    if (at(0) == 0xFF && at(1) == 0xFE) return {Encoding::Utf16Le, 2, "UTF-16"};
    if (at(0) == 0xFE && at(1) == 0xFF) return {Encoding::Utf16Be, 2, "UTF-16"};
    // Without a mark: the files begin with an ASCII character ("[" or a
    // blank), which UTF-32 writes with three zero bytes and UTF-16 with one.
    if (n >= 4 && ((at(0) != 0 && at(1) == 0 && at(2) == 0 && at(3) == 0) ||
                   (at(0) == 0 && at(1) == 0 && at(2) == 0 && at(3) != 0)))
        return {Encoding::Utf32, 0, "UTF-32"};
    if (n >= 2 && at(0) != 0 && at(1) == 0) return {Encoding::Utf16Le, 0, "UTF-16"};
    if (n >= 2 && at(0) == 0 && at(1) != 0) return {Encoding::Utf16Be, 0, "UTF-16"};
    return {};
}

// UTF-16 code units to UTF-8, fed in pieces of any size; a unit split
// between pieces waits for its second byte. Unpaired surrogates become
// U+FFFD.
class Utf16Decoder {
public:
    explicit Utf16Decoder(bool bigEndian) : big_(bigEndian) {}
    void Feed(const unsigned char* p, size_t n, XString& out) {
        for (size_t i = 0; i < n; ++i) {
            if (!haveByte_) {
                byte_ = p[i];
                haveByte_ = true;
                continue;
            }
            haveByte_ = false;
            Unit(big_ ? (byte_ << 8 | p[i]) : (p[i] << 8 | byte_), out);
        }
    }
    void Finish(XString& out) {
        if (high_ != 0 || haveByte_) global_append_utf8(out, kReplacementChar);
        high_ = 0;
        haveByte_ = false;
    }

private:
    void Unit(uint32_t u, XString& out) {
        if (high_ != 0) {
            if (u >= 0xDC00 && u <= 0xDFFF) {
                global_append_utf8(out, 0x10000 + ((high_ - 0xD800) << 10) + (u - 0xDC00));
                high_ = 0;
                return;
            }
            global_append_utf8(out, kReplacementChar);
            high_ = 0;
        }
        if (u >= 0xD800 && u <= 0xDBFF) {
            high_ = u;
            return;
        }
        global_append_utf8(out, u >= 0xDC00 && u <= 0xDFFF ? kReplacementChar : u);
    }

    bool big_;
    bool haveByte_ = false;
    uint32_t byte_ = 0;
    uint32_t high_ = 0;
};

}  // namespace

// Cuts the text into lines and each line into a header or a row.
class CsvLineParser {
public:
    CsvLineParser(std::vector<CsvRow>& rows, CsvRefusal& refusal, const JobStop* stop)
        : rows_(rows), refusal_(refusal), stop_(stop) {}

    // Takes the next piece of the text; false once the file is refused.
    bool Feed(const char* p, size_t n) {
        for (size_t i = 0; i < n; ++i) {
            const char c = p[i];
            if (afterCr_) {
                afterCr_ = false;
                if (c == '\n') continue;  // the "\n" of a "\r\n"
            }
            if (c == '\n' || c == '\r') {
                afterCr_ = c == '\r';
                if (!EndLine()) return false;
                continue;
            }
            if (line_.size() >= kCsvMaxLineBytes) return Refuse(CsvLimit::LineBytes, lineNo_ + 1);
            line_ += c;
            open_ = true;
        }
        return true;
    }
    // The last line, when the text does not end with a line end.
    bool Finish() { return !open_ || EndLine(); }

private:
    bool Refuse(CsvLimit limit, int32_t line) {
        refusal_.limit = limit;
        refusal_.line = line;
        return false;
    }

    bool EndLine() {
        if (stop_ && stop_->Requested()) {
            refusal_.stopped = true;
            return false;
        }
        ++lineNo_;
        open_ = false;
        const bool ok = Line();
        line_.clear();
        return ok;
    }

    bool Line() {
        const char* begin = line_.data();
        const char* end = begin + line_.size();
        const char* first = begin;
        const char* last = end;
        while (first < last && IsBlank(*first)) ++first;
        while (last > first && IsBlank(last[-1])) --last;
        if (first == last) return true;  // an empty line is no row
        if (last - first >= 2 && *first == '[' && last[-1] == ']') {
            const char* inner = first + 1;
            const char* innerEnd = last - 1;
            bool other = false;
            for (const char* p = inner; p < innerEnd && !other; ++p) other = *p == '[' || *p == ']';
            if (!other) return Header(inner, innerEnd);
        }
        return Data(begin, end);
    }

    bool Header(const char* inner, const char* innerEnd) {
        auto next = std::make_shared<CsvHeader>();
        next->table = header_->table;
        // A header without ";" names no columns and keeps the table.
        size_t separators = 0;
        for (const char* p = inner; p < innerEnd; ++p) separators += *p == ';';
        if (separators > kCsvMaxColumns) return Refuse(CsvLimit::Columns, lineNo_);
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
        header_ = std::move(next);
        longer_.clear();
        return true;
    }

    // The field that begins at p, in quotes: its text and where it ends (at
    // its ";" or the line's end); false when it is no well-formed quoted
    // field whose text needed the quotes.
    static bool QuotedField(const char* p, const char* end, XString& text, const char*& fieldEnd) {
        while (p < end && *p == ' ') ++p;
        if (p == end || *p != '"') return false;
        text.clear();
        for (++p; p < end; ++p) {
            if (*p != '"') {
                text += *p;
                continue;
            }
            if (p + 1 < end && p[1] == '"') {
                text += '"';
                ++p;
                continue;
            }
            for (++p; p < end && *p == ' ';) ++p;
            if (p != end && *p != ';') return false;
            fieldEnd = p;
            return NeedsQuotes(text);
        }
        return false;  // no closing quote
    }

    bool Data(const char* begin, const char* end) {
        if (rows_.size() >= kCsvMaxRows) return Refuse(CsvLimit::Rows, lineNo_);
        auto values = std::make_shared<CsvValues>();
        const size_t columns = header_->names.size();
        int32_t fields = 0;
        XString quoted;
        for (const char* start = begin;;) {
            const char* fieldEnd = nullptr;
            const bool inQuotes = QuotedField(start, end, quoted, fieldEnd);
            if (!inQuotes) {
                fieldEnd = start;
                while (fieldEnd < end && *fieldEnd != ';') ++fieldEnd;
            }
            if (static_cast<size_t>(fields) < columns) {
                if (inQuotes) values->data += quoted;
                else AppendTrimmed(values->data, start, fieldEnd);
                values->ends.push_back(static_cast<uint32_t>(values->data.size()) |
                                       (inQuotes ? CsvValues::kQuoted : 0u));
            }
            ++fields;
            if (fieldEnd == end) break;
            start = fieldEnd + 1;
        }
        values->data.shrink_to_fit();
        while (!longer_.empty() && longer_.back()->ends.size() <= values->ends.size()) longer_.pop_back();
        if (values->ends.size() < columns && !longer_.empty()) values->carry = longer_.back();
        CsvRow row;
        row.header_ = header_;
        row.values_ = values;
        row.line = lineNo_;
        row.fields = fields;
        longer_.push_back(std::move(values));
        rows_.push_back(std::move(row));
        return true;
    }

    std::vector<CsvRow>& rows_;
    CsvRefusal& refusal_;
    const JobStop* stop_;
    std::shared_ptr<const CsvHeader> header_ = EmptyHeader();
    // The lines of the current header with more values than any after
    // them: where a shorter line finds the values it does not reach.
    std::vector<std::shared_ptr<const CsvValues>> longer_;
    XString line_;
    bool open_ = false;     // characters after the last line end
    bool afterCr_ = false;  // the last character was a "\r"
    int32_t lineNo_ = 0;
};

namespace {

// A file descriptor closed when it leaves scope.
struct Fd {
    int fd;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

CsvRow::CsvRow() : header_(EmptyHeader()) {}

XString CsvRow::Value(size_t column) const {
    // Each step goes to a line with more values: at most one per column.
    const CsvValues* v = values_.get();
    while (v && column >= v->ends.size()) v = v->carry.get();
    if (!v) return XString();
    const uint32_t begin = column == 0 ? 0u : v->ends[column - 1] & ~CsvValues::kQuoted;
    return XString(v->data.substr(begin, (v->ends[column] & ~CsvValues::kQuoted) - begin));
}

XString CsvRow::Value(const char* name, bool* found) const {
    const auto it = header_->first.find(name);
    if (found) *found = it != header_->first.end();
    return it == header_->first.end() ? XString() : Value(static_cast<size_t>(it->second));
}

bool CsvRow::Quoted(const char* name) const {
    const auto it = header_->first.find(name);
    if (it == header_->first.end()) return false;
    const size_t column = static_cast<size_t>(it->second);
    const CsvValues* v = values_.get();
    while (v && column >= v->ends.size()) v = v->carry.get();
    return v && (v->ends[column] & CsvValues::kQuoted) != 0;
}

bool CSVImportExport::ReadCsvFile(XString path, std::vector<CsvRow>& rows, CsvRefusal* refused, const JobStop* stop) {
    rows.clear();
    CsvRefusal why;
    auto fail = [&]() {
        rows.clear();
        rows.shrink_to_fit();
        if (refused) *refused = why;
        return false;
    };
    try {
        // Only a file is opened; and without waiting, for a pipe or a device
        // put in its place meanwhile, whose open would block until a writer
        // came. The open one is looked at again below.
        auto notAFile = [&]() {
            why.unreadable = CsvUnreadable::NotAFile;
            error_log_write(2004160213u, global_get_text(1) + " " + path + " is not a file");
            return fail();
        };
        struct stat st {};
        if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return notAFile();
        Fd in{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
        if (in.fd < 0) {
            why.unreadable = CsvUnreadable::CannotOpen;
            why.error = errno;
            error_log_write(2004160213u, global_get_text(1) + " " + path + " could not be opened: " +
                                             std::strerror(why.error));
            return fail();
        }
        if (::fstat(in.fd, &st) != 0 || !S_ISREG(st.st_mode)) return notAFile();
        // The size it claims first: a file beyond the limit takes no memory.
        // What is read is counted too, for a file that grows meanwhile.
        if (st.st_size > kCsvMaxFileBytes) {
            why.limit = CsvLimit::FileBytes;
            return fail();
        }

        CsvLineParser parser(rows, why, stop);
        unsigned char buffer[1 << 16];
        int64_t total = 0;
        size_t have = 0;  // bytes in buffer not yet handed on
        bool known = false;
        std::unique_ptr<Utf16Decoder> utf16;
        XString decoded;
        for (;;) {
            if (stop && stop->Requested()) {
                why.stopped = true;
                return fail();
            }
            const ssize_t n = ::read(in.fd, buffer + have, sizeof buffer - have);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                why.unreadable = CsvUnreadable::ReadError;
                why.error = errno;
                error_log_write(2004160213u, global_get_text(1) + " " + path + " could not be read: " +
                                                 std::strerror(why.error));
                return fail();
            }
            total += n;
            if (total > kCsvMaxFileBytes) {
                why.limit = CsvLimit::FileBytes;
                return fail();
            }
            have += static_cast<size_t>(n);
            const bool atEnd = n == 0;
            size_t from = 0;
            if (!known) {
                // The first four bytes tell the encoding.
                if (!atEnd && have < 4) continue;
                known = true;
                const EncodingGuess guess = GuessEncoding(buffer, have);
                if (guess.encoding == Encoding::Utf32) {
                    why.unreadable = CsvUnreadable::Encoding;
                    why.encoding = guess.name;
                    return fail();
                }
                if (guess.encoding != Encoding::Utf8)
                    utf16 = std::make_unique<Utf16Decoder>(guess.encoding == Encoding::Utf16Be);
                from = guess.skip < have ? guess.skip : have;
            }
            bool kept = true;
            if (utf16) {
                decoded.clear();
                utf16->Feed(buffer + from, have - from, decoded);
                if (atEnd) utf16->Finish(decoded);
                kept = parser.Feed(decoded.data(), decoded.size());
            } else {
                kept = parser.Feed(reinterpret_cast<const char*>(buffer) + from, have - from);
            }
            if (!kept) return fail();
            have = 0;
            if (atEnd) break;
        }
        if (!parser.Finish()) return fail();
        if (refused) *refused = why;
        return true;
    } catch (...) {
        return fail();
    }
}
