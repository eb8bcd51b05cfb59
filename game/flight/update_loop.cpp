// The per-tick state machine of the player's flight, from the start of a
// leg to the aircraft standing at the stand, and the abort of a flight.
#include <cstdint>

#include "core/catch_all.h"
#include "core/clock.h"
#include "core/datacont.h"
#include "core/error_codes.h"
#include "core/errorlist.h"
#include "core/ini.h"
#include "core/language.h"
#include "core/random.h"
#include "game/aircraft_condition.h"
#include "game/aircraft_position.h"
#include "game/airport_lookups.h"
#include "game/flight/game_logic.h"
#include "game/flight_state.h"
#include "game/game_control.h"
#include "game/mission_maintenance.h"
#include "game/mission_type.h"
#include "game/payload_fuel.h"
#include "game/session_state.h"
#include "game/settings.h"
#include "game/shell_link.h"
#include "game/sim_services.h"
#include "game/worker_callbacks.h"

namespace {

constexpr int64_t kDaySeconds = 86400;
constexpr int64_t kHalfDay = kDaySeconds / 2;
constexpr float kLightAircraftKg = 10000.0f;

int64_t time_of_day(const XDateTime& t) {
    const std::tm tm = t.ToLocal();
    return tm.tm_hour * 3600 + tm.tm_min * 60 + tm.tm_sec;
}

// Times of day are compared across midnight: a difference lies in
// (-12 h, +12 h].
int64_t wrap_day(int64_t seconds) {
    seconds %= kDaySeconds;
    if (seconds > kHalfDay) seconds -= kDaySeconds;
    if (seconds <= -kHalfDay) seconds += kDaySeconds;
    return seconds;
}

bool schedule_skipped(int32_t missionType) {
    return G_WRAPPER::IsRealTimeSchedule() || missionType == mission_type::FERRY_FLIGHT ||
           missionType == mission_type::MISS_SEARCH_RESCUE_MAX;
}

}  // namespace

bool GameLogic::IsDepartureWindowReached() {
    const int64_t now = time_of_day(G_WRAPPER::GetActDateTime());
    const int64_t lead = boarding_lead_time + G_WRAPPER::GetTimeMashineOffset();
    const int64_t d = wrap_day(now - (time_of_day(leg.time_from) - lead));
    return d > -15 && d < 15;
}

float GameLogic::GameUpdateLoop(float, float, int32_t, void*) {
    float interval = 1.0f;
    // While the completion books on its thread the loop only looks for its
    // end; an abort asked for meanwhile follows the booking as it ended.
    if (settle_running) {
        if (!TakeSettle()) return 0.1f;
        if (held_abort) {
            AbortFlight(*held_abort);
            return 1.0f;
        }
        EndCompleteLeg();
        return 0.35f;
    }
    try {
        Seam<ShellFlightRecord>::Get().GetFlightSessionData(session);
        if (!sound_player_ran) {
            G_WRAPPER::UpdateSoundVolume();
        } else if (!Seam<ShellGameLoop>::Get().IsGameLoopRunning()) {
            sound_player_ran = false;
        }
        current_icao = G_WRAPPER::GetActIcao();
        RunState(interval);
    } catch (const ErrorList&) {
        state = flight_state::kAbort;
    } catch (...) {
        ErrorList logged(2106101650u, global_get_text(1) + "GameUpdateLoop(...) -> ABORT MISSION ");
        state = flight_state::kAbort;
    }
    return interval;
}

