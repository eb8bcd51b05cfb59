// What the game asks of the plug-in shell, one interface per area (notices,
// start-up stages, the game loop, time, windows, the flight record, camera and
// view, simulator data, the user aircraft, its systems, sound). Each is its
// own seam: the shell installs its implementation of every area at plug-in
// start (plugin/seams.cpp); until then, and for every operation it does not
// override, the neutral bodies below apply (nothing happens, "false", zero or
// empty results).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "core/datacont.h"
#include "core/records.h"
#include "core/seam.h"
#include "core/valuetypes.h"
#include "core/xdatetime.h"
#include "core/xstring.h"
#include "game/worker_types.h"

class XWindow;

// Yields the local position (x, y, z) of the object the camera follows;
// x = z = 0 means that it is gone.
using CameraTarget = std::function<void(float& x, float& y, float& z)>;

// The leg the flight recorder follows, as the game object reports it.
struct ActiveLegInfo {
    XString icao_from;
    XString icao_to;
    double lat_from = 0.0;
    double lon_from = 0.0;
    double lat_to = 0.0;
    double lon_to = 0.0;
    uint8_t flag_a = 0;
    uint8_t flag_b = 0;
};

// The simulator's weather around the aircraft, as the bridge reads it.
struct WeatherData {
    float elevation_ft = 0.0f;
    std::array<float, 3> wind_alt{};       // feet
    std::array<float, 13> wind_alt_all{};  // feet, X-Plane 12 only
    std::array<float, 3> wind_dir{};       // degrees true
    std::array<float, 13> wind_dir_all{};
    std::array<float, 3> wind_speed{};  // knots
    std::array<float, 13> wind_speed_all{};
    double pressure_inhg = 0.0;  // at the aircraft's elevation
    float baro_sealevel_inhg = 0.0f;
    float visibility_m = 0.0f;
    float temperature_c = 0.0f;
    std::array<int32_t, 3> cloud_type{};
    std::array<float, 3> cloud_base_m{};  // metres above sea level
    float rain_percent = 0.0f;
};

// One row of the flight rating catalogue as the views read it.
struct RatingCatalogItem {
    uint32_t key = 0;
    bool penalty = false;          // shown in red
    bool for_helicopters = false;  // listed for helicopters
    uint32_t text_id = 0;          // 0: the view's own text
    bool hide_without_points = false;  // no result line when the flight has no points of it
    uint32_t point_value = 0;
};

// Notices to the player and to the open windows.
class ShellNotices {
public:
    virtual ~ShellNotices() = default;
    // Notification lines; SetLoadingMessage is also called from worker
    // threads (through G_WRAPPER::SetStatusText).
    virtual void SetLoadingMessage(const XString& /*text*/) {}
    virtual void SetInfoMessage(const XString& /*text*/) {}
    virtual void AccountChanged() {}  // g_account_change_msg
    virtual void BalanceChanged(double /*balance*/) {}  // g_balance_change_msg
    virtual void FlightHoursChanged() {}  // g_flight_hour_change_msg
    virtual void AirportChanged() {}  // g_airport_change_msg
    // The import refused files (G_WRAPPER::TakeRefusedFiles): show them.
    virtual void FilesRefused() {}
};

// The start-up stage machine.
class ShellStages {
public:
    virtual ~ShellStages() = default;
    virtual bool IsSkipLocInit() { return false; }
    virtual bool IsNotInitialising() { return true; }
    virtual bool IsNoReInitRunning() { return true; }
    virtual bool ReInitMissionsIf(XWindow* /*window*/, uint8_t /*a*/, uint8_t /*b*/) { return false; }
    virtual void ReInitMissions(XWindow* /*window*/) {}  // the stage machine from its mission stage
    virtual void ReInitObjects(XWindow* /*window*/) {}
    virtual void ReInitCities(bool /*skipMissions*/) {}
    virtual void ReInitAirportData() {}
    virtual void StartSceneLoader() {}
    virtual void RestartInit() {}
    virtual void ReInitAircrafts(XWindow* /*window*/) {}  // the aircraft stage for that window
    virtual void ReInitCitiesFor(XWindow* /*window*/) {}  // the cities stage for that window
    virtual void StartGameAndOpenMain() {}
    virtual void StartEmployeeThread() {}
    virtual void ClearSkipMissionInit() {}
    virtual bool GetClearMissionsFlag() { return false; }
    virtual bool IsLocReloadIdle() { return true; }
    // The last start or reload of the stages ended on a failure, told to the
    // player: the screens waiting for it close and open nothing.
    virtual bool IsChainFailed() { return false; }
};

