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
#include "database/statement_hook.h"

namespace {

// Per thread: the file of the last failed statement.
thread_local std::string t_lastFailedDatabase;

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

// How one parameter's value enters the statement.
enum class BindKind {
    Value,       // one value for its "?"
    DayRange,    // two values, the first and last moment of the day (a day-flagged date in a SELECT)
    Nothing,     // a value written as nothing: no value, and the "?" is dropped
    Unbindable,  // a type without an SQL form
};

// The one conversion of a DataCont to the values bound for its "?"; slot()
// gives the storage of the next value. The day flag of parameter n is read
// only for a date.
template <typename Slot>
BindKind ToSqlValues(const DataCont& value, const DataContList* params, int n, bool isSelect, Slot slot)
{
    auto text = [&](std::string t) {
        SqlValue& v = slot();
        v.kind = SqlValue::Text;
        v.s = std::move(t);
    };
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
        return BindKind::Value;
    }
    case DC_DOUBLE: {
        SqlValue& v = slot();
        v.kind = SqlValue::Double;
        double d = value.GetDouble();
        v.d = std::isnan(d) ? 0.0 : d;
        return BindKind::Value;
    }
    case DC_TEXT:
        text(value.GetString());
        return BindKind::Value;
    case DC_DATETIME:
        if (DataCont(value).IsNull()) {
            slot().kind = SqlValue::Null;
            return BindKind::Value;
        }
        if (params && params->GetParamFlag(n)) {
            std::string day = FormatLocal(value.GetDateTimeOrNow(), "%F");
            if (!isSelect) {
                text(day);
                return BindKind::Value;
            }
            // The lower bound is the day's midnight as stored ("%F %T"): a
            // fractional bound would sort after it and leave midnight out.
            text(day + " 00:00:00");
            text(day + "23:59:59.998");
            return BindKind::DayRange;
        }
        text(FormatLocal(value.GetDateTimeOrNow(), "%F %T"));
        return BindKind::Value;
    case DC_EMPTY_LITERAL:
        return BindKind::Nothing;
    case DC_UNDEFINED:
        slot().kind = SqlValue::Null;
        return BindKind::Value;
    default:
        return BindKind::Unbindable;
    }
}

}  // namespace

const std::string& LastFailedDatabase()
{
    return t_lastFailedDatabase;
}

void ClearLastFailedDatabase()
{
    t_lastFailedDatabase.clear();
}

void LocalDBData::NoteFailure() const
{
    noReuse = true;
    t_lastFailedDatabase = dbPath;
}

bool LocalDBData::GetStatementKind(std::string sql, bool& isInsert, bool& isUpdate, bool& isDelete)
{
    isInsert = false;
    isUpdate = false;
    isDelete = false;
    XString text(std::move(sql));
    global_str_trim(text);
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (text.find("INSERT INTO") != std::string::npos) {
        isInsert = true;
        return false;
    }
    if (StartsWith(text, "UPDATE")) {
        isUpdate = true;
        return false;
    }
    if (StartsWith(text, "DELETE")) {
        isDelete = true;
        return false;
    }
    return StartsWith(text, "SELECT");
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
        // A statement this object ran before keeps its analysis.
        auto found = analyses.find(sql);
        if (found == analyses.end()) {
            if (analyses.size() >= kAnalysisCache)
                analyses.clear();
            Analysis a;
            bool isInsert = false;
            bool isUpdate = false;
            bool isDelete = false;
            a.flags[0] = GetStatementKind(sql, isInsert, isUpdate, isDelete);
            a.flags[1] = isInsert;
            a.flags[2] = isUpdate;
            a.flags[3] = isDelete;
            a.trimmed = sql;
            global_str_trim(a.trimmed);
            FindParamMarks(a.trimmed, a.marks);
            found = analyses.emplace(sql, std::move(a)).first;
        }
        const Analysis& analysis = found->second;
        for (int i = 0; i < 4; ++i)
            paramFlags[i] = analysis.flags[i];
        isSelect = analysis.flags[0];
        BindParams(params, analysis.trimmed, analysis.marks, isSelect, analysis.flags[1], execBuffer);
        sql.swap(execBuffer);
        paramList = params;
    } catch (const ErrorList&) {
        throw;
    } catch (...) {
        throw ErrorList(2004052222u, global_get_text(5) + " : " + dbPath, ErrorList::LogDetail{DbErrorContext(callerSql, {})});
    }
}

std::string LocalDBData::GetInsertColumnName(std::string sql, int32_t n)
{
    size_t open = sql.find('(');
    if (open == std::string::npos)
        return std::string();
    size_t close = sql.find(')', open + 1);
    XString list = close == std::string::npos ? sql.substr(open + 1) : sql.substr(open + 1, close - open);
    global_str_trim(list);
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
    XString name = n >= 0 && static_cast<size_t>(n) < parts.size() ? parts[n] : parts.back();
    global_str_trim(name);
    return name;
}

