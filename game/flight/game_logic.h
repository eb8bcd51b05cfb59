// The game object that follows the player's flight: the aircraft, the
// active leg with its missions and payload, the flight state that drives
// the update loop, and the callback that tells the tablet what happens.
// Main thread (a temporary instance may live in a route thread).
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "core/records.h"
#include "core/xdatetime.h"
#include "core/xstring.h"
#include "game/aircraft_condition.h"
#include "game/aircraft_position.h"
#include "game/airport_fees.h"
#include "game/airport_lookups.h"
#include "game/flight/objects/object_handler.h"
#include "game/flight/vehicles/taxi_network.h"
#include "game/flight_state.h"
#include "game/game_object.h"
#include "game/mission_requirement.h"
#include "game/mission_type.h"

// One portion in which the payload is loaded and unloaded.
struct PayloadStep {
    double weight = 0.0;  // kg
    bool done = false;
};

// What the path builder reads of the simulator, taken on the simulator
// thread before a route thread starts.
struct RouteInputs {
    AircraftData aircraft;
    G_WRAPPER::AircraftPosition position;  // the live position when the job was queued
    airport_location current;
    std::vector<airport_location> near;  // within 4 km, nearest first
};

// The leg being flown.
struct ActiveLeg {
    XString icao_from;
    XString icao_to;
    double lat_from = 0.0;
    double lon_from = 0.0;
    double lat_to = 0.0;
    double lon_to = 0.0;
    XDateTime time_from;  // scheduled departure
    XDateTime time_to;    // scheduled arrival
    double planned_minutes = 0.0;
};

// One parachutist on its way down.
struct ParachutistRec {
    uint32_t object_number = 0;  // position of its object in the "Parachute" group
    double x = 0.0;              // local metres
    double y = 0.0;
    double z = 0.0;
    double heading = 0.0;  // direction of drift
    double reserved = 0.0;
    double pitch = 0.0;          // canopy tilt
    double time = 0.0;           // seconds since the jump
    double forward_speed = 0.0;  // m/s left from the aircraft
    bool landed = false;         // stays where it touched down and is no longer stepped
};

class GameLogic : public GameObject {
public:
    explicit GameLogic(bool temporary);
    ~GameLogic() override;
    GameLogic(const GameLogic&) = delete;
    GameLogic& operator=(const GameLogic&) = delete;

    // ---- game object ----
    int32_t GetGameState() const override { return state; }
    void SetGameState(uint32_t code) override;
    void FinishLeg() override { state = flight_state::kCompleteLeg; }
    void SetTakenOff() override;
    void SetLanded(double distance) override;
    void SetArrived(const FlightSessionData& record) override;
    void SetArrivedAlways() override;
    void ClearFlightCallback() override { flight_callback = nullptr; }
    void ResetFlight();
    void ReportFlightData(double value, double maximum, double third);
    void ShowTablet() override;
    bool IsEmergencyActive() const { return emergency_active; }
    bool GetSessionFlagA() const override { return session.flags[FF_LANDED_AT_HELIPAD]; }
    bool GetSessionFlagB() const override { return session.flags[FF_CLEAR_OF_RUNWAY]; }
    bool IsDeparturePhaseReached() const override { return departure_phase_reached; }
    XString GetDestinationIcao() const { return destination.icao_nr; }
    uint32_t GetLegLocations(std::vector<uint32_t>& ids, airport_location& dep, airport_location& dest,
                             uint32_t& flight) override;
    void GetRequirements(std::vector<MissionRequirement>& out) override { out = requirements; }
    std::vector<XString> GetFinedPlaces(uint32_t flightId) const override {
        return flightId != 0 && flightId == fined_flight ? fined_places : std::vector<XString>();
    }
    bool HasSarSearchRequirement() const;
    bool AreJumpRequirementsHandled() const;
    void ResetPayloadSteps();
    void StartVehicleCamera();
    void StartGameCamera() override { StartVehicleCamera(); }
    void SkipPassengerVehicle() override;

    // ---- update loop ----
    float GameUpdateLoop(float sinceLastCall, float sinceLastLoop, int32_t counter, void* ref) override;
    void AbortFlight(uint32_t reason) override;
    bool IsDepartureWindowReached();

