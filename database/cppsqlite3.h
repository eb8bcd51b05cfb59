// A small object layer over the SQLite 3 C interface: connection, forward-only
// cursor, prepared statement, in-memory result table and the layer's exception.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include <sqlite3.h>

#include "core/datacont.h"

// The layer's own error code, for errors it finds itself.
constexpr int CPPSQLITE_ERROR = 1000;

// SQLite's primary result code of the failures this thread raised since the
// last clearing: the first one that tells the file cannot be written (full,
// read-only, no permission, cannot open, I/O error), else the first of any
// kind; 0 when none failed.
int LastSqliteFailure();
void ClearLastSqliteFailure();
// Whether a primary result code tells that the file cannot be written.
bool IsStorageFailure(int code);

// While it lives, every connection the constructing thread uses gives up
// once *stop is set, as with CppSQLite3DB::StopWhen: a running statement is
// interrupted and a wait for a lock ends at once. For workers that an owner
// joins after setting their stop flag. stop must outlive the scope.
class ThreadDbStop {
public:
    explicit ThreadDbStop(const std::atomic<bool>* stop);
    ~ThreadDbStop();
    ThreadDbStop(const ThreadDbStop&) = delete;
    ThreadDbStop& operator=(const ThreadDbStop&) = delete;

private:
    const std::atomic<bool>* previous_;
};

class CppSQLite3Exception {
public:
    // When release is set and a text is given, the text came from SQLite and is freed here.
    CppSQLite3Exception(int code, const char* text, bool release = false);
    CppSQLite3Exception(int code, const std::string& text);
    CppSQLite3Exception(const CppSQLite3Exception& other);
    CppSQLite3Exception& operator=(const CppSQLite3Exception&) = delete;
    virtual ~CppSQLite3Exception();

    int GetErrorCode() const { return code_; }
    // "%s[%d]: %s": the code's name, the code and the text.
    const char* GetErrorMessage() const { return message_ ? message_ : ""; }

    static const char* ErrorCodeAsString(int code);

private:
    int code_;
    char* message_;
};

// One value bound to a "?" of a statement.
struct SqlValue {
    enum Kind : uint8_t { Null, Int, Double, Text };
    Kind kind = Null;
    int64_t i = 0;
    double d = 0.0;
    std::string s;

    static SqlValue OfNull() { return SqlValue{}; }
    static SqlValue OfInt(int64_t v) { SqlValue x; x.kind = Int; x.i = v; return x; }
    static SqlValue OfDouble(double v) { SqlValue x; x.kind = Double; x.d = v; return x; }
    static SqlValue OfText(std::string v) { SqlValue x; x.kind = Text; x.s = std::move(v); return x; }
};

class CppSQLite3Query {
public:
    CppSQLite3Query() = default;
    // Takes over the statement with its connection handle.
    CppSQLite3Query(const CppSQLite3Query& other);
    CppSQLite3Query(CppSQLite3Query&& other) noexcept;
    // Finalizes this cursor's own statement first, then takes over the other's.
    CppSQLite3Query& operator=(CppSQLite3Query&& other) noexcept;
    CppSQLite3Query& operator=(const CppSQLite3Query& other);
    virtual ~CppSQLite3Query();

    bool Eof();
    void NextRow();
    int NumFields();
    const char* FieldName(int col);
    // Storage class of the current row's value: 1 integer, 2 float, 3 text, 4 blob, 5 null.
    int FieldDataType(int col);
    DataCont GetValue(int col);
    void Finalize();
    bool HasStatement() const { return stmt_ != nullptr; }

    // Operations kept for completeness of the layer.
    const char* FieldDeclType(int col);
    int FieldIndex(const char* name);
    bool FieldIsNull(int col);
    bool FieldIsNull(const char* name);
    DataCont GetValue(const char* name);
    int GetIntField(int col, int nullValue = 0);
    int GetIntField(const char* name, int nullValue = 0);
    double GetFloatField(int col, double nullValue = 0.0);
    double GetFloatField(const char* name, double nullValue = 0.0);
    std::string GetStringField(int col, const char* nullValue = "");
    std::string GetStringField(const char* name, const char* nullValue = "");
    const unsigned char* GetBlobField(int col, int& len);
    const unsigned char* GetBlobField(const char* name, int& len);

