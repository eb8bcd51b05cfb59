#include "views/company/airplane_views.h"

#include <algorithm>

#include "core/catch_all.h"
#include "core/datacontlist.h"
#include "core/errorlist.h"
#include "core/geo.h"
#include "core/language.h"
#include "core/paths.h"
#include "database/local_db_data.h"
#include "database/unit_of_work.h"
#include "game/account_balance.h"
#include "game/accounts_db_maintenance.h"
#include "game/aircraft_condition.h"
#include "game/aircraft_placement.h"
#include "game/aircraft_position.h"
#include "game/aircraft_queries.h"
#include "game/aircraft_records.h"
#include "game/airport_flight_data.h"
#include "game/location_queries.h"
#include "game/pilot_levels.h"
#include "game/settings.h"
#include "ui/colors.h"
#include "ui/setting_write.h"
#include "views/company/airplane_status.h"
#include "views/company/airplane_view_helpers.h"
#include "views/dialogs/busy_notice.h"
#include "views/dialogs/buy_airplane_view.h"
#include "database/table_defs.h"

namespace {

const Int_COLOR kBlinkRed(183, 15, 23, 1.0f);
const Int_COLOR kBlinkGreen(0, 185, 0, 1.0f);
const Int_COLOR kWarningText(250, 250, 250, 1.0f);
const Int_COLOR kHoursRed(239, 65, 73, 1.0f);
const Int_COLOR kOrange(198, 99, 0, 1.0f);
const Int_COLOR kFailuresOn(0, 150, 0, 1.0f);
const Int_COLOR kFailuresOff(150, 15, 23, 1.0f);
const Int_COLOR kAboveLevel(80, 0, 0, 1.0f);

const DBField* Cell(const DBRow& row, const char* column) {
    for (const DBField& f : row.cells)
        if (f.colName == column) return &f;
    return nullptr;
}

double DistanceToLoaded(double lat, double lon) {
    const G_WRAPPER::AircraftPosition here = G_WRAPPER::CurrentAircraftPosition();
    return global_get_distance(lat, lon, here.latitude, here.longitude);
}

}  // namespace

AirplanesSubView::AirplanesSubView(ElementDesc desc, XWindow* parent, Int_RECT area)
    : XSubView(desc, parent, area, false, false, false), parentWindow_(parent) {
    SetDBBinding(
        GAME_DATA,
        "ts_planes.plane_id, ts_planes_ownership.owner_id, plane_name, act_icao, max_weight, max_payload, "
        "max_seats, "
        "max_fuel, act_fuel, flighthours / 60 AS flighthours, engine_type, engine_cnt, ap_type, is_heli, "
        "pic_file, "
        "owner_status, last_annual, max_speed, cruise_speed, tail_number, cond_powerplant, cond_controls, "
        "cond_gear, "
        "cond_cabin, cond_fuselage, cond_electric, parking_type, fbo_id, ts_planes_ownership.gesperrt, "
        "act_lat, "
        "act_lon, is_rep, owner_status ",
        "ts_planes INNER JOIN ts_planes_ownership ON ts_planes.plane_id = ts_planes_ownership.plane_id INNER "
        "JOIN "
        "ts_planes_condition ON ts_planes_ownership.plane_id = ts_planes_condition.plane_id AND "
        "ts_planes_ownership.owner_id = ts_planes_condition.owner_id INNER JOIN ts_planes_parking ON "
        "ts_planes_parking.plane_id = ts_planes_ownership.plane_id AND ts_planes_parking.owner_id = "
        "ts_planes_ownership.owner_id AND ts_planes_parking.account_id = ts_planes_ownership.account_id ",
        "ts_planes_ownership.account_id = @account@ AND ts_planes_condition.account_id = @account@ AND "
        "ts_planes_parking.account_id = @account@ AND ts_planes.gesperrt = 0 AND ts_planes.ignore = 0 ",
        "max_weight");
}

MsgBoxCallback AirplanesSubView::BoxCallback() {
    return [this](int r, DataCont v, int id) { OnMessageBoxRet(r, v, id); };
}

