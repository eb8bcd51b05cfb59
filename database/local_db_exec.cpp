// Statement execution of LocalDBData: classification, placeholders, the
// values bound to "?", and the failure handling with its retries.
#include <cctype>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "core/clock.h"
#include "core/errorlist.h"
#include "core/language.h"
#include "database/local_db_data.h"
#include "database/sql_text.h"
#include "game/db_state.h"
#include "game/settings.h"

namespace {

const char kSprache[] = "@sprache@";
const char kAccount[] = "@account@";

void ReplaceAll(std::string& text, const char* what, size_t whatLen, const std::string& by)
{
    size_t pos = text.find(what, 0, whatLen);
    while (pos != std::string::npos) {
        text.replace(pos, whatLen, by);
        pos = text.find(what, pos + by.size(), whatLen);
    }
}

std::string FormatLocal(const XDateTime& when, const char* pattern)
{
    std::tm tmv = when.ToLocal();
    char buf[40];
    size_t n = std::strftime(buf, sizeof buf, pattern, &tmv);
    return std::string(buf, n);
}

bool StartsWith(const std::string& text, const char* prefix)
{
    return text.rfind(prefix, 0) == 0;
}

}  // namespace

bool LocalDBData::GetStatementKind(std::string sql, bool& isInsert, bool& isUpdate, bool& isDelete)
{
    isInsert = false;
    isUpdate = false;
    isDelete = false;
    TrimLeftSpaces(sql);
    for (char& c : sql)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (sql.find("INSERT INTO") != std::string::npos) {
        isInsert = true;
        return false;
    }
    if (StartsWith(sql, "UPDATE")) {
        isUpdate = true;
        return false;
    }
    if (StartsWith(sql, "DELETE")) {
        isDelete = true;
        return false;
    }
    return StartsWith(sql, "SELECT");
}

std::string LocalDBData::PrepareStatement(std::string sql, DataContList* params, bool& isSelect)
{
    try {
        bool isInsert = false;
        bool isUpdate = false;
        bool isDelete = false;
        isSelect = GetStatementKind(sql, isInsert, isUpdate, isDelete);
        paramFlags[0] = isSelect;
        paramFlags[1] = isInsert;
        paramFlags[2] = isUpdate;
        paramFlags[3] = isDelete;
        callerSql = sql;
        SetParam(params, sql, isSelect, isInsert);
        paramList = params;
        return sql;
    } catch (const ErrorList& e) {
        throw ErrorList(e);
    } catch (...) {
        throw ErrorList(2004052222u, global_get_text(5) + " : " + dbPath);
    }
}

std::string LocalDBData::GetInsertColumnName(std::string sql, int32_t n)
{
    size_t open = sql.find('(');
    if (open == std::string::npos)
        return std::string();
    size_t close = sql.find(')', open + 1);
    std::string list = close == std::string::npos ? sql.substr(open + 1) : sql.substr(open + 1, close - open);
    TrimLeftSpaces(list);
    TrimRightSpaces(list);
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t comma = list.find(',', start);
        if (comma == std::string::npos) {
            parts.push_back(list.substr(start));
            break;
        }
        parts.push_back(list.substr(start, comma - start));
        start = comma + 1;
    }
    std::string name = n >= 0 && static_cast<size_t>(n) < parts.size() ? parts[n] : parts.back();
    TrimLeftSpaces(name);
    TrimRightSpaces(name);
    return name;
}