    // The raw statement, for readers that walk columns directly.
    sqlite3_stmt* Statement() const { return stmt_; }

private:
    friend class CppSQLite3DB;
    friend class CppSQLite3Statement;
    // own: finalize at the end; cached: reset at the end (statement kept by the connection).
    CppSQLite3Query(sqlite3* db, sqlite3_stmt* stmt, bool eof, bool own, bool cached);
    void Check(int col) const;
    void Release() noexcept;

    sqlite3_stmt* stmt_ = nullptr;
    sqlite3* db_ = nullptr;
    bool eof_ = true;
    int cols_ = 0;
    bool own_ = false;
    bool cached_ = false;
};

class CppSQLite3Statement {
public:
    CppSQLite3Statement() = default;
    CppSQLite3Statement(sqlite3* db, sqlite3_stmt* stmt) : db_(db), stmt_(stmt) {}
    CppSQLite3Statement(CppSQLite3Statement&& other) noexcept;
    CppSQLite3Statement& operator=(CppSQLite3Statement&& other) noexcept;
    CppSQLite3Statement(const CppSQLite3Statement&) = delete;
    CppSQLite3Statement& operator=(const CppSQLite3Statement&) = delete;
    virtual ~CppSQLite3Statement();

    // 1-based parameter index; SQLite copies texts and blobs.
    void Bind(int param, int value);
    void Bind(int param, int64_t value);
    void Bind(int param, double value);
    void Bind(int param, const std::string& value);
    void Bind(int param, const unsigned char* blob, int len);
    void BindNull(int param);
    // One step; returns the rows changed and resets the statement.
    int ExecDML();
    // One step; the cursor does not own the statement.
    CppSQLite3Query ExecQuery();
    void Reset();
    void Finalize();

private:
    void Check() const;

    sqlite3* db_ = nullptr;
    sqlite3_stmt* stmt_ = nullptr;
};

class CppSQLite3Table {
public:
    CppSQLite3Table() = default;
    CppSQLite3Table(char** results, int rows, int cols) : results_(results), rows_(rows), cols_(cols) {}
    CppSQLite3Table(CppSQLite3Table&& other) noexcept;
    CppSQLite3Table& operator=(CppSQLite3Table&& other) noexcept;
    CppSQLite3Table(const CppSQLite3Table&) = delete;
    CppSQLite3Table& operator=(const CppSQLite3Table&) = delete;
    virtual ~CppSQLite3Table();

    int NumFields() const;
    int NumRows() const;
    const char* FieldName(int col) const;
    const char* FieldValue(int col) const;
    const char* FieldValue(const char* name) const;
    bool FieldIsNull(int col) const;
    bool FieldIsNull(const char* name) const;
    int GetIntField(int col, int nullValue = 0) const;
    int GetIntField(const char* name, int nullValue = 0) const;
    double GetFloatField(int col, double nullValue = 0.0) const;
    double GetFloatField(const char* name, double nullValue = 0.0) const;
    std::string GetStringField(int col, const char* nullValue = "") const;
    std::string GetStringField(const char* name, const char* nullValue = "") const;
    void SetRow(int row);
    void Finalize();

private:
    void CheckResults() const;

    char** results_ = nullptr;
    int rows_ = 0;
    int cols_ = 0;
    int current_ = 0;
};

// What an error line of the database layer adds to name the failed
// statement and its database: " - statement: <sql> - database: <file>".
// The statement is put on one line and cut after a few hundred characters;
// an empty sql or file leaves its part out.
std::string DbErrorContext(std::string_view sql, std::string_view file);

class CppSQLite3DB {
public:
    CppSQLite3DB();
    // Shares the handle (not its ownership); never used by the program.
    CppSQLite3DB(const CppSQLite3DB& other);
    CppSQLite3DB& operator=(const CppSQLite3DB&) = delete;
    virtual ~CppSQLite3DB();

    // Opens the file (UTF-8 path); raises ErrorList 2301131114 on failure.
    bool Open(const std::string& path);
    void Close();
    bool IsOpen() const { return db_ != nullptr; }

