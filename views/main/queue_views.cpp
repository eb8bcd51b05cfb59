#include "views/main/queue_views.h"

#include "core/errorlist.h"
#include "core/language.h"
#include "core/units.h"
#include "database/local_db_data.h"
#include "game/accounts_db_maintenance.h"
#include "game/aircraft_records.h"
#include "game/airport_lookups.h"
#include "game/payload_fuel.h"
#include "game/settings.h"
#include "core/clock.h"
#include "game/mission_queries.h"
#include "ui/colors.h"
#include "views/main/contract_rules.h"
#include "views/main/zoltair_view.h"

namespace {

bool IsEmptyText(const XString& s) { return s.empty() || (s.size() == 1 && s[0] == '\0'); }

XString Number0(double v) { return DataCont(v).GetText(0); }

}  // namespace

void AppendIcaoFilter(XString& where, DataContList& params, XString icao) {
    if (IsEmptyText(icao)) return;
    if (IsEmptyText(where)) {
        where = "WHERE icao_from = ? ";
    } else {
        where += " AND icao_from = ? ";
    }
    params.Add(DataCont(icao));
}

// ---- departure airports ----

ContractsQueueRoutesSV::ContractsQueueRoutesSV(ElementDesc desc, XZoltairView* o, Int_RECT area)
    : XSubView(desc, o, area, false, false, false), owner(o) {
    SetDBBinding(GAME_DATA, "DISTINCT icao_from ",
                 "tb_missions INNER JOIN ts_mission_type ON ts_mission_type.miss_type_id = tb_missions.miss_type_id ",
                 "tb_missions.status >= 2 AND tb_missions.status < 20 AND account_id = @account@");
}

bool ContractsQueueRoutesSV::OnCreateSubView(const ElementDesc& d, XWindow*& out, Int_RECT area) {
    if (XString(d.name) == "contr_queue_pos") {
        positions = new ContractsQueuePosSV(d, this, owner, area);
        out = positions;
        return true;
    }
    if (XString(d.name) == "requirement_pos") {
        requirements = new RequirementPosSV(d, this, owner, area);
        out = requirements;
        return true;
    }
    return false;
}

// A reload asked for while a load runs would be refused: it follows that
// load instead.
void ContractsQueueRoutesSV::Reload() {
    if (busy) {
        reloadPending = true;
    } else {
        LoadDBData(false, true);
    }
}

void ContractsQueuePosSV::Reload() {
    if (busy) {
        reloadPending = true;
    } else {
        LoadDBData(false, true);
    }
}

void RequirementPosSV::Reload() {
    if (busy) {
        reloadPending = true;
    } else {
        LoadDBData(false, true);
    }
}

void RequirementPosSV::OnReadFinished(int) {
    if (reloadPending) {
        reloadPending = false;
        LoadDBData(false, true);
    }
}

void ContractsQueueRoutesSV::OnReadFinished(int) {
    try {
        if (reloadPending) {
            reloadPending = false;
            LoadDBData(false, true);
            return;
        }
        if (!selectPending) return;
        std::vector<DBRow>* loaded = GetDBRows();
        if (!loaded || loaded->empty()) return;
        int index = 0;
        for (size_t i = 0; i < loaded->size(); ++i) {
            const DBField* cell = FindCell((*loaded)[i], "icao_from");
            if (cell && cell->value.GetString() == icaoToSelect) {
                index = static_cast<int>(i);
                break;
            }
        }
        SelectListRow("contr_route_list", index, true);
    } catch (ErrorList&) {
    } catch (...) {
        error_log_write(2006261230, "OnReadFinished(...)");
    }
}

void ContractsQueueRoutesSV::OnSelectionChanged(int32_t) {
    if (positions) positions->Reload();
    if (requirements) requirements->Reload();
}

// ---- queued missions of the selected airport ----

ContractsQueuePosSV::ContractsQueuePosSV(ElementDesc desc, ContractsQueueRoutesSV* p, XZoltairView* o, Int_RECT area)
    : XSubView(desc, p, area, false, false, false), parentView(p), owner(o) {
    SetDBBinding(GAME_DATA,
                 "tb_missions.mission_id, miss_type_bez, icao_from, icao_to, passangers, passangers_weight + "
                 "cargo_weight AS payload, distance, amount ",
                 "tb_missions INNER JOIN ts_mission_type ON ts_mission_type.miss_type_id = tb_missions.miss_type_id "
                 "INNER JOIN ts_mission_type_bez ON ts_mission_type_bez.miss_type_id = tb_missions.miss_type_id AND "
                 "ts_mission_type_bez.sprach_id = @sprache@ ",
                 "tb_missions.status >= 2 AND tb_missions.status < 20 AND account_id = @account@");
}

