// The per-use database object: opens the database of a kind on its own
// connection, runs statements with bound values, holds the result rows and
// runs transactions. Create one per use, on the thread that uses it. The
// connection comes from the thread's idle ones when it has one for the file
// and goes back there at the end (database/idle_connections.h).
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/datacont.h"
#include "core/datacontlist.h"
#include "core/paths.h"
#include "database/cppsqlite3.h"
#include "database/db_row.h"
#include "database/idle_connections.h"

// The label of a database kind ("LOC", "GAME", ...); empty for kinds without one.
std::string GetDBLabel(uint32_t kind);

// The file of the last statement or transaction step that failed on this
// thread; empty when none failed since the last clearing.
const std::string& LastFailedDatabase();
void ClearLastFailedDatabase();

struct UnitShared;

class LocalDBData {
public:
    LocalDBData();
    LocalDBData(uint32_t kind, bool open);
    LocalDBData(const LocalDBData&) = delete;
    LocalDBData& operator=(const LocalDBData&) = delete;
    // Commits an open transaction, or rolls it back while an exception unwinds;
    // closes the connection. Never raises.
    ~LocalDBData();

    void init(uint32_t kind, bool open);
    bool Open(uint32_t kind);
    bool EnsureOpen();
    // Rolls back an open transaction, ends the last query, closes the connection.
    void Close();
    bool FileExist(std::string path);
    bool CreatDBFile(std::string path);
    int32_t GetFieldCount();

    // Runs one statement: each "?" takes the next value of params (bound, never
    // written into the text); "@sprache@" and "@account@" are replaced in the
    // text. A SELECT reads its rows (all at once, or one at a time with rowByRow);
    // returns the number of rows read at once, else 0.
    int32_t DoSQL(std::string sql, DataContList* params = nullptr, bool rowByRow = false);
    int32_t DoSQLWithCancel(std::string sql, bool* cancel);
    // Classifies the text, keeps it as callerSql and prepares its values; returns
    // the text to run.
    std::string PrepareStatement(std::string sql, DataContList* params, bool& isSelect);
    bool GetStatementKind(std::string sql, bool& isInsert, bool& isUpdate, bool& isDelete);

    // Parameter handling: trims the text, checks the count of "?" against the
    // list, rewrites day ranges and collects the values to bind.
    void SetParam(DataContList* params, std::string& sql, bool isSelect, bool isInsert);
    // The SQL literal of parameter n, as the SQL log shows it.
    std::string GetParamString(DataContList* params, std::string name, int32_t n, bool isSelect);
    std::string GetInsertColumnName(std::string sql, int32_t n);

    // Result rows.
    void ReadData(std::string& sql);
    bool SetRowData(uint32_t row);
    bool HasRow(uint32_t row);
    DataCont GetValue(uint32_t col, int32_t row);
    DataCont GetValue(std::string colName, int32_t row);
    DataCont GetValue(std::string colName, std::string tableName, int32_t row);
    int32_t GetColCount() const { return static_cast<int32_t>(colCount); }
    int32_t GetRowCount() const { return static_cast<int32_t>(rowCount); }
    std::string GetColName(uint32_t col);
    int32_t GetColType(uint32_t col);
    int32_t GetColType(std::string colName, std::string tableName);
    std::vector<std::string> GetColNames() const { return colNames; }

    // Transactions of this object (depth 0 or 1); savepoints inside this
    // thread's unit of work (database/unit_of_work.h) while it runs on one.
    void BeginTrans();
    void CommitTrans();
    void Rollback();
    bool InTransaction() const { return inTrans; }

    // SQL log and the running-statement registry.
    void WriteSqlLog(std::string text);
    void RegisterStatement(std::string sql);
    void UnregisterStatement(uint32_t id);
    void ReportBlocking(uint32_t ownId);
    // Makes the open connection give up when *stop is set: a running statement
    // is interrupted (SQLITE_INTERRUPT) and a wait for a lock ends at once,
    // without the layer's retries.
    // Call on the thread that uses the object; stop must outlive the connection.
    void StopWhen(const std::atomic<bool>* stop);

    // Catalogue queries.
    bool TableExists(std::string name);
    std::vector<std::string> GetTableList();
    static int32_t CountSelectColumns(std::string sql);
    static void GetFromTables(std::string sql, std::vector<std::string>& tables);
    // Inserts the table hint " WITH (NOLOCK) " after each table name that follows
    // " FROM " or " JOIN " (text only: SQLite does not accept the hint).
    static void AddNoLock(std::string& sql);

    const std::string& GetDBPath() const { return dbPath; }
    const std::string& GetDBLabelText() const { return dbLabel; }
    bool IsFailed() const { return failed; }
    bool HasConnection() const { return db != nullptr; }
    // True while the object runs on a unit of work's connection.
    bool InUnitOfWork() const { return unitLink != nullptr; }