    // ---- active leg ----
    uint32_t Load(std::vector<uint32_t>& missionIdsOut, airport_location& departureOut,
                  airport_location& destinationOut) override;
    std::unique_ptr<GameObject> MakeLoadCopy() override;
    uint32_t AdoptLoad(GameObject& loaded, uint32_t result, airport_location& departureOut,
                       airport_location& destinationOut) override;
    // The members Load reads or writes, taken from other.
    void CopyLoadedLeg(const GameLogic& other);
    bool StartLeg(const FlightCallback& callback, ActiveLegInfo& out) override;
    bool StartLeg(const FlightCallback& callback, XString& icaoFrom, double& latFrom, double& lonFrom,
                  XString& icaoTo, double& latTo, double& lonTo);
    uint32_t GetActiveLeg(XString& icaoFrom, double& latFrom, double& lonFrom, XString& icaoTo, double& latTo,
                          double& lonTo);
    bool SetDepartureArrivalTimes();
    void SetMissionList();
    bool GetMaxWeight();
    void SetFlightStatus(int32_t status, double income, double costs, double sumBrut, double rating);
    void SetFlightStatusOnly(int32_t status);

    // ---- payload, flight record and position checks ----
    void LoadPayloadStep(bool unloading, bool drop, bool all);
    bool CheckIfPax();
    uint32_t CreateFlightData();
    int32_t GetMissionType(uint32_t missTypeId);
    void GetAirportFees(const std::vector<FeeRow>& fees, double& a, double& b);
    void RecordLowOverflight(double& latitude, double& longitude);
    bool IsNearAirport(double latitude, double longitude);
    // IsNearAirport at the aircraft's current position.
    bool IsNearAircraftPosition();
    bool IsOnAirportArea(const airport_location& location, double latitude, double longitude, bool& inInner,
                         bool& hasArea, bool& nearHelipad);
    bool IsOnAirportNear(double latitude, double longitude);
    bool IsOnMissionAirport(double latitude, double longitude, bool& inInner, bool& hasArea,
                            bool& nearHelipad);
    bool IsOnMissionAirport(double lat, double lon, uint8_t* a, uint8_t* b, uint8_t* c) override;
    bool CheckLocationIcao(double latitude, double longitude) override;
    bool GetRandomPointNear(double latitude, double longitude, double& outLat, double& outLon, double minKm,
                            double maxKm);
    void FindRelocationTarget(const G_WRAPPER::AircraftPosition& at, FBOListEntry& out);

    // ---- leg requirements ----
    void SetRequirements();
    void UpdateRequirements();
    void UpdateDBRequirements();
    void StartParachuteDrop();
    // The first search-and-rescue record (null without one), its timer stopped.
    MissionRequirement* ResetRescueTimer();
    void SetRescueFound();
    void StartRescueTimer();
    // Gives a search-and-rescue record its site and tells the map.
    void SetSearchPoint(MissionRequirement& requirement);
    // The site handling of one search-and-rescue record on each check.
    void HandleSearchAndRescue(MissionRequirement& requirement);

    // ---- ratings ----
    // Condition deltas: powerplant, controls, cabin, gear, fuselage, electric.
    using Wear = std::array<double, 6>;
    double SetRatings(Wear& wear, double minutes);
    bool IsRatingTypeSkipped(int32_t type, const AircraftData& ac) const;
    void SetContractRating(double minutes);

    // ---- money of a finished leg ----
    void CalcIncomeAndBonus(double contract, double charter, double minutes, double bonus, double altitudeFines,
                            double serviceFine, const std::vector<FeeRow>& feesDeparture,
                            const std::vector<FeeRow>& feesDestination, double discount, double parking,
                            double paxFee, double fuelUsed, double fuelCost, double fuelDiscount, double& income,
                            double& costs, double& gross);
    double CalcAltitudeFines();
    void RedeemLoan(double income);

    // ---- where the aircraft now stands ----
    XString SetAirplaneLocation(Wear wear, double minutes, bool owned);

    // ---- leg completion and flight times ----
    void SetMissionDoneData();
    void SetStartTime(const XDateTime& when, const XString& icao);
    void SetEndTime(const XString& icao, double distance);
    void ReroutePendingMissions(double latitude, double longitude);
    void SetLegDone();
    void SetFuelDataToPlane();
    void LogMajorFailure();
    // Steps 2 to 18 of the completion; false when a search-and-rescue leg
    // ended without its site found.
    bool CompleteLegInUnit();
    // The bookings of SetMissionDoneData without the simulator's share;
    // true when the leg was completed. Any thread.
    bool SettleLeg();
    // The completion on its own thread: the simulator's reads are taken
    // here, the worker books; TakeSettle (never waits) answers true once it
    // has ended and finishes the simulator's share; JoinSettle waits for it
    // and does the same (the plug-in's stop only). Main thread.
    void StartSettle();
    bool TakeSettle();
    void JoinSettle();
    bool IsSettling() const override { return settle_running; }
    // Some completion's thread is still booking (any object).
    static bool IsSettlePending();

