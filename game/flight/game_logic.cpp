#include "game/flight/game_logic.h"

#include "core/units.h"
#include "game/aircraft_position.h"
#include "game/aircraft_records.h"
#include "game/airport_lookups.h"
#include "game/game_control.h"
#include "game/session_state.h"
#include "game/settings.h"
#include "game/shell_link.h"

GameLogic::GameLogic(bool isTemporary) : temporary(isTemporary) {
    if (!temporary) ResetRouteState();
    ResetFlight();
    ResetParachutes();
}

GameLogic::~GameLogic() {
    // A completion under way books to its end (the plug-in's stop).
    if (settle_thread.joinable()) {
        settle_thread.join();
        Seam<ShellTime>::Get().SetGameClockHold(false);
    }
    if (!temporary) EndCalcWayToDrive();
}

void GameLogic::ResetParachutes() {
    parachutes_active = false;
    parachutes_jumped = 0;
    parachute_timer = 0.0f;
}

void GameLogic::SetGameState(uint32_t code) {
    previous_state = state;
    state = static_cast<int32_t>(code);
}

void GameLogic::SetTakenOff() {
    G_WRAPPER::UpdateApLivery();
    previous_state = state;
    state = flight_state::kAirborne;
    SetStartTime(G_WRAPPER::GetActDateTime(), G_WRAPPER::GetActIcao());
}

void GameLogic::SetLanded(double distance) {
    previous_state = state;
    state = flight_state::kLanded;
    SetEndTime(G_WRAPPER::GetActIcao(), distance);
}

void GameLogic::SetArrived(const FlightSessionData& record) {
    // A search that has not found its target keeps the flight going.
    if (HasSarSearchRequirement()) {
        for (const MissionRequirement& r : requirements) {
            if (r.mission_kind == mission_type::MISS_SEARCH_RESCUE_MAX && !r.rescued) return;
        }
    }
    previous_state = state;
    state = flight_state::kArrived;
    GetMaxWeight();
    session = record;
}

void GameLogic::SetArrivedAlways() {
    previous_state = state;
    state = flight_state::kArrived;
    GetMaxWeight();
}

void GameLogic::ResetFlight() {
    if (object_handler) {
        object_handler->RemovePaxAndCargo();
        object_handler->RemoveGroup("MovingCar");
        object_handler->RemoveFreeObjects(0);
        Seam<ShellCamera>::Get().DestroyCamWindow();
        object_handler->RemovePaxAndCargo();
        // Landed jumpers stay no longer than their flight.
        object_handler->RemoveGroup("Parachute");
        object_handler->parachute_catalogue.reset();
    }
    // With the fast loop stopped the vehicles would stand where they are.
    RemoveEmergencyVehicles();
    // A temporary object (the route thread's) touches no simulator or
    // driver state: the loop and the marks below are the global object's.
    if (!temporary) Seam<ShellGameLoop>::Get().StopGameLoop();

    state = flight_state::kNone;
    requirements_open_reported = false;
    away_from_airport_reported = false;
    ground_services_started = false;
    car_x = car_y = car_z = 0.0;
    car_heading = 0.0;
    car_lat = car_lon = 0.0;
    sim_paused = false;
    car_node_index = 0;
    car_returning = false;
    car_moving = false;
    car_spawned = !temporary && G_WRAPPER::GetPlayBoardingSounds();
    car_final_leg = false;
    sar_smoke_placed = sar_crew_present = sar_scene_present = false;
    sar_smoke_spawn_ns = sar_smoke_refresh_ns = sar_siren_ns = sar_wind_ns = 0;
    emergency_active = false;
    belts_done = false;
    initial_payload_saved = false;
    car_sound_playing = false;
    pax_objects_placed = false;
    pax_objects_requested = false;
    payload_sequence_done = false;
    departure_phase_reached = false;
    flight_id = 0;
    frame_time = 0.0f;
    tick_counter = 0.0;
    last_belt_sound = last_camera_sound = last_chatter_sound = 0;
    current_payload = target_payload = last_read_payload = 0.0;
    car_object_is_bus = true;
    parachutes_active = false;
    parachute_elapsed = 0.0;
    parachute_target = 0;
    // A later drop releases its own jumpers.
    parachutists.clear();
    parachute_deadline = 0.0;
    belts_played = 0;
    active_leg_id = 0;
    camera_interval = 20.0;
    chatter_interval = 0.0;

    car_path.clear();
    mission_ids.clear();
    requirements.clear();
    low_overflights.clear();
    fined_places.clear();
    fined_flight = 0;
    low_altitude_speeding = false;
    payload_drop_done = false;
    no_ground_phases = false;
    dusting_window_met = false;
    miss_gen_type = 0;
    boarding_lead_time = 1200;
    step_index = 0;
    sounds_allowed = true;
    destination.Clear();
    departure.Clear();
    payload_steps.clear();
    chatter_playing = false;
    car_turn_span = 0.008;
    pax_object_accumulator = 0.0;
    sar_smoke_refresh_pending = false;

    if (!temporary) {
        G_WRAPPER::SetLegsChanged(true, 0);
        G_WRAPPER::SetSarPosition(0.0, 0.0);
    }
    ResetRouteState();
}

