#include "database/statement_hook.h"

#include <atomic>
#include <mutex>

namespace dbhook {

namespace {

struct HookState {
    std::atomic<bool> on{false};
    std::atomic<bool> bound_on{false};
    std::mutex mutex;
    StatementHook hook;
    BoundStatementHook bound;
};

HookState& State() {
    static HookState state;
    return state;
}

}  // namespace

void SetStatementHook(StatementHook hook) {
    HookState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.on.store(static_cast<bool>(hook), std::memory_order_release);
    s.hook = std::move(hook);
}

void SetBoundStatementHook(BoundStatementHook hook) {
    HookState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.bound_on.store(static_cast<bool>(hook), std::memory_order_release);
    s.bound = std::move(hook);
}

void NotifyStatement(const std::string& sql) {
    HookState& s = State();
    if (!s.on.load(std::memory_order_acquire)) return;
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.hook) s.hook(sql);
}

bool BoundHookOn() { return State().bound_on.load(std::memory_order_acquire); }

void NotifyBoundStatement(const BoundStatement& statement) {
    HookState& s = State();
    if (!s.bound_on.load(std::memory_order_acquire)) return;
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.bound) s.bound(statement);
}

}  // namespace dbhook
