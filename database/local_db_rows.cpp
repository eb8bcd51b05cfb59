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

// Storage beyond this is freed rather than kept.
constexpr size_t kSpareBytesLimit = size_t{64} << 20;

}  // namespace

// Row storage left by the last object closed on this thread. Objects are
// made per use, so the next one fills these rows in place instead of
// allocating (and the closing one freeing) every row again.
LocalDBData::SpareRows& LocalDBData::ThreadSpare()
{
    thread_local SpareRows spare;
    return spare;
}

void LocalDBData::TakeSpareRows()
{
    SpareRows& spare = ThreadSpare();
    if (!rows.empty() || spare.rows.empty())
        return;
    rows.swap(spare.rows);
    rowValueBytes = spare.valueBytes;
    spare.valueBytes = 0;
}

void LocalDBData::GiveBackRows() noexcept
{
    if (rows.empty())
        return;
    SpareRows& spare = ThreadSpare();
    const size_t bytes = rows.capacity() * sizeof(ReadRow) + rowValueBytes;
    const size_t spareBytes = spare.rows.capacity() * sizeof(ReadRow) + spare.valueBytes;
    // The larger storage within the limit is kept.
    if (bytes > kSpareBytesLimit || bytes <= spareBytes)
        return;
    rows.swap(spare.rows);
    spare.valueBytes = rowValueBytes;
    rowValueBytes = 0;
}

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

void LocalDBData::BuildRow(CppSQLite3Query& q, ReadRow& row, bool watchCancel, const DataCont::Captured& settings)
{
    sqlite3_stmt* stmt = q.Statement();
    if (!stmt)
        throw CppSQLite3Exception(CPPSQLITE_ERROR, "Null Virtual Machine pointer");
    // Values left from an earlier result are filled again in place.
    std::vector<DataCont>& values = row.values;
    const size_t had = values.size();
    values.reserve(colCount);
    size_t built = 0;
    size_t textBytes = 0;
    for (uint32_t i = 0; i < colCount; ++i) {
        if (watchCancel && cancelFlag && *cancelFlag)
            break;
        DataCont& value = i < had ? values[i] : values.emplace_back();
        int col = static_cast<int>(i);
        switch (sqlite3_column_type(stmt, col)) {
        case SQLITE_INTEGER:
            // Values beyond 32 bits keep their low 32 bits.
            value.Assign(static_cast<int>(static_cast<uint32_t>(sqlite3_column_int64(stmt, col))), settings);
            break;
        case SQLITE_FLOAT:
            value.Assign(sqlite3_column_double(stmt, col), settings);
            break;
        case SQLITE_TEXT: {
            const char* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
            size_t len = p ? static_cast<size_t>(sqlite3_column_bytes(stmt, col)) : 0;
            int64_t seconds = 0;
            if (p && ReadDateTimeText(p, len, seconds))
                value.AssignDate(seconds, settings);
            else
                value.AssignText(p ? p : "", len, settings);
            break;
        }
        default:
            value.Reset(settings);
            break;
        }
        // An emptied text keeps its storage: counted as well.
        textBytes += value.TextHeapBytes();
        built = i + 1;
    }
    if (values.size() > built)
        values.erase(values.begin() + static_cast<std::ptrdiff_t>(built), values.end());
    rowValueBytes -= row.bytes;
    row.bytes = values.capacity() * sizeof(DataCont) + textBytes;
    rowValueBytes += row.bytes;
}

const std::string& LocalDBData::ColumnName(size_t i) const
{
    static const std::string none;
    return i < splitNames.size() ? splitNames[i].first : none;
}

const std::string& LocalDBData::ColumnTable(size_t i) const
{
    static const std::string none;
    return i < splitNames.size() ? splitNames[i].second : none;
}

LocalDBData::ReadRow& LocalDBData::NextRowSlot()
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
        TakeSpareRows();
        // Settings and clock are read once for the whole result.
        const DataCont::Captured settings = DataCont::Capture();
        while (!q.Eof()) {
            ReadRow& row = NextRowSlot();
            try {
                BuildRow(q, row, true, settings);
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
                                         CppSQLite3Exception::ErrorCodeAsString(e.GetErrorCode()) +
                                         DbErrorContext(sql, dbPath));
        throw;
    } catch (...) {
        std::string msg = "//" + global_get_text(1) + " LocalDBData::ReadData(...)";
        WriteSqlLog(LoggedSql(sql));
        WriteSqlLog(msg);
        throw ErrorList(2004102244u, msg + " : " + dbPath, ErrorList::LogDetail{DbErrorContext(sql, {})});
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
        TakeSpareRows();
        ReadRow& r = NextRowSlot();
        BuildRow(query, r, false, DataCont::Capture());
        r.rowIndex = static_cast<int32_t>(curRow);
        return true;
    } catch (const ErrorList&) {
        throw;
    } catch (const CppSQLite3Exception& e) {
        std::string msg = std::string(e.GetErrorMessage()) + "//" + global_get_text(1) + " LocalDBData::SetRowData(...)";
        WriteSqlLog(lastReadSql);
        WriteSqlLog(msg);
        throw ErrorList(2004121558u, std::string(e.GetErrorMessage()) + " : " + dbPath, ErrorList::LogDetail{DbErrorContext(lastReadSql, {})});
    } catch (...) {
        std::string msg = "//" + global_get_text(1) + " LocalDBData::SetRowData(...)";
        WriteSqlLog(lastReadSql);
        WriteSqlLog(msg);
        throw ErrorList(2004121559u, msg + " : " + dbPath, ErrorList::LogDetail{DbErrorContext(lastReadSql, {})});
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
    const ReadRow* r = nullptr;
    if (rowByRow) {
        if (rowsUsed == 0)
            return DataCont();
        r = &rows.front();
    } else {
        if (row < 0 || static_cast<size_t>(row) >= rowsUsed)
            return DataCont();
        r = &rows[static_cast<size_t>(row)];
    }
    if (col >= r->values.size())
        return DataCont();
    return r->values[col];
}

DataCont LocalDBData::GetValue(std::string colName, int32_t row)
{
    if (failed || row < 0 || static_cast<size_t>(row) >= rowsUsed)
        return DataCont();
    const std::vector<DataCont>& values = rows[static_cast<size_t>(row)].values;
    for (size_t i = 0; i < values.size(); ++i) {
        if (ColumnName(i) == colName)
            return values[i];
    }
    return DataCont();
}

DataCont LocalDBData::GetValue(std::string colName, std::string tableName, int32_t row)
{
    if (failed || row < 0 || static_cast<size_t>(row) >= rowsUsed)
        return DataCont();
    const std::vector<DataCont>& values = rows[static_cast<size_t>(row)].values;
    for (size_t i = 0; i < values.size(); ++i) {
        if (ColumnName(i) == colName && ColumnTable(i) == tableName)
            return values[i];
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
    // Read cells carry no type code (0).
    for (size_t k = 0; k < rowsUsed; ++k) {
        if (col < rows[k].values.size())
            return 0;
    }
    return DC_UNDEFINED;
}

int32_t LocalDBData::GetColType(std::string colName, std::string tableName)
{
    if (failed)
        return DC_UNDEFINED;
    for (size_t k = 0; k < rowsUsed; ++k) {
        for (size_t i = 0; i < rows[k].values.size(); ++i) {
            if (ColumnName(i) == colName && ColumnTable(i) == tableName)
                return 0;
        }
    }
    return DC_UNDEFINED;
}
