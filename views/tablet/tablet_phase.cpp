// The flight state on the tablet's mission button and its companions.
#include <string>

#include "core/ini.h"
#include "core/language.h"
#include "core/paths.h"
#include "core/units.h"
#include "game/aircraft_records.h"
#include "game/flight_state.h"
#include "game/game_control.h"
#include "game/mission_type.h"
#include "game/settings.h"
#include "game/shell_link.h"
#include "game/worker_callbacks.h"
#include "ui/colors.h"
#include "views/tablet/mission_tablet.h"
#include "views/tablet/tablet_text.h"

namespace {

const XString kButton = "mission_butt";
const XString kHelper = "mission_helper";
const XString kOverride = "mission_override";
const XString kOverride2 = "mission_override2";
const XString kFerry = "ferry_butt";

enum class Press { Disabled, GreenEnabled, ResetDisabled };

void Button(XWindow& w, const XString& picture, int caption, bool progress, Press press) {
    w.SetElementValue(kButton, DataCont(global_get_textures_path() + picture), "");
    w.SetElementText(kButton, global_get_text(caption));
    w.SetButtonProgressMode(kButton, progress);
    if (press == Press::GreenEnabled) w.SetItemColor(kButton, GetColorOkGreen());
    if (press == Press::ResetDisabled) w.ResetItemColor(kButton);
    w.SetElementDisabled(kButton, press != Press::GreenEnabled);
}

void ShowWithCaption(XWindow& w, const XString& name, int caption) {
    w.ShowElement(name, true);
    w.SetElementText(name, global_get_text(caption));
}

void Hint(XWindow& w, const XString& text) {
    w.ShowElement(kHelper, true);
    w.SetElementValue(kHelper, DataCont(text), "");
}

}  // namespace

void XMissionTablet::ShowShutdownHint() {
    XString text = global_get_text(623);
    if (!G_WRAPPER::CheckIgnoreRunningEngines(aircraft_) && !aircraft_.is_heli) text += global_get_text(1346);
    Hint(*this, text);
}

void XMissionTablet::ShowLegGoalReached() {
    SetElementValue(kButton, DataCont(XString()), "");
    SetElementDisabled(kButton, false);
    SetElementText(kButton, global_get_text(624));
    ShowElement(kHelper, false);
    SetElementDisabled("mission_abort", true);
}

void XMissionTablet::ResetForPhase() {
    // The reset shows the game's state again: that call only notes it.
    phaseReset_ = true;
    try {
        ResetTablet();
    } catch (...) {
        phaseReset_ = false;
        throw;
    }
    phaseReset_ = false;
}

