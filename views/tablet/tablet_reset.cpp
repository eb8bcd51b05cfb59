// The tablet's reset and the load of the queued legs.
#include "core/errorlist.h"
#include "core/language.h"
#include "core/paths.h"
#include "game/account_balance.h"
#include "game/aircraft_records.h"
#include "game/airport_lookups.h"
#include "game/flight_state.h"
#include "game/game_control.h"
#include "game/mission_type.h"
#include "game/session_state.h"
#include "game/settings.h"
#include "game/shell_link.h"
#include "ui/colors.h"
#include "views/tablet/mission_tablet.h"
#include "views/tablet/tablet_text.h"

namespace {

// A text holding a single NUL is emptied first.
bool IsEmptyText(XString& s) {
    if (s.size() == 1 && s[0] == '\0') s.clear();
    return s.empty();
}

void TakeCurrentLocation(airport_location& departure) {
    if (!IsEmptyText(departure.icao_nr)) return;
    airport_location here;
    G_WRAPPER::GetActLocation(here);
    departure.icao_nr = here.icao_nr;
    departure.latitude = here.latitude;
    departure.longitude = here.longitude;
}

}  // namespace

void XMissionTablet::ResetTablet() {
    skipNextCheck_ = false;
    phaseDisplayFlag_ = false;
    loaded_ = false;
    legId_ = 0;
    legPosId_ = 0;
    missionProgress_ = 0.0;
    flightNumber_ = 0;
    acLat_ = acLon_ = acHeight_ = 0.0;
    aircraftConfirmed_ = false;
    standstillSeen_ = false;
    overrideShown_ = false;
    shownPhase_ = flight_state::kNone;
    heldPhase_ = flight_state::kNone;
    lastLiveState_ = flight_state::kNone;
    missionType_ = 0;
    genType_ = 0;
    passengerCount_ = 0;
    payload_ = 0.0;
    repeatMissionButton_ = false;
    routeInfo_ = global_get_text(1581);
    missionIds_.clear();
    requirements_.clear();
    altitudeLatch_ = true;

    const XString tex = global_get_textures_path();
    SetElementValue("mission_abort", DataCont(tex + "abort.png"), "");
    SetElementValue("mission_contracts", DataCont(tex + "contracts.png"), "");
    SetElementValue("notepad", DataCont(tex + "notepad.png"), "");
    SetElementValue("map", DataCont(tex + "map.png"), "");
    SetElementValue("mission_butt", DataCont(tex + "start_mission.png"), "");
    SetElementValue("emergency_butt", DataCont(tex + "emergency.png"), "");
    if (G_WRAPPER::IsEmergencyObjectsLoaded()) {
        SetElementText("emergency_info", "");
    } else {
        const XString folder = global_get_objects_path() + "Emergency" + G_WRAPPER::GetDirSeparator();
        SetElementText("emergency_info", tablet_text::Replaced(global_get_text(1028), "#?1", folder));
    }
    SetElementText("emergency_butt", global_get_text(G_WRAPPER::IsRouteCalcRunning() ? 1020 : 967));
    SetElementValue("create_flight_plan", DataCont(tex + "fms_plan.png"), "");
    ShowElement("mission_override", false);
    ShowElement("mission_override2", false);
    ShowElement("mission_helper", false);
    SetElementValue("ferry_butt", DataCont(tex + "reload.png"), "");
    SetElementText("mission_butt", global_get_text(540));
    ShowElement("miss_requirement_gb", false);
    for (int i = 1; i <= 5; ++i) ShowElement("miss_requirement" + std::to_string(i), false);

    if (G_WRAPPER::IsGameRunning()) {
        const int32_t state = G_WRAPPER::GetGameState();
        if (state >= flight_state::kStarted) {
            Seam<ShellTime>::Get().StartGameClock();
            ShowFlightState(state);
            G_WRAPPER::GetLegAirports(missionIds_, departure_, arrival_, &flightNumber_);
            AttachToFlight();
            routeInfo_ = global_get_text(30) + " " + global_get_text(318) + " " + departure_.icao_nr + " " +
                         global_get_text(319) + " " + arrival_.icao_nr;
            GetMaxWeight();
        } else {
            routeInfo_ = global_get_text(1581);
        }
        ShowRequirements(0, 0);
    } else {
        ShowElement("ferry_butt", true);
    }
    TakeCurrentLocation(departure_);
}

