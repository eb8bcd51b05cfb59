// The billing clock: 1200-minute periods per account in tb_abrech_periode,
// and the check that hands every item whose billing point has come to its
// periodic billing.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/catch_all.h"
#include "core/datacontlist.h"
#include "database/local_db_data.h"
#include "database/unit_of_work.h"
#include "game/account_balance.h"
#include "game/accounts_db_maintenance.h"
#include "game/economy/account_app.h"
#include "game/settings.h"

namespace {

constexpr double kPeriodMinutes = 1200.0;
constexpr uint32_t kBilling = 2003101655u;

// One row of a due-check selection: the item's key and its billing point.
struct DueRow {
    uint32_t key = 0;
    uint32_t key2 = 0;
    uint32_t period = 0;
    double minute = 0.0;
};

// Runs a selection whose columns are given by position (-1: absent).
std::vector<DueRow> Select(const char* sql, DataContList params, int keyCol, int key2Col, int minuteCol,
                           int periodCol)
{
    LocalDBData db(GAME_DATA, true);
    db.DoSQL(sql, &params, false);
    std::vector<DueRow> rows;
    for (uint32_t r = 0; db.HasRow(r); ++r) {
        const int32_t ri = static_cast<int32_t>(r);
        DueRow row;
        if (keyCol >= 0) row.key = db.GetValue(static_cast<uint32_t>(keyCol), ri).ConvertTo(DC_UINT).GetUInt();
        if (key2Col >= 0) row.key2 = db.GetValue(static_cast<uint32_t>(key2Col), ri).ConvertTo(DC_UINT).GetUInt();
        row.minute = std::min(db.GetValue(static_cast<uint32_t>(minuteCol), ri).AsDouble(), kPeriodMinutes);
        row.period = db.GetValue(static_cast<uint32_t>(periodCol), ri).ConvertTo(DC_UINT).GetUInt();
        rows.push_back(row);
    }
    return rows;
}

}  // namespace

void AccountApp::UpdateGameTime(double seconds) { UpdateAbrechPeriode(seconds / 60.0); }

void AccountApp::UpdateAbrechPeriode(double minutes)
{
    SwallowStyle(kBilling, "AbrechFBO(...)", 0, [&] {
        const uint32_t account = static_cast<uint32_t>(G_WRAPPER::GetActAccountCached());
        uint32_t period = 0;
        double actual = 0.0;
        {
            LocalDBData db(GAME_DATA, true);
            DataContList byAccount = MakeParamList({DataCont(account)});
            db.DoSQL("SELECT per_id FROM tb_abrech_periode WHERE account_id = ? ", &byAccount, false);
            if (!db.HasRow(0)) {
                SetNewPeriode(minutes);
                return 0;
            }
            DataContList active = MakeParamList({DataCont(0), DataCont(account)});
            db.DoSQL("SELECT per_id, per_act_minutes, per_minutes_from, per_minutes_to FROM tb_abrech_periode WHERE "
                     "per_status = ? AND account_id = ? ",
                     &active, false);
            if (!db.HasRow(0)) return 0;
            period = db.GetValue(0, 0).ConvertTo(DC_UINT).GetUInt();
            actual = db.GetValue(1, 0).AsDouble();
        }
        if (actual + minutes > kPeriodMinutes) {
            {
                LocalDBData db(GAME_DATA, true);
                DataContList full = MakeParamList({DataCont(1200), DataCont(period), DataCont(account)});
                db.DoSQL("UPDATE tb_abrech_periode SET per_act_minutes = ? WHERE per_id = ? AND account_id = ? ",
                         &full, false);
            }
            // Everything due up to the end of the period, with the clock at 1200.
            CheckAbrechPeriode();
            // Closing and opening the next period go together.
            UnitOfWork unit(GAME_DATA);
            {
                LocalDBData db(GAME_DATA, true);
                DataContList close = MakeParamList({DataCont(10), DataCont(period), DataCont(account)});
                db.DoSQL("UPDATE tb_abrech_periode SET per_status = ? WHERE per_id = ? AND account_id = ? ", &close,
                         false);
            }
            SetNewPeriode(actual + minutes - kPeriodMinutes);
            unit.Commit();
        } else {
            LocalDBData db(GAME_DATA, true);
            DataContList add = MakeParamList({DataCont(minutes), DataCont(0), DataCont(account)});
            db.DoSQL("UPDATE tb_abrech_periode SET per_act_minutes = per_act_minutes + ? WHERE per_status = ? AND "
                     "account_id = ? ",
                     &add, false);
        }
        return 0;
    });
}

