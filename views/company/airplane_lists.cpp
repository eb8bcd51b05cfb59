#include "core/catch_all.h"
#include "core/errorlist.h"
#include "core/geo.h"
#include "core/language.h"
#include "core/paths.h"
#include "game/aircraft_condition.h"
#include "game/aircraft_placement.h"
#include "game/aircraft_position.h"
#include "game/aircraft_records.h"
#include "ui/colors.h"
#include "views/company/airplane_status.h"
#include "views/company/airplane_view_helpers.h"
#include "views/company/airplane_views.h"
#include "views/dialogs/busy_notice.h"
#include "views/dialogs/buy_airplane_view.h"

XWindow* CreateAirplaneSubView(const ElementDesc& d, XWindow* parent, Int_RECT area) {
    const XString n = d.name;
    if (n == "airplanes_subview") return new AirplanesSubView(d, parent, area);
    if (n == "chartered_airplanes_subview") return new CharteredAirplanesSubView(d, parent, area);
    if (n == "ferry_airplanes_subview") return new FerryAirplanesSubView(d, parent, area);
    if (n == "flights_subview") return new FlightsSubView(d, parent, area);
    return nullptr;
}

void AppendSelectedAirplaneFilter(XWindow* view, XWindow* owner, const char* table, XString& where,
                                  DataContList& params) {
    uint32_t planeId = owner ? airplane_pages::UIntOf(owner->GetDBValue("plane_id")) : 0;
    uint32_t ownerId = owner ? airplane_pages::UIntOf(owner->GetDBValue("owner_id")) : 0;
    if (planeId == 0 || ownerId == 0) {
        view->ClearElements(false);
        // Nothing selected lists nothing, not every row of the account.
        planeId = 0;
        ownerId = 0;
    }
    const XString t = table;
    where += (airplane_pages::IsEmptyText(where) ? XString("WHERE ") : XString(" AND ")) + t +
             ".plane_id = ? AND " + t + ".owner_id = ? ";
    params.Add(DataCont(planeId));
    params.Add(DataCont(ownerId));
}

// ---- open failures of the selected aircraft ----

AirplanesRepairSubView::AirplanesRepairSubView(ElementDesc desc, AirplanesSubView* parent, Int_RECT area)
    : XSubView(desc, parent, area, false, false, false), parentView_(parent) {
    SetDBBinding(
        GAME_DATA,
        "failure_id, failure, failure_date, repair_price, failure_type, condition_type, ts_planes.plane_id, "
        "owner_id, is_rep ",
        "tb_planes_failures INNER JOIN ts_planes ON ts_planes.plane_id = tb_planes_failures.plane_id ",
        "account_id = @account@ AND status = 1 ");
}

void AirplanesRepairSubView::OnGetDBWhere(XString&, XString&, XString& where, XString&, XString&,
                                          DataContList& params) {
    AppendSelectedAirplaneFilter(this, parentView_, "tb_planes_failures", where, params);
}

void AirplanesRepairSubView::OnPreCreateWindow() { ShowElement("failure_type", false); }

void AirplanesRepairSubView::Reload() {
    if (busy) {
        reloadPending_ = true;
    } else {
        LoadDBData(false, true);
    }
}

void AirplanesRepairSubView::OnReadFinished(int rows) {
    if (reloadPending_) {
        reloadPending_ = false;
        LoadDBData(false, true);
        return;
    }
    SetElementBackColor("ap_fail_gp", rows > 0 ? Int_COLOR(200, 0, 0, 1.0f) : GetColorGroupBox());
}

void AirplanesRepairSubView::OnSelectionChanged(int32_t) {
    isRep_ = GetDBValue("is_rep").ConvertTo(DC_INT).GetInt() != 0;
    SetElementDisabled("repair", isRep_);
    SetElementDisabled("repair_all", isRep_);
}

bool AirplanesRepairSubView::OnGetComboData(uint32_t elementId, std::vector<ComboRow>& items) {
    return RethrowStyle(2003142052u, "OnGetComboData(...)", [&] {
        if (elementId == 2106) {
            for (const auto& [v, t] : {std::pair{0, 1012}, {1, 1013}, {2, 1014}})
                items.push_back(airplane_pages::TextItem(v, t));
        } else if (elementId == 2117) {
            for (const auto& [v, t] : {std::pair{1, 706}, {2, 707}, {3, 708}, {4, 709}, {5, 710}, {6, 1300}})
                items.push_back(airplane_pages::TextItem(v, t));
        }
        return true;
    });
}

