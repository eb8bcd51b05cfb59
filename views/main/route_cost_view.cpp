#include "views/main/route_cost_view.h"

#include <cmath>

#include "core/catch_all.h"
#include "core/errorlist.h"
#include "core/geo.h"
#include "core/language.h"
#include "core/units.h"
#include "database/local_db_data.h"
#include "game/accounts_db_maintenance.h"
#include "game/aircraft_classes.h"
#include "game/aircraft_queries.h"
#include "game/aircraft_records.h"
#include "game/invoice_entry_points.h"
#include "game/mission_queries.h"
#include "game/payload_fuel.h"
#include "game/settings.h"
#include "ui/binding.h"
#include "ui/colors.h"
#include "views/main/contract_rules.h"
#include "views/main/zoltair_view.h"

namespace {

const char* const kQueueSelect =
    "tb_missions.mission_id, icao_from, icao_to, SUM(passangers) AS passangers, SUM(passangers_weight) AS "
    "passangers_weight, SUM(cargo_weight) AS cargo_weight, SUM(amount) AS amount ";
const char* const kQueueWhere =
    "tb_missions.status >= 2 AND tb_missions.status != 20 AND tb_missions.status < 509 AND account_id = @account@ "
    "AND tb_missions.miss_type_id != 13 AND miss_gen_type != 4 ";

// The statuses of the queue: 2 to 508, not 20, with the account.
DataContList QueueParams() {
    return MakeParamList({DataCont(2), DataCont(20), DataCont(509),
                          DataCont(static_cast<uint32_t>(G_WRAPPER::GetActAccount()))});
}

void AppendAirports(LocalDBData& db, std::vector<FBOListEntry>& out) {
    for (uint32_t r = 0; db.HasRow(r); ++r) {
        FBOListEntry e;
        e.icao = db.GetValue(0u, r).GetText(0);
        bool known = false;
        for (const FBOListEntry& have : out) known = known || have.icao == e.icao;
        if (known) continue;
        e.lat = db.GetValue(1u, r).AsDouble();
        e.lon = db.GetValue(2u, r).AsDouble();
        e.icao_id = db.GetValue(3u, r).GetUInt();
        out.push_back(e);
    }
}

// A column of the record the view shows: inside OnReadFinished the toolkit
// has not selected it yet, so a load without a valid selection reads the
// first row, which the toolkit selects next.
DataCont ShownValue(XWindow& w, const char* column) {
    const std::vector<DBRow>* rows = w.GetDBRows();
    if (!rows || rows->empty()) return DataCont();
    const size_t i = w.current >= 0 && static_cast<size_t>(w.current) < rows->size() ? static_cast<size_t>(w.current)
                                                                                         : 0u;
    const DBField* f = FindCell((*rows)[i], column);
    return f ? f->value : DataCont();
}

const Int_COLOR kResultGreen(0, 185, 0, 1.0f);
const Int_COLOR kResultRed(200, 0, 0, 1.0f);

}  // namespace

ContractsRouteDetailsSubView::ContractsRouteDetailsSubView(ElementDesc desc, XZoltairView* owner, Int_RECT area)
    : XSubView(desc, owner, area, false, false, false), owner_(owner) {
    SetDBBinding(GAME_DATA, kQueueSelect, "tb_missions ", kQueueWhere, "", "icao_from, icao_to ", "");
}

bool ContractsRouteDetailsSubView::OnCreateSubView(const ElementDesc& d, XWindow*& out, Int_RECT area) {
    if (XString(d.name) != "airport_fees") return false;
    feeView_ = new AirportFeeSV(d, this, area);
    out = feeView_;
    return true;
}

void ContractsRouteDetailsSubView::OnPreCreateWindow() { LoadDBData(false, true); }

void ContractsRouteDetailsSubView::OnElementsCreated() {
    SetElementValue("plane_id", DataCont(static_cast<uint32_t>(G_WRAPPER::GetActAirplane().plane_id)), "");
    SetElementTextColor("contr_sum", GetColorGreen());
    SetElementTextColor("bonus", GetColorGreen());
}

bool ContractsRouteDetailsSubView::OnGetComboData(uint32_t elementId, std::vector<ComboRow>& items) {
    if (elementId != 77) return true;
    return RethrowStyle(2001112020u, "OnGetComboData(...)", [&] {
        LocalDBData db(GAME_DATA, true);
        aircraft_queries::OfferedPlaneModels(db);
        for (uint32_t r = 0; db.HasRow(r); ++r) {
            ComboRow row;
            row.elementId = elementId;
            row.value = db.GetValue(0u, r).GetInt();
            row.text = db.GetValue(1u, r).GetText(0);
            row.back = GetColorButtonBack();
            row.textColor = GetColorButtonText();
            items.push_back(row);
        }
        return true;
    });
}

void ContractsRouteDetailsSubView::OnComboSelected(XString name, DataCont v) {
    if (name == "plane_id") CalcRouteCosts(v.GetUInt());
}