void LocalDBData::SetParam(DataContList* params, std::string& sql, bool isSelect, bool isInsert)
{
    try {
        bindValues.clear();
        TrimLeftSpaces(sql);
        TrimRightSpaces(sql);
        std::vector<size_t> marks;
        FindParamMarks(sql, marks);
        if (marks.empty())
            return;
        if (!params || params->GetCount() < 1) {
            WriteSqlLog(context + ": " + sql);
            WriteSqlLog(context + " - " + global_get_text(6));
            throw ErrorList(2004052224u, global_get_text(6) + " - " + sql + " : " + dbPath);
        }
        std::string result;
        result.reserve(sql.size() + 32);
        size_t p = 0;
        for (size_t n = 0; n < marks.size(); ++n) {
            size_t pos = marks[n];
            result.append(sql, p, pos - p);
            DataCont value = params->GetValue(static_cast<int>(n));
            switch (value.GetType()) {
            case DC_LONG:
                bindValues.push_back(SqlValue::OfInt(value.GetLong()));
                result += '?';
                break;
            case DC_INT:
                bindValues.push_back(SqlValue::OfInt(value.GetInt()));
                result += '?';
                break;
            case DC_UINT:
                bindValues.push_back(SqlValue::OfInt(value.GetUInt()));
                result += '?';
                break;
            case DC_BOOL:
                bindValues.push_back(SqlValue::OfInt(value.GetBool() ? 1 : 0));
                result += '?';
                break;
            case DC_DOUBLE: {
                double d = value.GetDouble();
                bindValues.push_back(SqlValue::OfDouble(std::isnan(d) ? 0.0 : d));
                result += '?';
                break;
            }
            case DC_TEXT:
                bindValues.push_back(SqlValue::OfText(value.GetString()));
                result += '?';
                break;
            case DC_DATETIME:
                if (value.IsNull()) {
                    bindValues.push_back(SqlValue::OfNull());
                    result += '?';
                } else if (params->GetParamFlag(static_cast<int>(n))) {
                    std::string day = FormatLocal(value.GetDateTimeOrNow(), "%F");
                    if (isSelect) {
                        // The whole day: from its midnight to its last moment.
                        TrimRightSpaces(result);
                        if (result.size() >= 2 && result.compare(result.size() - 2, 2, "!=") == 0) {
                            result.erase(result.size() - 2);
                            result += " NOT BETWEEN ? AND ?";
                        } else {
                            if (!result.empty() && result.back() == '=')
                                result.pop_back();
                            result += "BETWEEN ? AND ?";
                        }
                        bindValues.push_back(SqlValue::OfText(day + " 00:00:00"));
                        bindValues.push_back(SqlValue::OfText(day + "23:59:59.998"));
                    } else {
                        bindValues.push_back(SqlValue::OfText(day));
                        result += '?';
                    }
                } else {
                    bindValues.push_back(SqlValue::OfText(FormatLocal(value.GetDateTimeOrNow(), "%F %T")));
                    result += '?';
                }
                break;
            case DC_EMPTY_LITERAL:
                break;
            case DC_UNDEFINED:
                bindValues.push_back(SqlValue::OfNull());
                result += '?';
                break;
            default: {
                std::string name = isInsert ? GetInsertColumnName(sql, static_cast<int32_t>(n))
                                            : sql.substr(p, pos - p);
                throw ErrorList(2004052226u, global_get_text(7) + " " + name + " : " + dbPath);
            }
            }
            p = pos + 1;
        }
        result.append(sql, p, std::string::npos);
        if (marks.size() != params->GetCount())
            throw ErrorList(2004052223u, global_get_text(5) + " - " + sql + " : " + dbPath);
        sql.swap(result);
    } catch (const ErrorList& e) {
        throw ErrorList(e);
    } catch (...) {
        throw ErrorList(2004052225u, global_get_text(1) + "LocalDBData::SetParam()" + " : " + dbPath);
    }
}

std::string LocalDBData::GetParamString(DataContList* params, std::string name, int32_t n, bool isSelect)
{
    try {
        DataCont value = params ? params->GetValue(n) : DataCont();
        switch (value.GetType()) {
        case DC_LONG:
        case DC_INT:
        case DC_UINT:
        case DC_BOOL:
            return value.GetText(2);
        case DC_DOUBLE:
            return SqlLiteral(SqlValue::OfDouble(value.GetDouble()));
        case DC_TEXT:
            return SqlLiteral(SqlValue::OfText(value.GetString()));
        case DC_DATETIME: {
            if (value.IsNull())
                return "NULL";
            bool day = params && params->GetParamFlag(n);
            if (!day)
                return "'" + FormatLocal(value.GetDateTimeOrNow(), "%F %T") + "'";
            std::string d = FormatLocal(value.GetDateTimeOrNow(), "%F");
            if (!isSelect)
                return "'" + d + "'";
            return "BETWEEN '" + d + " 00:00:00' AND '" + d + "23:59:59.998'";
        }
        case DC_EMPTY_LITERAL:
            return std::string();
        case DC_UNDEFINED:
            return "NULL";
        default:
            throw ErrorList(2004052226u, global_get_text(7) + " " + name + " : " + dbPath);
        }
    } catch (const ErrorList& e) {
        throw ErrorList(e);
    } catch (...) {
        throw ErrorList(2004052227u, global_get_text(1) +
                                         "LocalDBData::GetParamString(Parameter *param, int index)" +
                                         " : " + dbPath);
    }
}

