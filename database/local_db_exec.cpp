// Statement execution of LocalDBData: classification, placeholders, the
// values bound to "?", and the failure handling with its retries.
#include <cctype>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "core/clock.h"
#include "core/errorlist.h"
#include "core/language.h"
#include "core/strings.h"
#include "database/db_state.h"
#include "database/local_db_data.h"
#include "database/sql_text.h"

namespace {

const char kSprache[] = "@sprache@";
const char kAccount[] = "@account@";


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
    PrepareInPlace(sql, params, isSelect);
    return sql;
}

void LocalDBData::PrepareInPlace(std::string& sql, DataContList* params, bool& isSelect)
{
    try {
        callerSql = sql;
        // A statement repeated on this object keeps its analysis.
        if (!analysedValid || sql != analysedSql) {
            analysedValid = false;
            bool isInsert = false;
            bool isUpdate = false;
            bool isDelete = false;
            bool select = GetStatementKind(sql, isInsert, isUpdate, isDelete);
            analysedFlags[0] = select;
            analysedFlags[1] = isInsert;
            analysedFlags[2] = isUpdate;
            analysedFlags[3] = isDelete;
            analysedTrimmed = sql;
            TrimLeftSpaces(analysedTrimmed);
            TrimRightSpaces(analysedTrimmed);
            FindParamMarks(analysedTrimmed, analysedMarks);
            analysedSql = sql;
            analysedValid = true;
        }
        for (int i = 0; i < 4; ++i)
            paramFlags[i] = analysedFlags[i];
        isSelect = analysedFlags[0];
        BindParams(params, analysedTrimmed, analysedMarks, isSelect, analysedFlags[1], execBuffer);
        sql.swap(execBuffer);
        paramList = params;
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
    TrimLeftSpaces(sql);
    TrimRightSpaces(sql);
    std::vector<size_t> marks;
    FindParamMarks(sql, marks);
    std::string out;
    BindParams(params, sql, marks, isSelect, isInsert, out);
    sql.swap(out);
}

void LocalDBData::BindParams(DataContList* params, const std::string& sql, const std::vector<size_t>& marks,
                             bool isSelect, bool isInsert, std::string& result)
{
    try {
        // Room for the ";" of a statement inside a transaction.
        result.reserve(sql.size() + 2);
        if (marks.empty()) {
            bindValues.clear();
            result = sql;
            return;
        }
        if (!params || params->GetCount() < 1) {
            bindValues.clear();
            WriteSqlLog(context + ": " + sql);
            WriteSqlLog(context + " - " + global_get_text(6));
            throw ErrorList(2004052224u, global_get_text(6) + " - " + sql + " : " + dbPath);
        }
        static const DataCont kUndefined;
        const std::vector<DataContItem>* first =
            params->GetGroups().empty() ? nullptr : &params->GetGroups().front().second;
        auto valueAt = [&](size_t n) -> const DataCont& {
            return first && n < first->size() ? (*first)[n].value : kUndefined;
        };
        // Slots of bindValues are filled in place, keeping their storage.
        size_t used = 0;
        auto slot = [&]() -> SqlValue& {
            if (used == bindValues.size())
                bindValues.emplace_back();
            return bindValues[used++];
        };
        auto setText = [&](std::string text) {
            SqlValue& v = slot();
            v.kind = SqlValue::Text;
            v.s = std::move(text);
        };

        // Only a day range or a value written as nothing changes the text.
        bool rewrite = false;
        for (size_t n = 0; n < marks.size() && !rewrite; ++n) {
            const DataCont& value = valueAt(n);
            rewrite = value.GetType() == DC_EMPTY_LITERAL ||
                      (value.GetType() == DC_DATETIME && !DataCont(value).IsNull() &&
                       params->GetParamFlag(static_cast<int>(n)));
        }
        if (rewrite) {
            result.clear();
            result.reserve(sql.size() + 32);
        } else {
            result = sql;
        }

        size_t p = 0;
        for (size_t n = 0; n < marks.size(); ++n) {
            size_t pos = marks[n];
            if (rewrite)
                result.append(sql, p, pos - p);
            const DataCont& value = valueAt(n);
            bool mark = true;
            switch (value.GetType()) {
            case DC_LONG:
            case DC_INT:
            case DC_UINT:
            case DC_BOOL: {
                SqlValue& v = slot();
                v.kind = SqlValue::Int;
                v.i = value.GetType() == DC_LONG   ? int64_t{value.GetLong()}
                      : value.GetType() == DC_INT  ? int64_t{value.GetInt()}
                      : value.GetType() == DC_UINT ? int64_t{value.GetUInt()}
                                                   : int64_t{value.GetBool() ? 1 : 0};
                break;
            }
            case DC_DOUBLE: {
                SqlValue& v = slot();
                v.kind = SqlValue::Double;
                double d = value.GetDouble();
                v.d = std::isnan(d) ? 0.0 : d;
                break;
            }
            case DC_TEXT:
                setText(value.GetString());
                break;
            case DC_DATETIME:
                if (DataCont(value).IsNull()) {
                    slot().kind = SqlValue::Null;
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
                        mark = false;
                        setText(day + " 00:00:00");
                        setText(day + "23:59:59.998");
                    } else {
                        setText(day);
                    }
                } else {
                    setText(FormatLocal(value.GetDateTimeOrNow(), "%F %T"));
                }
                break;
            case DC_EMPTY_LITERAL:
                mark = false;
                break;
            case DC_UNDEFINED:
                slot().kind = SqlValue::Null;
                break;
            default: {
                bindValues.resize(used);
                std::string name = isInsert ? GetInsertColumnName(sql, static_cast<int32_t>(n))
                                            : sql.substr(p, pos - p);
                throw ErrorList(2004052226u, global_get_text(7) + " " + name + " : " + dbPath);
            }
            }
            if (rewrite && mark)
                result += '?';
            p = pos + 1;
        }
        if (rewrite)
            result.append(sql, p, std::string::npos);
        bindValues.resize(used);
        if (marks.size() != params->GetCount())
            throw ErrorList(2004052223u, global_get_text(5) + " - " + sql + " : " + dbPath);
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
        global_str_replace_all(sql, kSprache, std::to_string(DbState().language.load()));
    if (sql.find(kAccount) != std::string::npos)
        global_str_replace_all(sql, kAccount, std::to_string(static_cast<int>(DbState().account.load())));
}

void LocalDBData::ResetResult()
{
    curRow = 0;
    rowCount = 0;
    colCount = 0;
    // The rows' storage stays for the next result.
    rowsUsed = 0;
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
                PrepareInPlace(sql, params, isSelect);
                if (inTrans)
                    sql += ";";
                ReplacePlaceholders(sql);
                prepared = true;
            }
            ExecuteOnce(sql);
            return static_cast<int32_t>(rowCount);
        } catch (const ErrorList& e) {
            std::string shown = prepared ? LoggedSql(sql) : callerSql;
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
            std::string shown = prepared ? LoggedSql(sql) : callerSql;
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
