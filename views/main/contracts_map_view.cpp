#include "views/main/contracts_map_view.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>

#include "core/catch_all.h"
#include "core/clock.h"
#include "core/errorlist.h"
#include "core/ini.h"
#include "core/language.h"
#include "core/paths.h"
#include "core/units.h"
#include "database/local_db_data.h"
#include "game/accounts_db_maintenance.h"
#include "game/aircraft_classes.h"
#include "game/aircraft_records.h"
#include "game/airport_lookups.h"
#include "game/mission_queries.h"
#include "game/session_state.h"
#include "game/settings.h"
#include "game/sim_services.h"
#include "game/worker_callbacks.h"
#include "ui/binding.h"
#include "ui/setting_write.h"
#include "views/main/contract_pages.h"
#include "views/main/contract_rules.h"
#include "views/main/zoltair_view.h"
#include "views/map/map_fuel_info.h"
#include "views/map/map_records.h"

namespace {

constexpr const char* kMap = "contr_map";
const Int_COLOR kMapGreen(0, 185, 0, 1.0f);

const char* const kMapFilterCombos[] = {"miss_type_id_to_find", "fbo_id_to_find", "route_idx_to_find",
                                        "dist_bracket_to_find", "weight_bracket_to_find"};

int32_t MapDistBracket(const AircraftData& ac) {
    SpeedBrackets b{};
    G_WRAPPER::GetSpeedBracket(b, 4);
    return contracts::DistanceBracket(b, ac.cruise_speed);
}

// The aircraft's distance bracket when the offers have it, else 0.
int32_t OfferedDistBracket(const AircraftData& ac) {
    const int32_t bracket = MapDistBracket(ac);
    std::vector<int32_t> legit;
    G_WRAPPER::GetLegitRanges(legit);
    for (int32_t r : legit) {
        if (r == bracket) return bracket;
    }
    return 0;
}

DataCont CellOf(const DBRow& row, const char* column) {
    const DBField* f = FindCell(row, column);
    return f ? f->value : DataCont();
}

// A route filter that a new FBO or bracket leaves in place.
bool KeepsRouteFilter(int32_t r) { return r == 1 || r == 3000 || r == 6000; }

}  // namespace

ContractsMapSubView::ContractsMapSubView(ElementDesc desc, XZoltairView* owner, Int_RECT area)
    : XSubView(desc, owner, area, false, false, false), owner_(owner) {
    SetDBBinding(GAME_DATA,
                 "DISTINCT tb_missions.miss_type_id, icao_from, lat_from, lon_from, icao_to, lat_to, lon_to, status, "
                 "route_idx, fbo_id, custom_id, miss_gen_type ",
                 "tb_missions INNER JOIN ts_mission_type ON ts_mission_type.miss_type_id = tb_missions.miss_type_id ",
                 "status < 20 AND account_id = @account@ AND tb_missions.miss_type_id != 13 AND "
                 "tb_missions.miss_type_id != 14 AND tb_missions.miss_type_id != 15 ",
                 "status DESC, tb_missions.mission_id, icao_from, tb_missions.miss_type_id ", "", "");
}

// ---- set-up ----

void ContractsMapSubView::OnElementsCreated() {
    SetButtonProgressMode("reload_miss", true);
    ShowElement("weight_bracket_to_find", false);
    airport_location here;
    G_WRAPPER::GetActLocation(here);
    std::vector<FBOListEntry> fbos;
    G_WRAPPER::GetFBOList(fbos, false, false);
    const int nearest = contracts::NearestFbo(fbos, here.latitude, here.longitude);
    if (nearest >= 0) centerFbo_ = fbos[nearest].fbo_id;
}

void ContractsMapSubView::OnPreCreateWindow() {
    const XString tex = global_get_textures_path();
    SetElementInfoText("reload_miss", global_get_text(756), global_get_text(1512));
    SetElementValue("reload_miss", DataCont(tex + "reload.png"), "");
    DataCont stored;
    if (global_get_ini_value("MISC-HANDLING", "center_on_ac", &stored) && !stored.IsNull()) {
        centerOnAircraft_ = stored.ConvertTo(DC_BOOL).GetBool();
    } else {
        global_set_ini_value("MISC-HANDLING", "center_on_ac", DataCont(true));
        centerOnAircraft_ = true;
    }
    CenterMap();
    SetElementValue("center_on_ac", DataCont(centerOnAircraft_), "");
    SetElementValue("open_tablet", DataCont(tex + "tablet_icon.png"), "");
    SetElementValue("open_map", DataCont(tex + "map.png"), "");
    const std::pair<const char*, bool> layers[] = {{"waterway", waterway_}, {"helipad", helipad_},
                                                   {"land", land_},         {"cities", cities_},
                                                   {"runways", runways_},   {"caption", caption_},
                                                   {"airplanes", airplanes_}, {"players", players_}};
    for (const auto& l : layers) SetElementValue(l.first, DataCont(l.second), "");
    SetElementValue("fbo_id_to_find", DataCont(centerFbo_), "");
    PresetBrackets(false);
    SendLayers();
}

