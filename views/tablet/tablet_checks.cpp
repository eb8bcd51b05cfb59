// The checks before a flight starts from the tablet.
#include "core/catch_all.h"
#include "core/datacontlist.h"
#include "core/errorlist.h"
#include "core/geo.h"
#include "core/language.h"
#include "game/accounts_db_maintenance.h"
#include "game/aircraft_placement.h"
#include "game/aircraft_position.h"
#include "game/aircraft_queries.h"
#include "game/aircraft_records.h"
#include "game/mission_queries.h"
#include "game/mission_type.h"
#include "game/nearby_locations.h"
#include "game/pilot_levels.h"
#include "game/settings.h"
#include "game/shell_link.h"
#include "views/dialogs/busy_notice.h"
#include "views/tablet/mission_press.h"
#include "views/tablet/mission_tablet.h"
#include "views/tablet/tablet_text.h"

namespace {

using tablet_text::Replaced;

constexpr double kAtKm = 4.0;

bool IsEmptyText(const XString& s) { return s.empty() || (s.size() == 1 && s[0] == '\0'); }

}  // namespace

ModalResultCallback XMissionTablet::SelectionCallback() {
    return [this](DataCont v, bool ok) { OnAircraftSelected(v, ok); };
}

void XMissionTablet::Ask(uint32_t id, int title, const XString& text) {
    ShowMessageBoxWithId(id, DataCont(0), global_get_text(title), text, QuestionCallback(), true);
}

bool XMissionTablet::CheckIfMissionFromActICAO() {
    PressMission m;
    if (facts_) {
        if (!facts_->hasMission) return false;
        m = facts_->mission;
    } else if (!mission_press::ReadMission(G_WRAPPER::GetActAccount(), m)) {
        return false;
    }
    genType_ = m.genType;
    missionAircraft_ = m.aircraft;
    missionType_ = m.type;
    departure_.icao_nr = m.fromIcao;
    departure_.latitude = m.fromLat;
    departure_.longitude = m.fromLon;
    arrival_.icao_nr = m.toIcao;
    arrival_.latitude = m.toLat;
    arrival_.longitude = m.toLon;
    return true;
}

bool XMissionTablet::CheckIfActiveLegs() { return facts_ ? facts_->activeLegs : mission_press::ReadActiveLegs(); }

bool XMissionTablet::CheckIfAirplaneLoaded() {
    aircraft_ = G_WRAPPER::GetActAirplane();
    AircraftData mission;
    if (facts_ && facts_->missionPlaneRead && facts_->mission.aircraft == missionAircraft_) {
        mission = facts_->missionPlane;
    } else if (!G_WRAPPER::GetAirplaneData(missionAircraft_, mission, true)) {
        // No answer from a busy database: nothing is asked about an aircraft
        // it did not name.
        busy_notice::Show(this);
        return false;
    }
    if (aircraft_.plane_id == mission.plane_id) return true;
    Ask(122, 1083, Replaced(global_get_text(1084), "#?1", mission.plane_name));
    return false;
}

bool XMissionTablet::AtDeparture(const G_WRAPPER::AircraftPosition& here, const airport_location& departure,
                                 const std::vector<airport_location>& near) {
    const double lat = here.latitude, lon = here.longitude;
    if (near.empty() && global_get_distance(lat, lon, departure.latitude, departure.longitude) <= kAtKm)
        return true;
    for (const RunwayData& r : departure.runways) {
        if (global_get_distance(lat, lon, r.rwy_lat_a, r.rwy_lon_a) <= kAtKm ||
            global_get_distance(lat, lon, r.rwy_lat_b, r.rwy_lon_b) <= kAtKm)
            return true;
    }
    for (const airport_location& ap : near) {
        if (ap.icao_nr == departure.icao_nr) return true;
        if (global_get_distance(ap.latitude, ap.longitude, departure.latitude, departure.longitude) <= kAtKm)
            return true;
        if (IsNearAirport(ap.icao_nr, here)) return true;
    }
    return false;
}

