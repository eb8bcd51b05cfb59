// A process-wide hook that the statement execution calls once for every
// statement it runs (each SELECT, each data-changing statement, each retry).
// Off by default; tests switch it on to count or inspect statements.
//
// A second hook, the bound hook, sees every text the connection layer runs
// (transaction control included) with its bound values and the connection,
// so that a run can be captured and replayed. Both cost one atomic load
// while off.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "database/cppsqlite3.h"

namespace dbhook {

// Receives the statement text as it is run (values bound, not inlined).
using StatementHook = std::function<void(const std::string& sql)>;

// One text run by a connection: the database file, an id of the connection
// (stable while it is open), the text (possibly several statements) and
// the values bound to its parameters in order.
struct BoundStatement {
    const char* file;
    const void* connection;
    const std::string& sql;
    const SqlValue* values;
    size_t count;
};
using BoundStatementHook = std::function<void(const BoundStatement& statement)>;

// Installs the hook for every thread; an empty hook switches it off. The
// hook runs on the thread of the statement and must not run statements
// itself or install another hook.
void SetStatementHook(StatementHook hook);
// The same for the bound hook.
void SetBoundStatementHook(BoundStatementHook hook);

// Called by the statement execution; does nothing while no hook is set.
void NotifyStatement(const std::string& sql);

// Called by the connection layer: true while a bound hook is set.
bool BoundHookOn();
void NotifyBoundStatement(const BoundStatement& statement);

}  // namespace dbhook
