// A scoped unit of work on one database kind, bound to the thread that opens
// it: one connection and one write transaction (BEGIN IMMEDIATE). Every
// LocalDBData of that database opened on this thread while the unit lives runs
// on the unit's connection, and its own transactions become savepoints inside
// the unit. A unit opened inside a unit of the same database joins it.
//
// The outermost unit commits when it leaves scope normally (or on Commit()),
// then runs its after-commit actions; Rollback() or an exception leaving any
// joined unit rolls the whole unit back. Where both databases are written the
// location unit is opened first and the game unit inside it, so the game
// unit commits first and two threads take the locks in one order.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class CppSQLite3DB;

// The state the units of one database on one thread share.
struct UnitShared;

class UnitOfWork {
public:
    // Begins a unit on the database of kind, or joins this thread's open one.
    // Raises ErrorList when the database cannot be opened or locked.
    explicit UnitOfWork(uint32_t kind);
    // The same with the database of attachKind attached under schema (a fixed
    // name: letters, digits, "_") before the BEGIN, so that statements naming
    // that schema change both files in the one transaction. A unit that joins
    // an open one needs the attachment there already (else ErrorList).
    UnitOfWork(uint32_t kind, uint32_t attachKind, const std::string& schema);
    UnitOfWork(const UnitOfWork&) = delete;
    UnitOfWork& operator=(const UnitOfWork&) = delete;
    // Commits (outermost, normal exit; raises ErrorList when the commit fails
    // or a joined part failed), or rolls back while an exception unwinds.
    ~UnitOfWork() noexcept(false);

    // Outermost: commits now, then runs the after-commit actions; raises
    // ErrorList when SQLite refuses the commit (the unit is then rolled back)
    // or when a joined part failed or rolled back. Joined: nothing.
    void Commit();
    // Rolls the whole unit back: at once when outermost, at the outermost's
    // end when joined (the outermost then raises ErrorList). After-commit
    // actions are dropped.
    void Rollback();
    // Runs action after the outermost unit has committed; dropped when it
    // rolls back. An action that throws is logged and the next one runs.
    void AfterCommit(std::function<void()> action);

    bool IsJoined() const { return joined_; }

    // True while this thread has an open unit on the database of kind.
    static bool IsActive(uint32_t kind);
    // After the commit of this thread's unit on kind, or at once without one.
    static void AfterCommitOrNow(uint32_t kind, std::function<void()> action);

private:
    void Begin(uint32_t kind, const uint32_t* attachKind, const std::string& schema);
    void Finish();

    std::shared_ptr<UnitShared> shared_;
    bool joined_ = false;
    bool done_ = false;
    int uncaughtAtStart_ = 0;
};

namespace unit_of_work {

// This thread's open unit on the file at path, else null (LocalDBData).
std::shared_ptr<UnitShared> ActiveFor(const std::string& path);
CppSQLite3DB* Connection(UnitShared& unit);
// A fresh savepoint number of the unit.
int NextSavepoint(UnitShared& unit);

}  // namespace unit_of_work
