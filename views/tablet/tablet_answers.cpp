// The tablet's other buttons, the answers of its questions and the result
// of the windows it opens.
#include <cmath>

#include "core/catch_all.h"
#include "core/datacontlist.h"
#include "core/errorlist.h"
#include "core/files.h"
#include "core/geo.h"
#include "core/ini.h"
#include "core/language.h"
#include "database/local_db_data.h"
#include "database/unit_of_work.h"
#include "game/accounts_db_maintenance.h"
#include "game/aircraft_placement.h"
#include "game/aircraft_position.h"
#include "game/aircraft_records.h"
#include "game/airport_lookups.h"
#include "game/game_control.h"
#include "game/mission_queries.h"
#include "game/mission_type.h"
#include "game/session_state.h"
#include "game/settings.h"
#include "game/sim_services.h"
#include "ui/colors.h"
#include "views/dialogs/busy_notice.h"
#include "views/tablet/mission_tablet.h"
#include "views/tablet/tablet_text.h"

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
        busy_notice::Begin();
        if (!AddFerryMission("FERRY", 0.0, 0.0)) {
            // One unit: the schedule stays as it was.
            busy_notice::AnswerFailure(this);
        } else {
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
        if (!G_WRAPPER::GetAirplaneData(missionAircraft_, mission, true)) {
            busy_notice::Show(this);
            break;
        }
        busy_notice::Begin();
        if (!G_WRAPPER::RelocatePlayer(departure_.icao_nr, static_cast<uint32_t>(mission.plane_id)))
            busy_notice::AnswerFailure(this, G_WRAPPER::kNotRelocatedText);
        break;
    }
    case 123: {
        const AircraftData loaded = G_WRAPPER::GetActAirplane();
        busy_notice::Begin();
        try {
            G_WRAPPER::PickUpCharterAircraft(charterId_, static_cast<uint32_t>(loaded.plane_id));
        } catch (const ErrorList&) {
            // The booking and the delete are one unit: nothing was booked.
            busy_notice::AnswerFailure(this);
        }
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
        const G_WRAPPER::AircraftPosition here = G_WRAPPER::CurrentAircraftPosition();
        XString icao;
        double best = 0.0;
        for (const FBOListEntry& f : fbos) {
            const double d = global_get_distance(here.latitude, here.longitude, f.lat, f.lon);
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
        ShowWeather();
    } else if (name == "mission_contracts") {
        G_WRAPPER::OpenMainWindow();
    } else if (name == "map") {
        G_WRAPPER::OpenMapWindow();
    } else if (name == "create_flight_plan") {
        ExportFlightPlan();
    } else if (name == "notepad") {
        G_WRAPPER::OpenNotepadWindow();
    } else if (name == "mission_abort") {
        Ask(100, 192, global_get_text(193));
    } else if (name == "start_parachutes") {
        G_WRAPPER::StartRequirementObjects();
    } else if (name == "start_blackbox") {
        G_WRAPPER::StartWriteBlackBox();
    } else if (name == "test_button2") {
        DataCont value;
        if (global_get_ini_value("MISC", "SmokePitch", &value))
            Seam<ShellAircraftSystems>::Get().SetSmokePitch(static_cast<float>(value.AsDouble()));
        if (global_get_ini_value("MISC", "SmokeDirection", &value))
            Seam<ShellAircraftSystems>::Get().SetSmokeAngle(static_cast<float>(value.AsDouble()));
    }
}