    // ---- ground services and sounds ----
    void UpdateGroundServices(float elapsed) override;
    void PlayBaggageSound();
    void PlayBeltSound();
    void PlayCameraSound(bool flag);
    void PlayCabinChatter(bool randomGate);
    void StopCabinChatter();
    void StopAllServiceSounds();

    // ---- car and its route ----
    void CalcWayToDrive(XString icao, XString runway, bool waitNode);
    // True once the route thread has finished; its result is then taken over.
    bool IsRouteCalcDone();
    // A route thread is calculating (started, result not yet handed over).
    static bool IsRouteCalcPending();
    void EndCalcWayToDrive();
    void ResetRouteState();
    bool CalcWayToDriveNow(bool emergency, XString icao, XString runway, bool waitNode);
    void TakePendingRoute();
    // Hands a built path to the car (the route thread's hand-over).
    void TakeRoute(std::vector<TaxiNode>& path, double length, double stopDistance, bool found);
    bool StartCar(bool returning);
    void MoveCar();
    bool StepCar(float seconds, TaxiNode& position, double& heading);
    bool NextCarNode();

    // ---- vehicle paths ----
    static RouteInputs CaptureRouteInputs();
    bool BuildVehiclePath(GameLogic* owner, bool emergency, XString icao, XString runway, bool waitNode,
                          std::vector<TaxiNode>& path, double& length, double& stopDistanceOut,
                          const RouteInputs* inputs = nullptr);
    TaxiNode& OffsetNode(TaxiNode& out, double heading, double turn, double distance, double lat, double lon);
    void CutPath(std::vector<TaxiNode>& path, bool emergency);
    static double StopDistanceFor(const AircraftData& plane);
    bool ChooseTaxiRoute(TaxiNode& start, const TaxiNode& target, const airport_location& airport,
                         std::vector<TaxiNode>& path);
    void FindStartNodes(std::vector<TaxiNode>& out, const TaxiNode& target, const airport_location& airport);
    void EnumerateRoutes(TaxiNode start, airport_location& airport, std::vector<RouteCandidate>& found);
    void ExtendRoute(TaxiNode node, std::vector<TaxiNode>& links, RouteCandidate& route,
                     std::vector<RouteCandidate>& found);
    bool BuildRunwaySidePath(std::vector<TaxiNode>& out);
    bool HeadsTowardAircraft(double lat, double lon, double course);
    bool CrossesRunway(double lat, double lon, const RunwayData& runway);
    bool StopRequested() const;

    // ---- object handler ----
    ObjectHandler* EnsureObjectHandler();
    bool SpawnPaxAndCargoAtRamp(bool arrival);
    void RemoveWorldObjects() override;
    void ResetVehicleRoutes() override;
    void ShowPreviewObject(const XString& objFile, double x, double y, double z, double heading) override;
    void RemovePreviewObject() override;
    uint8_t SpawnScene(uint32_t sceneId) override;
    void PlaceSceneObject(int32_t a, int32_t b, double x, double y, double z, double heading) override;
    bool LoadNextScene() override;
    void RemovePaxAndCargoObjects() override;
    void RemoveSceneGroup(uint32_t id) override;
    void ClearSceneObjects() override;
    void RemoveSceneObject(uint32_t id) override;
    void SetSceneText(const XString&) override {}
    void StartRequirementObjects() override;
    void MarkRequirement14Done() override;
    void StartRequirement14Timer() override;
    void ResetRequirement14Timer() override;
    XString GetStatusText() const override { return {}; }
    bool IsRouteCalcRunning() const override;

    // ---- parachutes ----
    void UpdateParachutes();
    bool JumpParachutist();
    void MoveParachutists(float dt);
    bool ParachuteStep(ParachutistRec& r, float dt);
    // The same with the frame's weather, read once for all parachutists.
    bool ParachuteStep(ParachutistRec& r, float dt, std::optional<WeatherData>& frameWeather);
    // The fast tick's share: releases for three minutes, then moves the
    // parachutists until the last has landed (or a minute past the longest
    // descent).
    void TickParachutes();

