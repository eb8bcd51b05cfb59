#include "game/account_balance.h"

#include <atomic>
#include <mutex>
#include <memory>
#include <thread>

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
    // Flight-hour caches; 0.0 means empty.
    std::atomic<double> planeHours{0.0};
    std::atomic<double> heliHours{0.0};
    // Notices raised on worker threads, delivered on the simulator thread.
    std::atomic<double> pendingBalance{0.0};
    std::atomic<bool> balancePending{false};
    std::atomic<bool> hoursPending{false};
    // Game seconds the billing clock has not taken yet: a flight's, while
    // an account operation ran or its booking failed.
    std::atomic<double> heldSeconds{0.0};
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

void HoldSeconds(double seconds)
{
    double held = g.heldSeconds.load();
    while (!g.heldSeconds.compare_exchange_weak(held, held + seconds)) {
    }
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
    g.planeHours.store(0.0);
    g.heliHours.store(0.0);
    g.pendingBalance.store(0.0);
    g.balancePending.store(false);
    g.hoursPending.store(false);
    g.heldSeconds.store(0.0);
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
        const double balance = Economy().UpdateAccountAmount(delta);
        unit.AfterCommit([balance] { NotifyBalance(balance); });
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
    std::atomic<double>& cache = heli ? g.heliHours : g.planeHours;
    if (cached) {
        const double kept = cache.load();
        if (kept != 0.0) return kept;
    }
    AccountBusyScope busy;
    return SwallowStyle(2005102307u, "GetFlighthours(...)", 0.0, [&] {
        const double hours = Economy().GetFlighthours(heli);
        if (cached) cache.store(hours);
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
        g.planeHours.store(0.0);
        g.heliHours.store(0.0);
        Economy().UpdateFlighthours(minutes, heli);
        UnitOfWork::AfterCommitOrNow(GAME_DATA, [] { NotifyFlightHours(); });
        const int32_t after = GetPilotLevel(heli, true);
        if (before != 0 && after != 0 && before != after) {
            SetMainViewFlag(true);
            // The next mission offer is due at once.
            global_set_ini_value("MISC", "next_load_data", DataCont(FourHoursBack()));
        }
    });
}

double UpdateGameTime(double seconds)
{
    if (IsAccountBusy()) return seconds;
    const double held = g.heldSeconds.exchange(0.0);
    const double total = seconds + held;
    if (total == 0.0) return 0.0;
    const bool booked = SwallowStyle(2105311521u, "UpdateGameTime(...)", false, [&] {
        // A period that ends bills everything due: all or nothing, so a
        // failed period end moves nothing and the seconds stay for the
        // next try, the overflow with them.
        UnitOfWork unit(GAME_DATA);
        Economy().UpdateGameTime(total);
        unit.Commit();
        return true;
    });
    if (booked) return 0.0;
    HoldSeconds(held);
    return seconds;
}

void BookFlightTime(double seconds)
{
    HoldSeconds(seconds);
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
    if (g.busy != 0 || g.planeHours != 0.0 || g.heliHours != 0.0 || g.pendingBalance != 0.0 || g.balancePending ||
        g.hoursPending || g.heldSeconds != 0.0 || g_known.account != 0)
        dirty.emplace_back("account balance");
}
}  // namespace
ZL_REGISTER_RESET("account balance", ResetLayer::Game, G_WRAPPER::ResetAccountBalanceState, balance_dirty)
