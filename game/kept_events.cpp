#include "game/kept_events.h"

#include <atomic>
#include <deque>
#include <thread>
#include <exception>
#include <string>

#include "core/clock.h"
#include "core/errorlist.h"
#include "core/reset_registry.h"
#include "database/cppsqlite3.h"
#include "database/db_state.h"
#include "database/unit_of_work.h"
#include "game/account_balance.h"
#include "game/flight_loops.h"
#include "game/settings.h"

namespace {

constexpr uint32_t kKeptRefused = 2612180501u;
constexpr uint32_t kKeptLostAtStop = 2612180502u;
// After a pass that met a busy database the next one waits this long: each
// try on the simulator thread may wait for the database briefly.
constexpr float kBusyRetrySeconds = 1.0f;
constexpr int64_t kStopPauseNs = 50'000'000;

struct KeptState {
    std::deque<G_WRAPPER::KeptRecord> records;
    std::atomic<uint64_t> attempts{0};
};

KeptState g_kept;

enum class KeptOutcome { Stored, Busy, Waits, Refused };

bool KeptBusyCode(int code) { return code == SQLITE_BUSY || code == SQLITE_LOCKED; }

KeptOutcome KeptAttempt(const G_WRAPPER::KeptRecord& r)
{
    // Inside a caller's unit its rollback would undo the record too.
    if (UnitOfWork::IsActive(GAME_DATA) || UnitOfWork::IsActive(LOC_DATA)) return KeptOutcome::Waits;
    if (r.activeCompanyOnly && r.account != G_WRAPPER::GetActAccountCached()) return KeptOutcome::Waits;
    ++g_kept.attempts;
    ClearLastSqliteFailure();
    try {
        r.store();
        return KeptOutcome::Stored;
    } catch (const ErrorList& e) {
        if (KeptBusyCode(static_cast<int>(e.GetErrorCode())) || KeptBusyCode(LastSqliteFailure())) return KeptOutcome::Busy;
    } catch (const std::exception& e) {
        error_log_write(kKeptRefused, "Zoltair: " + r.what + ": " + e.what());
    } catch (...) {
        if (KeptBusyCode(LastSqliteFailure())) return KeptOutcome::Busy;
    }
    error_log_write(kKeptRefused, "Zoltair: not stored, refused: " + r.what);
    return KeptOutcome::Refused;
}

// One pass; true when a busy database ended it.
bool KeptPass()
{
    for (auto it = g_kept.records.begin(); it != g_kept.records.end();) {
        // The record stays in the list while it is stored: a record kept
        // meanwhile (by its own store) goes behind it.
        const G_WRAPPER::KeptRecord record = *it;
        const size_t at = static_cast<size_t>(it - g_kept.records.begin());
        const KeptOutcome outcome = KeptAttempt(record);
        it = g_kept.records.begin() + static_cast<std::ptrdiff_t>(at);
        if (outcome == KeptOutcome::Busy) return true;
        if (outcome == KeptOutcome::Waits) {
            if (!record.activeCompanyOnly || record.account == G_WRAPPER::GetActAccountCached()) return false;
            ++it;  // another company's record: the active company's go on
            continue;
        }
        it = g_kept.records.erase(it);
    }
    return false;
}

void KeptSchedule(float delay)
{
    G_WRAPPER::RegisterFlightLoop(G_WRAPPER::KeptRecordsLoop, delay, nullptr);
}

}  // namespace

namespace G_WRAPPER {

bool StoreOrKeep(KeptRecord record)
{
    // A worker waits for the database itself and keeps nothing: the list
    // belongs to the simulator thread.
    if (DbState().simulatorThread.load() != std::thread::id() && !CppSQLite3DB::OnSimulatorThread()) {
        ++g_kept.attempts;
        try {
            record.store();
            return true;
        } catch (...) {
            error_log_write(kKeptRefused, "Zoltair: not stored: " + record.what);
            return false;
        }
    }
    if (!record.key.empty()) {
        for (KeptRecord& kept : g_kept.records) {
            if (kept.key == record.key) {
                kept = std::move(record);
                return true;
            }
        }
    }
    if (g_kept.records.empty()) {
        switch (KeptAttempt(record)) {
        case KeptOutcome::Stored: return true;
        case KeptOutcome::Refused: return false;
        case KeptOutcome::Busy:
        case KeptOutcome::Waits: break;
        }
    }
    g_kept.records.push_back(std::move(record));
    KeptSchedule(-1.0f);
    return true;
}

void OfferKeptRecords()
{
    if (g_kept.records.empty()) return;
    KeptPass();
    if (!g_kept.records.empty()) KeptSchedule(kBusyRetrySeconds);
}

float KeptRecordsLoop(float, float, int, void*)
{
    try {
        if (g_kept.records.empty()) return 0.0f;
        KeptPass();
        // What stays met a busy database or waits for its company.
        return g_kept.records.empty() ? 0.0f : kBusyRetrySeconds;
    } catch (...) {
        error_log_write(kKeptRefused, "Zoltair: KeptRecordsLoop(...)");
        return kBusyRetrySeconds;
    }
}

void StoreKeptRecordsAtStop(int64_t boundNs)
{
    const int64_t until = zclock::SteadyNs() + boundNs;
    // A flight's held seconds carry hours: the active company's are booked
    // to its clock with the kept records.
    const auto activeSecondsHeld = [] {
        for (const auto& [account, seconds] : HeldFlightSeconds())
            if (account == GetActAccountCached() && seconds != 0.0) return true;
        return false;
    };
    for (;;) {
        KeptPass();
        if (activeSecondsHeld()) UpdateGameTime(0.0);
        bool lasting = activeSecondsHeld();
        for (const KeptRecord& r : g_kept.records)
            lasting = lasting || (r.lasting && (!r.activeCompanyOnly || r.account == GetActAccountCached()));
        if (!lasting || zclock::SteadyNs() >= until) break;
        zclock::PauseNs(kStopPauseNs);
    }
    for (const KeptRecord& r : g_kept.records)
        error_log_write(kKeptLostAtStop, "Zoltair: not stored before the stop: " + r.what);
    for (const auto& [account, seconds] : HeldFlightSeconds())
        error_log_write(kKeptLostAtStop, "Zoltair: not stored before the stop: " + std::to_string(seconds) +
                                             " s of flight time of company " + std::to_string(account));
    g_kept.records.clear();
}

size_t KeptRecordCount() { return g_kept.records.size(); }

uint64_t KeptStoreAttempts() { return g_kept.attempts; }

std::vector<int> KeptFailureCodes(uint32_t planeId, uint32_t ownerId)
{
    std::vector<int> codes;
    for (const KeptRecord& r : g_kept.records)
        if (r.failureCode != 0 && r.planeId == planeId && r.ownerId == ownerId) codes.push_back(r.failureCode);
    return codes;
}

void ResetKeptRecords()
{
    UnregisterFlightLoopAll(KeptRecordsLoop);
    g_kept.records.clear();
    g_kept.attempts.store(0);
}

}  // namespace G_WRAPPER

namespace {
void kept_dirty(std::vector<std::string>& dirty)
{
    if (!g_kept.records.empty() || g_kept.attempts.load() != 0) dirty.emplace_back("kept records");
}
}  // namespace
ZL_REGISTER_RESET("kept records", ResetLayer::Game, G_WRAPPER::ResetKeptRecords, kept_dirty)