    // Runs a data-changing statement (several, separated by ";", run in turn) with
    // the values bound to its "?" in order; returns the rows changed. Busy and
    // locked answers are retried; every other failure raises ErrorList with the
    // SQLite code and message.
    int ExecDML(const std::string& sql);
    int ExecDML(const std::string& sql, const SqlValue* values, size_t count);
    // Runs a query and takes its first step. Bound texts are not copied: the
    // values must stay unchanged while the cursor is read.
    CppSQLite3Query ExecQuery(const std::string& sql);
    CppSQLite3Query ExecQuery(const std::string& sql, const SqlValue* values, size_t count);

    int GetLastColumnCount() const { return lastColumnCount_; }
    int GetBusyTimeout() const { return busyTimeoutMs_; }
    int GetRetryCount() const { return retries_; }
    sqlite3* Handle() const { return db_; }

    // Operations kept for completeness of the layer.
    CppSQLite3Statement CompileStatement(const std::string& sql);
    CppSQLite3Table GetTable(const std::string& sql);
    int64_t LastRowId() const;

    // Busy handling: SQLite's busy timeout set at open (5000 ms) and the wait
    // between the layer's own retries (about 0.5 s). Tests shorten both.
    static void SetDefaultBusyTimeout(int ms);
    static int GetDefaultBusyTimeout();
    static void SetRetryWait(std::chrono::milliseconds wait);
    static std::chrono::milliseconds GetRetryWait();
    // Retries per connection before busy or locked is raised.
    static constexpr int kMaxRetries = 40;
    // Busy or locked is raised at once, without further retries, once *stop
    // is set (null: never). stop must outlive the connection's use.
    void StopWhen(const std::atomic<bool>* stop) { stop_ = stop; }
    // True once the connection's own stop flag or the running thread's
    // (ThreadDbStop) is set.
    bool StopAsked() const;
    // An open connection taken up for a new use: the retry count, the stop
    // flag and the busy timeout start as on a new connection.
    void PrepareForReuse();

    // The simulator's thread, named at plug-in start. There a busy database is
    // waited for at most kSimulatorBusyWait (in 1 ms steps) and then raised,
    // without the retry waits; while it waits, other threads hold back their
    // next write transaction (up to kHoldBackLimit).
    static void SetSimulatorThread(std::thread::id id);
    static bool OnSimulatorThread();
    static constexpr std::chrono::milliseconds kSimulatorBusyWait{80};
    static constexpr std::chrono::milliseconds kHoldBackLimit{1000};

private:
    // Prepares one statement, from a cache of single statements when possible;
    // cached is set for a statement the cursor must only reset.
    // Both return SQLite's result; busy and locked beyond the retries raise ErrorList.
    int Compile(const char* sql, int len, const char** tail, bool& cached, sqlite3_stmt** out);
    int PrepareWithRetry(const char* sql, int len, const char** tail, sqlite3_stmt** out);
    // Busy or locked: waits and counts a retry (true), or raises ErrorList
    // once the retries are spent (at once on the simulator thread). False for
    // any other result.
    bool RetryWhenBusy(int rc);
    // SQLite's busy handler: sleeps a step and asks again (1) until the
    // connection's busy timeout, or the simulator thread's bound, is spent (0).
    static int OnBusy(void* self, int count);
    // Outside a transaction on a thread other than the simulator's: waits while
    // the simulator thread waits for the database.
    void HoldBackForSimulator();
    // ErrorList with the code and its name; the logged line names the
    // running statement and the database.
    [[noreturn]] void RaiseAsErrorList(int code);
    [[noreturn]] void Raise(uint32_t code, const std::string& text, bool withStatement = true);
    std::string FileName() const;
    void BindAll(sqlite3_stmt* stmt, const SqlValue* values, size_t count, size_t& next);
    void ReleaseStatement(sqlite3_stmt* stmt, bool cached);
    void ClearCache();
    [[noreturn]] void RaiseSqliteError(int rc);

    int retries_ = 0;
    const std::atomic<bool>* stop_ = nullptr;
    sqlite3* db_ = nullptr;
    // The statement being run, for error lines.
    std::string_view activeSql_;
    int lastColumnCount_ = 0;
    int busyTimeoutMs_;
    std::chrono::steady_clock::time_point busySince_;
    bool ownsHandle_ = true;
    struct TextHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, sqlite3_stmt*, TextHash, std::equal_to<>> cache_;
};