void ContractsRouteDetailsSubView::OnReadFinished(int) {
    const uint32_t plane = static_cast<uint32_t>(G_WRAPPER::GetActAirplane().plane_id);
    SetElementValue("plane_id", DataCont(plane), "");
    if (ShownValue(*this, "mission_id").GetUInt() != 0) CalcRouteCosts(plane);
}

void ContractsRouteDetailsSubView::OnSelectionChanged(int32_t) {
    // A read still under way is of the route selected before: it is
    // replaced, and the fees shown are those of the selected route.
    if (feeView_) feeView_->ReloadKeepingRecord("icao_to", GetDBValue("icao_to"));
}

// ---- the estimate ----

bool ContractsRouteDetailsSubView::GetPlaneData(uint32_t planeId, AircraftData& out) {
    return SwallowStyle(2003092139u, "GetPlaneData(...)", false, [&] {
        out.Clear();
        auto cached = [&] {
            for (const AircraftData& a : aircraftCache_) {
                if (static_cast<uint32_t>(a.plane_id) == planeId) {
                    out = a;
                    return true;
                }
            }
            return false;
        };
        if (cached()) return true;
        G_WRAPPER::GetAirplaneData(planeId, out, false);
        aircraftCache_.push_back(out);
        return cached();
    });
}

void ContractsRouteDetailsSubView::GetIcaos(std::vector<FBOListEntry>& out) {
    RethrowStyle(2003070204u, "GetIcaos(...)", [&] {
        out.clear();
        LocalDBData db(GAME_DATA, true);
        DataContList p = QueueParams();
        mission_queries::QueueDepartures(db, &p);
        AppendAirports(db, out);
        p = QueueParams();
        mission_queries::QueueDestinations(db, &p);
        AppendAirports(db, out);
    });
}

double ContractsRouteDetailsSubView::CalcContrAmount(uint32_t& passengers) {
    return RethrowStyle(2003070155u, "CalcContrAmount(...)", [&] {
        LocalDBData db(GAME_DATA, true);
        DataContList p = QueueParams();
        mission_queries::QueueAmountAndPassengers(db, &p);
        passengers = db.HasRow(0) ? static_cast<uint32_t>(db.GetValue(1u, 0).ConvertTo(DC_INT).GetInt()) : 0u;
        return db.HasRow(0) ? db.GetValue(0u, 0).AsDouble() : 0.0;
    });
}

double ContractsRouteDetailsSubView::CalcDistance(const std::vector<FBOListEntry>& airports) {
    return RethrowStyle(2003070156u, "CalcDistance(...)", [&] {
        double km = 0.0, lat = 0.0, lon = 0.0;
        for (const FBOListEntry& a : airports) {
            // A step from a point on the equator or the zero meridian
            // counts nothing (NaN counts as not 0).
            if (lat != 0.0 && lon != 0.0) km += global_get_distance(lat, lon, a.lat, a.lon);
            lat = a.lat;
            lon = a.lon;
        }
        return km;
    });
}

XString ContractsRouteDetailsSubView::GetTimeText(int32_t minutes) { return contracts::FlightTimeText(minutes); }

