#include "core/account_scope.h"

#include <algorithm>
#include <atomic>
#include <mutex>

#include "core/catch_all.h"

namespace {

struct AccountRegistry {
    std::mutex mutex;
    std::vector<AccountResetEntry> entries;
};

AccountRegistry& registry() {
    static AccountRegistry r;
    return r;
}

// Not reset at the plug-in's stop: a count only ever grows, so a fill that
// began before a stop cannot match a count after it.
std::atomic<uint64_t> g_changes{0};

}  // namespace

bool RegisterAccountReset(const char* name, ResetLayer layer, void (*reset)(AccountChange), int rank) {
    AccountRegistry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    for (const AccountResetEntry& e : r.entries)
        if (e.reset == reset) return true;
    r.entries.push_back({name, layer, reset, rank});
    return true;
}

std::vector<AccountResetEntry> RegisteredAccountResets() {
    std::vector<AccountResetEntry> out;
    {
        AccountRegistry& r = registry();
        std::lock_guard<std::mutex> lock(r.mutex);
        out = r.entries;
    }
    std::stable_sort(out.begin(), out.end(), [](const AccountResetEntry& a, const AccountResetEntry& b) {
        if (a.layer != b.layer) return static_cast<int>(a.layer) > static_cast<int>(b.layer);
        return a.rank < b.rank;
    });
    return out;
}

void ResetAccountStates(AccountChange why) {
    g_changes.fetch_add(1, std::memory_order_acq_rel);
    for (const AccountResetEntry& e : RegisteredAccountResets())
        SwallowStyle(2612150701u, e.name, false, [&] {
                e.reset(why);
                return true;
            });
}

uint64_t AccountChangeCount() { return g_changes.load(std::memory_order_acquire); }