    // ---- emergency scene and vehicles ----
    bool StartEmergencyScene(const XString& icao, const XString& runway) override {
        return ToggleEmergencyScene(icao, runway);
    }
    bool ToggleEmergencyScene(const XString& icao, const XString& runway);
    // The fast tick's share: the landing, the scene clock, the vehicles.
    void TickEmergencyScene();
    void MoveEmergencyVehicles();
    bool StepEmergencyVehicle(float seconds, PlacedObject& vehicle);
    bool NextEmergencyNode(PlacedObject& vehicle);
    bool StartEmergencyVehicle(PlacedObject& vehicle, bool returning);
    void RemoveEmergencyVehicles();
    // The car on its way or placed, or parachutists in the air.
    bool IsFastLoopNeeded() const;
    // The passenger car drives or stands in the world: car_x, car_y, car_z are its position.
    bool IsCarPlaced() const;

    // ---- game-object operations for the driver ----
    bool LoadNextSceneObject();
    bool SpawnRescueSmoke(const MissionRequirement& requirement, bool withCrew);
    void PlacePreviewObject(const XString& name, double rotation);
    bool SpawnPaxAndCargo(std::vector<PlacedObject>& out, uint32_t missionType, uint32_t passengers,
                          uint32_t payloadKg, bool arrival);
    void SpawnSceneById(uint32_t sceneId) override;
    bool RefreshPaxAndCargo();
    void UpdateSceneGroup(uint32_t sceneId) override;
    void PreviewSceneFile(const XString& file, float rotation) override { PlacePreviewObject(file, rotation); }
    void PlacePaxAndCargo(const XString& text, uint32_t missionType, uint32_t passengers, uint32_t payloadKg,
                          uint8_t arrival, std::vector<int32_t>& placedIds) override;
    void PlaceRampStatics(uint8_t arrival) override { SpawnPaxAndCargoAtRamp(arrival != 0); }
    void SetObjectData(const DataCont&, uint8_t) override { RefreshPaxAndCargo(); }

    std::vector<ParachutistRec> parachutists;
    double parachute_deadline = 0.0;  // parachute_elapsed by which the last has landed
    std::vector<PlacedObject> emergency_vehicles;
    // Where each vehicle parks: the target moved by its lateral offset.
    std::vector<TaxiNode> emergency_park_points;
    uint32_t departed_count = 0;
    int64_t last_departure_ns = 0;
    int64_t last_horn_ns = 0;

