// A process-wide hook that the statement execution calls once for every
// statement it runs (each SELECT, each data-changing statement, each retry).
// Off by default; tests switch it on to count or inspect statements.
#pragma once

#include <functional>
#include <string>

namespace dbhook {

// Receives the statement text as it is run (values bound, not inlined).
using StatementHook = std::function<void(const std::string& sql)>;

// Installs the hook for every thread; an empty hook switches it off. The
// hook runs on the thread of the statement and must not run statements
// itself or install another hook.
void SetStatementHook(StatementHook hook);

// Called by the statement execution; does nothing while no hook is set.
void NotifyStatement(const std::string& sql);

}  // namespace dbhook
