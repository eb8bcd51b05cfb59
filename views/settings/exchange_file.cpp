#include "views/settings/exchange_file.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>

#include <cerrno>
#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utf8proc.h>

#include "core/core_state.h"
#include "core/encoding.h"
#include "core/paths.h"
#include "core/errorlist.h"
#include "core/file_replace.h"
#include "core/language.h"
#include "core/filereadwrite.h"
#include "core/strings.h"
#include "database/cppsqlite3.h"
#include "database/local_db_data.h"

namespace exchange_file {

using textlook::BreaksLine;
using textlook::EachLook;
using textlook::Look;

namespace {

// "Line #?1: "; "#?1 must be a whole number from #?2 to #?3, not "#?4"."
// and the same for any number.
constexpr uint32_t kLineText = 2612159851u;
constexpr uint32_t kWholeRangeText = 2612159852u;
constexpr uint32_t kRealRangeText = 2612159853u;
// "#?1 is missing."; "#?1 is longer than #?2 characters."; "#?1 must be a bare
// file name, not "#?2".".
constexpr uint32_t kMissingText = 2612159854u;
constexpr uint32_t kTooLongText = 2612159855u;
constexpr uint32_t kBareFileText = 2612159856u;
// "#?1 holds a NUL character (<U+0000>), which no name can hold."
constexpr uint32_t kNulText = 2612270301u;
// The reader's limits: file bytes, line bytes, columns, lines.
constexpr uint32_t kFileBytesText = 2612159858u;
constexpr uint32_t kLineBytesText = 2612159859u;
constexpr uint32_t kColumnsText = 2612159861u;
constexpr uint32_t kRowsText = 2612159862u;
// Why a file was not read, and why an import's writing failed.
constexpr uint32_t kNoFileText = 2612118451u;
constexpr uint32_t kNoPermissionText = 2612118452u;
constexpr uint32_t kNotAFileText = 2612118453u;
constexpr uint32_t kSystemSaysText = 2612118454u;
constexpr uint32_t kEncodingText = 2612118455u;
constexpr uint32_t kReadPartwayText = 2612118456u;
constexpr uint32_t kDiskFullText = 2612118457u;
constexpr uint32_t kReadOnlyText = 2612118458u;
constexpr uint32_t kDiskErrorText = 2612118459u;
constexpr uint32_t kNotStoredText = 2612118460u;
constexpr uint32_t kNotStoredPlainText = 2612118465u;
// Lines the reader cannot read whole; the import stopped.
constexpr uint32_t kOpenQuoteText = 2612181860u;
constexpr uint32_t kAfterQuoteText = 2612181861u;
constexpr uint32_t kExtraFieldText = 2612181862u;
constexpr uint32_t kNoHeaderText = 2612181863u;
constexpr uint32_t kDamagedText = 2612181864u;
constexpr uint32_t kStoppedText = 2612181865u;

// A given value in a message: what a file held may be a whole line long.
XString Shortened(const XString& text) {
    constexpr size_t kShownChars = 100;
    if (global_char_count(text) <= kShownChars) return text;
    return XString(text.substr(0, global_cluster_cut(text, kShownChars)) + "...");
}

// Hidden temporary files of WriteWholeFile for the game's exports: "." +
// "poi_", "scene_loc_" or "cmiss_" + the name + "_YYYYMMDD_HHMMSS" + "_" +
// the six letters or digits mkstemps chose + ".tmp". A player's own hidden
// files in the folder never have this shape.
bool IsLeftoverTemp(const std::string& name) {
    static constexpr const char* kPrefixes[] = {"poi_", "scene_loc_", "cmiss_"};
    static constexpr const char kTail[] = "_########_######_??????.tmp";  // # a digit, ? a letter or digit
    constexpr size_t kTailSize = sizeof kTail - 1;
    if (name.empty() || name[0] != '.') return false;
    size_t prefix = 0;
    for (const char* p : kPrefixes)
        if (name.compare(1, std::strlen(p), p) == 0) prefix = std::strlen(p);
    if (prefix == 0 || name.size() < 1 + prefix + kTailSize) return false;
    const size_t at = name.size() - kTailSize;
    for (size_t i = 0; i < kTailSize; ++i) {
        const unsigned char c = static_cast<unsigned char>(name[at + i]);
        const bool digit = c >= '0' && c <= '9';
        const bool alnum = digit || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (kTail[i] == '#' ? !digit : kTail[i] == '?' ? !alnum : c != static_cast<unsigned char>(kTail[i]))
            return false;
    }
    return true;
}

// Whether the descriptor's file is the one named path.
bool IsNamed(int fd, const std::string& path) {
    struct stat held{}, named{};
    return ::fstat(fd, &held) == 0 && ::lstat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
           held.st_ino == named.st_ino;
}

// Removes what an export killed while writing left in folder: a temporary
// file an export still writes (another game's sharing the folder) holds its
// lock, and only a file locked here is removed.
void RemoveLeftoverTemps(const XString& folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    for (fs::directory_iterator it(fs::path(std::string(folder)), ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code kind;
        if (it->is_regular_file(kind) && IsLeftoverTemp(it->path().filename().string())) {
            const std::string path = it->path().string();
            const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
            if (fd < 0) continue;
            if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && IsNamed(fd, path)) ::unlink(path.c_str());
            ::close(fd);
        }
    }
}

// mkstemps of the pattern, the file locked (flock) through a descriptor of
// its own (lockFd, kept until the file has its name, whatever closes fd): a
// file another game's cleanup removed before it was locked is made anew.
int MakeLockedTemp(std::string& temp, int& lockFd) {
    const std::string pattern = temp;
    for (int tries = 0; tries < 8; ++tries) {
        temp = pattern;
        const int fd = mkstemps(temp.data(), 4);
        if (fd < 0) return -1;
        lockFd = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
        if (lockFd >= 0 && ::flock(lockFd, LOCK_EX | LOCK_NB) == 0 && IsNamed(fd, temp)) return fd;
        if (IsNamed(fd, temp)) ::unlink(temp.c_str());
        if (lockFd >= 0) ::close(lockFd);
        lockFd = -1;
        ::close(fd);
    }
    errno = EEXIST;
    return -1;
}

// Closes a descriptor when it leaves scope.
struct HeldFd {
    int fd = -1;
    ~HeldFd() {
        if (fd >= 0) ::close(fd);
    }
};

// The stem cut to fit the folder's longest file name when extra bytes are
// added to it: the part before a trailing "_YYYYMMDD_HHMMSS" gives way, cut
// after its last whole character as the player sees it, so the stamp stays
// and the name stays readable.
XString FittedStem(const XString& folder, const XString& stem, size_t extra) {
    long limit = ::pathconf(std::string(folder).c_str(), _PC_NAME_MAX);
    if (limit <= 0) limit = 255;
    const size_t max = static_cast<size_t>(limit);
    if (stem.size() + extra <= max) return stem;
    constexpr size_t kStampSize = 16;  // "_YYYYMMDD_HHMMSS"
    size_t tail = 0;
    if (stem.size() > kStampSize) {
        const std::string stamp = stem.substr(stem.size() - kStampSize);
        bool shaped = stamp[0] == '_' && stamp[9] == '_';
        for (size_t i = 1; shaped && i < kStampSize; ++i) shaped = i == 9 || (stamp[i] >= '0' && stamp[i] <= '9');
        if (shaped) tail = kStampSize;
    }
    if (max < extra + tail) return XString();
    const size_t budget = max - extra - tail;
    const XString head = stem.substr(0, stem.size() - tail);
    const size_t cut = global_cluster_cut(head, std::string_view::npos, budget);
    return XString(head.substr(0, cut) + stem.substr(stem.size() - tail));
}

}  // namespace

XString FieldText(const XString& text) {
    XString value;
    value.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // NEL (C2 85) and the line and paragraph separators (E2 80 A8/A9)
        // end a line for the reader as "\r" and "\n" do.
        const auto at = [&](size_t k) { return i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : 0; };
        const size_t separator = at(0) == 0xC2 && at(1) == 0x85                                    ? 2
                                 : at(0) == 0xE2 && at(1) == 0x80 && (at(2) == 0xA8 || at(2) == 0xA9) ? 3
                                 : c == '\r' || c == '\n'                                            ? 1
                                                                                                   : 0;
        if (separator == 0) {
            value += c;
            continue;
        }
        value += ' ';
        i += separator - 1;
    }
    // Exactly the values the reader takes from quotes; any other is read
    // back as it is written.
    const bool quote = !value.empty() && (value.front() == ' ' || value.back() == ' ' || value.front() == '"' ||
                                          value.find_first_of(";[]") != XString::npos);
    if (!quote) return value;
    XString out = "\"";
    out.reserve(value.size() + 2);
    for (char c : value) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

XString ValueText(const DataCont& value) {
    switch (value.GetType()) {
        case DC_TEXT: return FieldText(value.GetString());
        case DC_BOOL: return value.GetBool() ? "1" : "0";
        case DC_DOUBLE: {
            XString s = DataCont::FormatFixed(value.GetDouble(), 8);
            // Style 1 shows "1.234,56": its decimal mark is ",".
            if (global_get_number_style() == 1) global_str_replace_all(s, ".", ",");
            return s;
        }
        case DC_UNDEFINED: return XString();
        default: break;
    }
    if (value.IsNull()) return XString();
    return FieldText(value.GetText(8));
}

XString HeaderLine(const char* table, std::initializer_list<const char*> columns) {
    XString line = XString("[") + table;
    for (const char* c : columns) line += XString("; ") + c;
    return line + "]";
}

XString DataLines(LocalDBData& db) {
    XString out;
    const int32_t cols = db.GetColCount();
    for (uint32_t r = 0; db.HasRow(r); ++r) {
        for (int32_t c = 0; c < cols; ++c) {
            if (c) out += ";";
            out += ValueText(db.GetValue(static_cast<uint32_t>(c), static_cast<int32_t>(r)));
        }
        out += "\n";
    }
    return out;
}

double ReadReal(const XString& field) {
    XString s = field;
    global_str_trim(s);
    global_str_replace_all(s, ",", ".");
    if (s.empty()) return 0.0;
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    return std::isfinite(v) ? v : 0.0;
}

bool NumberOf(const DataCont& value, double& out) {
    switch (value.GetType()) {
        case DC_UNDEFINED:
        case DC_EMPTY_LITERAL:
        case DC_DATETIME: return false;
        case DC_TEXT: {
            XString s = value.GetString();
            global_str_trim(s);
            global_str_replace_all(s, ",", ".");
            if (s.empty()) return false;
            char* end = nullptr;
            const double v = std::strtod(s.c_str(), &end);
            if (end != s.c_str() + s.size() || !std::isfinite(v)) return false;
            out = v;
            return true;
        }
        default: {
            if (value.IsNull()) return false;
            const double v = value.AsDouble();
            if (!std::isfinite(v)) return false;
            out = v;
            return true;
        }
    }
}

XString ShownValue(const DataCont& value) {
    if (value.GetType() == DC_TEXT) return value.GetString();
    if (value.GetType() == DC_UNDEFINED || value.IsNull()) return XString();
    if (value.GetType() == DC_DOUBLE) {
        // Whole numbers with all their digits, as they were typed.
        const double d = value.GetDouble();
        char buf[64];
        std::snprintf(buf, sizeof buf, d == std::floor(d) && std::fabs(d) < 1e15 ? "%.0f" : "%.10g", d);
        return buf;
    }
    return value.GetText(8);
}

XString RuleText(uint32_t id) {
    XString text = global_get_text(static_cast<int>(id));
    if (!text.empty()) return text;
    // The English texts, for a missing or older language library.
    static const struct {
        uint32_t id;
        const char* text;
    } kFallback[] = {
        {2612159851u, "Line #?1: "},
        {2612159852u, "#?1 must be a whole number from #?2 to #?3, not \"#?4\"."},
        {2612159853u, "#?1 must be a number from #?2 to #?3, not \"#?4\"."},
        {2612159854u, "#?1 is missing."},
        {2612159855u, "#?1 is longer than #?2 characters."},
        {2612159856u, "#?1 must be a bare file name, not \"#?2\"."},
        {2612270301u, "#?1 holds a NUL character (<U+0000>), which no name can hold."},
        {2612159858u, "The file is larger than #?1 bytes."},
        {2612159859u, "The line is longer than #?1 bytes."},
        {2612159860u, "Invalid value"},
        {2612159861u, "The header names more than #?1 columns."},
        {2612159862u, "The file holds more than #?1 lines."},
        {2612159863u, "The column #?1 is missing."},
        {2612159864u, "The line has fewer fields than its header names."},
        {2612159865u, "The file holds no scene location."},
        {2612159866u, "The file holds a second scene location; one file carries one."},
        {2612159867u, "The object belongs to no scene of the file."},
        {2612159868u, "The scene id #?1 appears twice."},
        {2612159871u, "The template has no name."},
        {2612159872u, "The mission type is missing."},
        {2612159873u, "The departure airport is missing."},
        {2612159874u, "A destination is needed: an airport or a scene location."},
        {2612159875u, "Skydiving and parachute jumps need the overflight flag."},
        {2612159876u, "This mission type needs at least one passenger."},
        {2612159877u, "This mission type needs a payload."},
        {2612159878u, "The overflight needs a point: an airport, a scene location or a point of interest."},
        {2612159879u, "Departure and destination are the same airport."},
        {2612159880u, "The file holds no point of interest."},
        {2612118451u, "The file does not exist."},
        {2612118452u, "The game may not read the file."},
        {2612118453u, "This is no file but a folder, a pipe or a device."},
        {2612118454u, "The system reports: #?1"},
        {2612118455u, "The file is written in #?1, which the game does not read. Save it as UTF-8."},
        {2612118456u, "Reading the file failed part-way."},
        {2612118457u, "The disk that holds the game's data is full. Nothing was imported."},
        {2612118458u, "The game's database cannot be written (read-only or no permission). Nothing was imported."},
        {2612118459u, "The disk reported an error while the import was written. Nothing was imported."},
        {2612118460u, "The database did not store the import (#?1). Nothing was imported; the error log names the cause."},
        {2612118461u, "Points of interest imported: #?1."},
        {2612118462u, "Scene location imported with #?1 scenes and #?2 objects."},
        {2612118463u, "Templates imported: #?1."},
        {2612118464u, "The file holds no template."},
        {2612118465u, "The import could not be stored. Nothing was imported; the error log names the cause."},
        {2612181851u, "The ids of #?1 are running out: #?3 are left, the file needs #?2. Nothing was imported."},
        {2612181860u, "A field opens a quote and does not close it: #?1. A quote inside a quoted field is written as two quotes (\"\")."},
        {2612181861u, "A field goes on after its closing quote: #?1. A quote inside a quoted field is written as two quotes (\"\")."},
        {2612181862u, "The line has more fields than its header names; the first one past them is \"#?1\"."},
        {2612181863u, "The line comes before any header. A header is \"[table; column; ...]\" alone on its line."},
        {2612181864u, "The file's encoding is damaged: its UTF-16 text lacks a byte or half of a character pair. Save it again as UTF-8."},
        {2612181865u, "The import was stopped before its end. Nothing was imported."},
        {2612280201u, "#?1 holds a character that draws nothing, a space other than the blank or a layout control: "
                      "\"#?2\". An airport code holds none."},
    };
    for (const auto& f : kFallback)
        if (f.id == id) return f.text;
    return "Refused (" + std::to_string(id) + ").";
}

Verdict Verdict::Refuse(uint32_t text, std::vector<XString> parts, int32_t line) {
    Verdict v;
    v.refused = true;
    v.text = text;
    v.parts = std::move(parts);
    v.line = line;
    return v;
}

XString Verdict::Text() const {
    if (!refused) return XString();
    const XString shown = text != 0 ? RuleText(text) : XString();
    // Every tag at once: a part that holds "#?2" stays as given.
    XString filled;
    for (size_t i = 0; i < shown.size(); ++i) {
        const size_t tag = i + 2 < shown.size() && shown[i] == '#' && shown[i + 1] == '?'
                               ? static_cast<size_t>(static_cast<unsigned char>(shown[i + 2]) - '1')
                               : parts.size();
        if (tag < parts.size() && tag < 9) {
            filled += parts[tag];
            i += 2;
        } else {
            filled += shown[i];
        }
    }
    filled += plain;
    return line != 0 ? LinePrefix(line) + filled : filled;
}

Verdict RangeCheck(const DataCont& value, const XString& label, double min, double max, bool whole, double& out) {
    double v = 0.0;
    if (NumberOf(value, v) && v >= min && v <= max && (!whole || v == std::floor(v))) {
        out = v;
        return Verdict::Accept();
    }
    auto number = [](double d) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.10g", d);
        return XString(buf);
    };
    return Verdict::Refuse(whole ? kWholeRangeText : kRealRangeText,
                           {label, number(min), number(max), Spelled(Shortened(ShownValue(value)))});
}

