#include "views/employees/employee_window.h"

#include <algorithm>

#include "core/catch_all.h"
#include "core/clock.h"
#include "core/datacontlist.h"
#include "core/error_codes.h"
#include "core/geo.h"
#include "core/ini.h"
#include "core/language.h"
#include "core/paths.h"
#include "core/records.h"
#include "core/seam.h"
#include "core/strings.h"
#include "database/unit_of_work.h"
#include "game/account_balance.h"
#include "game/accounts_db_maintenance.h"
#include "game/aircraft_classes.h"
#include "game/aircraft_queries.h"
#include "game/airport_flight_data.h"
#include "game/airport_lookups.h"
#include "game/employee_queries.h"
#include "game/location_queries.h"
#include "game/shell_link.h"
#include "game/worker_callbacks.h"
#include "ui/binding.h"
#include "ui/colors.h"
#include "ui/layouts/employee_view_layout.h"
#include "views/dialogs/busy_notice.h"
#include "views/employees/employee_dialogs.h"
#include "views/employees/employee_db.h"
#include "views/employees/employee_view_values.h"

using empl_view::IntOf;
using empl_view::UIntOf;

namespace {

constexpr int64_t kReloadNs = 30'000'000'000LL;
constexpr int kDismissQuestion = 10;
const Int_COLOR kMissing(183, 15, 23, 1.0f);

struct StatusItem {
    int value;
    int text;
    bool red;
    bool orange;
};
constexpr StatusItem kStatusItems[] = {{10, 1049, false, false}, {20, 1193, false, false}, {30, 1058, false, false},
                                       {40, 1051, false, true},  {50, 1052, true, false},  {87, 1324, true, false},
                                       {88, 1170, true, false},  {89, 1173, true, false},  {90, 1275, true, false},
                                       {666, 1196, true, false}};

}  // namespace

namespace empl_views {

int StaffLimit(int airportSize) {
    switch (airportSize) {
        case 0: return 2;
        case 1:
        case 2: return 3;
        case 3: return 4;
        case 4: return 5;
        case 5: return 6;
        default: return 10;
    }
}

}  // namespace empl_views

// ---- the window ----

XEmployeeView::XEmployeeView(WindowDesc rec) : XWindow(rec, true, true, true, false) {
    binding = DBBinding();
    binding.db = GAME_DATA;
}

void XEmployeeView::OnCreateWindow(Int_RECT area) {
    CreateElements(area, layouts::XEmployeeViewElements, layouts::XEmployeeViewSubElements, 0, false);
}

bool XEmployeeView::OnCreateSubView(const ElementDesc& d, XWindow*& out, Int_RECT area) {
    const XString n = d.name;
    if (n == "employee_subview") {
        list_ = new EmployeeSubView(d, this, area);
        out = list_;
        return true;
    }
    if (n == "employee_map_subview") {
        map_ = new EmployeeMapSubView(d, this, area);
        out = map_;
        return true;
    }
    return false;
}

void XEmployeeView::OnPreCreateWindow() {
    DataCont seen;
    if (!global_get_ini_value("MISC", "employee_info", &seen)) {
        ShowMessageBox(DataCont(0), global_get_text(1132), global_get_text(1214), {}, true);
        global_set_ini_value("MISC", "employee_info", DataCont(true));
    }
    if (list_) list_->LoadDBData(false, 1);
    if (map_) map_->LoadDBData(false, 1);
}

// ---- the list page ----

