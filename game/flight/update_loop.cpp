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
#include "game/airport_lookups.h"
#include "game/flight/game_logic.h"
#include "game/game_control.h"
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
    return G_WRAPPER::IsRealTimeSchedule() || missionType == 13 || missionType == 14;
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
        state = 666;
    } catch (...) {
        ErrorList logged(2106101650u, global_get_text(1) + "GameUpdateLoop(...) -> ABORT MISSION ");
        state = 666;
    }
    return interval;
}

void GameLogic::RunState(float& interval) {
    switch (state) {
        case 5:
        case 498:
        case 499:
        case 6:
        case 7:
        case 8:
        case 504:
        case 9:
        case 500:
        case 10:
        case 12:
        case 13:
        case 11:
            RunDepartureState(interval);
            break;
        case 14:
            if (!StateAirborne(interval)) interval = 0.0f;
            break;
        case 54:
        case 55:
            interval = 0.5f;
            ReportFlightData(0, 0, 0);
            state = previous_state;
            break;
        case 666:
            AbortFlight(100);
            break;
        default:
            RunArrivalState(interval);
            break;
    }
}

void GameLogic::RunDepartureState(float& interval) {
    switch (state) {
        case 5:
            if (schedule_skipped(mission_type)) {
                state = 499;
                interval = 0.1f;
            } else {
                state = IsDepartureWindowReached() ? 499 : 498;
            }
            break;
        case 498:
            if (schedule_skipped(mission_type)) {
                state = 499;
                interval = 0.1f;
                break;
            }
            ReportFlightData(0, 0, 0);
            if (IsDepartureWindowReached()) state = 499;
            break;
        case 499:
            StateBoardingCheck(interval);
            break;
        case 6:
            car_moving = true;
            Seam<ShellGameLoop>::Get().StartGameLoop();
            ReportFlightData(0, 0, 0);
            G_WRAPPER::SetGameStatusText("Passangers on the way.");
            state = 7;
            car_node_index = 1;
            EndCalcWayToDrive();
            StartCar(false);
            break;
        case 7:
            ReportFlightData(car_driven, car_path_length, 0);
            EndCalcWayToDrive();
            if (!car_spawned) {
                pax_object_accumulator = 0.0;
                state = 8;
            }
            break;
        case 8:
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
        case 504:
            payload_sequence_done = false;
            if (G_WRAPPER::IsDoorOrCanopyOpen()) {
                state = 9;
                interval = 0.1f;
            }
            break;
        case 9:
            StateLoading(interval);
            break;
        case 500: {
            G_WRAPPER::ShowTabletTab(500, false);
            const double payload = Seam<ShellAircraftSystems>::Get().GetPayloadWeight();
            if (payload >= target_payload && payload <= target_payload + 10.0) {
                RemovePaxAndCargoObjects();
                state = 10;
            }
            ReportFlightData(0, 0, 0);
            break;
        }
        case 10:
            StateLoadingFinished();
            break;
        case 12:
            G_WRAPPER::ShowTabletTab(12, false);
            ReportFlightData(0, 0, 0);
            break;
        case 13:
            wait_ticks += 1.0;
            if (wait_ticks == 20.0) state = 11;
            ReportFlightData(wait_ticks, 20.0, 0);
            break;
        case 11:
            StateReady(interval);
            break;
        default:
            break;
    }
}

void GameLogic::StateBoardingCheck(float& interval) {
    if (mission_type == 13 || mission_type == 14 || mission_type == 15) {
        state = 11;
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
        state = 11;
        ReportFlightData(value, 0, 0);
        interval = 0.1f;
        return;
    }
    ReportFlightData(value, maximum, 0);
    if (mayBoard && IsRouteCalcDone()) {
        state = route_found ? 6 : 8;
        EndCalcWayToDrive();
    }
}