ModalResultCallback AirplanesSubView::ModalCallback() {
    return [this](DataCont v, bool ok) { OnModalWinRet(v, ok); };
}

bool AirplanesSubView::OnCreateSubView(const ElementDesc& d, XWindow*& out, Int_RECT area) {
    const XString n = d.name;
    if (n == "ap_logbook") {
        logbookView_ = new AirplanesLogbookSubView(d, this, area);
        out = logbookView_;
        return true;
    }
    if (n == "insurance_sv") {
        insuranceView_ = new InsuranceSubView(d, this, area);
        out = insuranceView_;
        return true;
    }
    if (n == "ap_failures") {
        repairView_ = new AirplanesRepairSubView(d, this, area);
        out = repairView_;
        return true;
    }
    return false;
}

void AirplanesSubView::OnElementsCreated() {
    // The registration reaches the server copy and the simulator, which
    // holds the tighter limit: 39 bytes.
    SetEditMaxLength("tail_number", std::min<size_t>(kCopyNameChars, G_WRAPPER::kTailNumberBytes));
}

void AirplanesSubView::OnPreCreateWindow() {
    ShowElement("hidden_status", false);
    const XString textures = global_get_textures_path();
    SetElementValue("buy_airplane", DataCont(textures + "buy_ac.png"));
    SetElementValue("sell_airplane", DataCont(textures + "sell_ac.png"));
    SetElementValue("load_plane", DataCont(textures + "load_ac.png"));
    SetElementValue("change", DataCont(textures + "save.png"));
    SetElementInfoText("change", global_get_text(213), global_get_text(1509));
    ShowElement("owner_status", false);
    // No longer than the simulator holds a registration.
    SetEditMaxBytes("tail_number", G_WRAPPER::kTailNumberBytes);
    if (CheckIfPlanesToBuy()) SetItemColor("buy_airplane", kBlinkGreen);
    if (G_WRAPPER::IsMaintenanceEnabled(true)) {
        if (G_WRAPPER::GetEnableXPlaneFailures()) {
            SetElementBackColor("failure_enabled", kFailuresOn);
        } else {
            SetElementBackColor("failure_disabled", kFailuresOff);
        }
    } else {
        SetElementDisabled("failure_enabled", true);
        SetElementDisabled("failure_disabled", true);
    }
    LoadDBData(false, true);
}

bool AirplanesSubView::OnGetComboData(uint32_t elementId, std::vector<ComboRow>& items) {
    return RethrowStyle(2602202304u, "OnGetComboData(...)", [&] {
        auto add = [&](std::initializer_list<std::pair<int, int>> list) {
            for (const auto& [value, text] : list) items.push_back(airplane_pages::TextItem(value, text));
        };
        switch (elementId) {
            case 1210:
                add({{1, 608}, {2, 607}});
                break;
            case 1211: {
                LocalDBData db(GAME_DATA, true);
                DataContList params = MakeParamList({DataCont(G_WRAPPER::GetActAccount())});
                location_queries::AccountFboNames(db, &params);
                for (int32_t r = 0; db.HasRow(static_cast<uint32_t>(r)); ++r) {
                    ComboRow item = airplane_pages::TextItem(airplane_pages::IntOf(db.GetValue(1u, r)), 0);
                    item.text = db.GetValue(0u, r).GetString() + " " + db.GetValue(2u, r).GetString();
                    items.push_back(item);
                }
                break;
            }
            case 1213:
                add({{1, 729}, {2, 728}, {3, 725}, {4, 723}});
                break;
            case 1215:
                add({{0, 1000}, {1, 1001}, {2, 1002}, {3, 1003}});
                break;
            case 320:
                add({{0, 729}, {1, 729}, {2, 728}, {3, 725}, {4, 723}});
                break;
            default:
                break;
        }
        return true;
    });
}

