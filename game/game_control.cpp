#include "game/game_control.h"

#include <atomic>
#include <exception>

#include "core/datacontlist.h"
#include "core/errorlist.h"
#include "database/local_db_data.h"
#include "core/language.h"
#include "game/aircraft_records.h"
#include "game/driver_links.h"
#include "game/flight_loops.h"
#include "game/game_object.h"
#include "game/settings.h"
#include "plugin/flight_session.h"
#include "plugin/sim_time.h"

namespace {

std::function<std::unique_ptr<GameObject>()> g_factory;
std::unique_ptr<GameObject> g_game;
std::atomic<uint32_t> g_flight_record_id{0};
std::atomic<uint32_t> g_owner_id{0};

// Makes the game object when it is missing; null when none can be made.
GameObject* ensure_game() {
    if (!g_game && g_factory) {
        try {
            g_game = g_factory();
        } catch (...) {
            g_game.reset();
        }
    }
    return g_game.get();
}

void end_game_loop() {
    G_WRAPPER::UnregisterFlightLoop(G_WRAPPER::GameUpdateCallback, nullptr);
    G_WRAPPER::Shell().StopFlightRecorder(0);
}

bool try_set_state(uint32_t code) {
    if (!g_game) return false;
    g_game->SetGameState(code);
    return true;
}

}  // namespace

