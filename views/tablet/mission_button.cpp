// The mission button and its two overrides.
#include <cmath>
#include <memory>
#include <vector>

#include "core/clock.h"
#include "core/language.h"
#include "core/paths.h"
#include "game/accounts_db_maintenance.h"
#include "game/aircraft_condition.h"
#include "game/aircraft_records.h"
#include "game/flight_state.h"
#include "game/game_control.h"
#include "game/mission_type.h"
#include "game/nearby_locations.h"
#include "game/settings.h"
#include "game/shell_link.h"
#include "game/sim_services.h"
#include "ui/colors.h"
#include "views/tablet/flight_shedule.h"
#include "views/tablet/flight_shedule_core.h"
#include "views/tablet/mission_press.h"
#include "views/tablet/mission_tablet.h"
#include "views/tablet/tablet_text.h"

namespace {

using tablet_text::Replaced;

const Int_COLOR kDoorWarning{200, 0, 0, 1.0f};

// A search-and-rescue record whose site is reached and whose rescue is open.
bool RescueDue(const MissionRequirement& r) {
    return r.mission_kind == mission_type::MISS_SEARCH_RESCUE_MAX && r.in_range && !r.rescued && !r.done;
}

std::vector<MissionRequirement> CurrentRequirements() {
    std::vector<MissionRequirement> out;
    G_WRAPPER::GetRequirements(out);
    return out;
}

}  // namespace

void XMissionTablet::OnButtonClicked(XString name) {
    Seam<ShellGameLoop>::Get().SetPlaneChanged(false);
    aircraft_ = G_WRAPPER::GetActAirplane();
    ResetItemColor(name);
    // A press whose reads are still running takes no second one.
    if (name == "mission_butt" && PressPending()) return;
    if (name == "mission_butt") PressMissionButton();
    else if (name == "mission_override") PressOverride();
    else if (name == "mission_override2") PressOverride2();
    else OnOtherButton(name);
}

void XMissionTablet::HideRequirementLines() { ShowRequirementBoxes(false); }

void XMissionTablet::ShowRequirementBoxes(bool show) {
    ShowElement("miss_requirement_gb", show);
    for (int i = 1; i <= 5; ++i) ShowElement("miss_requirement" + std::to_string(i), show);
}

void XMissionTablet::RefuseRunningEngines(bool boarding) {
    SetItemColor("mission_butt", GetColorRed());
    SetElementText("mission_butt", global_get_text(618));
    const bool pax = CheckIfPax();
    const int text = boarding ? (pax ? 277 : 278) : (pax ? 175 : 176);
    Notice(174, global_get_text(text));
}