void ContractsMapSubView::PresetBrackets(bool keepDistance) {
    const AircraftData ac = G_WRAPPER::GetActAirplane();
    if (!keepDistance) SetElementValue("dist_bracket_to_find", DataCont(OfferedDistBracket(ac)), "");
    const int32_t weight = contracts::WeightBracket(ac.max_weight, 0);
    if (weight > 0) SetElementValue("weight_bracket_to_find", DataCont(weight), "");
}

void ContractsMapSubView::SendLayers() {
    SetMapLayers(kMap, waterway_, helipad_, land_, cities_, runways_, caption_, airplanes_, players_);
}

void ContractsMapSubView::CenterMap() {
    double lat = 0.0, lon = 0.0;
    if (!centerOnAircraft_) G_WRAPPER::GetFBOLocation(centerFbo_, lat, lon);
    RefreshMapView(kMap, lat, lon);
}

void ContractsMapSubView::OnGetMapCenter(double& lat, double& lon) {
    lat = 0.0;
    lon = 0.0;
    std::vector<FBOListEntry> fbos;
    G_WRAPPER::GetFBOList(fbos, false, false);
    for (const FBOListEntry& f : fbos) {
        if (f.fbo_id == centerFbo_) {
            lat = f.lat;
            lon = f.lon;
            return;
        }
    }
}

// ---- buttons, switches and the map's notices ----

static MsgBoxCallback ContractsMapSubViewCallback(ContractsMapSubView* v) {
    return [v](int button, DataCont value, int id) { v->OnMessageResult(button, value, id); };
}

void ContractsMapSubView::OnButtonClicked(XString name) {
    if (name == "reload_miss") {
        ShowMessageBoxWithId(70, DataCont(0), global_get_text(840), global_get_text(841),
                             ContractsMapSubViewCallback(this), true);
    } else if (name == "recenter") {
        CenterMap();
    } else if (name == "open_map") {
        G_WRAPPER::OpenMapWindow();
    } else if (name == "open_tablet") {
        G_WRAPPER::OpenTabletWindow();
    }
}

void ContractsMapSubView::OnMessageResult(int button, DataCont, int boxId) {
    if (boxId != 70 || button != 6) return;
    const bool flag = contracts::ConfirmedReloadClearFlag();
    if (owner_ && owner_->ReloadMissions(flag)) {
        SetElementDisabled("reload_miss", true);
        lastProgressNs_ = zclock::SteadyNs();
    }
}

bool ContractsMapSubView::OnDraw(Int_RECT) {
    contracts::PollReloadButton(*this, lastProgressNs_);
    return true;
}

void ContractsMapSubView::OnValueChanged(XString name, DataCont v) {
    const bool on = v.ConvertTo(DC_BOOL).GetBool();
    if (name == "center_on_ac") {
        centerOnAircraft_ = on;
        setting_write::Store(this, "MISC-HANDLING", "center_on_ac", DataCont(on));
    } else if (name == "fuel") {
        if (on) {
            if (!fuelView_) {
                fuelView_ = dynamic_cast<XMapFuelInfo*>(
                    OpenMapFuelInfo("XMapFuelInfo", this, Int_RECT(), DataCont(1000)));
                if (fuelView_) fuelView_->SetLocation(mapZoom_, mapLat_, mapLon_);
            }
        } else {
            CloseMapFuelInfo("XMapFuelInfo");
        }
    } else {
        const std::pair<const char*, bool*> layers[] = {{"waterway", &waterway_}, {"helipad", &helipad_},
                                                        {"land", &land_},         {"cities", &cities_},
                                                        {"runways", &runways_},   {"caption", &caption_},
                                                        {"airplanes", &airplanes_}, {"players", &players_}};
        for (const auto& l : layers) {
            if (name == l.first) *l.second = on;
        }
    }
    SendLayers();
}

int ContractsMapSubView::OnWindowClosed(XWindow* child) {
    if (child && fuelView_ && child == static_cast<XWindow*>(fuelView_)) {
        fuelView_ = nullptr;
        SetElementValue("fuel", DataCont(0), "");
    }
    return 0;
}