namespace G_WRAPPER {

void SetGameObjectFactory(std::function<std::unique_ptr<GameObject>()> factory) { g_factory = std::move(factory); }

uint32_t StartGame(uint32_t a, uint32_t b, uint32_t c) {
    GameObject* game = ensure_game();
    if (!game) return 0;
    const uint32_t result = game->Load(a, b, c);
    if (result != 0) RegisterFlightLoop(GameUpdateCallback, 1.0f, nullptr);
    return result;
}

float GameUpdateCallback(float sinceCall, float sinceLoop, int counter, void* ref) {
    if (Shell().IsPlaneChanged()) return 5.0f;
    if (!Shell().IsGameStarted()) {
        end_game_loop();
        if (g_game) {
            g_game->AbortFlight(100);
            g_game->ClearFlightCallback();
            g_game.reset();
        }
        return 0.0f;
    }
    if (!g_game) return 5.0f;
    return g_game->GameUpdateLoop(sinceCall, sinceLoop, counter, ref);
}

void AbortGame() {
    end_game_loop();
    if (g_game) {
        g_game->AbortFlight(100);
        return;
    }
    Driver().ErasePendingMissions();
}

void StopGame(uint32_t reason) {
    end_game_loop();
    if (!g_game) return;
    g_game->AbortFlight(reason);
    g_game->ClearFlightCallback();
    g_game.reset();
}

void HaltGame() {
    end_game_loop();
    if (g_game) g_game->RemoveWorldObjects();
}

bool IsGameRunning() { return g_game && g_game->GetGameState() >= 1; }
int32_t GetGameState() { return g_game ? g_game->GetGameState() : 0; }

void SetGameState(uint32_t code) {
    if (g_game) g_game->SetGameState(code);
}

void SetFlightState20() {
    if (!g_game) return;
    g_game->StoreGameState(20);
    Shell().StopFlightRecorder(0);
}

bool HasGameObject() { return g_game != nullptr; }
void DestroyGameObject() { g_game.reset(); }
void ResetGameControlState() {
    g_game.reset();
    g_flight_record_id.store(0);
    g_owner_id.store(0);
}

bool TrySetGameState9() { return try_set_state(9); }
bool TrySetGameState10() { return try_set_state(10); }
bool TrySetGameState13() { return try_set_state(13); }
bool TrySetGameState18() { return try_set_state(18); }
bool TrySetGameState19() { return try_set_state(19); }
void SetGameState10() { try_set_state(10); }
void SetGameState19() { try_set_state(19); }

void SetGameState506() {
    if (g_game) g_game->CloseFlight();
}

void SetGameState8IfWaiting() {
    if (g_game) g_game->ContinueAfterWait();
}

void ShowPreviewObject(XString objFile, double x, double y, double z, double heading) {
    if (GameObject* game = ensure_game()) game->ShowPreviewObject(objFile, x, y, z, heading);
}

void RemovePreviewObject() {
    if (GameObject* game = ensure_game()) game->RemovePreviewObject();
}

bool SpawnScene(uint32_t sceneId) {
    GameObject* game = ensure_game();
    return game && game->SpawnScene(sceneId) != 0;
}

void PlaceSceneObject(int32_t a, int32_t b, double x, double y, double z, double heading) {
    if (GameObject* game = ensure_game()) game->PlaceSceneObject(a, b, x, y, z, heading);
}

bool LoadNextScene() {
    GameObject* game = ensure_game();
    return game && game->LoadNextScene();
}

bool StartEmergencyScene(XString a, XString b) {
    GameObject* game = ensure_game();
    return game && game->StartEmergencyScene(a, b);
}

void StartRequirementObjects() {
    if (GameObject* game = ensure_game()) game->StartRequirementObjects();
}

void PreviewSceneFile(XString file, float value) {
    if (GameObject* game = ensure_game()) game->PreviewSceneFile(file, value);
}

void PlacePaxAndCargo(XString text, uint32_t a, uint32_t b, uint32_t c, uint8_t flag) {
    if (!GetSpawnRampStatics()) return;
    if (GameObject* game = ensure_game()) game->PlacePaxAndCargo(text, a, b, c, flag);
}

void PlaceRampStatics(uint8_t flag) {
    if (!GetSpawnRampStatics()) return;
    if (GameObject* game = ensure_game()) game->PlaceRampStatics(flag);
}

void MarkRequirement14Done() {
    if (GameObject* game = ensure_game()) game->MarkRequirement14Done();
}

void ReplaceGameObject(const DataCont& value, uint8_t flag) {
    g_game.reset();
    if (GameObject* game = ensure_game()) game->SetObjectData(value, flag);
}

bool IsOnMissionAirport(double lat, double lon, uint8_t* a, uint8_t* b, uint8_t* c) {
    return g_game && g_game->IsOnMissionAirport(lat, lon, a, b, c);
}

bool CheckPositionAgainstMission(double lat, double lon) {
    return g_game && g_game->CheckPositionAgainstMission(lat, lon);
}

void SetFlightEnd(double lat, double lon, float value, double distance) {
    if (g_game) g_game->SetFlightEnd(lat, lon, value, distance);
}

void StoreFlightData(double a, double b, uint8_t flag, const FlightSessionData& data) {
    if (g_game) g_game->StoreFlightData(a, b, flag, data);
}

void SetFlightStart(double lat, double lon, float value) {
    if (g_game) g_game->SetFlightStart(lat, lon, value);
}

void ShowTabletForState() {
    if (g_game) g_game->ShowTabletForState();
}

void StartGameCamera() {
    if (g_game) g_game->StartGameCamera();
}

XString GetGameLogicText() { return g_game ? g_game->GetStatusText() : XString(); }
bool IsRouteCalcRunning() { return g_game && g_game->IsRouteCalcRunning(); }
bool GetGameFlagA() { return g_game ? g_game->GetFlagA() : true; }
bool GetGameFlagB() { return g_game ? g_game->GetFlagB() : false; }
bool GetGameFlagC() { return g_game ? g_game->GetFlagC() : true; }

void ReleaseRouteTask() {
    if (g_game) g_game->ClearFlightCallback();
}

void RemovePaxAndCargoObjects() {
    if (g_game) g_game->RemovePaxAndCargoObjects();
}

void RemoveSceneGroup(uint32_t id) {
    if (g_game) g_game->RemoveSceneGroup(id);
}

void ResetVehicleRoutes() {
    if (g_game) g_game->ResetVehicleRoutes();
}

void StartRequirement14Timer() {
    if (g_game) g_game->StartRequirement14Timer();
}

void ResetRequirement14Timer() {
    if (g_game) g_game->ResetRequirement14Timer();
}

void ClearSceneObjects() {
    if (g_game) g_game->ClearSceneObjects();
}

void RemoveSceneObject(uint32_t id) {
    if (g_game) g_game->RemoveSceneObject(id);
}

void SetSceneText(XString text) {
    if (g_game) g_game->SetSceneText(text);
}

void ShowTabletIfPending() {
    if (g_game) return;
    if (Driver().CheckIfMissions()) Shell().ShowTabletTab(56, true);
}

bool StartLegService(CompletionCallback done) {
    CompletionCallback copy = done;
    if (!g_game) return false;
    ActiveLegInfo leg;
    if (!g_game->GetActiveLeg(copy, leg)) return false;
    Shell().StartFlightRecorder(leg, copy);
    return true;
}

bool SetAirplaneOwner(uint32_t ownerId, bool selectLivery) {
    if (selectLivery) {
        Shell().SelectLivery(GetActAirplane().plane_id, ownerId);
    }
    if (g_game && g_game->GetGameState() >= 5 && g_owner_id.load() != ownerId) {
        ErrorList(2212011945u, "It was tried to change the owner in flight!");
        return false;
    }
    g_owner_id.store(ownerId);
    return true;
}

uint32_t GetAirplaneOwner() { return g_owner_id.load(); }

void TeleportToPosition(double lat, double lon, double heading) {
    if (lat == 0.0 || lon == 0.0) return;
    Shell().TeleportPlane(lat, lon, heading);
    SetCurrentLocation(static_cast<double>(static_cast<float>(lat)), static_cast<double>(static_cast<float>(lon)),
                       heading);
    Shell().CheckNearbyAirports(true);
}

void CheckEmergencyObjects() {
    LocalDBData db(USR_DATA, true);
    try {
        db.DoSQL("SELECT * FROM ts_emergency_zuord");
        if (db.HasRow(0)) SetEmergencyObjectsLoaded();
    } catch (const ErrorList&) {
        db.Rollback();
        throw;
    } catch (...) {
        db.Rollback();
        throw ErrorList(2008141116u, global_get_text(1) + "CheckEmergencyObjects(...)");
    }
}

void StartWriteBlackBox() {
    try {
        const AircraftData aircraft = GetActAirplane();
        LocalDBData db(GAME_DATA, true);
        db.DoSQL("SELECT MAX(rec_id) FROM xt_flight_record ");
        const uint32_t id = static_cast<uint32_t>(db.GetValue(0u, 0).GetInt()) + 1;
        g_flight_record_id.store(id);
        DataContList params;
        params.Add(DataCont(static_cast<unsigned int>(id)));
        params.Add(DataCont(static_cast<int>(aircraft.plane_id)));
        params.Add(DataCont(XDateTime()));
        params.Add(DataCont(aircraft.plane_description));
        params.Add(DataCont(aircraft.notes));
        db.DoSQL("INSERT INTO xt_flight_record (rec_id, plane_id, flight_dat, aircr_description, aircr_notes)"
                 "VALUES(?,?,?,?,?) ",
                 &params);
    } catch (const ErrorList&) {
    } catch (...) {
        ErrorList(2001082158u, global_get_text(1) + "StartWriteBlackBox(...)");
    }
}

uint32_t GetFlightRecordId() { return g_flight_record_id.load(); }

void SetSimDateTime(XDateTime when) { ::StartSimTimeSync(when); }

void StartCameraWithCallback(CompletionCallback done) { Shell().StartCamera(std::move(done)); }
void StartCameraAt(double x, double y, double z) { Shell().StartCameraAt(x, y, z); }
void LiftPlaneTo30000() { Shell().LiftPlaneTo30000(); }
float LoadObjectStub(XString path, float a, float b) { return Shell().LoadObjectNoop(path, a, b); }

float FlightTimerCallback(float, float, int, void*) {
    ::AddFlightTimerSeconds(2.0f);
    return 2.0f;
}

bool IsFlightRecorderRunning() { return Shell().IsFlightRecorderRunning(); }
void ShowTabletTab(uint32_t tab, bool create) { Shell().ShowTabletTab(tab, create); }

}  // namespace G_WRAPPER
