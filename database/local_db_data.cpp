#include "database/local_db_data.h"

#include <exception>
#include <fstream>
#include <ios>

#include "core/errorlist.h"
#include "core/language.h"
#include "core/paths.h"
#include "database/db_state.h"
#include "database/unit_of_work.h"

std::string GetDBLabel(uint32_t kind)
{
    switch (kind) {
    case LOC_DATA: return "LOC";
    case GAME_DATA: return "GAME";
    case MPLY_DATA: return "MPLY";
    case INSTALL_DB: return "INSTALL";
    case USR_DATA: return "USR";
    case XP11_LOC_DATA: return "LOC";
    case SYNC_DATA: return "SYNC";
    default: return "";
    }
}

void LocalDBData::SetSqlLogDefault(bool on)
{
    DbState().sqlLogDefault = on;
}

LocalDBData::LocalDBData()
{
    sqlLogOn = IsSqlLogEnabled() || DbState().sqlLogDefault;
    uncaughtAtStart = std::uncaught_exceptions();
}

LocalDBData::LocalDBData(uint32_t kind, bool open)
{
    uncaughtAtStart = std::uncaught_exceptions();
    init(kind, open);
    transDepth = 0;
    stmtId = 0;
    stmtSeq = 0;
    schemaRetries = 0;
    sqlLogOn = IsSqlLogEnabled() || DbState().sqlLogDefault;
}

void LocalDBData::init(uint32_t kind, bool open)
{
    try {
        LeaveUnit();
        ReleaseConnection();
        ResetFor(kind);
        if (open) {
            if (!MakeConnection())
                return;
            try {
                EnsureOpen();
            } catch (const ErrorList&) {
                // Logged when made; the next statement opens again.
            }
        }
        rowCount = 0;
        colCount = 0;
        curRow = 0;
        rowsUsed = 0;
        colNames.clear();
    } catch (const std::ios_base::failure& e) {
        error_log_write(2004160219u, global_get_text(1) + " init(...) - " + e.what() + " : " + dbPath);
    } catch (const ErrorList&) {
    } catch (...) {
        error_log_write(2004160218u, global_get_text(1) + " init(...)" + " : " + dbPath);
    }
}

void LocalDBData::ResetFor(uint32_t kind)
{
    isOpen = false;
    failed = false;
    XString utf8;
    global_get_db_file_path(static_cast<int>(kind), utf8);
    dbPath = utf8;
    dbLabel = GetDBLabel(kind);
    inTrans = false;
    rowByRow = false;
}

void LocalDBData::LeaveUnit() noexcept
{
    if (!unitLink)
        return;
    // The connection is the unit's: no close, no stop flag left behind.
    if (db)
        db->StopWhen(nullptr);
    db = nullptr;
    unitLink.reset();
    isOpen = false;
}

bool LocalDBData::MakeConnection()
{
    LeaveUnit();
    if (auto unit = unit_of_work::ActiveFor(dbPath)) {
        ReleaseConnection();
        db = unit_of_work::Connection(*unit);
        unitLink = std::move(unit);
        isOpen = true;
        return true;
    }
    ReleaseConnection();
    idle_connections::FileId id;
    if (auto idle = idle_connections::Take(dbPath, id)) {
        db = idle.release();
        connPath = dbPath;
        fileId = id;
        noReuse = false;
        isOpen = true;
        return true;
    }
    db = new CppSQLite3DB();
    if (!FileExist(dbPath) && !CreatDBFile(dbPath)) {
        error_log_write(2009171219u, global_get_text(1) + " DB-File could not be created: - " + dbPath);
        failed = true;
        delete db;
        db = nullptr;
        return false;
    }
    return true;
}

bool LocalDBData::Open(uint32_t kind)
{
    try {
        ResetFor(kind);
        if (!MakeConnection())
            return false;
        return EnsureOpen();
    } catch (...) {
        return false;
    }
}

bool LocalDBData::EnsureOpen()
{
    if (failed || !db)
        return false;
    if (isOpen)
        return true;
    isOpen = db->Open(dbPath);
    connPath = dbPath;
    fileId = idle_connections::IdentityOf(dbPath);
    noReuse = false;
    return isOpen;
}