namespace {

// Invisible format characters and bidirectional controls: dropped from names.
bool DroppedFromName(uint32_t c) {
    return (c >= 0x80 && c <= 0x9F && c != 0x85) || c == 0xAD || c == 0x61C || c == 0x180E || c == 0x200B ||
           c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) || (c >= 0x2060 && c <= 0x206F) ||
           c == 0xFEFF || (c >= 0xFFF9 && c <= 0xFFFB);
}

// The name without spaces of any kind (tab, Unicode class Zs) at its ends.
XString TrimmedSpaces(const XString& name) {
    const auto space = [](uint32_t c) {
        return c == '\t' || (c <= 0x10FFFF && utf8proc_category(static_cast<utf8proc_int32_t>(c)) == UTF8PROC_CATEGORY_ZS);
    };
    size_t begin = 0, end = 0;
    bool seen = false;
    for (size_t pos = 0; pos < name.size();) {
        const size_t at = pos;
        if (space(global_next_char(name, pos))) continue;
        if (!seen) begin = at;
        seen = true;
        end = pos;
    }
    return seen ? XString(name.substr(begin, end - begin)) : XString();
}

// The text in Unicode's composed form (NFC); as it is when it is no valid
// UTF-8.
XString Composed(const XString& utf8) {
    utf8proc_uint8_t* out = nullptr;
    const utf8proc_ssize_t n =
        utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(utf8.data()), static_cast<utf8proc_ssize_t>(utf8.size()),
                     &out, static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE));
    if (n < 0) return utf8;
    XString composed(reinterpret_cast<const char*>(out), static_cast<size_t>(n));
    std::free(out);
    return composed;
}

}  // namespace

