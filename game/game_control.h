// The game object's life cycle, the game-update flight loop and the entry
// points through which the tablet, editors, flight recorder and shell reach
// the game object. Main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/datacont.h"
#include "core/records.h"
#include "core/xdatetime.h"
#include "core/xstring.h"
#include "game/shell_link.h"

#include "game/game_object.h"

namespace G_WRAPPER {

// ---- game control ----
// Loads the active leg into a new or the existing game object (its
// missions and airports into the outputs); registers the update loop
// unless it returns 0.
uint32_t StartGame(std::vector<uint32_t>& missionIds, airport_location& departure, airport_location& destination);
// The same load on a thread of its own, so that the simulator's thread does
// not wait for its reads and bookings: the outputs' current values go with
// it; false (nothing started) while a load runs. The game object is not
// touched and the loop not registered until the take.
bool StartGameLoad(const std::vector<uint32_t>& missionIds, const airport_location& departure,
                   const airport_location& destination);
// True once after a load started by StartGameLoad has ended (its thread
// joined): then StartGame's result and outputs are given, and the loop is
// registered unless the result is 0. Never waits.
bool TakeGameLoad(uint32_t& result, std::vector<uint32_t>& missionIds, airport_location& departure,
                  airport_location& destination);
// A load is running (started, not yet taken).
bool IsGameLoadPending();
float GameUpdateCallback(float sinceCall, float sinceLoop, int counter, void* ref);
void AbortGame();
void StopGame(uint32_t reason);
void HaltGame();
bool IsGameRunning();
int32_t GetGameState();
void SetGameState(uint32_t code);
void SetFlightState20();
bool HasGameObject();
// The game object; null without one.
GameObject* CurrentGameObject();
// Destroys the game object without touching the flight (worker stop).
void DestroyGameObject();
// The game object books a leg (destroying it now would wait for the booking).
bool IsLegBooking();
// Back to the state at plug-in load: no game object, no flight record, no owner.
void ResetGameControlState();

bool TrySetGameState9();
bool TrySetGameState10();
bool TrySetGameState13();
bool TrySetGameState18();
bool TrySetGameState19();
void SetGameState10();
void SetGameState19();
void SetGameState506();
void SetGameState8IfWaiting();
// The tablet's state change: previous = current, current = mode; nothing
// without a game object.
void SetTabletMode(int32_t mode);

// ---- entry points that create the game object when missing ----
void ShowPreviewObject(XString objFile, double x, double y, double z, double heading);
void RemovePreviewObject();
bool SpawnScene(uint32_t sceneId);
// Moves the placed object of an assignment of a scene: offsets x, y, z and heading.
void PlaceSceneObject(int32_t sceneId, int32_t assignmentId, double x, double y, double z, double heading);
bool LoadNextScene();
bool StartEmergencyScene(XString a, XString b);
void StartRequirementObjects();
void PreviewSceneFile(XString file, float value);
// placedIds (when given) receives the obj_id of every placed object, emptied first.
void PlacePaxAndCargo(XString text, uint32_t a, uint32_t b, uint32_t c, uint8_t flag,
                      std::vector<int32_t>* placedIds = nullptr);
void PlaceRampStatics(uint8_t flag);
void MarkRequirement14Done();
void ReplaceGameObject(const DataCont& value, uint8_t flag);

// ---- entry points that act only when the game object exists ----
bool IsOnMissionAirport(double lat, double lon, uint8_t* a, uint8_t* b, uint8_t* c);
bool CheckPositionAgainstMission(double lat, double lon);
void SetFlightEnd(double lat, double lon, float value, double distance);
void StoreFlightData(double a, double b, uint8_t flag, const FlightSessionData& data);
void SetFlightStart(double lat, double lon, float value);
void ShowTabletForState();
void GetRequirements(std::vector<MissionRequirement>& out);
// The places the flight was fined for flying too low over; empty without a
// game object and for a flight other than the last one it settled.
std::vector<XString> GetFinedPlaces(uint32_t flightId);
void GetLegAirports(std::vector<uint32_t>& out, airport_location& departure, airport_location& destination,
                    uint32_t* flight);
void StartGameCamera();
XString GetGameLogicText();
bool IsRouteCalcRunning();
bool GetGameFlagA();
bool GetGameFlagB();
bool GetGameFlagC();
void ReleaseRouteTask();
void RemovePaxAndCargoObjects();
// Places the passenger and cargo objects again with their stored rotations,
// keeping the game object; nothing without one.
void RefreshPaxAndCargoObjects();
// Id 0: every placed "DynamicScene" group; otherwise the group of that scene.
void RemoveSceneGroup(uint32_t id);
// Reads a placed scene's objects again and places them.
void UpdateSceneObjects(uint32_t sceneId);
void ResetVehicleRoutes();
void StartRequirement14Timer();
void ResetRequirement14Timer();
void ClearSceneObjects();
void RemoveSceneObject(uint32_t id);
void SetSceneText(XString text);

// ---- other entry points ----
void ShowTabletIfPending();
bool StartLegService(FlightCallback done);
// Refuses (logs, false) to change the owner of the aircraft in flight.
bool SetAirplaneOwner(uint32_t ownerId, bool selectLivery);
uint32_t GetAirplaneOwner();
void TeleportToPosition(double lat, double lon, double heading);
// Replaces out with the cities the location thread found around the player;
// out stays as it is while the thread is writing them. Main thread.
void TakeLocationResults(std::vector<airport_location>& out);
// Sets the emergency-objects flag when the user database holds any.
void CheckEmergencyObjects();
// Opens a new flight record for the current aircraft (never throws).
void StartWriteBlackBox();
uint32_t GetFlightRecordId();
void SetSimDateTime(XDateTime when);
void StartCameraWithCallback(CameraTarget target);
void StartCameraAt(double x, double y, double z);
void LiftPlaneTo30000();
float LoadObjectStub(XString path, float a, float b);
float FlightTimerCallback(float sinceCall, float sinceLoop, int counter, void* ref);
bool IsFlightRecorderRunning();
void ShowTabletTab(uint32_t tab, bool create);
// The tablet with its message 54 + page (tablet_message: 0 fuel put back,
// 1 a refuelling not billed, 2 missions waiting), made when it is closed.
void OpenTabletPage(uint8_t page);
// The shell's stop of the running game: its windows closed.
void StopGameAndCloseWindows();

}  // namespace G_WRAPPER