bool AirplanesSubView::OnGetTextureData(uint32_t, std::vector<texture_info>& out, XElement*) {
    return RethrowStyle(2004271259u, "OnGetTextureData(...)", [&] {
        out.clear();
        const std::vector<DBRow>* loaded = GetDBRows();
        if (!loaded) return true;
        for (const DBRow& row : *loaded) {
            texture_info t;
            t.column = "plane_id";
            const DBField* id = Cell(row, "plane_id");
            t.key = id ? airplane_pages::IntOf(id->value) : 0;
            const DBField* pic = Cell(row, "pic_file");
            // Outside the Aircraft folder: no picture.
            t.file = pic ? buy_airplane::PicturePath(pic->value.GetString(), false) : XString();
            out.push_back(t);
        }
        return true;
    });
}

void AirplanesSubView::OnReadFinished(int) {
    try {
        const uint32_t loaded = static_cast<uint32_t>(G_WRAPPER::GetActAirplane().plane_id);
        const std::vector<DBRow>* rowsRead = GetDBRows();
        if (!rowsRead || rowsRead->empty()) return;
        int current = -1;
        int before = -1;
        std::vector<int> aboveLevel;
        for (size_t i = 0; i < rowsRead->size(); ++i) {
            const DBRow& row = (*rowsRead)[i];
            const DBField* id = Cell(row, "plane_id");
            const DBField* heli = Cell(row, "is_heli");
            const DBField* level = Cell(row, "ap_type");
            const DBField* owner = Cell(row, "owner_id");
            const uint32_t planeId = id ? airplane_pages::UIntOf(id->value) : 0;
            const bool isHeli = heli && airplane_pages::IntOf(heli->value) != 0;
            const int32_t apType = level ? airplane_pages::IntOf(level->value) : 0;
            if (planeId == loaded) current = static_cast<int>(i);
            if (owner && rememberedOwner_ != 0 && airplane_pages::UIntOf(owner->value) == rememberedOwner_)
                before = static_cast<int>(i);
            if (G_WRAPPER::GetPilotLevel(isHeli, true) < apType)
                aboveLevel.push_back(static_cast<int>(planeId));
        }
        SetRowColor2(aboveLevel, "plane_id", kAboveLevel);
        // The toolkit selects a row once this hook returns: the loaded
        // aircraft's, else the one selected before, wherever its row now
        // stands; with neither, its own default (the first row), as on every
        // page.
        const int target = current >= 0 ? current : before;
        if (target >= 0 && target < static_cast<int>(rowsRead->size())) {
            lastSelected = target;
            loadKeepsSelection = true;
        }
    } catch (ErrorList&) {
    } catch (...) {
        ErrorList logged(2003010001u, global_get_text(1) + "OnReadFinished(...)");
    }
}

bool AirplanesSubView::OnUpdateDBData(DataContList&) {
    ResetItemColor("fbo_id");
    return true;
}

bool AirplanesSubView::CheckIfPlanesToBuy() {
    return RethrowStyle(2005011928u, "CheckIfPlanesToBuy(...)", [&] {
        LocalDBData db(GAME_DATA, true);
        aircraft_queries::UnsoldOffers(db);
        return db.HasRow(0);
    });
}

bool AirplanesSubView::CheckIfEmployeeZuord(uint32_t planeId) {
    return SwallowStyle(2205071406u, "CheckIfEmployeeZuord(...)", false, [&] {
        LocalDBData db(GAME_DATA, true);
        DataContList params = MakeParamList({DataCont(planeId)});
        aircraft_queries::EmployeesOfModel(db, &params);
        return db.HasRow(0);
    });
}

// ---- the status panel ----