XString NameKey(const XString& name) {
    XString key;
    key.reserve(name.size());
    EachLook(name, true, [&key](uint32_t c, Look look) {
        if (look == Look::Blank) key += ' ';
        if (look == Look::Ink || look == Look::Drawn) global_append_utf8(key, c);
    });
    global_str_trim(key);
    return Composed(key);
}

Verdict NameCheck(const XString& value, const XString& label, bool required, XString& out, bool keepBlanks) {
    const XString utf8 = global_text_to_utf8(value);
    XString name;
    name.reserve(utf8.size());
    bool visible = false;
    for (size_t pos = 0; pos < utf8.size();) {
        const uint32_t c = global_next_char(utf8, pos);
        // A NUL would end the name where it is read as a C text.
        if (c == 0) return Verdict::Refuse(kNulText, {label});
        if (BreaksLine(c)) {
            name += ' ';
        } else if (!DroppedFromName(c)) {
            global_append_utf8(name, c);
            visible = visible || DrawsInk(c);
        }
    }
    // Unquoted, every kind of space at the ends goes, as around quotes.
    if (!keepBlanks) name = TrimmedSpaces(name);
    if (!visible) name.clear();
    if (name.empty() && required) return Verdict::Refuse(kMissingText, {label});
    if (global_char_count(name) > kMaxNameChars)
        return Verdict::Refuse(kTooLongText, {label, std::to_string(kMaxNameChars)});
    out = name;
    return Verdict::Accept();
}