    // The SQL log switch of new objects (off; tests turn it on).
    static void SetSqlLogDefault(bool on);
    // Replaces "@sprache@" and "@account@" with the language and the active account.
    static void ReplacePlaceholders(std::string& sql);

private:
    struct ParamMark;
    // Path, label and state of a fresh start on the database `kind`.
    void ResetFor(uint32_t kind);
    // Makes the connection object and the file when missing; false (logged)
    // when the file cannot be made.
    bool MakeConnection();
    void ResetResult();
    // Records this object's file as the thread's last failed database.
    void NoteFailure() const;
    int32_t RunPrepared(std::string& sql);
    void ExecuteOnce(std::string& sql);
    // A read row: its values in column order (the names are the result's).
    struct ReadRow {
        int32_t rowIndex = -1;
        std::vector<DataCont> values;
        // Heap bytes of the values (their storage and long texts).
        size_t bytes = 0;
    };
    void BuildRow(CppSQLite3Query& q, ReadRow& row, bool watchCancel, const DataCont::Captured& settings);
    ReadRow& NextRowSlot();
    // Row storage handed between the objects of one thread: taken when this
    // object has none, given back when it closes (up to a size limit).
    void TakeSpareRows();
    void GiveBackRows() noexcept;
    struct SpareRows {
        std::vector<ReadRow> rows;
        size_t valueBytes = 0;
    };
    static SpareRows& ThreadSpare();
    // Name and table of result column i (empty beyond the columns).
    const std::string& ColumnName(size_t i) const;
    const std::string& ColumnTable(size_t i) const;
    void PrepareInPlace(std::string& sql, DataContList* params, bool& isSelect);
    void TakeColumnNames(CppSQLite3Query& q);
    std::string LoggedSql(const std::string& sql) const;
    template <typename Op>
    void RunTransStep(Op op, const char* stmt, const char* logName, uint32_t code, const char* shortName);
    void BindParams(DataContList* params, const std::string& sql, const std::vector<size_t>& marks, bool isSelect,
                    bool isInsert, std::string& result);

    // The result rows; only the first rowsUsed are the current result, the
    // rest is storage kept for the next one.
    std::vector<ReadRow> rows;
    size_t rowsUsed = 0;
    // The sum of the rows' bytes.
    size_t rowValueBytes = 0;
    CppSQLite3DB* db = nullptr;
    std::string dbPath;
    std::vector<std::string> colNames;
    std::vector<std::string> tableNames;
    uint32_t rowCount = 0;
    uint32_t colCount = 0;
    int32_t transDepth = 0;
    bool inTrans = false;
    bool isOpen = false;
    std::string context;
    std::string lastReadSql;
    std::string dbLabel;
    std::string callerSql;
    bool paramFlags[4] = {false, false, false, false};
    bool failed = false;
    DataContList* paramList = nullptr;
    bool rowByRow = false;
    CppSQLite3Query query;
    uint32_t curRow = 0;
    bool* cancelFlag = nullptr;
    uint32_t stmtId = 0;
    uint32_t stmtSeq = 0;
    int32_t schemaRetries = 0;
    bool sqlLogOn = false;

    // The analysis of a caller's text: kind, trimmed text, "?" positions.
    struct Analysis {
        XString trimmed;
        std::vector<size_t> marks;
        bool flags[4] = {false, false, false, false};
    };
    // Every text this object ran keeps its analysis (up to kAnalysisCache
    // texts; then the cache starts again), so a statement repeated among
    // others is not classified again.
    static constexpr size_t kAnalysisCache = 256;
    std::unordered_map<std::string, Analysis> analyses;
    std::string execBuffer;
    // Values bound to the "?" of the current statement, in order.
    std::vector<SqlValue> bindValues;
    // Column names of the current result split at their first "." (name, table).
    std::vector<std::pair<std::string, std::string>> splitNames;
    // Exceptions in flight when the object was made: an unwinding destructor rolls back.
    int uncaughtAtStart = 0;
    // The unit of work whose connection db is (not owned), and this object's
    // savepoint in it.
    std::shared_ptr<UnitShared> unitLink;
    int savepoint = 0;
    // Gives up a borrowed connection (db becomes null).
    void LeaveUnit() noexcept;
    // Hands an own connection to the thread's idle ones, or closes it (db
    // becomes null).
    void ReleaseConnection() noexcept;
    // Marks the connection as changed beyond its file (a PRAGMA, an
    // attachment, a temporary table) when sql is such a statement.
    void NoteConnectionState(const std::string& sql);
    // The file the own connection opened, and its identity then.
    std::string connPath;
    idle_connections::FileId fileId;
    // The connection raised or was changed beyond its file: it is closed at
    // the end, never kept for another use.
    mutable bool noReuse = false;
};
