#include "game/game_control.h"

#include <atomic>
#include <exception>
#include <optional>

#include "core/datacontlist.h"
#include "core/entry_guard.h"
#include "core/error_codes.h"
#include "core/errorlist.h"
#include "core/job.h"
#include "core/reset_registry.h"
#include "database/local_db_data.h"
#include "core/language.h"
#include "game/aircraft_position.h"
#include "game/aircraft_records.h"
#include "game/driver_links.h"
#include "game/flight_loops.h"
#include "game/flight_state.h"
#include "game/game_object.h"
#include "game/nearby_locations.h"
#include "game/session_state.h"
#include "game/settings.h"

namespace {

// A load started by StartGameLoad: the job owns copy and the outputs until
// the take; the reset waits for it.
struct LoadJob {
    std::unique_ptr<GameObject> copy;  // null: loaded at once on the main thread
    uint32_t result = 0;
    std::vector<uint32_t> mission_ids;
    airport_location departure;
    airport_location destination;
};

// What a stop or an abort asked for while the game object booked the leg on
// its worker: the object holds the abort, and once the booking has ended the
// loop ends itself (kEndLoop) and drops the object too (kDrop).
enum class AfterBooking { kNothing, kEndLoop, kDrop };

// The game object and the values kept beside it.
struct GameControlState {
    Job<std::unique_ptr<LoadJob>> load;  // main thread
    std::unique_ptr<LoadJob> loadedNow;  // answered at once, main thread
    std::unique_ptr<GameObject> game;
    std::atomic<uint32_t> flight_record_id{0};
    bool in_update = false;   // inside GameUpdateCallback
    bool pause_loop = false;  // the loop was ended from inside its own call
    AfterBooking after_booking = AfterBooking::kNothing;  // main thread
};

GameControlState g_control;

// Makes the game object when it is missing; null when none can be made.
GameObject* ensure_game() {
    if (!g_control.game) {
        try {
            g_control.game = Seam<GameObjectFactory>::Get().MakeGameObject();
        } catch (...) {
            g_control.game.reset();
        }
    }
    return g_control.game.get();
}

void end_game_loop() {
    // A loop may not unregister itself from its own call: it pauses instead.
    if (g_control.in_update) g_control.pause_loop = true;
    else G_WRAPPER::UnregisterFlightLoop(G_WRAPPER::GameUpdateCallback, nullptr);
    Seam<ShellFlightRecord>::Get().StopFlightRecorder(0);
}

// A stop or an abort while the game object books the leg: the object holds
// the abort (destroying it would wait for the booking) and the loop runs on
// until the booking has ended. False when no booking runs.
bool hold_while_booking(uint32_t reason, AfterBooking then) {
    if (!g_control.game || !g_control.game->IsSettling()) return false;
    g_control.game->AbortFlight(reason);
    if (then > g_control.after_booking) g_control.after_booking = then;
    // Inside its own call the loop's answer schedules it.
    if (!g_control.in_update) G_WRAPPER::RegisterFlightLoop(G_WRAPPER::GameUpdateCallback, -1.0f, nullptr);
    return true;
}

// The loop, once the booking has ended and the held abort was taken: what
// the stop or abort left to do.
void finish_after_booking() {
    const AfterBooking then = g_control.after_booking;
    g_control.after_booking = AfterBooking::kNothing;
    end_game_loop();
    if (then == AfterBooking::kDrop && g_control.game) {
        g_control.game->ClearFlightCallback();
        g_control.game.reset();
    }
}

bool try_set_state(uint32_t code) {
    if (!g_control.game) return false;
    g_control.game->SetGameState(code);
    return true;
}

// The game driver's update loop: next call in 5 s after a failure.
constexpr GuardSite kGameUpdateSite{error_code::kDriverGameUpdate, "GameUpdateCallback(...)", false};

}  // namespace