bool XMissionTablet::CheckIfAtDepartureIcao(bool ask) {
    bool at = false;
    if (facts_ && facts_->hasMission && facts_->mission.fromIcao == departure_.icao_nr) {
        // Read with the position taken when the press began.
        at = facts_->atDeparture;
    } else {
        Seam<ShellAircraft>::Get().UpdatePlanePosition();
        aircraft_ = G_WRAPPER::GetActAirplane();
        const G_WRAPPER::AircraftPosition here = G_WRAPPER::CurrentAircraftPosition();
        std::vector<airport_location> near;
        G_WRAPPER::GetLocationsNear(&here.latitude, &here.longitude, near, 10.0);
        at = AtDeparture(here, departure_, near);
    }
    if (at) return true;
    if (ask) Ask(122, 1085, Replaced(global_get_text(1086), "#?1", departure_.icao_nr));
    return false;
}

bool XMissionTablet::CheckIfPilotLevel() {
    aircraft_ = G_WRAPPER::GetActAirplane();
    if (aircraft_.ignore) {
        Notice(1397, global_get_text(1398));
        return false;
    }
    // The press's reads hold while the aircraft's class is the one they were made for.
    const bool read = facts_ && facts_->hasMission && facts_->pilotHeli == aircraft_.is_heli &&
                      facts_->pilotApType == aircraft_.ap_type;
    const int32_t level = read ? facts_->pilotLevel : G_WRAPPER::GetPilotLevel(aircraft_.is_heli, true);
    if (level >= aircraft_.ap_type) return true;
    XString text = global_get_text(158) + "\n\n";
    const double missing = read ? facts_->pilotMissing : G_WRAPPER::GetPilotLevelProgress(aircraft_);
    const XString hours = DataCont(missing).GetText(0);
    if (missing >= 0.0 && !(hours.size() > 0 && hours[0] == '-')) text += Replaced(global_get_text(159), "#?", hours);
    text += "\n\n" + global_get_text(1172) +
            (read ? facts_->aircraftList : G_WRAPPER::GetListOfAircrafts(level));
    Notice(160, text);
    return false;
}

bool XMissionTablet::CheckIfPaxSeats() {
    if (G_WRAPPER::GetIgnoreLaminarPlanes()) return true;
    aircraft_ = G_WRAPPER::GetActAirplane();
    const int seats = aircraft_.max_seats - 1;
    if (passengerCount_ > seats) {
        Notice(172, Replaced(global_get_text(171), "#?", DataCont(seats).GetText(0)));
        return false;
    }
    return true;
}

bool XMissionTablet::PlacedAt(LocalDBData& db, const G_WRAPPER::AircraftPosition& at, const XString& icao) {
    for (int row = 0; db.HasRow(row); ++row) {
        const XString act = db.GetValue(0u, row).GetString();
        const double lat = db.GetValue(1u, row).AsDouble();
        const double lon = db.GetValue(2u, row).AsDouble();
        if (!IsEmptyText(act) && !IsEmptyText(icao) && act == icao) return true;
        if (lat != 0.0 && lon != 0.0 && global_get_distance(lat, lon, at.latitude, at.longitude) <= kAtKm)
            return true;
        if (!IsEmptyText(act) && IsNearAirport(act, at)) return true;
    }
    return false;
}

bool XMissionTablet::CheckIfPlaneCharterAtThisIcao(const AircraftData& ac, const airport_location& ap) {
    return SwallowStyle(2005072131u, "CheckIfPlaneCharterAtThisIcao(...)", false, [&] {
        LocalDBData db(GAME_DATA, true);
        DataContList p = MakeParamList({DataCont(ac.plane_id), DataCont(G_WRAPPER::GetActAccount())});
        aircraft_queries::CharterPosition(db, &p);
        return PlacedAt(db, G_WRAPPER::CurrentAircraftPosition(), ap.icao_nr);
    });
}

bool XMissionTablet::CheckIfPlaneOwnerAtThisIcao(const AircraftData& ac, const airport_location& ap) {
    return SwallowStyle(2005072131u, "CheckIfPlaneOwnerAtThisIcao(...)", false, [&] {
        LocalDBData db(GAME_DATA, true);
        DataContList p = MakeParamList({DataCont(ac.plane_id), DataCont(G_WRAPPER::GetActAccount())});
        aircraft_queries::OwnedPlanePosition(db, &p);
        return PlacedAt(db, G_WRAPPER::CurrentAircraftPosition(), ap.icao_nr);
    });
}

