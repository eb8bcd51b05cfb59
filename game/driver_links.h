// The game-driver operations that the shell's start-up, refresh and
// message handling and the driver's own workers call, as one port so that
// tests can stand in for them at the subsystem boundary. Each default body
// calls the operation itself (its own file names it); the game driver
// installs nothing, tests replace entries through ScopedSeam<DriverOps>.
#pragma once

#include <cstdint>
#include <vector>

#include "core/records.h"
#include "core/seam.h"
#include "core/xstring.h"
#include "core/valuetypes.h"
#include "game/failure_records.h"
#include "game/handover_lists.h"
#include "game/route_markers.h"

class DriverOps {
public:
    virtual ~DriverOps() = default;

    // Loads the active account (true: the step ran).
    virtual bool SetActAccount();
    // Deletes missions left pending by an unfinished flight (true: ran;
    // throws ErrorList when it failed).
    virtual bool ErasePendingMissions();
    // Deletes invoice positions left pending (true: ran).
    virtual bool ErasePendingInvoices();
    // Stores the active account's id from its record (true: ran).
    virtual bool CheckSetAccount();
    // The database check of the plug-in start: the game database opens.
    virtual bool PreCheckDB();
    // True when the active account has open missions.
    virtual bool CheckIfMissions();
    // Starts the sound systems (sound switched on).
    virtual void InitSoundSystems();
    // Releases the sounds and the sound systems.
    virtual void KillSoundSystems();
    // Asks the nearby-location thread to stop and joins it.
    virtual void StopLocationThread();

    // Matches the loaded aircraft to its model and makes it the current
    // aircraft (emptied for an unknown model); false after a failure.
    virtual bool ChangeAirplane(AircraftData& rec);
    // Livery index and registration of an owned aircraft; false when the
    // database was busy and nothing was read.
    virtual bool GetLiveryData(uint32_t planeId, uint32_t ownerId, int32_t& liveryIndex, XString& registration);
    // True when the game database knows an aircraft model.
    virtual bool CheckAirplanes();
    // Stores the livery the simulator shows for the current aircraft.
    virtual void UpdateApLivery();
    // Empties the cached distance and weight brackets of the current aircraft
    // and fills them again on a thread of their own.
    virtual void ClearLegitCache();
    // Sets the current aircraft's condition.
    virtual void SetAirplaneCondition(double value);
    // Advances the condition clock of the loaded aircraft.
    virtual void UpdateConditionClock(AircraftData& rec);
    // Applies the aircraft's stored failures again.
    virtual void ResetAirplaneFailures(AircraftData& rec);
    // Records the failures just set in the simulator for the aircraft.
    virtual void UpdateFailures(FailureFlags& flags, AircraftData& aircraft);
    // Repairs a failure the maintenance plug-in reported.
    virtual void RepairFailure(const XString& failure, double amount);
    // Bills the fuel taken on; false when it was not billed.
    virtual bool SetRefuelInvoice(uint32_t planeId, uint32_t ownerId, double fuelNow, int32_t engineType,
                                  std::vector<float>& tanks);

    // The active account's balance (convert: display currency).
    virtual double GetAccountAmout(bool convert);
    virtual bool GetKnownAccountAmount(bool convert, double& out);
    // Advances the billing game clock by the seconds flown; returns the
    // seconds it could not book yet (they stay on the accumulator).
    virtual double UpdateGameTime(double seconds);
    // Advances the billing period when its time has come.
    virtual void SetCheckAbrechPeriode();

    // Stores the player's position for the game.
    virtual void SetActLocationPos(double lat, double lon, double heading);
    // Hands nearby airports to the location thread; true once resolved.
    virtual bool SetCalcLocData(double lat, double lon, std::vector<airport_location>& list);
    // True when a country is marked for the airport import.
    virtual bool CheckIfMarkedCountry();
    // True when every scenery pack's airports are loaded.
    virtual bool CheckIfAllIcaoLoaded();
    // True when the missing airports belong to a continent reload.
    virtual bool IsContinentReload();
    // True when the active account has its main FBO.
    virtual bool CheckIfMainFBO();
    // True when the active account has employees.
    virtual bool HasEmployees();
    // True when mission data exist (background generation).
    virtual bool CheckIfHasMissionData();
    // Marks the mission generator ready after the start-up.
    virtual void SetMissionGeneratorFlag();

    // Passes the frame time to the game object's world update.
    virtual void UpdateWorld(float seconds);
    // Replaces out by the scene locations.
    virtual void GetSceneLocationData(std::vector<SceneLocation>& out);
    // Refreshes the placed objects of a scene.
    virtual void UpdateSceneGroup(uint32_t sceneId);

    // Where the aircraft was last stored: airport code, position, bearing.
    virtual XString GetLastAirplanelocaton(uint32_t planeId, uint32_t ownerId, double* lat, double* lon,
                                           double* bearing);
    // Replaces out by the route markers of the mission being flown; out
    // stays as it was, and false comes back, when they cannot be read.
    virtual bool GetRoutes(std::vector<MapRouteMarker>& out);
    // The published employee flights (out unchanged while being written).
    virtual void GetEmployeePositions(std::vector<MapEmployeePosition>& out);
    // A 3-D one-shot sound (the further options belong to the sound player).
    virtual void PlaySound(Int_3FPOINT point, bool a, XString file, bool b, double c, double volume, bool d,
                           double e, int32_t f, bool g, bool h, bool i, bool j);
};

namespace G_WRAPPER {

// The installed operations (Seam<DriverOps>).
inline DriverOps& Driver() { return Seam<DriverOps>::Get(); }

}  // namespace G_WRAPPER
