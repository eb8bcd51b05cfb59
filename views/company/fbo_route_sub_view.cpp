#include "views/company/fbo_route_sub_view.h"

#include "core/clock.h"
#include "core/errorlist.h"
#include "core/language.h"
#include "core/units.h"
#include "database/local_db_data.h"
#include "database/unit_of_work.h"
#include "game/location_queries.h"
#include "game/mission_queries.h"
#include "game/worker_callbacks.h"
#include "ui/colors.h"
#include "views/company/fbo_sub_view.h"
#include "database/table_defs.h"
#include "views/dialogs/busy_notice.h"

namespace {

const Int_COLOR kRefused(0, 185, 0, 1.0f);

}  // namespace

RouteSubView::RouteSubView(ElementDesc desc, FBOSubView* owner, Int_RECT area)
    : XSubView(desc, owner, area, false, false, false), owner_(owner) {
    SetDBBinding(GAME_DATA,
                 "route_id, route_bez, miss_type_id, icao_from, icao_to, offer_amount, active,loc_id_to, "
                 "icao_interim, loc_id_interim, poi_id_interim",
                 "ts_routes", "", "", "", "");
    SetUpdateTarget("ts_routes", "route_id");
}

MsgBoxCallback RouteSubView::ResultCallback() {
    return [this](int answer, DataCont v, int id) { OnModalWinRet(answer, v, id); };
}

void RouteSubView::OnPreCreateWindow() { SetEditUpperCase("icao_to", true); }

void RouteSubView::OnElementsCreated() {
    // The route's texts reach the server copy: no edit takes more than its column.
    for (const char* name : {"route_bez", "icao_to", "icao_interim"}) SetEditMaxLength(name, kCopyNameChars);
}

void RouteSubView::OnGetDBWhere(XString&, XString&, XString& where, XString&, XString&,
                                DataContList& params) {
    AppendFboFilter(where, params, "ts_routes.fbo_id", owner_ ? FboIdOf(owner_->GetDBValue("fbo_id")) : 0u);
}

void RouteSubView::OnReadFinished(int) {
    for (const char* n : {"icao_to", "route_bez", "miss_type_id"}) ResetItemColor(n);
}

bool RouteSubView::OnDraw(Int_RECT) {
    const int64_t now = zclock::SteadyNs();
    if (static_cast<double>(now - lastCheckNs_) / 1e9 >= 2.5) {
        const bool running = G_WRAPPER::IsMissionGeneratorRunning();
        for (const char* b : {"search_fbo", "change", "delete_fbo"}) SetElementDisabled(b, running);
        lastCheckNs_ = now;
    }
    return true;
}

bool RouteSubView::OnGetComboData(uint32_t elementId, std::vector<ComboRow>& items) {
    try {
        int32_t (*read)(LocalDBData&, DataContList*, bool) = nullptr;
        DB_TYPE db = GAME_DATA;
        switch (elementId) {
            case 502:
                read = location_queries::PlainMissionTypeNames;
                break;
            case 1206:
                read = location_queries::AllPois;
                db = USR_DATA;
                break;
            case 1205:
                read = location_queries::AllSceneLocationNames;
                db = USR_DATA;
                break;
            default:
                return true;
        }
        LocalDBData data(db, true);
        read(data, nullptr, false);
        for (uint32_t r = 0; data.HasRow(r); ++r) {
            ComboRow row;
            row.elementId = elementId;
            row.value = data.GetValue(0u, r).GetInt();
            row.text = data.GetValue(1u, r).GetString();
            row.back = GetColorButtonBack();
            row.textColor = GetColorButtonText();
            items.push_back(row);
        }
        return true;
    } catch (ErrorList& e) {
        throw ErrorList(e);
    } catch (...) {
        throw ErrorList(2602202304, global_get_text(1) + "OnGetComboData(...)");
    }
}

int RouteSubView::GetMissionType(uint32_t typeId) {
    try {
        LocalDBData db(GAME_DATA, true);
        DataContList p = MakeParamList({DataCont(typeId)});
        mission_queries::MissionTypeClass(db, &p);
        return db.HasRow(0) ? static_cast<int>(db.GetValue(0u, 0).AsDouble()) : 0;
    } catch (ErrorList& e) {
        throw ErrorList(e);
    } catch (...) {
        throw ErrorList(2001082013, global_get_text(1) + "GetMissionType(...)");
    }
}