void GameLogic::RunState(float& interval) {
    switch (state) {
        case flight_state::kStarted:
        case flight_state::kDepartureWait:
        case flight_state::kBoardingCheck:
        case flight_state::kPassengerCarSent:
        case flight_state::kPassengerCarDriving:
        case flight_state::kBoarding:
        case flight_state::kDoorsClosedBoarding:
        case flight_state::kLoading:
        case flight_state::kPayloadByHand:
        case flight_state::kLoadingDone:
        case flight_state::kPassengersOnBoard:
        case flight_state::kShortWait:
        case flight_state::kReady:
            RunDepartureState(interval);
            break;
        case flight_state::kAirborne:
            if (!StateAirborne(interval)) interval = 0.0f;
            break;
        case flight_state::kInterruptA:
        case flight_state::kInterruptB:
            interval = 0.5f;
            ReportFlightData(0, 0, 0);
            state = previous_state;
            break;
        case flight_state::kAbort:
            AbortFlight(abort_reason::kAborted);
            break;
        default:
            RunArrivalState(interval);
            break;
    }
}

void GameLogic::RunDepartureState(float& interval) {
    switch (state) {
        case flight_state::kStarted:
            if (schedule_skipped(mission_type)) {
                state = flight_state::kBoardingCheck;
                interval = 0.1f;
            } else {
                state =
                    IsDepartureWindowReached() ? flight_state::kBoardingCheck : flight_state::kDepartureWait;
            }
            break;
        case flight_state::kDepartureWait:
            if (schedule_skipped(mission_type)) {
                state = flight_state::kBoardingCheck;
                interval = 0.1f;
                break;
            }
            ReportFlightData(0, 0, 0);
            if (IsDepartureWindowReached()) state = flight_state::kBoardingCheck;
            break;
        case flight_state::kBoardingCheck:
            StateBoardingCheck(interval);
            break;
        case flight_state::kPassengerCarSent:
            car_moving = true;
            Seam<ShellGameLoop>::Get().StartGameLoop();
            ReportFlightData(0, 0, 0);
            G_WRAPPER::SetGameStatusText("Passangers on the way.");
            state = flight_state::kPassengerCarDriving;
            car_node_index = 1;
            EndCalcWayToDrive();
            StartCar(false);
            break;
        case flight_state::kPassengerCarDriving:
            ReportFlightData(car_driven, car_path_length, 0);
            EndCalcWayToDrive();
            if (!car_spawned) {
                pax_object_accumulator = 0.0;
                state = flight_state::kBoarding;
            }
            break;
        case flight_state::kBoarding:
            ReportFlightData(0, 0, 0);
            EndCalcWayToDrive();
            if (!G_WRAPPER::GetAutoSetPayload()) aircraft.weight_working = false;
            if (object_handler && !pax_objects_requested) {
                if (G_WRAPPER::GetPlayBoardingSounds()) {
                    G_WRAPPER::PlaySound(Int_3FPOINT(static_cast<float>(car_x), static_cast<float>(car_y),
                                                     static_cast<float>(car_z)),
                                         false, "imthere.wav", false, 0.0, 0.0, true, 0.0, 0, false, false,
                                         false, false);
                }
                pax_objects.clear();
                pax_objects_placed = object_handler->SpawnPaxAndCargoAtRamp(false, pax_objects);
                pax_objects_requested = true;
            }
            break;
        case flight_state::kDoorsClosedBoarding:
            payload_sequence_done = false;
            if (G_WRAPPER::IsDoorOrCanopyOpen()) {
                state = flight_state::kLoading;
                interval = 0.1f;
            }
            break;
        case flight_state::kLoading:
            StateLoading(interval);
            break;
        case flight_state::kPayloadByHand: {
            G_WRAPPER::ShowTabletTab(flight_state::kPayloadByHand, false);
            const double payload = Seam<ShellAircraftSystems>::Get().GetPayloadWeight();
            if (payload >= target_payload && payload <= target_payload + 10.0) {
                RemovePaxAndCargoObjects();
                state = flight_state::kLoadingDone;
            }
            ReportFlightData(0, 0, 0);
            break;
        }
        case flight_state::kLoadingDone:
            StateLoadingFinished();
            break;
        case flight_state::kPassengersOnBoard:
            G_WRAPPER::ShowTabletTab(flight_state::kPassengersOnBoard, false);
            ReportFlightData(0, 0, 0);
            break;
        case flight_state::kShortWait:
            wait_ticks += 1.0;
            if (wait_ticks == 20.0) state = flight_state::kReady;
            ReportFlightData(wait_ticks, 20.0, 0);
            break;
        case flight_state::kReady:
            StateReady(interval);
            break;
        default:
            break;
    }
}

