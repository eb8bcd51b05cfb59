#include "views/settings/exchange_file.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>

#include <cerrno>
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include "core/core_state.h"
#include "core/errorlist.h"
#include "core/language.h"
#include "core/filereadwrite.h"
#include "core/strings.h"
#include "database/local_db_data.h"

namespace exchange_file {

namespace {

// "Line #?1: "; "#?1 must be a whole number from #?2 to #?3, not "#?4"."
// and the same for any number.
constexpr uint32_t kLineText = 2612159851u;
constexpr uint32_t kWholeRangeText = 2612159852u;
constexpr uint32_t kRealRangeText = 2612159853u;

}  // namespace

XString FieldText(const XString& text) {
    XString out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case ';': out += ','; break;
            case '[': out += '('; break;
            case ']': out += ')'; break;
            case '\r':
            case '\n': out += ' '; break;
            default: out += c;
        }
    }
    return out;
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

XString RangeRefusal(const DataCont& value, const XString& label, double min, double max, bool whole, double& out) {
    double v = 0.0;
    if (NumberOf(value, v) && v >= min && v <= max && (!whole || v == std::floor(v))) {
        out = v;
        return XString();
    }
    auto number = [](double d) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.10g", d);
        return XString(buf);
    };
    XString text = global_get_text(static_cast<int>(whole ? kWholeRangeText : kRealRangeText));
    global_str_replace_all(text, "#?1", label);
    global_str_replace_all(text, "#?2", number(min));
    global_str_replace_all(text, "#?3", number(max));
    global_str_replace_all(text, "#?4", ShownValue(value));
    return text;
}

XString LinePrefix(int32_t line) {
    XString text = global_get_text(static_cast<int>(kLineText));
    global_str_replace_all(text, "#?1", std::to_string(line));
    return text;
}

XString ColumnValue(const CsvRow& row, const char* column, bool* found) {
    for (const CsvColumn& c : row.columns) {
        if (c.name == column) {
            if (found) *found = true;
            return c.value;
        }
    }
    if (found) *found = false;
    return XString();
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
    const XString stem = dot == XString::npos ? fileName : XString(fileName.substr(0, dot));
    const XString ext = dot == XString::npos ? XString() : XString(fileName.substr(dot));

    // The content goes whole into a hidden temporary file first, which no
    // dialog lists; only a complete file gets the name.
    std::string temp = std::string(folder) + "." + stem + "_XXXXXX.tmp";
    const int fd = mkstemps(temp.data(), 4);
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
        path = n == 1 ? folder + fileName : folder + stem + "_" + std::to_string(n) + ext;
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