void ContractsMapSubView::CloseFuelPriceWindow() {
    SetElementValue("fuel", DataCont(0), "");
    CloseMapFuelInfo("XMapFuelInfo");
}

void ContractsMapSubView::OnMapPosition(uint32_t rangeKm, double lat, double lon) {
    mapZoom_ = rangeKm;
    mapLat_ = lat;
    mapLon_ = lon;
    if (fuelView_) fuelView_->SetLocation(rangeKm, lat, lon);
}

void ContractsMapSubView::OnShowMapContrView(Int_RECT anchor, route* r) {
    OpenMapContrView("MapContrView", this, anchor, r ? *r : route());
}

// ---- filters ----

bool ContractsMapSubView::OnGetComboData(uint32_t elementId, std::vector<ComboRow>& items) {
    try {
        auto add = [&](int32_t value, const XString& text) { contracts::AddComboRow(items, elementId, value, text); };
        if (contracts::AppendFilterComboRows(elementId, 1202, items)) return true;
        // The filter of the combo queries: the brackets, bound after the
        // query's own values.
        auto filter = [&](DataContList& p, const AircraftData& ac) {
            const int32_t d = GetElementValue("dist_bracket_to_find").GetInt();
            const int32_t w = GetElementValue("weight_bracket_to_find").GetInt();
            XString e;
            if (d > 0) {
                e += "AND (dist_bracket = ? OR dist_bracket = 0) ";
                p.Add(DataCont(d));
            } else {
                e += " AND tb_missions.dist_bracket BETWEEN 0 AND ? ";
                p.Add(DataCont(MapDistBracket(ac)));
            }
            if (w > 0) {
                e += "AND (weight_bracket = ? OR weight_bracket = 0) ";
                p.Add(DataCont(w));
            }
            return e;
        };
        switch (elementId) {
        case 85: {
            const AircraftData ac = G_WRAPPER::GetActAirplane();
            const uint32_t f = GetElementValue("fbo_id_to_find").GetUInt();
            DataContList p;
            p.Add(DataCont(static_cast<uint32_t>(G_WRAPPER::GetActAccount())));
            if (f != 0) p.Add(DataCont(f));
            p.Add(DataCont(14));
            const XString conditions = filter(p, ac);
            LocalDBData db(GAME_DATA, true);
            mission_queries::AccountOpenMissionTypeNames(db, f != 0, conditions, &p);
            for (uint32_t r = 0; db.HasRow(r); ++r) add(db.GetValue(0u, r).GetInt(), db.GetValue(1u, r).GetString());
            return true;
        }
        case 86: {
            add(10000, "Single legs");
            add(6000, "Multi legs");
            add(3000, global_get_text(1101));
            const AircraftData ac = G_WRAPPER::GetActAirplane();
            const uint32_t f = GetElementValue("fbo_id_to_find").GetUInt();
            DataContList p;
            p.Add(DataCont(static_cast<uint32_t>(G_WRAPPER::GetActAccount())));
            if (f != 0) p.Add(DataCont(f));
            p.Add(DataCont(ac.is_heli ? 1 : 0));
            const XString conditions = filter(p, ac);
            LocalDBData db(GAME_DATA, true);
            mission_queries::AccountRouteIndices(db, f != 0, conditions, &p);
            std::vector<int32_t> indices;
            for (uint32_t r = 0; db.HasRow(r); ++r) indices.push_back(db.GetValue(0u, r).GetInt());
            for (const auto& row : contracts::RouteComboRows(indices)) add(row.first, row.second);
            return true;
        }
        default:
            return true;
        }
    } catch (ErrorList&) {
    } catch (...) {
        error_log_write(2001112020, global_get_text(1) + "OnGetComboData(...)");
    }
    return true;
}

void ContractsMapSubView::OnComboSelected(XString name, DataCont v) {
    if (name == "miss_gen_type_to_find" || name == "miss_type_id_to_find") {
        LoadDBData(false, 0);
    } else if (name == "route_idx_to_find") {
        if (v.GetInt() == 3000) SetElementValue("miss_gen_type_to_find", DataCont(0), "");
        LoadDBData(false, 0);
    } else if (name == "fbo_id_to_find") {
        centerFbo_ = v.GetUInt();
        CenterMap();
        SetElementValue("fbo_id_to_find", DataCont(centerFbo_), "");
        if (!KeepsRouteFilter(GetElementValue("route_idx_to_find").GetInt()))
            SetElementValue("route_idx_to_find", DataCont(0), "");
        LoadDBData(false, 0);
    } else if (name == "dist_bracket_to_find" || name == "weight_bracket_to_find") {
        if (!KeepsRouteFilter(GetElementValue("route_idx_to_find").GetInt()))
            SetElementValue("route_idx_to_find", DataCont(0), "");
        bracketPicked_ = true;
        LoadDBData(false, 0);
    }
}

