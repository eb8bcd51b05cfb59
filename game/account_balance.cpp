#include "game/account_balance.h"

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "core/account_scope.h"
#include "core/catch_all.h"
#include "core/clock.h"
#include "core/datacontlist.h"
#include "core/ini.h"
#include "core/reset_registry.h"
#include "core/units.h"
#include "core/xdatetime.h"
#include "database/cppsqlite3.h"
#include "database/db_state.h"
#include "database/local_db_data.h"
#include "database/unit_of_work.h"
#include "game/account_queries.h"
#include "game/accounts_db_maintenance.h"
#include "game/aircraft_records.h"
#include "game/economy_port.h"
#include "game/pilot_levels.h"
#include "game/session_state.h"
#include "game/settings.h"
#include "game/shell_link.h"

namespace {

struct AccountBalanceState {
    // Account operations running now.
    std::atomic<int> busy{0};
    // Flight-hour caches (0.0 means empty), of the company active at the
    // change count they were filled at: a fill that read before a change
    // of company is not stored after it.
    std::mutex hoursMutex;
    double planeHours = 0.0;
    double heliHours = 0.0;
    int hoursAccount = 0;
    uint64_t hoursChange = 0;
    // Notices raised on worker threads, delivered on the simulator thread.
    std::atomic<double> pendingBalance{0.0};
    std::atomic<bool> balancePending{false};
    std::atomic<bool> hoursPending{false};
    // Game seconds the billing clock has not taken yet: a flight's, while
    // an account operation ran or its booking failed. Kept by the company
    // they came from and booked only to its clock.
    std::mutex heldMutex;
    std::map<int, double> heldSeconds;
};

AccountBalanceState g;

// The last balance read or booked and its company (0: none).
struct KnownBalance {
    std::mutex mutex;
    int account = 0;
    double euros = 0.0;
};
KnownBalance g_known;

// The longest a flight's booking waits for running account operations; its
// seconds are kept for the next advance of the clock after that.
constexpr int64_t kIdleWaitBoundNs = 30'000'000'000;
constexpr int64_t kIdlePollNs = 5'000'000;

void HoldSeconds(int account, double seconds)
{
    if (seconds == 0.0) return;
    std::lock_guard<std::mutex> lock(g.heldMutex);
    g.heldSeconds[account] += seconds;
}

// The seconds held for the company, no longer held.
double TakeHeldSeconds(int account)
{
    std::lock_guard<std::mutex> lock(g.heldMutex);
    const auto it = g.heldSeconds.find(account);
    if (it == g.heldSeconds.end()) return 0.0;
    const double held = it->second;
    g.heldSeconds.erase(it);
    return held;
}

bool AnySecondsHeld()
{
    std::lock_guard<std::mutex> lock(g.heldMutex);
    return !g.heldSeconds.empty();
}

// A worker thread queues; the simulator thread (or any thread before one is
// named) tells the shell at once.
bool MustQueue()
{
    return DbState().simulatorThread.load() != std::thread::id() && !CppSQLite3DB::OnSimulatorThread();
}

void NotifyBalance(double balance)
{
    if (MustQueue()) {
        g.pendingBalance.store(balance);
        g.balancePending.store(true);
        return;
    }
    Seam<ShellNotices>::Get().BalanceChanged(balance);
}

// The kept hours of the active company; 0.0 when none are kept (or the
// cache is busy: the simulator thread does not wait).
double KeptHours(bool heli)
{
    std::unique_lock<std::mutex> lock(g.hoursMutex, std::defer_lock);
    if (CppSQLite3DB::OnSimulatorThread()) {
        if (!lock.try_lock()) return 0.0;
    } else {
        lock.lock();
    }
    if (g.hoursChange != AccountChangeCount() || g.hoursAccount != G_WRAPPER::GetActAccountCached()) return 0.0;
    return heli ? g.heliHours : g.planeHours;
}

// Keeps hours of `account` read at the change count `change`; dropped when
// the company changed since.
void KeepHours(bool heli, double hours, int account, uint64_t change)
{
    std::unique_lock<std::mutex> lock(g.hoursMutex, std::defer_lock);
    if (CppSQLite3DB::OnSimulatorThread()) {
        if (!lock.try_lock()) return;
    } else {
        lock.lock();
    }
    if (change != AccountChangeCount() || account != G_WRAPPER::GetActAccountCached()) return;
    if (g.hoursChange != change || g.hoursAccount != account) {
        g.planeHours = 0.0;
        g.heliHours = 0.0;
        g.hoursChange = change;
        g.hoursAccount = account;
    }
    (heli ? g.heliHours : g.planeHours) = hours;
}

void ClearHours()
{
    std::lock_guard<std::mutex> lock(g.hoursMutex);
    g.planeHours = 0.0;
    g.heliHours = 0.0;
}

void NotifyFlightHours()
{
    if (MustQueue()) {
        g.hoursPending.store(true);
        return;
    }
    Seam<ShellNotices>::Get().FlightHoursChanged();
}

// The local time four hours back, an hour at a time.
XDateTime FourHoursBack()
{
    XDateTime t;
    for (int i = 0; i < 4; ++i) {
        const std::tm tm = t.ToLocal();
        t = XDateTime(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour - 1, tm.tm_min, tm.tm_sec);
    }
    return t;
}

}  // namespace

