#include "core/csv.h"

#include <algorithm>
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

// Bytes of whitespace at p that stands around a field's quotes: a blank, a
// tab, a no-break or other Unicode space (UTF-8), a zero-width space or
// byte order mark (U+200B, U+FEFF: nothing a name keeps), or the
// Windows-1252 no-break space (A0 where no UTF-8 character can begin); 0 for
// any other.
size_t PaddingAt(const char* p, const char* end) {
    auto at = [&](size_t k) { return p + k < end ? static_cast<unsigned char>(p[k]) : 0u; };
    const unsigned c = at(0);
    if (c == ' ' || c == '\t' || c == 0xA0) return 1;
    // U+00A0; U+1680; U+2000 to U+200B and U+202F; U+205F; U+3000; U+FEFF.
    if (c == 0xC2 && at(1) == 0xA0) return 2;
    if (c == 0xE1 && at(1) == 0x9A && at(2) == 0x80) return 3;
    if (c == 0xE2 && at(1) == 0x80 && ((at(2) >= 0x80 && at(2) <= 0x8B) || at(2) == 0xAF)) return 3;
    if (c == 0xEF && at(1) == 0xBB && at(2) == 0xBF) return 3;
    if (c == 0xE2 && at(1) == 0x81 && at(2) == 0x9F) return 3;
    if (c == 0xE3 && at(1) == 0x80 && at(2) == 0x80) return 3;
    return 0;
}
const char* SkipPadding(const char* p, const char* end) {
    for (size_t n = 0; p < end && (n = PaddingAt(p, end)) != 0;) p += n;
    return p;
}
// Whether a line read as the continuation of a quoted field holds its
// closing quote: a quote that is not one of a doubled pair.
bool ClosesQuote(const XString& line) {
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] != '"') continue;
        if (i + 1 == line.size() || line[i + 1] != '"') return true;
        ++i;  // a doubled quote
    }
    return false;
}
// Around a header line: blanks and tabs.
bool IsIndent(char c) { return c == ' ' || c == '\t'; }

// The text between begin and end without blanks at either end.
void AppendTrimmed(XString& out, const char* begin, const char* end) {
    while (begin < end && *begin == ' ') ++begin;
    while (end > begin && end[-1] == ' ') --end;
    out.append(begin, end);
}

const std::shared_ptr<const CsvHeader>& EmptyHeader() {
    static const auto header = std::make_shared<const CsvHeader>();
    return header;
}

// The file's encoding, told by its byte order mark or, without one, by the
// bytes given (the reader's first 64 KiB, the whole of most files).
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
    // UTF-16 by where its zero bytes stand over the whole sample: every
    // character below U+0100 (the header, the separators, the line ends,
    // Latin letters) has a zero high byte, on the one side of its unit the
    // byte order gives. Letters of other scripts carry any byte, 0A and 0D
    // too, on either side, so line-end bytes alone tell nothing; a few (CJK
    // U+4E00, the ideographic space U+3000) have a zero low byte, so the
    // side that holds more decides. UTF-8 has a zero byte only as a stray,
    // a small share of its length wherever the strays stand; in UTF-16 the
    // header, the separators and the line ends alone give one unit in 32
    // and more, whatever script the names are in.
    size_t zeroSecond = 0, zeroFirst = 0;
    for (size_t i = 0; i + 1 < n; i += 2) {
        if ((b[i] == 0) == (b[i + 1] == 0)) continue;  // no zero, or a NUL unit
        ++(b[i + 1] == 0 ? zeroSecond : zeroFirst);
    }
    constexpr size_t kMinZeros = 4;       // "[x]" and a line end
    constexpr size_t kUnitsPerZero = 32;  // the least share of units with a zero on the one side
    auto enough = [&](size_t zeros) { return zeros >= kMinZeros && zeros * kUnitsPerZero >= n / 2; };
    if (enough(zeroSecond) && zeroSecond > zeroFirst) return {Encoding::Utf16Le, 0, "UTF-16"};
    if (enough(zeroFirst) && zeroFirst > zeroSecond) return {Encoding::Utf16Be, 0, "UTF-16"};
    return {};
}