void ContractsQueuePosSV::OnGetDBWhere(XString&, XString&, XString& where, XString&, XString&,
                                       DataContList& params) {
    XString icao = parentView ? parentView->GetDBValue("icao_from").GetString() : XString();
    if (presetPending) {
        icao = presetIcao;
        presetPending = false;
    }
    AppendIcaoFilter(where, params, icao);
}

void ContractsQueuePosSV::OnReadFinished(int) {
    if (reloadPending) {
        reloadPending = false;
        LoadDBData(false, true);
        return;
    }
    try {
        const XString icao = G_WRAPPER::GetActIcao();
        UpdateWeightInfo();
        MarkActIcaoMissions(icao);
    } catch (ErrorList&) {
    } catch (...) {
        error_log_write(2001232318, "OnReadFinished(...)");
    }
}

bool ContractsQueuePosSV::OnDraw(Int_RECT) {
    const int64_t now = zclock::SteadyNs();
    if (static_cast<double>(now - lastCheckNs) / 1e9 >= 5.0) {
        const float fuel = G_WRAPPER::GetActFuel();
        if (fuel != lastFuel) {
            UpdateWeightInfo();
            lastFuel = fuel;
        }
        lastCheckNs = now;
    }
    return true;
}

void ContractsQueuePosSV::UpdateWeightInfo() {
    const AircraftData ac = G_WRAPPER::GetActAirplane();
    double pax = 0.0, cargo = 0.0;
    const double payload = GetActMissionWeight(&pax, &cargo);
    double fuel = G_WRAPPER::GetActFuel();
    double pilot = G_WRAPPER::GetPilotWeight();
    double total = ac.empty_weight + fuel + payload + pilot;
    double maxW = ac.max_weight;
    const double percent = contracts::WeightPercent(total, maxW);
    XString unit = "KG";
    if (G_WRAPPER::GetWeightUnitSystem() == 1) {
        unit = "LBS";
        total = global_kg_to_lbs(total);
        maxW = global_kg_to_lbs(maxW);
        fuel = global_kg_to_lbs(fuel);
        pilot = global_kg_to_lbs(pilot);
        pax = global_kg_to_lbs(pax);
        cargo = global_kg_to_lbs(cargo);
    }
    SetElementValue("weight_indicator", DataCont(percent), "");
    SetElementText("weight_indicator", global_get_text(1082) + Number0(total) + " " + unit + " \\ " + Number0(maxW) +
                                           " " + unit + " (" + Number0(maxW - total) + " " + unit + ") ");
    SetElementValue("info_fuel", DataCont(fuel), unit);
    SetElementValue("info_pilot", DataCont(pilot), unit);
    SetElementValue("info_pax", DataCont(pax), unit);
    SetElementValue("info_cargo", DataCont(cargo), unit);
    switch (contracts::SummaryBand(percent)) {
    case 1:
        SetElementBackColor("weight_indicator", Int_COLOR(255, 175, 39, 1.0f));
        SetElementTextColor("weight_indicator", Int_COLOR(10, 10, 10, 1.0f));
        break;
    case 2:
        SetElementBackColor("weight_indicator", Int_COLOR(255, 10, 10, 1.0f));
        SetElementTextColor("weight_indicator", Int_COLOR(255, 255, 255, 1.0f));
        break;
    default:
        SetElementBackColor("weight_indicator", GetColorProgress());
        SetElementTextColor("weight_indicator", Int_COLOR(255, 255, 255, 1.0f));
    }
}

void ContractsQueuePosSV::MarkActIcaoMissions(XString icao) {
    ClearRowColors();
    LocalDBData db(GAME_DATA, true);
    try {
        DataContList p = MakeParamList({DataCont(icao), DataCont(5), DataCont(20),
                                        DataCont(G_WRAPPER::GetActAccount())});
        mission_queries::MissionIdsFromInStatusRange(db, &p);
        std::vector<int> ids;
        for (uint32_t r = 0; db.HasRow(r); ++r) ids.push_back(static_cast<int>(db.GetValue(0u, r).GetUInt()));
        SetRowColor2(ids, "mission_id", Int_COLOR(150, 24, 24, 1.0f));
    } catch (ErrorList&) {
        db.Rollback();
    } catch (...) {
        db.Rollback();
        error_log_write(2001211812, global_get_text(1) + "MarkActIcaoMissions(...)");
    }
}