    // ---- members ----
    GameLogic* route_owner = nullptr;
    // Set off the simulator thread: local offsets on a tangent plane.
    bool plane_local = false;
    std::vector<airport_location> near_airports;
    // The position a vehicle path is built from (RouteInputs::position).
    G_WRAPPER::AircraftPosition route_position;
    TaxiNode car_pos_node;
    TaxiNode car_next_node;
    TaxiNode car_prev_node;
    bool car_final_leg = false;
    double car_target_lat = 0.0;
    double car_target_lon = 0.0;
    double stop_distance = 10.0;
    int64_t route_start_ns = 0;
    double emergency_stop_distance = 18.0;
    std::vector<TaxiNode> emergency_path;
    double emergency_target_lat = 0.0;
    double emergency_target_lon = 0.0;
    bool wait_for_landing = false;
    bool emergency_hold = false;
    double emergency_elapsed = 0.0;
    double parking_offset = 0.0;
    AircraftData aircraft;
    XString current_icao;
    std::vector<TaxiNode> car_path;
    int32_t state = 0;
    int32_t previous_state = 0;
    uint32_t flight_id = 0;
    float frame_time = 0.0f;
    int32_t mission_type = 0;
    int32_t passenger_count = 0;
    int32_t last_belt_sound = 0;
    double camera_interval = 20.0;
    double chatter_interval = 0.0;
    int32_t last_camera_sound = 0;
    int32_t last_chatter_sound = 0;
    bool ground_services_started = false;
    bool emergency_active = false;
    bool car_moving = false;
    bool car_spawned = false;
    bool car_sound_playing = false;
    bool sar_smoke_placed = false;
    bool sar_crew_present = false;
    bool sar_scene_present = false;
    double car_heading = 0.0;
    double car_x = 0.0;
    double car_y = 0.0;
    double car_z = 0.0;
    double car_lat = 0.0;
    double car_lon = 0.0;
    uint32_t car_node_index = 0;
    bool sim_paused = false;
    int32_t miss_gen_type = 0;
    int32_t boarding_lead_time = 1200;
    std::vector<uint32_t> mission_ids;
    std::vector<MissionRequirement> requirements;
    int64_t last_camera_ns = 0;
    int64_t last_chatter_ns = 0;
    int64_t employee_wait_ns = 0;
    // The tablet message naming why the last completion wrote nothing
    // (tablet_message::kSettle...); 0 once it settled.
    uint32_t settle_failure = 0;
    std::vector<airport_location> low_overflights;
    // The completion's thread (StartSettle) and what its start read of the
    // simulator; settle_running and the taken values are the main thread's,
    // settle_completed is written by the worker before settle_done.
    std::thread settle_thread;
    std::atomic<bool> settle_done{false};
    bool settle_running = false;
    bool settle_completed = false;
    bool sim_reads_taken = false;
    float taken_fuel_total = 0.0f;
    std::vector<float> taken_fuel_tanks;
    // The aircraft's condition as the worker's completion left it.
    std::optional<G_WRAPPER::ConditionAfterLeg> settled_condition;
    // An abort asked for while the completion books (abort_reason); the
    // loop takes it once the booking has ended.
    std::optional<uint32_t> held_abort;
    // A copy made by MakeLoadCopy: its Load reads and books only.
    bool load_copy = false;
    // The places CalcAltitudeFines booked a fine for.
    std::vector<XString> fined_places;
    // The flight whose leg booked fined_places.
    uint32_t fined_flight = 0;
    std::vector<PlacedObject> pax_objects;
    bool low_altitude_speeding = false;
    bool payload_drop_done = false;
    bool sounds_allowed = true;
    bool temporary = false;
    std::vector<PayloadStep> payload_steps;
    ActiveLeg leg;
    airport_location destination;
    airport_location departure;
    double target_payload = 0.0;
    double current_payload = 0.0;
    double last_read_payload = 0.0;
    double car_speed = 0.0;
    double wait_ticks = 0.0;
    double car_path_length = 0.0;
    double car_driven = 0.0;
    bool departure_phase_reached = false;
    bool car_returning = false;
    bool pax_objects_requested = false;
    uint32_t active_leg_id = 0;
    bool car_object_is_bus = true;
    FlightSessionData session;
    bool payload_sequence_done = false;
    double tick_counter = 0.0;
    double unload_tick_counter = 0.0;
    int32_t step_count = 0;
    int32_t step_index = 0;
    bool belts_done = false;
    bool initial_payload_saved = false;
    int32_t belts_played = 0;
    bool no_ground_phases = false;
    bool dusting_window_met = false;
    bool requirements_open_reported = false;
    bool away_from_airport_reported = false;
    bool chatter_playing = false;
    bool sound_player_ran = false;
    bool pax_objects_placed = false;
    XDateTime flight_start;
    double car_turn_span = 0.008;
    double pax_object_accumulator = 0.0;
    bool route_found = false;
    bool sar_smoke_refresh_pending = false;
    FlightCallback flight_callback;
    std::unique_ptr<ObjectHandler> object_handler;
    bool parachutes_active = false;
    double parachute_elapsed = 0.0;
    uint32_t parachute_target = 0;
    int32_t parachutes_jumped = 0;
    float parachute_timer = 0.0f;

    // ---- search and rescue site ----
    // Removes the older of the two smoke sets (creates the handler).
    void RemoveOldSmoke();
    int64_t sar_smoke_spawn_ns = 0;    // last smoke spawn or re-spawn
    int64_t sar_smoke_refresh_ns = 0;  // last re-spawn (search kind)
    int64_t sar_siren_ns = 0;          // last siren
    int64_t sar_wind_ns = 0;           // last wind-driven smoke update

private:
    void Report(double value, double maximum, double third, int32_t code);
    void RunState(float& interval);
    void RunDepartureState(float& interval);
    void RunArrivalState(float& interval);
    void StateBoardingCheck(float& interval);
    void StateLoading(float& interval);
    void StateLoadingFinished();
    void StateReady(float& interval);
    bool StateAirborne(float& interval);
    void StateArrived(float& interval);
    void StateUnloading(float& interval);
    void StateUnloadingDone();
    void CarAway();
    void CompleteLeg();
    // The leg's state once the completion has ended.
    void EndCompleteLeg();
    void ResetParachutes();
};

// Makes the game object for the game driver (Seam<GameObjectFactory>).
class GameLogicFactory : public GameObjectFactory {
public:
    std::unique_ptr<GameObject> MakeGameObject() override;
};
