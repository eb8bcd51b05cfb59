// The five entry points the simulator calls: start, stop, enable, disable
// and messages. Start brings the shell into a known state, wires the game's
// parts to each other and registers everything later callbacks use; stop
// removes every registration again.
#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <thread>

#include "core/core_state.h"
#include "core/ini.h"
#include "core/reset_registry.h"
#include "core/units.h"
#include "database/db_state.h"
#include "database/local_db_data.h"
#include "game/flight_loops.h"
#include "game/flight_state.h"
#include "game/game_control.h"
#include "game/kept_events.h"
#include "game/session_state.h"
#include "game/settings.h"
#include "game/settings_loader.h"
#include "game/worker_callbacks.h"
#include "plugin/refused_files_notice.h"
#include "plugin/aircraft_loading.h"
#include "plugin/aircraft_refresh.h"
#include "plugin/camera.h"
#include "plugin/commands.h"
#include "plugin/datarefs.h"
#include "plugin/entry_guards.h"
#include "plugin/failures.h"
#include "plugin/flight_recorder.h"
#include "plugin/flight_session.h"
#include "plugin/game_update.h"
#include "plugin/map_layer.h"
#include "plugin/menu_bar.h"
#include "plugin/messages.h"
#include "plugin/seams.h"
#include "plugin/plugin_menu.h"
#include "plugin/sim_time.h"
#include "plugin/sim_wrappers.h"
#include "plugin/smoke_refs.h"
#include "plugin/startup_chain.h"
#include "plugin/teleport.h"
#include "plugin/version_report.h"
#include "plugin/walking.h"
#include "plugin/window_callbacks.h"
#include "plugin/window_registry.h"
#include "plugin/window_timers.h"
#include "plugin/xplm_windows.h"
#include "ui/reader.h"
#include "ui/text_render.h"
#include "ui/toolkit_state.h"

