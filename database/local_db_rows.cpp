// Result rows of LocalDBData: the two readers, the value mapping and the accessors.
#include <cstdio>
#include <cstring>
#include <ctime>

#include "core/errorlist.h"
#include "core/language.h"
#include "database/local_db_data.h"

namespace {

// A text of the shape "2024-01-05 14:30:00" read as a local date-time.
bool ReadDateTimeText(const char* p, size_t len, int64_t& seconds)
{
    if (len != 19)
        return false;
    const char* blank = static_cast<const char*>(std::memchr(p, ' ', len));
    if (blank != p + 10)
        return false;
    int dashes = 0;
    int firstDash = -1;
    int firstColon = -1;
    for (size_t i = 0; i < len; ++i) {
        if (p[i] == '-') {
            if (firstDash < 0)
                firstDash = static_cast<int>(i);
            ++dashes;
        } else if (p[i] == ':' && firstColon < 0) {
            firstColon = static_cast<int>(i);
        }
    }
    if (dashes != 2 || firstDash != 4 || firstColon != 13)
        return false;
    char buf[20];
    std::memcpy(buf, p, 19);
    buf[19] = '\0';
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    if (std::sscanf(buf, "%4d-%2d-%4d %2d:%2d:%2d", &y, &mo, &d, &h, &mi, &s) != 6)
        return false;
    std::tm tmv{};
    tmv.tm_year = y - 1900;
    tmv.tm_mon = mo - 1;
    tmv.tm_mday = d;
    tmv.tm_hour = h;
    tmv.tm_min = mi;
    tmv.tm_sec = s;
    // Daylight saving as in force on that date, matching how the text was written.
    tmv.tm_isdst = -1;
    seconds = static_cast<int64_t>(std::mktime(&tmv));
    return true;
}

}  // namespace

void LocalDBData::TakeColumnNames(CppSQLite3Query& q)
{
    colCount = static_cast<uint32_t>(q.NumFields());
    colNames.clear();
    splitNames.clear();
    colNames.reserve(colCount);
    splitNames.reserve(colCount);
    for (uint32_t i = 0; i < colCount; ++i) {
        const char* n = q.FieldName(static_cast<int>(i));
        std::string name = n ? n : "";
        size_t dot = name.find('.');
        if (dot != std::string::npos && dot >= 1)
            splitNames.emplace_back(name.substr(dot + 1), name.substr(0, dot));
        else
            splitNames.emplace_back(name, std::string());
        colNames.push_back(std::move(name));
    }
}

void LocalDBData::BuildRow(CppSQLite3Query& q, DBRow& row, bool watchCancel)
{
    sqlite3_stmt* stmt = q.Statement();
    if (!stmt)
        throw CppSQLite3Exception(CPPSQLITE_ERROR, "Null Virtual Machine pointer");
    // Cells left from an earlier result are filled again in place.
    const size_t had = row.cells.size();
    row.cells.reserve(colCount);
    row.flag = 0;
    size_t built = 0;
    for (uint32_t i = 0; i < colCount; ++i) {
        if (watchCancel && cancelFlag && *cancelFlag)
            break;
        DBField& cell = i < had ? row.cells[i] : row.cells.emplace_back();
        int col = static_cast<int>(i);
        switch (sqlite3_column_type(stmt, col)) {
        case SQLITE_INTEGER:
            // Values beyond 32 bits keep their low 32 bits.
            cell.value.SetValue(static_cast<int>(static_cast<uint32_t>(sqlite3_column_int64(stmt, col))));
            break;
        case SQLITE_FLOAT:
            cell.value.SetValue(sqlite3_column_double(stmt, col));
            break;
        case SQLITE_TEXT: {
            const char* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
            size_t len = p ? static_cast<size_t>(sqlite3_column_bytes(stmt, col)) : 0;
            int64_t seconds = 0;
            if (p && ReadDateTimeText(p, len, seconds))
                cell.value = DataCont(XDateTime::FromSeconds(seconds));
            else
                cell.value.SetValue(XString(p ? p : "", len));
            break;
        }
        default:
            cell.value.Reset();
            break;
        }
        if (i < splitNames.size()) {
            cell.colName = splitNames[i].first;
            cell.tableName = splitNames[i].second;
        } else {
            cell.colName.clear();
            cell.tableName.clear();
        }
        cell.colType = 0;
        cell.colIndex = static_cast<int16_t>(i);
        cell.flag = 0;
        built = i + 1;
    }
    if (row.cells.size() > built)
        row.cells.erase(row.cells.begin() + static_cast<std::ptrdiff_t>(built), row.cells.end());
}

DBRow& LocalDBData::NextRowSlot()
{
    if (rowsUsed < rows.size())
        return rows[rowsUsed++];
    ++rowsUsed;
    return rows.emplace_back();
}

