// The live flight display: the values the game update loop hands over after
// each step, and the mission button as the progress display of the phase.
#include <algorithm>
#include <cmath>
#include <limits>

#include "core/clock.h"
#include "core/geo.h"
#include "core/language.h"
#include "core/units.h"
#include "game/airport_lookups.h"
#include "game/flight_state.h"
#include "game/game_control.h"
#include "game/game_object.h"
#include "game/mission_type.h"
#include "game/settings.h"
#include "views/tablet/mission_tablet.h"
#include "views/tablet/tablet_text.h"

namespace {

using tablet_text::Replaced;
using tablet_text::SecondsSince;

constexpr double kMovingMs = 2.0;
constexpr double kOverrideAfterS = 120.0;

// Truncated toward zero; 0 for what is not a number, clamped to int.
int Whole(double v) {
    if (!std::isfinite(v)) return 0;
    const double t = std::trunc(v);
    if (t >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (t <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(t);
}

XString IntText(int v) { return DataCont(v).GetText(0); }

}  // namespace

void XMissionTablet::AttachToFlight() {
    G_WRAPPER::StartLegService([this](const LiveFlightData& data) { UpdateFlightData(data); });
}

void XMissionTablet::UpdateFlightData(const LiveFlightData& data) {
    const double value = data.progress;
    const double total = data.progress_max;
    const double reqValue = data.requirement_value;
    const double agl = data.height_agl_ft;
    const double msl = data.elevation_ft;
    const double groundSpeed = data.ground_speed;
    const double airspeed = data.true_airspeed;
    const int32_t gameState = data.state;
    const double lat = data.latitude;
    const double lon = data.longitude;
    const double indicated = data.yaw_string_airspeed;
    acLat_ = lat;
    acLon_ = lon;
    acHeight_ = agl;
    ShowFlightState(gameState);

    SetElementValue("act_height_msl", DataCont(Whole(msl)), "MSL");
    SetElementValue("act_height", DataCont(Whole(agl)), "AGL");
    SetElementValue("groundspeed", DataCont(Whole(global_ms_to_kt(groundSpeed))), "Knots");
    SetElementValue("airspeed", DataCont(Whole(airspeed)), "Knots");
    SetElementValue("ind_airspeed", DataCont(Whole(indicated)), "Knots");
    SetElementValue("pax_cnt", DataCont(passengerCount_), "");
    SetElementValue("payload", DataCont(Whole(payload_)), payloadUnit_);

    int32_t state = gameState;
    if (pendingMessage_ != 0) {
        state = static_cast<int32_t>(pendingMessage_);
        pendingMessage_ = 0;
    }

    // A total of 0 or less has no share: 0 %.
    const double p = total / 100.0 > 0.0 ? value / (total / 100.0) : 0.0;
    auto show = [&] {
        missionProgress_ = p;
        ShowProgress();
    };
    auto ask = [&](int title, const XString& text) {
        ShowMessageBox(DataCont(0), global_get_text(title), text, QuestionCallback());
    };
    auto speedQuestion = [&] {
        if (groundSpeed > kMovingMs) ask(766, global_get_text(767));
    };
    const int left = Whole(total - value);

    switch (state) {
    case flight_state::kPassengerCarSent:
    case flight_state::kPassengerCarDriving:
    case flight_state::kLoading:
    case flight_state::kUnloadCarDriving:
        speedQuestion();
        ResetItemColor("mission_butt");
        show();
        break;
    case flight_state::kBoarding:
    case flight_state::kPassengersOnBoard: speedQuestion(); break;
    case flight_state::kShortWait:
        speedQuestion();
        ResetItemColor("mission_butt");
        show();
        ShowRequirements(0, 0);
        break;
    case flight_state::kLoadingDone:
    case flight_state::kCompleteLeg: ResetItemColor("mission_butt"); break;
    case flight_state::kReady: ShowRequirements(reqValue, agl); break;
    case flight_state::kAirborne:
        if (!G_WRAPPER::GetGameFlagB() && missionType_ != mission_type::MISS_SEARCH_RESCUE_MAX) {
            ask(828, global_get_text(829));
            G_WRAPPER::SetTabletMode(flight_state::kAbort);
            ResetItemColor("mission_butt");
            return;
        }
        missionProgress_ = p;
        ShowRequirements(reqValue, agl);
        if (IsParachuteMission()) {
            ShowParachuteProgress(agl);
        } else if (IsRescueMission()) {
            // The site is found: the phase display keeps the button.
            if (heldPhase_ == state) return;
            const double t = SecondsSince(searchStartNs_);
            SetElementDisabled("mission_override", t < kOverrideAfterS);
            if (t >= kOverrideAfterS) {
                SetElementText("mission_override", global_get_text(1592));
            } else {
                SetElementText("mission_override",
                               global_get_text(1592) + " (" + DataCont(kOverrideAfterS - t).GetText(0) + ")");
            }
            // The lines were filled above, with the elapsed time.
            ShowWaypointProgress();
        } else if (!ShowAltitudeProgress(agl)) {
            ShowProgress();
            if (!ferryLeg_) ShowFlownDistance();
        }
        break;
    case flight_state::kLanded: {
        if (IsRescueMission()) {
            // The phase display of this state checked the landing site and
            // showed the site and the lines; otherwise that is done here.
            if (shownPhase_ != state) {
                atDestination_ = IsNearDestination(lat, lon);
                if (!atDestination_) ShowWaypointProgress();
                ShowRequirements(0, 0);
            }
            if (!atDestination_) return;
        }
        missionProgress_ = p;
        if (value > 0.0) {
            SetElementText("mission_butt", global_get_text(728) + " " + IntText(std::max(0, left)));
            ResetItemColor("mission_butt");
            ShowProgress();
            break;
        }
        SetElementText("mission_butt", global_get_text(816));
        if (!G_WRAPPER::GetGameFlagC()) {
            ShowElement("mission_helper", true);
            SetElementValue("mission_helper", DataCont(global_get_text(1336)), "");
            break;
        }
        if (!(aircraft_.is_heli && G_WRAPPER::GetGameFlagA())) {
            XString hint = global_get_text(623);
            if (!G_WRAPPER::CheckIgnoreRunningEngines(aircraft_) && !aircraft_.is_heli) hint += global_get_text(1346);
            ShowElement("mission_helper", true);
            SetElementValue("mission_helper", DataCont(hint), "");
        }
        if (groundSpeed < kMovingMs && !overrideShown_) {
            if (!standstillSeen_) {
                standstillNs_ = zclock::SteadyNs();
                standstillSeen_ = true;
            }
            if (SecondsSince(standstillNs_) >= kOverrideAfterS) {
                ShowElement("mission_helper", false);
                ShowElement("mission_override", true);
                SetElementValue("mission_override", DataCont(XString()), "");
                SetElementText("mission_override", global_get_text(1337));
                overrideShown_ = true;
            }
        }
        break;
    }
    case flight_state::kUnloading:
        ResetItemColor("mission_butt");
        show();
        break;
    case flight_state::kPassengersLeaving:
    case flight_state::kCarLeaving:
        SetElementValue("mission_butt", DataCont(), "");
        routeInfo_.clear();
        SetElementText("mission_butt", global_get_text(1123) + IntText(std::max(0, left)));
        ResetItemColor("mission_butt");
        show();
        break;
    case flight_state::kWaitQuestion:
        if (!G_WRAPPER::GetGameFlagB()) speedQuestion();
        SetElementText("mission_butt", global_get_text(728));
        ShowRequirements(0, 0);
        break;
    case flight_state::kBoardingCheck:
        SetElementText("mission_butt", IntText(left) + " " + global_get_text(637));
        show();
        break;
    case flight_state::kEnginesRunningQuestion: ask(174, global_get_text(CheckIfPax() ? 175 : 176)); break;
    case flight_state::kDoorsClosedQuestion: ask(177, global_get_text(178)); break;
    case flight_state::kAwayFromAirport: {
        XString text = Replaced(global_get_text(561), "#?1", G_WRAPPER::GetActIcao());
        ask(562, Replaced(text, "#?2", arrival_.icao_nr));
        break;
    }
    case flight_state::kArrived:
        // A rescue flight away from its destination still shows the site.
        if (heldPhase_ == state) return;
        SetElementValue("mission_butt", DataCont(), "");
        SetElementDisabled("mission_butt", false);
        SetElementText("mission_butt", global_get_text(624));
        ShowElement("mission_helper", false);
        SetElementDisabled("mission_abort", true);
        ShowElement("mission_override", false);
        break;
    case flight_state::kRequirementsOpen: ask(632, global_get_text(633)); break;
    default: SetButtonProgressMode("mission_butt", false); break;
    }
    lastLiveState_ = state;
}

void XMissionTablet::ShowFlownDistance() {
    const double total = global_get_distance(departure_.latitude, departure_.longitude, arrival_.latitude,
                                             arrival_.longitude);
    const double remaining = global_get_distance(acLat_, acLon_, arrival_.latitude, arrival_.longitude);
    const double pct = total / 100.0 == 0.0 ? 0.0 : (total - remaining) / (total / 100.0);
    XString text;
    if (distanceUnit_ == 1) text = DataCont(global_round(global_km_to_mi(remaining), 2)).GetText(0) + " MI";
    else text = DataCont(remaining).GetText(0) + " km";
    SetButtonProgress("ferry_butt", pct);
    SetElementText("ferry_butt", text);
}