void GameLogic::StateBoardingCheck(float& interval) {
    if (mission_type == mission_type::FERRY_FLIGHT || mission_type == mission_type::MISS_SEARCH_RESCUE_MAX ||
        mission_type == mission_type::MISS_FERRY_JOB) {
        state = flight_state::kReady;
        ReportFlightData(0, 0, 0);
        interval = 0.1f;
        return;
    }
    CalcWayToDrive("", "", false);
    bool mayBoard = false;
    double value = 0.0, maximum = 0.0;
    if (G_WRAPPER::IsRealTimeSchedule()) {
        mayBoard = true;
    } else {
        const int64_t now = time_of_day(G_WRAPPER::GetActDateTime());
        const int64_t boardingStart = time_of_day(leg.time_from) - boarding_lead_time;
        const int64_t delta = wrap_day(boardingStart - now);  // seconds still to wait
        if (delta <= 0) {
            mayBoard = true;
        } else {
            const int32_t offset = G_WRAPPER::GetTimeMashineOffset();
            value = static_cast<double>(offset) - static_cast<double>(delta);
            maximum = offset;
            mayBoard = static_cast<int32_t>(static_cast<float>(offset) - static_cast<float>(delta)) <= 0;
        }
    }
    if (no_ground_phases) {
        state = flight_state::kReady;
        ReportFlightData(value, 0, 0);
        interval = 0.1f;
        return;
    }
    ReportFlightData(value, maximum, 0);
    if (mayBoard && IsRouteCalcDone()) {
        state = route_found ? flight_state::kPassengerCarSent : flight_state::kBoarding;
        EndCalcWayToDrive();
    }
}

void GameLogic::StateLoading(float& interval) {
    if (no_ground_phases) {
        state = flight_state::kReady;
        ReportFlightData(0, 0, 0);
        interval = 0.5f;
        return;
    }
    ReportFlightData(0, 0, 0);
    if (!aircraft.weight_working) {
        if (Seam<ShellAircraftSystems>::Get().GetPayloadWeight() >= target_payload) {
            state = flight_state::kLoadingDone;
        } else {
            state = flight_state::kPayloadByHand;
            ReportFlightData(0, 0, 0);
        }
        return;
    }
    if (!payload_sequence_done) {
        if (!initial_payload_saved) {
            G_WRAPPER::GetSetAPPayload();
            initial_payload_saved = true;
        }
        LoadPayloadStep(false, false, false);
    } else if (tick_counter >= step_count) {
        RemovePaxAndCargoObjects();
        state = flight_state::kLoadingDone;
    }
    ReportFlightData(tick_counter, step_count, 0);
    tick_counter += 1.0;
}

void GameLogic::StateLoadingFinished() {
    pax_objects_requested = false;
    tick_counter = 0.0;
    wait_ticks = 0.0;
    car_moving = true;
    if (aircraft.weight_working && !payload_sequence_done) LoadPayloadStep(false, false, true);
    ResetPayloadSteps();
    StartCar(true);
    RemovePaxAndCargoObjects();
    PlayBaggageSound();
    EndCalcWayToDrive();
    const bool pax = CheckIfPax();
    if (pax && miss_gen_type != 4) {
        state = flight_state::kPassengersOnBoard;
    } else {
        if (pax) pax_object_accumulator = 0.0;
        state = flight_state::kReady;
    }
}