void XMissionTablet::PressMissionButton() {
    if (!aircraft_.lights_set && !lightsAsked_) {
        lightsAsked_ = true;
        OpenModalWindow("LightsCheck", nullptr, SelectionCallback(),
                        DataCont(static_cast<uint32_t>(aircraft_.plane_id)), DataCont(), DataCont(), DataCont(),
                        DataCont());
        return;
    }
    const int32_t state = G_WRAPPER::GetGameState();
    if (state < flight_state::kStarted) {
        StartPress();
        return;
    }
    // The pages of the flight go by the contract's type.
    CheckIfMissionFromActICAO();
    switch (state) {
    case flight_state::kStarted:
        if (!G_WRAPPER::AreEnginesRunning(aircraft_) || aircraft_.is_heli) {
            ResetItemColor("mission_butt");
            ShowFlightState(flight_state::kPassengerCarSent);
        } else {
            RefuseRunningEngines(true);
        }
        break;
    case flight_state::kBoarding:
    case flight_state::kDoorsClosedBoarding:
        DoorCheck(true, flight_state::kLoading, flight_state::kDoorsClosedBoarding);
        break;
    case flight_state::kAtStand:
    case flight_state::kDoorsClosedUnloading:
        DoorCheck(false, flight_state::kUnloading, flight_state::kDoorsClosedUnloading);
        break;
    case flight_state::kLoadingDone:
        ShowElement("mission_helper", false);
        doorWarnings_ = 0;
        ShowFlightState(flight_state::kReady);
        break;
    case flight_state::kPassengersOnBoard:
        ResetItemColor("mission_butt");
        G_WRAPPER::SetGameState(flight_state::kShortWait);
        break;
    case flight_state::kAirborne:
        for (const MissionRequirement& r : CurrentRequirements()) {
            if (IsParachuteMission(r.mission_kind) && r.done && !r.jumped) {
                G_WRAPPER::StartRequirementObjects();
                ResetItemColor("mission_butt");
                if (!Seam<ShellCamera>::Get().IsVREnabled()) {
                    ShowElement("mission_override", true);
                    SetElementText("mission_override", global_get_text(539));
                }
            } else if (RescueDue(r)) {
                G_WRAPPER::StartRequirement14Timer();
            }
        }
        // Then as state 15, whose rescue countdowns were started above.
        if (missionType_ != mission_type::MISS_SEARCH_RESCUE_MAX) ShowFlightState(flight_state::kAirborne);
        break;
    case flight_state::kLanded: PressInState15(); break;
    case flight_state::kAirborneAlias: ShowFlightState(flight_state::kAirborne); break;
    case flight_state::kCompleteLeg:
        doorWarnings_ = 0;
        pressCount_ = 0;
        SetElementDisabled("mission_butt", false);
        HideRequirementLines();
        FinishMission();
        ResetTablet();
        LoadDBData(false, true);
        break;
    case flight_state::kPayloadByHand:
    case flight_state::kUnloadByHand:
        ++pressCount_;
        if (pressCount_ < 3) {
            ShowElement("mission_helper", true);
            SetElementText("mission_helper", global_get_text(878));
        } else {
            ShowElement("mission_override", true);
            SetElementText("mission_override", global_get_text(384));
            ShowElement("mission_helper", false);
        }
        break;
    case flight_state::kArrived:
        HideRequirementLines();
        G_WRAPPER::SetFlightState20();
        SetElementText("mission_butt", global_get_text(785));
        SetElementDisabled("mission_butt", true);
        break;
    case flight_state::kAbort:
        G_WRAPPER::StopGame(abort_reason::kAborted);
        SetItemColor("mission_butt", GetColorOkGreen());
        SetElementValue("mission_helper", DataCont(), "");
        SetElementValue("mission_butt", DataCont(), "");
        SetElementText("mission_butt", global_get_text(540));
        SetElementDisabled("mission_butt", false);
        ShowElement("mission_override", false);
        LoadDBData(false, true);
        break;
    default: break;
    }
}

// ---- the press before the flight ----

void XMissionTablet::StartPress() {
    if (!press_.Idle()) return;
    auto job = std::make_shared<PressJob>();
    Seam<ShellAircraft>::Get().UpdatePlanePosition();
    aircraft_ = G_WRAPPER::GetActAirplane();
    PressInputs& in = job->in;
    in.account = G_WRAPPER::GetActAccount();
    in.aircraft = aircraft_;
    in.here = G_WRAPPER::CurrentAircraftPosition();
    G_WRAPPER::GetLocationsNear(&in.here.latitude, &in.here.longitude, in.near, 10.0);
    in.departure = departure_;
    in.maintenance = G_WRAPPER::IsMaintenanceEnabled(false) && aircraft_.owner_id != 0;
    in.inspections = !(G_WRAPPER::IsRepActive() && !G_WRAPPER::IsRepAnnualEnabled());
    StartPressJob(std::move(job));
}

void XMissionTablet::StartPressJob(std::shared_ptr<PressJob> job) {
    // One job at a time.
    if (!press_.Idle()) return;
    // The button waits, disabled, with its progress running.
    pressStartNs_ = zclock::SteadyNs();
    const XElement* button = FindElement("mission_butt");
    pressButtonDisabled_ = button && button->IsDisabled();
    SetElementDisabled("mission_butt", true);
    SetButtonProgressMode("mission_butt", true);
    press_.Start([job](const JobStop&) {
        mission_press::Run(*job);
        return job;
    });
}

void XMissionTablet::EndPressWait() {
    SetButtonProgressMode("mission_butt", false);
    SetElementDisabled("mission_butt", pressButtonDisabled_);
}

void XMissionTablet::PollPress() {
    if (press_.Idle()) return;
    if (press_.Running()) {
        const double seconds = static_cast<double>(zclock::SteadyNs() - pressStartNs_) / 1e9;
        SetButtonProgress("mission_butt", std::fmod(seconds * 50.0, 100.0));
        return;
    }
    std::shared_ptr<PressJob> job = press_.Take().value_or(nullptr);
    EndPressWait();
    if (!job) return;  // the work failed (logged)
    if (job->kind == PressJob::kChecks) {
        // The flight may have started from elsewhere meanwhile.
        if (G_WRAPPER::GetGameState() >= flight_state::kStarted) return;
        struct FactsInUse {
            const PressFacts*& f;
            ~FactsInUse() { f = nullptr; }
        } inUse{facts_ = &job->facts};
        PressBeforeFlight();
    } else if (job->kind == PressJob::kNextLeg) {
        if (!G_WRAPPER::IsGameRunning()) StartFromTablet();
    } else if (job->shedule) {
        flight_shedule::OfferBuilt({std::move(job->shedule), job->fbo, job->mainFbo});
        OpenModalWindow("FlightSchedule", this, SelectionCallback());
    }
}

