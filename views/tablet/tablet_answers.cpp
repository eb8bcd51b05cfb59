// The tablet's other buttons, the answers of its questions and the result
// of the windows it opens.
#include "core/datacontlist.h"
#include "core/errorlist.h"
#include "core/geo.h"
#include "core/language.h"
#include "database/local_db_data.h"
#include "database/unit_of_work.h"
#include "game/account_balance.h"
#include "game/accounts_db_maintenance.h"
#include "game/aircraft_placement.h"
#include "game/aircraft_records.h"
#include "game/airport_lookups.h"
#include "game/game_control.h"
#include "game/session_state.h"
#include "game/sim_services.h"
#include "ui/colors.h"
#include "views/tablet/mission_tablet.h"

namespace {

bool IsEmptyText(const XString& s) { return s.empty() || (s.size() == 1 && s[0] == '\0'); }

}  // namespace

void XMissionTablet::OnTabletQuestion(int result, DataCont, int msgId) {
    if (result != 6) return;
    switch (msgId) {
    case 100:
        SetElementValue("mission_helper", DataCont(), "");
        SetElementText("mission_butt", global_get_text(540));
        SetElementDisabled("mission_butt", false);
        ShowElement("mission_override", false);
        G_WRAPPER::AbortGame();
        ResetTablet();
        skipNextCheck_ = true;
        departure_.Clear();
        arrival_.Clear();
        routeInfo_ = global_get_text(1581);
        legId_ = 0;
        break;
    case 120:
        if (AddFerryMission("FERRY", 0.0, 0.0)) {
            ShowElement("ferry_butt", false);
            repeatMissionButton_ = true;
            CheckPlaneAvailability();
        }
        break;
    case 121:
        aircraftConfirmed_ = true;
        G_WRAPPER::UpdateAirplaneData(0);
        break;
    case 122: {
        AircraftData mission;
        G_WRAPPER::GetAirplaneData(missionAircraft_, mission, true);
        G_WRAPPER::RelocatePlayer(departure_.icao_nr, static_cast<uint32_t>(mission.plane_id));
        break;
    }
    case 123: {
        const AircraftData loaded = G_WRAPPER::GetActAirplane();
        G_WRAPPER::PickUpCharterAircraft(charterId_, static_cast<uint32_t>(loaded.plane_id));
        break;
    }
    default: break;
    }
}

void XMissionTablet::OnAircraftSelected(DataCont value, bool confirmed) {
    if (!choicePending_) return;
    uint32_t owner = 0;
    if (confirmed) {
        owner = value.GetUInt();
        if (owner == 0) {
            Notice(1528, global_get_text(1529));
            choicePending_ = false;
            return;
        }
    }
    G_WRAPPER::UpdateAirplaneData(owner);
    aircraftConfirmed_ = true;
    choicePending_ = false;
    LoadDBData(false, true);
    if (repeatMissionButton_) OnButtonClicked("mission_butt");
    repeatMissionButton_ = false;
}

void XMissionTablet::OnOtherButton(const XString& name) {
    if (name == "ferry_fbo") {
        std::vector<FBOListEntry> fbos;
        G_WRAPPER::GetFBOList(fbos, false, false);
        XString icao;
        double best = 0.0;
        for (const FBOListEntry& f : fbos) {
            const double d = global_get_distance(aircraft_.latitude, aircraft_.longitude, f.lat, f.lon);
            if (icao.empty() || d < best) {
                icao = f.icao;
                best = d;
            }
        }
        SetElementValue("ferry_to", DataCont(icao), "");
    } else if (name == "ferry_butt") {
        if (!aircraft_.lights_set) {
            OpenModalWindow("LightsCheck", nullptr, SelectionCallback(),
                            DataCont(static_cast<uint32_t>(aircraft_.plane_id)), DataCont(), DataCont(), DataCont(),
                            DataCont());
        } else if (CheckIfPilotLevel()) {
            Ask(120, 884, global_get_text(885));
        }
    } else if (name == "result_button" || name == "cam_follow_car") {
        OpenModalWindow("ResultView", nullptr, SelectionCallback(), DataCont(1));
    } else if (name == "emergency_butt") {
        RequestEmergencyLanding();
    } else if (name == "refresh_weather") {
        UpdateWeatherText();
    } else if (name == "mission_contracts") {
        G_WRAPPER::OpenMainWindow();
    } else if (name == "map") {
        G_WRAPPER::OpenMapWindow();
    } else if (name == "mission_abort") {
        Ask(100, 192, global_get_text(193));
    }
}