void LocalDBData::ReleaseConnection() noexcept
{
    // The cursor may hold a statement of the connection.
    query = CppSQLite3Query();
    if (!db || unitLink)
        return;
    std::unique_ptr<CppSQLite3DB> conn(db);
    db = nullptr;
    isOpen = false;
    try {
        if (conn->IsOpen() && !noReuse && !connPath.empty())
            idle_connections::Give(connPath, fileId, std::move(conn));
    } catch (...) {
    }
    noReuse = false;
    // A connection not kept closes with conn.
}

void LocalDBData::NoteConnectionState(const std::string& sql)
{
    size_t i = 0;
    while (i < sql.size() && static_cast<unsigned char>(sql[i]) <= ' ')
        ++i;
    auto startsWith = [&](const char* word) {
        size_t k = i;
        for (const char* w = word; *w; ++w, ++k) {
            if (k >= sql.size() || (sql[k] & ~0x20) != (*w & ~0x20))
                return false;
        }
        return true;
    };
    if (startsWith("PRAGMA") || startsWith("ATTACH") || startsWith("DETACH") || startsWith("CREATE TEMP"))
        noReuse = true;
}

void LocalDBData::Close()
{
    if (inTrans)
        Rollback();
    if (query.HasStatement())
        query.Finalize();
    // A unit's connection stays open for the unit; an own one goes back to
    // the thread's idle ones, and a later statement opens the file again.
    if (db && !unitLink) {
        ReleaseConnection();
        db = new CppSQLite3DB();
    }
}

LocalDBData::~LocalDBData()
{
    try {
        if (sqlLogOn && stmtId != 0)
            UnregisterStatement(stmtId);
        if (transDepth > 0) {
            if (std::uncaught_exceptions() > uncaughtAtStart)
                Rollback();
            while (transDepth > 0 && inTrans) {
                int before = transDepth;
                CommitTrans();
                if (transDepth == before)
                    break;
            }
        }
        if (query.HasStatement())
            query.Finalize();
    } catch (const ErrorList&) {
    } catch (const CppSQLite3Exception& e) {
        error_log_write(2004160208u, global_get_text(1) + " ~LocalDBData(...) - " + e.GetErrorMessage() + " : " + dbPath);
    } catch (...) {
        error_log_write(2004160208u, global_get_text(1) + " ~LocalDBData(...)" + " : " + dbPath);
    }
    try {
        // The cursor may hold a statement of the connection: release it first.
        query = CppSQLite3Query();
        GiveBackRows();
        LeaveUnit();
        ReleaseConnection();
    } catch (...) {
    }
}

bool LocalDBData::FileExist(std::string path)
{
    try {
        std::ifstream in(path, std::ios::in | std::ios::binary);
        bool ok = in.is_open();
        in.close();
        return ok;
    } catch (const std::ios_base::failure& e) {
        throw ErrorList(2004160219u, global_get_text(1) + " FileExist(...) - " + e.what() + " : " + dbPath);
    } catch (const ErrorList&) {
        throw;
    } catch (...) {
        throw ErrorList(2004160218u, global_get_text(1) + " FileExist(...)" + " : " + dbPath);
    }
}

bool LocalDBData::CreatDBFile(std::string path)
{
    try {
        if (path.empty())
            return false;
        std::ofstream out(path, std::ios::out | std::ios::binary | std::ios::app);
        bool ok = out.is_open();
        out.close();
        return ok;
    } catch (const std::ios_base::failure& e) {
        throw ErrorList(2004160210u, global_get_text(1) + " CreatDBFile(...) - " + e.what() + " : " + dbPath);
    } catch (const ErrorList&) {
        throw;
    } catch (...) {
        throw ErrorList(2004160209u, global_get_text(1) + " CreatDBFile(...)" + " : " + dbPath);
    }
}

int32_t LocalDBData::GetFieldCount()
{
    if (failed || !db)
        return 0;
    return db->GetLastColumnCount();
}