double AccountApp::GetRemainingMinutes(uint32_t period, double minute)
{
    const int64_t p = GetActPeriode();
    const double m = GetActAbrechMinute();
    const int64_t f = period;
    if (f < p) return 0.0;
    if (f > p) return kPeriodMinutes - m + minute;
    return minute - m;
}

void AccountApp::CheckAbrechPeriode()
{
    RethrowStyle(kBilling, "AbrechFBO(...)", [&] {
        const uint32_t account = static_cast<uint32_t>(G_WRAPPER::GetActAccount());
        // Due: the point's period has passed, or no minutes are left to it.
        // The clock is read afresh for every row.
        const auto due = [&](const DueRow& row) { return GetRemainingMinutes(row.period, row.minute) <= 0.0; };
        const auto run = [&](const std::vector<DueRow>& rows, const std::function<void(const DueRow&)>& bill) {
            for (const DueRow& row : rows) {
                if (due(row)) bill(row);
            }
        };
        run(Select("SELECT abrech_minutes, per_id FROM ts_fbo WHERE main_fbo = 0 AND account_id = ? ",
                   MakeParamList({DataCont(account)}), -1, -1, 0, 1),
            [&](const DueRow&) { AbrechFBO(); });
        run(Select("SELECT empl_id, abrech_minutes, per_id FROM ts_employee WHERE account_id = ? AND (status = ? OR "
                   "status = ?) AND gesperrt = 1 ",
                   MakeParamList({DataCont(account), DataCont(10), DataCont(666)}), 0, -1, 1, 2),
            [&](const DueRow& row) { AbrechEmployee(row.key); });
        run(Select("SELECT empl_id, abrech_minutes, per_id FROM ts_employee WHERE account_id = ? AND status > ? AND "
                   "gesperrt = 0 ",
                   MakeParamList({DataCont(account), DataCont(0)}), 0, -1, 1, 2),
            [&](const DueRow& row) { AbrechEmployee(row.key); });
        run(Select("SELECT ts_planes_parking.abrech_minutes, ts_planes_parking.per_id, ts_planes_parking.plane_id, "
                   "ts_planes_parking.owner_id FROM ts_planes_parking INNER JOIN ts_planes_ownership ON "
                   "ts_planes_parking.owner_id = ts_planes_ownership.owner_id AND ts_planes_parking.plane_id = "
                   "ts_planes_ownership.plane_id AND ts_planes_parking.account_id = ts_planes_ownership.account_id "
                   "INNER JOIN ts_planes ON ts_planes_parking.plane_id = ts_planes.plane_id WHERE "
                   "ts_planes_parking.account_id = ? AND ts_planes_ownership.account_id = ? AND ts_planes.gesperrt = "
                   "0 ",
                   MakeParamList({DataCont(account), DataCont(account)}), 2, 3, 0, 1),
            [&](const DueRow& row) { AbrechParkingFees(row.key, row.key2); });
        run(Select("SELECT loan_id, abrech_minutes, per_id FROM tb_loans WHERE account_id = ? AND status = 10 ",
                   MakeParamList({DataCont(account)}), 0, -1, 1, 2),
            [&](const DueRow& row) { AbrechLoan(row.key); });
    });
}
