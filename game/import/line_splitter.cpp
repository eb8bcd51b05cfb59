#include "game/import/line_splitter.h"

#include "core/strings.h"

bool SplitLine(XString line, std::vector<XString>& fields, char separator)
{
    global_str_trim(line);
    fields.clear();
    if (line.empty() || (line.size() == 1 && line[0] == '\0')) {
        return false;
    }
    size_t start = 0;
    for (;;) {
        size_t p = line.find(separator, start);
        // A blank after a blank (or at the start) ends no field; a tab
        // always does.
        while (separator == ' ' && p != std::string::npos && (p == 0 || line[p - 1] == ' ')) {
            start = p + 1;
            p = line.find(separator, start);
        }
        if (p == std::string::npos) {
            fields.push_back(line.substr(start));
            return true;
        }
        fields.push_back(line.substr(start, p - start));
        start = p + 1;
    }
}

XString GetLineField(uint32_t index, const std::vector<XString>& fields, bool toEnd)
{
    XString result;
    for (size_t i = index; i < fields.size(); ++i) {
        if (i == index) {
            if (!toEnd) {
                return fields[i];
            }
            result = fields[i];
        } else {
            result += " ";
            result += fields[i];
        }
    }
    return result;
}
