// The one place where the shell installs every seam: what the game asks of
// the shell (one seam per area), what the toolkit asks of the shell and of
// the game, and the import workers. The game driver's operations (Seam<DriverOps>) need
// nothing installed: their own bodies call the game's functions.

#include "plugin/refused_files_notice.h"
#include "game/aircraft_records.h"
#include "plugin/seams.h"

#include <cstring>
#include <functional>
#include <memory>

#include "game/accounts_db_maintenance.h"
#include "game/economy/economy_services.h"
#include "game/economy/init_aiport_data.h"
#include "game/flight/game_logic.h"
#include "game/import/import_workers.h"
#include "game/missions/mission_generator.h"
#include "game/shell_link.h"
#include "game/sound_services.h"
#include "game/toolkit_services.h"
#include "online/position_update_com.h"
#include "online/mpl_user_data_com.h"
#include "online/set_user_data_com.h"
#include "online/version_com.h"
#include "online/web_window.h"
#include "plugin/aircraft_loading.h"
#include "plugin/aircraft_refresh.h"
#include "plugin/broadcasts.h"
#include "plugin/camera.h"
#include "plugin/failures.h"
#include "plugin/flight_recorder.h"
#include "plugin/flight_session.h"
#include "plugin/fuel_payload.h"
#include "plugin/game_update.h"
#include "plugin/lights.h"
#include "plugin/loading_messages.h"
#include "plugin/map_layer.h"
#include "plugin/messages.h"
#include "plugin/navaid_search.h"
#include "plugin/plane_position.h"
#include "plugin/plugin_menu.h"
#include "plugin/random_failures.h"
#include "plugin/sim_time.h"
#include "plugin/sim_wrappers.h"
#include "plugin/smoke_refs.h"
#include "plugin/startup_chain.h"
#include "plugin/teleport.h"
#include "plugin/weather.h"
#include "plugin/window_callbacks.h"
#include "plugin/window_classes.h"
#include "plugin/window_registry.h"
#include "plugin/window_timers.h"
#include "views/employees/employee_thread.h"
#include "plugin/xplm_windows.h"
#include "ui/window.h"
#include "views/dialogs/dialog_types.h"
#include "views/main/zoltair_view.h"
#include "views/map/map_element.h"

