#include "game/scenery_pack.h"

#include <cstdio>

#include "core/encoding.h"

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
