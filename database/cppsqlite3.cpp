#include "database/cppsqlite3.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <chrono>
#include <thread>

#include "core/errorlist.h"
#include "database/db_state.h"
#include "database/sim_thread_probe.h"
#include "database/statement_hook.h"

namespace {

// Single statements kept prepared per connection.
constexpr size_t kMaxCachedStatements = 48;

bool OnlyBlanksOrSemicolons(const char* p, const char* end)
{
    for (; p < end && *p; ++p) {
        if (!std::isspace(static_cast<unsigned char>(*p)) && *p != ';')
            return false;
    }
    return true;
}

bool IsBusyCode(int rc)
{
    rc &= 0xff;
    return rc == SQLITE_BUSY || rc == SQLITE_LOCKED;
}

int64_t SteadyNow()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The simulator thread polled within this time: it is still waiting.
constexpr int64_t kSimulatorWaitingNs = 5'000'000;

bool SimulatorWaiting()
{
    const int64_t poll = DbState().simulatorBusyPollNs.load(std::memory_order_relaxed);
    return poll != 0 && SteadyNow() - poll < kSimulatorWaitingNs;
}

}  // namespace

namespace {

thread_local int t_lastFailure = 0;
// The stop flag of the running thread's scope (ThreadDbStop).
thread_local const std::atomic<bool>* t_threadStop = nullptr;

void NoteSqliteFailure(int code)
{
    if (code == SQLITE_OK || code == CPPSQLITE_ERROR)
        return;
    code &= 0xff;
    if (t_lastFailure == 0 || (!IsStorageFailure(t_lastFailure) && IsStorageFailure(code)))
        t_lastFailure = code;
}

}  // namespace

int LastSqliteFailure()
{
    return t_lastFailure;
}

void ClearLastSqliteFailure()
{
    t_lastFailure = 0;
}

bool IsStorageFailure(int code)
{
    switch (code) {
    case SQLITE_FULL:
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_CANTOPEN:
    case SQLITE_IOERR: return true;
    default: return false;
    }
}

// ---------------------------------------------------------------------------
// CppSQLite3Exception

CppSQLite3Exception::CppSQLite3Exception(int code, const char* text, bool release)
    : code_(code)
{
    NoteSqliteFailure(code);
    message_ = sqlite3_mprintf("%s[%d]: %s", ErrorCodeAsString(code), code, text ? text : "");
    if (release && text)
        sqlite3_free(const_cast<char*>(text));
}

CppSQLite3Exception::CppSQLite3Exception(int code, const std::string& text)
    : CppSQLite3Exception(code, text.c_str(), false)
{
}

CppSQLite3Exception::CppSQLite3Exception(const CppSQLite3Exception& other)
    : code_(other.code_), message_(nullptr)
{
    if (other.message_)
        message_ = sqlite3_mprintf("%s", other.message_);
}

CppSQLite3Exception::~CppSQLite3Exception()
{
    if (message_) {
        sqlite3_free(message_);
        message_ = nullptr;
    }
}

const char* CppSQLite3Exception::ErrorCodeAsString(int code)
{
    switch (code) {
    case SQLITE_OK: return "SQLITE_OK";
    case SQLITE_ERROR: return "SQLITE_ERROR";
    case SQLITE_INTERNAL: return "SQLITE_INTERNAL";
    case SQLITE_PERM: return "SQLITE_PERM";
    case SQLITE_ABORT: return "SQLITE_ABORT";
    case SQLITE_BUSY: return "SQLITE_BUSY";
    case SQLITE_LOCKED: return "SQLITE_LOCKED";
    case SQLITE_NOMEM: return "SQLITE_NOMEM";
    case SQLITE_READONLY: return "SQLITE_READONLY";
    case SQLITE_INTERRUPT: return "SQLITE_INTERRUPT";
    case SQLITE_IOERR: return "SQLITE_IOERR";
    case SQLITE_CORRUPT: return "SQLITE_CORRUPT";
    case SQLITE_NOTFOUND: return "SQLITE_NOTFOUND";
    case SQLITE_FULL: return "SQLITE_FULL";
    case SQLITE_CANTOPEN: return "SQLITE_CANTOPEN";
    case SQLITE_PROTOCOL: return "SQLITE_PROTOCOL";
    case SQLITE_EMPTY: return "SQLITE_EMPTY";
    case SQLITE_SCHEMA: return "SQLITE_SCHEMA";
    case SQLITE_TOOBIG: return "SQLITE_TOOBIG";
    case SQLITE_CONSTRAINT: return "SQLITE_CONSTRAINT";
    case SQLITE_MISMATCH: return "SQLITE_MISMATCH";
    case SQLITE_MISUSE: return "SQLITE_MISUSE";
    case SQLITE_NOLFS: return "SQLITE_NOLFS";
    case SQLITE_AUTH: return "SQLITE_AUTH";
    case SQLITE_FORMAT: return "SQLITE_FORMAT";
    case SQLITE_RANGE: return "SQLITE_RANGE";
    case SQLITE_ROW: return "SQLITE_ROW";
    case SQLITE_DONE: return "SQLITE_DONE";
    case CPPSQLITE_ERROR: return "CPPSQLITE_ERROR";
    default: return "UNKNOWN_ERROR";
    }
}