Verdict SoundCheck(const XString& value, const XString& label) {
    if (value.empty()) return Verdict::Accept();
    const XString shown = Shortened(value);
    bool bare = value != "." && value.find("..") == XString::npos && value.size() <= 255;
    for (char c : value)
        if (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20) bare = false;
    // Stored as its name: a sound this installation lacks is not played, and
    // the scene moves on to one that has it.
    if (!bare) return Verdict::Refuse(kBareFileText, {label, shown});
    return Verdict::Accept();
}

Verdict ReadVerdict(const CsvRefusal& refusal) {
    const int32_t line = refusal.line;
    switch (refusal.fault) {
        case CsvFault::OpenQuote:
            return Verdict::Refuse(kOpenQuoteText, {Spelled(Shortened(refusal.field))}, line);
        case CsvFault::AfterQuote:
            return Verdict::Refuse(kAfterQuoteText, {Spelled(Shortened(refusal.field))}, line);
        case CsvFault::ExtraField:
            return Verdict::Refuse(kExtraFieldText, {Spelled(Shortened(refusal.field))}, line);
        case CsvFault::NoHeader: return Verdict::Refuse(kNoHeaderText, {}, line);
        case CsvFault::Encoding: return Verdict::Refuse(kDamagedText, {}, line);
        case CsvFault::None: break;
    }
    switch (refusal.limit) {
        case CsvLimit::FileBytes: return Verdict::Refuse(kFileBytesText, {std::to_string(kCsvMaxFileBytes)});
        case CsvLimit::LineBytes: return Verdict::Refuse(kLineBytesText, {std::to_string(kCsvMaxLineBytes)}, line);
        case CsvLimit::Columns: return Verdict::Refuse(kColumnsText, {std::to_string(kCsvMaxColumns)}, line);
        case CsvLimit::Rows: return Verdict::Refuse(kRowsText, {std::to_string(kCsvMaxRows)}, line);
        case CsvLimit::None: break;
    }
    return Verdict::Accept();
}