EmployeeSubView::EmployeeSubView(ElementDesc desc, XWindow* owner, Int_RECT area)
    : XSubView(desc, owner, area, false, false, false), owner_(owner) {
    // status_to_set is read for the vacation button's rule.
    SetDBBinding(GAME_DATA,
                 "face_idx, female, ts_employee.fbo_id, weight_bracket, ts_employee.empl_id, vorname, nachname, "
                 "ts_employee.flighthours, employed_since,ts_employee.act_icao, salary_per_h,motivation, efficiency, "
                 "status, max_weight_bracket, ts_fbo.icao, fly_pax, fly_cargo,ts_employee_plane_zuord.owner_id, "
                 "ts_employee_plane_zuord.plane_id, act_speed, act_altitude, fly_heli, fly_plane, "
                 "ts_employee.status_to_set ",
                 "ts_employee LEFT OUTER JOIN ts_employee_plane_zuord ON ts_employee.empl_id = "
                 "ts_employee_plane_zuord.empl_id LEFT OUTER JOIN ts_planes_ownership ON "
                 "ts_employee_plane_zuord.plane_id = ts_planes_ownership.plane_id AND "
                 "ts_employee_plane_zuord.owner_id = ts_planes_ownership.owner_id AND ts_employee.account_id = "
                 "ts_planes_ownership.account_id LEFT OUTER JOIN ts_fbo ON ts_employee.fbo_id = ts_fbo.fbo_id ",
                 "ts_employee.account_id = @account@ AND ts_employee.status > 0 AND ts_employee.gesperrt = 0 AND "
                 "ts_employee.status_to_set != 666 ",
                 "ts_employee.fbo_id ");
    SetUpdateTarget("ts_employee", "empl_id");
}

MsgBoxCallback EmployeeSubView::ResultCallback() {
    return [this](int answer, DataCont v, int id) { OnMessageBoxResult(answer, v, id); };
}

void EmployeeSubView::Box(int title, const XString& text) {
    ShowMessageBox(DataCont(0), global_get_text(title), text, ResultCallback(), true);
}

void EmployeeSubView::OnElementsCreated() {
    lastLoadNs_ = zclock::SteadyNs();
    SetElementInfoText("efficiency", global_get_text(1159), global_get_text(1177));
    SetElementInfoText("motivation", global_get_text(1038), global_get_text(1178));
}

void EmployeeSubView::OnPreCreateWindow() {
    SetElementDisabled("status", true);
    SetElementValue("change", DataCont(global_get_textures_path() + "save.png"), "");
    SetElementValue("weight_bracket_info", DataCont(global_get_text(1168)), "");
    SetElementInfoText("change", global_get_text(213), global_get_text(1509));
}

void EmployeeSubView::OnReadFinished(int) { lastLoadNs_ = zclock::SteadyNs(); }

bool EmployeeSubView::OnDraw(Int_RECT) {
    const int64_t now = zclock::SteadyNs();
    if (now - lastLoadNs_ >= kReloadNs) {
        // The chosen pilot stays chosen, with what the player typed.
        ReloadKeepingRecord("empl_id");
        lastLoadNs_ = now;
    }
    return true;
}

// The status is a bound value, not text in the statement.
void EmployeeSubView::OnGetDBWhere(XString&, XString&, XString& where, XString&, XString&, DataContList& params) {
    empl_view::AppendCondition(where, "ts_employee.status != ? ");
    params.Add(DataCont(666));
}

