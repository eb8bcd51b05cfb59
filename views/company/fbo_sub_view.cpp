#include "views/company/fbo_sub_view.h"

#include <cmath>

#include "core/catch_all.h"
#include "core/clock.h"
#include "core/errorlist.h"
#include "core/geo.h"
#include "core/ini.h"
#include "core/language.h"
#include "core/paths.h"
#include "core/units.h"
#include "database/local_db_data.h"
#include "game/account_balance.h"
#include "game/aircraft_placement.h"
#include "game/aircraft_position.h"
#include "game/aircraft_records.h"
#include "game/airport_fees.h"
#include "game/airport_lookups.h"
#include "game/location_queries.h"
#include "game/payload_fuel.h"
#include "game/settings.h"
#include "game/sim_services.h"
#include "game/worker_callbacks.h"
#include "ui/colors.h"
#include "views/company/fbo_connections_sub_view.h"
#include "views/company/fbo_job_types_sub_view.h"
#include "views/company/fbo_route_sub_view.h"
#include "views/company/fbo_staff_sub_views.h"
#include "views/dialogs/busy_notice.h"
#include "views/main/contract_rules.h"
#include "views/main/zoltair_view.h"
#include "database/table_defs.h"

XString CleanFboIcao(const XString& icao) {
    XString out;
    for (char c : icao.ToUpper()) {
        if (c != '\r' && c != '\t' && c != ' ') out += c;
    }
    return out;
}

bool IsEmptyFboText(const XString& s) { return s.empty() || (s.size() == 1 && s[0] == '\0'); }

uint32_t FboIdOf(const DataCont& v) {
    if (v.GetType() == DC_UNDEFINED || v.IsNull()) return 0;
    const double d = v.AsDouble();
    return d > 0.0 ? static_cast<uint32_t>(d) : 0u;
}

void AppendFboFilter(XString& where, DataContList& params, const char* column, uint32_t id) {
    where += IsEmptyFboText(where) ? XString("WHERE ") : XString(" AND ");
    where += XString(column) + " = ? ";
    params.Add(DataCont(id));
}

FboFuel ReadFboFuel(const XString& icao) {
    double avgaCost = 0.0, jetaCost = 0.0;
    FboFuel f;
    G_WRAPPER::GetIcaoFuelData(icao, &avgaCost, &jetaCost, &f.avgaStock, &f.jetaStock, &f.avgaMax,
                               &f.jetaMax);
    // A tank of no size shows empty rather than a division by zero.
    f.avgaPercent = f.avgaMax > 0.0 ? f.avgaStock / (f.avgaMax / 100.0) : 0.0;
    f.jetaPercent = f.jetaMax > 0.0 ? f.jetaStock / (f.jetaMax / 100.0) : 0.0;
    f.full = f.avgaStock >= f.avgaMax || f.jetaStock >= f.jetaMax;
    f.unit = " KG";
    if (G_WRAPPER::GetWeightUnitSystem() == 1) {
        f.avgaStock = global_kg_to_lbs(f.avgaStock);
        f.jetaStock = global_kg_to_lbs(f.jetaStock);
        f.unit = " LBS";
    }
    return f;
}

FBOSubView::FBOSubView(ElementDesc desc, XWindow* parent, Int_RECT area)
    : XSubView(desc, parent, area, false, false, false), owner_(dynamic_cast<XZoltairView*>(parent)) {
    SetDBBinding(GAME_DATA,
                 "ts_fbo.fbo_id, icao, main_fbo, icao_name, gesperrt, rand_missions, lat, lon,domestic, "
                 "multilegs_acive, anl_dat, sar_radius ",
                 "ts_fbo ", "account_id = @account@", "ts_fbo.fbo_id ", "", "");
    SetUpdateTarget("ts_fbo", "fbo_id");
}

MsgBoxCallback FBOSubView::ResultCallback() {
    return [this](int answer, DataCont v, int id) { OnModalWinRet(answer, v, id); };
}

void FBOSubView::OnElementsCreated() { SetEditMaxLength("icao", kCopyNameChars); }

void FBOSubView::Box(int title, const XString& text) {
    ShowMessageBox(DataCont(0), global_get_text(title), text, ResultCallback(), true);
}

void FBOSubView::BoxWithId(uint32_t id, DataCont value, int title, int text) {
    ShowMessageBoxWithId(id, value, global_get_text(title), global_get_text(text), ResultCallback(), true);
}

// ---- creation ----

void FBOSubView::OnPreCreateWindow() {
    DataCont seen;
    if (!global_get_ini_value("MISC", "fbo_connect", &seen)) {
        Box(1132, global_get_text(1133));
        global_set_ini_value("MISC", "fbo_connect", DataCont(true));
    }
    const XString tex = global_get_textures_path();
    SetElementValue("load_plane", DataCont(tex + "load_ac.png"), "");
    SetBarIcon("fbo_capacity", tex + "airport.png");
    SetBarIcon("fbo_cap_ratio", tex + "util.png");
    const std::pair<const char*, int> infos[] = {{"fbo_capacity", 1502},
                                                 {"fbo_cap_ratio", 1505},
                                                 {"pax_me", 1514},
                                                 {"cargo_me", 1516},
                                                 {"fbo_cost", 1518}};
    for (const auto& [name, title] : infos) {
        SetElementInfoText(name, global_get_text(title), global_get_text(title + 1));
    }
    LoadDBData(false, true);
}

