#include "game/scenery_pack.h"

#include <cstdio>

#include "core/encoding.h"
#include "core/errorlist.h"
#include "core/files.h"
#include "core/folder_scan.h"
#include "database/local_db_data.h"
#include "game/location_queries.h"

XString ScenePackName(std::string_view folder)
{
    XString escaped;
    bool utf8 = true;
    for (size_t pos = 0; pos < folder.size();) {
        const auto c = static_cast<unsigned char>(folder[pos]);
        const size_t len = c < 0x80 ? 1 : global_utf8_sequence_length(folder, pos);
        if (len != 0 && c != '%') {
            escaped.append(folder.substr(pos, len));
            pos += len;
            continue;
        }
        utf8 = utf8 && len != 0;
        char hex[4];
        std::snprintf(hex, sizeof hex, "%%%02X", c);
        escaped += hex;
        ++pos;
    }
    if (utf8) {
        return XString(folder);
    }
    return global_text_to_utf8(folder) + "/" + escaped;
}

XString ScenePackNameOfPath(std::string_view path, std::string_view separator)
{
    if (separator.empty()) {
        return XString();
    }
    // The parts behind the last two separators are "Earth nav data" and the file.
    size_t end = path.size();
    for (int part = 0; part < 2; ++part) {
        const size_t sep = end == 0 ? std::string_view::npos : path.rfind(separator, end - 1);
        if (sep == std::string_view::npos || sep + separator.size() > end) {
            return XString();
        }
        end = sep;
    }
    const size_t sep = end == 0 ? std::string_view::npos : path.rfind(separator, end - 1);
    const size_t begin = sep == std::string_view::npos ? 0 : sep + separator.size();
    return ScenePackName(path.substr(begin, end - begin));
}

bool ListSceneryFiles(std::vector<XString>& out, const XString& folder)
{
    // The stored names of the packs (a name kept as its own bytes holds a
    // "/" and is no folder name to prefer).
    std::vector<XString> stored;
    try {
        LocalDBData db(LOC_DATA, true);
        location_queries::AllSceneryNames(db);
        const XString base = global_add_trailing_separator(folder);
        for (uint32_t row = 0; db.HasRow(row); ++row) {
            const XString name = db.GetValue(0, static_cast<int32_t>(row)).GetString();
            if (!name.empty() && name.find('/') == XString::npos) stored.push_back(base + name);
        }
    } catch (const ErrorList&) {
        stored.clear();  // logged; the packs are named by the rule alone
    }
    return global_get_file_list(out, folder, ".dat", true, 2, "Earth nav data", true, &stored);
}