void XMissionTablet::RequestEmergencyLanding() {
    if (G_WRAPPER::IsRouteCalcRunning()) {
        SetElementText("emergency_butt", global_get_text(967));
        return;
    }
    const XString icao = GetElementValue("emergency_icao").GetString();
    const XString runway = GetElementValue("emergency_rwy").GetString();
    if (G_WRAPPER::IsAirborne()) {
        if (IsEmptyText(icao)) {
            SetItemColor("emergency_icao", GetColorRed());
            return;
        }
        if (IsEmptyText(runway)) {
            SetItemColor("emergency_rwy", GetColorRed());
            return;
        }
    } else if (!IsEmptyText(icao) && IsEmptyText(runway)) {
        SetItemColor("emergency_rwy", GetColorRed());
        return;
    }
    ResetItemColor("emergency_icao");
    ResetItemColor("emergency_rwy");
    if (G_WRAPPER::StartEmergencyScene(icao, runway)) SetElementText("emergency_butt", global_get_text(967));
    else Notice(979, global_get_text(980));
}

uint32_t XMissionTablet::AddLeg() {
    return G_WRAPPER::RethrowStyle(2008151418u, "AddLeg(...)", [] {
        const XDateTime now = G_WRAPPER::GetActDateTime();
        airport_location here;
        G_WRAPPER::GetActLocation(here);
        LocalDBData db(GAME_DATA, true);
        db.DoSQL("DELETE FROM tt_miss_legs_parking ");
        db.DoSQL("DELETE FROM tt_missions_legs ");
        DataContList p = MakeParamList({DataCont(1u), DataCont(1u), DataCont(here.icao_nr), DataCont(here.latitude),
                                        DataCont(here.longitude), DataCont("FERRY"), DataCont(0.0), DataCont(0.0),
                                        DataCont(0.0), DataCont(false), DataCont(true), DataCont(now), DataCont(now),
                                        DataCont(0.0), DataCont(true), DataCont(0), DataCont("")});
        db.DoSQL("INSERT INTO tt_missions_legs (leg_id, leg_pos_id, icao_from, lat_from, lon_from, icao_to, lat_to, "
                 "lon_to, distance, overflight, is_ferry, time_from, time_to, flight_time, empty_flight, leg_status, "
                 "wp_name) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
                 &p);
        return 1u;
    });
}

bool XMissionTablet::AddFerryMission(XString destination, double lat, double lon) {
    const bool done = G_WRAPPER::SwallowStyle(2002282345u, "AddFerryMission(...)", false, [&] {
        const AircraftData ac = G_WRAPPER::GetActAirplane();
        airport_location here;
        G_WRAPPER::GetActLocation(here);
        // The schedule and the mission change together or not at all.
        UnitOfWork unit(GAME_DATA);
        LocalDBData db(GAME_DATA, true);
        db.DoSQL("SELECT MAX(mission_id) FROM tb_missions ");
        const uint32_t missionId = (db.HasRow(0) ? db.GetValue(0u, 0).GetUInt() : 0u) + 1u;
        const uint32_t legId = AddLeg();
        DataContList p = MakeParamList(
            {DataCont(missionId), DataCont(ac.plane_id), DataCont(ac.ap_type), DataCont(0),
             DataCont(G_WRAPPER::GetActAccount()), DataCont(0), DataCont(XDateTime()), DataCont(13), DataCont(0),
             DataCont(0), DataCont(0), DataCont(0), DataCont(here.icao_nr), DataCont(here.latitude),
             DataCont(here.longitude), DataCont(""), DataCont(0.0), DataCont(0.0), DataCont(destination),
             DataCont(lat), DataCont(lon), DataCont(0.0), DataCont(2), DataCont(0.0), DataCont(0), DataCont(0),
             DataCont(0), DataCont(legId), DataCont(0), DataCont(3), DataCont(ac.is_heli), DataCont(0), DataCont(0),
             DataCont(0), DataCont(false)});
        db.DoSQL("INSERT INTO tb_missions (mission_id, plane_id, ap_type, custom_id, account_id, fbo_id, date_to, "
                 "miss_type_id, event_type, passangers, passangers_weight, cargo_weight, icao_from, lat_from, "
                 "lon_from, wayp_name, wayp_lat, wayp_lon, icao_to, lat_to, lon_to, distance, status, amount, "
                 "flight_id, unit_idx, route_id, leg_id, route_idx, miss_gen_type, is_heli, dist_bracket, "
                 "weight_bracket, fbo_id_to, icao_id_from, icao_id_to, is_vip)VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,"
                 "?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,0,0,?)",
                 &p);
        unit.Commit();
        return true;
    });
    if (done) LoadDBData(false, true);
    return done;
}

void XMissionTablet::FinishMission() {
    // The rating window asked for here ("XRatingErg") does not exist; the
    // leg's result view is opened by the flight state display.
}