// ---------------------------------------------------------------------------
// CppSQLite3Query

CppSQLite3Query::CppSQLite3Query(sqlite3* db, sqlite3_stmt* stmt, bool eof, bool own, bool cached)
    : stmt_(stmt), db_(db), eof_(eof), cols_(sqlite3_column_count(stmt)), own_(own), cached_(cached)
{
}

CppSQLite3Query::CppSQLite3Query(const CppSQLite3Query& other)
{
    auto& src = const_cast<CppSQLite3Query&>(other);
    stmt_ = src.stmt_;
    src.stmt_ = nullptr;
    db_ = src.db_;
    eof_ = src.eof_;
    cols_ = src.cols_;
    own_ = src.own_;
    cached_ = src.cached_;
}

CppSQLite3Query::CppSQLite3Query(CppSQLite3Query&& other) noexcept
    : stmt_(other.stmt_), db_(other.db_), eof_(other.eof_), cols_(other.cols_),
      own_(other.own_), cached_(other.cached_)
{
    other.stmt_ = nullptr;
    other.eof_ = true;
}

CppSQLite3Query& CppSQLite3Query::operator=(CppSQLite3Query&& other) noexcept
{
    if (this == &other)
        return *this;
    Release();
    stmt_ = other.stmt_;
    other.stmt_ = nullptr;
    eof_ = other.eof_;
    cols_ = other.cols_;
    own_ = other.own_;
    cached_ = other.cached_;
    // The statement's own connection: the one this cursor held before may
    // have been closed since (a reconnect), and a failing step or finalize
    // reads its message from this handle.
    db_ = stmt_ ? sqlite3_db_handle(stmt_) : other.db_;
    return *this;
}

CppSQLite3Query& CppSQLite3Query::operator=(const CppSQLite3Query& other)
{
    return *this = std::move(const_cast<CppSQLite3Query&>(other));
}

CppSQLite3Query::~CppSQLite3Query()
{
    Release();
}

void CppSQLite3Query::Release() noexcept
{
    if (!stmt_)
        return;
    if (cached_)
        sqlite3_reset(stmt_);
    else if (own_)
        sqlite3_finalize(stmt_);
    stmt_ = nullptr;
    eof_ = true;
}

void CppSQLite3Query::Check(int col) const
{
    if (!stmt_)
        throw CppSQLite3Exception(CPPSQLITE_ERROR, "Null Virtual Machine pointer");
    if (col < 0 || col > cols_ - 1)
        throw CppSQLite3Exception(CPPSQLITE_ERROR, "Invalid field index requested");
}

bool CppSQLite3Query::Eof()
{
    if (!stmt_)
        throw CppSQLite3Exception(CPPSQLITE_ERROR, "Null Virtual Machine pointer");
    return eof_;
}

void CppSQLite3Query::NextRow()
{
    if (!stmt_)
        throw CppSQLite3Exception(CPPSQLITE_ERROR, "Null Virtual Machine pointer");
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_DONE) {
        eof_ = true;
    } else if (rc == SQLITE_ROW) {
        // more rows
    } else {
        const char* msg = db_ ? sqlite3_errmsg(db_) : "";
        std::string text = msg ? msg : "";
        int code = rc & 0xff;
        Release();
        throw CppSQLite3Exception(code, text);
    }
}

int CppSQLite3Query::NumFields()
{
    if (!stmt_)
        throw CppSQLite3Exception(CPPSQLITE_ERROR, "Null Virtual Machine pointer");
    return cols_;
}

const char* CppSQLite3Query::FieldName(int col)
{
    Check(col);
    return sqlite3_column_name(stmt_, col);
}

const char* CppSQLite3Query::FieldDeclType(int col)
{
    Check(col);
    return sqlite3_column_decltype(stmt_, col);
}

int CppSQLite3Query::FieldDataType(int col)
{
    Check(col);
    return sqlite3_column_type(stmt_, col);
}

DataCont CppSQLite3Query::GetValue(int col)
{
    Check(col);
    DataCont v;
    switch (sqlite3_column_type(stmt_, col)) {
    case SQLITE_INTEGER:
        // Values beyond 32 bits keep their low 32 bits.
        v.SetValue(static_cast<int>(static_cast<uint32_t>(sqlite3_column_int64(stmt_, col))));
        break;
    case SQLITE_FLOAT:
        v.SetValue(sqlite3_column_double(stmt_, col));
        break;
    case SQLITE_TEXT: {
        const char* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, col));
        int n = sqlite3_column_bytes(stmt_, col);
        v.SetValue(XString(p ? p : "", p ? static_cast<size_t>(n) : 0));
        break;
    }
    default:
        break;
    }
    return v;
}