bool EmployeeSubView::OnGetComboData(uint32_t elementId, std::vector<ComboRow>& items) {
    return RethrowStyle(2001112020u, "OnGetComboData(...)", [&] {
        items.clear();
        switch (elementId) {
            case 68: {
                std::vector<FBOListEntry> fbos;
                G_WRAPPER::GetFBOList(fbos, false, false);
                for (const FBOListEntry& f : fbos) {
                    std::vector<uint32_t> types;
                    G_WRAPPER::GetFBOTypeList(f.fbo_id, types);
                    ComboRow row = empl_view::ComboItem(68, static_cast<int>(f.fbo_id), f.icao + " - " + f.icao_name);
                    const bool serves = std::find(types.begin(), types.end(), 1u) != types.end() ||
                                        std::find(types.begin(), types.end(), 2u) != types.end();
                    row.disabled = serves ? 0 : 1;
                    items.push_back(row);
                }
                return true;
            }
            case 66: {
                const int top = IntOf(GetDBValue("max_weight_bracket"));
                for (const WeightBracketRow& b : WeightBrackets()) {
                    ComboRow row = empl_view::ComboItem(66, b.bracket, empl_dialogs::WeightClassText(b.bracket, b.bracket > top), 20);
                    row.disabled = b.bracket > top ? 1 : 0;
                    items.push_back(row);
                }
                return true;
            }
            case 67:
                for (const StatusItem& s : kStatusItems) {
                    ComboRow row = empl_view::ComboItem(67, s.value, global_get_text(s.text), 20);
                    if (s.red) row.back = Int_COLOR(200, 0, 0, 1.0f);
                    if (s.orange) row.back = Int_COLOR(240, 96, 0, 1.0f);
                    items.push_back(row);
                }
                return true;
            case 610: {
                const uint32_t emplId = UIntOf(GetDBValue("empl_id"));
                if (emplId == 0) return false;
                const int top = IntOf(GetDBValue("max_weight_bracket"));
                double limit = 0.0;
                for (const WeightBracketRow& b : WeightBrackets())
                    if (b.bracket == top) limit = b.upper;
                // A failed read keeps the items read so far.
                SwallowStyle(2104110105u, "OnGetComboData(...)", 0, [&] {
                    LocalDBData db(GAME_DATA, true);
                    empl_db::Run(db,
                        employee_queries::FreePlanesAtFbo,
                        {DataCont(G_WRAPPER::GetActAccount()), DataCont(UIntOf(GetDBValue("fbo_id"))),
                         DataCont(emplId)});
                    for (int32_t r = 0; db.HasRow(r); ++r) {
                        ComboRow row = empl_view::ComboItem(610, IntOf(db.GetValue(0u, r)),
                                            "[" + db.GetValue(2u, r).GetString() + "] " + db.GetValue(1u, r).GetString());
                        row.disabled = ValueToDouble(db.GetValue(3u, r)) > limit ? 1 : 0;
                        items.push_back(row);
                    }
                    return 0;
                });
                return true;
            }
            default:
                return true;
        }
    });
}

bool EmployeeSubView::OnGetTextureData(uint32_t, std::vector<texture_info>& out, XElement*) {
    return RethrowStyle(2004271259u, "OnGetTextureData(...)", [&] {
        empl_dialogs::AddPortraits(rows, out, true);
        return true;
    });
}

void EmployeeSubView::OnSelectionChanged(int32_t rowIndex) {
    selected_ = rowIndex;
    const int status = IntOf(GetDBValue("status"));
    const int toSet = IntOf(GetDBValue("status_to_set"));
    SetElementDisabled("send_to_vacation", status == 40 || toSet == 40 || status == 50);
    if (UIntOf(GetDBValue("empl_id")) == 0) return;
    ReloadComboData("weight_bracket");
    // A reload that keeps the chosen pilot does not ask again.
    const bool ask = !reselectingKept;
    if (UIntOf(GetDBValue("fbo_id")) == 0) {
        if (ask) Box(804, global_get_text(1164));
        SetItemColor("fbo_id", kMissing);
    } else {
        ResetItemColor("fbo_id");
    }
    if (IntOf(GetDBValue("weight_bracket")) < 1) {
        if (ask) Box(1151, global_get_text(1165));
        SetItemColor("weight_bracket", kMissing);
    } else {
        ResetItemColor("weight_bracket");
    }
    ReloadComboData("owner_id");
}