void ContractsMapSubView::OnGetDBWhere(XString&, XString&, XString& where, XString&, XString&,
                                       DataContList& params) {
    const AircraftData ac = G_WRAPPER::GetActAirplane();
    if (std::abs(ac.empty_weight) >= 0.0001) {
        PresetBrackets(bracketPicked_);
        bracketPicked_ = false;
    }
    contracts::ContractFilter f;
    f.heli = ac.is_heli;
    f.vip = ac.fast_small_cabin;
    f.fbo = GetElementValue("fbo_id_to_find").GetUInt();
    f.type = GetElementValue("miss_type_id_to_find").GetUInt();
    f.route = GetElementValue("route_idx_to_find").GetInt();
    f.genType = GetElementValue("miss_gen_type_to_find").GetInt();
    f.dist = GetElementValue("dist_bracket_to_find").GetInt();
    f.weight = GetElementValue("weight_bracket_to_find").GetInt();
    contracts::AppendContractFilter(where, params, f);
    // The page has no "only own routes" switch.
    contracts::KeepOwnRoutesMarkOff();
}

// ---- routes ----

namespace {

// The rows the map draws a route for, in order: a leg of a route index
// above 3000 once, no rescue offer or ferry job, no leg from an airport to
// itself. types receives the mission type of each row that is not skipped,
// once, in first-seen order (a leg to itself counts).
template <class Draw>
void WalkMapRows(const std::vector<DBRow>& rows, std::vector<uint32_t>& types, Draw draw) {
    std::set<std::tuple<uint32_t, XString, XString>> drawn;
    for (const DBRow& row : rows) {
        const uint32_t type = CellOf(row, "miss_type_id").GetUInt();
        const uint32_t routeIdx = CellOf(row, "route_idx").GetUInt();
        const XString from = CellOf(row, "icao_from").GetText(0);
        const XString to = CellOf(row, "icao_to").GetText(0);
        auto leg = std::make_tuple(routeIdx, from, to);
        if (drawn.count(leg)) continue;
        if (routeIdx > 3000) drawn.insert(std::move(leg));
        if (type == 14 || type == 15) continue;
        if (std::find(types.begin(), types.end(), type) == types.end()) types.push_back(type);
        if (from == to) continue;
        draw(row, type, routeIdx, from, to);
    }
}

}  // namespace

// The overlay is read beside the rows on the reader thread, by the filters
// the load was built with, so that drawing the routes runs no statement.
ReadBeside ContractsMapSubView::OnReadBeside() {
    auto out = std::make_shared<OverlayBeside>();
    overlayBeside_ = out;
    const OverlayFilter filter = CurrentOverlayFilter();
    return [out, filter](const std::vector<DBRow>& rows) {
        if (rows.empty()) return;
        std::vector<uint32_t> types;
        WalkMapRows(rows, types, [](const DBRow&, uint32_t, uint32_t, const XString&, const XString&) {});
        out->points = ReadOverlay(filter, types);
        out->read = true;
    };
}

void ContractsMapSubView::OnReadFinished(int rows) {
    const std::shared_ptr<OverlayBeside> overlay = std::move(overlayBeside_);
    if (rows <= 0) {
        if (owner_ && owner_->MainPage() == 1 && owner_->ContractPage() == 1) {
            ShowMessageBox(DataCont(0), global_get_text(1170), global_get_text(1171),
                           ContractsMapSubViewCallback(this), true);
        }
        for (const char* c : kMapFilterCombos) SetItemColor(c, kMapGreen);
    } else {
        for (const char* c : kMapFilterCombos) ResetItemColor(c);
    }
    ClearMapRoutes(kMap, 0);
    const std::vector<DBRow>* loaded = GetDBRows();
    if (loaded && !loaded->empty()) {
        std::vector<uint32_t> types;
        WalkMapRows(*loaded, types,
                    [&](const DBRow& row, uint32_t type, uint32_t routeIdx, const XString& from, const XString& to) {
                        const bool highlight = type == 7 || type == 8 || type == 9;
                        const int32_t kind = contracts::MapRouteKind(CellOf(row, "status").GetInt(),
                                                                     CellOf(row, "miss_gen_type").GetInt(),
                                                                     CellOf(row, "custom_id").GetUInt());
                        AddMapRoute(kMap, CellOf(row, "lat_from").AsDouble(), CellOf(row, "lon_from").AsDouble(),
                                    from, CellOf(row, "lat_to").AsDouble(), CellOf(row, "lon_to").AsDouble(), to,
                                    kind, highlight, routeIdx, DataCont());
                    });
        // A failed beside read is read again here, and fails as the
        // overlay's own read would.
        if (overlay && overlay->read) {
            RethrowStyle(2002031243u, "AddWaypointRoutes(...)", [&] { DrawOverlay(overlay->points); });
        } else {
            AddWaypointRoutes(types);
        }
    }
    StartMapRoutes(kMap);
}

