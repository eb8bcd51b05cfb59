#include "game/mission_maintenance.h"

#include <algorithm>
#include <atomic>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include <sqlite3.h>

#include "core/datacont.h"
#include "core/datacontlist.h"
#include "core/errorlist.h"
#include "core/job.h"
#include "core/ini.h"
#include "core/language.h"
#include "core/reset_registry.h"
#include "core/xdatetime.h"
#include "database/cppsqlite3.h"
#include "database/local_db_data.h"
#include "game/accounts_db_maintenance.h"
#include "game/aircraft_classes.h"
#include "game/aircraft_records.h"
#include "game/kept_events.h"
#include "game/airport_lookups.h"
#include "game/mission_queries.h"
#include "game/mission_type.h"
#include "game/session_state.h"
#include "game/shell_link.h"
#include "game/worker_callbacks.h"

namespace {

// Whether staging passes of the mission generator may publish status and
// progress; the only mutable state of this file.
std::atomic<bool> g_generator_status_enabled{false};

// Rolls back an open transaction of db while a failure unwinds; a failing
// rollback must not hide the first failure.
void RollbackQuietly(LocalDBData& db)
{
    try {
        db.Rollback();
    } catch (...) {
    }
}

// Runs work on w in one transaction; a failure rolls it back and passes on.
template <class F>
void InTransaction(LocalDBData& w, F&& work)
{
    w.BeginTrans();
    try {
        work();
        w.CommitTrans();
    } catch (...) {
        RollbackQuietly(w);
        throw;
    }
}

// Runs the statements with one parameter list in one transaction on w.
void InTransaction(LocalDBData& w, std::initializer_list<const char*> statements, const DataContList& params)
{
    InTransaction(w, [&] { mission_queries::RunStatements(w, statements, params); });
}

// Runs a statement group of the mission queries with params in one transaction on w.
void InTransaction(LocalDBData& w, void (*group)(LocalDBData&, const DataContList&), const DataContList& params)
{
    InTransaction(w, [&] { group(w, params); });
}

std::vector<XString> Column0Texts(LocalDBData& db)
{
    std::vector<XString> out;
    for (uint32_t row = 0; db.HasRow(row); ++row) {
        out.push_back(db.GetValue(0, static_cast<int32_t>(row)).GetString());
    }
    return out;
}

std::vector<uint32_t> Column0Ids(LocalDBData& db)
{
    std::vector<uint32_t> out;
    for (uint32_t row = 0; db.HasRow(row); ++row) {
        out.push_back(db.GetValue(0, static_cast<int32_t>(row)).GetUInt());
    }
    return out;
}

// Column 0 of row 0 as an unsigned number; 0 without a row or for NULL.
uint32_t FirstId(LocalDBData& db)
{
    if (!db.HasRow(0)) {
        return 0;
    }
    DataCont value = db.GetValue(0, 0);
    return value.IsNull() ? 0 : value.GetUInt();
}

// The active account (loaded when none is cached); 0 without one.
DataCont ActiveAccount() { return DataCont(G_WRAPPER::GetActAccount()); }

void Swap(const DataCont& account)
{
    LocalDBData a(GAME_DATA, true);

    // The maxima, the deletions, the renumbering and the copy are one
    // transaction: no other thread can take an id in between.
    a.BeginTrans();
    try {
        mission_queries::HighestMissionIdOfBoth(a);
        uint32_t maxMission = FirstId(a);
        mission_queries::HighestRequirementIdOfBoth(a);
        uint32_t maxReq = FirstId(a);
        mission_queries::DeleteMissionsBelowOrInStatus(a, MakeParamList({DataCont(2), DataCont(20)}));
        a.DoSQL("DELETE FROM ts_airline_route WHERE airline_id IN (SELECT airline_id FROM ts_airline ) ", nullptr,
                false);
        a.DoSQL("DELETE FROM ts_airline ", nullptr, false);

        mission_queries::StagedMissionIdsTaken(a);
        for (uint32_t old : Column0Ids(a)) {
            const uint32_t fresh = ++maxMission;
            mission_queries::RenumberStagedMission(a, MakeParamList({DataCont(fresh), DataCont(old)}));
        }
        mission_queries::StagedRequirementIdsTaken(a);
        for (uint32_t old : Column0Ids(a)) {
            const uint32_t fresh = ++maxReq;
            mission_queries::RenumberStagedRequirement(a, MakeParamList({DataCont(fresh), DataCont(old)}));
        }

        mission_queries::PublishStagedMissions(a, MakeParamList({account}));
        mission_queries::RunStatements(
            a,
            {"INSERT INTO ts_airline_route\t\tSELECT * FROM tt_airline_route WHERE airline_id IN (SELECT "
             "airline_id FROM tt_airline WHERE account_id = ?) ",
             "INSERT INTO ts_airline\t\t\tSELECT * FROM tt_airline WHERE account_id = ? "},
            MakeParamList({account}));
        mission_queries::DeleteStagedMissions(a);
        mission_queries::DeleteStagedRequirements(a);
        a.CommitTrans();
    } catch (...) {
        RollbackQuietly(a);
        throw;
    }

    XDateTime next;
    next.SetSeconds(next.GetSeconds() + 4 * 3600);
    global_set_ini_value("MISC", "next_load_data", DataCont(next));
}

void ClearExpired(bool clearAll)
{
    LocalDBData r(GAME_DATA, true);
    LocalDBData k(GAME_DATA, true);
    LocalDBData w(GAME_DATA, true);
    const XDateTime now;
    const DataCont account = ActiveAccount();

    std::vector<FBOListEntry> fbos;
    G_WRAPPER::GetFBOList(fbos, false, false);
    std::vector<XString> fboIcaos;
    for (const FBOListEntry& fbo : fbos) {
        fboIcaos.push_back(fbo.icao);
    }

    if (clearAll) {
        InTransaction(w,
                      {"DELETE FROM tt_airline_route WHERE airline_id IN (SELECT airline_id FROM tt_airline WHERE "
                       "account_id = ?) ",
                       "DELETE FROM tt_airline WHERE account_id = ? ",
                       "DELETE FROM ts_airline_route WHERE airline_id IN (SELECT airline_id FROM ts_airline WHERE "
                       "account_id = ?) ",
                       "DELETE FROM ts_airline WHERE account_id = ? "},
                      MakeParamList({account}));
    }

    std::vector<XString> planeIcaos;
    const auto addIcaos = [&](const std::vector<XString>& found) {
        for (const XString& icao : found) {
            if (std::find(planeIcaos.begin(), planeIcaos.end(), icao) == planeIcaos.end() &&
                std::find(fboIcaos.begin(), fboIcaos.end(), icao) == fboIcaos.end()) {
                planeIcaos.push_back(icao);
            }
        }
    };
    DataContList params = MakeParamList({account});
    r.DoSQL("SELECT act_icao FROM ts_planes_ownership INNER JOIN ts_planes ON ts_planes_ownership.plane_id = "
            "ts_planes.plane_id WHERE ts_planes_ownership.account_id = ? AND ts_planes.gesperrt = 0 ",
            &params, false);
    addIcaos(Column0Texts(r));
    params = MakeParamList({account});
    r.DoSQL("SELECT act_icao FROM tt_charter WHERE account_id = ? ", &params, false);
    addIcaos(Column0Texts(r));

    InTransaction(w, mission_queries::DeleteAccountMissionsInStatus, MakeParamList({DataCont(20), account}));

    std::set<uint32_t> protectedRoutes;
    for (const XString& icao : planeIcaos) {
        params = MakeParamList({DataCont(icao), DataCont(icao), DataCont(2), account});
        mission_queries::RouteIndexesTouching(r, &params);
        for (uint32_t row = 0; r.HasRow(row); ++row) {
            protectedRoutes.insert(r.GetValue(0, static_cast<int32_t>(row)).GetUInt());
        }
    }

    if (clearAll) {
        params = MakeParamList({DataCont(2), account});
        mission_queries::RouteIndexesBelowStatus(r, &params);
    } else {
        params = MakeParamList({DataCont(now), DataCont(2), account});
        mission_queries::ExpiredRouteIndexes(r, &params);
    }
    std::vector<uint32_t> candidates;
    for (uint32_t row = 0; r.HasRow(row); ++row) {
        candidates.push_back(r.GetValue(0, static_cast<int32_t>(row)).GetUInt());
    }
    for (uint32_t route : candidates) {
        if (protectedRoutes.count(route) != 0) {
            continue;
        }
        if (route > 1) {
            params = MakeParamList({DataCont(2), DataCont(20), DataCont(20), DataCont(route), account});
            mission_queries::RouteIndexInStatusWindow(k, &params);
            if (!k.HasRow(0)) {
                InTransaction(w, mission_queries::DeleteRouteMissions, MakeParamList({DataCont(route), account}));
            }
        } else if (clearAll) {
            InTransaction(w, mission_queries::DeleteUnroutedBelowStatus, MakeParamList({DataCont(2), account}));
        } else {
            InTransaction(w, mission_queries::DeleteUnroutedDueBefore,
                          MakeParamList({DataCont(now), DataCont(2), account}));
        }
    }
}

void ErasePendingOf(const DataCont& account, const AircraftData& aircraft)
{
    LocalDBData w(GAME_DATA, true);

    w.BeginTrans();
    try {
        mission_queries::DeleteMissionsOfTypeFromStatus(
            w, MakeParamList({DataCont(mission_type::MISS_SEARCH_RESCUE_MAX), DataCont(2)}));
        mission_queries::DeleteMissionsOfType(w, MakeParamList({DataCont(mission_type::FERRY_FLIGHT)}));
        mission_queries::RunStatements(w, {"DELETE FROM tb_flight WHERE flight_status < ? AND account_id = ? "},
                                       MakeParamList({DataCont(20), account}));
        mission_queries::DeleteAllLegs(w);

        // The staged ferry jobs are read whole before each is checked; the
        // reads run on the writing connection, inside its transaction.
        struct FerryJob {
            uint32_t mission_id;
            uint32_t plane_id;
        };
        std::vector<FerryJob> jobs;
        DataContList params = MakeParamList({account});
        mission_queries::AccountFerries(w, &params);
        for (uint32_t row = 0; w.HasRow(row); ++row) {
            jobs.push_back({w.GetValue(0, static_cast<int32_t>(row)).GetUInt(),
                            w.GetValue(1, static_cast<int32_t>(row)).GetUInt()});
        }
        for (const FerryJob& job : jobs) {
            params = MakeParamList({DataCont(job.mission_id), DataCont(job.plane_id),
                                    DataCont(mission_type::MISS_FERRY_JOB), account});
            mission_queries::MissionOfPlaneAndType(w, &params);
            if (!w.HasRow(0)) {
                mission_queries::DeleteFerryOfMission(
                    w, MakeParamList({DataCont(job.mission_id), DataCont(job.plane_id), account}));
            }
        }

        mission_queries::ReopenRequirementsInStatus(w, MakeParamList({DataCont(5), account}));
        mission_queries::ReturnMissionsInStatus(w, MakeParamList({DataCont(2), DataCont(5), account}));
        mission_queries::ReopenRequirementsBetween(w, MakeParamList({DataCont(2), DataCont(20), account}));
        mission_queries::ReturnMissionsBetween(w, MakeParamList({DataCont(2), DataCont(2), DataCont(20), account}));
        // Only the current aircraft's own row: other owners' and accounts'
        // aircraft of the same model keep their state.
        mission_queries::RunStatements(
            w,
            {"UPDATE ts_planes_ownership SET owner_status = ? WHERE plane_id = ? AND owner_id = ? AND "
             "account_id = ? "},
            MakeParamList({DataCont(2), DataCont(aircraft.plane_id), DataCont(aircraft.owner_id), account}));
        w.CommitTrans();
    } catch (...) {
        // Rolled back, not committed: a half reset would leave the legs
        // deleted while missions still count as being flown.
        RollbackQuietly(w);
        throw;
    }
}

void ErasePending() { ErasePendingOf(ActiveAccount(), G_WRAPPER::GetActAirplane()); }

bool FailedBusy()
{
    const int code = LastSqliteFailure();
    return code == SQLITE_BUSY || code == SQLITE_LOCKED;
}

// The swap with its flags (the generator's running flag is set by the
// caller); failures are logged. Any thread.
// With `keepRefused`, a swap refused by a busy database (after the
// connection's own waits and retries) keeps the staged set ready to be taken
// later. With `refill`, the emptied class caches are filled for that
// aircraft before the generator stops counting as running.
G_WRAPPER::MissionSwapOutcome SwapAndClear(const DataCont& account, const AircraftData* refill = nullptr,
                                           bool keepRefused = false)
{
    using G_WRAPPER::MissionSwapOutcome;
    MissionSwapOutcome outcome = MissionSwapOutcome::Done;
    ClearLastSqliteFailure();
    try {
        Swap(account);
    } catch (const ErrorList&) {
        outcome = FailedBusy() ? MissionSwapOutcome::Busy : MissionSwapOutcome::Failed;
    } catch (...) {
        error_log_write(2011052355u, global_get_text(1) + "SwapMissionData(...)");
        outcome = FailedBusy() ? MissionSwapOutcome::Busy : MissionSwapOutcome::Failed;
    }
    G_WRAPPER::ClearLegitCache();
    if (refill) G_WRAPPER::RefillLegitCache(*refill);
    if (!(keepRefused && outcome == MissionSwapOutcome::Busy)) G_WRAPPER::SetStagedDataReady(false);
    G_WRAPPER::ClearMissionGeneratorRunning();
    G_WRAPPER::SetEmployeeControlPending();
    return outcome;
}

// The swap started from the main window; taken by the take, dropped by the
// next start, waited for by the reset. Main thread.
Job<G_WRAPPER::MissionSwapOutcome> g_swap;

}  // namespace