void AirplanesSubView::OnSelectionChanged(int32_t row) {
    if (row < 0) return;
    if (repairView_) repairView_->Reload();
    if (logbookView_) logbookView_->Reload();
    rememberedRow_ = row;
    rememberedOwner_ = airplane_pages::UIntOf(GetDBValue("owner_id"));

    airplane_status::Input in;
    in.flighthours = GetDBValue("flighthours").AsDouble();
    in.lastAnnual = GetDBValue("last_annual").AsDouble();
    in.isRep = airplane_pages::IntOf(GetDBValue("is_rep")) != 0;
    const uint32_t planeId = airplane_pages::UIntOf(GetDBValue("plane_id"));
    const uint32_t ownerId = airplane_pages::UIntOf(GetDBValue("owner_id"));

    SetElementDisabled("ap_status", true);
    SetElementValue("ap_info", DataCont(""), "");
    ResetItemColor("fbo_id");
    ResetItemColor("ap_status");
    ResetItemColor("check_aircraft");

    if (airplane_pages::UIntOf(GetDBValue("fbo_id")) == 0) {
        ShowMessageBox(DataCont(0), global_get_text(804), global_get_text(805), BoxCallback(), true);
        SetItemColor("fbo_id", kBlinkRed);
    }

    in.maintenanceOn = G_WRAPPER::IsMaintenanceEnabled(true);
    in.repMaintenanceOn = G_WRAPPER::IsMaintenanceEnabled(false);
    in.repAnnualOn = G_WRAPPER::IsRepAnnualEnabled();
    const bool evaluate = in.maintenanceOn && !(in.isRep && in.repMaintenanceOn);
    if (evaluate) {
        in.failureState = G_WRAPPER::CheckStoredFailures(planeId, ownerId);
        const char* conditions[] = {"cond_powerplant", "cond_controls", "cond_gear",
                                    "cond_cabin",      "cond_fuselage", "cond_electric"};
        for (size_t i = 0; i < 6; ++i) in.conditions[i] = GetDBValue(conditions[i]).AsDouble();
    }
    const airplane_status::Panel p = airplane_status::Evaluate(in);

    if (p.apStatus) SetElementValue("ap_status", DataCont(*p.apStatus), "");
    if (p.failureBlink) {
        SetItemColor("check_aircraft", kBlinkGreen);
        SetItemColor("ap_status", kBlinkRed);
    }
    SetElementValue("ap_info", DataCont(p.infoText ? global_get_text(p.infoText) : XString()), "");
    // Hidden as well when maintenance is off or the plug-in maintains the aircraft: no
    // condition was evaluated then, and a warning left from the previous selection would
    // belong to another aircraft.
    ShowElement("damage_risk_info", p.damageWarning);
    if (p.damageWarning) SetElementTextColor("damage_risk_info", kWarningText);
    switch (p.hoursColour) {
        case airplane_status::HoursColour::Red:
            SetElementTextColor("h_till_maintenance", kHoursRed);
            break;
        case airplane_status::HoursColour::Orange:
            SetElementTextColor("h_till_maintenance", kOrange);
            break;
        case airplane_status::HoursColour::Theme:
            ResetElementTextColor("h_till_maintenance");
            break;
        case airplane_status::HoursColour::Keep:
            break;
    }
    SetElementValue("h_till_maintenance", DataCont(p.hoursLeft), "h");
    SetElementDisabled("set_annual", !p.annualEnabled);
    SetElementDisabled("check_aircraft", p.annualEnabled);

    const AircraftData loaded = G_WRAPPER::GetActAirplane();
    const double distance =
        DistanceToLoaded(GetDBValue("act_lat").AsDouble(), GetDBValue("act_lon").AsDouble());
    SetElementDisabled("load_plane", airplane_status::IsLoadedHere(static_cast<uint32_t>(loaded.plane_id),
                                                                   planeId, distance));

    if (CheckIfEmployeeZuord(planeId)) {
        SetElementValue("ap_info2", DataCont(global_get_text(1394)), "");
        SetElementTextColor("ap_info2", kOrange);
    } else {
        SetElementValue("ap_info2", DataCont(""), "");
    }
}

// ---- the actions ----

void AirplanesSubView::OpenInspection(bool annual) {
    const XString title =
        GetDBValue("plane_name").GetString() + " [" + GetDBValue("tail_number").GetString() + "]";
    OpenModalWindow("Inspection", this, ModalCallback(),
                    DataCont(airplane_pages::UIntOf(GetDBValue("plane_id"))),
                    DataCont(airplane_pages::UIntOf(GetDBValue("owner_id"))),
                    DataCont(buy_airplane::PicturePath(GetDBValue("pic_file").GetString(), false)),
                    DataCont(title), DataCont(annual));
}