void GameLogic::StateLoading(float& interval) {
    if (no_ground_phases) {
        state = 11;
        ReportFlightData(0, 0, 0);
        interval = 0.5f;
        return;
    }
    ReportFlightData(0, 0, 0);
    if (!aircraft.weight_working) {
        if (Seam<ShellAircraftSystems>::Get().GetPayloadWeight() >= target_payload) {
            state = 10;
        } else {
            state = 500;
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
        state = 10;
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
        state = 12;
    } else {
        if (pax) pax_object_accumulator = 0.0;
        state = 11;
    }
}

void GameLogic::StateReady(float& interval) {
    interval = 3.5f;
    if (mission_type == 5) PlayCameraSound(false);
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
        state = 14;
    }
    ReportFlightData(0, 0, 0);
}

bool GameLogic::StateAirborne(float& interval) {
    interval = 2.0f;
    const double minutes = session.block_time / 60.0;
    ReportFlightData(minutes, leg.planned_minutes, minutes);
    if (state == 666) {
        AbortFlight(100);
        return false;
    }
    if (!Seam<ShellSimData>::Get().IsSimPaused()) UpdateRequirements();
    const uint32_t difficulty = G_WRAPPER::GetDifficulty();
    if (difficulty == 1 || difficulty == 3) {
        if (session.elevation < 10000.0f && session.yaw_string_airspeed > 280.0f)
            low_altitude_speeding = true;
        if (session.height_agl < 280.0f && !aircraft.is_heli) {
            double lat = session.latitude, lon = session.longitude;
            RecordLowOverflight(lat, lon);
        }
    }
    if (mission_type == 14) UpdateRequirements();
    if (mission_type == 5) PlayCameraSound(false);
    PlayCabinChatter(false);
    return true;
}

