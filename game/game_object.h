// The operations of the game object that follows the player's flight, as
// the game driver uses them. The flight tracking's game class implements
// them and is plugged in through Seam<GameObjectFactory>.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/datacont.h"
#include "core/records.h"
#include "core/seam.h"
#include "core/xstring.h"
#include "game/mission_requirement.h"
#include "game/shell_link.h"

// What the game object tells the tablet about the flight after each step.
struct LiveFlightData {
    double progress = 0.0;
    double progress_max = 0.0;
    // Flight minutes while airborne (the time requirements' value), else 0.
    double requirement_value = 0.0;
    double height_agl_ft = 0.0;
    double elevation_ft = 0.0;
    double ground_speed = 0.0;   // m/s
    double true_airspeed = 0.0;  // kt
    int32_t state = 0;           // flight_state code
    double latitude = 0.0;
    double longitude = 0.0;
    double yaw_string_airspeed = 0.0;
};
using FlightCallback = std::function<void(const LiveFlightData&)>;

class GameObject {
public:
    virtual ~GameObject() = default;

    // Flight state.
    virtual int32_t GetGameState() const = 0;
    // previous = current, current = code.
    virtual void SetGameState(uint32_t code) = 0;
    // The player confirmed the end of the leg: 20, the previous code stays.
    virtual void FinishLeg() = 0;
    // Loads the active leg; its missions and airports into the outputs.
    // 0: nothing to fly, else the flight id.
    virtual uint32_t Load(std::vector<uint32_t>& missionIds, airport_location& departure,
                          airport_location& destination) = 0;
    // Load in two halves, so that its reads and writes run on a worker: a
    // fresh object holding what Load reads (made on the main thread; null
    // when this class has none or the flight has started, then Load runs as
    // it is), whose Load the worker runs; AdoptLoad (main thread) takes the
    // loaded leg from it and finishes what needs the simulator, the outputs
    // included. Answers Load's result.
    virtual std::unique_ptr<GameObject> MakeLoadCopy() { return nullptr; }
    virtual uint32_t AdoptLoad(GameObject& /*loaded*/, uint32_t result, airport_location& /*departure*/,
                               airport_location& /*destination*/) {
        return result;
    }
    virtual float GameUpdateLoop(float sinceLastCall, float sinceLastLoop, int32_t counter, void* ref) = 0;
    // While the leg's booking runs on its worker (IsSettling) an abort is
    // held and returns at once; the update loop takes it once the booking
    // has ended. The plug-in's stop (abort_reason::kPluginStop) waits for
    // the booking instead.
    virtual void AbortFlight(uint32_t reason) = 0;
    virtual bool IsSettling() const { return false; }
    virtual void ClearFlightCallback() = 0;
    // Arrived (tablet): 506, the payload steps computed again for unloading.
    virtual void SetArrivedAlways() = 0;
    // In states 6 and 7 only: boarding (8) without the passenger car.
    virtual void SkipPassengerVehicle() = 0;
    // Takes the callback; from state 0 fills the active leg and starts the
    // flight (5). False while a flight runs.
    virtual bool StartLeg(const FlightCallback& callback, ActiveLegInfo& out) = 0;
    virtual void GetRequirements(std::vector<MissionRequirement>& out) = 0;
    // The places whose altitude fines the flight booked, in order; empty
    // for a flight other than the last one this object settled.
    virtual std::vector<XString> GetFinedPlaces(uint32_t /*flightId*/) const { return {}; }
    // The leg's missions and airports; returns (and stores) the flight id.
    virtual uint32_t GetLegLocations(std::vector<uint32_t>& ids, airport_location& departure,
                                     airport_location& destination, uint32_t& flight) = 0;

    // Flight recorder hand-over.
    virtual bool IsOnMissionAirport(double lat, double lon, uint8_t* a, uint8_t* b, uint8_t* c) = 0;
    virtual bool CheckLocationIcao(double lat, double lon) = 0;
    virtual void SetTakenOff() = 0;
    virtual void SetLanded(double distance) = 0;
    virtual void SetArrived(const FlightSessionData& session) = 0;
    virtual void ShowTablet() = 0;
    virtual void StartGameCamera() = 0;

    // Requirements.
    virtual void StartRequirementObjects() = 0;
    virtual void MarkRequirement14Done() = 0;
    virtual void StartRequirement14Timer() = 0;
    virtual void ResetRequirement14Timer() = 0;

    // World objects.
    // The fast tick of the moving vehicles and their sounds.
    virtual void UpdateGroundServices(float /*seconds*/) {}
    virtual void RemoveWorldObjects() = 0;
    virtual void ResetVehicleRoutes() = 0;
    virtual void ShowPreviewObject(const XString& objFile, double x, double y, double z, double heading) = 0;
    virtual void RemovePreviewObject() = 0;
    virtual uint8_t SpawnScene(uint32_t sceneId) = 0;
    // Gives the placed object of the assignment in the scene's groups the new
    // offsets and heading and places the scene again.
    virtual void PlaceSceneObject(int32_t sceneId, int32_t assignmentId, double x, double y, double z,
                                  double heading) = 0;
    virtual bool LoadNextScene() = 0;
    virtual void PreviewSceneFile(const XString& file, float value) = 0;
    // placedIds receives the obj_id of every placed object.
    virtual void PlacePaxAndCargo(const XString& text, uint32_t a, uint32_t b, uint32_t c, uint8_t flag,
                                  std::vector<int32_t>& placedIds) = 0;
    virtual void PlaceRampStatics(uint8_t flag) = 0;
    virtual void SetObjectData(const DataCont& value, uint8_t flag) = 0;
    virtual void RemovePaxAndCargoObjects() = 0;
    virtual void RemoveSceneGroup(uint32_t id) = 0;
    virtual void ClearSceneObjects() = 0;
    virtual void RemoveSceneObject(uint32_t id) = 0;
    virtual bool StartEmergencyScene(const XString& a, const XString& b) = 0;
    // Positions the placed objects of the scene again.
    virtual void UpdateSceneGroup(uint32_t /*sceneId*/) {}
    // Reads a placed scene's objects again and places them (nothing when the
    // scene is not placed).
    virtual void SpawnSceneById(uint32_t /*sceneId*/) {}
    virtual void SetSceneText(const XString& text) = 0;

    // Members read by the views.
    virtual XString GetStatusText() const = 0;
    virtual bool IsRouteCalcRunning() const = 0;
    virtual bool GetSessionFlagA() const = 0;
    virtual bool IsDeparturePhaseReached() const = 0;
    virtual bool GetSessionFlagB() const = 0;
};

// The game object's class, which the flight tracking installs
// (Seam<GameObjectFactory>). Until then no game object can be made.
class GameObjectFactory {
public:
    virtual ~GameObjectFactory() = default;
    // Makes the game object (always the non-temporary kind); null: none can be made.
    virtual std::unique_ptr<GameObject> MakeGameObject() { return nullptr; }
};

namespace G_WRAPPER {

// Passes the frame time to the game logic's update of moving vehicles,
// their sounds and effects.
void UpdateWorld(float seconds);
// Refreshes the placed objects of a scene (nothing without a game object).
void UpdateSceneGroup(uint32_t sceneId);

}  // namespace G_WRAPPER