void ContractsRouteDetailsSubView::CalcRouteCosts(uint32_t planeId) {
    AircraftData ac;
    if (!GetPlaneData(planeId, ac)) return;
    std::vector<FBOListEntry> airports;
    GetIcaos(airports);

    contracts::RouteCostInput in;
    std::vector<FeeRow> fees;
    XString fuelIcao;
    uint32_t fuelIcaoId = 0;
    for (size_t i = 0; i < airports.size(); ++i) {
        const FBOListEntry& a = airports[i];
        if (i == 0) {
            fuelIcao = a.icao;
            fuelIcaoId = a.icao_id;
        }
        const FeeCacheEntry* entry = nullptr;
        for (const FeeCacheEntry& c : feeCache_) {
            if (c.icao == a.icao && c.planeId == planeId) {
                entry = &c;
                break;
            }
        }
        if (!entry) {
            FeeCacheEntry fresh;
            fresh.planeId = planeId;
            fresh.icao = a.icao;
            G_WRAPPER::GetFeesSum(fresh.rows, a.icao, &fresh.discount, ac);
            feeCache_.push_back(fresh);
            entry = &feeCache_.back();
        }
        in.feeDiscounts += entry->discount;
        fees.insert(fees.end(), entry->rows.begin(), entry->rows.end());
    }
    in.contract = CalcContrAmount(in.passengers);
    const double distance = CalcDistance(airports);
    const double m0 = G_WRAPPER::CalcFlightTime(ac, distance);
    const double minutes = m0 + m0 * 0.30000001192092896;
    double fuelQty = minutes / 60.0 * G_WRAPPER::CalcEngineValue(ac);
    in.charter = G_WRAPPER::CalcCharterCost(ac, minutes);
    in.fuel = G_WRAPPER::GetFuelCost(ac, true, minutes, fuelQty, fuelIcao, fuelIcaoId, &in.fuelDiscount,
                                     &in.firstHourFuel);
    const XString timeText = GetTimeText(static_cast<int32_t>(minutes));
    XString unit = "KG";
    if (G_WRAPPER::GetWeightUnitSystem() == 1) {
        fuelQty = global_round(global_kg_to_lbs(fuelQty), 2);
        unit = "LBS";
    }
    in.difficulty = G_WRAPPER::GetDifficulty();
    const contracts::RouteCostFigures f = contracts::SumRouteCosts(fees, in);

    SetElementValue("charter_sum", DataCont(in.charter), "");
    SetElementValue("emission_fee", DataCont(f.emission), "");
    SetElementValue("pax_fee", DataCont(f.pax), "");
    SetElementValue("start_fee", DataCont(f.start), "");
    SetElementValue("rabatt", DataCont(in.feeDiscounts), "");
    // A weight: the plain figure with its unit, whatever the field's
    // money tag would make of it.
    SetElementValue("fuel_sum", DataCont(fuelQty), "");
    if (XElement* e = FindElement("fuel_sum")) e->value = DataCont(DataCont(fuelQty).GetText(2) + " " + unit);
    SetElementValue("flight_time", DataCont(timeText), "");
    SetElementValue("tax_sum", DataCont(f.tax), "");
    SetElementValue("bonus", DataCont(0.0), "");
    SetElementValue("contr_sum", DataCont(in.contract), "");
    SetElementValue("sum_income_brut", DataCont(f.gross), "");
    SetElementValue("sum_income_net", DataCont(f.net), "");
    SetElementValue("fuel_cost", DataCont(in.fuel), "");
    SetElementValue("sum_cost", DataCont(f.cost), "");
    SetElementValue("fuel_discount", DataCont(in.fuelDiscount), "");
    SetElementValue("fuel_discount2", DataCont(in.firstHourFuel), "");

    if (in.feeDiscounts > 0.0) {
        SetElementTextColor("rabatt", GetColorGreen());
    } else {
        ResetElementTextColor("rabatt");
    }
    SetElementTextColor("fuel_discount", GetColorGreen());
    SetElementTextColor("fuel_discount2", GetColorGreen());
    const Int_COLOR result = f.net > 0.0 ? kResultGreen : kResultRed;
    SetElementTextColor("sum_income_brut", result);
    SetElementTextColor("sum_income_net", result);
}

// ---- the airport fees ----

AirportFeeSV::AirportFeeSV(ElementDesc desc, ContractsRouteDetailsSubView* owner, Int_RECT area)
    : XSubView(desc, owner, area, false, false, false), owner_(owner) {
    SetDBBinding(GAME_DATA, kQueueSelect, "tb_missions ", kQueueWhere, "", "icao_from, icao_to ", "");
}

void AirportFeeSV::OnElementsCreated() {
    const Int_COLOR icao(43, 191, 255, 1.0f);
    SetElementTextColor("icao_from", icao);
    SetElementTextColor("icao_to", icao);
}

void AirportFeeSV::OnGetDBWhere(XString&, XString&, XString& where, XString&, XString&, DataContList& params) {
    const XString from = owner_ ? owner_->GetDBValue("icao_from").GetText(0) : XString();
    where += " AND tb_missions.icao_from = ?";
    params.Add(DataCont(from));
}

void AirportFeeSV::OnReadFinished(int) {
    SwallowStyle(2005052343u, "OnReadFinished(...)", 0, [&] {
        const AircraftData ac = G_WRAPPER::GetActAirplane();
        const std::vector<DBRow>* rows = GetDBRows();
        if (!rows || rows->empty()) return 0;
        const XString from = ShownValue(*this, "icao_from").GetText(0);
        const XString to = ShownValue(*this, "icao_to").GetText(0);
        const int32_t passengers = ShownValue(*this, "passangers").ConvertTo(DC_INT).GetInt();
        SetElementValue("icao_from", DataCont(from), "");
        SetElementValue("icao_to", DataCont(to), "");
        const std::pair<const XString*, const char*> sides[] = {{&from, "1"}, {&to, "2"}};
        for (const auto& side : sides) {
            const XString n = side.second;
            std::vector<FeeRow> fees;
            double discount = 0.0;
            G_WRAPPER::GetFeesSum(fees, *side.first, &discount, ac);
            double start = 0.0;
            for (const FeeRow& row : fees) {
                if (row.cost_type == 1 || row.cost_type == 2) {
                    start += row.fee;
                } else if (row.cost_type == 3) {
                    SetElementValue("emission_fee" + n, DataCont(row.fee), "");
                } else if (row.cost_type == 5) {
                    SetElementValue("pax_fee" + n, DataCont(static_cast<double>(passengers) * row.fee), "");
                }
            }
            SetElementValue("start_fee" + n, DataCont(start), "");
            SetElementValue("rabatt" + n, DataCont(discount), "");
            if (discount > 0.0) {
                SetElementTextColor("rabatt" + n, GetColorGreen());
            } else {
                ResetElementTextColor("rabatt" + n);
            }
        }
        return 0;
    });
}