void XMissionTablet::OpenShedule() {
    auto job = std::make_shared<PressJob>();
    job->kind = PressJob::kShedule;
    job->sheduleIn = SheduleInputs::Take();
    StartPressJob(std::move(job));
}

void XMissionTablet::PressBeforeFlight() {
    const bool hasMission = CheckIfMissionFromActICAO();
    if (hasMission) {
        if (genType_ == 4 || missionType_ == mission_type::MISS_FERRY_JOB) {
            if (!CheckIfAirplaneLoaded() || !CheckIfAtDepartureIcao(true)) return;
        } else if (missionType_ != mission_type::MISS_SEARCH_RESCUE_MAX) {
            if (CheckIfAtDepartureIcao(true)) repeatMissionButton_ = true;
            if (!CheckIfPilotLevel() || !CheckPlaneAvailability()) return;
        }
        if (!CheckIfPaxSeats()) return;
    }
    if (facts_ ? facts_->maintenance : G_WRAPPER::IsMaintenanceEnabled(false) && aircraft_.owner_id != 0) {
        const int32_t stored = facts_ ? facts_->storedFailures
                                      : G_WRAPPER::CheckStoredFailures(static_cast<uint32_t>(aircraft_.plane_id),
                                                                       aircraft_.owner_id);
        if (stored == 1) Notice(1010, global_get_text(1011));
        else if (stored == 2) Notice(1008, global_get_text(1009));
        double days = 0.0;
        bool due = false;
        if (facts_) {
            due = facts_->inspectionDue;
            days = facts_->inspectionDays;
        } else {
            due = !(G_WRAPPER::IsRepActive() && !G_WRAPPER::IsRepAnnualEnabled()) &&
                  G_WRAPPER::InspectionNeedet(aircraft_, days);
        }
        if (due) {
            if (days > -5.0) {
                Notice(1110, Replaced(global_get_text(1111), "#?1", DataCont(days).GetText(2)));
            } else if (days < -10.0) {
                Ask(121, 1110, global_get_text(1112));
                return;
            }
        }
    }
    if (!CheckIfMissionFromActICAO()) {
        Notice(255, Replaced(global_get_text(256), "#?", departure_.icao_nr));
        return;
    }
    if (!G_WRAPPER::IsRealTimeSchedule()) {
        if (!CheckIfActiveLegs()) {
            loaded_ = false;
            OpenShedule();
            return;
        }
        ShowElement("ferry_butt", false);
    } else {
        // Real time: only the next leg, planned and accepted at once on the
        // press's thread; PollPress starts the flight once it is planned.
        auto job = std::make_shared<PressJob>();
        job->kind = PressJob::kNextLeg;
        job->sheduleIn = SheduleInputs::Take();
        StartPressJob(std::move(job));
        return;
    }
    if (!G_WRAPPER::IsGameRunning()) StartFromTablet();
}

void XMissionTablet::PressInState15() {
    if (missionType_ != mission_type::MISS_SEARCH_RESCUE_MAX) {
        ShowFlightState(flight_state::kAirborne);
        return;
    }
    for (const MissionRequirement& r : CurrentRequirements()) {
        if (RescueDue(r)) G_WRAPPER::StartRequirement14Timer();
    }
}

void XMissionTablet::StartFromTablet() {
    // The leg loads on its own thread; the button waits until PollGameLoad
    // takes the result. A load left by a closed tablet is taken here.
    if (!G_WRAPPER::IsGameLoadPending() && !G_WRAPPER::StartGameLoad(missionIds_, departure_, arrival_)) return;
    loadPending_ = true;
    SetElementDisabled("mission_butt", true);
    PollGameLoad();
}

void XMissionTablet::PollGameLoad() {
    if (!loadPending_) return;
    uint32_t result = 0;
    if (!G_WRAPPER::TakeGameLoad(result, missionIds_, departure_, arrival_)) return;
    loadPending_ = false;
    SetElementDisabled("mission_butt", false);
    flightNumber_ = result;
    if (flightNumber_ == 0) {
        routeInfo_ = global_get_text(1581);
        return;
    }
    routeInfo_ = global_get_text(30) + " " + global_get_text(318) + " " + departure_.icao_nr + " " +
                 global_get_text(319) + " " + arrival_.icao_nr;
    AttachToFlight();
    ShowRequirements(0, 0);
    GetMaxWeight();
    if (G_WRAPPER::IsRealTimeSchedule() || missionType_ == mission_type::MISS_SEARCH_RESCUE_MAX)
        LoadDBData(false, true);
}