void LocalDBData::SetParam(DataContList* params, std::string& sql, bool isSelect, bool isInsert)
{
    XString trimmed(std::move(sql));
    global_str_trim(trimmed);
    std::vector<size_t> marks;
    FindParamMarks(trimmed, marks);
    std::string out;
    BindParams(params, trimmed, marks, isSelect, isInsert, out);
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
            BindKind kind = ToSqlValues(valueAt(n), params, static_cast<int>(n), isSelect, slot);
            if (kind == BindKind::DayRange) {
                // The whole day: from its midnight to its last moment; blanks
                // before the "?" go (the text's start is trimmed already).
                result.erase(result.find_last_not_of(' ') + 1);
                if (result.size() >= 2 && result.compare(result.size() - 2, 2, "!=") == 0) {
                    result.erase(result.size() - 2);
                    result += " NOT BETWEEN ? AND ?";
                } else {
                    if (!result.empty() && result.back() == '=')
                        result.pop_back();
                    result += "BETWEEN ? AND ?";
                }
            } else if (kind == BindKind::Unbindable) {
                bindValues.resize(used);
                std::string name = isInsert ? GetInsertColumnName(sql, static_cast<int32_t>(n))
                                            : sql.substr(p, pos - p);
                throw ErrorList(2004052226u, global_get_text(7) + " " + name + " : " + dbPath);
            }
            if (rewrite && kind == BindKind::Value)
                result += '?';
            p = pos + 1;
        }
        if (rewrite)
            result.append(sql, p, std::string::npos);
        bindValues.resize(used);
        if (marks.size() != params->GetCount())
            throw ErrorList(2004052223u, global_get_text(5) + " - " + sql + " : " + dbPath);
    } catch (const ErrorList&) {
        throw;
    } catch (...) {
        throw ErrorList(2004052225u, global_get_text(1) + "LocalDBData::SetParam()" + " : " + dbPath);
    }
}

std::string LocalDBData::GetParamString(DataContList* params, std::string name, int32_t n, bool isSelect)
{
    try {
        DataCont value = params ? params->GetValue(n) : DataCont();
        std::vector<SqlValue> values;
        switch (ToSqlValues(value, params, n, isSelect, [&]() -> SqlValue& { return values.emplace_back(); })) {
        case BindKind::Value:
            return SqlLiteral(values[0]);
        case BindKind::DayRange:
            return "BETWEEN " + SqlLiteral(values[0]) + " AND " + SqlLiteral(values[1]);
        case BindKind::Nothing:
            return std::string();
        case BindKind::Unbindable:
            break;
        }
        throw ErrorList(2004052226u, global_get_text(7) + " " + name + " : " + dbPath);
    } catch (const ErrorList&) {
        throw;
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
        global_str_replace_all(sql, kAccount, std::to_string(static_cast<int>(QueryAccount())));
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
    dbhook::NotifyStatement(sql);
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
    // A statement without a database never counts as done.
    if (failed || !db) {
        NoteFailure();
        throw ErrorList(2009171222u, global_get_text(3) + " : " + dbPath, ErrorList::LogDetail{DbErrorContext(sql, {})});
    }
    if (IsDatabaseWorkInterrupted()) {
        NoteFailure();
        throw ErrorList(SQLITE_INTERRUPT, "SQLITE_INTERRUPT : " + dbPath + " (stopping)", ErrorList::ToEventLog);
    }
    rowByRow = rowByRowFlag;
    NoteConnectionState(sql);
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
            NoteFailure();
            std::string shown = prepared ? LoggedSql(sql) : callerSql;
            std::string msg = e.GetErrorText() + "//" + global_get_text(1) + " LocalDBData::DoSQL(...)";
            WriteSqlLog(shown);
            WriteSqlLog(msg);
            uint32_t code = e.GetErrorCode();
            if (code == SQLITE_BUSY || code == SQLITE_LOCKED) {
                ReportBlocking(stmtId);
            } else if (code == SQLITE_CORRUPT) {
                G_WRAPPER::SetDBCorrupt(true, msg);
            } else if (code == SQLITE_SCHEMA || code == CPPSQLITE_ERROR) {
                // Never on a unit of work's connection: closing it would drop
                // the unit's open transaction. Only once the text is inlined
                // and replaced; a failure before that would repeat as it is.
                if (!inTrans && !unitLink && schemaRetries < 3 && prepared) {
                    ++schemaRetries;
                    query = CppSQLite3Query();
                    db->Close();
                    isOpen = false;
                    EnsureOpen();
                    continue;
                }
                WriteSqlLog(shown);
                WriteSqlLog(schemaRetries < 3 ? "SQLITE_SCHEMA in Transaktion!!!" : "SQLITE_SCHEMA - Out of trys ...");
            }
            throw;
        } catch (const CppSQLite3Exception& e) {
            NoteFailure();
            throw ErrorList(2004102245u, std::string(e.GetErrorMessage()) + " : " + dbPath, ErrorList::LogDetail{DbErrorContext(callerSql, {})});
        } catch (...) {
            NoteFailure();
            std::string shown = prepared ? LoggedSql(sql) : callerSql;
            std::string msg = "//" + global_get_text(1) + " LocalDBData::DoSQL(...)";
            WriteSqlLog(shown);
            WriteSqlLog(msg);
            throw ErrorList(2004102244u, msg + " : " + dbPath, ErrorList::LogDetail{DbErrorContext(callerSql, {})});
        }
    }
}

int32_t LocalDBData::DoSQLWithCancel(std::string sql, bool* cancel)
{
    cancelFlag = cancel;
    return DoSQL(std::move(sql), nullptr, false);
}