int CppSQLite3Query::FieldIndex(const char* name)
{
    if (!stmt_)
        throw CppSQLite3Exception(CPPSQLITE_ERROR, "Null Virtual Machine pointer");
    if (name) {
        for (int i = 0; i < cols_; ++i) {
            const char* n = sqlite3_column_name(stmt_, i);
            if (n && std::strcmp(n, name) == 0)
                return i;
        }
    }
    throw CppSQLite3Exception(CPPSQLITE_ERROR, "Invalid field name requested");
}

bool CppSQLite3Query::FieldIsNull(int col)
{
    return FieldDataType(col) == SQLITE_NULL;
}

bool CppSQLite3Query::FieldIsNull(const char* name)
{
    return FieldIsNull(FieldIndex(name));
}

DataCont CppSQLite3Query::GetValue(const char* name)
{
    return GetValue(FieldIndex(name));
}

int CppSQLite3Query::GetIntField(int col, int nullValue)
{
    return FieldIsNull(col) ? nullValue : sqlite3_column_int(stmt_, col);
}

int CppSQLite3Query::GetIntField(const char* name, int nullValue)
{
    return GetIntField(FieldIndex(name), nullValue);
}

double CppSQLite3Query::GetFloatField(int col, double nullValue)
{
    return FieldIsNull(col) ? nullValue : sqlite3_column_double(stmt_, col);
}

double CppSQLite3Query::GetFloatField(const char* name, double nullValue)
{
    return GetFloatField(FieldIndex(name), nullValue);
}

std::string CppSQLite3Query::GetStringField(int col, const char* nullValue)
{
    if (FieldIsNull(col))
        return nullValue ? nullValue : "";
    const char* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, col));
    return std::string(p ? p : "", p ? static_cast<size_t>(sqlite3_column_bytes(stmt_, col)) : 0);
}

std::string CppSQLite3Query::GetStringField(const char* name, const char* nullValue)
{
    return GetStringField(FieldIndex(name), nullValue);
}

const unsigned char* CppSQLite3Query::GetBlobField(int col, int& len)
{
    Check(col);
    len = sqlite3_column_bytes(stmt_, col);
    return static_cast<const unsigned char*>(sqlite3_column_blob(stmt_, col));
}

const unsigned char* CppSQLite3Query::GetBlobField(const char* name, int& len)
{
    return GetBlobField(FieldIndex(name), len);
}

void CppSQLite3Query::Finalize()
{
    if (!stmt_)
        return;
    if (cached_) {
        sqlite3_reset(stmt_);
        stmt_ = nullptr;
        eof_ = true;
        return;
    }
    if (!own_)
        return;
    int rc = sqlite3_finalize(stmt_);
    stmt_ = nullptr;
    eof_ = true;
    if (rc != SQLITE_OK) {
        const char* msg = db_ ? sqlite3_errmsg(db_) : "";
        throw CppSQLite3Exception(rc & 0xff, std::string(msg ? msg : ""));
    }
}

// ---------------------------------------------------------------------------
// CppSQLite3Statement

CppSQLite3Statement::CppSQLite3Statement(CppSQLite3Statement&& other) noexcept
    : db_(other.db_), stmt_(other.stmt_)
{
    other.stmt_ = nullptr;
}

CppSQLite3Statement& CppSQLite3Statement::operator=(CppSQLite3Statement&& other) noexcept
{
    if (this != &other) {
        if (stmt_)
            sqlite3_finalize(stmt_);
        db_ = other.db_;
        stmt_ = other.stmt_;
        other.stmt_ = nullptr;
    }
    return *this;
}

CppSQLite3Statement::~CppSQLite3Statement()
{
    if (stmt_)
        sqlite3_finalize(stmt_);
}

void CppSQLite3Statement::Check() const
{
    if (!db_)
        throw CppSQLite3Exception(CPPSQLITE_ERROR, "Database not open");
    if (!stmt_)
        throw CppSQLite3Exception(CPPSQLITE_ERROR, "Null Virtual Machine pointer");
}

void CppSQLite3Statement::Bind(int param, int value)
{
    Check();
    int rc = sqlite3_bind_int(stmt_, param, value);
    if (rc != SQLITE_OK)
        throw CppSQLite3Exception(rc, "Error binding int param");
}

void CppSQLite3Statement::Bind(int param, int64_t value)
{
    Check();
    int rc = sqlite3_bind_int64(stmt_, param, value);
    if (rc != SQLITE_OK)
        throw CppSQLite3Exception(rc, "Error binding int param");
}

void CppSQLite3Statement::Bind(int param, double value)
{
    Check();
    int rc = sqlite3_bind_double(stmt_, param, value);
    if (rc != SQLITE_OK)
        throw CppSQLite3Exception(rc, "Error binding double param");
}