void GameLogic::StateReady(float& interval) {
    interval = 3.5f;
    if (mission_type == mission_type::ROUNDTRIP) PlayCameraSound(false);
    departure_phase_reached = true;
    if (miss_gen_type != 4 && aircraft.max_weight < kLightAircraftKg && !belts_done) {
        PlayBeltSound();
        interval = static_cast<float>(global_get_random_double(3.0, 5.5));
    }
    if (session.groundspeed <= 20.0f || aircraft.is_heli) {
        PlayCabinChatter(true);
    } else {
        StopCabinChatter();
    }
    if (!Seam<ShellSimData>::Get().IsSimPaused()) UpdateRequirements();
    if (G_WRAPPER::IsAirborne()) {
        G_WRAPPER::CheckCondition();
        belts_played = 0;
        belts_done = false;
        state = flight_state::kAirborne;
    }
    ReportFlightData(0, 0, 0);
}

bool GameLogic::StateAirborne(float& interval) {
    interval = 2.0f;
    const double minutes = session.block_time / 60.0;
    ReportFlightData(minutes, leg.planned_minutes, minutes);
    if (state == flight_state::kAbort) {
        AbortFlight(abort_reason::kAborted);
        return false;
    }
    if (!Seam<ShellSimData>::Get().IsSimPaused()) UpdateRequirements();
    const uint32_t difficulty = G_WRAPPER::GetDifficulty();
    if (difficulty == 1 || difficulty == 3) {
        if (session.elevation < 10000.0f && session.yaw_string_airspeed > 280.0f)
            low_altitude_speeding = true;
        if (session.height_agl < 280.0f && !aircraft.is_heli) {
            // The live position (see Report) stands for the session's.
            const G_WRAPPER::AircraftPosition here = G_WRAPPER::CurrentAircraftPosition();
            double lat = here.latitude, lon = here.longitude;
            RecordLowOverflight(lat, lon);
        }
    }
    if (mission_type == mission_type::MISS_SEARCH_RESCUE_MAX) UpdateRequirements();
    if (mission_type == mission_type::ROUNDTRIP) PlayCameraSound(false);
    PlayCabinChatter(false);
    return true;
}