void XMissionTablet::DoorCheck(bool boarding, int32_t next, int32_t waiting) {
    if (G_WRAPPER::AreEnginesRunning(aircraft_) && !aircraft_.is_heli) {
        RefuseRunningEngines(boarding);
        return;
    }
    ResetItemColor("mission_butt");
    if (!aircraft_.doors_working) {
        G_WRAPPER::SetTabletMode(next);
        ShowElement("mission_override", false);
        G_WRAPPER::SetGameState(static_cast<uint32_t>(next));
        return;
    }
    if (G_WRAPPER::IsDoorOrCanopyOpen()) {
        G_WRAPPER::SetGameState(static_cast<uint32_t>(next));
        return;
    }
    ++doorWarnings_;
    G_WRAPPER::SetTabletMode(waiting);
    SetElementText("mission_butt", global_get_text(383));
    SetElementTextColor("mission_butt", kDoorWarning);
    const bool hasRequirements = !requirements_.empty();
    if (boarding) {
        ShowElement("mission_helper", true);
        SetElementValue("mission_helper", DataCont(global_get_text(836)), "");
        if (hasRequirements) HideRequirementLines();
    }
    if (doorWarnings_ > 2) {
        ShowElement("mission_override", true);
        SetElementText("mission_override", global_get_text(384));
        if (boarding) {
            ShowElement("mission_helper", false);
            if (hasRequirements) ShowRequirementBoxes(true);
        }
    }
}

void XMissionTablet::PressOverride() {
    const int32_t state = G_WRAPPER::GetGameState();
    switch (state) {
    case flight_state::kDepartureWait: {
        // With no leg row selected, the active leg's departure (LegValue).
        int64_t t = LegValue("time_from").GetDateTimeOrNow().GetSeconds();
        t -= G_WRAPPER::GetTimeMashineOffset();
        t -= aircraft_.max_weight >= 18597.0f ? 2100 : 1200;
        G_WRAPPER::SetSimDateTime(XDateTime::FromSeconds(t));
        SetElementText("mission_override", "Wooooosh");
        break;
    }
    case flight_state::kPayloadByHand:
        pressCount_ = 0;
        G_WRAPPER::SetGameState(flight_state::kLoadingDone);
        ShowElement("mission_override", false);
        break;
    case flight_state::kUnloadByHand:
        pressCount_ = 0;
        G_WRAPPER::SetGameState(flight_state::kUnloadingDone);
        ShowElement("mission_override", false);
        break;
    case flight_state::kDoorsClosedBoarding:
    case flight_state::kDoorsClosedUnloading:
        G_WRAPPER::SetApDoorNotWorking(aircraft_);
        G_WRAPPER::SetGameState(state == flight_state::kDoorsClosedBoarding ? flight_state::kLoading
                                                                            : flight_state::kUnloading);
        ShowElement("mission_override", false);
        break;
    case flight_state::kPassengerCarDriving:
        G_WRAPPER::SetGameState8IfWaiting();
        ShowElement("mission_override", false);
        ShowElement("mission_override2", false);
        break;
    case flight_state::kBoarding:
        ShowFlightState(flight_state::kLoading);
        G_WRAPPER::SetGameState(flight_state::kLoading);
        ShowElement("mission_override", false);
        break;
    case flight_state::kLoading:
        G_WRAPPER::SetGameState(flight_state::kLoadingDone);
        ShowElement("mission_override", false);
        break;
    case flight_state::kAirborne:
        if (missionType_ == mission_type::MISS_SEARCH_RESCUE_MAX) {
            searchStartNs_ = zclock::SteadyNs();
            Seam<ShellWindows>::Get().RefreshMapWindow();
        } else {
            G_WRAPPER::StartGameCamera();
        }
        break;
    case flight_state::kLanded:
        G_WRAPPER::SetGameState506();
        ShowElement("mission_override", false);
        break;
    case flight_state::kUnloading:
        G_WRAPPER::SetGameState(flight_state::kUnloadingDone);
        ShowElement("mission_override", false);
        break;
    default: break;
    }
}

void XMissionTablet::PressOverride2() {
    const int32_t state = G_WRAPPER::GetGameState();
    if (state == flight_state::kPassengerCarDriving || state == flight_state::kAirborne)
        G_WRAPPER::StartGameCamera();
}