void EmployeeSubView::OnButtonClicked(XString name) {
    if (name == "change") {
        SaveEmployeeSettings();
        return;
    }
    if (name == "hire_employee") {
        if (CheckIfHireAllowed()) {
            OpenModalWindow("HireEmployee", this, {});
        } else {
            Box(1197, global_get_text(1318));
        }
        return;
    }
    // Without a selected pilot the row buttons open nothing.
    const uint32_t id = UIntOf(GetDBValue("empl_id"));
    if (id == 0) return;
    if (name == "raise_income") {
        OpenModalWindow("EmployeeRaise", this, {}, DataCont(id));
    } else if (name == "send_to_vacation") {
        OpenModalWindow("EmployeeVacation", this, {}, DataCont(id));
    } else if (name == "flight_shool") {
        OpenModalWindow("EmployeeShool", this, {}, DataCont(id));
    } else if (name == "fire_employee") {
        ShowMessageBoxWithId(kDismissQuestion, DataCont(0), global_get_text(1155), global_get_text(1156),
                             ResultCallback(), true);
    }
}

bool EmployeeSubView::OnUpdateDBData(DataContList&) {
    ResetItemColor("fbo_id");
    if (IntOf(GetDBValue("weight_bracket")) >= 0) ResetItemColor("weight_bracket");
    return false;
}

void EmployeeSubView::OnMessageBoxResult(int answer, DataCont, int boxId) {
    if (boxId == kDismissQuestion && answer == 6) FireEmployee();
}

bool EmployeeSubView::CheckFBOEmployeeLimit(int count, uint32_t fboId, int& limit) {
    limit = empl_views::StaffLimit(G_WRAPPER::GetFBOAirportSize(fboId));
    return count < limit;
}

bool EmployeeSubView::CheckIfHireAllowed() {
    return SwallowStyle(2112111900u, "CheckIfHireAllowed(...)", false, [&] {
        std::vector<FBOListEntry> fbos;
        G_WRAPPER::GetFBOList(fbos, false, false);
        LocalDBData db(GAME_DATA, true);
        for (const FBOListEntry& f : fbos) {
            empl_db::Run(db,
                employee_queries::AccountEmployeeCountAtFbo,
                {DataCont(f.fbo_id), DataCont(10), DataCont(666), DataCont(G_WRAPPER::GetActAccount())});
            int limit = 0;
            if (CheckFBOEmployeeLimit(IntOf(db.GetValue(0u, 0)), f.fbo_id, limit)) return true;
        }
        return false;
    });
}

void EmployeeSubView::ResetOwnerAircraft(LocalDBData& db, uint32_t emplId, uint32_t accountId) {
    empl_db::Run(db,
        employee_queries::AssignedPlane,
        {DataCont(emplId)});
    if (!db.HasRow(0)) return;
    const uint32_t plane = UIntOf(db.GetValue(0u, 0));
    const uint32_t owner = UIntOf(db.GetValue(1u, 0));
    const uint32_t engine = UIntOf(db.GetValue(2u, 0));
    const uint32_t apType = UIntOf(db.GetValue(3u, 0));
    empl_db::Run(db, aircraft_queries::OwnedPlaneParkingFbo,
        {DataCont(plane), DataCont(owner), DataCont(accountId)});
    const uint32_t fbo = db.HasRow(0) ? UIntOf(db.GetValue(0u, 0)) : 0u;
    bool placed = false;
    XString icao;
    double lat = 0.0, lon = 0.0, bearing = 0.0;
    if (fbo != 0) {
        empl_db::Run(db, location_queries::AccountFboPosition,
            {DataCont(fbo), DataCont(accountId)});
        if (db.HasRow(0)) {
            icao = db.GetValue(0u, 0).GetString();
            lat = ValueToDouble(db.GetValue(1u, 0));
            lon = ValueToDouble(db.GetValue(2u, 0));
            G_WRAPPER::GetMatchingRampstart(icao, engine, &lat, &lon, &bearing, apType);
            placed = true;
        }
    }
    if (!placed) {
        // Without its parking row or FBO there is no ramp to put it on: it
        // stays where it stands rather than at position 0.
        empl_db::Run(db,
            aircraft_queries::SetOwnedPlaneStatusAndUnlock,
            {DataCont(2), DataCont(plane), DataCont(owner), DataCont(accountId)});
        return;
    }
    empl_db::Run(db,
        aircraft_queries::PlaceAndUnlockOwnedPlane,
        {DataCont(2), DataCont(icao), DataCont(lat), DataCont(lon), DataCont(bearing), DataCont(plane), DataCont(owner),
         DataCont(accountId)});
}