void GameLogic::RunArrivalState(float& interval) {
    switch (state) {
        case flight_state::kLanded:
            if (mission_type == mission_type::MISS_SEARCH_RESCUE_MAX && !IsNearAircraftPosition()) {
                UpdateRequirements();
                if (!HasSarSearchRequirement()) state = flight_state::kLanded;
                ReportFlightData(0, 0, 0);
            } else {
                if (mission_type == mission_type::ROUNDTRIP) PlayCameraSound(false);
                ReportFlightData(session.standing_time_end, 10.0, 0);
                PlayCabinChatter(true);
            }
            break;
        case flight_state::kArrived:
            StateArrived(interval);
            break;
        case flight_state::kCompleteLeg:
            interval = 0.35f;
            ResetPayloadSteps();
            ReportFlightData(0, 0, 0);
            if (!G_WRAPPER::IsEmployeeUpdateRunning() && !G_WRAPPER::GetEmployeeSignal()) {
                CompleteLeg();
            } else {
                employee_wait_ns = zclock::SteadyNs();
                state = flight_state::kEmployeeWait;
            }
            break;
        case flight_state::kEmployeeWait:
            if (!G_WRAPPER::IsEmployeeUpdateRunning() && !G_WRAPPER::GetEmployeeSignal()) {
                CompleteLeg();
            } else if (static_cast<double>(zclock::SteadyNs() - employee_wait_ns) / 1e9 >= 10.0) {
                error_log_write(2103261217u, "Employee-VK locked: Try to ignore ... ");
                G_WRAPPER::SetEmployeeUpdateRunning(false);
            }
            break;
        case flight_state::kLegRecorded:
            if ((mission_type == mission_type::SKYDIVE || mission_type == mission_type::PARACHUTE_HIGHJUMP) &&
                AreJumpRequirementsHandled()) {
                state = flight_state::kUnloadingDone;
                interval = 0.1f;
            } else if (!no_ground_phases && mission_type != mission_type::MISS_SEARCH_RESCUE_MAX &&
                       mission_type != mission_type::MISS_FERRY_JOB) {
                CalcWayToDrive("", "", false);
                if (IsRouteCalcDone()) {
                    state = route_found ? flight_state::kUnloadCarSent : flight_state::kAtStand;
                    EndCalcWayToDrive();
                }
                ReportFlightData(0, 0, 0);
                car_node_index = 1;
                interval = 0.35f;
            } else {
                state = flight_state::kUnloadingDone;
                interval = 0.1f;
            }
            break;
        case flight_state::kUnloadCarSent:
            interval = 0.35f;
            car_moving = true;
            Seam<ShellGameLoop>::Get().StartGameLoop();
            ReportFlightData(0, 0, 0);
            G_WRAPPER::SetGameStatusText("Car on the way.");
            payload_sequence_done = false;
            state = flight_state::kUnloadCarDriving;
            car_node_index = 1;
            StartCar(false);
            break;
        case flight_state::kUnloadCarDriving:
            interval = 0.5f;
            payload_sequence_done = false;
            state = flight_state::kAtStand;
            ReportFlightData(car_driven, car_path_length, 0);
            break;
        case flight_state::kAtStand:
            tick_counter = 0.0;
            unload_tick_counter = 0.0;
            ResetPayloadSteps();
            G_WRAPPER::ShowTabletTab(flight_state::kAtStand, false);
            payload_sequence_done = false;
            ReportFlightData(0, 0, 0);
            break;
        case flight_state::kDoorsClosedUnloading:
            payload_sequence_done = false;
            if (G_WRAPPER::IsDoorOrCanopyOpen()) {
                tick_counter = 0.0;
                unload_tick_counter = 0.0;
                step_index = 0;
                StopCabinChatter();
                state = flight_state::kUnloading;
                interval = 0.1f;
            }
            break;
        case flight_state::kUnloading:
            StateUnloading(interval);
            break;
        case flight_state::kUnloadByHand:
            if (Seam<ShellAircraftSystems>::Get().GetPayloadWeight() <= target_payload + 100.0) {
                tick_counter = 0.0;
                state = flight_state::kUnloadingDone;
            }
            ReportFlightData(0, 0, 0);
            break;
        case flight_state::kUnloadingDone:
            StateUnloadingDone();
            break;
        case flight_state::kPassengersLeaving:
            ReportFlightData(tick_counter, 30.0, 0);
            if (tick_counter > 10.0 && !car_moving) CarAway();
            if (tick_counter > 15.0) state = flight_state::kCarLeaving;
            tick_counter += 1.0;
            break;
        case flight_state::kCarLeaving:
            EndCalcWayToDrive();
            if (!car_moving) CarAway();
            ReportFlightData(tick_counter, 30.0, 0);
            if (tick_counter >= 30.0) state = flight_state::kFinished;
            tick_counter += 1.0;
            break;
        case flight_state::kFinished:
            EndCalcWayToDrive();
            ReportFlightData(0, 0, 0);
            break;
        default:
            break;
    }
}

void GameLogic::StateArrived(float& interval) {
    interval = 0.5f;
    PlayCabinChatter(true);
    if (HasSarSearchRequirement()) {
        UpdateRequirements();
        ReportFlightData(0, 0, 0);
        return;
    }
    if (mission_type == mission_type::MISS_SEARCH_RESCUE_MAX && !IsNearAircraftPosition()) {
        UpdateRequirements();
        state = flight_state::kLanded;
        ReportFlightData(0, 0, 0);
        interval = 1.0f;
        return;
    }
    G_WRAPPER::ShowTabletTab(static_cast<uint32_t>(state), false);
    if (!AreJumpRequirementsHandled() && !requirements_open_reported) {
        requirements_open_reported = true;
        Report(0, 0, 0, flight_state::kRequirementsOpen);
    } else if (!away_from_airport_reported && !IsNearAircraftPosition()) {
        away_from_airport_reported = true;
        Report(0, 0, 0, flight_state::kAwayFromAirport);
    }
    ReportFlightData(0, 0, 0);
}