void XMissionTablet::ShowFlightState(int state) {
    shownPhase_ = state;
    heldPhase_ = flight_state::kNone;
    if (phaseReset_) return;
    const bool changed = state != lastLiveState_;
    const XString tex = global_get_textures_path();
    const bool vr = Seam<ShellCamera>::Get().IsVREnabled();

    switch (state) {
    case flight_state::kPassengerCarSent:
        if (!changed) break;
        Button(*this, "package_movin.png", 385, true, Press::Disabled);
        ShowElement(kFerry, false);
        break;
    case flight_state::kPassengerCarDriving:
        if (!changed) break;
        Button(*this, "package_movin.png", CheckIfPax() ? 386 : 371, true, Press::Disabled);
        ShowElement(kFerry, false);
        ShowWithCaption(*this, kOverride, 384);
        if (!vr) ShowWithCaption(*this, kOverride2, 539);
        break;
    case flight_state::kBoarding:
        if (!changed) break;
        Button(*this, "rdy_for_boarding.png", 372, false, Press::GreenEnabled);
        ShowElement(kFerry, false);
        ShowElement(kOverride, false);
        ShowElement(kOverride2, false);
        break;
    case flight_state::kLoading:
        if (!changed) break;
        Button(*this, "Boarding.png", 373, true, Press::Disabled);
        ShowWithCaption(*this, kOverride, 384);
        ShowElement(kHelper, false);
        SetElementValue(kHelper, DataCont(XString()), "");
        ShowElement(kFerry, false);
        break;
    case flight_state::kLoadingDone:
        if (!changed) break;
        aircraft_ = G_WRAPPER::GetActAirplane();
        Button(*this, "rdy_for_takeoff.png", 374, false, Press::GreenEnabled);
        ShowElement(kOverride, false);
        ShowElement(kHelper, false);
        ShowElement(kFerry, false);
        break;
    case flight_state::kReady:
        if (!changed) break;
        Button(*this, aircraft_.is_heli ? "departure2.png" : "departure.png", 377, false, Press::ResetDisabled);
        ShowElement(kOverride, false);
        Hint(*this, global_get_text(641));
        ShowElement(kFerry, false);
        break;
    case flight_state::kPassengersOnBoard:
    case flight_state::kShortWait:
        if (!changed) break;
        if (state == flight_state::kPassengersOnBoard)
            Button(*this, "briefing.png", 375, false, Press::GreenEnabled);
        else
            Button(*this, "briefing.png", 376, true, Press::Disabled);
        if (!G_WRAPPER::AreEnginesRunning(aircraft_) && !aircraft_.is_heli)
            Hint(*this, global_get_text(642));
        ShowElement(kFerry, false);
        break;
    case flight_state::kAtStand:
        if (!changed) break;
        Button(*this, "rdy_for_boarding.png", 380, false, Press::GreenEnabled);
        break;
    case flight_state::kUnloading:
        if (!changed) break;
        Button(*this, "Boarding.png", 381, true, Press::Disabled);
        ShowWithCaption(*this, kOverride, 384);
        SetElementValue(kHelper, DataCont(XString()), "");
        break;
    case flight_state::kAirborne: {
        if (missionType_ == mission_type::MISS_SEARCH_RESCUE_MAX) {
            bool kind = false;
            if (GetWaypointState(kind)) {
                SetElementText(kButton, global_get_text(kind ? 1243 : 1233));
                SetButtonProgressMode(kButton, false);
                SetElementDisabled(kButton, true);
                resultShown_ = false;
                ShowElement(kOverride, false);
                SetElementDisabled(kOverride, false);
                heldPhase_ = state;
                return;
            }
        }
        if (!changed) break;
        if (ferryLeg_) {
            Hint(*this, global_get_text(738));
        } else {
            ShowElement(kHelper, false);
            SetElementValue(kHelper, DataCont(XString()), "");
            if (!IsParachuteMission() && !ShowAltitudeProgress(0.0) &&
                missionType_ != mission_type::MISS_SEARCH_RESCUE_MAX) {
                // The ferry button becomes a bare progress bar of the flight.
                SetButtonProgressMode(kFerry, true);
                ShowElement(kFerry, true);
                SetElementText(kFerry, "");
                SetElementDisabled(kFerry, true);
                SetElementValue(kFerry, DataCont(XString()), "");
            }
        }
        Button(*this, aircraft_.is_heli ? "on_route2.png" : "on_route.png", 379, true, Press::Disabled);
        if (missionType_ == mission_type::MISS_SEARCH_RESCUE_MAX) {
            ShowWithCaption(*this, kOverride, 1592);
            SetElementDisabled(kOverride, true);
        } else {
            ShowElement(kOverride, false);
        }
        resultShown_ = false;
        break;
    }
    case flight_state::kLanded:
        if (missionType_ == mission_type::MISS_SEARCH_RESCUE_MAX) {
            aircraft_ = G_WRAPPER::GetActAirplane();
            Seam<ShellAircraft>::Get().UpdatePlanePosition();
            atDestination_ = IsNearDestination(acLat_, acLon_);
            ShowWaypointProgress();
            ShowRequirements(0, 0);
        }
        if (!changed) break;
        aircraft_ = G_WRAPPER::GetActAirplane();
        Button(*this, "parking.png", 625, false, Press::Disabled);
        SetElementDisabled(kFerry, false);
        SetButtonProgressMode(kFerry, false);
        ShowElement(kFerry, false);
        SetElementText(kFerry, global_get_text(1360));
        SetElementValue(kFerry, DataCont(tex + "reload.png"), "");
        ShowElement(kOverride, false);
        if (!(aircraft_.is_heli && G_WRAPPER::GetGameFlagA()) &&
            !(missionType_ == mission_type::MISS_SEARCH_RESCUE_MAX && !IsWaypointFinished())) {
            ShowShutdownHint();
        }
        resultShown_ = false;
        break;
    case flight_state::kPassengersLeaving: {
        if (!changed && resultShown_) break;
        ShowElement(kHelper, false);
        ShowElement(kFerry, false);
        ShowElement(kOverride, false);
        routeInfo_.clear();
        DataCont next;
        if (global_get_ini_value("MISC", "next_load_data", &next) &&
            XDateTime().IsAtOrAfter(next.ConvertTo(DC_DATETIME).GetXDateTime())) {
            G_WRAPPER::StartMissionGeneration(nullptr, false, 1, 0);
        }
        if (!resultShown_) {
            // The result view reloads its opener when it closes.
            OpenModalWindow("ResultView", nullptr, [](DataCont, bool) {}, DataCont(flightNumber_), DataCont(),
                            DataCont(), DataCont(), DataCont());
        }
        resultShown_ = true;
        break;
    }
    case flight_state::kFinished:
        if (!changed) break;
        SetElementValue(kHelper, DataCont(), "");
        SetElementValue(kButton, DataCont(), "");
        SetElementText(kButton, global_get_text(540));
        SetElementDisabled(kButton, false);
        ShowElement(kOverride, false);
        ResetItemColor(kButton);
        SetElementDisabled("mission_abort", false);
        ClearLegAirports();
        G_WRAPPER::HaltGame();
        ResetForPhase();
        LoadTabletData();
        break;
    case flight_state::kUnloadCarDriving:
        if (!changed) break;
        Button(*this, "package_movin.png", 563, true, Press::Disabled);
        ShowElement(kFerry, false);
        if (!vr) ShowWithCaption(*this, kOverride, 539);
        break;
    case flight_state::kDepartureWait:
    case flight_state::kBoardingCheck: {
        if (!changed) break;
        if (state == flight_state::kDepartureWait) aircraft_ = G_WRAPPER::GetActAirplane();
        const XDateTime from = LegValue("time_from").GetDateTimeOrNow();
        XString time;
        from.GetTimeString(time, G_WRAPPER::GetTimeFormat(), false);
        SetElementValue(kButton, DataCont(tex + "time.png"), "");
        SetElementText(kButton, time);
        SetButtonProgressMode(kButton, state == flight_state::kBoardingCheck);
        SetElementDisabled(kButton, true);
        SetElementTextColor(kButton, GetColorRed());
        ShowElement(kFerry, false);
        if (state == flight_state::kDepartureWait) {
            ShowElement(kOverride, true);
            SetElementValue(kOverride, DataCont(tex + "time.png"), "");
            SetElementText(kOverride, global_get_text(509));
        } else {
            ShowElement(kOverride, false);
        }
        break;
    }
    case flight_state::kPayloadByHand:
    case flight_state::kUnloadByHand: {
        if (!changed) break;
        GetMaxWeight();
        // GetMaxWeight holds the payload in the display unit.
        const XString weight = payloadUnit_ == "LBS"
                                   ? DataCont(static_cast<double>(static_cast<int64_t>(global_round(payload_, 0))))
                                             .GetText(2) + " LBS"
                                   : DataCont(payload_).GetText(2) + " KG";
        const XString message = tablet_text::Replaced(
            global_get_text(state == flight_state::kPayloadByHand ? 250 : 644), "#?", weight);
        ShowMessageBox(DataCont(0), global_get_text(249), message, QuestionCallback(), true);
        SetElementText(kButton, global_get_text(619) + weight);
        SetElementDisabled(kButton, false);
        ShowElement(kHelper, true);
        SetElementText(kHelper, global_get_text(878));
        break;
    }
    case flight_state::kArrived:
        ShowElement(kOverride, false);
        if (IsRescueWaypointOpen() && IsWaypointFinished()) {
            ShowLegGoalReached();
            break;
        }
        if (missionType_ == mission_type::MISS_SEARCH_RESCUE_MAX) {
            Seam<ShellAircraft>::Get().UpdatePlanePosition();
            atDestination_ = IsNearDestination(acLat_, acLon_);
            if (!atDestination_) {
                ShowWaypointProgress();
                ShowRequirements(0, 0);
                heldPhase_ = state;
                return;
            }
        }
        ShowLegGoalReached();
        if (!(aircraft_.is_heli && G_WRAPPER::GetGameFlagA())) ShowShutdownHint();
        break;
    case flight_state::kAbort:
        ResetForPhase();
        ResetItemColor(kButton);
        SetElementValue(kHelper, DataCont(), "");
        SetElementValue(kButton, DataCont(), "");
        SetElementText(kButton, global_get_text(540));
        SetElementDisabled(kButton, false);
        ShowElement(kOverride, false);
        SetElementDisabled("mission_abort", false);
        missionAborted_ = true;
        LoadTabletData();
        break;
    default: break;
    }
    lastLiveState_ = state;
}