void EmployeeSubView::SaveEmployeeSettings() {
    const int weightClass = IntOf(GetElementValue("weight_bracket"));
    const uint32_t newFbo = UIntOf(GetElementValue("fbo_id"));
    const bool pax = ValueToDouble(GetElementValue("fly_pax")) != 0.0;
    const bool cargo = ValueToDouble(GetElementValue("fly_cargo")) != 0.0;
    const bool heli = ValueToDouble(GetElementValue("fly_heli")) != 0.0;
    const bool plane = ValueToDouble(GetElementValue("fly_plane")) != 0.0;
    const uint32_t newOwner = UIntOf(GetElementValue("owner_id"));
    const uint32_t id = UIntOf(GetDBValue("empl_id"));
    const uint32_t storedFbo = UIntOf(GetDBValue("fbo_id"));
    const uint32_t storedOwner = UIntOf(GetDBValue("owner_id"));
    const int status = IntOf(GetDBValue("status"));
    busy_notice::Begin();
    if (id != 0) {
        if (newOwner != storedOwner && storedOwner != 0 && status == 30) {
            Box(1197, global_get_text(1540));
            return;
        }
        if (newFbo != storedFbo && newFbo != 0) {
            int count = 0;
            if (!SwallowStyle(2006030119u, "SetParkingData(...)", false, [&] {
                    LocalDBData db(GAME_DATA, true);
                    empl_db::Run(db, employee_queries::EmployeeCountAtFbo,
                        {DataCont(newFbo)});
                    count = IntOf(db.GetValue(0u, 0));
                    return true;
                })) {
                busy_notice::AnswerFailure(this);
                ReloadKeepingRecord("empl_id");
                return;
            }
            int limit = 0;
            if (!CheckFBOEmployeeLimit(count, newFbo, limit)) {
                XString text = global_get_text(1198);
                global_str_replace_all(text, "#?1", std::to_string(limit));
                Box(1197, text);
                return;
            }
        }
        const bool saved = SwallowStyle(2006030119u, "SetParkingData(...)", false, [&] {
            const uint32_t account = static_cast<uint32_t>(G_WRAPPER::GetActAccount());
            UnitOfWork unit(GAME_DATA);
            LocalDBData db(GAME_DATA, true);
            empl_db::Run(db,
                employee_queries::SetEmployeeSettings,
                {DataCont(weightClass), DataCont(newFbo), DataCont(pax), DataCont(cargo), DataCont(heli),
                 DataCont(plane), DataCont(id)});
            if (newOwner == 0) {
                ResetOwnerAircraft(db, id, account);
                empl_db::Run(db, employee_queries::DeleteEmployeePlane, {DataCont(id)});
            } else if (newOwner != storedOwner) {
                LocalDBData look(GAME_DATA, true);
                empl_db::Run(look, aircraft_queries::OwnedPlaneModel, {DataCont(newOwner)});
                const uint32_t planeId = look.HasRow(0) ? UIntOf(look.GetValue(0u, 0)) : 0u;
                empl_db::Run(look, employee_queries::EmployeePlaneLink, {DataCont(id)});
                if (!look.HasRow(0)) {
                    empl_db::Run(db, employee_queries::InsertEmployeePlane,
                        {DataCont(newOwner), DataCont(planeId), DataCont(id)});
                } else {
                    ResetOwnerAircraft(db, id, account);
                    empl_db::Run(db, employee_queries::SetEmployeePlane,
                        {DataCont(newOwner), DataCont(planeId), DataCont(id)});
                }
            }
            unit.Commit();
            return true;
        });
        if (!saved) busy_notice::AnswerFailure(this);  // nothing changed: one unit
        if (saved && !G_WRAPPER::IsEmployeeThreadRunning()) Seam<ShellStages>::Get().StartEmployeeThread();
        // Saved values are no longer the player's unsaved edits.
        if (saved) ClearChanged();
    }
    ReloadKeepingRecord("empl_id");
}