namespace G_WRAPPER {

uint32_t StartGame(std::vector<uint32_t>& missionIds, airport_location& departure, airport_location& destination) {
    GameObject* game = ensure_game();
    if (!game) return 0;
    const uint32_t result = game->Load(missionIds, departure, destination);
    if (result != 0) RegisterFlightLoop(GameUpdateCallback, 1.0f, nullptr);
    return result;
}

bool StartGameLoad(const std::vector<uint32_t>& missionIds, const airport_location& departure,
                   const airport_location& destination) {
    if (!g_control.load.Idle() || g_control.loadedNow) return false;
    auto job = std::make_unique<LoadJob>();
    job->mission_ids = missionIds;
    job->departure = departure;
    job->destination = destination;
    GameObject* game = ensure_game();
    if (game) job->copy = game->MakeLoadCopy();
    if (!game || !job->copy) {
        // Nothing to load or nothing to load off the thread: answered now.
        if (game) job->result = game->Load(job->mission_ids, job->departure, job->destination);
        g_control.loadedNow = std::move(job);
        return true;
    }
    g_control.load.Start([job = std::move(job)](const JobStop&) mutable {
        job->result = job->copy->Load(job->mission_ids, job->departure, job->destination);
        return std::move(job);
    });
    return true;
}

bool TakeGameLoad(uint32_t& result, std::vector<uint32_t>& missionIds, airport_location& departure,
                  airport_location& destination) {
    std::unique_ptr<LoadJob> job = std::move(g_control.loadedNow);
    if (!job) {
        std::optional<std::unique_ptr<LoadJob>> taken = g_control.load.Take();
        if (!taken) return false;
        job = std::move(*taken);
        // A load that threw is no load.
        if (!job) {
            result = 0;
            return true;
        }
    }
    result = job->result;
    if (job->copy) {
        // The object may have gone meanwhile: the loaded leg gets a new one.
        GameObject* game = ensure_game();
        result = game ? game->AdoptLoad(*job->copy, job->result, job->departure, job->destination) : 0;
    }
    missionIds = std::move(job->mission_ids);
    departure = std::move(job->departure);
    destination = std::move(job->destination);
    if (result != 0) RegisterFlightLoop(GameUpdateCallback, 1.0f, nullptr);
    return true;
}

bool IsGameLoadPending() { return !g_control.load.Idle() || g_control.loadedNow != nullptr; }

// The game's step of the loop; GameUpdateCallback runs it under the guard.
static float GameUpdateStep(float sinceCall, float sinceLoop, int counter, void* ref) {
    if (Seam<ShellGameLoop>::Get().IsPlaneChanged()) return 5.0f;
    const bool started = Seam<ShellGameLoop>::Get().IsGameStarted();
    if (!started && g_control.after_booking != AfterBooking::kDrop)
        hold_while_booking(abort_reason::kAborted, AfterBooking::kDrop);
    if (g_control.after_booking != AfterBooking::kNothing && g_control.game) {
        // The object takes the booking's end and the held abort in its loop.
        const float next = g_control.game->GameUpdateLoop(sinceCall, sinceLoop, counter, ref);
        if (g_control.game && g_control.game->IsSettling()) return next;
        finish_after_booking();
        return 0.0f;
    }
    g_control.after_booking = AfterBooking::kNothing;
    if (!started) {
        // A loop may not unregister itself from its own call: it pauses here;
        // the next start reschedules it, the stop unregisters it.
        Seam<ShellFlightRecord>::Get().StopFlightRecorder(0);
        if (g_control.game) {
            g_control.game->AbortFlight(abort_reason::kAborted);
            g_control.game->ClearFlightCallback();
            g_control.game.reset();
        }
        return 0.0f;
    }
    if (!g_control.game) return 5.0f;
    return g_control.game->GameUpdateLoop(sinceCall, sinceLoop, counter, ref);
}

float GameUpdateCallback(float sinceCall, float sinceLoop, int counter, void* ref) {
    g_control.in_update = true;
    g_control.pause_loop = false;
    const float next =
        RunGuardedOr(kGameUpdateSite, 5.0f, [&] { return GameUpdateStep(sinceCall, sinceLoop, counter, ref); });
    g_control.in_update = false;
    if (g_control.pause_loop) {
        g_control.pause_loop = false;
        return 0.0f;
    }
    return next;
}

void AbortGame() {
    if (hold_while_booking(abort_reason::kAborted, AfterBooking::kEndLoop)) return;
    end_game_loop();
    if (g_control.game) {
        g_control.game->AbortFlight(abort_reason::kAborted);
        return;
    }
    Driver().ErasePendingMissions();
}

void StopGame(uint32_t reason) {
    // The plug-in's stop waits for a booking under way: its thread ends before the plug-in goes.
    if (reason != abort_reason::kPluginStop && hold_while_booking(reason, AfterBooking::kDrop)) return;
    end_game_loop();
    if (!g_control.game) return;
    g_control.game->AbortFlight(reason);
    g_control.game->ClearFlightCallback();
    g_control.game.reset();
}

void HaltGame() {
    end_game_loop();
    if (g_control.game) g_control.game->RemoveWorldObjects();
}

bool IsGameRunning() { return g_control.game && g_control.game->GetGameState() > flight_state::kNone; }
int32_t GetGameState() { return g_control.game ? g_control.game->GetGameState() : flight_state::kNone; }

void SetGameState(uint32_t code) {
    if (g_control.game) g_control.game->SetGameState(code);
}

void SetFlightState20() {
    if (!g_control.game) return;
    g_control.game->FinishLeg();
    Seam<ShellFlightRecord>::Get().StopFlightRecorder(0);
}

bool HasGameObject() { return g_control.game != nullptr; }
GameObject* CurrentGameObject() { return g_control.game.get(); }
void DestroyGameObject() { g_control.game.reset(); }
bool IsLegBooking() { return g_control.game && g_control.game->IsSettling(); }
void ResetGameControlState() {
    // A running load books to its end; what it loaded is dropped with the object.
    g_control.load.Wait();
    g_control.load.Take();
    g_control.loadedNow.reset();
    g_control.game.reset();
    g_control.flight_record_id.store(0);
    g_control.in_update = false;
    g_control.pause_loop = false;
    g_control.after_booking = AfterBooking::kNothing;
}

bool TrySetGameState9() { return try_set_state(flight_state::kLoading); }
bool TrySetGameState10() { return try_set_state(flight_state::kLoadingDone); }
bool TrySetGameState13() { return try_set_state(flight_state::kShortWait); }
bool TrySetGameState18() { return try_set_state(flight_state::kUnloading); }
bool TrySetGameState19() { return try_set_state(flight_state::kUnloadingDone); }
void SetGameState10() { try_set_state(flight_state::kLoadingDone); }
void SetGameState19() { try_set_state(flight_state::kUnloadingDone); }

void SetGameState506() {
    if (g_control.game) g_control.game->SetArrivedAlways();
}

void SetGameState8IfWaiting() {
    if (g_control.game) g_control.game->SkipPassengerVehicle();
}

void SetTabletMode(int32_t mode) { SetGameState(static_cast<uint32_t>(mode)); }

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

void PlaceSceneObject(int32_t sceneId, int32_t assignmentId, double x, double y, double z, double heading) {
    if (GameObject* game = ensure_game()) game->PlaceSceneObject(sceneId, assignmentId, x, y, z, heading);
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

// Both create the game object whatever the setting; only the placing obeys it.
void PlacePaxAndCargo(XString text, uint32_t a, uint32_t b, uint32_t c, uint8_t flag,
                      std::vector<int32_t>* placedIds) {
    if (placedIds) placedIds->clear();
    GameObject* game = ensure_game();
    std::vector<int32_t> ignored;
    if (game && GetSpawnRampStatics()) game->PlacePaxAndCargo(text, a, b, c, flag, placedIds ? *placedIds : ignored);
}

void PlaceRampStatics(uint8_t flag) {
    GameObject* game = ensure_game();
    if (game && GetSpawnRampStatics()) game->PlaceRampStatics(flag);
}

void MarkRequirement14Done() {
    if (GameObject* game = ensure_game()) game->MarkRequirement14Done();
}

void ReplaceGameObject(const DataCont& value, uint8_t flag) {
    g_control.game.reset();
    if (GameObject* game = ensure_game()) game->SetObjectData(value, flag);
}

bool IsOnMissionAirport(double lat, double lon, uint8_t* a, uint8_t* b, uint8_t* c) {
    return g_control.game && g_control.game->IsOnMissionAirport(lat, lon, a, b, c);
}

bool CheckPositionAgainstMission(double lat, double lon) {
    return g_control.game && g_control.game->CheckLocationIcao(lat, lon);
}

// The leg ends at the airport of the touchdown point, even while the
// location thread still works on an earlier position.
void SetFlightEnd(double lat, double lon, float, double distance) {
    if (!g_control.game) return;
    G_WRAPPER::SettleCurrentAirportAt(lat, lon);
    g_control.game->SetLanded(distance);
}

void StoreFlightData(double, double, uint8_t, const FlightSessionData& data) {
    if (g_control.game) g_control.game->SetArrived(data);
}

void SetFlightStart(double, double, float) {
    if (g_control.game) g_control.game->SetTakenOff();
}

void ShowTabletForState() {
    if (g_control.game) g_control.game->ShowTablet();
}

void GetRequirements(std::vector<MissionRequirement>& out) {
    if (g_control.game) g_control.game->GetRequirements(out);
}

std::vector<XString> GetFinedPlaces(uint32_t flightId) {
    return g_control.game ? g_control.game->GetFinedPlaces(flightId) : std::vector<XString>();
}

void GetLegAirports(std::vector<uint32_t>& out, airport_location& departure, airport_location& destination,
                    uint32_t* flight) {
    if (!g_control.game) return;
    uint32_t id = 0;
    g_control.game->GetLegLocations(out, departure, destination, id);
    if (flight) *flight = id;
}

void StartGameCamera() {
    if (g_control.game) g_control.game->StartGameCamera();
}

XString GetGameLogicText() { return g_control.game ? g_control.game->GetStatusText() : XString(); }
bool IsRouteCalcRunning() { return g_control.game && g_control.game->IsRouteCalcRunning(); }
bool GetGameFlagA() { return g_control.game ? g_control.game->GetSessionFlagA() : true; }
bool GetGameFlagB() { return g_control.game ? g_control.game->IsDeparturePhaseReached() : false; }
bool GetGameFlagC() { return g_control.game ? g_control.game->GetSessionFlagB() : true; }

void ReleaseRouteTask() {
    if (g_control.game) g_control.game->ClearFlightCallback();
}

void RemovePaxAndCargoObjects() {
    if (g_control.game) g_control.game->RemovePaxAndCargoObjects();
}

void RefreshPaxAndCargoObjects() {
    if (g_control.game) g_control.game->SetObjectData(DataCont(), 0);
}

void RemoveSceneGroup(uint32_t id) {
    if (g_control.game) g_control.game->RemoveSceneGroup(id);
}

void UpdateSceneObjects(uint32_t sceneId) {
    if (g_control.game) g_control.game->SpawnSceneById(sceneId);
}

void ResetVehicleRoutes() {
    if (g_control.game) g_control.game->ResetVehicleRoutes();
}

void StartRequirement14Timer() {
    if (g_control.game) g_control.game->StartRequirement14Timer();
}

void ResetRequirement14Timer() {
    if (g_control.game) g_control.game->ResetRequirement14Timer();
}

void UpdateWorld(float seconds) {
    if (g_control.game) g_control.game->UpdateGroundServices(seconds);
}

void ClearSceneObjects() {
    if (g_control.game) g_control.game->ClearSceneObjects();
}

void RemoveSceneObject(uint32_t id) {
    if (g_control.game) g_control.game->RemoveSceneObject(id);
}

void SetSceneText(XString text) {
    if (g_control.game) g_control.game->SetSceneText(text);
}

void ShowTabletIfPending() {
    if (g_control.game) return;
    if (Driver().CheckIfMissions()) Seam<ShellWindows>::Get().ShowTabletTab(tablet_message::kMissionReminder, true);
}

bool StartLegService(FlightCallback done) {
    if (!g_control.game) return false;
    ActiveLegInfo leg;
    if (!g_control.game->StartLeg(done, leg)) return false;
    Seam<ShellFlightRecord>::Get().StartFlightRecorder(leg);
    return true;
}

bool SetAirplaneOwner(uint32_t ownerId, bool selectLivery) {
    if (selectLivery) {
        Seam<ShellAircraft>::Get().SelectLivery(GetActAirplane().plane_id, ownerId);
    }
    if (g_control.game && g_control.game->GetGameState() >= flight_state::kStarted && ActOwnerId() != ownerId) {
        error_log_write(2212011945u, "It was tried to change the owner in flight!");
        return false;
    }
    // The owner is a field of the current aircraft record: the condition,
    // failure, livery and invoice code read it from there.
    UpdateActAirplane([ownerId](AircraftData& a) { a.owner_id = ownerId; });
    return true;
}

uint32_t GetAirplaneOwner() { return ActOwnerId(); }

void TeleportToPosition(double lat, double lon, double heading) {
    if (lat == 0.0 || lon == 0.0) return;
    Seam<ShellAircraft>::Get().TeleportPlane(lat, lon, heading);
    SetAircraftPosition({static_cast<double>(static_cast<float>(lat)), static_cast<double>(static_cast<float>(lon)),
                         heading});
    Seam<ShellSimData>::Get().CheckNearbyAirports(true);
}

void TakeLocationResults(std::vector<airport_location>& out) { TryCopyNearbyCities(out); }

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
        DataContList params;
        params.Add(DataCont(static_cast<unsigned int>(id)));
        params.Add(DataCont(static_cast<int>(aircraft.plane_id)));
        params.Add(DataCont(XDateTime()));
        params.Add(DataCont(aircraft.plane_description));
        params.Add(DataCont(aircraft.notes));
        db.DoSQL("INSERT INTO xt_flight_record (rec_id, plane_id, flight_dat, aircr_description, aircr_notes)"
                 "VALUES(?,?,?,?,?) ",
                 &params);
        // Only a written record gets its id used.
        g_control.flight_record_id.store(id);
    } catch (const ErrorList&) {
    } catch (...) {
        error_log_write(2001082158u, global_get_text(1) + "StartWriteBlackBox(...)");
    }
}

