#include "game/mission_maintenance.h"

#include <algorithm>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "core/datacontlist.h"
#include "core/errorlist.h"
#include "core/language.h"
#include "core/xdatetime.h"
#include "database/local_db_data.h"
#include "game/accounts_db_maintenance.h"
#include "game/settings.h"

namespace {

// Runs the statements with one parameter list in one transaction on w.
void InTransaction(LocalDBData& w, std::initializer_list<const char*> statements, const DataContList& params)
{
    w.BeginTrans();
    try {
        for (const char* sql : statements) {
            DataContList copy = params;
            w.DoSQL(sql, &copy, false);
        }
        w.CommitTrans();
    } catch (...) {
        w.Rollback();
        throw;
    }
}

std::vector<XString> Column0Texts(LocalDBData& db)
{
    std::vector<XString> out;
    for (uint32_t row = 0; db.HasRow(row); ++row) {
        out.push_back(db.GetValue(0, static_cast<int32_t>(row)).GetString());
    }
    return out;
}

void ClearExpired(bool clearAll)
{
    LocalDBData r(GAME_DATA, true);
    LocalDBData k(GAME_DATA, true);
    LocalDBData w(GAME_DATA, true);
    const XDateTime now;
    const DataCont account(G_WRAPPER::GetActAccount());

    DataContList params = MakeParamList({account});
    r.DoSQL("SELECT icao FROM ts_fbo WHERE account_id = ? ", &params, false);
    const std::vector<XString> fboIcaos = Column0Texts(r);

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
    params = MakeParamList({account});
    r.DoSQL("SELECT act_icao FROM ts_planes_ownership INNER JOIN ts_planes ON ts_planes_ownership.plane_id = "
            "ts_planes.plane_id WHERE ts_planes_ownership.account_id = ? AND ts_planes.gesperrt = 0 ",
            &params, false);
    addIcaos(Column0Texts(r));
    params = MakeParamList({account});
    r.DoSQL("SELECT act_icao FROM tt_charter WHERE account_id = ? ", &params, false);
    addIcaos(Column0Texts(r));

    InTransaction(w,
                  {"DELETE FROM tb_missions_req WHERE mission_id IN (SELECT mission_id FROM tb_missions WHERE status "
                   "= ? AND account_id = ? )",
                   "DELETE FROM tb_missions WHERE status = ? AND account_id = ? "},
                  MakeParamList({DataCont(20), account}));

    std::set<uint32_t> protectedRoutes;
    for (const XString& icao : planeIcaos) {
        params = MakeParamList({DataCont(icao), DataCont(icao), DataCont(2), account});
        r.DoSQL("SELECT route_idx FROM tb_missions WHERE (icao_from = ? OR icao_to = ?) AND status < ? AND "
                "account_id = ? ",
                &params, false);
        for (uint32_t row = 0; r.HasRow(row); ++row) {
            protectedRoutes.insert(r.GetValue(0, static_cast<int32_t>(row)).GetUInt());
        }
    }

    if (clearAll) {
        params = MakeParamList({DataCont(2), account});
        r.DoSQL("SELECT route_idx FROM tb_missions WHERE status < ? AND account_id = ? GROUP BY route_idx ", &params,
                false);
    } else {
        params = MakeParamList({DataCont(now), DataCont(2), account});
        r.DoSQL("SELECT route_idx FROM tb_missions WHERE date_to < ? AND status < ? AND account_id = ? GROUP BY "
                "route_idx ",
                &params, false);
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
            k.DoSQL("SELECT DISTINCT route_idx FROM tb_missions WHERE status >= ? AND (status < ? OR status > ?) AND "
                    "route_idx = ? AND account_id = ? ORDER BY route_idx ",
                    &params, false);
            if (!k.HasRow(0)) {
                InTransaction(w,
                              {"DELETE FROM tb_missions_req WHERE mission_id IN (SELECT mission_id FROM tb_missions "
                               "WHERE route_idx = ? AND account_id = ?)",
                               "DELETE FROM tb_missions WHERE route_idx = ? AND account_id = ? "},
                              MakeParamList({DataCont(route), account}));
            }
        } else if (clearAll) {
            InTransaction(w,
                          {"DELETE FROM tb_missions_req WHERE mission_id IN (SELECT mission_id FROM tb_missions WHERE "
                           "route_idx <= 1 AND status < ? AND account_id = ?) ",
                           "DELETE FROM tb_missions WHERE route_idx <= 1 AND status < ? AND account_id = ? "},
                          MakeParamList({DataCont(2), account}));
        } else {
            InTransaction(w,
                          {"DELETE FROM tb_missions_req WHERE mission_id IN (SELECT mission_id FROM tb_missions WHERE "
                           "route_idx <= 1 AND date_to < ? AND status < ? AND account_id = ?) ",
                           "DELETE FROM tb_missions WHERE route_idx <= 1 AND date_to < ? AND status < ? AND "
                           "account_id = ? "},
                          MakeParamList({DataCont(now), DataCont(2), account}));
        }
    }
}

}  // namespace

namespace G_WRAPPER {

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

bool ErasePendingMissions() { return false; }

bool CheckIfMissions() { return false; }

bool CheckIfHasMissionData() { return false; }

void SetMissionGeneratorFlag() {}

}  // namespace G_WRAPPER
