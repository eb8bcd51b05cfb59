// The guard sites of the shell's functions that the simulator calls directly
// (the guard itself: core/entry_guard.h).
#pragma once

#include "core/entry_guard.h"
#include "core/error_codes.h"

// The sites and what their callers return after a failure.
namespace guard_sites {
// XPluginStart: returns 0 with every registration undone. A start that runs to
// its end returns 1 only when "sim/graphics/VR/enabled" was found.
inline constexpr GuardSite kXPluginStart{2201031507u, "XPluginStart(...)", false};
// Flight loop: next call in 1.5 s.
inline constexpr GuardSite kSceneLoader{2006031421u, "SceneLoader(...)", false};
// Flight loop: next call in 5 s.
inline constexpr GuardSite kRefeshAirplaneData{1912112302u, "RefeshAirplaneData(...)", false};
// The aircraft-state step of that loop: returns to the loop.
inline constexpr GuardSite kRefeshAirplaneState{1912112256u, "RefeshAirplaneData(...)", false};
inline constexpr GuardSite kRefeshFuelData{2003052040u, "RefeshFuelData(...)", false};
// g_create_window, closing an open window of the same name: creation goes on.
inline constexpr GuardSite kCreateWindowCloseOld{1912112304u, "g_create_wundow(...)", false};
// g_create_window, creating the window: cleans up and returns 0.
inline constexpr GuardSite kCreateWindow{1912112252u, "g_create_window(...)", false};
inline constexpr GuardSite kCloseWindow{1912112236u, "g_create_modal_window(...)", false};
// Flight loop: releases the mutexes it holds; next call in 1 s.
inline constexpr GuardSite kWindowDestroyTimer{2209221818u,
                                               "Unbekannter Fehler in WindowDestroyTimer(...)", true};
// handle_menu: the first part goes on afterwards, the second returns.
inline constexpr GuardSite kHandleMenuFirst{1912112304u, "handle_menu(...)", false};
inline constexpr GuardSite kHandleMenuSecond{1912112309u, "handle_menu(...)", false};
// handle_menu as a whole: returns.
inline constexpr GuardSite kHandleMenu{error_code::kHandleMenu, "handle_menu(...)", false};
// The shell's per-frame game update loop: next call in 0.5 s.
inline constexpr GuardSite kShellGameUpdate{error_code::kShellGameUpdate, "GameUpdateCallback(...)", false};
// Frees its local data and returns.
inline constexpr GuardSite kXPluginReceiveMessage{1912112318u, "XPluginReceiveMessage(...)", false};
// g_set_window_timer: reports failure (false) to its caller.
inline constexpr GuardSite kSetWindowTimer{2005172325u,
                                           "Unbekannter Fehler in g_set_window_timer(...)", true};
// Camera key handler and window broadcasts.
inline constexpr GuardSite kCamKeyHandler{2004301047u, "g_cam_key_handler(...)", false};
inline constexpr GuardSite kFlightHourChange{2006091253u, "g_flight_hour_change_msg(...)", false};
inline constexpr GuardSite kBalanceChange{1912112236u, "g_create_modal_window(...)", false};
inline constexpr GuardSite kAccountChange{2004252350u, "g_account_change_msg(...)", false};
// Callbacks of the layer in the simulator's map and of the camera.
inline constexpr GuardSite kMapCreated{2612140931u, "g_map_created(...)", false};
inline constexpr GuardSite kMapDraw{2612140932u, "g_map_draw(...)", false};
inline constexpr GuardSite kMapIcons{2612140933u, "g_map_icons(...)", false};
inline constexpr GuardSite kMapLabels{2612140934u, "g_map_labels(...)", false};
inline constexpr GuardSite kCamControl{2612140935u, "g_cam_control(...)", false};
inline constexpr GuardSite kCamDraw{2612140936u, "g_cam_draw(...)", false};
// The draw callback of every game window: the frame's drawing ends.
inline constexpr GuardSite kDrawWindow{2612270901u, "g_draw_window(...)", false};
// The walk's camera and the flight loop that takes it (it runs once: the walk
// registers it again), the smoke references' announcement (runs once), the
// clock's move (tries again at its next step); the walk's camera is given
// back as when the simulator takes it.
inline constexpr GuardSite kTakeWalkCamera{2612270902u, "TakeWalkCamera(...)", false};
inline constexpr GuardSite kWalkCamera{2612270903u, "WalkCameraFunc(...)", false};
inline constexpr GuardSite kAnnounceSmokeRefs{2612270904u, "AnnounceSmokeDataRefs(...)", false};
inline constexpr GuardSite kSimTimeSync{2612270905u, "SimTimeSyncLoop(...)", false};
// Flight loop holding the aircraft after a teleport: the hold ends.
inline constexpr GuardSite kPositionHold{2612140937u, "PositionHold(...)", false};
}  // namespace guard_sites