void XMissionTablet::OnReadFinished(int) {
    try {
        aircraft_ = G_WRAPPER::GetActAirplane();
        legId_ = LegValue("leg_id").GetUInt();
        ferryLeg_ = LegValue("is_ferry").GetBool();
        legPosId_ = LegValue("leg_pos_id").GetUInt();
        SetElementDisabled("create_flight_plan", ferryLeg_);
        const int32_t state = G_WRAPPER::GetGameState();
        if (state < flight_state::kStarted) SetElementDisabled("mission_butt", false);
        TakeCurrentLocation(departure_);
        const double balance = G_WRAPPER::GetAccountAmountInCurrency(true);
        SetElementValue("konto_value", DataCont(balance), "");
        // A later balance notice (display currency) glides from this value.
        shownBalance = targetBalance = G_WRAPPER::ToDisplayCurrency(balance);
        SetElementTextColor("konto_value", balance > 0.0 ? GetColorGreen() : GetColorRed());

        if (state < flight_state::kStarted) {
            const bool ok = CheckIfMissionFromActICAO();
            bool checked =
                genType_ == 4 || missionType_ == mission_type::MISS_SEARCH_RESCUE_MAX || skipNextCheck_;
            if (!checked) {
                if (!CheckIfPilotLevel()) return;
                if (!ok) {
                    skipNextCheck_ = false;
                    return;
                }
                if (CheckIfAtDepartureIcao(false)) ShowElement("ferry_butt", false);
                if (!CheckPlaneAvailability()) {
                    skipNextCheck_ = false;
                    return;
                }
            } else if (genType_ != 4 && missionType_ != mission_type::MISS_SEARCH_RESCUE_MAX &&
                       !CheckIfPilotLevel()) {
                return;
            }
            skipNextCheck_ = false;
            if (!ok) {
                SetElementValue("mission_butt", DataCont(global_get_textures_path() + "start_mission.png"), "");
                SetElementText("mission_butt", global_get_text(90));
                return;
            }
            if (CheckIfAtDepartureIcao(false)) ShowElement("ferry_butt", false);
            ShowFlightState(state);
            SetElementText("mission_butt", global_get_text(legId_ != 0 ? 90 : 540));
        } else {
            const bool live =
                !ferryLeg_ && state == flight_state::kAirborne && missionType_ != mission_type::SKYDIVE &&
                missionType_ != mission_type::PARACHUTE_HIGHJUMP &&
                missionType_ != mission_type::MISS_SEARCH_RESCUE_MAX && !ShowAltitudeProgress(0.0);
            ShowElement("ferry_butt", live);
            if (live) {
                SetButtonProgressMode("ferry_butt", true);
                SetElementText("ferry_butt", "");
            }
            Seam<ShellTime>::Get().StartGameClock();
        }

        skipNextCheck_ = false;
        aircraft_ = G_WRAPPER::GetActAirplane();
        ShowWeather();
        ShowRequirements(0, 0);
        ResetItemColor("mission_contracts");
        if (CheckIfMissionFromActICAO()) {
            if (shownPhase_ < flight_state::kStarted && legPosId_ == 1)
                OnButtonClicked("mission_butt");
            else if (shownPhase_ >= flight_state::kStarted)
                aircraftConfirmed_ = true;
        } else {
            SetItemColor("mission_contracts", GetColorOkGreen());
        }
        SetElementDisabled("emergency_butt", !G_WRAPPER::IsEmergencyObjectsLoaded());
    } catch (const ErrorList&) {
    } catch (...) {
        ErrorList logged(2001232318u, global_get_text(1) + "OnReadFinished(...)");
    }
    shownPhase_ = flight_state::kNone;
    loaded_ = true;
}