// UTF-16 code units to UTF-8, fed in pieces of any size; a unit split
// between pieces waits for its second byte. Text that is not whole UTF-16
// (half of a surrogate pair, a last byte alone) ends the decoding: what came
// before it is handed on and Feed or Finish says false.
class Utf16Decoder {
public:
    explicit Utf16Decoder(bool bigEndian) : big_(bigEndian) {}
    bool Feed(const unsigned char* p, size_t n, XString& out) {
        for (size_t i = 0; i < n; ++i) {
            if (!haveByte_) {
                byte_ = p[i];
                haveByte_ = true;
                continue;
            }
            haveByte_ = false;
            if (!Unit(big_ ? (byte_ << 8 | p[i]) : (p[i] << 8 | byte_), out)) return false;
        }
        return true;
    }
    bool Finish() const { return high_ == 0 && !haveByte_; }

private:
    bool Unit(uint32_t u, XString& out) {
        const bool low = u >= 0xDC00 && u <= 0xDFFF;
        if (high_ != 0) {
            if (!low) return false;
            global_append_utf8(out, 0x10000 + ((high_ - 0xD800) << 10) + (u - 0xDC00));
            high_ = 0;
            return true;
        }
        if (low) return false;
        if (u >= 0xD800 && u <= 0xDBFF) high_ = u;
        else global_append_utf8(out, u);
        return true;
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
                if (!EndLine(true)) return false;
                continue;
            }
            if (const size_t lead = SeparatorLead(static_cast<unsigned char>(c))) {
                // NEL (C2 85), U+2028 (E2 80 A8), U+2029 (E2 80 A9) in UTF-8
                // part records; text editors go on on the same line.
                line_.resize(line_.size() - lead);
                if (!EndLine(false)) return false;
                continue;
            }
            if (line_.size() >= kCsvMaxLineBytes) return Refuse(CsvLimit::LineBytes, lineNo_);
            line_ += c;
            open_ = true;
        }
        return true;
    }
    // The last line, when the text does not end with a line end.
    bool Finish() { return !open_ || EndLine(false); }
    // The text is not whole from here on: refused at the line it stops in.
    bool Damaged() { return Fault(CsvFault::Encoding, lineNo_, XString()); }

