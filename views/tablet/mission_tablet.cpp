#include "views/tablet/mission_tablet.h"

#include "core/catch_all.h"

#include "views/tablet/tablet_text.h"
#include "ui/binding.h"

#include "core/errorlist.h"
#include "core/geo.h"
#include "core/ini.h"
#include "core/language.h"
#include "core/paths.h"
#include "core/units.h"
#include "database/local_db_data.h"
#include "game/aircraft_records.h"
#include "game/airport_flight_data.h"
#include "game/airport_lookups.h"
#include "game/flight_state.h"
#include "game/game_control.h"
#include "game/mission_queries.h"
#include "game/nearby_locations.h"
#include "game/settings.h"
#include "ui/colors.h"
#include "ui/layouts/mission_tablet_layout.h"
#include "views/music/music_player_subview.h"

namespace {

constexpr double kAtKm = 4.0;
// A leg's end that could not be written: the title and the text per cause.
constexpr int kSettleTitle = static_cast<int>(2612156201u);
constexpr int kSettleDiskFullText = static_cast<int>(2612156202u);
constexpr int kSettleNotWritableText = static_cast<int>(2612156203u);
constexpr int kSettleFailedText = static_cast<int>(2612156204u);
constexpr double kDestinationNeighbourKm = 6.0;
constexpr double kAirportNeighbourKm = 5.0;

bool IsEmptyText(const XString& s) { return s.empty() || (s.size() == 1 && s[0] == '\0'); }

bool Within(double lat, double lon, double lat2, double lon2) {
    return global_get_distance(lat, lon, lat2, lon2) <= kAtKm;
}

bool NearRunwayEnd(double lat, double lon, const airport_location& ap) {
    for (const RunwayData& r : ap.runways) {
        if (Within(lat, lon, r.rwy_lat_a, r.rwy_lon_a) || Within(lat, lon, r.rwy_lat_b, r.rwy_lon_b)) return true;
    }
    return false;
}

const XString kSelectByName = "icao_from, icao_to, time_from, time_to, leg_id, is_ferry ";
const XString kSelectByMessage = "icao_from, icao_to, time_from, time_to, leg_id, is_ferry, leg_pos_id ";

}  // namespace

XMissionTablet::XMissionTablet(WindowDesc rec) : XWindow(rec, true, true, false, false) {
    SetDBBinding(GAME_DATA, kSelectByName, "tt_missions_legs ", "", "leg_id", "", "");
    distanceUnit_ = G_WRAPPER::GetDistanceUnitSystem();
}

XMissionTablet::XMissionTablet(WindowDesc rec, uint32_t message) : XWindow(rec, true, true, false, false) {
    SetDBBinding(GAME_DATA, kSelectByMessage, "tt_missions_legs ", "", "leg_id", "", "");
    distanceUnit_ = G_WRAPPER::GetDistanceUnitSystem();
    pendingMessage_ = message;
}

XMissionTablet::~XMissionTablet() {
    G_WRAPPER::ReleaseRouteTask();
}

MsgBoxCallback XMissionTablet::QuestionCallback() {
    return [this](int r, DataCont v, int id) { OnTabletQuestion(r, v, id); };
}

void XMissionTablet::Notice(int title, const XString& text) {
    ShowMessageBox(DataCont(0), global_get_text(title), text, QuestionCallback(), true);
}

// ---- creation ----

void XMissionTablet::OnCreateWindow(Int_RECT area) {
    CreateElements(area, layouts::XMissionTabletElements, layouts::XMissionTabletSubElements, 0, false);
}

bool XMissionTablet::OnCreateSubView(const ElementDesc& d, XWindow*& out, Int_RECT area) {
    if (XString(d.name) != "music_subview") return false;
    out = new MusicPlayerSubview(d, this, area);
    return true;
}

void XMissionTablet::OnElementsCreated() { ShowWeather(); }

void XMissionTablet::OnPreCreateWindow() {
    ResetTablet();
    LoadDBData(false, true);
    DataCont shown;
    if (!global_get_ini_value("MISC", "music_info", &shown)) {
        Notice(1132, tablet_text::Replaced(global_get_text(1143), "#?1?", global_get_music_data_path()));
        global_set_ini_value("MISC", "music_info", DataCont(true));
    }
}

// ---- pages, rows, messages ----

void XMissionTablet::OnTabChanged(XString tab, int newPage, int) {
    if (tab == "main_tab") mainPage_ = newPage;
    else if (tab == "sub_main_tab") subPage_ = newPage;
}

void XMissionTablet::OnSelectionChanged(int32_t) { deadline_ = LegValue("time_to").GetDateTimeOrNow(); }

// The leg list is disabled and may select no row: then the first loaded row,
// the active leg, stands in (the deadline, the departure-time jump).
DataCont XMissionTablet::LegValue(const XString& column) {
    if (current >= 0) return GetDBValue(column);
    const std::vector<DBRow>* loaded = GetDBRows();
    if (!loaded || loaded->empty()) return DataCont();
    const DBField* f = FindCell(loaded->front(), column);
    return f ? f->value : DataCont();
}

void XMissionTablet::OnGameMessage(int code) {
    BringToFront();
    switch (code) {
    case tablet_message::kFuelRestored: Notice(834, global_get_text(835)); break;
    case tablet_message::kFuelWarning: Notice(1073, global_get_text(835)); break;
    case tablet_message::kMissionReminder: Notice(1559, global_get_text(1560)); break;
    case tablet_message::kSettleDiskFull: Notice(kSettleTitle, global_get_text(kSettleDiskFullText)); break;
    case tablet_message::kSettleNotWritable: Notice(kSettleTitle, global_get_text(kSettleNotWritableText)); break;
    case tablet_message::kSettleFailed: Notice(kSettleTitle, global_get_text(kSettleFailedText)); break;
    default: break;
    }
}

