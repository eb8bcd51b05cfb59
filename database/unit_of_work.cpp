#include "database/unit_of_work.h"

#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

#include "core/error_codes.h"
#include "core/errorlist.h"
#include "core/language.h"
#include "core/paths.h"
#include "database/cppsqlite3.h"
#include <sqlite3.h>

struct UnitShared {
    std::string path;
    CppSQLite3DB db;
    int savepoints = 0;
    // Schemas attached before the BEGIN.
    std::vector<std::string> schemas;
    // A joined part rolled back or failed: the outermost rolls back.
    bool rollbackOnly = false;
    std::vector<std::function<void()>> afterCommit;
};

namespace {

// This thread's open units, one per database file.
thread_local std::vector<std::shared_ptr<UnitShared>> t_units;

std::string PathOf(uint32_t kind)
{
    XString utf8;
    global_get_db_file_path(static_cast<int>(kind), utf8);
    return utf8;
}

std::shared_ptr<UnitShared> Find(const std::string& path)
{
    for (const auto& u : t_units) {
        if (u->path == path)
            return u;
    }
    return nullptr;
}

void Forget(const std::shared_ptr<UnitShared>& unit)
{
    std::erase(t_units, unit);
}

// Rolls back what SQLite still holds open; never raises.
void RollbackQuietly(UnitShared& unit) noexcept
{
    try {
        sqlite3* h = unit.db.Handle();
        if (h && !sqlite3_get_autocommit(h))
            unit.db.ExecDML("ROLLBACK;");
    } catch (const ErrorList&) {
        // Logged where raised.
    } catch (...) {
    }
}

}  // namespace

namespace unit_of_work {

std::shared_ptr<UnitShared> ActiveFor(const std::string& path)
{
    return t_units.empty() ? nullptr : Find(path);
}

CppSQLite3DB* Connection(UnitShared& unit)
{
    return &unit.db;
}

int NextSavepoint(UnitShared& unit)
{
    return ++unit.savepoints;
}

}  // namespace unit_of_work

UnitOfWork::UnitOfWork(uint32_t kind) : uncaughtAtStart_(std::uncaught_exceptions())
{
    Begin(kind, nullptr, std::string());
}

UnitOfWork::UnitOfWork(uint32_t kind, uint32_t attachKind, const std::string& schema)
    : uncaughtAtStart_(std::uncaught_exceptions())
{
    const bool plain = !schema.empty() && std::all_of(schema.begin(), schema.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
    if (!plain)
        throw ErrorList(error_code::kUnitAttachRefused, "UnitOfWork: schema name refused: " + schema);
    Begin(kind, &attachKind, schema);
}

void UnitOfWork::Begin(uint32_t kind, const uint32_t* attachKind, const std::string& schema)
{
    const std::string path = PathOf(kind);
    shared_ = Find(path);
    if (shared_) {
        joined_ = true;
        if (attachKind && std::find(shared_->schemas.begin(), shared_->schemas.end(), schema) ==
                              shared_->schemas.end())
            throw ErrorList(error_code::kUnitAttachMissing,
                            "UnitOfWork: the open unit has no schema " + schema + " : " + path);
        return;
    }
    auto unit = std::make_shared<UnitShared>();
    unit->path = path;
    unit->db.Open(path);
    try {
        if (attachKind) {
            // SQLite refuses ATTACH inside a transaction.
            const SqlValue file = SqlValue::OfText(PathOf(*attachKind));
            unit->db.ExecDML("ATTACH DATABASE ? AS " + schema, &file, 1);
            unit->schemas.push_back(schema);
        }
        // The write lock at once: two units never wait on each other's upgrade.
        unit->db.ExecDML("BEGIN IMMEDIATE TRANSACTION;");
    } catch (...) {
        unit->db.Close();
        throw;
    }
    t_units.push_back(unit);
    shared_ = std::move(unit);
}

UnitOfWork::~UnitOfWork() noexcept(false)
{
    const bool unwinding = std::uncaught_exceptions() > uncaughtAtStart_;
    if (joined_) {
        if (unwinding)
            shared_->rollbackOnly = true;
        return;
    }
    if (done_)
        return;
    if (unwinding) {
        RollbackQuietly(*shared_);
        Finish();
        return;
    }
    Commit();
}

void UnitOfWork::Finish()
{
    done_ = true;
    Forget(shared_);
}

void UnitOfWork::Commit()
{
    if (joined_ || done_)
        return;
    if (shared_->rollbackOnly) {
        RollbackQuietly(*shared_);
        Finish();
        throw ErrorList(error_code::kUnitPartFailed,
                        global_get_text(1) + "UnitOfWork::Commit() - rolled back : " + shared_->path);
    }
    try {
        shared_->db.ExecDML("COMMIT;");
    } catch (...) {
        RollbackQuietly(*shared_);
        Finish();
        throw;
    }
    Finish();
    std::vector<std::function<void()>> actions;
    actions.swap(shared_->afterCommit);
    for (auto& action : actions) {
        try {
            action();
        } catch (const ErrorList&) {
            // Logged where raised.
        } catch (...) {
            error_log_write(error_code::kUnitAfterCommit, global_get_text(1) + "UnitOfWork::Commit()");
        }
    }
}

void UnitOfWork::Rollback()
{
    if (done_)
        return;
    shared_->afterCommit.clear();
    if (joined_) {
        shared_->rollbackOnly = true;
        return;
    }
    RollbackQuietly(*shared_);
    Finish();
}

void UnitOfWork::AfterCommit(std::function<void()> action)
{
    if (!done_)
        shared_->afterCommit.push_back(std::move(action));
}

bool UnitOfWork::IsActive(uint32_t kind)
{
    return !t_units.empty() && Find(PathOf(kind)) != nullptr;
}

void UnitOfWork::AfterCommitOrNow(uint32_t kind, std::function<void()> action)
{
    if (auto unit = t_units.empty() ? nullptr : Find(PathOf(kind))) {
        unit->afterCommit.push_back(std::move(action));
        return;
    }
    action();
}