void GameLogic::RunArrivalState(float& interval) {
    switch (state) {
        case 15:
            if (mission_type == 14 && !IsNearAirport(session.latitude, session.longitude)) {
                UpdateRequirements();
                if (!HasSarSearchRequirement()) state = 15;
                ReportFlightData(0, 0, 0);
            } else {
                if (mission_type == 5) PlayCameraSound(false);
                ReportFlightData(session.standing_time_end, 10.0, 0);
                PlayCabinChatter(true);
            }
            break;
        case 506:
            StateArrived(interval);
            break;
        case 20:
            interval = 0.35f;
            ResetPayloadSteps();
            ReportFlightData(0, 0, 0);
            if (!G_WRAPPER::IsEmployeeUpdateRunning() && !G_WRAPPER::GetEmployeeSignal()) {
                CompleteLeg();
            } else {
                employee_wait_ns = zclock::SteadyNs();
                state = 509;
            }
            break;
        case 509:
            if (!G_WRAPPER::IsEmployeeUpdateRunning() && !G_WRAPPER::GetEmployeeSignal()) {
                CompleteLeg();
            } else if (static_cast<double>(zclock::SteadyNs() - employee_wait_ns) / 1e9 >= 10.0) {
                error_log_write(2103261217u, "Employee-VK locked: Try to ignore ... ");
                G_WRAPPER::SetEmployeeUpdateRunning(false);
            }
            break;
        case 29:
            if ((mission_type == 3 || mission_type == 4) && AreJumpRequirementsHandled()) {
                state = 19;
                interval = 0.1f;
            } else if (!no_ground_phases && mission_type != 14 && mission_type != 15) {
                CalcWayToDrive("", "", false);
                if (IsRouteCalcDone()) {
                    state = route_found ? 52 : 17;
                    EndCalcWayToDrive();
                }
                ReportFlightData(0, 0, 0);
                car_node_index = 1;
                interval = 0.35f;
            } else {
                state = 19;
                interval = 0.1f;
            }
            break;
        case 52:
            interval = 0.35f;
            car_moving = true;
            Seam<ShellGameLoop>::Get().StartGameLoop();
            ReportFlightData(0, 0, 0);
            G_WRAPPER::SetGameStatusText("Car on the way.");
            payload_sequence_done = false;
            state = 53;
            car_node_index = 1;
            StartCar(false);
            break;
        case 53:
            interval = 0.5f;
            payload_sequence_done = false;
            state = 17;
            ReportFlightData(car_driven, car_path_length, 0);
            break;
        case 17:
            tick_counter = 0.0;
            unload_tick_counter = 0.0;
            ResetPayloadSteps();
            G_WRAPPER::ShowTabletTab(17, false);
            payload_sequence_done = false;
            ReportFlightData(0, 0, 0);
            break;
        case 508:
            payload_sequence_done = false;
            if (G_WRAPPER::IsDoorOrCanopyOpen()) {
                tick_counter = 0.0;
                unload_tick_counter = 0.0;
                step_index = 0;
                StopCabinChatter();
                state = 18;
                interval = 0.1f;
            }
            break;
        case 18:
            StateUnloading(interval);
            break;
        case 501:
            if (Seam<ShellAircraftSystems>::Get().GetPayloadWeight() <= target_payload + 100.0) {
                tick_counter = 0.0;
                state = 19;
            }
            ReportFlightData(0, 0, 0);
            break;
        case 19:
            StateUnloadingDone();
            break;
        case 21:
            ReportFlightData(tick_counter, 30.0, 0);
            if (tick_counter > 10.0 && !car_moving) CarAway();
            if (tick_counter > 15.0) state = 22;
            tick_counter += 1.0;
            break;
        case 22:
            EndCalcWayToDrive();
            if (!car_moving) CarAway();
            ReportFlightData(tick_counter, 30.0, 0);
            if (tick_counter >= 30.0) state = 23;
            tick_counter += 1.0;
            break;
        case 23:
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
    if (mission_type == 14 && !IsNearAirport(session.latitude, session.longitude)) {
        UpdateRequirements();
        state = 15;
        ReportFlightData(0, 0, 0);
        interval = 1.0f;
        return;
    }
    G_WRAPPER::ShowTabletTab(static_cast<uint32_t>(state), false);
    if (!AreJumpRequirementsHandled() && !requirements_open_reported) {
        requirements_open_reported = true;
        Report(0, 0, 0, 507);
    } else if (!away_from_airport_reported && !IsNearAirport(session.latitude, session.longitude)) {
        away_from_airport_reported = true;
        Report(0, 0, 0, 505);
    }
    ReportFlightData(0, 0, 0);
}

void GameLogic::StateUnloading(float& interval) {
    if (unload_tick_counter == 0.0 || unload_tick_counter >= 3.0) {
        unload_tick_counter = 0.0;
        if (miss_gen_type != 4 && aircraft.max_weight < kLightAircraftKg && !belts_done) PlayBeltSound();
        if (!aircraft.weight_working) {
            state = Seam<ShellAircraftSystems>::Get().GetPayloadWeight() > target_payload + 100.0 ? 501 : 19;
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
            state = 19;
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
        state = 21;
    }
}

void GameLogic::CarAway() {
    car_moving = true;
    RemovePaxAndCargoObjects();
    StartCar(true);
}

void GameLogic::CompleteLeg() {
    SetMissionDoneData();
    state = 29;
}

void GameLogic::AbortFlight(uint32_t reason) {
    EndCalcWayToDrive();
    G_WRAPPER::SetLegsChanged(true, 0);
    StopAllServiceSounds();
    ResetFlight();
    Seam<ShellGameLoop>::Get().StopGameLoop();
    if (reason == 101) global_set_ini_value("MISC", "crashed", DataCont(true));
    state = 0;
    SwallowStyle(error_code::kAbortFlightReset, "AbortFlight(...)", 0, [&] {
        SetFlightStatus(2, 0, 0, 0, 0);
        return 0;
    });
    if (flight_callback) {
        FlightCallback callback = flight_callback;
        double v[10] = {};
        int32_t code = 666;
        callback(v[0], v[1], v[2], v[3], v[4], v[5], v[6], code, v[7], v[8], v[9]);
    }
}