namespace {

// What the game asks of the shell, every area in one class.
class PluginShell : public ShellNotices,
                    public ShellStages,
                    public ShellGameLoop,
                    public ShellTime,
                    public ShellWindows,
                    public ShellFlightRecord,
                    public ShellCamera,
                    public ShellSimData,
                    public ShellAircraft,
                    public ShellAircraftSystems,
                    public ShellSound {
public:
    void SetLoadingMessage(const XString& text) override { ::SetLoadingMessage(text); }
    void SetInfoMessage(const XString& text) override { ::SetInfoMessage(text); }
    void FilesRefused() override { ShowRefusedFilesSoon(); }

    bool IsSkipLocInit() override { return ::IsSkipLocInit(); }
    bool IsNotInitialising() override { return ::IsNotInitialising(); }
    bool IsNoReInitRunning() override { return ::IsNoReInitRunning(); }
    bool ReInitMissionsIf(XWindow* window, uint8_t a, uint8_t b) override {
        return ::ReInitMissionsIf(window, a != 0, b != 0);
    }
    void ReInitMissions(XWindow* window) override { ::ReInitMissions(window); }
    void ReInitObjects(XWindow* window) override { ::ReInitObjects(window); }
    void ReInitCities(bool skipMissions) override { ::ReInitCities(skipMissions); }
    void ReInitAirportData() override { ::ReInitAirportData(); }
    void StartSceneLoader() override { ::StartSceneLoader(); }
    void RestartInit() override { ::RestartInit(); }
    void ReInitAircrafts(XWindow* window) override { ::ReInitAircrafts(window); }
    void ReInitCitiesFor(XWindow* window) override { ::ReInitCitiesFor(window); }
    void StartGameAndOpenMain() override { StartGameFromMenu(); }
    void StartEmployeeThread() override { ::StartEmployeeThread(); }
    void ClearSkipMissionInit() override { ::ClearSkipMissionInit(); }
    bool GetClearMissionsFlag() override { return ::GetClearMissionsFlag(); }
    bool IsLocReloadIdle() override { return ::IsLocReloadIdle(); }
    bool IsChainFailed() override { return ::IsChainFailed(); }

    bool IsGameStarted() override { return ::IsGameStarted(); }
    void StopZoltair() override { g_stop_Zoltair(); }
    void StopGameAndRebuildMenu() override { ::StopGameAndRebuildMenu(); }
    bool IsPlaneChanged() override { return ::IsPlaneChanged(); }
    void SetPlaneChanged(bool changed) override { ::SetPlaneChanged(changed); }
    bool IsGameLoopRunning() override { return ::IsGameLoopRunning(); }
    void StartGameLoop() override { ::StartGameLoop(); }
    void StopGameLoop() override { ::StopGameLoop(); }
    void SetGameClockHold(bool hold) override { ::SetGameClockHold(hold); }
    void StartGameClock() override { ::StartGameClock(); }

    void CreateWindowByName(const XString& name, int mode, const DataCont& value, const XString& text) override {
        g_create_window(name, mode, value, text);
    }
    void AccountChanged() override { g_account_change_msg(); }
    void BalanceChanged(double balance) override { g_balance_change_msg(balance); }
    void FlightHoursChanged() override { g_flight_hour_change_msg(); }
    void AirportChanged() override { g_airport_change_msg(); }
    void ShowTabletTab(uint32_t tab, bool create) override { ::ShowTabletTab(tab, create); }
    void RefreshMapWindow() override { ::RefreshMapWindow(); }
    void BringWindowToFront(XWindow* w) override {
        if (w && w->handle) ::BringWindowToFront(w->handle);
    }
    bool IsWindowInFront(XWindow* w) override { return w && w->handle && ::IsWindowInFront(w->handle); }
    void SetWindowHidden(XWindow* w, bool hide) override {
        if (w && w->handle) ::SetWindowHidden(w->handle, hide);
    }
    void GetWindowRect(XWindow* w, Int_RECT* out) override {
        if (w && w->handle && out) ::GetWindowRect(w->handle, *out);
    }
    void PopOutWindow(XWindow* w, bool pop) override {
        if (w && w->handle) ::PopOutWindow(w->handle, pop);
    }
    void CloseAllWindowsExcept(XWindow* w) override { ::CloseAllWindowsExcept(w ? w->handle : nullptr); }
    void CloseTimer(XWindow* w) override { g_close_timer(w); }
    bool SetNotepadFontSize(uint32_t size) override { return ::SetNotepadFontSize(size); }

    bool IsFlightRecorderRunning() override { return ::IsFlightRecorderRunning(); }
    void StartFlightRecorder(const ActiveLegInfo& leg) override {
        ::StartFlightRecorder(leg.icao_from, &leg.lat_from, &leg.lon_from, leg.icao_to, &leg.lat_to, &leg.lon_to);
    }
    void StopFlightRecorder(uint64_t) override { ::StopFlightRecorder(); }
    void StartCamera(CameraTarget target) override { ::StartCamera(std::move(target)); }
    void StartCameraAt(double x, double y, double z) override { ::StartCameraAt(x, y, z); }
    void DestroyCamWindow() override { ::DestroyCamWindow(); }

    int32_t GetLiveryIndex() override { return ::GetLiveryIndex(); }
    void SetTailNumber(const XString& registration) override { ::SetTailNumber(registration); }
    void GetWeatherData(WeatherData& out) override { ::GetWeatherData(out); }
    void SelectLivery(int32_t planeId, uint32_t ownerId) override {
        ::SelectLivery(static_cast<uint32_t>(planeId), ownerId);
    }
    void TeleportPlane(double lat, double lon, double heading) override { ::TeleportPlane(lat, lon, heading); }
    void LoadUserAircraft(const XString& path) override { ::LoadUserAircraft(path); }
    void LoadUserAircraftAt(const XString& path, double lat, double lon, double heading, uint32_t ownerId) override {
        ::LoadUserAircraftAt(path, lat, lon, heading, static_cast<int32_t>(ownerId));
    }
    void CheckNearbyAirports(bool force) override { ::CheckNearbyAirports(force); }
    void GetNearbyAirportNavaids(const double* lat, const double* lon, std::vector<airport_location>& out,
                                 double maxKm) override {
        ::GetNearbyAirportNavaids(lat, lon, out, maxKm);
    }
    void LiftPlaneTo30000() override { ::LiftPlaneTo30000(); }
    void UpdatePlanePosition() override { ::UpdatePlanePosition(); }
    void GetPositionUpdateData(PositionRecord& record) override { ::GetPositionUpdateData(record); }
    void SetAirplaneFlags(const AircraftData& record) override { ::SetAirplaneFlags(record); }
    void ApplyAirplaneState(uint32_t ownerId, uint32_t value, bool refresh) override {
        ::ApplyAirplaneState(ownerId, value != 0, refresh);
    }
    void StopAirplaneDataRefresh(bool stop) override { ::StopAirplaneDataRefresh(stop); }
    void GetPlaneLocalPosition(double* x, double* y, double* z) override { ::GetPlaneLocalPosition(x, y, z); }
    void GetPilotHeadPosition(double* x, double* y, double* z) override { ::GetPilotHeadPosition(x, y, z); }
    void GetCameraPosition(double* x, double* y, double* z, double* heading, double* pitch, bool useView) override {
        ::GetCameraPosition(x, y, z, heading, pitch, useView);
    }
    double GetTerrainHeight(double x, double y, double z) override { return ::GetTerrainHeight(x, y, z); }
    bool IsWaterAt(double lat, double lon) override { return ::IsWaterAt(lat, lon); }
    float GetStartYAgl() override { return ::GetStartYAgl(); }

    bool IsEngineRunning() override { return ::IsEngineRunning(); }
    bool IsCanopyOpen() override { return ::IsCanopyOpen(); }
    bool IsAnyDoorOpen() override { return ::IsAnyDoorOpen(); }
    bool IsExternalView() override { return ::IsExternalView(); }
    bool IsHeadsetOn() override { return ::IsHeadsetOn(); }
    bool IsVREnabled() override { return ::IsVREnabled(); }
    bool IsSimPaused() override { return ::IsSimPaused(); }
    double GetMasterVolume() override { return ::GetMasterVolume(); }
    double GetPayloadWeight() override { return ::GetPayloadWeight(); }
    void ExchangePayloadWeight(double kg, double& previous) override { ::ExchangePayloadWeight(kg, previous); }
    float CheckFuelData(float& total, std::vector<float>& tanks) override { return ::CheckFuelData(total, tanks); }
    void AddFuelLoad(double kg) override { ::AddFuelLoad(kg); }
    void SetFuelDelta(float fuel) override {
        G_WRAPPER::UpdateActAirplane([fuel](AircraftData& a) { a.act_fuel = fuel; });
    }
    void SetSimFailureByCode(AircraftData& aircraft, int code, int value, bool record) override {
        ::ResetSimFailures(aircraft, code, value, record);
    }
    void SetRandomFailure(int system, AircraftData& aircraft) override { ::SetRandomFailure(system, aircraft); }
    void SetSceneEditorActive(bool active) override { ::SetSceneEditorActive(active); }
    void TriggerSceneCheck() override { ::TriggerSceneCheck(); }
    bool IsSystemTimeUsed() override { return ::IsSystemTimeUsed(); }
    XDateTime GetSimDateTime() override { return ::GetSimDateTime(); }
    void StartSimTimeSync(XDateTime when) override { ::StartSimTimeSync(when); }
    double GetFailureMtbf(const AircraftData& aircraft) override { return ::GetFailureMtbf(aircraft); }
    void GetAircraftLights(LightList& lights) override { ::GetAircraftLights(lights); }
    void SetAircraftLights() override { ::SetAircraftLights(); }
    void SetSmoke(float value) override { ::SetSmoke(value); }
    void SetSmokeAngle(float value) override { ::SetSmokeAngle(value); }
    void SetSmokePitch(float value) override { ::SetSmokePitch(value); }

    void GetFlightSessionData(FlightSessionData& out) override { ::GetFlightSessionData(out); }
    std::vector<FlightEvent> GetFlightSessionList() override { return ::GetFlightSessionList(); }
    std::vector<RatingCatalogItem> GetRatingItems() override {
        std::vector<RatingCatalogItem> items;
        for (const FlightEventDef* d = FlightEventDefs(); d->rating_type != 0; ++d)
            items.push_back({d->rating_type, d->reverse != 0, d->for_helicopters != 0, d->text_id, d->helipad != 0,
                             d->max_points});
        return items;
    }
    void StopFlightTimer() override { ::StopFlightTimer(); }
    void AddFlightTimerSeconds(float seconds) override { ::AddFlightTimerSeconds(seconds); }
};
PluginShell g_shell;

// The import workers and the mission generator.
class PluginWorkers : public ImportWorkers {
public:
    std::unique_ptr<PolledWorker> MakeMissionGenerator(bool staging) override {
        return MakeMissionGeneratorWorker(staging);
    }
    std::unique_ptr<EmployeeWorker> MakeEmployee(bool flightRecordOpen) override {
        return MakeEmployeeWorker(flightRecordOpen);
    }
    std::unique_ptr<PolledWorker> MakeDataSync(uint32_t requestCode) override {
        return MakeDataSyncJob(requestCode);
    }
    std::unique_ptr<PolledWorker> MakeUserDataDownload(std::vector<XString> statements) override {
        return MakeUserDataDownloadJob(std::move(statements));
    }
    std::unique_ptr<PolledWorker> MakeVersionCheck() override { return MakeVersionCheckJob(); }
    std::unique_ptr<PositionWorker> MakePositionUpdate(bool once) override { return MakePositionUpdateJob(once); }
    std::unique_ptr<PolledWorker> MakeMplUserData() override { return MakeMplUserDataJob(); }
};
PluginWorkers g_import_workers;

}  // namespace