std::string LocalDBData::LoggedSql(const std::string& sql) const
{
    return InlineForLog(sql, bindValues);
}

void LocalDBData::ReplacePlaceholders(std::string& sql)
{
    if (sql.find(kSprache) != std::string::npos)
        ReplaceAll(sql, kSprache, sizeof kSprache - 1, std::to_string(G_WRAPPER::GetLanguage()));
    if (sql.find(kAccount) != std::string::npos)
        ReplaceAll(sql, kAccount, sizeof kAccount - 1, std::to_string(G_WRAPPER::GetActAccountCached()));
}

void LocalDBData::ResetResult()
{
    curRow = 0;
    rowCount = 0;
    colCount = 0;
    rows.clear();
    colNames.clear();
    splitNames.clear();
}

void LocalDBData::ExecuteOnce(std::string& sql)
{
    int64_t start = 0;
    if (sqlLogOn) {
        RegisterStatement(sql);
        start = zclock::SteadyNs();
        WriteSqlLog(LoggedSql(sql));
    }
    if (query.HasStatement())
        query.Finalize();
    ResetResult();
    if (!paramFlags[0]) {
        db->ExecDML(sql, bindValues.data(), bindValues.size());
    } else if (!rowByRow) {
        ReadData(sql);
    } else {
        query = db->ExecQuery(sql, bindValues.data(), bindValues.size());
        if (!failed)
            SetRowData(0);
    }
    if (sqlLogOn) {
        double secs = static_cast<double>(zclock::SteadyNs() - start) / 1000000000.0;
        WriteSqlLog("Querytime: " + DataCont(secs).GetText(4));
        UnregisterStatement(stmtId);
    }
}

int32_t LocalDBData::DoSQL(std::string sql, DataContList* params, bool rowByRowFlag)
{
    if (failed)
        return 0;
    if (!db) {
        ErrorList(2009171222u, global_get_text(3) + " : " + dbPath);
        return 0;
    }
    rowByRow = rowByRowFlag;
    bool prepared = false;
    for (;;) {
        try {
            if (!prepared) {
                bool isSelect = false;
                sql = PrepareStatement(sql, params, isSelect);
                if (inTrans)
                    sql += ";";
                ReplacePlaceholders(sql);
                prepared = true;
            }
            ExecuteOnce(sql);
            return static_cast<int32_t>(rowCount);
        } catch (const ErrorList& e) {
            std::string shown = prepared ? LoggedSql(sql) : sql;
            std::string msg = e.GetErrorText() + "//" + global_get_text(1) + " LocalDBData::DoSQL(...)";
            WriteSqlLog(shown);
            WriteSqlLog(msg);
            uint32_t code = e.GetErrorCode();
            if (code == 5 || code == 6) {
                ReportBlocking(stmtId);
            } else if (code == 11) {
                G_WRAPPER::SetDBCorrupt(true, msg);
            } else if (code == 17 || code == 1000) {
                if (!inTrans && schemaRetries < 3 && prepared) {
                    ++schemaRetries;
                    query = CppSQLite3Query();
                    db->Close();
                    isOpen = db->Open(dbPath);
                    continue;
                }
                WriteSqlLog(shown);
                WriteSqlLog(schemaRetries < 3 ? "SQLITE_SCHEMA in Transaktion!!!" : "SQLITE_SCHEMA - Out of trys ...");
            }
            throw ErrorList(e);
        } catch (const CppSQLite3Exception& e) {
            throw ErrorList(2004102245u, std::string(e.GetErrorMessage()) + " : " + dbPath);
        } catch (...) {
            std::string shown = prepared ? LoggedSql(sql) : sql;
            std::string msg = "//" + global_get_text(1) + " LocalDBData::DoSQL(...)";
            WriteSqlLog(shown);
            WriteSqlLog(msg);
            throw ErrorList(2004102244u, msg + " : " + dbPath);
        }
    }
}

int32_t LocalDBData::DoSQLWithCancel(std::string sql, bool* cancel)
{
    cancelFlag = cancel;
    return DoSQL(std::move(sql), nullptr, false);
}
