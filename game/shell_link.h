// What the game driver asks of the plug-in shell (start-up stage machine,
// window registry, simulator bridge). The shell installs its implementation
// at plug-in start with SetShellLink; until then, and for every operation it
// does not override, the neutral defaults below apply (nothing happens,
// "false", zero or empty results).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "core/datacont.h"
#include "core/records.h"
#include "core/valuetypes.h"
#include "core/xdatetime.h"
#include "core/xstring.h"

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

class ShellLink {
public:
    virtual ~ShellLink() = default;

    // Notification lines; SetLoadingMessage is also called from worker
    // threads (through G_WRAPPER::SetStatusText).
    virtual void SetLoadingMessage(const XString& /*text*/) {}
    virtual void SetInfoMessage(const XString& /*text*/) {}

    // Stage machine.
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

    // Game running state.
    virtual bool IsGameStarted() { return false; }
    virtual void StopZoltair() {}  // g_stop_zoltair
    virtual void StopGameAndRebuildMenu() {}
    virtual bool IsPlaneChanged() { return false; }
    virtual void SetPlaneChanged(bool /*changed*/) {}
    virtual bool IsGameLoopRunning() { return false; }
    virtual void StartGameLoop() {}
    virtual void StopGameLoop() {}
    virtual void SetGameClockHold(bool /*hold*/) {}
    virtual void StartGameClock() {}

    // Windows.
    virtual void CreateWindowByName(const XString& /*name*/, int /*mode*/, const DataCont& /*value*/,
                                    const XString& /*text*/) {}
    virtual void AccountChanged() {}  // g_account_change_msg
    virtual void BalanceChanged(double /*balance*/) {}  // g_balance_change_msg
    virtual void FlightHoursChanged() {}  // g_flight_hour_change_msg
    virtual void AirportChanged() {}  // g_airport_change_msg
    virtual void ShowTabletTab(uint32_t /*tab*/, bool /*create*/) {}
    virtual void RefreshMapWindow() {}
    virtual void BringWindowToFront(XWindow* /*window*/) {}
    virtual bool IsWindowInFront(XWindow* /*window*/) { return false; }
    virtual void SetWindowHidden(XWindow* /*window*/, bool /*hide*/) {}
    virtual void GetWindowRect(XWindow* /*window*/, Int_RECT* /*out*/) {}
    virtual void PopOutWindow(XWindow* /*window*/, bool /*pop*/) {}
    virtual void CloseAllWindowsExcept(XWindow* /*window*/) {}
    virtual void CloseTimer(XWindow* /*window*/) {}  // g_close_timer
    virtual void SetNotepadFontSize(uint32_t /*size*/) {}

    // Flight recorder, timer and camera.
    virtual bool IsFlightRecorderRunning() { return false; }
    virtual void StartFlightRecorder(const ActiveLegInfo& /*leg*/) {}
    virtual void StopFlightRecorder(uint64_t /*value*/) {}
    virtual void StartCamera(CameraTarget /*target*/) {}
    virtual void StartCameraAt(double /*x*/, double /*y*/, double /*z*/) {}
    virtual void DestroyCamWindow() {}