bool FBOSubView::OnCreateSubView(const ElementDesc& d, XWindow*& out, Int_RECT area) {
    const XString tex = global_get_textures_path();
    SetButtonProgressMode("reload_miss", true);
    SetElementValue("reload_miss", DataCont(tex + "reload.png"), "");
    SetElementValue("order_fuel", DataCont(tex + "fuel.png"), "");
    SetElementValue("employee_butt", DataCont(tex + "pilot.png"), "");
    SetElementInfoText("reload_miss", global_get_text(756), global_get_text(1512));
    SetEditUpperCase("icao", true);

    const XString n = d.name;
    XSubView* view = nullptr;
    if (n == "routes_subview") {
        view = routeView_ = new RouteSubView(d, this, area);
    } else if (n == "fbo_job_types_subview") {
        view = typesView_ = new FBOJobTypesSubView(d, this, area);
    } else if (n == "fbo_job_connections") {
        view = connectionView_ = new FBOJobConnections(d, this, area);
    } else if (n == "material_subview") {
        view = materialsView_ = new FBOMaterials(d, this, area);
    } else if (n == "office_employee_subview") {
        view = staffView_ = new FBOEmployees(d, this, area);
    }
    if (!view) return false;
    out = view;
    return true;
}

// ---- rows ----

void FBOSubView::OnReadFinished(int) {
    try {
        ColorGesperrtFBos(XString());
    } catch (ErrorList&) {
    } catch (...) {
        error_log_write(2001232318, global_get_text(1) + "OnReadFinished(...)");
    }
}

void FBOSubView::ColorGesperrtFBos(const XString&) {
    ClearRowColors();
    LocalDBData db(GAME_DATA, true);
    try {
        location_queries::LockedFboIds(db);
        std::vector<int> ids;
        for (uint32_t r = 0; db.HasRow(r); ++r) ids.push_back(static_cast<int>(FboIdOf(db.GetValue(0u, r))));
        SetRowColor2(ids, "fbo_id", Int_COLOR(150, 24, 24, 1.0f));
    } catch (ErrorList&) {
        db.Rollback();
    } catch (...) {
        db.Rollback();
        error_log_write(2003241648, global_get_text(1) + "ColorGesperrtFBos(...)");
    }
}

void FBOSubView::ReloadSubPages() {
    for (XWindow* v : std::initializer_list<XWindow*>{routeView_, typesView_, connectionView_, materialsView_,
                                                      staffView_}) {
        if (v) v->ReloadReplacingRead();
    }
}

void FBOSubView::OnSelectionChanged(int32_t) {
    ReloadSubPages();
    const XString icao = GetDBValue("icao").GetString();
    if (IsEmptyFboText(icao)) return;
    const bool main = GetDBValue("main_fbo").AsDouble() != 0.0;
    if (!main) {
        double rent = G_WRAPPER::GetFBOCost(icao);
        // A currency-formatted element converts the euros and names the
        // currency itself; converting here as well would count it twice.
        const XElement* cost = FindElement("fbo_cost");
        if (cost && cost->desc.select && XString(cost->desc.select) == "[waeh]") {
            SetElementValue("fbo_cost", DataCont(rent), " per. 20 h");
        } else {
            XString unit;
            switch (G_WRAPPER::GetCurrency()) {
                case 1:
                    unit = " EUR";
                    break;
                case 2:
                    rent = global_round(global_eur_to_usd(rent), 2);
                    unit = " USD";
                    break;
                case 3:
                    rent = global_round(global_eur_to_gbp(rent), 2);
                    unit = " GBP";
                    break;
                default:
                    break;
            }
            SetElementValue("fbo_cost", DataCont(rent), unit + " per. 20 h");
        }
        const double left = 20.0 - G_WRAPPER::GetFBOFlighthours(icao);
        SetElementValue("next_fbo_abrech",
                        DataCont(global_get_text(263) + " " + DataCont(left).GetText(2) + " h"), "");
    } else {
        SetElementValue("fbo_cost", DataCont(), "");
        SetElementValue("next_fbo_abrech", DataCont(), "");
    }
    ShowFuel(icao);
}

void FBOSubView::ShowFuel(const XString& icao) {
    const FboFuel f = ReadFboFuel(icao);
    SetElementDisabled("order_fuel", f.full);
    SetElementValue("avgas_fuel_quant", DataCont(f.avgaPercent), "");
    SetElementText("avgas_fuel_quant",
                   global_get_text(1216) + " " + DataCont(f.avgaStock).GetText(2) + f.unit);
    SetElementValue("jeta_fuel_quant", DataCont(f.jetaPercent), "");
    SetElementText("jeta_fuel_quant",
                   global_get_text(1217) + " " + DataCont(f.jetaStock).GetText(2) + f.unit);
}

