#include "plugin/broadcasts.h"

#include <cstddef>
#include <vector>

#include "plugin/entry_guards.h"
#include "plugin/startup_chain.h"
#include "plugin/window_registry.h"
#include "ui/window.h"

namespace {

// Tells the windows one by one; the end of the list is read again after each.
template <class F>
void EachWindow(const GuardSite& site, F&& tell) {
    RunGuarded(site, [&] {
        for (size_t i = 0;; ++i) {
            const std::vector<XWindow*> list = WindowListSnapshot();
            if (i >= list.size()) break;
            tell(list[i]);
        }
    });
}

}  // namespace

bool IsNoReInitRunning() { return !StartupChain().chain_active; }

void g_flight_hour_change_msg() {
    EachWindow(guard_sites::kFlightHourChange, [](XWindow* w) { w->OnFlightHourChange(); });
}

void g_balance_change_msg(double balance) {
    if (!IsGameStarted()) return;
    EachWindow(guard_sites::kBalanceChange, [balance](XWindow* w) { w->OnBalanceChange(balance); });
}

void g_account_change_msg() {
    EachWindow(guard_sites::kAccountChange, [](XWindow* w) { w->OnAccountChange(); });
}
