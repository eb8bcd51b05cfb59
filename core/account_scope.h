// State that belongs to the active company. Every change of the active
// company (a switch, a restore, the first company founded, the account set
// at the start) ends in one call of ResetAccountStates(), which resets
// every entry registered here; each file that keeps such state registers
// its reset once, where the state is declared, with
// ZL_REGISTER_ACCOUNT_RESET. Work that reads company state before a wait
// and stores it after takes AccountChangeCount() first and stores nothing
// when the count has moved meanwhile.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/reset_registry.h"

// What made the active company change.
enum class AccountChange : int {
    Switch = 0,   // another of the player's companies made active
    Restore,      // the company replaced by a server copy
    Founded,      // the first company founded
    Start,        // the company set at the start of the game
};

struct AccountResetEntry {
    const char* name;
    ResetLayer layer;
    void (*reset)(AccountChange why);
    int rank;
};

// Adds a reset run at every change of the active company; returns true so
// it can initialise a static.
bool RegisterAccountReset(const char* name, ResetLayer layer, void (*reset)(AccountChange), int rank = 0);

// The registered resets in the order ResetAccountStates() runs them: top
// layer first (windows before the caches they read), then by rank, then in
// the order of registration.
std::vector<AccountResetEntry> RegisteredAccountResets();

// Counts the change up (before any reset runs, so a fill that read before
// it stores nothing), then runs every registered reset. A reset that
// throws is logged and the rest still run.
void ResetAccountStates(AccountChange why);

// How many changes of the active company this run has seen.
uint64_t AccountChangeCount();

#define ZL_REGISTER_ACCOUNT_RESET(name, layer, reset)                                                 \
    namespace {                                                                                        \
    [[maybe_unused]] const bool ZL_RESET_CAT(zl_account_reset_registered_, __COUNTER__) =              \
        RegisterAccountReset(name, layer, reset);                                                      \
    }