void CppSQLite3Statement::Bind(int param, const std::string& value)
{
    Check();
    int rc = sqlite3_bind_text(stmt_, param, value.data(), static_cast<int>(value.size()),
                               SQLITE_TRANSIENT);
    if (rc != SQLITE_OK)
        throw CppSQLite3Exception(rc, "Error binding string param");
}

void CppSQLite3Statement::Bind(int param, const unsigned char* blob, int len)
{
    Check();
    int rc = sqlite3_bind_blob(stmt_, param, blob, len, SQLITE_TRANSIENT);
    if (rc != SQLITE_OK)
        throw CppSQLite3Exception(rc, "Error binding blob param");
}

void CppSQLite3Statement::BindNull(int param)
{
    Check();
    int rc = sqlite3_bind_null(stmt_, param);
    if (rc != SQLITE_OK)
        throw CppSQLite3Exception(rc, "Error binding NULL param");
}

int CppSQLite3Statement::ExecDML()
{
    Check();
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_DONE) {
        int changes = sqlite3_changes(db_);
        sqlite3_reset(stmt_);
        return changes;
    }
    sqlite3_reset(stmt_);
    throw CppSQLite3Exception(rc & 0xff, std::string(sqlite3_errmsg(db_)));
}

CppSQLite3Query CppSQLite3Statement::ExecQuery()
{
    Check();
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_DONE)
        return CppSQLite3Query(db_, stmt_, true, false, false);
    if (rc == SQLITE_ROW)
        return CppSQLite3Query(db_, stmt_, false, false, false);
    sqlite3_reset(stmt_);
    throw CppSQLite3Exception(rc & 0xff, std::string(sqlite3_errmsg(db_)));
}

void CppSQLite3Statement::Reset()
{
    if (stmt_ && sqlite3_reset(stmt_) != SQLITE_OK)
        throw CppSQLite3Exception(sqlite3_errcode(db_), std::string(sqlite3_errmsg(db_)));
}

void CppSQLite3Statement::Finalize()
{
    if (!stmt_)
        return;
    int rc = sqlite3_finalize(stmt_);
    stmt_ = nullptr;
    if (rc != SQLITE_OK)
        throw CppSQLite3Exception(rc & 0xff, std::string(sqlite3_errmsg(db_)));
}

// ---------------------------------------------------------------------------
// CppSQLite3Table

CppSQLite3Table::CppSQLite3Table(CppSQLite3Table&& other) noexcept
    : results_(other.results_), rows_(other.rows_), cols_(other.cols_), current_(other.current_)
{
    other.results_ = nullptr;
}

CppSQLite3Table& CppSQLite3Table::operator=(CppSQLite3Table&& other) noexcept
{
    if (this != &other) {
        if (results_)
            sqlite3_free_table(results_);
        results_ = other.results_;
        rows_ = other.rows_;
        cols_ = other.cols_;
        current_ = other.current_;
        other.results_ = nullptr;
    }
    return *this;
}

CppSQLite3Table::~CppSQLite3Table()
{
    if (results_)
        sqlite3_free_table(results_);
}

void CppSQLite3Table::CheckResults() const
{
    if (!results_)
        throw CppSQLite3Exception(CPPSQLITE_ERROR, "Null Results pointer");
}

int CppSQLite3Table::NumFields() const
{
    CheckResults();
    return cols_;
}

int CppSQLite3Table::NumRows() const
{
    CheckResults();
    return rows_;
}

const char* CppSQLite3Table::FieldName(int col) const
{
    CheckResults();
    if (col < 0 || col > cols_ - 1)
        throw CppSQLite3Exception(CPPSQLITE_ERROR, "Invalid field index requested");
    return results_[col];
}

const char* CppSQLite3Table::FieldValue(int col) const
{
    CheckResults();
    if (col < 0 || col > cols_ - 1)
        throw CppSQLite3Exception(CPPSQLITE_ERROR, "Invalid field index requested");
    return results_[(current_ + 1) * cols_ + col];
}

const char* CppSQLite3Table::FieldValue(const char* name) const
{
    CheckResults();
    if (name) {
        for (int i = 0; i < cols_; ++i) {
            if (std::strcmp(name, results_[i]) == 0)
                return results_[(current_ + 1) * cols_ + i];
        }
    }
    throw CppSQLite3Exception(CPPSQLITE_ERROR, "Invalid field name requested");
}

bool CppSQLite3Table::FieldIsNull(int col) const
{
    return FieldValue(col) == nullptr;
}

bool CppSQLite3Table::FieldIsNull(const char* name) const
{
    return FieldValue(name) == nullptr;
}

int CppSQLite3Table::GetIntField(int col, int nullValue) const
{
    const char* v = FieldValue(col);
    return v ? std::atoi(v) : nullValue;
}

int CppSQLite3Table::GetIntField(const char* name, int nullValue) const
{
    const char* v = FieldValue(name);
    return v ? std::atoi(v) : nullValue;
}