void LocalDBData::ReadData(std::string& sql)
{
    if (failed || !db)
        return;
    lastReadSql = sql;
    rowCount = 0;
    colCount = 0;
    rowsUsed = 0;
    colNames.clear();
    splitNames.clear();
    try {
        if (!EnsureOpen())
            return;
        CppSQLite3Query q = db->ExecQuery(sql, bindValues.data(), bindValues.size());
        TakeColumnNames(q);
        while (!q.Eof()) {
            DBRow& row = NextRowSlot();
            try {
                BuildRow(q, row, true);
            } catch (...) {
                --rowsUsed;
                throw;
            }
            row.rowIndex = static_cast<int32_t>(rowCount);
            ++rowCount;
            if (cancelFlag && *cancelFlag) {
                cancelFlag = nullptr;
                break;
            }
            q.NextRow();
        }
    } catch (const ErrorList& e) {
        WriteSqlLog(LoggedSql(sql));
        WriteSqlLog(e.GetErrorText() + "//" + global_get_text(1) + " LocalDBData::ReadData(...)");
        throw;
    } catch (const CppSQLite3Exception& e) {
        error_log_write(2301141240u, std::string(e.GetErrorMessage()) + " : " +
                                         CppSQLite3Exception::ErrorCodeAsString(e.GetErrorCode()));
        throw;
    } catch (...) {
        std::string msg = "//" + global_get_text(1) + " LocalDBData::ReadData(...)";
        WriteSqlLog(LoggedSql(sql));
        WriteSqlLog(msg);
        throw ErrorList(2004102244u, msg + " : " + dbPath);
    }
}

bool LocalDBData::SetRowData(uint32_t row)
{
    if (failed)
        return false;
    if (!query.HasStatement())
        return false;
    try {
        rowsUsed = 0;
        if (colNames.empty())
            TakeColumnNames(query);
        for (;;) {
            if (query.Eof()) {
                query.Finalize();
                return false;
            }
            if (curRow == row)
                break;
            query.NextRow();
            ++curRow;
        }
        DBRow& r = NextRowSlot();
        BuildRow(query, r, false);
        r.rowIndex = static_cast<int32_t>(curRow);
        return true;
    } catch (const ErrorList&) {
        throw;
    } catch (const CppSQLite3Exception& e) {
        std::string msg = std::string(e.GetErrorMessage()) + "//" + global_get_text(1) + " LocalDBData::SetRowData(...)";
        WriteSqlLog(lastReadSql);
        WriteSqlLog(msg);
        throw ErrorList(2004121558u, std::string(e.GetErrorMessage()) + " : " + dbPath);
    } catch (...) {
        std::string msg = "//" + global_get_text(1) + " LocalDBData::SetRowData(...)";
        WriteSqlLog(lastReadSql);
        WriteSqlLog(msg);
        throw ErrorList(2004121559u, msg + " : " + dbPath);
    }
}

bool LocalDBData::HasRow(uint32_t row)
{
    if (failed)
        return false;
    if (rowByRow)
        return SetRowData(row);
    return row < rowsUsed;
}

DataCont LocalDBData::GetValue(uint32_t col, int32_t row)
{
    if (failed)
        return DataCont();
    const DBRow* r = nullptr;
    if (rowByRow) {
        if (rowsUsed == 0)
            return DataCont();
        r = &rows.front();
    } else {
        if (row < 0 || static_cast<size_t>(row) >= rowsUsed)
            return DataCont();
        r = &rows[static_cast<size_t>(row)];
    }
    if (col >= r->cells.size())
        return DataCont();
    return r->cells[col].value;
}

DataCont LocalDBData::GetValue(std::string colName, int32_t row)
{
    if (failed || row < 0 || static_cast<size_t>(row) >= rowsUsed)
        return DataCont();
    for (const DBField& f : rows[static_cast<size_t>(row)].cells) {
        if (f.colName == colName)
            return f.value;
    }
    return DataCont();
}

DataCont LocalDBData::GetValue(std::string colName, std::string tableName, int32_t row)
{
    if (failed || row < 0 || static_cast<size_t>(row) >= rowsUsed)
        return DataCont();
    for (const DBField& f : rows[static_cast<size_t>(row)].cells) {
        if (f.colName == colName && f.tableName == tableName)
            return f.value;
    }
    return DataCont();
}

std::string LocalDBData::GetColName(uint32_t col)
{
    if (failed || col >= colNames.size())
        return std::string();
    return colNames[col];
}

int32_t LocalDBData::GetColType(uint32_t col)
{
    if (failed)
        return DC_UNDEFINED;
    for (size_t k = 0; k < rowsUsed; ++k) {
        const DBRow& r = rows[k];
        if (col < r.cells.size())
            return r.cells[col].colType;
    }
    return DC_UNDEFINED;
}

int32_t LocalDBData::GetColType(std::string colName, std::string tableName)
{
    if (failed)
        return DC_UNDEFINED;
    for (size_t k = 0; k < rowsUsed; ++k) {
        for (const DBField& f : rows[k].cells) {
            if (f.colName == colName && f.tableName == tableName)
                return f.colType;
        }
    }
    return DC_UNDEFINED;
}