// The game's running state and its loop.
class ShellGameLoop {
public:
    virtual ~ShellGameLoop() = default;
    virtual bool IsGameStarted() { return false; }
    virtual void StopZoltair() {}  // g_stop_zoltair
    virtual void StopGameAndRebuildMenu() {}
    virtual bool IsPlaneChanged() { return false; }
    virtual void SetPlaneChanged(bool /*changed*/) {}
    virtual bool IsGameLoopRunning() { return false; }
    virtual void StartGameLoop() {}
    virtual void StopGameLoop() {}
};

// The game clock, the simulator's clock and the flight's whole-second timer.
class ShellTime {
public:
    virtual ~ShellTime() = default;
    virtual void SetGameClockHold(bool /*hold*/) {}
    virtual void StartGameClock() {}
    virtual bool IsSystemTimeUsed() { return false; }  // "sim/time/use_system_time" reads 1
    // Today's local date at the simulator's local time of day (the game's
    // current date-time); without a simulator, the clock module's time.
    virtual XDateTime GetSimDateTime() { return XDateTime(); }
    virtual void StartSimTimeSync(XDateTime /*when*/) {}  // moves the simulator's clock there
    virtual void StopFlightTimer() {}
    virtual void AddFlightTimerSeconds(float /*seconds*/) {}  // while the timer runs
};

// The window registry and the simulator's windows.
class ShellWindows {
public:
    virtual ~ShellWindows() = default;
    virtual void CreateWindowByName(const XString& /*name*/, int /*mode*/, const DataCont& /*value*/,
                                    const XString& /*text*/) {}
    virtual void ShowTabletTab(uint32_t /*tab*/, bool /*create*/) {}
    virtual void RefreshMapWindow() {}
    virtual void BringWindowToFront(XWindow* /*window*/) {}
    virtual bool IsWindowInFront(XWindow* /*window*/) { return false; }
    virtual void SetWindowHidden(XWindow* /*window*/, bool /*hide*/) {}
    virtual void GetWindowRect(XWindow* /*window*/, Int_RECT* /*out*/) {}
    virtual void PopOutWindow(XWindow* /*window*/, bool /*pop*/) {}
    virtual void CloseAllWindowsExcept(XWindow* /*window*/) {}
    virtual void CloseTimer(XWindow* /*window*/) {}  // g_close_timer
    // Writes the notepad font size and applies it; true when the file holds it.
    virtual bool SetNotepadFontSize(uint32_t /*size*/) { return true; }
};

// The flight recorder and the running flight's record.
class ShellFlightRecord {
public:
    virtual ~ShellFlightRecord() = default;
    virtual bool IsFlightRecorderRunning() { return false; }
    virtual void StartFlightRecorder(const ActiveLegInfo& /*leg*/) {}
    virtual void StopFlightRecorder(uint64_t /*value*/) {}
    virtual float GetStartYAgl() { return 0.0f; }  // the flight recording's height above ground
    virtual void GetFlightSessionData(FlightSessionData& /*out*/) {}  // a copy of the record
    virtual std::vector<FlightEvent> GetFlightSessionList() { return {}; }  // its rated events
    // The rating catalogue in its order, without its closing row.
    virtual std::vector<RatingCatalogItem> GetRatingItems() { return {}; }
};

// The camera and the simulator's view.
class ShellCamera {
public:
    virtual ~ShellCamera() = default;
    virtual void StartCamera(CameraTarget /*target*/) {}
    virtual void StartCameraAt(double /*x*/, double /*y*/, double /*z*/) {}
    virtual void DestroyCamWindow() {}
    virtual void GetPilotHeadPosition(double* /*x*/, double* /*y*/, double* /*z*/) {}
    // The camera (or, with useView, the view's) position and direction.
    virtual void GetCameraPosition(double* /*x*/, double* /*y*/, double* /*z*/, double* /*heading*/,
                                   double* /*pitch*/, bool /*useView*/) {}
    virtual bool IsExternalView() { return false; }
    virtual bool IsVREnabled() { return false; }
};

