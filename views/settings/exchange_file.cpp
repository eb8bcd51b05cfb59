#include "views/settings/exchange_file.h"

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "core/core_state.h"
#include "core/filereadwrite.h"
#include "core/strings.h"
#include "database/local_db_data.h"

namespace exchange_file {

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

bool WriteNewFile(const XString& folder, const XString& fileName, const XString& content, XString& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(fs::path(std::string(folder)), ec);
    const size_t dot = fileName.rfind('.');
    const XString stem = dot == XString::npos ? fileName : XString(fileName.substr(0, dot));
    const XString ext = dot == XString::npos ? XString() : XString(fileName.substr(dot));
    path = folder + fileName;
    for (int n = 2; fs::exists(fs::path(std::string(path)), ec); ++n) path = folder + stem + "_" + std::to_string(n) + ext;
    FileReadWrite file;
    if (!file.CheckOrCreateFile(path, true) || !file.OpenFile(path, false)) {
        file.CloseFile();
        return false;
    }
    file.Write(content);
    const bool written = file.Flush();
    file.CloseFile();
    return written;
}

}  // namespace exchange_file