bool XMissionTablet::OnGetComboData(uint32_t elementId, std::vector<ComboRow>& items) {
    items.clear();
    aircraft_ = G_WRAPPER::GetActAirplane();
    if (elementId == 85) {
        const G_WRAPPER::AircraftPosition here = G_WRAPPER::CurrentAircraftPosition();
        std::vector<airport_location> near;
        G_WRAPPER::GetLocationsNear(&here.latitude, &here.longitude, near, 20.0);
        for (const airport_location& ap : near) {
            ComboRow row;
            row.elementId = elementId;
            row.text = ap.icao_nr;
            row.back = GetColorButtonBack();
            row.textColor = GetColorButtonText();
            items.push_back(row);
        }
    } else if (elementId == 86) {
        const XString icao = GetElementValue("emergency_icao").GetString();
        if (IsEmptyText(icao)) return true;
        airport_location ap;
        ap.icao_nr = icao;
        try {
            if (!G_WRAPPER::SetIcaoData(ap, false, true)) return true;
        } catch (const ErrorList&) {
            return true;
        }
        for (const RunwayData& r : ap.runways) {
            const bool helipad = r.rwy_type == 3;
            if (helipad && !aircraft_.is_heli) continue;
            ComboRow row;
            row.elementId = elementId;
            row.text = r.rwy_bez;
            row.back = GetColorButtonBack();
            row.textColor = GetColorButtonText();
            items.push_back(row);
        }
        if (!items.empty()) SetElementValue("emergency_rwy", DataCont(items.front().text));
    }
    return true;
}

// ---- the flight's missions ----

bool XMissionTablet::CheckIfPax() {
    return SwallowStyle(2002282345u, "CheckIfPax(...)", false, [this] {
        LocalDBData db(GAME_DATA, true);
        for (uint32_t id : missionIds_) {
            DataContList p = MakeParamList({DataCont(id)});
            mission_queries::MissionLoad(db, &p);
            if (db.HasRow(0) && db.GetValue(0u, 0).GetInt() > 0) return true;
        }
        return false;
    });
}

void XMissionTablet::GetMaxWeight() {
    passengerCount_ = 0;
    payload_ = 0.0;
    int64_t sum = 0;
    SwallowStyle(2001242359u, "GetMaxWeight(...)", 0, [&] {
        LocalDBData db(GAME_DATA, true);
        for (uint32_t id : missionIds_) {
            DataContList p = MakeParamList({DataCont(id)});
            mission_queries::MissionLoad(db, &p);
            if (!db.HasRow(0)) continue;
            passengerCount_ += db.GetValue(0u, 0).GetInt();
            sum += db.GetValue(1u, 0).GetInt() + db.GetValue(2u, 0).GetInt();
        }
        return 0;
    });
    payload_ = static_cast<double>(sum);
    if (G_WRAPPER::GetWeightUnitSystem() == 1) {
        payloadUnit_ = "LBS";
        payload_ = global_kg_to_lbs(payload_);
    } else {
        payloadUnit_ = "KG";
    }
}

XString XMissionTablet::GetStateCodeText(uint32_t code) {
    return code <= 4 ? global_get_text(574 + static_cast<int>(code)) : XString();
}

// ---- landing-site checks ----

bool XMissionTablet::IsNearDestination(double lat, double lon) {
    if (ferryLeg_) return true;
    if (Within(lat, lon, arrival_.latitude, arrival_.longitude)) return true;
    if (NearRunwayEnd(lat, lon, arrival_)) return true;
    if (IsEmptyText(arrival_.icao_nr)) return false;
    std::vector<airport_location> near;
    G_WRAPPER::GetLocationsNear(&arrival_.latitude, &arrival_.longitude, near, kDestinationNeighbourKm);
    for (const airport_location& ap : near) {
        if (Within(lat, lon, ap.latitude, ap.longitude)) return true;
    }
    for (const airport_location& ap : near) {
        if (NearRunwayEnd(lat, lon, ap)) return true;
    }
    return false;
}

bool XMissionTablet::IsNearAirport(XString icao, const G_WRAPPER::AircraftPosition& at) {
    airport_location ap;
    ap.icao_nr = icao;
    // An airport that cannot be loaded has no position to search around.
    if (!G_WRAPPER::SetIcaoData(ap, false, true)) return false;
    if (NearRunwayEnd(at.latitude, at.longitude, ap)) return true;
    std::vector<airport_location> near;
    G_WRAPPER::GetLocationsNear(&ap.latitude, &ap.longitude, near, kAirportNeighbourKm);
    for (const airport_location& n : near) {
        if (n.icao_nr == icao) continue;
        if (Within(at.latitude, at.longitude, n.latitude, n.longitude)) return true;
        if (NearRunwayEnd(at.latitude, at.longitude, n)) return true;
    }
    return false;
}

bool XMissionTablet::FindOwnFBOAt(const G_WRAPPER::AircraftPosition& at, airport_location& out) {
    std::vector<FBOListEntry> fbos;
    G_WRAPPER::GetFBOList(fbos, false, false);
    for (const FBOListEntry& f : fbos) {
        if (Within(at.latitude, at.longitude, f.lat, f.lon) || IsNearAirport(f.icao, at)) {
            out.icao_nr = f.icao;
            out.latitude = f.lat;
            out.longitude = f.lon;
            return true;
        }
    }
    return false;
}

bool XMissionTablet::IsAtOwnFBO(const G_WRAPPER::AircraftPosition& at) {
    airport_location unused;
    return FindOwnFBOAt(at, unused);
}