// ---- field rules ----

void RouteSubView::ApplyCategory(int category) {
    const XString fboIcao = owner_ ? owner_->GetDBValue("icao").GetString() : XString();
    if (category == 3 || category == 4 || category == 5) {
        SetElementValue("icao_to", DataCont(fboIcao), "");
        SetElementDisabled("icao_to", true);
        SetElementDisabled("loc_id_to", true);
        SetElementText("overflight_gb", global_get_text(category == 5 ? 909 : 868));
        for (const char* n : {"loc_id_interim", "poi_id_interim", "icao_interim"})
            SetElementDisabled(n, false);
    } else {
        SetElementText("overflight_gb", global_get_text(909));
        SetElementDisabled("icao_to", false);
        for (const char* n : {"loc_id_interim", "poi_id_interim", "icao_interim"})
            SetElementDisabled(n, true);
        SetElementValue("icao_interim", DataCont(""), "");
    }
}

void RouteSubView::DestinationLocationRule(uint32_t v) {
    SetElementDisabled("icao_to", v != 0);
    if (v != 0) SetElementValue("icao_to", DataCont(""), "");
}

void RouteSubView::InterimLocationRule(uint32_t v) {
    SetElementDisabled("icao_interim", v != 0);
    SetElementDisabled("poi_id_interim", v != 0);
    if (v != 0) {
        SetElementValue("icao_interim", DataCont(""), "");
        SetElementValue("poi_id_interim", DataCont(0), "");
    }
}

void RouteSubView::InterimPoiRule(uint32_t v) {
    SetElementDisabled("icao_interim", v != 0);
    SetElementDisabled("loc_id_interim", v != 0);
    if (v != 0) {
        SetElementValue("icao_interim", DataCont(""), "");
        SetElementValue("loc_id_interim", DataCont(0), "");
    }
}

void RouteSubView::OnComboSelected(XString name, DataCont v) {
    const uint32_t id = FboIdOf(v);
    if (name == "miss_type_id") {
        if (id != 0) ApplyCategory(GetMissionType(id));
    } else if (name == "loc_id_to") {
        DestinationLocationRule(id);
    } else if (name == "loc_id_interim") {
        InterimLocationRule(id);
    } else if (name == "poi_id_interim") {
        InterimPoiRule(id);
    }
}

void RouteSubView::OnValueChanged(XString name, DataCont v) {
    const bool empty = IsEmptyFboText(v.GetType() == DC_TEXT ? v.GetString() : v.GetText(0));
    if (name == "icao_to") {
        SetElementDisabled("loc_id_to", !empty);
        if (!empty) SetElementValue("loc_id_to", DataCont(0), "");
    } else if (name == "icao_interim") {
        SetElementDisabled("loc_id_interim", !empty);
        SetElementDisabled("poi_id_interim", !empty);
        if (!empty) {
            SetElementValue("loc_id_interim", DataCont(0), "");
            SetElementValue("poi_id_interim", DataCont(0), "");
        }
    }
}

void RouteSubView::OnSelectionChanged(int32_t) {
    for (const char* n : {"icao_to", "route_bez", "miss_type_id"}) ResetItemColor(n);
    const uint32_t type = FboIdOf(GetDBValue("miss_type_id"));
    if (type != 0) ApplyCategory(GetMissionType(type));
    DestinationLocationRule(FboIdOf(GetDBValue("loc_id_to")));
    InterimLocationRule(FboIdOf(GetDBValue("loc_id_interim")));
    InterimPoiRule(FboIdOf(GetDBValue("poi_id_interim")));
}

// ---- writing ----

bool RouteSubView::CheckIcao(XString icao) {
    try {
        icao = icao.ToUpper();
        LocalDBData loc(LOC_DATA, true);
        DataContList p = MakeParamList({DataCont(icao)});
        location_queries::AirportPlace(loc, &p);
        const bool known = loc.HasRow(0) && !global_is_equal(loc.GetValue(0u, 0).AsDouble(), 0.0, 0.0001) &&
                           !global_is_equal(loc.GetValue(1u, 0).AsDouble(), 0.0, 0.0001);
        if (!known) {
            ShowMessageBox(DataCont(0), global_get_text(140), global_get_text(139), ResultCallback(), true);
        }
        return known;
    } catch (ErrorList&) {
    } catch (...) {
        error_log_write(2003182238, global_get_text(1) + "CheckIcao(...)");
    }
    // The airport could not be looked up: nothing is stored.
    busy_notice::AnswerFailure(this);
    return false;
}