namespace G_WRAPPER {

AccountBusyScope::AccountBusyScope() { ++g.busy; }
AccountBusyScope::~AccountBusyScope() { --g.busy; }
bool IsAccountBusy() { return g.busy.load() > 0; }

void DeliverAccountNotices()
{
    if (g.balancePending.exchange(false)) Seam<ShellNotices>::Get().BalanceChanged(g.pendingBalance.load());
    if (g.hoursPending.exchange(false)) Seam<ShellNotices>::Get().FlightHoursChanged();
}

void ResetAccountBalanceState()
{
    g.busy.store(0);
    ClearHours();
    g.pendingBalance.store(0.0);
    g.balancePending.store(false);
    g.hoursPending.store(false);
    {
        std::lock_guard<std::mutex> lock(g.heldMutex);
        g.heldSeconds.clear();
    }
    std::lock_guard<std::mutex> lock(g_known.mutex);
    g_known.account = 0;
    g_known.euros = 0.0;
}

double ToDisplayCurrency(double euros)
{
    switch (GetCurrency()) {
        case 2: return global_round(global_eur_to_usd(euros), 2);
        case 3: return global_round(global_eur_to_gbp(euros), 2);
        default: return euros;
    }
}

double GetAccountAmout(bool convert)
{
    AccountBusyScope busy;
    return SwallowStyle(2105311519u, "GetAccountAmout(...)", 0.0,
                        [&] { return Economy().GetAccountAmout(convert); });
}

void NoteAccountBalance(int account, double euros)
{
    std::lock_guard<std::mutex> lock(g_known.mutex);
    g_known.account = account;
    g_known.euros = euros;
}

bool GetKnownAccountAmount(bool convert, double& out)
{
    // The economy's read swallows its failure: the thread's last database
    // failure tells a balance read from a failed one.
    ClearLastSqliteFailure();
    const double euros = GetAccountAmout(false);
    const int account = GetActAccountCached();
    double known = euros;
    if (LastSqliteFailure() == 0) {
        NoteAccountBalance(account, euros);
    } else {
        std::lock_guard<std::mutex> lock(g_known.mutex);
        if (g_known.account == 0 || g_known.account != account) return false;
        known = g_known.euros;
    }
    out = convert ? global_round(known * 1.14, 2) : known;
    return true;
}

double GetAccountAmoutRaw(bool) { return GetAccountAmout(false); }

double GetAccountAmountInCurrency(bool raw)
{
    const double euros = GetAccountAmout(false);
    return raw ? euros : ToDisplayCurrency(euros);
}

double UpdateAccountAmount(double delta)
{
    AccountBusyScope busy;
    // Inside a caller's unit a failure must undo the caller's booking too.
    const bool joined = UnitOfWork::IsActive(GAME_DATA);
    try {
        UnitOfWork unit(GAME_DATA);
        const uint64_t change = AccountChangeCount();
        const double balance = Economy().UpdateAccountAmount(delta);
        // A balance of the company that was active before a change is not shown.
        unit.AfterCommit([balance, change] {
            if (change == AccountChangeCount()) NotifyBalance(balance);
        });
        unit.Commit();
        return balance;
    } catch (const ErrorList&) {
        if (joined) throw;
    } catch (...) {
        ErrorList logged(2105311520u, global_get_text(1) + "UpdateAccountAmount(...)");
        if (joined) throw logged;
    }
    return 0.0;
}

void RefreshBalanceDisplay() { NotifyBalance(GetAccountAmountInCurrency(false)); }

void SetBalanceDisplay(double balance) { NotifyBalance(balance); }

void GetRatings(uint32_t* pilotpnts, uint32_t* pilotpntsFrom, uint32_t* contrpts, uint32_t* contrptsFrom)
{
    SwallowStyle(2003041251u, "GetRatings(...)", 0, [&] {
        LocalDBData db(GAME_DATA, true);
        DataContList params = MakeParamList({DataCont(GetActAccount())});
        account_queries::AccountPoints(db, &params);
        if (!db.HasRow(0)) return 0;
        uint32_t* outs[4] = {pilotpnts, pilotpntsFrom, contrpts, contrptsFrom};
        for (uint32_t col = 0; col < 4; ++col) {
            const DataCont value = db.GetValue(col, 0);
            if (outs[col]) *outs[col] = value.ConvertTo(DC_UINT).GetUInt();
        }
        return 0;
    });
}

void GetRatings(double* pilot, double* contr)
{
    AccountBusyScope busy;
    SwallowStyle(2105311528u, "GetRatings(...)", 0, [&] {
        Economy().GetRatings(pilot, contr);
        return 0;
    });
}

void UpdateAccountContrRating(uint32_t points, uint32_t pointsFrom)
{
    AccountBusyScope busy;
    RethrowStyle(2005102306u, "UpdateAccountContrRating(...)",
                 [&] { Economy().UpdateAccountContrRating(points, pointsFrom); });
}

double UpdateAccountPilotRating(uint32_t points, uint32_t pointsFrom)
{
    AccountBusyScope busy;
    return RethrowStyle(2005102305u, "UpdateAccountPilotRating(...)",
                        [&] { return Economy().UpdateAccountPilotRating(points, pointsFrom); });
}

double GetFlighthours(bool heli, bool cached)
{
    if (cached) {
        const double kept = KeptHours(heli);
        if (kept != 0.0) return kept;
    }
    // Taken before the read: a change of company meanwhile drops the fill.
    const uint64_t change = AccountChangeCount();
    const int account = GetActAccountCached();
    // A read inside this thread's open unit may see hours not yet committed.
    const bool inUnit = UnitOfWork::IsActive(GAME_DATA);
    AccountBusyScope busy;
    return SwallowStyle(2005102307u, "GetFlighthours(...)", 0.0, [&] {
        const double hours = Economy().GetFlighthours(heli);
        if (cached && !inUnit) KeepHours(heli, hours, account, change);
        return hours;
    });
}

double GetFBOFlighthours(XString icao)
{
    AccountBusyScope busy;
    return SwallowStyle(2105311520u, "GetFBOFlighthours(...)", 0.0,
                        [&] { return Economy().GetFBOFlighthours(icao); });
}

void UpdateFlighthours(double minutes)
{
    RethrowStyle(2005102304u, "UpdateFlighthours(...)", [&] {
        const AircraftData aircraft = GetActAirplane();
        const bool heli = aircraft.is_heli;
        const int32_t before = GetPilotLevel(heli, true);
        AccountBusyScope busy;
        Economy().UpdateFlighthours(minutes, heli);
        // Read on the caller's unit, not kept: the hours are not committed yet.
        const int32_t after = GetPilotLevel(heli, false);
        const bool levelUp = before != 0 && after != 0 && before != after;
        const uint64_t change = AccountChangeCount();
        // A booking that rolls back leaves the kept hours, the level flag and
        // the offer mark as they were.
        UnitOfWork::AfterCommitOrNow(GAME_DATA, [levelUp, change] {
            ClearHours();
            NotifyFlightHours();
            if (!levelUp || change != AccountChangeCount()) return;
            SetMainViewFlag(true);
            // The next mission offer is due at once.
            global_set_ini_value("MISC", "next_load_data", DataCont(FourHoursBack()));
        });
    });
}

double UpdateGameTime(double seconds)
{
    if (IsAccountBusy()) return seconds;
    const uint64_t changes = AccountChangeCount();
    const int account = GetActAccountCached();
    const double held = TakeHeldSeconds(account);
    const double total = seconds + held;
    if (total == 0.0) return 0.0;
    const bool booked = SwallowStyle(2105311521u, "UpdateGameTime(...)", false, [&] {
        // A period that ends bills everything due: all or nothing, so a
        // failed period end moves nothing and the seconds stay for the
        // next try, the overflow with them.
        UnitOfWork unit(GAME_DATA);
        Economy().UpdateGameTime(total);
        // The clock booked is the active company's: changed meanwhile, the
        // seconds stay with the company they came from.
        if (AccountChangeCount() != changes || GetActAccountCached() != account) {
            unit.Rollback();
            return false;
        }
        unit.Commit();
        return true;
    });
    if (booked) return 0.0;
    HoldSeconds(account, held);
    return seconds;
}

void BookFlightTime(double seconds)
{
    // The flight's company is the active one: no change is taken while a flight runs.
    HoldSeconds(GetActAccountCached(), seconds);
    // Never inside a write transaction: the threads that raise the flag may
    // wait for its lock.
    if (UnitOfWork::IsActive(GAME_DATA)) return;
    // A worker waits for the operations running elsewhere (they are short;
    // polled, as nothing tells when one ends); the simulator thread does not
    // wait, its next clock advance takes what stays held.
    if (!CppSQLite3DB::OnSimulatorThread()) {
        const int64_t until = zclock::SteadyNs() + kIdleWaitBoundNs;
        while (IsAccountBusy() && zclock::SteadyNs() < until) zclock::PauseNs(kIdlePollNs);
    }
    UpdateGameTime(0.0);
}

std::vector<std::pair<int, double>> HeldFlightSeconds()
{
    std::lock_guard<std::mutex> lock(g.heldMutex);
    return {g.heldSeconds.begin(), g.heldSeconds.end()};
}

int GetActPeriode()
{
    AccountBusyScope busy;
    return SwallowStyle(2105311524u, "GetActPeriode(...)", 0, [] { return Economy().GetActPeriode(); });
}

double GetActAbrechMinute()
{
    AccountBusyScope busy;
    return SwallowStyle(2105311525u, "GetActAbrechMinute(...)", 0.0,
                        [] { return Economy().GetActAbrechMinute(); });
}

void SetPeriode()
{
    RethrowStyle(200507u, "SetPeriode(...)", [] {
        const AircraftData aircraft = GetActAirplane();
        const int account = GetActAccount();
        const int period = GetActPeriode();
        const double minute = GetActAbrechMinute();
        LocalDBData db(GAME_DATA, true);
        DataContList params = MakeParamList({DataCont(period), DataCont(minute), DataCont(aircraft.plane_id),
                                             DataCont(account), DataCont(aircraft.owner_id)});
        db.DoSQL("UPDATE ts_planes_ownership SET per_id = ?, abrech_minutes = ? WHERE plane_id = ? AND account_id = "
                 "? AND owner_id = ? ",
                 &params, false);
    });
}

double GetBestandSum()
{
    return SwallowStyle(2202171030u, "GetBestandSum(...)", 0.0, [] {
        LocalDBData db(GAME_DATA, true);
        DataContList params = MakeParamList({DataCont(GetActAccountCached())});
        db.DoSQL("SELECT SUM(buying_sum) FROM ts_planes_ownership WHERE account_id = ? ", &params, false);
        return db.GetValue(0, 0).AsDouble();
    });
}

}  // namespace G_WRAPPER

namespace {
void balance_dirty(std::vector<std::string>& dirty)
{
    bool hours = false;
    {
        std::lock_guard<std::mutex> lock(g.hoursMutex);
        hours = g.planeHours != 0.0 || g.heliHours != 0.0;
    }
    bool known = false;
    {
        std::lock_guard<std::mutex> lock(g_known.mutex);
        known = g_known.account != 0;
    }
    if (g.busy != 0 || hours || g.pendingBalance != 0.0 || g.balancePending || g.hoursPending ||
        AnySecondsHeld() || known)
        dirty.emplace_back("account balance");
}
}  // namespace
ZL_REGISTER_RESET("account balance", ResetLayer::Game, G_WRAPPER::ResetAccountBalanceState, balance_dirty)

namespace {
// The kept hours and the notices not yet delivered are the old company's;
// the change sends the new company's balance after the resets.
void balance_follows_account(AccountChange)
{
    ClearHours();
    g.balancePending.store(false);
    g.pendingBalance.store(0.0);
    NotifyFlightHours();
}
}  // namespace
ZL_REGISTER_ACCOUNT_RESET("account balance", ResetLayer::Game, balance_follows_account)