XString StoppedText() { return RuleText(kStoppedText); }

XString UnreadableText(const CsvRefusal& refusal) {
    switch (refusal.unreadable) {
        case CsvUnreadable::CannotOpen:
            if (refusal.error == ENOENT || refusal.error == ENOTDIR) return RuleText(kNoFileText);
            if (refusal.error == EACCES || refusal.error == EPERM) return RuleText(kNoPermissionText);
            return FilledText(kSystemSaysText, {std::strerror(refusal.error)});
        case CsvUnreadable::NotAFile: return RuleText(kNotAFileText);
        case CsvUnreadable::ReadError: return FilledText(kSystemSaysText, {std::strerror(refusal.error)});
        case CsvUnreadable::Encoding: return FilledText(kEncodingText, {refusal.encoding});
        case CsvUnreadable::None: break;
    }
    return RuleText(kReadPartwayText);
}

XString WriteFailureText(int sqliteCode) {
    switch (sqliteCode) {
        case SQLITE_FULL: return RuleText(kDiskFullText);
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_CANTOPEN: return RuleText(kReadOnlyText);
        case SQLITE_IOERR: return RuleText(kDiskErrorText);
        default: break;
    }
    if (sqliteCode == 0) return RuleText(kNotStoredPlainText);
    return FilledText(kNotStoredText, {sqlite3_errstr(sqliteCode)});
}

