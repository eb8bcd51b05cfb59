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

namespace {

// The departure airport of loaded rows: the page lists one.
XString ListedIcao(const std::vector<DBRow>& rows) {
    if (rows.empty()) return XString();
    const DBField* cell = FindCell(rows.front(), "icao_from");
    return cell ? cell->value.GetString() : XString();
}

}  // namespace

ReadBeside ContractsQueuePosSV::OnReadBeside() {
    auto out = std::make_shared<BesideReads>();
    beside_ = out;
    const XString actIcao = G_WRAPPER::GetActIcao();
    const DataCont account(G_WRAPPER::GetActAccount());
    return [out, actIcao, account](const std::vector<DBRow>& rows) {
        // Each read fails on its own: its result stays unset.
        LocalDBData db(GAME_DATA, true);
        out->icao = ListedIcao(rows);
        try {
            DataContList w = MakeParamList({DataCont(out->icao), DataCont(2), DataCont(20), account});
            mission_queries::WeightsFromInStatusRange(db, &w);
            for (uint32_t r = 0; db.HasRow(r); ++r) {
                out->pax += db.GetValue(0u, r).AsDouble();
                out->cargo += db.GetValue(1u, r).AsDouble();
            }
            out->weightsRead = true;
        } catch (ErrorList&) {
        } catch (...) {
            error_log_write(2002180148, global_get_text(1) + "GetActMissionWeight(...)");
        }
        try {
            DataContList m = MakeParamList({DataCont(actIcao), DataCont(5), DataCont(20), account});
            mission_queries::MissionIdsFromInStatusRange(db, &m);
            for (uint32_t r = 0; db.HasRow(r); ++r)
                out->actIcaoIds.push_back(static_cast<int>(db.GetValue(0u, r).GetUInt()));
            out->idsRead = true;
        } catch (ErrorList&) {
        } catch (...) {
            // Logged under the name of the operation that failed.
            error_log_write(2001211812, global_get_text(1) + "MarkActIcaoMissions(...)");
        }
    };
}

void ContractsQueuePosSV::OnReadFinished(int) {
    const std::shared_ptr<BesideReads> read = std::move(beside_);
    if (reloadPending) {
        reloadPending = false;
        LoadDBData(false, true);
        return;
    }
    try {
        if (read && read->weightsRead) {
            cachedIcao = read->icao;
            cachedPax = read->pax;
            cachedCargo = read->cargo;
            cachedPayload = read->pax + read->cargo;
        }
        UpdateWeightInfo();
        ClearRowColors();
        if (read && read->idsRead) MarkActIcaoMissions(read->actIcaoIds);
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

void ContractsQueuePosSV::MarkActIcaoMissions(const std::vector<int>& ids) {
    SetRowColor2(ids, "mission_id", Int_COLOR(150, 24, 24, 1.0f));
}

double ContractsQueuePosSV::GetActMissionWeight(double* paxWeight, double* cargoWeight) {
    XString icao = GetDBValue("icao_from").GetString();
    if (IsEmptyText(icao)) {
        // Right after a load no row is selected yet.
        std::vector<DBRow>* loaded = GetDBRows();
        if (loaded) icao = ListedIcao(*loaded);
    }
    if (icao != cachedIcao) {
        *paxWeight = 0.0;
        *cargoWeight = 0.0;
        return 0.0;
    }
    *paxWeight = cachedPax;
    *cargoWeight = cachedCargo;
    return cachedPayload;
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