void EmployeeSubView::FireEmployee() {
    const uint32_t id = UIntOf(GetDBValue("empl_id"));
    const int status = IntOf(GetDBValue("status"));
    busy_notice::Begin();
    if (id != 0) {
        const bool fired = SwallowStyle(2006030119u, "SetParkingData(...)", false, [&] {
            UnitOfWork unit(GAME_DATA);
            LocalDBData db(GAME_DATA, true);
            if (!G_WRAPPER::IsEmployeeThreadRunning() && status != 20 && status != 30) {
                empl_db::Run(db, employee_queries::DismissEmployee,
                    {DataCont(666), DataCont(G_WRAPPER::GetActPeriode()), DataCont(G_WRAPPER::GetActAbrechMinute()),
                     DataCont(id)});
                ResetOwnerAircraft(db, id, static_cast<uint32_t>(G_WRAPPER::GetActAccount()));
            } else {
                empl_db::Run(db, employee_queries::SetEmployeePendingStatus, {DataCont(666), DataCont(id)});
            }
            unit.Commit();
            return true;
        });
        if (!fired) busy_notice::AnswerFailure(this);
    }
    // Refused, rolled back whole: the pilot stays chosen for the next press.
    busy_notice::AfterPress(this, busy_notice::Failed(), {}, [this] { LoadDBData(false, 1); });
}

// ---- the map page ----

EmployeeMapSubView::EmployeeMapSubView(ElementDesc desc, XWindow* owner, Int_RECT area)
    : XSubView(desc, owner, area, false, false, false), owner_(owner) {
    SetDBBinding(GAME_DATA,
                 "DISTINCT face_idx, female, ts_employee.fbo_id, weight_bracket, ts_employee.empl_id, vorname, "
                 "nachname, ts_employee.flighthours, employed_since, ts_employee.act_icao, salary_per_h, motivation, "
                 "efficiency, route_id, ts_planes_ownership.owner_id, ts_employee.status, max_weight_bracket, "
                 "ts_fbo.icao, ts_employee.act_lat, ts_employee.act_lon, plane_name, act_speed, act_altitude ",
                 "ts_employee LEFT OUTER JOIN ts_fbo ON ts_employee.fbo_id = ts_fbo.fbo_id LEFT OUTER JOIN "
                 "tb_employee_log ON ts_employee.empl_id = tb_employee_log.empl_id LEFT OUTER JOIN ts_planes ON "
                 "ts_planes.plane_id = tb_employee_log.plane_id LEFT OUTER JOIN ts_employee_plane_zuord ON "
                 "ts_employee.empl_id = ts_employee_plane_zuord.empl_id LEFT OUTER JOIN ts_planes_ownership ON "
                 "ts_employee_plane_zuord.plane_id = ts_planes_ownership.plane_id AND "
                 "ts_employee_plane_zuord.owner_id = ts_planes_ownership.owner_id ",
                 "ts_employee.account_id = @account@ AND tb_employee_log.status = 0 AND ts_employee.status > 0 AND "
                 "ts_employee.gesperrt = 0 ",
                 "ts_employee.fbo_id ");
}

std::vector<bool> EmployeeMapSubView::Layers() const {
    return {waterway_, helipad_, land_, cities_, runways_, caption_, airplanes_, players_};
}

void EmployeeMapSubView::OnElementsCreated() { lastLoadNs_ = zclock::SteadyNs(); }

void EmployeeMapSubView::OnReadFinished(int) { lastLoadNs_ = zclock::SteadyNs(); }