XString FilledText(uint32_t id, const std::vector<XString>& parts) {
    Verdict v = Verdict::Refuse(id, parts);
    return v.Text();
}

XString LinePrefix(int32_t line) {
    XString text = RuleText(kLineText);
    global_str_replace_all(text, "#?1", std::to_string(line));
    return text;
}

XString ColumnValue(const CsvRow& row, const char* column, bool* found) { return row.Value(column, found); }

const char* MissingColumn(const CsvRow& row, std::initializer_list<const char*> columns) {
    for (const char* c : columns) {
        bool found = false;
        row.Value(c, &found);
        if (!found) return c;
    }
    return nullptr;
}

XString FileName(const XString& prefix, const XString& name, int64_t wallSeconds, const XString& extension) {
    XString bare;
    for (char c : name) {
        if (c == '\\' || c == '/' || c == '-' || c == ':' || c == '.' || c == '\0') continue;
        bare += c == ' ' ? '_' : c;
    }
    const std::time_t t = static_cast<std::time_t>(wallSeconds);
    std::tm local{};
    localtime_r(&t, &local);
    char stamp[32];
    const size_t n = std::strftime(stamp, sizeof stamp, "%Y%m%d_%H%M%S", &local);
    return prefix + bare + "_" + XString(stamp, n) + extension;
}