ContractsMapSubView::OverlayFilter ContractsMapSubView::CurrentOverlayFilter() {
    OverlayFilter f;
    f.account = static_cast<uint32_t>(G_WRAPPER::GetActAccount());
    f.heli = G_WRAPPER::GetActAirplane().is_heli;
    f.genType = GetElementValue("miss_gen_type_to_find").GetInt();
    f.fbo = GetElementValue("fbo_id_to_find").GetUInt();
    f.dist = GetElementValue("dist_bracket_to_find").GetInt();
    f.weight = GetElementValue("weight_bracket_to_find").GetInt();
    return f;
}

std::vector<ContractsMapSubView::OverlayPoint> ContractsMapSubView::ReadOverlay(const OverlayFilter& f,
                                                                                const std::vector<uint32_t>& types) {
    DataContList p;
    const XString conditions =
        contracts::WaypointOverlayConditions(p, types, f.account, f.heli, f.genType, f.fbo, f.dist, f.weight);
    LocalDBData db(GAME_DATA, true);
    // Without a type list every offer's waypoints are read, the rescue
    // areas with their FBO and value.
    mission_queries::OfferWaypoints(db, types.empty(), conditions, &p);
    const uint32_t columns = types.empty() ? 10u : 8u;
    std::vector<OverlayPoint> out;
    for (uint32_t r = 0; db.HasRow(r); ++r) {
        auto col = [&](uint32_t c) { return c < columns ? db.GetValue(c, r) : DataCont(0); };
        OverlayPoint pt;
        pt.name = col(0).GetText(0);
        pt.wLat = col(1).AsDouble();
        pt.wLon = col(2).AsDouble();
        pt.fLat = col(3).AsDouble();
        pt.fLon = col(4).AsDouble();
        pt.from = col(5).GetText(0);
        pt.custom = col(6).GetUInt();
        pt.type = col(7).GetUInt();
        pt.fbo = col(8).GetUInt();
        pt.value = col(9).AsDouble();
        out.push_back(std::move(pt));
    }
    return out;
}

void ContractsMapSubView::DrawOverlay(const std::vector<OverlayPoint>& points) {
    for (const OverlayPoint& pt : points) {
        if (pt.custom != 0) {
            AddMapRoute(kMap, pt.fLat, pt.fLon, pt.from, pt.wLat, pt.wLon, pt.name, 11, false, 0, DataCont());
        } else if (pt.type == 12) {
            AddMapRoute(kMap, pt.fLat, pt.fLon, pt.from, pt.wLat, pt.wLon, pt.name, 9, false, 0, DataCont());
        } else if (pt.type == 14) {
            const double diameter = global_mi_to_km(G_WRAPPER::GetSarRadius(pt.value, pt.fbo)) * 2.0;
            AddMapRoute(kMap, pt.fLat, pt.fLon, pt.from, pt.wLat, pt.wLon, pt.name, 13, false, 0,
                        DataCont(diameter));
            double lat = 0.0, lon = 0.0;
            if (G_WRAPPER::GetSarPosition(&lat, &lon))
                AddMapRoute(kMap, pt.fLat, pt.fLon, pt.from, lat, lon, "", 14, false, 0, DataCont(diameter));
            if (G_WRAPPER::GetRequirementPosition(&lat, &lon))
                AddMapRoute(kMap, pt.fLat, pt.fLon, pt.from, lat, lon, "", 15, false, 0, DataCont(diameter));
        } else {
            AddMapRoute(kMap, pt.fLat, pt.fLon, pt.from, pt.wLat, pt.wLon, pt.name, 4, false, 0, DataCont());
        }
    }
}

void ContractsMapSubView::AddWaypointRoutes(std::vector<uint32_t>& types) {
    // A failure is logged under this operation's own name.
    RethrowStyle(2002031243u, "AddWaypointRoutes(...)",
                 [&] { DrawOverlay(ReadOverlay(CurrentOverlayFilter(), types)); });
}