    // Aircraft and position.
    virtual void SelectLivery(int32_t /*planeId*/, uint32_t /*ownerId*/) {}
    virtual int32_t GetLiveryIndex() { return 0; }  // the livery the simulator shows
    virtual void SetTailNumber(const XString& /*registration*/) {}
    virtual void GetWeatherData(WeatherData& /*out*/) {}
    virtual void TeleportPlane(double /*lat*/, double /*lon*/, double /*heading*/) {}
    // Loads the aircraft file (nothing for an empty path) and goes cold and dark.
    virtual void LoadUserAircraft(const XString& /*path*/) {}
    // Places the user aircraft, loading the file first unless the path is
    // empty, and applies the stored state of the ownership row (0: none).
    virtual void LoadUserAircraftAt(const XString& /*path*/, double /*lat*/, double /*lon*/, double /*heading*/,
                                    uint32_t /*ownerId*/) {}
    virtual void CheckNearbyAirports(bool /*force*/) {}
    // Empties out, then the airports closer than maxKm from the navigation data.
    virtual void GetNearbyAirportNavaids(const double* /*lat*/, const double* /*lon*/,
                                         std::vector<airport_location>& out, double /*maxKm*/) {
        out.clear();
    }
    virtual void LiftPlaneTo30000() {}
    virtual float LoadObjectNoop(const XString& /*path*/, float /*a*/, float /*b*/) { return 0.0f; }
    virtual void GetPositionUpdateData(XString& /*report*/) {}
    virtual void UpdatePlanePosition() {}
    virtual void SetFuelDelta(float /*delta*/) {}
    virtual void SetAirplaneFlags(const AircraftData& /*record*/) {}
    virtual void ApplyAirplaneState(uint32_t /*ownerId*/, uint32_t /*value*/, bool /*refresh*/) {}
    virtual void StopAirplaneDataRefresh(bool /*stop*/) {}
    virtual void GetPlaneLocalPosition(double* /*x*/, double* /*y*/, double* /*z*/) {}
    virtual void GetPilotHeadPosition(double* /*x*/, double* /*y*/, double* /*z*/) {}
    // The camera (or, with useView, the view's) position and direction.
    virtual void GetCameraPosition(double* /*x*/, double* /*y*/, double* /*z*/, double* /*heading*/,
                                   double* /*pitch*/, bool /*useView*/) {}
    virtual double GetTerrainHeight(double /*x*/, double /*y*/, double /*z*/) { return 0.0; }  // local y
    virtual bool IsWaterAt(double /*lat*/, double /*lon*/) { return false; }
    virtual float GetStartYAgl() { return 0.0f; }  // the flight recording's height above ground

    // Simulator state.
    virtual bool IsEngineRunning() { return false; }
    virtual bool IsCanopyOpen() { return false; }
    virtual bool IsAnyDoorOpen() { return false; }
    virtual bool IsExternalView() { return false; }
    virtual bool IsHeadsetOn() { return false; }
    virtual bool IsVREnabled() { return false; }
    virtual bool IsSimPaused() { return false; }
    virtual double GetMasterVolume() { return 0.0; }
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
    // Writes the failure mode of a failure code (2..742; other codes do
    // nothing); with record, an owned aircraft's failure is recorded.
    virtual void SetSimFailureByCode(AircraftData& /*aircraft*/, int /*code*/, int /*value*/, bool /*record*/) {}
    // Fails one random failure of the aircraft system (1..6) and records it.
    virtual void SetRandomFailure(int /*system*/, AircraftData& /*aircraft*/) {}
    virtual void SetSceneEditorActive(bool /*active*/) {}
    virtual void TriggerSceneCheck() {}
    virtual bool IsSystemTimeUsed() { return false; }  // "sim/time/use_system_time" reads 1
    virtual void StartSimTimeSync(XDateTime /*when*/) {}  // moves the simulator's clock there
    virtual double GetFailureMtbf(const AircraftData& /*aircraft*/) { return 0.0; }  // hours
    virtual void GetAircraftLights(LightList& /*lights*/) {}  // the five exterior lights
    virtual void SetAircraftLights() {}  // every exterior light off
    virtual void SetSmoke(float /*value*/) {}  // the published smoke references
    virtual void SetSmokeAngle(float /*value*/) {}
    virtual void SetSmokePitch(float /*value*/) {}

    // The running flight's record and its whole-second timer.
    virtual void GetFlightSessionData(FlightSessionData& /*out*/) {}  // a copy of the record
    virtual std::vector<FlightEvent> GetFlightSessionList() { return {}; }  // its rated events
    // The rating catalogue in its order, without its closing row.
    virtual std::vector<RatingCatalogItem> GetRatingItems() { return {}; }
    virtual void StopFlightTimer() {}
    virtual void AddFlightTimerSeconds(float /*seconds*/) {}  // while the timer runs
};

namespace G_WRAPPER {

// The shell's implementation; null restores the neutral defaults. The
// object stays owned by the caller and must outlive its installation.
void SetShellLink(ShellLink* link);
ShellLink& Shell();

}  // namespace G_WRAPPER