bool FBOSubView::OnGetComboData(uint32_t elementId, std::vector<ComboRow>& items) {
    if (elementId != 65) return true;
    try {
        // The continents live in the location database.
        LocalDBData db(LOC_DATA, true);
        location_queries::AllContinents(db);
        for (uint32_t r = 0; db.HasRow(r); ++r) {
            ComboRow row;
            row.elementId = 65;
            row.value = db.GetValue(0u, r).GetInt();
            row.text = db.GetValue(1u, r).GetString();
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

// ---- buttons and answers ----

void FBOSubView::OnButtonClicked(XString name) {
    if (name == "reload_miss") {
        BoxWithId(70, DataCont(0), 840, 841);
    } else if (name == "load_plane") {
        const G_WRAPPER::AircraftPosition here = G_WRAPPER::CurrentAircraftPosition();
        const double km = global_get_distance(GetDBValue("lat").AsDouble(), GetDBValue("lon").AsDouble(),
                                              here.latitude, here.longitude);
        if (km > 4.0) BoxWithId(50, DataCont(0), 820, 821);
    } else if (name == "order_fuel") {
        OpenModalWindow(
            "OrderFuel", this, [](DataCont, bool) {}, DataCont(GetDBValue("icao").GetString()), DataCont(),
            DataCont(), DataCont(), DataCont());
    } else if (name == "employee_butt") {
        G_WRAPPER::OpenEmployeeWindow();
    }
}

void FBOSubView::OnModalWinRet(int answer, DataCont value, int boxId) {
    if (answer != 6) return;
    switch (boxId) {
        case 90:
            ReloadMissions(false);
            break;
        case 160: {
            busy_notice::Begin();
            const XString icao = CleanFboIcao(value.GetString());
            XString name;
            double lat = 0.0, lon = 0.0;
            uint32_t country = 0;
            bool reactivated = false;
            if (CheckIcao(icao, name, lat, lon, country, reactivated, 0) && !reactivated) {
                Insert(icao, name, lat, lon, country);
            }
            // Refused: the list was read when the question was asked; the
            // form shows again what the player typed, for the next press.
            if (busy_notice::Failed()) ShowTypedFbo(icao);
            break;
        }
        case 70: {
            const XDateTime now;
            const uint32_t difficulty = G_WRAPPER::GetDifficulty();
            DataCont stored;
            const bool has = difficulty == 3 && global_get_ini_value("MISC", "load_data", &stored);
            const XDateTime storedTime = has ? stored.ConvertTo(DC_DATETIME).GetXDateTime() : now;
            bool store = false;
            const bool clear = contracts::ReloadClearFlag(difficulty, has, storedTime, now, store);
            if (store) global_set_ini_value("MISC", "load_data", DataCont(now));
            ReloadMissions(clear);
            break;
        }
        case 50: {
            const XString icao = GetDBValue("icao").GetString();
            if (!IsEmptyFboText(icao) && icao != G_WRAPPER::GetActIcao()) {
                busy_notice::Begin();
                if (!G_WRAPPER::RelocatePlayer(icao, G_WRAPPER::GetActAirplane().plane_id))
                    busy_notice::AnswerFailure(this, G_WRAPPER::kNotRelocatedText);
            }
            break;
        }
        case 20:
            DeleteFBO(FboIdOf(value));
            break;
        default:
            break;
    }
}

void FBOSubView::ShowTypedFbo(const XString& icao) {
    // A read still running would fill the form with its first row.
    if (busy) StopReader();
    busy = false;
    if (!ClearElements(false)) return;
    SetElementValue("icao", DataCont(icao), "");
    SetElementValue("rand_missions", DataCont(newRandom_), "");
    SetElementValue("domestic", DataCont(newDomestic_), "");
    SetElementValue("multilegs_acive", DataCont(newMulti_), "");
    changed = true;
    SwitchStandardButtons();
}

void FBOSubView::ReloadMissions(bool clear) {
    if (owner_ && owner_->ReloadMissions(clear)) {
        SetElementDisabled("reload_miss", true);
        lastCheckNs_ = zclock::SteadyNs();
    }
}

bool FBOSubView::OnDraw(Int_RECT) {
    const int64_t now = zclock::SteadyNs();
    if (static_cast<double>(now - lastCheckNs_) / 1e9 < 2.5) return true;
    const bool running = G_WRAPPER::IsMissionGeneratorRunning();
    if (running) {
        double cur = 0.0, max = 0.0;
        G_WRAPPER::GetLoadProgress(&cur, &max);
        double percent = 0.0;
        if (contracts::ReloadProgress(cur, max, percent)) SetButtonProgress("reload_miss", percent);
    }
    for (const char* b : {"search_fbo", "change", "delete_fbo", "reload_miss"})
        SetElementDisabled(b, running);
    lastCheckNs_ = now;
    return true;
}
