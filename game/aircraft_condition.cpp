#include "game/aircraft_condition.h"

#include <cmath>
#include <string>

#include "core/catch_all.h"
#include "core/clock.h"
#include "core/datacontlist.h"
#include "core/error_codes.h"
#include "core/errorlist.h"
#include "core/language.h"
#include "core/random.h"
#include "core/reset_registry.h"
#include "core/units.h"
#include "core/xdatetime.h"
#include "database/local_db_data.h"
#include "database/unit_of_work.h"
#include "game/accounts_db_maintenance.h"
#include "game/aircraft_queries.h"
#include "game/aircraft_records.h"
#include "game/economy_port.h"
#include "game/invoice_entry_points.h"
#include "game/kept_events.h"
#include "game/posting_mode.h"
#include "game/settings.h"
#include "game/shell_link.h"

namespace G_WRAPPER {

namespace {

constexpr int kSystems = 6;
constexpr double kMaxCondition = 99.0;
// Systems at or below this condition wear towards a failure roll.
constexpr double kWearLimit = 60.0;
constexpr int64_t kTickNs = 1200LL * 1000000000LL;
// A countdown this close to 0 has run out: thirds taken off a whole number
// of hours do not add up to exactly 0.
constexpr double kRunOut = 1e-9;
// Failure statuses.
constexpr int kFound = 1;
constexpr int kRepaired = 2;
constexpr int kInvoiced = 3;

const char* const kConditionColumns[kSystems] = {"cond_powerplant", "cond_controls", "cond_gear",
                                                 "cond_cabin",      "cond_fuselage", "cond_electric"};
const char* const kCountdownColumns[kSystems] = {"powerplant_h", "controls_h", "gear_h",
                                                 "cabin_h",      "fuselage_h", "electric_h"};

// The aircraft being flown; simulator thread only.
struct ConditionState {
    std::array<double, kSystems> condition{};
    std::array<double, kSystems> countdown{};
    int64_t lastTickNs = 0;
    // The last load of the aircraft could not read the countdowns: they are
    // read before the clock ticks again.
    bool unread = false;
    bool operator==(const ConditionState&) const = default;
};

ConditionState g;

bool ValidSystem(uint32_t system) { return system >= 1 && system <= kSystems; }

bool FailuresLeftToRep() { return IsRepActive() && !IsRepFailuresEnabled(); }

// The six conditions (and, with countdowns, the six countdowns) of the
// current aircraft; a missing row reads as 0.0. Any thread.
void ReadCondition(std::array<double, kSystems>& condition, std::array<double, kSystems>* countdowns)
{
    const AircraftData aircraft = GetActAirplane();
    LocalDBData db(GAME_DATA, true);
    DataContList params = MakeParamList({DataCont(static_cast<uint32_t>(aircraft.plane_id)),
                                         DataCont(aircraft.owner_id), DataCont(GetActAccount())});
    db.DoSQL("SELECT cond_powerplant, cond_controls, cond_gear, cond_cabin, cond_fuselage, cond_electric, "
             "powerplant_h, controls_h, gear_h, cabin_h, fuselage_h, electric_h FROM ts_planes_condition WHERE "
             "plane_id = ? AND owner_id = ? AND account_id = ? ",
             &params, false);
    for (int i = 0; i < kSystems; ++i) {
        condition[i] = (db.GetValue(static_cast<uint32_t>(i), 0)).AsDouble();
    }
    if (countdowns) {
        for (int i = 0; i < kSystems; ++i) {
            (*countdowns)[i] = (db.GetValue(static_cast<uint32_t>(kSystems + i), 0)).AsDouble();
        }
    }
}

void LoadCondition(bool countdowns) { ReadCondition(g.condition, countdowns ? &g.countdown : nullptr); }

// Lowers the countdown to the cap of the condition.
void CapCountdown(double condition, double& countdown)
{
    const double cap = condition <= 10.0   ? 3.0
                       : condition <= 20.0 ? 5.0
                       : condition <= 30.0 ? 8.0
                       : condition <= 40.0 ? 10.0
                       : condition <= 50.0 ? 15.0
                       : condition <= 60.0 ? 25.0
                                           : 100.0;
    if (countdown >= cap) countdown = cap;
}

void WriteCountdown(uint32_t system, double countdown, uint32_t planeId, uint32_t ownerId, int account)
{
    LocalDBData db(GAME_DATA, true);
    DataContList params =
        MakeParamList({DataCont(countdown), DataCont(planeId), DataCont(ownerId), DataCont(account)});
    db.DoSQL(std::string("UPDATE ts_planes_condition SET ") + kCountdownColumns[system - 1] +
                 " = ? WHERE plane_id = ? AND owner_id = ? AND account_id = ? ",
             &params, false);
}

// Both forms of the repair after the status change to repaired: restore the
// conditions of the repaired condition failures, invoice, delete what the
// invoice closed.
void RestoreAndInvoice(LocalDBData& db, uint32_t planeId, uint32_t ownerId, uint32_t account)
{
    for (uint32_t row = 0; db.HasRow(row); ++row) {
        const int32_t r = static_cast<int32_t>(row);
        const int failureType = db.GetValue(0, r).GetInt();
        const bool isRep = db.GetValue(3, r).GetInt() != 0;
        if (failureType == 3 && (!isRep || IsRepFailuresEnabled())) {
            SetCondition(db.GetValue(1, r).GetUInt(), planeId, ownerId, account, db.GetValue(2, r).AsDouble());
        }
    }
    BuchEKRepair(planeId, ownerId);
    LocalDBData del(GAME_DATA, true);
    DataContList invoiced = MakeParamList({DataCont(kInvoiced)});
    aircraft_queries::DeleteFailuresInStatus(del, &invoiced);
}

void MarkNotWorking(AircraftData& aircraft, bool AircraftData::*flag, uint32_t code, const char* text,
                    const char* sql)
{
    aircraft.*flag = false;
    UpdateActAirplane([flag](AircraftData& a) { a.*flag = false; });
    // Kept while the database is busy: the model's data stays unusable.
    const uint32_t planeId = static_cast<uint32_t>(aircraft.plane_id);
    KeptRecord record;
    record.what = std::string(text) + " for aircraft " + std::to_string(planeId);
    record.key = std::string(text) + " " + std::to_string(planeId);
    record.account = GetActAccountCached();
    const std::string statement = sql;
    record.store = [code, text, planeId, statement] {
        RethrowStyle(code, text, [&] {
            LocalDBData db(GAME_DATA, true);
            DataContList params = MakeParamList({DataCont(planeId)});
            db.DoSQL(statement, &params, false);
        });
    };
    StoreOrKeep(std::move(record));
}

}  // namespace

void CheckCondition()
{
    RethrowStyle(2109072239u, "SetAirplaneCondition(...)", [&] {
        if (ActOwnerId() != 0) {
            LoadCondition(false);
        }
    });
}

void SetAirplaneCondition(double elapsed)
{
    try {
        TakeAirplaneCondition(ReadAirplaneCondition(elapsed));
        g.unread = false;
    } catch (...) {
        // Not read (a busy database): the countdowns are unknown, not 0, and
        // the clock reads them before its next tick.
        g.unread = true;
        throw;
    }
}

ConditionAfterLeg ReadAirplaneCondition(double elapsed)
{
    ConditionAfterLeg out;
    RethrowStyle(2109072239u, "SetAirplaneCondition(...)", [&] {
        if (!GetEnableXPlaneFailures() || FailuresLeftToRep()) {
            return;
        }
        ReadCondition(out.condition, elapsed <= 0.0 ? &out.countdown : nullptr);
        out.loaded = true;
        for (uint32_t system = 1; system <= kSystems; ++system) {
            if (out.condition[system - 1] <= kWearLimit) {
                SetConditionFailureTrigger(out.condition[system - 1], out.countdown[system - 1], system);
            }
        }
    });
    return out;
}

void TakeAirplaneCondition(const ConditionAfterLeg& values)
{
    g.countdown = values.countdown;
    if (values.loaded) g.condition = values.condition;
}

void UpdateConditionClock(AircraftData&)
{
    if (ActOwnerId() == 0 || Seam<ShellSimData>::Get().IsSimPaused()) return;
    if (IsRepActive() && GetRepDisableMaintenance()) return;
    if (!IsMaintenanceEnabled(true) || !GetEnableXPlaneFailures() || FailuresLeftToRep()) return;
    const int64_t now = zclock::SteadyNs();
    if (now - g.lastTickNs < kTickNs) return;
    if (g.unread) {
        try {
            SetAirplaneCondition(0.0);
        } catch (const ErrorList&) {
            return;  // logged; still unknown: no tick yet
        }
    }
    for (int i = 0; i < kSystems; ++i) {
        if (g.condition[i] <= kWearLimit) {
            g.countdown[i] += -1.0 / 3.0;
        }
    }
    TriggerConditionFailure();
    g.lastTickNs = now;
}

void TriggerConditionFailure()
{
    for (uint32_t system = 1; system <= kSystems; ++system) {
        double& countdown = g.countdown[system - 1];
        if (countdown > kRunOut) continue;
        const double condition = g.condition[system - 1];
        const int n = GetFailureChance(condition);
        const int a = global_get_random(1, n);
        const int b = global_get_random(1, n);
        countdown = 100.0;
        KeepCountdown(condition, countdown, system);
        if (a == b) {
            AircraftData aircraft = GetActAirplane();
            Seam<ShellAircraftSystems>::Get().SetRandomFailure(static_cast<int>(system), aircraft);
        }
        return;
    }
}

void SetConditionFailureTrigger(double condition, double& countdown, uint32_t system)
{
    RethrowStyle(2109072239u, "SetConditionFailureTrigger(...)", [&] {
        if (!ValidSystem(system)) {
            return;
        }
        CapCountdown(condition, countdown);
        const AircraftData aircraft = GetActAirplane();
        WriteCountdown(system, countdown, static_cast<uint32_t>(aircraft.plane_id), aircraft.owner_id,
                       GetActAccount());
    });
}

void KeepCountdown(double condition, double& countdown, uint32_t system)
{
    if (!ValidSystem(system)) return;
    CapCountdown(condition, countdown);
    const AircraftData aircraft = GetActAirplane();
    const uint32_t planeId = static_cast<uint32_t>(aircraft.plane_id);
    const uint32_t ownerId = aircraft.owner_id;
    const int account = GetActAccount();
    const double value = countdown;
    KeptRecord record;
    record.what = std::string(kCountdownColumns[system - 1]) + " of aircraft " + std::to_string(planeId) + " (" +
                  std::to_string(value) + ")";
    // A newer countdown of the system replaces one still kept.
    record.key = "countdown " + std::to_string(planeId) + " " + std::to_string(ownerId) + " " +
                 std::to_string(account) + " " + std::to_string(system);
    record.account = account;
    record.store = [system, value, planeId, ownerId, account] {
        RethrowStyle(2109072239u, "SetConditionFailureTrigger(...)",
                     [&] { WriteCountdown(system, value, planeId, ownerId, account); });
    };
    StoreOrKeep(std::move(record));
}

void SetCondition(uint32_t system, uint32_t planeId, uint32_t ownerId, uint32_t accountId, double delta)
{
    RethrowStyle(2109152028u, "SetCondition(...)", [&] {
        if (!ValidSystem(system)) {
            return;
        }
        const std::string column = kConditionColumns[system - 1];
        LocalDBData db(GAME_DATA, true);
        DataContList key = MakeParamList({DataCont(planeId), DataCont(ownerId), DataCont(accountId)});
        db.DoSQL("SELECT " + column + " FROM ts_planes_condition WHERE plane_id = ? AND owner_id = ? AND "
                 "account_id = ? ",
                 &key, false);
        const double value = std::fmin(kMaxCondition, db.GetValue(0, 0).AsDouble() + delta);
        DataContList params =
            MakeParamList({DataCont(value), DataCont(planeId), DataCont(ownerId), DataCont(accountId)});
        db.DoSQL("UPDATE ts_planes_condition SET " + column + " = ? WHERE plane_id = ? AND owner_id = ? AND "
                 "account_id = ? ",
                 &params, false);
    });
}

bool RepairFailure(uint32_t planeId, uint32_t ownerId, uint32_t failureId)
{
    return RethrowStyle(2010251256u, "RepairFailure(...)", [&] {
        const uint32_t account = static_cast<uint32_t>(GetActAccount());
        UnitOfWork unit(GAME_DATA);
        LocalDBData db(GAME_DATA, true);
        DataContList find = MakeParamList(
            {DataCont(failureId), DataCont(ownerId), DataCont(planeId), DataCont(account), DataCont(kFound)});
        db.DoSQL("SELECT failure_type, condition_type, condition_value, is_rep FROM tb_planes_failures INNER JOIN "
                 "ts_planes ON ts_planes.plane_id = tb_planes_failures.plane_id WHERE failure_id = ? AND owner_id = "
                 "? AND tb_planes_failures.plane_id = ? AND account_id = ? AND status = ? ",
                 &find, false);
        if (!db.HasRow(0)) {
            return false;
        }
        LocalDBData update(GAME_DATA, true);
        DataContList repaired = MakeParamList({DataCont(kRepaired), DataCont(XDateTime()), DataCont(failureId),
                                               DataCont(ownerId), DataCont(planeId), DataCont(account)});
        update.DoSQL("UPDATE tb_planes_failures SET status = ?, repair_date = ? WHERE failure_id = ? AND owner_id = "
                     "? AND plane_id = ? AND account_id = ? ",
                     &repaired, false);
        RestoreAndInvoice(db, planeId, ownerId, account);
        unit.Commit();
        return true;
    });
}

bool RepairFailure(uint32_t planeId, uint32_t ownerId)
{
    return RethrowStyle(2010251256u, "RepairFailure(...)", [&] {
        const uint32_t account = static_cast<uint32_t>(GetActAccount());
        UnitOfWork unit(GAME_DATA);
        LocalDBData update(GAME_DATA, true);
        DataContList repaired = MakeParamList({DataCont(kRepaired), DataCont(XDateTime()), DataCont(ownerId),
                                               DataCont(planeId), DataCont(account), DataCont(kFound)});
        update.DoSQL("UPDATE tb_planes_failures SET status = ?, repair_date = ? WHERE owner_id = ? AND plane_id = ? "
                     "AND account_id = ? AND status = ? ",
                     &repaired, false);
        LocalDBData db(GAME_DATA, true);
        DataContList find =
            MakeParamList({DataCont(ownerId), DataCont(planeId), DataCont(account), DataCont(kRepaired)});
        db.DoSQL("SELECT failure_type, condition_type, condition_value, is_rep FROM tb_planes_failures INNER JOIN "
                 "ts_planes ON ts_planes.plane_id = tb_planes_failures.plane_id WHERE owner_id = ? AND "
                 "tb_planes_failures.plane_id = ? AND account_id = ? AND status = ? ",
                 &find, false);
        RestoreAndInvoice(db, planeId, ownerId, account);
        unit.Commit();
        return true;
    });
}

bool RepairFailure(const XString& description, double amountUsd)
{
    if (!std::isfinite(amountUsd)) {
        ErrorList refused(error_code::kRepRepairAmountRefused,
                          global_get_text(1) + "RepairFailure(...): amount " + std::to_string(amountUsd));
        return false;
    }
    // A repair is a charge of its cost whichever sign the sender gave it:
    // the invoice takes a change of the balance, a cost negative. The
    // aircraft and the company are those of the report.
    const double amount = -global_round(global_usd_to_eur(std::fabs(amountUsd)), 2);
    const AircraftData aircraft = GetActAirplane();
    KeptRecord record;
    record.what = "repair " + description + " of aircraft " + std::to_string(aircraft.plane_id) + " (" +
                  std::to_string(amount) + ")";
    record.account = GetActAccount();
    record.activeCompanyOnly = true;
    record.lasting = true;
    record.store = [aircraft, description, amount] {
        RethrowStyle(2006230051u, "BuchEKFineAltitude(...)", [&] {
            UnitOfWork unit(GAME_DATA);
            Economy().BuchEKRepair(airport_location(), aircraft, description, amount, posting::kBook);
            LocalDBData db(GAME_DATA, true);
            DataContList invoiced = MakeParamList({DataCont(kInvoiced)});
            aircraft_queries::DeleteFailuresInStatus(db, &invoiced);
            unit.Commit();
        });
    };
    return StoreOrKeep(std::move(record));
}

int32_t CheckStoredFailures(uint32_t planeId, uint32_t ownerId)
{
    int32_t last = 0;
    SwallowStyle(2006030119u, "SetParkingData(...)", 0, [&] {
        LocalDBData db(GAME_DATA, true);
        DataContList params = MakeParamList({DataCont(planeId), DataCont(ownerId)});
        db.DoSQL("SELECT failure_type FROM tb_planes_failures WHERE plane_id = ? AND owner_id = ? ", &params, false);
        for (uint32_t row = 0; db.HasRow(row) && last != 2; ++row) {
            last = db.GetValue(0, static_cast<int32_t>(row)).GetInt();
        }
        return 0;
    });
    return last;
}

bool InspectionNeedet(const AircraftData& aircraft)
{
    double remaining = 0.0;
    return InspectionNeedet(aircraft, remaining);
}

bool InspectionNeedet(const AircraftData& aircraft, double& remaining)
{
    if (IsRepActive() && !IsRepAnnualEnabled()) {
        return false;
    }
    return SwallowStyle(2010261156u, "InspectionNeedet(...)", false, [&] {
        LocalDBData db(GAME_DATA, true);
        DataContList params = MakeParamList({DataCont(static_cast<uint32_t>(aircraft.plane_id)),
                                             DataCont(aircraft.owner_id), DataCont(GetActAccount())});
        db.DoSQL("SELECT flighthours, last_annual FROM ts_planes_ownership WHERE plane_id = ? AND owner_id = ? AND "
                 "account_id = ? ",
                 &params, false);
        if (!db.HasRow(0)) {
            return false;
        }
        const double d = db.GetValue(0, 0).AsDouble() / 60.0 - db.GetValue(1, 0).AsDouble();
        const double elapsed = std::trunc(d) + std::trunc(global_get_two_decimals(d) / 60.0);
        remaining = 100.0 - elapsed;
        return remaining < -10.0;
    });
}

void SetApDoorNotWorking(AircraftData& aircraft)
{
    MarkNotWorking(aircraft, &AircraftData::doors_working, 2005141830u, "SetApDoorNotWorking(...)",
                   "UPDATE ts_planes SET doors_working = 0 WHERE plane_id = ? ");
}

void SetApFuelNotWorking(AircraftData& aircraft)
{
    MarkNotWorking(aircraft, &AircraftData::fuel_working, 2005141832u, "SetApFuelNotWorking(...)",
                   "UPDATE ts_planes SET fuel_working = 0 WHERE plane_id = ? ");
}

void SetApWeightNotWorking(AircraftData& aircraft)
{
    MarkNotWorking(aircraft, &AircraftData::weight_working, 2005141831u, "SetApWeightNotWorking(...)",
                   "UPDATE ts_planes SET weight_working = 0 WHERE plane_id = ? ");
}

std::array<double, 6> GetConditionValues() { return g.condition; }
std::array<double, 6> GetConditionCountdowns() { return g.countdown; }

void ResetAircraftConditionState() { g = ConditionState{}; }

}  // namespace G_WRAPPER

namespace {
void condition_dirty(std::vector<std::string>& dirty) { CheckPristine(dirty, "condition", G_WRAPPER::g); }
}  // namespace
ZL_REGISTER_RESET("aircraft condition", ResetLayer::Game, G_WRAPPER::ResetAircraftConditionState, condition_dirty)
