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
#include "game/route_markers.h"

class DriverOps {
public:
    virtual ~DriverOps() = default;

    // Account set-up of the game start; each is true when the step ran.
    virtual bool SetActAccount();
    virtual bool ErasePendingMissions();
    virtual bool ErasePendingInvoices();
    virtual bool CheckSetAccount();
    // The database check of the plug-in start.
    virtual bool PreCheckDB();
    // True when the active account has open missions.
    virtual bool CheckIfMissions();
    // Sound systems: start (when sound is on) and release.
    virtual void InitSoundSystems();
    virtual void KillSoundSystems();
    // Asks the nearby-location thread to stop and joins it.
    virtual void StopLocationThread();

    // Aircraft records, condition and failures.
    virtual bool ChangeAirplane(AircraftData& rec);
    virtual void GetLiveryData(uint32_t planeId, uint32_t ownerId, int32_t& liveryIndex, XString& registration);
    virtual bool CheckAirplanes();
    virtual void UpdateApLivery();
    virtual void ClearLegitCache();
    virtual void SetAirplaneCondition(double value);
    virtual void UpdateConditionClock(AircraftData& rec);
    virtual void ResetAirplaneFailures(AircraftData& rec);
    virtual void RepairFailure(const XString& failure, double amount);
    // Fuel billing; false when the fuel was not billed.
    virtual bool SetRefuelInvoice(uint32_t planeId, uint32_t ownerId, double fuelNow, int32_t engineType,
                                  std::vector<float>& tanks);

    // Account balance and the billing clock.
    virtual double GetAccountAmout(bool convert);
    virtual void UpdateGameTime(double seconds);
    virtual void SetCheckAbrechPeriode();

    // Position, airports and the start checks of the location data.
    virtual void SetActLocationPos(double lat, double lon, double heading);
    // True once a started resolution has finished.
    virtual bool SetCalcLocData(double lat, double lon, std::vector<airport_location>& list);
    virtual bool CheckIfMarkedCountry();
    virtual bool CheckIfAllIcaoLoaded();
    virtual bool IsContinentReload();
    virtual bool CheckIfMainFBO();
    virtual bool HasEmployees();
    virtual bool CheckIfHasMissionData();
    virtual void SetMissionGeneratorFlag();

    // The game object's world: moving vehicles and object scenes.
    virtual void UpdateWorld(float seconds);
    virtual void GetSceneLocationData(std::vector<SceneLocation>& out);
    virtual void UpdateSceneGroup(uint32_t sceneId);
};

namespace G_WRAPPER {

// The installed operations (Seam<DriverOps>).
inline DriverOps& Driver() { return Seam<DriverOps>::Get(); }

}  // namespace G_WRAPPER