double ContractsQueuePosSV::GetActMissionWeight(double* paxWeight, double* cargoWeight) {
    *paxWeight = 0.0;
    *cargoWeight = 0.0;
    XString icao = GetDBValue("icao_from").GetString();
    if (IsEmptyText(icao)) {
        // Right after a load no row is selected yet; the page lists the
        // missions of one departure airport.
        std::vector<DBRow>* loaded = GetDBRows();
        if (loaded && !loaded->empty()) {
            if (const DBField* cell = FindCell(loaded->front(), "icao_from")) icao = cell->value.GetString();
        }
    }
    if (weightDataChanged == 0 && cachedPayload != 0.0 && cachedIcao == icao) {
        *paxWeight = cachedPax;
        *cargoWeight = cachedCargo;
        return cachedPayload;
    }
    LocalDBData db(GAME_DATA, true);
    double payload = 0.0;
    try {
        DataContList p = MakeParamList({DataCont(icao), DataCont(2), DataCont(20),
                                        DataCont(G_WRAPPER::GetActAccount())});
        mission_queries::WeightsFromInStatusRange(db, &p);
        for (uint32_t r = 0; db.HasRow(r); ++r) {
            const double pw = db.GetValue(0u, r).AsDouble();
            const double cw = db.GetValue(1u, r).AsDouble();
            *paxWeight += pw;
            *cargoWeight += cw;
            payload += pw + cw;
        }
    } catch (ErrorList&) {
        db.Rollback();
        return cachedPayload;
    } catch (...) {
        db.Rollback();
        error_log_write(2002180148, global_get_text(1) + "GetActMissionWeight(...)");
        return cachedPayload;
    }
    cachedIcao = icao;
    cachedPayload = payload;
    cachedPax = *paxWeight;
    cachedCargo = *cargoWeight;
    weightDataChanged = 0;
    return payload;
}

void ContractsQueuePosSV::SetWeightIndicator(double p) {
    const AircraftData ac = G_WRAPPER::GetActAirplane();
    double pax = 0.0, cargo = 0.0;
    const double q = GetActMissionWeight(&pax, &cargo);
    if (p > 0) {
        const double total = G_WRAPPER::GetActFuel() + q + ac.empty_weight + p;
        const double percent = contracts::WeightPercent(total, ac.max_weight);
        SetElementLoadValue("weight_indicator", DataCont(percent), "");
        switch (contracts::PreviewBand(percent)) {
        case 1: SetElementFillColor("weight_indicator", Int_COLOR(255, 104, 4, 1.0f)); break;
        case 2: SetElementFillColor("weight_indicator", Int_COLOR(255, 10, 10, 1.0f)); break;
        default: SetElementFillColor("weight_indicator", GetColorProgress());
        }
    } else {
        SetElementLoadValue("weight_indicator", DataCont(0.0), "");
    }
}

// ---- requirements of the selected airport ----

RequirementPosSV::RequirementPosSV(ElementDesc desc, ContractsQueueRoutesSV* p, XZoltairView* o, Int_RECT area)
    : XSubView(desc, p, area, false, false, false), parentView(p), owner(o) {
    SetDBBinding(GAME_DATA,
                 "ts_req_type_bez.req_type_bez, tb_missions_req.value, tb_missions_req.arrival_time, "
                 "tb_missions_req.wayp_name, tb_missions_req.wayp_lat, tb_missions_req.wayp_lon ",
                 "tb_missions_req INNER JOIN tb_missions ON tb_missions_req.mission_id = tb_missions.mission_id "
                 "INNER JOIN ts_req_type_bez ON tb_missions_req.req_type_id = ts_req_type_bez.req_type_id ",
                 "tb_missions.status >= 2 AND tb_missions.status < 20 AND sprach_id = @sprache@ AND account_id = "
                 "@account@",
                 "tb_missions.mission_id");
}

void RequirementPosSV::OnGetDBWhere(XString&, XString&, XString& where, XString&, XString&, DataContList& params) {
    AppendIcaoFilter(where, params, parentView ? parentView->GetDBValue("icao_from").GetString() : XString());
}

void ParentSetWeightIndicator(XWindow* view, double payload) {
    if (!view) return;
    auto* main = dynamic_cast<XZoltairView*>(view->parent);
    if (!main) {
        // A view nested below the main window's pages.
        for (XWindow* w = view->parent; w && !main; w = w->parent) main = dynamic_cast<XZoltairView*>(w);
    }
    if (!main) return;
    if (ContractsQueuePosSV* pos = main->QueuePositions()) pos->SetWeightIndicator(payload);
}
