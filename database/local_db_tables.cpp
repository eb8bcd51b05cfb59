// Catalogue queries of LocalDBData and small SQL text helpers.
#include <algorithm>
#include <cctype>

#include "core/errorlist.h"
#include "core/language.h"
#include "database/local_db_data.h"

namespace {

std::string Upper(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

bool LocalDBData::TableExists(std::string name)
{
    try {
        DataContList params;
        params.Add(DataCont(XString(std::move(name))));
        DoSQL("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' and name = ?", &params, false);
        return GetValue(0, 0).GetInt() > 0;
    } catch (const ErrorList&) {
        throw;
    } catch (...) {
        throw ErrorList(2004160206u, global_get_text(1) + " TableExists(...)" + " : " + dbPath);
    }
}

std::vector<std::string> LocalDBData::GetTableList()
{
    try {
        if (!tableNames.empty())
            return tableNames;
        DoSQL("SELECT name FROM sqlite_master WHERE type = 'table' ", nullptr, false);
        for (uint32_t row = 0; HasRow(row); ++row) {
            std::string name = GetValue(0, static_cast<int32_t>(row)).GetString();
            for (char& c : name)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            tableNames.push_back(std::move(name));
        }
        return tableNames;
    } catch (const ErrorList&) {
        throw;
    } catch (...) {
        throw ErrorList(2303091536u, global_get_text(1) + " GetTableList(...)" + " : " + dbPath);
    }
}

int32_t LocalDBData::CountSelectColumns(std::string sql)
{
    std::string upper = Upper(std::move(sql));
    size_t from = upper.find(" FROM ");
    std::string head = from == std::string::npos ? upper : upper.substr(0, from);
    if (head.find('*') != std::string::npos && upper.find("COUNT(*)") == std::string::npos)
        return 0;
    int32_t commas = 0;
    for (char c : head) {
        if (c == ',')
            ++commas;
    }
    return commas + 1;
}

void LocalDBData::AddNoLock(std::string& sql)
{
    const std::string upper = Upper(sql);
    std::vector<size_t> inserts;
    for (const char* word : {" FROM ", " JOIN "}) {
        for (size_t pos = upper.find(word); pos != std::string::npos; pos = upper.find(word, pos + 6)) {
            size_t start = pos + 6;
            size_t end = upper.find(' ', start);
            if (end == std::string::npos) {
                end = upper.size();
                if (end > start && upper[end - 1] == ')')
                    --end;
            }
            inserts.push_back(end);
        }
    }
    std::sort(inserts.begin(), inserts.end());
    for (auto it = inserts.rbegin(); it != inserts.rend(); ++it)
        sql.insert(*it, " WITH (NOLOCK) ");
}

void LocalDBData::GetFromTables(std::string sql, std::vector<std::string>& tables)
{
    std::string upper = Upper(std::move(sql));
    size_t pos = upper.find(" FROM ");
    while (pos != std::string::npos) {
        size_t start = pos + 6;
        size_t end = upper.find(' ', start);
        tables.push_back(upper.substr(start, end == std::string::npos ? std::string::npos : end - start));
        pos = upper.find(" FROM ", start);
    }
}