void GameLogic::Report(double value, double maximum, double third, int32_t code) {
    if (!flight_callback) return;
    // A copy: the tablet may clear the callback from inside the call.
    FlightCallback callback = flight_callback;
    LiveFlightData data;
    data.progress = value;
    data.progress_max = maximum;
    data.requirement_value = third;
    data.height_agl_ft = global_m_to_ft(session.height_agl);
    data.elevation_ft = global_m_to_ft(session.elevation);
    data.ground_speed = session.groundspeed;
    data.true_airspeed = session.true_airspeed;
    data.state = code;
    // The position comes from the one live record (refreshed on every
    // sample), not from the session's copy.
    const G_WRAPPER::AircraftPosition here = G_WRAPPER::CurrentAircraftPosition();
    data.latitude = here.latitude;
    data.longitude = here.longitude;
    data.yaw_string_airspeed = session.yaw_string_airspeed;
    callback(data);
}

void GameLogic::ReportFlightData(double value, double maximum, double third) {
    Report(value, maximum, third, state);
}

void GameLogic::ShowTablet() {
    if (!departure_phase_reached) G_WRAPPER::ShowTabletTab(static_cast<uint32_t>(state), true);
}

uint32_t GameLogic::GetLegLocations(std::vector<uint32_t>& ids, airport_location& dep, airport_location& dest,
                                    uint32_t& flight) {
    dep = departure;
    dest = destination;
    ids = mission_ids;
    flight = flight_id;
    return flight_id;
}

bool GameLogic::HasSarSearchRequirement() const {
    for (const MissionRequirement& r : requirements) {
        if (r.mission_kind == mission_type::MISS_SEARCH_RESCUE_MAX && !r.heli_rescue) return true;
    }
    return false;
}

bool GameLogic::AreJumpRequirementsHandled() const {
    for (const MissionRequirement& r : requirements) {
        if ((r.mission_kind == mission_type::SKYDIVE || r.mission_kind == mission_type::PARACHUTE_HIGHJUMP) &&
            !r.jumped)
            return false;
    }
    return true;
}

void GameLogic::ResetPayloadSteps() {
    if (!G_WRAPPER::GetAutoSetPayload()) aircraft.weight_working = false;
    for (PayloadStep& step : payload_steps) step.done = false;
}

void GameLogic::StartVehicleCamera() {
    G_WRAPPER::StartCameraWithCallback([this](float& x, float& y, float& z) {
        x = static_cast<float>(car_x);
        y = static_cast<float>(car_y);
        z = static_cast<float>(car_z);
    });
}

void GameLogic::SkipPassengerVehicle() {
    if (state != flight_state::kPassengerCarSent && state != flight_state::kPassengerCarDriving) return;
    pax_object_accumulator = 0.0;
    state = flight_state::kBoarding;
    if (car_spawned) {
        // A returning car keeps no remaining distance apart from its path and
        // node index, so stopping it clears nothing more.
        car_moving = false;
        car_speed = 0.0;
        if (object_handler) object_handler->RemoveGroup("MovingCar");
        Seam<ShellCamera>::Get().DestroyCamWindow();
        car_spawned = false;
    }
}

// ---- object handler ----

ObjectHandler* GameLogic::EnsureObjectHandler() {
    if (!object_handler) object_handler = std::make_unique<ObjectHandler>();
    return object_handler.get();
}