// Connects the toolkit, the game driver and the shell's parts.
void InstallSeams() {
    Seam<ShellNotices>::Install(&g_shell);
    Seam<ShellStages>::Install(&g_shell);
    Seam<ShellGameLoop>::Install(&g_shell);
    Seam<ShellTime>::Install(&g_shell);
    Seam<ShellWindows>::Install(&g_shell);
    Seam<ShellFlightRecord>::Install(&g_shell);
    Seam<ShellCamera>::Install(&g_shell);
    Seam<ShellSimData>::Install(&g_shell);
    Seam<ShellAircraft>::Install(&g_shell);
    Seam<ShellAircraftSystems>::Install(&g_shell);
    Seam<ShellSound>::Install(&g_shell);

    g_import_workers.SetAirportDataMaker([] { return std::make_unique<InitAiportData>(); });
    Seam<WorkerFactory>::Install(&g_import_workers);

    static PluginToolkitShell toolkit_shell;
    Seam<ui::ShellPort>::Install(&toolkit_shell);
    static GameToolkitServices toolkit_game;
    Seam<ui::GamePort>::Install(&toolkit_game);
    static AccountQuerySource account_query;
    Seam<QueryAccountPort>::Install(&account_query);
    static EconomyServices economy;
    Seam<EconomyPort>::Install(&economy);
    static GameLogicFactory game_logic;
    Seam<GameObjectFactory>::Install(&game_logic);
    static SoundServices sound;
    Seam<SoundPort>::Install(&sound);
    RegisterDialogTypes();
    RegisterMapTypes();
    RegisterWebSubViewType();

    RegisterWindowClass("Zoltair", [](const WindowDesc& rec, int, uint32_t, const XString&) -> XWindow* {
        return new XZoltairView(rec);
    });

    XPLMWindowCallbacks callbacks;
    callbacks.draw = g_draw_window;
    callbacks.leftClick = g_l_mouse_handler;
    callbacks.rightClick = g_r_mouse_handler;
    callbacks.key = g_handle_key;
    callbacks.cursor = g_handle_cursor;
    callbacks.wheel = g_handle_mouse_wheel;
    SetXPLMWindowCallbacks(callbacks);

    RegisterGameWindowClasses();
}

void RemoveSeams() {
    Seam<ShellNotices>::Install(nullptr);
    Seam<ShellStages>::Install(nullptr);
    Seam<ShellGameLoop>::Install(nullptr);
    Seam<ShellTime>::Install(nullptr);
    Seam<ShellWindows>::Install(nullptr);
    Seam<ShellFlightRecord>::Install(nullptr);
    Seam<ShellCamera>::Install(nullptr);
    Seam<ShellSimData>::Install(nullptr);
    Seam<ShellAircraft>::Install(nullptr);
    Seam<ShellAircraftSystems>::Install(nullptr);
    Seam<ShellSound>::Install(nullptr);
    Seam<ui::ShellPort>::Install(nullptr);
    Seam<ui::GamePort>::Install(nullptr);
    Seam<QueryAccountPort>::Install(nullptr);
    Seam<WorkerFactory>::Install(nullptr);
    Seam<EconomyPort>::Install(nullptr);
    Seam<GameObjectFactory>::Install(nullptr);
    Seam<SoundPort>::Install(nullptr);
}