double CppSQLite3Table::GetFloatField(int col, double nullValue) const
{
    const char* v = FieldValue(col);
    return v ? std::atof(v) : nullValue;
}

double CppSQLite3Table::GetFloatField(const char* name, double nullValue) const
{
    const char* v = FieldValue(name);
    return v ? std::atof(v) : nullValue;
}

std::string CppSQLite3Table::GetStringField(int col, const char* nullValue) const
{
    const char* v = FieldValue(col);
    return v ? v : (nullValue ? nullValue : "");
}

std::string CppSQLite3Table::GetStringField(const char* name, const char* nullValue) const
{
    const char* v = FieldValue(name);
    return v ? v : (nullValue ? nullValue : "");
}

void CppSQLite3Table::SetRow(int row)
{
    CheckResults();
    if (row < 0 || row > rows_ - 1)
        throw CppSQLite3Exception(CPPSQLITE_ERROR, "Invalid row index requested");
    current_ = row;
}

void CppSQLite3Table::Finalize()
{
    if (results_) {
        sqlite3_free_table(results_);
        results_ = nullptr;
    }
}

// ---------------------------------------------------------------------------
// CppSQLite3DB

void CppSQLite3DB::SetDefaultBusyTimeout(int ms)
{
    DbState().busyTimeoutMs = ms;
}

int CppSQLite3DB::GetDefaultBusyTimeout()
{
    return DbState().busyTimeoutMs;
}

void CppSQLite3DB::SetRetryWait(std::chrono::milliseconds wait)
{
    DbState().retryWaitMs = wait.count();
}

std::chrono::milliseconds CppSQLite3DB::GetRetryWait()
{
    return std::chrono::milliseconds(DbState().retryWaitMs.load());
}

CppSQLite3DB::CppSQLite3DB() : busyTimeoutMs_(DbState().busyTimeoutMs) {}

CppSQLite3DB::CppSQLite3DB(const CppSQLite3DB& other)
    : db_(other.db_), busyTimeoutMs_(DbState().busyTimeoutMs), ownsHandle_(false)
{
}

CppSQLite3DB::~CppSQLite3DB()
{
    Close();
}

bool CppSQLite3DB::Open(const std::string& path)
{
    Close();
    // Each connection is used by one thread at a time: SQLite's own mutexes are not needed.
    int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    ownsHandle_ = true;
    if (rc != SQLITE_OK) {
        const char* msg = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        NoteSqliteFailure(rc & 0xff);
        throw ErrorList(2301131114u, XString(msg ? msg : ""), ErrorList::LogDetail{DbErrorContext({}, path)});
    }
    sqlite3_busy_handler(db_, &CppSQLite3DB::OnBusy, this);
    // Also ends a statement that began just after the interrupt was given,
    // and one whose reader was told to stop.
    sqlite3_progress_handler(
        db_, 1000,
        [](void* self) {
            return IsDatabaseWorkInterrupted() || static_cast<CppSQLite3DB*>(self)->StopAsked() ? 1 : 0;
        },
        this);
    RegisterConnection(db_);
    return true;
}

bool CppSQLite3DB::StopAsked() const
{
    return (stop_ && stop_->load()) || (t_threadStop && t_threadStop->load());
}

ThreadDbStop::ThreadDbStop(const std::atomic<bool>* stop) : previous_(t_threadStop)
{
    t_threadStop = stop;
}

ThreadDbStop::~ThreadDbStop()
{
    t_threadStop = previous_;
}

void CppSQLite3DB::SetSimulatorThread(std::thread::id id)
{
    DbState().simulatorThread = id;
}

bool CppSQLite3DB::OnSimulatorThread()
{
    const std::thread::id sim = DbState().simulatorThread.load(std::memory_order_relaxed);
    return sim != std::thread::id() && sim == std::this_thread::get_id();
}

int CppSQLite3DB::OnBusy(void* self, int count)
{
    using namespace std::chrono;
    auto* conn = static_cast<CppSQLite3DB*>(self);
    // An interrupted thread or a stopped reader stops waiting.
    if (IsDatabaseWorkInterrupted() || conn->StopAsked())
        return 0;
    const steady_clock::time_point now = steady_clock::now();
    if (count == 0)
        conn->busySince_ = now;
    const nanoseconds waited = now - conn->busySince_;
    nanoseconds limit = milliseconds(conn->busyTimeoutMs_);
    nanoseconds step = milliseconds(1);
    if (OnSimulatorThread()) {
        limit = std::min(limit, nanoseconds(kSimulatorBusyWait));
        DbState().simulatorBusyPollNs.store(SteadyNow(), std::memory_order_relaxed);
    } else if (!SimulatorWaiting()) {
        // SQLite's own schedule of busy sleeps.
        static constexpr int kSteps[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100};
        step = milliseconds(kSteps[std::min(count, 11)]);
    }
    if (waited >= limit)
        return 0;
    std::this_thread::sleep_for(std::min(step, limit - waited));
    return 1;
}