bool GameLogic::SpawnPaxAndCargoAtRamp(bool arrival) {
    if (!G_WRAPPER::GetSpawnRampStatics()) return false;
    const bool created = !object_handler;
    ObjectHandler* handler = EnsureObjectHandler();
    if (created) handler->SetPaxData(mission_type, passenger_count, static_cast<int32_t>(target_payload));
    std::vector<PlacedObject> scratch;
    return handler->SpawnPaxAndCargoAtRamp(arrival, scratch);
}

void GameLogic::RemoveWorldObjects() {
    if (!object_handler) return;
    object_handler->RemovePaxAndCargo();
    object_handler->RemoveGroup("MovingCar");
    object_handler->RemoveFreeObjects(0);
}

void GameLogic::ShowPreviewObject(const XString& objFile, double x, double y, double z, double heading) {
    EnsureObjectHandler()->ShowPreviewObject(objFile, x, y, z, heading);
}

void GameLogic::RemovePreviewObject() {
    if (object_handler) object_handler->RemovePreviewObject();
}

uint8_t GameLogic::SpawnScene(uint32_t sceneId) { return EnsureObjectHandler()->SpawnScene(sceneId) ? 1 : 0; }

void GameLogic::PlaceSceneObject(int32_t sceneId, int32_t assignmentId, double x, double y, double z,
                                 double heading) {
    EnsureObjectHandler()->SetSceneObjectOffsets(static_cast<uint32_t>(sceneId), assignmentId, heading, x, z, y);
}

bool GameLogic::LoadNextScene() { return LoadNextSceneObject(); }

bool GameLogic::LoadNextSceneObject() { return object_handler && object_handler->LoadNextSceneObject(); }

bool GameLogic::SpawnRescueSmoke(const MissionRequirement& requirement, bool withCrew) {
    return EnsureObjectHandler()->SpawnSmokeSet(requirement, withCrew);
}

void GameLogic::PlacePreviewObject(const XString& name, double rotation) {
    EnsureObjectHandler()->ShowAircraftPreviewObject(name, rotation);
}

bool GameLogic::SpawnPaxAndCargo(std::vector<PlacedObject>& out, uint32_t missionType, uint32_t passengers,
                                 uint32_t payloadKg, bool arrival) {
    if (!G_WRAPPER::GetSpawnRampStatics()) return false;
    return EnsureObjectHandler()->SpawnPaxAndCargo(out, static_cast<int32_t>(missionType),
                                                   static_cast<int32_t>(passengers),
                                                   static_cast<int32_t>(payloadKg), arrival);
}

// The driver hands back only the catalogue ids of the placed records.
void GameLogic::PlacePaxAndCargo(const XString&, uint32_t missionType, uint32_t passengers, uint32_t payloadKg,
                                 uint8_t arrival, std::vector<int32_t>& placedIds) {
    std::vector<PlacedObject> scratch;
    SpawnPaxAndCargo(scratch, missionType, passengers, payloadKg, arrival != 0);
    placedIds.clear();
    for (const PlacedObject& o : scratch) placedIds.push_back(o.obj_id);
}

void GameLogic::SpawnSceneById(uint32_t sceneId) {
    if (object_handler) object_handler->ReloadScene(sceneId);
}

bool GameLogic::RefreshPaxAndCargo() { return object_handler && object_handler->RefreshPaxAndCargo(); }

void GameLogic::UpdateSceneGroup(uint32_t sceneId) {
    if (object_handler) object_handler->PlaceSceneGroup(sceneId);
}

void GameLogic::RemovePaxAndCargoObjects() {
    if (object_handler) object_handler->RemovePaxAndCargo();
}

void GameLogic::RemoveSceneGroup(uint32_t id) {
    if (object_handler) object_handler->RemoveSceneGroups(id);
}

void GameLogic::ClearSceneObjects() {
    if (object_handler) object_handler->ClearSceneObjects();
}

void GameLogic::RemoveSceneObject(uint32_t id) {
    if (object_handler) object_handler->RemoveSceneObject(id);
}

void GameLogic::StartRequirementObjects() { StartParachuteDrop(); }

void GameLogic::MarkRequirement14Done() { SetRescueFound(); }
void GameLogic::StartRequirement14Timer() { StartRescueTimer(); }
void GameLogic::ResetRequirement14Timer() { ResetRescueTimer(); }

std::unique_ptr<GameObject> GameLogicFactory::MakeGameObject() { return std::make_unique<GameLogic>(false); }