void GameLogic::StateUnloading(float& interval) {
    if (unload_tick_counter == 0.0 || unload_tick_counter >= 3.0) {
        unload_tick_counter = 0.0;
        if (miss_gen_type != 4 && aircraft.max_weight < kLightAircraftKg && !belts_done) PlayBeltSound();
        if (!aircraft.weight_working) {
            state = Seam<ShellAircraftSystems>::Get().GetPayloadWeight() > target_payload + 100.0
                        ? flight_state::kUnloadByHand
                        : flight_state::kUnloadingDone;
            ReportFlightData(0, 0, 0);
            return;
        }
        step_index += 1;
        if (pax_objects_placed && object_handler &&
            !object_handler->ShowPaxAndCargoProgress(step_index, step_count, pax_objects, true)) {
            pax_objects_placed = false;
        }
        if (!payload_sequence_done) {
            LoadPayloadStep(true, false, false);
        } else if (tick_counter >= step_count * 3.0) {
            state = flight_state::kUnloadingDone;
            ReportFlightData(0, 0, 0);
            interval = 0.1f;
            return;
        }
    }
    unload_tick_counter += 1.0;
    ReportFlightData(tick_counter, step_count * 3.0, 0);
    tick_counter += 1.0;
}

void GameLogic::StateUnloadingDone() {
    if (aircraft.weight_working && !payload_sequence_done) LoadPayloadStep(true, false, true);
    StopCabinChatter();
    if (pax_objects_placed && object_handler && !pax_objects_requested) {
        object_handler->SpawnPaxAndCargoAtRamp(true, pax_objects);
        pax_objects_requested = true;
    }
    ReportFlightData(0, 0, 0);
    if (tick_counter <= 5.0) {
        tick_counter += 1.0;
    } else {
        tick_counter = 0.0;
        state = flight_state::kPassengersLeaving;
    }
}

void GameLogic::CarAway() {
    car_moving = true;
    RemovePaxAndCargoObjects();
    StartCar(true);
}

void GameLogic::CompleteLeg() {
    // The bookings run on their own thread; the loop ends the leg once
    // they have (EndCompleteLeg).
    StartSettle();
}

void GameLogic::EndCompleteLeg() {
    if (settle_failure != 0) {
        // Nothing was written: the leg waits at its destination, the
        // player is told why and the next press tries again.
        state = flight_state::kArrived;
        G_WRAPPER::ShowTabletTab(settle_failure, true);
        return;
    }
    state = flight_state::kLegRecorded;
}

void GameLogic::AbortFlight(uint32_t reason) {
    if (settle_running) {
        if (reason != abort_reason::kPluginStop) {
            // The simulator's thread does not wait for the booking: the loop
            // takes the abort once it has ended. A crash noted meanwhile stays.
            if (!held_abort || reason == abort_reason::kCrashed) held_abort = reason;
            return;
        }
        // The plug-in's stop: the booking's thread ends before the plug-in goes.
        JoinSettle();
    }
    if (held_abort == abort_reason::kCrashed) reason = abort_reason::kCrashed;
    held_abort.reset();
    // The leg's aircraft, before the reset: the simulator may hold another one by now.
    const AircraftData flown = aircraft.plane_id != 0 ? aircraft : G_WRAPPER::GetActAirplane();
    EndCalcWayToDrive();
    G_WRAPPER::SetLegsChanged(true, 0);
    StopAllServiceSounds();
    ResetFlight();
    Seam<ShellGameLoop>::Get().StopGameLoop();
    if (reason == abort_reason::kCrashed) global_set_ini_value("MISC", "crashed", DataCont(true));
    state = flight_state::kNone;
    // The missions are freed, now or once a busy database lets them.
    G_WRAPPER::FreePendingMissions(flown);
    if (flight_callback) {
        FlightCallback callback = flight_callback;
        LiveFlightData aborted;
        aborted.state = flight_state::kAbort;
        callback(aborted);
    }
}
