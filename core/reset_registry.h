// One list of every subsystem's reset. Each subsystem registers its reset
// once, from its own folder, together with a check that names the state
// objects that differ from their state at load. The plug-in's stop runs
// ResetAll(); tests start clean the same way.
#pragma once

#include <string>
#include <vector>

// The layer a reset belongs to; ResetAll() runs the top layer first, so
// that the upper layers' threads and windows are gone before the state
// they read is reset, and core (the log folder) is reset last.
enum class ResetLayer : int {
    Core = 0,
    Database,
    Ui,
    Source,
    Game,       // game root files
    GameParts,  // game/import, game/flight, game/missions, game/economy, game/startup
    Online,
    Views,
    Plugin,
};

// Appends the name of each of its state objects that is not as at load.
using DirtyCheck = void (*)(std::vector<std::string>& dirty);

struct ResetEntry {
    const char* name;
    ResetLayer layer;
    void (*reset)();
    DirtyCheck dirty;
    // Within a layer, lower runs first: a reset that stops the layer's
    // threads runs before the state they write is reset.
    int rank;
};

// Adds a subsystem's reset; returns true so it can initialise a static.
bool RegisterReset(const char* name, ResetLayer layer, void (*reset)(), DirtyCheck dirty, int rank = 0);

// The registered resets in the order ResetAll() runs them: top layer first,
// then by rank, then in the order of registration.
std::vector<ResetEntry> RegisteredResets();

// Resets every registered subsystem in that order. A reset that throws is logged and the rest
// still run.
void ResetAll();

// Resets the registered subsystems of one layer, in registration order.
void ResetLayerStates(ResetLayer layer);

// "subsystem: state" for each state object that is not as at load.
std::vector<std::string> DirtyStates();

// Appends `name` when `value` differs from a default-made T.
template <class T>
void CheckPristine(std::vector<std::string>& dirty, const char* name, const T& value) {
    if (!(value == T{})) dirty.emplace_back(name);
}

#define ZL_RESET_CAT2(a, b) a##b
#define ZL_RESET_CAT(a, b) ZL_RESET_CAT2(a, b)
// Registers a reset at static initialisation of the file that owns the state.
#define ZL_REGISTER_RESET(name, layer, reset, dirty)                                                  \
    namespace {                                                                                        \
    [[maybe_unused]] const bool ZL_RESET_CAT(zl_reset_registered_, __COUNTER__) =                      \
        RegisterReset(name, layer, reset, dirty);                                                      \
    }
// The same for a reset that stops its layer's threads: first in its layer.
#define ZL_REGISTER_RESET_FIRST(name, layer, reset, dirty)                                            \
    namespace {                                                                                        \
    [[maybe_unused]] const bool ZL_RESET_CAT(zl_reset_registered_, __COUNTER__) =                      \
        RegisterReset(name, layer, reset, dirty, -1);                                                  \
    }