void AirplanesSubView::LoadPlane() {
    const AircraftData loaded = G_WRAPPER::GetActAirplane();
    const uint32_t planeId = airplane_pages::UIntOf(GetDBValue("plane_id"));
    const double distance =
        DistanceToLoaded(GetDBValue("act_lat").AsDouble(), GetDBValue("act_lon").AsDouble());
    if (!airplane_status::IsLoadedHere(static_cast<uint32_t>(loaded.plane_id), planeId, distance)) {
        ShowMessageBoxWithId(airplane_pages::kLoadQuestion, DataCont(0), global_get_text(820),
                             global_get_text(821), BoxCallback(), true);
        return;
    }
    G_WRAPPER::RefreshAirplane(airplane_pages::UIntOf(GetDBValue("owner_id")));
}

void AirplanesSubView::OnButtonClicked(XString name) {
    try {
        if (name == "check_aircraft") {
            OpenInspection(false);
        } else if (name == "set_annual") {
            OpenInspection(true);
        } else if (name == "change") {
            SetParkingData();
        } else if (name == "failure_enabled") {
            setting_write::Answer(this, G_WRAPPER::SetEnableXPlaneFailures(true));
            SetElementBackColor("failure_enabled", kFailuresOn);
            ResetElementBackColor("failure_disabled");
        } else if (name == "failure_disabled") {
            setting_write::Answer(this, G_WRAPPER::SetEnableXPlaneFailures(false));
            SetElementBackColor("failure_disabled", kFailuresOff);
            ResetElementBackColor("failure_enabled");
        } else if (name == "buy_airplane") {
            OpenModalWindow("BuyAPlane", this, ModalCallback());
        } else if (name == "load_plane") {
            LoadPlane();
        } else if (name == "sell_airplane") {
            const uint32_t planeId = airplane_pages::UIntOf(GetDBValue("plane_id"));
            if (planeId != 0)
                OpenModalWindow("SellAPlane", this, ModalCallback(), DataCont(planeId),
                                DataCont(airplane_pages::UIntOf(GetDBValue("owner_id"))));
        }
    } catch (ErrorList&) {
    } catch (...) {
        ErrorList logged(2003050044u, global_get_text(1) + "OnButtonClicked(...)");
    }
}

void AirplanesSubView::OnMessageBoxRet(int result, DataCont, int msgId) {
    if (msgId != airplane_pages::kLoadQuestion || result != 6) return;
    const double lat = GetDBValue("act_lat").AsDouble();
    const double lon = GetDBValue("act_lon").AsDouble();
    if (lat == 0.0 || lon == 0.0) return;
    busy_notice::Begin();
    try {
        G_WRAPPER::LoadAirplaneAtLocation(airplane_pages::UIntOf(GetDBValue("plane_id")),
                                          airplane_pages::UIntOf(GetDBValue("owner_id")));
    } catch (const ErrorList&) {
        // The aircraft's place could not be read: nothing was loaded.
        busy_notice::AnswerFailure(this);
    }
}

void AirplanesSubView::OnModalWinRet(DataCont, bool) {}

// ---- parking and registration ----