bool WriteWholeFile(const XString& folder, const XString& fileName, const XString& content, XString& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(fs::path(std::string(folder)), ec);
    const size_t dot = fileName.rfind('.');
    const XString ext = dot == XString::npos ? XString() : XString(fileName.substr(dot));
    // Within the file system's longest name, with what the temporary name
    // ("." before, "_XXXXXX.tmp" after) and a taken name's "_9999" add.
    constexpr size_t kTempAdds = 12;
    constexpr size_t kNumberAdds = 5;
    const XString stem = FittedStem(folder, dot == XString::npos ? fileName : XString(fileName.substr(0, dot)),
                                    std::max(kTempAdds, kNumberAdds + ext.size()));
    if (stem.empty()) {
        error_log_write(2612159801u, global_get_text(1) + " " + folder + fileName + " could not be written");
        return false;
    }

    // The content goes whole into a hidden temporary file first, which no
    // dialog lists; only a complete file gets the name.
    RemoveLeftoverTemps(folder);
    std::string temp = std::string(folder) + "." + stem + "_XXXXXX.tmp";
    HeldFd lock;
    const int fd = MakeLockedTemp(temp, lock.fd);
    // A file for other players: readable as any new file of this user.
    if (fd >= 0) ::fchmod(fd, NewFileMode());
    if (fd < 0) {
        error_log_write(2612159801u, global_get_text(1) + " " + folder + fileName + " could not be written");
        return false;
    }
    bool whole = true;
    for (size_t done = 0; whole && done < content.size();) {
        const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) whole = false;
        else done += static_cast<size_t>(n);
    }
    if (whole && ::fsync(fd) != 0) whole = false;
    if (::close(fd) != 0) whole = false;
    if (!whole) {
        ::unlink(temp.c_str());
        error_log_write(2612159802u, global_get_text(1) + " " + folder + fileName + " could not be written");
        return false;
    }
    // Never onto a file that exists: the next free "_2", "_3" ... name.
    for (int n = 1; n < 10000; ++n) {
        path = n == 1 ? folder + stem + ext : folder + stem + "_" + std::to_string(n) + ext;
        if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0) return true;
        const int err = errno;
        if (err == EEXIST) continue;
        if (err != EINVAL && err != ENOSYS) break;
        // A file system without the no-replace rename: look first.
        if (fs::exists(fs::path(std::string(path)), ec)) continue;
        if (::rename(temp.c_str(), path.c_str()) == 0) return true;
        break;
    }
    ::unlink(temp.c_str());
    error_log_write(2612159803u, global_get_text(1) + " " + path + " could not be written");
    return false;
}

bool WriteNewFile(const XString& folder, const XString& fileName, const XString& content, XString& path) {
    return WriteWholeFile(folder, fileName, " " + content, path);
}

}  // namespace exchange_file
