#include "game/aircraft_position.h"

#include <mutex>
#include <string>
#include <vector>

#include "core/reset_registry.h"

namespace {
std::mutex g_position_mutex;
G_WRAPPER::AircraftPosition g_position;
}  // namespace

namespace G_WRAPPER {

AircraftPosition CurrentAircraftPosition() {
    std::lock_guard<std::mutex> lock(g_position_mutex);
    return g_position;
}

void SetAircraftPosition(const AircraftPosition& position) {
    std::lock_guard<std::mutex> lock(g_position_mutex);
    g_position = position;
}

void TrySetAircraftPosition(const AircraftPosition& position) {
    std::unique_lock<std::mutex> lock(g_position_mutex, std::try_to_lock);
    if (lock.owns_lock()) g_position = position;
}

void ResetAircraftPositionState() { SetAircraftPosition(AircraftPosition{}); }

}  // namespace G_WRAPPER

namespace {
void position_dirty(std::vector<std::string>& dirty) {
    CheckPristine(dirty, "aircraft position", G_WRAPPER::CurrentAircraftPosition());
}
}  // namespace
ZL_REGISTER_RESET("aircraft position", ResetLayer::Game, G_WRAPPER::ResetAircraftPositionState, position_dirty)