void AirplanesSubView::SetParkingData() {
    const uint32_t planeId = airplane_pages::UIntOf(GetDBValue("plane_id"));
    if (planeId == 0) return;
    const uint32_t fbo = airplane_pages::UIntOf(GetElementValue("fbo_id"));
    if (fbo == 0) {
        ShowMessageBox(DataCont(0), global_get_text(804), global_get_text(805), BoxCallback(), true);
        return;
    }
    const int32_t parkingType = airplane_pages::IntOf(GetElementValue("parking_type"));
    if (parkingType < 1) {
        ShowMessageBox(DataCont(0), global_get_text(1392), global_get_text(1393), BoxCallback(), true);
        return;
    }
    // The loaded aircraft's new registration, sent once it is stored.
    XString simulatorTail;
    busy_notice::Begin();
    const uint32_t ownerId = airplane_pages::UIntOf(GetDBValue("owner_id"));
    const bool stored = SwallowStyle(2006030119u, "SetParkingData(...)", false, [&] {
        const DataCont account(G_WRAPPER::GetActAccount());
        const DataCont plane(planeId);
        const DataCont owner(ownerId);
        int32_t perId = 0;
        // All of it or nothing: an aircraft is never available without its
        // parking billing started, and a refused write changes nothing.
        UnitOfWork unit(GAME_DATA);
        {
            LocalDBData db(GAME_DATA, true);

            DataContList fboKey = MakeParamList({DataCont(fbo), account});
            location_queries::AccountFboPosition(db, &fboKey);
            const XString icao = db.HasRow(0) ? db.GetValue(0u, 0).GetString() : XString();
            double lat = db.HasRow(0) ? db.GetValue(1u, 0).AsDouble() : 0.0;
            double lon = db.HasRow(0) ? db.GetValue(2u, 0).AsDouble() : 0.0;

            DataContList planeKey = MakeParamList({plane, owner, account});
            aircraft_queries::OwnedPlaneStoredPosition(db, &planeKey);
            const XString actIcao = db.HasRow(0) ? db.GetValue(0u, 0).GetString() : XString();
            const double actLat = db.HasRow(0) ? db.GetValue(1u, 0).AsDouble() : 0.0;
            const double actLon = db.HasRow(0) ? db.GetValue(2u, 0).AsDouble() : 0.0;

            if (airplane_pages::IsEmptyText(actIcao) || (actLat == 0.0 && actLon == 0.0)) {
                double heading = 0.0;
                G_WRAPPER::GetMatchingRampstart(icao, airplane_pages::UIntOf(GetDBValue("engine_type")), &lat,
                                                &lon, &heading,
                                                airplane_pages::UIntOf(GetDBValue("ap_type")));
                DataContList place = MakeParamList(
                    {DataCont(icao), DataCont(lat), DataCont(lon), DataCont(heading), plane, owner, account});
                aircraft_queries::PlaceOwnedPlane(db, &place);
            }

            const XString registration = GetElementValue("tail_number").GetString().ToUpper();
            if (!airplane_pages::IsEmptyText(registration) &&
                registration != GetDBValue("tail_number").GetString()) {
                DataContList tail = MakeParamList({DataCont(registration), plane, owner, account});
                aircraft_queries::SetOwnedPlaneTailNumber(db, &tail);
                const AircraftData loaded = G_WRAPPER::GetActAirplane();
                if (static_cast<uint32_t>(loaded.plane_id) == planeId && loaded.owner_id == ownerId)
                    simulatorTail = registration;
            }

            aircraft_queries::OwnedPlaneParking(db, &planeKey);
            perId = db.HasRow(0) ? airplane_pages::IntOf(db.GetValue(0u, 0)) : 0;
        }
        LocalDBData write(GAME_DATA, true);
        if (perId <= 0) {
            DataContList status = MakeParamList({DataCont(2), plane, owner, account});
            aircraft_queries::SetOwnedPlaneStatus(write, &status);
            DataContList start = MakeParamList({DataCont(G_WRAPPER::GetActPeriode()),
                                                DataCont(G_WRAPPER::GetActAbrechMinute()), DataCont(fbo),
                                                DataCont(parkingType), plane, owner, account});
            aircraft_queries::StartOwnedPlaneParking(write, &start);
        } else {
            DataContList move = MakeParamList({DataCont(fbo), DataCont(parkingType), plane, owner, account});
            aircraft_queries::MoveOwnedPlaneParking(write, &move);
        }
        unit.Commit();
        return true;
    });
    if (!stored) {
        // Nothing changed: the unit rolled back.
        busy_notice::AnswerFailure(this);
        return;
    }
    if (!simulatorTail.empty()) G_WRAPPER::SetTailNumber(simulatorTail);
    // The stored values are no longer unsaved edits. A read still running may
    // have started before the change: it gives way, and the aircraft stays
    // selected wherever its row now stands.
    ClearChanged();
    ReloadKeepingRecord("owner_id", DataCont(ownerId));
}