bool XMissionTablet::CheckIfPlaneFerryAtThisIcao(const AircraftData& ac) {
    return SwallowStyle(2101022025u, "CheckIfPlaneFerryAtThisIcao(...)", false, [&] {
        const G_WRAPPER::AircraftPosition here = G_WRAPPER::CurrentAircraftPosition();
        std::vector<airport_location> near;
        G_WRAPPER::GetLocationsNear(&here.latitude, &here.longitude, near, 6.0);
        LocalDBData db(GAME_DATA, true);
        DataContList p = MakeParamList({DataCont(ac.plane_id), DataCont(G_WRAPPER::GetActAccount())});
        mission_queries::FerryPositionOfPlane(db, &p);
        for (const airport_location& ap : near) {
            if (PlacedAt(db, here, ap.icao_nr)) return true;
        }
        return false;
    });
}

bool XMissionTablet::CheckIfCharterInUse(uint32_t planeId, const airport_location& home, XString& out) {
    return SwallowStyle(2005072131u, "CheckIfCharterInUse(...)", false, [&] {
        LocalDBData db(GAME_DATA, true);
        DataContList p =
            MakeParamList({DataCont(planeId), DataCont(G_WRAPPER::GetActAccount()), DataCont(home.icao_nr)});
        aircraft_queries::CharterPositionFromHome(db, &p);
        for (int row = 0; db.HasRow(row); ++row) {
            const XString act = db.GetValue(0u, row).GetString();
            const double lat = db.GetValue(1u, row).AsDouble();
            const double lon = db.GetValue(2u, row).AsDouble();
            out = act;
            const bool elsewhere =
                (!IsEmptyText(act) && !IsEmptyText(home.icao_nr) && act != home.icao_nr) ||
                (lat != 0.0 && lon != 0.0 && global_get_distance(lat, lon, home.latitude, home.longitude) > 5.0);
            if (elsewhere) {
                charterId_ = db.GetValue(3u, row).GetUInt();
                return true;
            }
        }
        charterId_ = 0;
        return false;
    });
}

bool XMissionTablet::CheckPlaneAvailability() {
    if (genType_ == 4 || missionType_ == mission_type::MISS_SEARCH_RESCUE_MAX || aircraftConfirmed_)
        return true;
    Seam<ShellAircraft>::Get().UpdatePlanePosition();
    aircraft_ = G_WRAPPER::GetActAirplane();
    bool owner = false, charter = false, ferry = false;
    if (missionType_ == mission_type::MISS_FERRY_JOB) {
        ferry = CheckIfPlaneFerryAtThisIcao(aircraft_);
        if (!ferry) {
            if (!CheckIfAirplaneLoaded() || !CheckIfAtDepartureIcao(true)) return false;
            ferry = true;
        }
        G_WRAPPER::UpdateAirplaneData(0);
        aircraftConfirmed_ = true;
        choicePending_ = false;
    } else {
        airport_location home;
        home.Clear();
        const G_WRAPPER::AircraftPosition here = G_WRAPPER::CurrentAircraftPosition();
        std::vector<airport_location> near;
        G_WRAPPER::GetLocationsNear(&here.latitude, &here.longitude, near, 5.0);
        double best = kAtKm;
        bool found = false;
        for (const airport_location& ap : near) {
            const double d = global_get_distance(ap.latitude, ap.longitude, here.latitude, here.longitude);
            if (d < best || (!found && d < kAtKm)) {
                home = ap;
                best = d;
                found = true;
            }
        }
        owner = CheckIfPlaneOwnerAtThisIcao(aircraft_, home);
        charter = CheckIfPlaneCharterAtThisIcao(aircraft_, home);
        bool inUse = false;
        if (!charter && (G_WRAPPER::GetAllowCharterEverywhere() || IsAtOwnFBO(here))) {
            charter = true;
            XString where;
            if (CheckIfCharterInUse(static_cast<uint32_t>(aircraft_.plane_id), home, where)) {
                charter = false;
                inUse = true;
                if (!owner) {
                    Ask(123, 1136, Replaced(global_get_text(1137), "#?1", where));
                    return false;
                }
            }
        }
        if (!owner && !charter) {
            if (IsAtOwnFBO(here)) {
                aircraftConfirmed_ = true;
                return true;
            }
            Notice(764, global_get_text(765));
            return false;
        }
        (void)inUse;
    }
    choicePending_ = true;
    if (missionType_ == mission_type::MISS_FERRY_JOB && ferry) {
        OnAircraftSelected(DataCont(), false);
        return true;
    }
    OpenModalWindow("ApAuswahl", nullptr, SelectionCallback(), DataCont(static_cast<uint32_t>(aircraft_.plane_id)),
                    DataCont(owner), DataCont(charter), DataCont(ferry), DataCont());
    return false;
}