void AirplanesRepairSubView::OnButtonClicked(XString name) {
    if (name != "repair" && name != "repair_all") return;
    const uint32_t failureId = airplane_pages::UIntOf(GetDBValue("failure_id"));
    const uint32_t planeId = airplane_pages::UIntOf(parentView_->GetDBValue("plane_id"));
    const uint32_t ownerId = airplane_pages::UIntOf(parentView_->GetDBValue("owner_id"));
    // No aircraft selected lists no failures; a stale row repairs nothing.
    if (failureId == 0 || planeId == 0) return;
    busy_notice::Begin();
    try {
        if (name == "repair") {
            G_WRAPPER::RepairFailure(planeId, ownerId, failureId);
        } else {
            G_WRAPPER::RepairFailure(planeId, ownerId);
        }
    } catch (const ErrorList&) {
        // Logged when made; nothing was repaired or booked.
        busy_notice::AnswerFailure(this, static_cast<int>(busy_notice::kNotStoredText));
    }
    // Repaired: the aircraft list is read again (its reload selects the
    // loaded aircraft). Refused, rolled back whole: the aircraft stays
    // chosen and only its failures are read again, keeping this one.
    busy_notice::AfterPress(this, busy_notice::Failed(), {"failure_id", DataCont(failureId)},
                            [this] { parentView_->LoadDBData(false, true); });
}

// ---- chartered and ferry aircraft ----

BorrowedAirplanesSubView::BorrowedAirplanesSubView(ElementDesc desc, XWindow* parent, Int_RECT area,
                                                   Kind kind)
    : XSubView(desc, parent, area, false, false, false), parentWindow_(parent), kind_(kind) {
    const char* select =
        "ts_planes.plane_id, plane_name, act_icao, home_icao, max_weight, max_payload, max_seats, "
        "engine_type, "
        "engine_cnt, ap_type, is_heli, pic_file, act_lat, act_lon, last_used ";
    if (kind == Kind::Chartered) {
        SetDBBinding(GAME_DATA, select,
                     "ts_planes INNER JOIN tt_charter ON ts_planes.plane_id = tt_charter.plane_id ",
                     "tt_charter.account_id = @account@ ", "max_weight");
    } else {
        // A ferry row is one job's: its mission tells two jobs of one model apart.
        SetDBBinding(GAME_DATA, XString(select) + ", tt_ferry.mission_id ",
                     "ts_planes INNER JOIN tt_ferry ON ts_planes.plane_id = tt_ferry.plane_id ",
                     "tt_ferry.account_id = @account@ AND ts_planes.gesperrt = 0 ", "max_weight");
    }
}

void BorrowedAirplanesSubView::OnPreCreateWindow() {
    SetElementValue("load_plane", DataCont(global_get_textures_path() + "load_ac.png"));
    LoadDBData(false, true);
}

bool BorrowedAirplanesSubView::OnGetTextureData(uint32_t, std::vector<texture_info>& out, XElement*) {
    return RethrowStyle(2004271259u, "OnGetTextureData(...)", [&] {
        out.clear();
        const std::vector<DBRow>* loaded = GetDBRows();
        if (!loaded) return true;
        for (const DBRow& row : *loaded) {
            texture_info t;
            t.column = "plane_id";
            for (const DBField& f : row.cells) {
                if (f.colName == "plane_id") t.key = f.value.ConvertTo(DC_INT).GetInt();
                if (f.colName == "pic_file") t.file = buy_airplane::PicturePath(f.value.GetString(), false);
            }
            out.push_back(t);
        }
        return true;
    });
}

void BorrowedAirplanesSubView::OnButtonClicked(XString name) {
    if (name != "load_plane") return;
    const AircraftData loaded = G_WRAPPER::GetActAirplane();
    const G_WRAPPER::AircraftPosition here = G_WRAPPER::CurrentAircraftPosition();
    const double distance = global_get_distance(
        GetDBValue("act_lat").AsDouble(), GetDBValue("act_lon").AsDouble(), here.latitude, here.longitude);
    if (!airplane_status::IsLoadedHere(static_cast<uint32_t>(loaded.plane_id),
                                       airplane_pages::UIntOf(GetDBValue("plane_id")), distance)) {
        ShowMessageBoxWithId(
            airplane_pages::kLoadQuestion, DataCont(0), global_get_text(820), global_get_text(821),
            [this](int r, DataCont v, int id) { OnMessageBoxRet(r, v, id); }, true);
        return;
    }
    G_WRAPPER::RefreshAirplane(0);
}