namespace G_WRAPPER {

void SwapMissionData()
{
    SetMissionGeneratorRunning();
    SwapAndClear(ActiveAccount());
}

bool StartMissionSwap()
{
    if (g_swap.Running())
        return false;
    g_swap.Take();  // a finished swap nobody took
    // The account is read here: its cache is filled on this thread.
    const DataCont account = ActiveAccount();
    const AircraftData current = GetActAirplane();
    SetMissionGeneratorRunning();
    g_swap.Start([account, current](const JobStop&) {
        // The swap empties the class caches: filled here, not by the next draw.
        return SwapAndClear(account, &current, true);
    });
    return true;
}

std::optional<MissionSwapOutcome> TakeMissionSwapDone()
{
    return g_swap.Take();
}

void WaitForMissionSwap()
{
    g_swap.Wait();
    g_swap.Take();
}

void ClearExpiredMissions(bool clearAll)
{
    try {
        ClearExpired(clearAll);
    } catch (const ErrorList&) {
        throw;
    } catch (...) {
        throw ErrorList(2011060902u, global_get_text(1) + "ClearExpiredMissions(...)");
    }
}

void ErasePendingMissions()
{
    try {
        ErasePending();
    } catch (const ErrorList&) {
        throw;
    } catch (...) {
        throw ErrorList(2001292055u, global_get_text(1) + "CheckPendingMissions(...)");
    }
}

void FreePendingMissions(const AircraftData& aircraft)
{
    const int account = GetActAccount();
    KeptRecord record;
    record.what = "pending missions of company " + std::to_string(account) + " freed";
    record.key = "missions freed " + std::to_string(account);
    record.account = account;
    record.store = [account, aircraft] {
        try {
            ErasePendingOf(DataCont(account), aircraft);
        } catch (const ErrorList&) {
            throw;
        } catch (...) {
            throw ErrorList(2001292055u, global_get_text(1) + "CheckPendingMissions(...)");
        }
    };
    StoreOrKeep(std::move(record));
}

void ReloadDifficultyRelated(XWindow* window)
{
    try {
        LocalDBData w(GAME_DATA, true);
        // One transaction: a failure between the two deletions would leave
        // missions without their requirements.
        InTransaction(w, mission_queries::DeleteAccountMissions, MakeParamList({ActiveAccount()}));
        Seam<ShellStages>::Get().ReInitMissions(window);
        Seam<ShellWindows>::Get().CreateWindowByName("SplashScreen", 0, DataCont(), "");
    } catch (const ErrorList&) {
    } catch (...) {
        error_log_write(2008151552u, global_get_text(1) + "ReloadDifficultyRelated(...)");
    }
}

bool CheckIfHasMissionData()
{
    try {
        LocalDBData db(GAME_DATA, true);
        DataContList params = MakeParamList({DataCont(2)});
        mission_queries::CountMissionsBelowStatus(db, &params);
        return db.HasRow(0) && db.GetValue(0, 0).GetInt() >= 1;
    } catch (const ErrorList&) {
        return false;
    } catch (...) {
        error_log_write(2011052144u, global_get_text(1) + "CheckIfHasMissionData(...)");
        return false;
    }
}

bool CheckIfMissions()
{
    try {
        LocalDBData db(GAME_DATA, true);
        DataContList params = MakeParamList({ActiveAccount(), DataCont(2), DataCont(20)});
        mission_queries::AccountMissionsInStatusRange(db, &params);
        return db.HasRow(0);
    } catch (const ErrorList&) {
        return false;
    } catch (...) {
        error_log_write(2303212327u, global_get_text(1) + "CheckIfMissions(...)");
        return false;
    }
}

void SetMissionGeneratorFlag() { SetMissionGeneratorStatusEnabled(true); }

void SetMissionGeneratorStatusEnabled(bool on) { g_generator_status_enabled = on; }

bool IsMissionGeneratorStatusEnabled() { return g_generator_status_enabled; }

}  // namespace G_WRAPPER

namespace {
void generator_status_off() { G_WRAPPER::SetMissionGeneratorStatusEnabled(false); }
void generator_status_dirty(std::vector<std::string>& dirty) {
    if (G_WRAPPER::IsMissionGeneratorStatusEnabled()) dirty.emplace_back("generator status");
}
// Waits for a running swap: its transaction ends either way.
void swap_thread_stop() { G_WRAPPER::WaitForMissionSwap(); }
void swap_thread_dirty(std::vector<std::string>& dirty) {
    if (!g_swap.Idle()) dirty.emplace_back("mission swap thread");
}
}  // namespace
ZL_REGISTER_RESET("mission maintenance", ResetLayer::Game, generator_status_off, generator_status_dirty)
ZL_REGISTER_RESET_FIRST("mission swap", ResetLayer::Game, swap_thread_stop, swap_thread_dirty)
