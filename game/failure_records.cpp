#include "game/failure_records.h"

#include <vector>

#include "core/catch_all.h"
#include "core/datacontlist.h"
#include "core/xdatetime.h"
#include "database/local_db_data.h"
#include "game/accounts_db_maintenance.h"
#include "game/aircraft_records.h"
#include "game/failure_catalogue.h"
#include "game/kept_events.h"
#include "game/shell_link.h"

namespace G_WRAPPER {

namespace {

constexpr int kFailureModeInoperative = 6;
// Ids of the inspection's findings start above this.
constexpr uint32_t kFindingIdBase = 2000;

}  // namespace

void UpdateFailures(FailureFlags& flags, AircraftData& aircraft)
{
    if (aircraft.owner_id == 0) return;
    const int account = GetActAccount();
    for (const FailureCatalogueEntry& entry : kFailureCatalogue) {
        if (flags.flags[static_cast<size_t>(entry.slot)] < 1) continue;
        // Set in the simulator already: recorded for the aircraft and the
        // company of now, kept while the database is busy (and set again
        // should the aircraft reload meanwhile).
        KeptRecord record;
        record.what = "failure " + std::to_string(entry.code) + " of aircraft " + std::to_string(aircraft.plane_id);
        record.account = account;
        record.planeId = static_cast<uint32_t>(aircraft.plane_id);
        record.ownerId = aircraft.owner_id;
        record.failureCode = static_cast<int>(entry.code);
        const AircraftData owned = aircraft;
        const FailureCatalogueEntry e = entry;
        record.store = [owned, e, account] {
            SetFailureOf(e.text, owned, e.failure_type, e.repair_price, e.code, static_cast<uint32_t>(account));
        };
        StoreOrKeep(std::move(record));
    }
}

void SetFailure(XString failure, const AircraftData& aircraft, uint32_t failureType, double repairPrice,
                uint32_t code)
{
    SetFailureOf(failure, aircraft, failureType, repairPrice, code, static_cast<uint32_t>(GetActAccount()));
}

void SetFailureOf(XString failure, const AircraftData& aircraft, uint32_t failureType, double repairPrice,
                  uint32_t code, uint32_t account)
{
    RethrowStyle(2009071359u, "SetFailure(...)", [&] {
        if (aircraft.owner_id == 0) {
            return;
        }
        const uint32_t planeId = static_cast<uint32_t>(aircraft.plane_id);
        LocalDBData db(GAME_DATA, true);
        DataContList params =
            MakeParamList({DataCont(code), DataCont(planeId), DataCont(aircraft.owner_id), DataCont(account)});
        db.DoSQL("SELECT failure_id, status, failure_date FROM tb_planes_failures WHERE failure_id = ? AND "
                 "plane_id = ? AND owner_id = ? AND account_id = ? ORDER BY failure_date DESC ",
                 &params, false);
        if (db.HasRow(0)) {
            return;
        }
        InsertFailure(code, aircraft.owner_id, planeId, account, failure, repairPrice, failureType, 0, 0, 0, 0.0);
    });
}

void InsertFailure(uint32_t failureId, uint32_t ownerId, uint32_t planeId, uint32_t accountId, XString failure,
                   double repairPrice, uint32_t failureType, uint32_t conditionType, uint32_t status,
                   uint32_t failureIdx, double conditionValue)
{
    RethrowStyle(2109111257u, "InsertFailure(...)", [&] {
        LocalDBData db(GAME_DATA, true);
        if (failureId == 0) {
            db.DoSQL("SELECT MAX(failure_id) FROM tb_planes_failures WHERE failure_id > 2000 ", nullptr, false);
            const uint32_t highest = db.GetValue(0, 0).GetUInt();
            failureId = (highest > kFindingIdBase ? highest : kFindingIdBase) + 1;
        }
        const XDateTime now;
        DataContList row = MakeParamList({DataCont(failureId), DataCont(ownerId), DataCont(planeId),
                                          DataCont(accountId), DataCont(failure), DataCont(now),
                                          DataCont(repairPrice), DataCont(now), DataCont(failureType),
                                          DataCont(conditionType), DataCont(status), DataCont(failureIdx),
                                          DataCont(conditionValue)});
        db.DoSQL("INSERT INTO tb_planes_failures (failure_id, owner_id, plane_id, account_id, failure, failure_date, "
                 "repair_price, repair_date, failure_type, condition_type, status, failure_idx, condition_value) "
                 "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?) ",
                 &row, false);
    });
}

void ResetAirplaneFailures(AircraftData& rec)
{
    if (rec.owner_id == 0) return;
    // Failures set and not stored yet count as stored.
    for (int code : KeptFailureCodes(static_cast<uint32_t>(rec.plane_id), rec.owner_id))
        Seam<ShellAircraftSystems>::Get().SetSimFailureByCode(rec, code, kFailureModeInoperative, false);
    // The stored ones: read now, or once a busy database lets them be read
    // while the aircraft is still the current one.
    KeptRecord record;
    record.what = "stored failures of aircraft " + std::to_string(rec.plane_id) + " set again";
    record.key = "failures set again " + std::to_string(rec.plane_id) + " " + std::to_string(rec.owner_id);
    record.account = GetActAccount();
    const AircraftData loaded = rec;
    record.store = [loaded] {
        const AircraftData now = GetActAirplane();
        if (now.plane_id != loaded.plane_id || now.owner_id != loaded.owner_id) return;
        AircraftData target = loaded;
        ApplyStoredFailures(target);
    };
    StoreOrKeep(std::move(record));
}

void ApplyStoredFailures(AircraftData& rec)
{
    RethrowStyle(2009141133u, "ResetAirplaneFailures(...)", [&] {
        if (rec.owner_id == 0) {
            return;
        }
        std::vector<uint32_t> codes;
        {
            LocalDBData db(GAME_DATA, true);
            DataContList params =
                MakeParamList({DataCont(static_cast<uint32_t>(rec.plane_id)), DataCont(rec.owner_id)});
            db.DoSQL("SELECT DISTINCT failure_id FROM tb_planes_failures WHERE plane_id = ? AND owner_id = ? ",
                     &params, false);
            for (uint32_t row = 0; db.HasRow(row); ++row) {
                codes.push_back(db.GetValue(0, static_cast<int32_t>(row)).GetUInt());
            }
        }
        for (uint32_t code : codes) {
            Seam<ShellAircraftSystems>::Get().SetSimFailureByCode(rec, static_cast<int>(code),
                                                                  kFailureModeInoperative, false);
        }
    });
}

}  // namespace G_WRAPPER