void XMissionTablet::RequestEmergencyLanding() {
    if (G_WRAPPER::IsRouteCalcRunning()) {
        SetElementText("emergency_butt", global_get_text(967));
        G_WRAPPER::ResetVehicleRoutes();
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
    return RethrowStyle(2008151418u, "AddLeg(...)", [] {
        const XDateTime now = G_WRAPPER::GetActDateTime();
        airport_location here;
        G_WRAPPER::GetActLocation(here);
        LocalDBData db(GAME_DATA, true);
        mission_queries::DeleteAllLegParking(db);
        mission_queries::DeleteAllLegs(db);
        DataContList p = MakeParamList({DataCont(1u), DataCont(1u), DataCont(here.icao_nr), DataCont(here.latitude),
                                        DataCont(here.longitude), DataCont("FERRY"), DataCont(0.0), DataCont(0.0),
                                        DataCont(0.0), DataCont(false), DataCont(true), DataCont(now), DataCont(now),
                                        DataCont(0.0), DataCont(true), DataCont(0), DataCont("")});
        mission_queries::InsertLeg(db, &p);
        return 1u;
    });
}

bool XMissionTablet::AddFerryMission(XString destination, double lat, double lon) {
    const bool done = SwallowStyle(2002282345u, "AddFerryMission(...)", false, [&] {
        const AircraftData ac = G_WRAPPER::GetActAirplane();
        airport_location here;
        G_WRAPPER::GetActLocation(here);
        // The schedule and the mission change together or not at all.
        UnitOfWork unit(GAME_DATA);
        LocalDBData db(GAME_DATA, true);
        mission_queries::HighestMissionId(db);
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
        mission_queries::InsertMission(db, &p);
        unit.Commit();
        return true;
    });
    if (done) LoadDBData(false, true);
    return done;
}

void XMissionTablet::FinishMission() {
    // No window of this name exists, so nothing opens; the leg's result view
    // is opened by the flight state display.
    RethrowStyle(2004021619u, "FinishMission(...)", [&] {
        Seam<ShellWindows>::Get().CreateWindowByName("XRatingErg", 0, DataCont(flightNumber_), XString());
    });
}

void XMissionTablet::AddLeg(std::vector<TabletLeg>& legs) {
    RethrowStyle(2005012244u, "AddLeg(...)", [&] {
        if (missionType_ == mission_type::MISS_SEARCH_RESCUE_MAX) {
            // From here to the search target, without waypoints.
            TabletLeg leg;
            G_WRAPPER::GetActIcao(leg.icao_from);
            leg.icao_to = "SAR";
            Seam<ShellAircraft>::Get().UpdatePlanePosition();
            const G_WRAPPER::AircraftPosition here = G_WRAPPER::CurrentAircraftPosition();
            leg.lat_from = here.latitude;
            leg.lon_from = here.longitude;
            // The target itself, not the map's search marker beside it.
            G_WRAPPER::GetRequirementPosition2(&leg.lat_to, &leg.lon_to);
            legs.push_back(leg);
            return;
        }
        const uint32_t legId = LegValue("leg_id").GetUInt();
        if (legId == 0) return;
        LocalDBData db(GAME_DATA, true);
        DataContList p = MakeParamList({DataCont(legId)});
        mission_queries::LegRoute(db, &p);
        if (!db.HasRow(0)) return;
        TabletLeg leg;
        leg.icao_from = db.GetValue(0u, 0).GetString();
        leg.lat_from = db.GetValue(1u, 0).AsDouble();
        leg.lon_from = db.GetValue(2u, 0).AsDouble();
        leg.icao_to = db.GetValue(3u, 0).GetString();
        leg.lat_to = db.GetValue(4u, 0).AsDouble();
        leg.lon_to = db.GetValue(5u, 0).AsDouble();
        DataContList q = MakeParamList({DataCont(legId), DataCont(G_WRAPPER::GetActAccount())});
        mission_queries::LegWaypoints(db, &q);
        for (int row = 0; db.HasRow(row); ++row) {
            TabletLeg wp;
            wp.icao_to = db.GetValue(0u, row).GetString();
            wp.lat_to = db.GetValue(1u, row).AsDouble();
            wp.lon_to = db.GetValue(2u, row).AsDouble();
            bool seen = false;
            for (const TabletLeg& t : leg.waypoints) {
                if (std::fabs(t.lat_to - wp.lat_to) <= 0.0001 && std::fabs(t.lon_to - wp.lon_to) <= 0.0001) seen = true;
            }
            if (!seen) leg.waypoints.push_back(wp);
        }
        legs.push_back(leg);
    });
}

void XMissionTablet::ExportFlightPlan() {
    std::vector<TabletLeg> legs;
    AddLeg(legs);
    if (legs.empty()) return;
    const XString gfp = G_WRAPPER::CreateFlightPlan(legs, TrainerPlan{});
    const XString fms = G_WRAPPER::CreateFlightPlan(legs);
    XString fmsFirst, fmsSecond, gfpFirst, gfpSecond;
    global_get_path_parts(fms, fmsFirst, fmsSecond, 2);
    global_get_path_parts(gfp, gfpFirst, gfpSecond, 2);
    if (fmsSecond.empty()) {
        Notice(274, global_get_text(276));
        return;
    }
    // The paths are named with the simulator's separator.
    const XString sep = G_WRAPPER::GetDirSeparator();
    XString where = "..." + sep + fmsSecond + sep + fmsFirst;
    if (!gfpSecond.empty()) where += "\n..." + sep + gfpSecond + sep + gfpFirst;
    else where = "\n" + where;
    Notice(274, tablet_text::Replaced(global_get_text(275), "#?", where));
}