// The simulator's world: weather, terrain, navigation data, scenery.
class ShellSimData {
public:
    virtual ~ShellSimData() = default;
    virtual void GetWeatherData(WeatherData& /*out*/) {}
    virtual void CheckNearbyAirports(bool /*force*/) {}
    // Empties out, then the airports closer than maxKm from the navigation data.
    virtual void GetNearbyAirportNavaids(const double* /*lat*/, const double* /*lon*/,
                                         std::vector<airport_location>& out, double /*maxKm*/) {
        out.clear();
    }
    virtual double GetTerrainHeight(double /*x*/, double /*y*/, double /*z*/) { return 0.0; }  // local y
    virtual bool IsWaterAt(double /*lat*/, double /*lon*/) { return false; }
    virtual bool IsSimPaused() { return false; }
    virtual float LoadObjectNoop(const XString& /*path*/, float /*a*/, float /*b*/) { return 0.0f; }
    virtual void SetSceneEditorActive(bool /*active*/) {}
    virtual void TriggerSceneCheck() {}
};

// The user aircraft: its model, livery, placement and position.
class ShellAircraft {
public:
    virtual ~ShellAircraft() = default;
    virtual void SelectLivery(int32_t /*planeId*/, uint32_t /*ownerId*/) {}
    virtual int32_t GetLiveryIndex() { return 0; }  // the livery the simulator shows
    virtual void SetTailNumber(const XString& /*registration*/) {}
    virtual void TeleportPlane(double /*lat*/, double /*lon*/, double /*heading*/) {}
    // Loads the aircraft file (nothing for an empty path) and goes cold and dark.
    virtual void LoadUserAircraft(const XString& /*path*/) {}
    // Places the user aircraft, loading the file first unless the path is
    // empty, and applies the stored state of the ownership row (0: none).
    virtual void LoadUserAircraftAt(const XString& /*path*/, double /*lat*/, double /*lon*/, double /*heading*/,
                                    uint32_t /*ownerId*/) {}
    virtual void LiftPlaneTo30000() {}
    virtual void GetPositionUpdateData(PositionRecord& /*record*/) {}
    virtual void UpdatePlanePosition() {}
    virtual void SetAirplaneFlags(const AircraftData& /*record*/) {}
    virtual void ApplyAirplaneState(uint32_t /*ownerId*/, uint32_t /*value*/, bool /*refresh*/) {}
    virtual void StopAirplaneDataRefresh(bool /*stop*/) {}
    virtual void GetPlaneLocalPosition(double* /*x*/, double* /*y*/, double* /*z*/) {}
};

// The user aircraft's systems: engine, doors, payload, fuel, failures,
// lights and smoke.
class ShellAircraftSystems {
public:
    virtual ~ShellAircraftSystems() = default;
    virtual bool IsEngineRunning() { return false; }
    virtual bool IsCanopyOpen() { return false; }
    virtual bool IsAnyDoorOpen() { return false; }
    virtual double GetPayloadWeight() { return 0.0; }
    // Sets the payload (kg) and returns the former one in previous.
    virtual void ExchangePayloadWeight(double /*kg*/, double& previous) { previous = 0.0; }
    // The simulator's total fuel and tank values (kg); returns the total.
    virtual float CheckFuelData(float& total, std::vector<float>& tanks) {
        total = 0.0f;
        tanks.clear();
        return 0.0f;
    }
    // Adds fuel to the tanks (kg); a negative amount is taken out, no tank below 0.
    virtual void AddFuelLoad(double /*kg*/) {}
    virtual void SetFuelDelta(float /*delta*/) {}
    // Writes the failure mode of a failure code (2..742; other codes do
    // nothing); with record, an owned aircraft's failure is recorded.
    virtual void SetSimFailureByCode(AircraftData& /*aircraft*/, int /*code*/, int /*value*/, bool /*record*/) {}
    // Fails one random failure of the aircraft system (1..6) and records it.
    virtual void SetRandomFailure(int /*system*/, AircraftData& /*aircraft*/) {}
    virtual double GetFailureMtbf(const AircraftData& /*aircraft*/) { return 0.0; }  // hours
    virtual void GetAircraftLights(LightList& /*lights*/) {}  // the five exterior lights
    virtual void SetAircraftLights() {}  // every exterior light off
    virtual void SetSmoke(float /*value*/) {}  // the published smoke references
    virtual void SetSmokeAngle(float /*value*/) {}
    virtual void SetSmokePitch(float /*value*/) {}
};

// The simulator's sound settings.
class ShellSound {
public:
    virtual ~ShellSound() = default;
    virtual double GetMasterVolume() { return 0.0; }
    virtual bool IsHeadsetOn() { return false; }
};