namespace {

constexpr const char* kSignature = "Harlowmede.Zoltair";
constexpr const char* kDescription = "Zoltair";

// The product names; the plug-in's own is the row with id 2.
struct ProductName {
    int32_t id;
    const char* text;
};
constexpr ProductName kProductNames[] = {{1, "Zoltair Launcher"}, {2, "Zoltair"}, {3, "Zoltair Online"}, {0, ""}};

struct PluginState {
    XString name;
    int32_t sim_version = 0;
    int menu_item = -1;
    bool started = false;
    bool operator==(const PluginState&) const = default;
};
PluginState g_plugin;

void reset_plugin() { g_plugin = PluginState{}; }
void plugin_dirty(std::vector<std::string>& dirty) { CheckPristine(dirty, "entry points", g_plugin); }

// Guards of the entry points that have no site of the common table.
constexpr GuardSite kStopSite{1912112303u, "XPluginStop(...)", false};
constexpr GuardSite kEnableSite{2412140103u, "XPluginEnable(...)", false};

void copy_out(char* dst, const XString& src) {
    if (!dst) return;
    std::strncpy(dst, src.c_str(), 255);
    dst[255] = '\0';
}

XString product_name() {
    for (const ProductName* row = kProductNames; row->text[0] != '\0'; ++row)
        if (row->id == 2) return row->text;
    return {};
}

bool read_ini(const char* section, const char* key, DataCont& out) {
    return global_get_ini_value(section, key, &out) && !out.IsNull();
}

// Reads an int setting; a missing or empty key gets its default written.
int font_setting(const char* key, int fallback) {
    DataCont v;
    if (!read_ini("SETTINGS", key, v)) {
        global_set_ini_value("SETTINGS", key, DataCont(fallback));
        return fallback;
    }
    return v.ConvertTo(DC_INT).GetInt();
}

void ApplyFontSettings() {
    SetFontFace(font_setting("font", 2));
    // A negative size takes the renderer's minimum like any small one,
    // instead of wrapping round as unsigned.
    SetUIFontSize(static_cast<uint32_t>(std::max(0, font_setting("font_size", 14))));
    SetFontSlotSize(4, static_cast<float>(font_setting("font_size_notepad", 14)));
    const float keyboard = static_cast<float>(font_setting("font_size_keyboard", 18));
    SetFontSlotSize(2, keyboard);
    SetFontSlotSize(3, keyboard);
}

void ReadStartupSettings() {
    DataCont v;
    if (read_ini("SETTINGS", "start_always_with_xp", v)) SetAutoStart(v.ConvertTo(DC_BOOL).GetBool());
    if (read_ini("SETTINGS", "skip_loc_init", v)) StartupChain().skip_loc_init = v.ConvertTo(DC_BOOL).GetBool();
    if (read_ini("MISC", "menu_y_offset", v)) SetMenuOffset(v.ConvertTo(DC_INT).GetInt());
}

// The library is unloaded after the stop, so its accessors may not stay
// registered with the simulator; the next start registers them again.
void UnregisterSmokeDataRefs() {
    SimDataRefs& refs = sim_refs();
    for (XPLMDataRef ref : {refs.smoke, refs.smoke_angle, refs.smoke_pitch})
        if (ref) XPLMUnregisterDataAccessor(ref);
    XPLMUnregisterFlightLoopCallback(AnnounceSmokeDataRefs, nullptr);
    ForgetSmokeDataRefs();
}

// The flight loops of the shell and the game driver, in the stop's order.
// Loops with state of their own are ended through their owners' stops, so
// that their running flags fall too; the game driver's through its
// registry, each with the reference value it was registered with.
void UnregisterFlightLoops() {
    StopStartupChain();
    XPLMUnregisterFlightLoopCallback(RefeshAirplaneData, nullptr);
    XPLMUnregisterFlightLoopCallback(SceneLoader, nullptr);
    StopWindowTimers();
    StopSimTimeSync();
    XPLMUnregisterFlightLoopCallback(GameUpdateCallback, nullptr);
    StopFlightRecorder();
    for (XPLMFlightLoop_f loop :
         {G_WRAPPER::GameUpdateCallback, G_WRAPPER::AirportLoaderThread, G_WRAPPER::CitieLoaderThread,
          G_WRAPPER::MissionGeneratorThread, G_WRAPPER::AirplaneLoaderThread, G_WRAPPER::VersionComThread,
          G_WRAPPER::EmployeeThread, G_WRAPPER::DataSync, G_WRAPPER::PositionUpdateThread,
          G_WRAPPER::MplUserDataComThread, G_WRAPPER::KeptRecordsLoop})
        G_WRAPPER::UnregisterFlightLoopAll(loop);
    XPLMUnregisterFlightLoopCallback(TakeWalkCamera, nullptr);
    StopPositionHold();
    StopRefusedFilesNotice();
}

template <class F>
void stop_step(F&& step) {
    RunGuarded(kStopSite, std::forward<F>(step));
}

// Removes what the start registered with the simulator. Each step runs on
// its own, so one failure does not skip the rest. Every thread of the game
// ends first (the workers, the driver's jobs, the windows' own threads and
// readers, the reaper, sound and music); only then goes what they share
// (sound system, textures, language library, fonts, seams).
void UndoRegistrations(bool saveSettings) {
    stop_step([] { StartupChain().requester = nullptr; });
    stop_step(UnregisterFlightLoops);
    stop_step(RemoveZoltairCommandHandlers);
    // The offset is saved also when it is 0: a bar moved back to 0 must not
    // come back at its earlier offset.
    if (saveSettings)
        stop_step([] { global_set_ini_value("MISC", "menu_y_offset", DataCont(static_cast<int>(GetMenuOffset()))); });
    stop_step([] { G_WRAPPER::StopGame(abort_reason::kPluginStop); });
    // The threads' database work is interrupted, not waited for.
    stop_step(InterruptDatabaseWork);
    stop_step(G_WRAPPER::ShutdownThreads);
    // What the events kept for a busy database (the stop's own abort
    // included) is stored now, while no game thread holds it.
    stop_step([] { G_WRAPPER::StoreKeptRecordsAtStop(G_WRAPPER::kKeptStopBoundNs); });
    stop_step(G_WRAPPER::ResetDriverState);
    stop_step(DestroyTerrainProbe);
    // The window objects go with their simulator windows: nothing can reach
    // them after the stop. Their threads are joined, their jobs and readers
    // handed to the reaper.
    stop_step(DestroyAllWindows);
    stop_step(DestroyMenuBarWindow);
    stop_step(ReleaseWalkCamera);
    stop_step(DestroyCamWindow);
    stop_step(JoinRetiredReaders);
    stop_step(ResumeDatabaseWork);
    // No game thread runs any more.
    stop_step(G_WRAPPER::ReleaseSharedResources);
    stop_step([] {
        DestroyPluginMenu();
        if (g_plugin.menu_item >= 0) XPLMRemoveMenuItem(XPLMFindPluginsMenu(), g_plugin.menu_item);
        g_plugin.menu_item = -1;
    });
    stop_step(UnregisterSmokeDataRefs);
    stop_step(ReleaseFonts);
    stop_step(RemoveSeams);
    g_plugin.started = false;
}

void StopPlugin() {
    UndoRegistrations(true);
    event_log_write("Plugin stopped.");
    // Every subsystem back to its state at load; last, so the stop's own
    // log lines still find the log folder.
    stop_step(ResetAll);
}

int StartPlugin(char* outName, char* outSig, char* outDesc) {
    // Clean state, the product name and the seams.
    ResetAll();
    // Database waits on this thread are kept short.
    CppSQLite3DB::SetSimulatorThread(std::this_thread::get_id());
    g_plugin.name = product_name();
    InstallSeams();

    // Where the simulator lives, its separator and version; the log folder.
    char path[512] = {};
    XPLMGetSystemPath(path);
    G_WRAPPER::SetSystemPath(path);
    const char* sep = XPLMGetDirectorySeparator();
    G_WRAPPER::SetDirSeparator(sep ? sep : "");
    error_log_set_folder(global_get_plugin_path());
    int sim = 0, sdk = 0;
    XPLMHostApplicationID host = 0;
    XPLMGetVersions(&sim, &sdk, &host);
    g_plugin.sim_version = sim;
    global_set_xp_version(sim);
    G_WRAPPER::SetXPVersion(static_cast<uint32_t>(sim));

    // The basics and the language library; without them the start is refused.
    if (!G_WRAPPER::InitBasics(static_cast<uint32_t>(sim))) return 0;
    if (!G_WRAPPER::SetLanguage(XPLMGetLanguage())) {
        event_log_write("Language not found.");
        return 0;
    }
    event_log_write("Plugin Start ...");

    // The names handed back, the plug-in's menu entry and the terrain probe.
    copy_out(outName, g_plugin.name);
    copy_out(outSig, kSignature);
    copy_out(outDesc, kDescription);
    SetPluginMenuName(g_plugin.name);
    g_plugin.menu_item = XPLMAppendMenuItem(XPLMFindPluginsMenu(), g_plugin.name.c_str(), nullptr, 0);
    SetPluginsMenuItem(g_plugin.menu_item);
    CreateTerrainProbe();

    // The simulator's data references.
    FindSimDataRefs();
    G_WRAPPER::SetVRDataRef(sim_refs().vr_enabled);
    ForgetFailureDataRefs();

    // The game driver and the notification window.
    G_WRAPPER::InitWrapper(static_cast<uint32_t>(sim));
    G_WRAPPER::ResetThreadFlags();
    event_log_write("Wrapper  initialized ... ");
    create_notify_window();

    // Settings, versions, map icons and the plug-in menu.
    ReadStartupSettings();
    ReportVersions();
    SetMapIconSheetPath(global_get_textures_path() + "vedovova_plane.png");
    ClearFontsChanged();
    BuildPluginMenu();
    event_log_write("Plugin start done ");

    // Fonts, the smoke references and the commands.
    ApplyFontSettings();
    RegisterSmokeDataRefs();
    CreateZoltairCommands();
    g_plugin.started = true;
    // A simulator without the VR reference is refused, after every step ran.
    return sim_refs().vr_enabled ? 1 : 0;
}

}  // namespace

ZL_REGISTER_RESET("entry points", ResetLayer::Plugin, reset_plugin, plugin_dirty)

PLUGIN_API int XPluginStart(char* outName, char* outSig, char* outDesc) {
    int result = 0;
    const bool ok = RunGuarded(guard_sites::kXPluginStart, [&] { result = StartPlugin(outName, outSig, outDesc); });
    if (ok && result == 1) return 1;
    // A refused start, and one cut short by an error, is not reported as
    // started: it leaves nothing registered behind and returns 0.
    UndoRegistrations(false);
    stop_step(ResetAll);
    return 0;
}

PLUGIN_API void XPluginStop(void) { StopPlugin(); }

PLUGIN_API int XPluginEnable(void) {
    RunGuarded(kEnableSite, AddMapLayerAtEnable);
    return 1;
}

PLUGIN_API void XPluginDisable(void) {}

PLUGIN_API void XPluginReceiveMessage(XPLMPluginID inFrom, int inMsg, void* inParam) {
    RunGuarded(guard_sites::kXPluginReceiveMessage, [&] { HandleMessage(inFrom, inMsg, inParam); });
}
