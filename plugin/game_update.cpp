#include "plugin/game_update.h"

#include "XPLMCamera.h"
#include "XPLMDataAccess.h"
#include "XPLMProcessing.h"
#include "core/datacont.h"
#include "core/errorlist.h"
#include "core/geo.h"
#include "core/ini.h"
#include "core/random.h"
#include "core/reset_registry.h"
#include "game/driver_links.h"
#include "game/flight_loops.h"
#include "game/game_control.h"
#include "game/worker_callbacks.h"
#include "plugin/entry_guards.h"
#include "plugin/aircraft_refresh.h"
#include "plugin/datarefs.h"
#include "ui/text_render.h"

namespace {

constexpr double kSceneRadiusKm = 10.0;

// The loop's state; one object, reset as a whole.
struct UpdateState {
    bool loop_running = false;
    bool pause_mark = false;
    bool clock_hold = false;
    float game_time = 0.0f;
    bool scene_reload = true;
    float scene_timer = 0.0f;
    bool scene_editor = false;
    std::vector<SceneLocation> scene_locations;
};
UpdateState g_update;

bool sim_paused() {
    const SimDataRefs& r = sim_refs();
    return (r.paused && XPLMGetDatai(r.paused) == 1) ||
           (r.is_in_replay && XPLMGetDatai(r.is_in_replay) == 1);
}

// Places a scene that is not on the scenery yet, refreshes one that is.
void show_scene(SceneEntry& e) {
    if (e.placed) {
        G_WRAPPER::Driver().UpdateSceneGroup(e.scene_id);
    } else if (G_WRAPPER::SpawnScene(e.scene_id)) {
        e.placed = 1;
    }
}

}  // namespace

bool& GameLoopRunningFlag() { return g_update.loop_running; }
bool& PauseMark() { return g_update.pause_mark; }

namespace {

float GameUpdateStep(float sinceLastCall) {
    g_update.loop_running = true;
    if (sim_paused()) {
        g_update.pause_mark = true;
        return 0.5f;
    }
    float elapsed = sinceLastCall;
    if (g_update.pause_mark) {
        elapsed = 0.0f;
        g_update.pause_mark = false;
    } else if (elapsed > 2.0f) {
        elapsed = 0.0f;
    }
    G_WRAPPER::Driver().UpdateWorld(elapsed);
    return 0.015f;
}

}  // namespace

float GameUpdateCallback(float sinceLastCall, float, int, void*) {
    return RunGuardedOr(guard_sites::kShellGameUpdate, 0.5f, [&] { return GameUpdateStep(sinceLastCall); });
}

bool StartEmployeeThread() {
    if (G_WRAPPER::IsEmployeeThreadRunning()) return false;
    G_WRAPPER::RegisterFlightLoop(G_WRAPPER::EmployeeThread, -1.0f, nullptr);
    event_log_write("Start G_WRAPPER::EmployeeThread ... ");
    return true;
}

void GetCameraPosition(double* x, double* y, double* z, double* heading, double* pitch, bool useView) {
    if (!useView) {
        XPLMCameraPosition_t cam{};
        XPLMReadCameraPosition(&cam);
        *x = cam.x;
        *y = cam.y;
        *z = cam.z;
        *heading = cam.heading;
        *pitch = cam.pitch;
        return;
    }
    const SimDataRefs& r = sim_refs();
    *x = ReadDataFloat(r.view_x);
    *y = ReadDataFloat(r.view_y);
    *z = ReadDataFloat(r.view_z);
    *heading = ReadDataFloat(r.view_heading);
    *pitch = ReadDataFloat(r.view_pitch);
}

void GetPilotHeadPosition(double* x, double* y, double* z) {
    const SimDataRefs& r = sim_refs();
    *x = ReadDataDouble(r.local_x) + ReadDataFloat(r.acf_pe_x);
    *y = ReadDataDouble(r.local_y) + ReadDataFloat(r.acf_pe_y);
    *z = ReadDataDouble(r.local_z) - ReadDataFloat(r.acf_pe_z);
}

void SetGameClockHold(bool hold) {
    g_update.clock_hold = hold;
    g_update.game_time = 0.0f;
}
bool IsGameClockHeld() { return g_update.clock_hold; }
float& GameTimeAccumulator() { return g_update.game_time; }

void TriggerSceneCheck() {
    g_update.scene_reload = true;
    g_update.scene_timer = 0.0f;
}
float& SceneTimer() { return g_update.scene_timer; }
void SetSceneEditorActive(bool active) { g_update.scene_editor = active; }
const std::vector<SceneLocation>& SceneLocations() { return g_update.scene_locations; }

void CheckSceneLocations() {
    const SimDataRefs& r = sim_refs();
    const double lat = static_cast<float>(ReadDataDouble(r.latitude));
    const double lon = static_cast<float>(ReadDataDouble(r.longitude));
    if (g_update.scene_editor) return;
    if (g_update.scene_reload) {
        G_WRAPPER::Driver().GetSceneLocationData(g_update.scene_locations);
        g_update.scene_reload = false;
    }
    for (SceneLocation& loc : g_update.scene_locations) {
        const double d = global_get_distance(lat, lon, loc.latitude, loc.longitude);
        if (d > kSceneRadiusKm) {
            for (auto* list : {&loc.fixed_scenes, &loc.random_scenes}) {
                for (SceneEntry& e : *list) {
                    if (!e.placed) continue;
                    G_WRAPPER::RemoveSceneGroup(e.scene_id);
                    e.placed = 0;
                }
            }
            continue;
        }
        for (SceneEntry& e : loc.fixed_scenes) show_scene(e);
        if (loc.random_scenes.empty()) continue;
        bool anyPlaced = false;
        for (SceneEntry& e : loc.random_scenes) {
            if (!e.placed) continue;
            anyPlaced = true;
            show_scene(e);
        }
        if (!anyPlaced) {
            const int pick = global_get_random(0, static_cast<int>(loc.random_scenes.size()) - 1);
            show_scene(loc.random_scenes[static_cast<std::size_t>(pick)]);
        }
    }
}

bool SetNotepadFontSize(uint32_t size) {
    const bool stored = global_set_ini_value("SETTINGS", "font_size_notepad", DataCont(static_cast<int>(size)));
    SetFontSlotSize(4, static_cast<float>(size));
    return stored;
}

void ResetGameUpdateState() { g_update = UpdateState{}; }

namespace {
void update_dirty(std::vector<std::string>& dirty) {
    const UpdateState fresh;
    const UpdateState& u = g_update;
    if (u.loop_running != fresh.loop_running || u.pause_mark != fresh.pause_mark || u.clock_hold != fresh.clock_hold ||
        u.game_time != fresh.game_time || u.scene_reload != fresh.scene_reload || u.scene_timer != fresh.scene_timer ||
        u.scene_editor != fresh.scene_editor || !u.scene_locations.empty())
        dirty.emplace_back("game update");
}
}  // namespace
ZL_REGISTER_RESET("game update", ResetLayer::Plugin, ResetGameUpdateState, update_dirty)