void CppSQLite3DB::HoldBackForSimulator()
{
    if (!db_ || !sqlite3_get_autocommit(db_) || OnSimulatorThread() || !SimulatorWaiting())
        return;
    DbState().heldBackWrites.fetch_add(1, std::memory_order_relaxed);
    const auto until = std::chrono::steady_clock::now() + kHoldBackLimit;
    while (SimulatorWaiting() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void CppSQLite3DB::PrepareForReuse()
{
    retries_ = 0;
    stop_ = nullptr;
    busyTimeoutMs_ = DbState().busyTimeoutMs;
    activeSql_ = {};
}

void CppSQLite3DB::ClearCache()
{
    for (auto& entry : cache_)
        sqlite3_finalize(entry.second);
    cache_.clear();
}

void CppSQLite3DB::Close()
{
    ClearCache();
    if (db_) {
        if (ownsHandle_) {
            UnregisterConnection(db_);
            sqlite3_close(db_);
        }
        db_ = nullptr;
    }
}

bool CppSQLite3DB::RetryWhenBusy(int rc)
{
    if (!IsBusyCode(rc))
        return false;
    if (IsDatabaseWorkInterrupted())
        RaiseAsErrorList(SQLITE_INTERRUPT);
    if (retries_ > kMaxRetries || OnSimulatorThread() || StopAsked())
        RaiseAsErrorList(rc & 0xff);
    std::this_thread::sleep_for(GetRetryWait());
    ++retries_;
    return true;
}

std::string DbErrorContext(std::string_view sql, std::string_view file)
{
    constexpr std::size_t kMaxShown = 400;
    std::string out;
    if (!sql.empty()) {
        std::string one;
        one.reserve(std::min(sql.size(), kMaxShown));
        bool blank = false;
        for (char c : sql) {
            const bool space = c == '\n' || c == '\r' || c == '\t' || c == ' ';
            if (space) {
                blank = !one.empty();
                continue;
            }
            if (blank)
                one.push_back(' ');
            blank = false;
            one.push_back(c);
            if (one.size() >= kMaxShown) {
                one += "...";
                break;
            }
        }
        out += " - statement: " + one;
    }
    if (!file.empty())
        out += " - database: " + std::string(file);
    return out;
}

std::string CppSQLite3DB::FileName() const
{
    if (!db_)
        return std::string();
    const char* f = sqlite3_db_filename(db_, "main");
    return f && *f ? std::string(f) : std::string(":memory:");
}

void CppSQLite3DB::Raise(uint32_t code, const std::string& text, bool withStatement)
{
    // The interrupt the plug-in's stop or the statement's own reader asked
    // for, or a wait for a lock given up for it, is no error: the event log
    // notes it.
    if ((code == SQLITE_INTERRUPT || IsBusyCode(static_cast<int>(code))) && (IsDatabaseWorkInterrupted() || StopAsked()))
        throw ErrorList(code, XString(text) + " (stopping)", ErrorList::ToEventLog);
    throw ErrorList(code, text,
                    ErrorList::LogDetail{DbErrorContext(withStatement ? activeSql_ : std::string_view(), FileName())});
}

void CppSQLite3DB::RaiseAsErrorList(int code)
{
    NoteSqliteFailure(code);
    Raise(static_cast<uint32_t>(code), CppSQLite3Exception::ErrorCodeAsString(code));
}

void CppSQLite3DB::RaiseSqliteError(int rc)
{
    int code = rc & 0xff;
    const char* msg = db_ ? sqlite3_errmsg(db_) : "";
    // A file that is no database at all is reported as a corrupt one.
    if (code == SQLITE_NOTADB)
        code = SQLITE_CORRUPT;
    NoteSqliteFailure(code);
    Raise(static_cast<uint32_t>(code), std::string(CppSQLite3Exception::ErrorCodeAsString(code)) + ": " + (msg ? msg : ""));
}

int CppSQLite3DB::PrepareWithRetry(const char* sql, int len, const char** tail, sqlite3_stmt** out)
{
    for (;;) {
        sqlite3_stmt* stmt = nullptr;
        int rc = sqlite3_prepare_v2(db_, sql, len, &stmt, tail);
        if (rc == SQLITE_OK) {
            retries_ = 0;
            *out = stmt;
            return rc;
        }
        if (stmt)
            sqlite3_finalize(stmt);
        if (RetryWhenBusy(rc))
            continue;
        ++retries_;
        *out = nullptr;
        return rc;
    }
}

int CppSQLite3DB::Compile(const char* sql, int len, const char** tail, bool& cached, sqlite3_stmt** out)
{
    cached = false;
    *out = nullptr;
    const char* end = sql + len;
    if (!cache_.empty()) {
        auto it = cache_.find(std::string_view(sql, static_cast<size_t>(len)));
        if (it != cache_.end() && !sqlite3_stmt_busy(it->second)) {
            *tail = end;
            cached = true;
            retries_ = 0;
            *out = it->second;
            return SQLITE_OK;
        }
    }
    sqlite3_stmt* stmt = nullptr;
    int rc = PrepareWithRetry(sql, len, tail, &stmt);
    if (rc != SQLITE_OK)
        return rc;
    if (stmt && OnlyBlanksOrSemicolons(*tail, end)) {
        std::string key(sql, static_cast<size_t>(len));
        if (cache_.find(key) == cache_.end()) {
            if (cache_.size() >= kMaxCachedStatements) {
                // Drop one idle statement to make room.
                for (auto it = cache_.begin(); it != cache_.end(); ++it) {
                    if (!sqlite3_stmt_busy(it->second)) {
                        sqlite3_finalize(it->second);
                        cache_.erase(it);
                        break;
                    }
                }
            }
            if (cache_.size() < kMaxCachedStatements) {
                cache_.emplace(std::move(key), stmt);
                cached = true;
            }
        }
        *tail = end;
    }
    *out = stmt;
    return SQLITE_OK;
}

void CppSQLite3DB::ReleaseStatement(sqlite3_stmt* stmt, bool cached)
{
    if (!stmt)
        return;
    if (cached)
        sqlite3_reset(stmt);
    else
        sqlite3_finalize(stmt);
}

void CppSQLite3DB::BindAll(sqlite3_stmt* stmt, const SqlValue* values, size_t count, size_t& next)
{
    int params = sqlite3_bind_parameter_count(stmt);
    if (params == 0)
        return;
    if (next + static_cast<size_t>(params) > count)
        throw CppSQLite3Exception(SQLITE_RANGE, "Parameter count mismatch");
    for (int i = 1; i <= params; ++i) {
        const SqlValue& v = values[next++];
        int rc = SQLITE_OK;
        const char* what = "Error binding NULL param";
        switch (v.kind) {
        case SqlValue::Null:
            rc = sqlite3_bind_null(stmt, i);
            break;
        case SqlValue::Int:
            rc = sqlite3_bind_int64(stmt, i, v.i);
            what = "Error binding int param";
            break;
        case SqlValue::Double:
            rc = sqlite3_bind_double(stmt, i, v.d);
            what = "Error binding double param";
            break;
        case SqlValue::Text:
            // A non-null pointer also for an empty text, which must not become NULL.
            // The values outlive every step of the statement (they change only
            // when the next statement is bound), so SQLite need not copy them.
            rc = sqlite3_bind_text(stmt, i, v.s.data(), static_cast<int>(v.s.size()), SQLITE_STATIC);
            what = "Error binding string param";
            break;
        }
        if (rc != SQLITE_OK)
            throw CppSQLite3Exception(rc, what);
    }
}

int CppSQLite3DB::ExecDML(const std::string& sql)
{
    return ExecDML(sql, nullptr, 0);
}

namespace {
// Tells a host that counts them of a statement run on the simulator's thread.
void NoteSimThreadStatement(const std::string& sql)
{
    if (dbprobe::Listening() && CppSQLite3DB::OnSimulatorThread())
        dbprobe::SimThreadStatement(sql);
}

// Names the running statement for error lines while in scope.
class ActiveSql {
public:
    ActiveSql(std::string_view& slot, std::string_view sql) : slot_(slot), saved_(slot) { slot_ = sql; }
    ~ActiveSql() { slot_ = saved_; }
    ActiveSql(const ActiveSql&) = delete;
    ActiveSql& operator=(const ActiveSql&) = delete;

private:
    std::string_view& slot_;
    std::string_view saved_;
};
}  // namespace

int CppSQLite3DB::ExecDML(const std::string& sql, const SqlValue* values, size_t count)
{
    ActiveSql active(activeSql_, sql);
    NoteSimThreadStatement(sql);
    try {
        if (!db_)
            throw CppSQLite3Exception(CPPSQLITE_ERROR, "Database not open");
        HoldBackForSimulator();
        if (dbhook::BoundHookOn())
            dbhook::NotifyBoundStatement({sqlite3_db_filename(db_, "main"), db_, sql, values, count});
        const char* p = sql.c_str();
        const char* end = p + sql.size();
        size_t next = 0;
        int changes = 0;
        while (p < end) {
            const char* tail = end;
            bool cached = false;
            sqlite3_stmt* stmt = nullptr;
            activeSql_ = std::string_view(p, static_cast<size_t>(end - p));
            int prc = Compile(p, static_cast<int>(end - p), &tail, cached, &stmt);
            if (prc != SQLITE_OK)
                RaiseSqliteError(prc);
            activeSql_ = std::string_view(p, static_cast<size_t>(tail - p));
            if (!stmt) {
                if (tail <= p)
                    break;
                p = tail;
                continue;
            }
            try {
                BindAll(stmt, values, count, next);
                for (;;) {
                    int rc = sqlite3_step(stmt);
                    if (rc == SQLITE_ROW)
                        continue;
                    if (rc == SQLITE_DONE) {
                        retries_ = 0;
                        break;
                    }
                    sqlite3_reset(stmt);
                    if (RetryWhenBusy(rc))
                        continue;
                    ++retries_;
                    RaiseSqliteError(rc);
                }
                changes = sqlite3_changes(db_);
            } catch (...) {
                ReleaseStatement(stmt, cached);
                throw;
            }
            ReleaseStatement(stmt, cached);
            if (tail <= p)
                break;
            p = tail;
        }
        if (next != count)
            throw CppSQLite3Exception(SQLITE_RANGE, "Parameter count mismatch");
        return changes;
    } catch (const CppSQLite3Exception& e) {
        RaiseAsErrorList(e.GetErrorCode());
    }
}

CppSQLite3Query CppSQLite3DB::ExecQuery(const std::string& sql)
{
    return ExecQuery(sql, nullptr, 0);
}

CppSQLite3Query CppSQLite3DB::ExecQuery(const std::string& sql, const SqlValue* values, size_t count)
{
    ActiveSql active(activeSql_, sql);
    NoteSimThreadStatement(sql);
    if (!db_)
        throw CppSQLite3Exception(CPPSQLITE_ERROR, "Database not open");
    if (dbhook::BoundHookOn())
        dbhook::NotifyBoundStatement({sqlite3_db_filename(db_, "main"), db_, sql, values, count});
    try {
        const char* tail = nullptr;
        bool cached = false;
        sqlite3_stmt* stmt = nullptr;
        int prc = Compile(sql.c_str(), static_cast<int>(sql.size()), &tail, cached, &stmt);
        if (prc != SQLITE_OK) {
            int code = prc & 0xff;
            if (code == SQLITE_CORRUPT || code == SQLITE_NOTADB)
                RaiseSqliteError(prc);
            if (code == SQLITE_INTERRUPT)
                Raise(SQLITE_INTERRUPT, "SQLite: compile interrupted");
            Raise(2301141346u, "SQLite: No return from compile(...)");
        }
        if (!stmt)
            Raise(2301141346u, "SQLite: No return from compile(...)");
        try {
            size_t next = 0;
            BindAll(stmt, values, count, next);
            if (next != count)
                throw CppSQLite3Exception(SQLITE_RANGE, "Parameter count mismatch");
            for (;;) {
                int rc = sqlite3_step(stmt);
                // Read after the step: a cached statement is recompiled there
                // when the schema changed, and its column count with it.
                if (rc == SQLITE_ROW) {
                    retries_ = 0;
                    lastColumnCount_ = sqlite3_column_count(stmt);
                    return CppSQLite3Query(db_, stmt, false, !cached, cached);
                }
                if (rc == SQLITE_DONE || rc == SQLITE_OK) {
                    lastColumnCount_ = sqlite3_column_count(stmt);
                    return CppSQLite3Query(db_, stmt, true, !cached, cached);
                }
                sqlite3_reset(stmt);
                // A busy first step is retried like a busy compile (up to 41
                // waits of 0.5 s, never on the simulator thread) rather than
                // raised at once: a worker's read meets another connection's
                // write in progress, and its caller would otherwise lose the
                // read to a lock held for a moment.
                if (RetryWhenBusy(rc))
                    continue;
                int code = rc & 0xff;
                if (code == SQLITE_NOTADB)
                    code = SQLITE_CORRUPT;
                NoteSqliteFailure(code);
                Raise(static_cast<uint32_t>(code), std::string(CppSQLite3Exception::ErrorCodeAsString(code)) + ": " + sql,
                      false);
            }
        } catch (...) {
            ReleaseStatement(stmt, cached);
            throw;
        }
    } catch (const CppSQLite3Exception& e) {
        RaiseAsErrorList(e.GetErrorCode());
    }
}

CppSQLite3Statement CppSQLite3DB::CompileStatement(const std::string& sql)
{
    NoteSimThreadStatement(sql);
    if (!db_)
        throw CppSQLite3Exception(CPPSQLITE_ERROR, "Database not open");
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr);
    if (rc != SQLITE_OK)
        throw CppSQLite3Exception(rc & 0xff, std::string(sqlite3_errmsg(db_)));
    return CppSQLite3Statement(db_, stmt);
}

CppSQLite3Table CppSQLite3DB::GetTable(const std::string& sql)
{
    NoteSimThreadStatement(sql);
    if (!db_)
        throw CppSQLite3Exception(CPPSQLITE_ERROR, "Database not open");
    char** results = nullptr;
    int rows = 0;
    int cols = 0;
    char* err = nullptr;
    int rc = sqlite3_get_table(db_, sql.c_str(), &results, &rows, &cols, &err);
    if (rc != SQLITE_OK)
        throw CppSQLite3Exception(rc, err, true);
    return CppSQLite3Table(results, rows, cols);
}

int64_t CppSQLite3DB::LastRowId() const
{
    return db_ ? sqlite3_last_insert_rowid(db_) : 0;
}
