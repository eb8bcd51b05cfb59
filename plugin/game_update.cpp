#include "plugin/game_update.h"

#include "XPLMCamera.h"
#include "XPLMDataAccess.h"
#include "XPLMProcessing.h"
#include "core/datacont.h"
#include "core/errorlist.h"
#include "core/geo.h"
#include "core/ini.h"
#include "core/random.h"
#include "game/driver_links.h"
#include "game/flight_loops.h"
#include "game/game_control.h"
#include "game/worker_callbacks.h"
#include "plugin/aircraft_refresh.h"
#include "plugin/datarefs.h"
#include "ui/text_render.h"

namespace {

constexpr double kSceneRadiusKm = 10.0;

bool g_loop_running = false;
bool g_pause_mark = false;
bool g_clock_hold = false;
float g_game_time = 0.0f;
bool g_scene_reload = true;
float g_scene_timer = 0.0f;
bool g_scene_editor = false;
std::vector<SceneLocation> g_scene_locations;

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

bool& GameLoopRunningFlag() { return g_loop_running; }
bool& PauseMark() { return g_pause_mark; }

float GameUpdateCallback(float sinceLastCall, float, int, void*) {
    g_loop_running = true;
    if (sim_paused()) {
        g_pause_mark = true;
        return 0.5f;
    }
    float elapsed = sinceLastCall;
    if (g_pause_mark) {
        elapsed = 0.0f;
        g_pause_mark = false;
    } else if (elapsed > 2.0f) {
        elapsed = 0.0f;
    }
    G_WRAPPER::Driver().UpdateWorld(elapsed);
    return 0.015f;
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
    g_clock_hold = hold;
    g_game_time = 0.0f;
}
bool IsGameClockHeld() { return g_clock_hold; }
float& GameTimeAccumulator() { return g_game_time; }

void TriggerSceneCheck() {
    g_scene_reload = true;
    g_scene_timer = 0.0f;
}
float& SceneTimer() { return g_scene_timer; }
void SetSceneEditorActive(bool active) { g_scene_editor = active; }
const std::vector<SceneLocation>& SceneLocations() { return g_scene_locations; }

void CheckSceneLocations() {
    const SimDataRefs& r = sim_refs();
    const double lat = static_cast<float>(ReadDataDouble(r.latitude));
    const double lon = static_cast<float>(ReadDataDouble(r.longitude));
    if (g_scene_editor) return;
    if (g_scene_reload) {
        G_WRAPPER::Driver().GetSceneLocationData(g_scene_locations);
        g_scene_reload = false;
    }
    for (SceneLocation& loc : g_scene_locations) {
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

void SetNotepadFontSize(uint32_t size) {
    global_set_ini_value("SETTINGS", "font_size_notepad", DataCont(static_cast<int>(size)));
    SetFontSlotSize(4, static_cast<float>(size));
}

void ResetGameUpdateState() {
    g_loop_running = false;
    g_pause_mark = false;
    g_clock_hold = false;
    g_game_time = 0.0f;
    g_scene_reload = true;
    g_scene_timer = 0.0f;
    g_scene_editor = false;
    g_scene_locations.clear();
}