void EmployeeMapSubView::SendLayers() {
    SetMapLayers("contr_map", waterway_, helipad_, land_, cities_, runways_, caption_, airplanes_, players_);
}

void EmployeeMapSubView::Recenter() {
    RefreshMapView("contr_map", 0.0, 0.0);
    SetElementValue("land", DataCont(land_), "");
    SetElementValue("waterway", DataCont(waterway_), "");
    SetElementValue("runways", DataCont(runways_), "");
    SetElementValue("helipad", DataCont(helipad_), "");
    SetElementValue("caption", DataCont(caption_), "");
    SetElementValue("airplanes", DataCont(airplanes_), "");
    SetElementValue("players", DataCont(players_), "");
    SendLayers();
}

void EmployeeMapSubView::OnPreCreateWindow() { Recenter(); }

bool EmployeeMapSubView::OnDraw(Int_RECT) {
    const int64_t now = zclock::SteadyNs();
    if (now - lastLoadNs_ >= kReloadNs) {
        ReloadKeepingRecord("empl_id");
        lastLoadNs_ = now;
    }
    return true;
}

// The status range is bound, not text in the statement.
void EmployeeMapSubView::OnGetDBWhere(XString&, XString&, XString& where, XString&, XString&,
                                      DataContList& params) {
    empl_view::AppendCondition(where, "ts_employee.status < ? AND ts_employee.status >= ? ");
    params.Add(DataCont(40));
    params.Add(DataCont(20));
}

void EmployeeMapSubView::OnValueChanged(XString name, DataCont v) {
    const bool on = ValueToDouble(v) != 0.0;
    struct Named {
        const char* name;
        bool* value;
    };
    const Named switches[] = {{"waterway", &waterway_}, {"helipad", &helipad_},   {"land", &land_},
                              {"cities", &cities_},     {"runways", &runways_},   {"caption", &caption_},
                              {"airplanes", &airplanes_}, {"players", &players_}};
    for (const Named& s : switches)
        if (name == s.name) *s.value = on;
    SendLayers();
}

void EmployeeMapSubView::OnButtonClicked(XString name) {
    if (name == "recenter") Recenter();
}

void EmployeeMapSubView::OnGetMapCenter(double& lat, double& lon) {
    lat = 0.0;
    lon = 0.0;
    SwallowStyle(error_code::kEmployeeMapCenter, "OnGetMapCenter(...)", 0, [&] {
        airport_location here;
        G_WRAPPER::GetActLocation(here);
        std::vector<FBOListEntry> fbos;
        G_WRAPPER::GetFBOList(fbos, false, false);
        const FBOListEntry* nearest = nullptr;
        double best = 0.0;
        for (const FBOListEntry& f : fbos) {
            const double d = global_get_distance(here.latitude, here.longitude, f.lat, f.lon);
            if (!nearest || d < best) {
                nearest = &f;
                best = d;
            }
        }
        if (nearest) {
            centredFbo_ = nearest->fbo_id;
            lat = nearest->lat;
            lon = nearest->lon;
        }
        return 0;
    });
}

void EmployeeMapSubView::OnListClicked(XString) {
    const double lat = ValueToDouble(GetDBValue("act_lat"));
    const double lon = ValueToDouble(GetDBValue("act_lon"));
    if (lat != 0.0 && lon != 0.0) RefreshMapView("contr_map", lat, lon);
}

void EmployeeMapSubView::OnShowMapContrView(Int_RECT anchor, route* r) {
    if (r) OpenMapContrView("MapContrView", this, anchor, *r);
}

bool EmployeeMapSubView::OnGetTextureData(uint32_t, std::vector<texture_info>& out, XElement*) {
    return RethrowStyle(2103272223u, "OnGetTextureData(...)", [&] {
        empl_dialogs::AddPortraits(rows, out, true);
        return true;
    });
}