void BorrowedAirplanesSubView::OnMessageBoxRet(int result, DataCont, int msgId) {
    if (msgId != airplane_pages::kLoadQuestion || result != 6) return;
    const double lat = GetDBValue("act_lat").AsDouble();
    const double lon = GetDBValue("act_lon").AsDouble();
    if (lat == 0.0 || lon == 0.0) return;
    // A ferry aircraft stands where the picked job's ferry row says, not at a
    // charter's place nor at another job's of the same model.
    const uint32_t planeId = airplane_pages::UIntOf(GetDBValue("plane_id"));
    busy_notice::Begin();
    try {
        if (kind_ == Kind::Ferry) {
            G_WRAPPER::LoadAirplaneAtLocation(planeId, 0, G_WRAPPER::StoredAt::Ferry,
                                              airplane_pages::UIntOf(GetDBValue("mission_id")));
        } else {
            G_WRAPPER::LoadAirplaneAtLocation(planeId, 0, G_WRAPPER::StoredAt::Charter);
        }
    } catch (const ErrorList&) {
        // The aircraft's place could not be read: nothing was loaded.
        busy_notice::AnswerFailure(this);
    }
}

// ---- flights, the aircraft logbook and the insurance page ----

FlightsSubView::FlightsSubView(ElementDesc desc, XWindow* owner, Int_RECT area)
    : XSubView(desc, owner, area, false, false, false) {
    SetDBBinding(
        GAME_DATA,
        "tb_flight.flight_id, flight_start, flight_end, icao_from, icao_to, income, costs*-1 AS costs, "
        "sum_brut, rating, distance, plane_name ",
        "tb_flight INNER JOIN ts_planes ON ts_planes.plane_id = tb_flight.plane_id ",
        "flight_status = 20 AND account_id = @account@ ", "tb_flight.flight_id DESC");
}

void FlightsSubView::OnPreCreateWindow() { LoadDBData(); }

AirplanesLogbookSubView::AirplanesLogbookSubView(ElementDesc desc, XWindow* owner, Int_RECT area)
    : XSubView(desc, owner, area, false, false, false), owner_(owner) {
    SetDBBinding(
        GAME_DATA, "tb_flight.flight_id, flight_start, flight_end, icao_from, icao_to, distance, plane_name ",
        "tb_flight INNER JOIN ts_planes ON ts_planes.plane_id = tb_flight.plane_id INNER JOIN "
        "ts_planes_ownership ON tb_flight.plane_id = ts_planes_ownership.plane_id AND tb_flight.owner_id = "
        "ts_planes_ownership.owner_id ",
        "flight_status = 20 AND tb_flight.account_id = @account@ ", "tb_flight.flight_id DESC ");
}

void AirplanesLogbookSubView::OnGetDBWhere(XString&, XString&, XString& where, XString&, XString&,
                                           DataContList& params) {
    AppendSelectedAirplaneFilter(this, owner_, "tb_flight", where, params);
}

void AirplanesLogbookSubView::Reload() {
    if (busy) {
        reloadPending_ = true;
    } else {
        LoadDBData(false, true);
    }
}

void AirplanesLogbookSubView::OnReadFinished(int) {
    if (reloadPending_) {
        reloadPending_ = false;
        LoadDBData(false, true);
    }
}

InsuranceSubView::InsuranceSubView(ElementDesc desc, XWindow* owner, Int_RECT area)
    : XSubView(desc, owner, area, false, false, false), owner_(owner) {
    SetDBBinding(
        GAME_DATA,
        "failure_id, failure, failure_date, repair_price, failure_type, ts_planes.plane_id, owner_id ",
        "tb_planes_failures INNER JOIN ts_planes ON ts_planes.plane_id = tb_planes_failures.plane_id ",
        "account_id = @account@ AND status = 1 ");
}

void InsuranceSubView::OnGetDBWhere(XString&, XString&, XString& where, XString&, XString&,
                                    DataContList& params) {
    AppendSelectedAirplaneFilter(this, owner_, "tb_planes_failures", where, params);
}