uint32_t GetFlightRecordId() { return g_control.flight_record_id.load(); }

void SetSimDateTime(XDateTime when) { Seam<ShellTime>::Get().StartSimTimeSync(when); }

void StartCameraWithCallback(CameraTarget target) { Seam<ShellCamera>::Get().StartCamera(std::move(target)); }
void StartCameraAt(double x, double y, double z) { Seam<ShellCamera>::Get().StartCameraAt(x, y, z); }
void LiftPlaneTo30000() { Seam<ShellAircraft>::Get().LiftPlaneTo30000(); }
float LoadObjectStub(XString path, float a, float b) {
    return Seam<ShellSimData>::Get().LoadObjectNoop(path, a, b);
}

float FlightTimerCallback(float, float, int, void*) {
    Seam<ShellTime>::Get().AddFlightTimerSeconds(2.0f);
    return 2.0f;
}

bool IsFlightRecorderRunning() { return Seam<ShellFlightRecord>::Get().IsFlightRecorderRunning(); }
void ShowTabletTab(uint32_t tab, bool create) { Seam<ShellWindows>::Get().ShowTabletTab(tab, create); }

void OpenTabletPage(uint8_t page) { ShowTabletTab(tablet_message::kFuelRestored + static_cast<uint32_t>(page), true); }

void StopGameAndCloseWindows() { Seam<ShellGameLoop>::Get().StopZoltair(); }

}  // namespace G_WRAPPER

namespace {
void control_dirty(std::vector<std::string>& dirty) {
    if (g_control.game || !g_control.load.Idle() || g_control.loadedNow || g_control.flight_record_id != 0 || g_control.in_update ||
        g_control.pause_loop)
        dirty.emplace_back("game object");
}
}  // namespace
ZL_REGISTER_RESET("game control", ResetLayer::Game, G_WRAPPER::ResetGameControlState, control_dirty)