private:
    bool Refuse(CsvLimit limit, int32_t line) {
        refusal_.limit = limit;
        refusal_.line = line;
        return false;
    }
    bool Fault(CsvFault fault, int32_t line, XString field) {
        refusal_.fault = fault;
        refusal_.line = line;
        refusal_.field = std::move(field);
        return false;
    }

    // The bytes of a line separator's UTF-8 before c, when c ends one.
    size_t SeparatorLead(unsigned char c) const {
        const size_t n = line_.size();
        auto at = [&](size_t back) { return static_cast<unsigned char>(line_[n - back]); };
        if (c == 0x85 && n >= 1 && at(1) == 0xC2) return 1;
        if ((c == 0xA8 || c == 0xA9) && n >= 2 && at(1) == 0x80 && at(2) == 0xE2) return 2;
        return 0;
    }

    // Ends the record in line_; newLine when a "\r" or "\n" ended it, which
    // is where a text editor begins its next line.
    bool EndLine(bool newLine) {
        if (stop_ && stop_->Requested()) {
            refusal_.stopped = true;
            return false;
        }
        open_ = false;
        const bool ok = Line();
        line_.clear();
        if (newLine) ++lineNo_;
        return ok;
    }

    bool Line() {
        const char* begin = line_.data();
        const char* end = begin + line_.size();
        const char* first = begin;
        const char* last = end;
        while (first < last && IsIndent(*first)) ++first;
        while (last > first && IsIndent(last[-1])) --last;
        // A quote left open at the end of an earlier line that this one
        // closes: a field written over line breaks, which no reading of the
        // lines one by one keeps whole.
        if (openQuoteLine_ != 0 && ClosesQuote(line_))
            return Fault(CsvFault::OpenQuote, openQuoteLine_, std::move(openQuoteField_));
        if (first == last) return true;  // an empty line is no row
        if (last - first >= 2 && *first == '[' && last[-1] == ']') {
            const char* inner = first + 1;
            const char* innerEnd = last - 1;
            bool other = false;
            for (const char* p = inner; p < innerEnd && !other; ++p) other = *p == '[' || *p == ']';
            if (!other) {
                openQuoteLine_ = 0;  // a header ends any field
                return Header(inner, innerEnd);
            }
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
        headerSeen_ = true;
        longer_.clear();
        return true;
    }

    // The field that begins at start, up to its ";" or the line's end: its
    // text, whether it was read from quotes, and where it ends. False (the
    // fault, and end where the field as the player sees it ends) for a field
    // whose quotes are not well formed around a ";": no one reading of it
    // keeps all of it.
    struct Field {
        XString text;
        bool quoted = false;
        const char* end = nullptr;
    };
    static bool ReadField(const char* start, const char* end, Field& f, CsvFault& fault) {
        f.text.clear();
        f.quoted = false;
        // Whitespace before an opening quote and after a closing one is no
        // part of the value.
        const char* p = SkipPadding(start, end);
        if (p < end && *p == '"') {
            const char* open = p;
            for (++p; p < end; ++p) {
                if (*p != '"') {
                    f.text += *p;
                } else if (p + 1 < end && p[1] == '"') {
                    f.text += '"';
                    ++p;
                } else {
                    break;
                }
            }
            const char* close = p;  // the closing quote, or the line's end
            const bool semicolon = std::find(open, close, ';') != close;
            if (close == end) {
                fault = CsvFault::OpenQuote;
                f.end = end;
                if (semicolon) return false;
            } else {
                p = SkipPadding(p + 1, end);
                if (p == end || *p == ';') {
                    f.quoted = true;
                    f.end = p;
                    return true;
                }
                fault = CsvFault::AfterQuote;
                f.end = std::find(p, end, ';');
                if (semicolon) return false;
            }
            // No ";" inside: the field as it stands keeps all of it.
            f.text.clear();
        }
        f.end = std::find(start, end, ';');
        AppendTrimmed(f.text, start, f.end);
        return true;
    }

    bool Data(const char* begin, const char* end) {
        if (rows_.size() >= kCsvMaxRows) return Refuse(CsvLimit::Rows, lineNo_);
        auto values = std::make_shared<CsvValues>();
        const size_t columns = header_->names.size();
        int32_t fields = 0;
        Field field;
        for (const char* start = begin;;) {
            CsvFault fault = CsvFault::None;
            if (!ReadField(start, end, field, fault)) {
                XString text;
                AppendTrimmed(text, start, field.end);
                return Fault(fault, lineNo_, std::move(text));
            }
            if (fault == CsvFault::OpenQuote) {
                // The line's last field: a later line that closes its quote
                // refuses the file here.
                openQuoteLine_ = lineNo_;
                openQuoteField_.clear();
                AppendTrimmed(openQuoteField_, start, field.end);
            }
            if (static_cast<size_t>(fields) < columns) {
                values->data += field.text;
                values->ends.push_back(static_cast<uint32_t>(values->data.size()) |
                                       (field.quoted ? CsvValues::kQuoted : 0u));
            } else if (!field.text.empty()) {
                // Text no column takes.
                XString text;
                AppendTrimmed(text, start, field.end);
                return Fault(headerSeen_ ? CsvFault::ExtraField : CsvFault::NoHeader, lineNo_, std::move(text));
            }
            ++fields;
            if (field.end == end) break;
            start = field.end + 1;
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
    bool headerSeen_ = false;
    // The lines of the current header with more values than any after
    // them: where a shorter line finds the values it does not reach.
    std::vector<std::shared_ptr<const CsvValues>> longer_;
    XString line_;
    bool open_ = false;     // characters after the last line end
    bool afterCr_ = false;  // the last character was a "\r"
    // The line of the record in line_, as a text editor counts lines: only
    // "\r\n", "\r" and "\n" begin a new one.
    int32_t lineNo_ = 1;
    // The line and text of a field whose quote is still open at the end of
    // its line (0: none).
    int32_t openQuoteLine_ = 0;
    XString openQuoteField_;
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
                // A byte order mark, or the first buffer's bytes as a whole,
                // tell the encoding.
                if (!atEnd && have < sizeof buffer) continue;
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
                const bool whole = utf16->Feed(buffer + from, have - from, decoded) && (!atEnd || utf16->Finish());
                // The text before a damage is read first: a line before it
                // that is refused names the first fault of the file.
                kept = parser.Feed(decoded.data(), decoded.size()) && (whole || parser.Damaged());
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