bool RouteSubView::Validate(DataContList& values, bool insert) {
    const XString fboIcao = CleanFboIcao(owner_ ? owner_->GetDBValue("icao").GetString() : XString());
    const uint32_t fboId = owner_ ? FboIdOf(owner_->GetDBValue("fbo_id")) : 0u;
    const XString name = GetElementValue("route_bez").GetString();
    const int type = static_cast<int>(GetElementValue("miss_type_id").AsDouble());
    const XString destination = CleanFboIcao(GetElementValue("icao_to").GetString());
    const uint32_t location = FboIdOf(GetElementValue("loc_id_to"));
    const uint32_t interimLocation = FboIdOf(GetElementValue("loc_id_interim"));
    const uint32_t interimPoi = FboIdOf(GetElementValue("poi_id_interim"));

    if (!IsEmptyFboText(destination) && !CheckIcao(destination)) return false;
    for (const char* n :
         {"icao_to", "route_bez", "miss_type_id", "loc_id_to", "loc_id_interim", "poi_id_interim"}) {
        ResetItemColor(n);
    }
    bool valid = true;
    if (IsEmptyFboText(destination) && location == 0) {
        SetItemColor("icao_to", kRefused);
        SetItemColor("loc_id_to", kRefused);
        valid = false;
    }
    if (IsEmptyFboText(name)) {
        SetItemColor("route_bez", kRefused);
        valid = false;
    }
    if (type < 1) {
        SetItemColor("miss_type_id", kRefused);
        valid = false;
    }
    // The airport stored is the one checked, not the typed text with blanks.
    if (!IsEmptyFboText(destination)) values.SetValue("icao_to", DataCont(destination));
    if (location == 0) values.SetValue("loc_id_to", DataCont(0));
    if (interimLocation == 0) values.SetValue("loc_id_interim", DataCont(0));
    if (interimPoi == 0) values.SetValue("poi_id_interim", DataCont(0));
    if (insert) {
        values.SetValue("active", DataCont(true));
        if (GetElementValue("icao_interim").GetType() == DC_UNDEFINED)
            values.SetValue("icao_interim", DataCont(""));
    }
    if (!valid || IsEmptyFboText(fboIcao)) return false;
    values.Add(DataCont(fboId), "fbo_id", "ts_routes");
    values.Add(DataCont(fboIcao), "icao_from", "ts_routes");
    values.Add(DataCont(0), "ap_type", "ts_routes");
    return true;
}

bool RouteSubView::OnInsertDBData(DataContList& values, uint32_t&) { return Validate(values, true); }

bool RouteSubView::OnUpdateDBData(DataContList& values) { return Validate(values, false); }

bool RouteSubView::OnDeleteDBData(uint32_t& key) {
    try {
        const uint32_t routeId = FboIdOf(GetDBValue("route_id"));
        if (routeId == 0 || routeId != key) return false;
        ShowMessageBoxWithId(30, DataCont(routeId), global_get_text(258), global_get_text(264),
                             ResultCallback(), true);
    } catch (ErrorList&) {
    } catch (...) {
        error_log_write(2003090017, global_get_text(1) + "OnDeleteDBData(...)");
    }
    return false;
}

void RouteSubView::OnModalWinRet(int answer, DataCont value, int boxId) {
    if (boxId == 30 && answer == 6) DeleteRoute(FboIdOf(value));
}

bool RouteSubView::DeleteRoute(uint32_t routeId) {
    busy_notice::Begin();
    try {
        {
            UnitOfWork unit(GAME_DATA);
            LocalDBData db(GAME_DATA, true);
            DataContList p = MakeParamList({DataCont(routeId)});
            location_queries::DeleteRoute(db, &p);
            unit.Commit();
        }
        LoadDBData(false, true);
        return true;
    } catch (ErrorList&) {
        busy_notice::AnswerFailure(this);
        return false;
    } catch (...) {
        error_log_write(2003102035, global_get_text(1) + "DeleteRoute(...)");
        busy_notice::AnswerFailure(this);
        return false;
    }
}
