#include "database/sql_text.h"

#include <cmath>

#include "core/datacont.h"

// The "?" marks that SQLite binds: one inside a quoted literal, a quoted
// name or a comment is text to SQLite and takes no value.
void FindParamMarks(const std::string& sql, std::vector<size_t>& marks)
{
    marks.clear();
    const size_t n = sql.size();
    size_t i = 0;
    while (i < n) {
        char c = sql[i];
        if (c == '\'' || c == '"' || c == '`') {
            // Quoted literal or name; a doubled quote stays inside.
            ++i;
            while (i < n) {
                if (sql[i] == c) {
                    if (i + 1 < n && sql[i + 1] == c) {
                        i += 2;
                        continue;
                    }
                    break;
                }
                ++i;
            }
            ++i;
        } else if (c == '[') {
            size_t end = sql.find(']', i + 1);
            i = end == std::string::npos ? n : end + 1;
        } else if (c == '-' && i + 1 < n && sql[i + 1] == '-') {
            size_t end = sql.find('\n', i + 2);
            i = end == std::string::npos ? n : end + 1;
        } else if (c == '/' && i + 1 < n && sql[i + 1] == '*') {
            size_t end = sql.find("*/", i + 2);
            i = end == std::string::npos ? n : end + 2;
        } else {
            if (c == '?')
                marks.push_back(i);
            ++i;
        }
    }
}

std::string SqlLiteral(const SqlValue& value)
{
    switch (value.kind) {
    case SqlValue::Null:
        return "NULL";
    case SqlValue::Int:
        return std::to_string(value.i);
    case SqlValue::Double:
        return DataCont::FormatFixed(std::isnan(value.d) ? 0.0 : value.d, 6);
    case SqlValue::Text:
        return DataCont(XString(value.s)).GetParamString();
    }
    return "NULL";
}

std::string InlineForLog(const std::string& sql, const std::vector<SqlValue>& values)
{
    std::vector<size_t> marks;
    FindParamMarks(sql, marks);
    if (marks.empty())
        return sql;
    std::string out;
    out.reserve(sql.size() + 16 * marks.size());
    size_t p = 0;
    for (size_t k = 0; k < marks.size(); ++k) {
        out.append(sql, p, marks[k] - p);
        if (k < values.size())
            out += SqlLiteral(values[k]);
        else
            out += '?';
        p = marks[k] + 1;
    }
    out.append(sql, p, std::string::npos);
    return out;
}
