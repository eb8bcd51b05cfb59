#include "game/handover_lists.h"
#include "core/reset_registry.h"

#include <algorithm>
#include <mutex>

namespace {

// Each list with its guard. The simulator thread only try-locks the two
// lists that the employee thread writes.
struct HandoverState {
    std::mutex positions_mutex;
    std::vector<EmployeeFlightData> positions;
    std::mutex route_keys_mutex;
    std::vector<XString> route_keys;
    std::mutex no_fuel_mutex;
    std::vector<XString> no_fuel;
    std::mutex chat_mutex;
    std::vector<ChatRecord> chat;
};
HandoverState g_handover;

}  // namespace

namespace G_WRAPPER {

void SetEmployeePositions(const std::vector<EmployeeFlightData>& flights) {
    std::lock_guard<std::mutex> lock(g_handover.positions_mutex);
    g_handover.positions = flights;
}

int32_t GetEmployeePositions(std::vector<EmployeeFlightData>& out) {
    std::unique_lock<std::mutex> lock(g_handover.positions_mutex, std::try_to_lock);
    if (!lock.owns_lock()) return 3;
    out = g_handover.positions;
    return 0;
}

std::unique_lock<std::mutex> HoldEmployeePositions() {
    return std::unique_lock<std::mutex>(g_handover.positions_mutex);
}

std::unique_lock<std::mutex> HoldEmployeeRouteKeys() {
    return std::unique_lock<std::mutex>(g_handover.route_keys_mutex);
}

void SetEmployeeRouteKey(XString key, bool add) {
    std::lock_guard<std::mutex> lock(g_handover.route_keys_mutex);
    std::vector<XString>& keys = g_handover.route_keys;
    const auto found = std::find(keys.begin(), keys.end(), key);
    if (add) {
        if (found == keys.end()) keys.push_back(std::move(key));
    } else if (found != keys.end()) {
        keys.erase(found);
    }
}

bool GetEmployeeRouteKeys(std::vector<XString>& out) {
    out.clear();
    std::unique_lock<std::mutex> lock(g_handover.route_keys_mutex, std::try_to_lock);
    if (!lock.owns_lock() || g_handover.route_keys.empty()) return false;
    out = g_handover.route_keys;
    return true;
}

void SetNoFuelAirport(XString icao, bool add) {
    std::lock_guard<std::mutex> lock(g_handover.no_fuel_mutex);
    std::vector<XString>& list = g_handover.no_fuel;
    const auto found = std::find(list.begin(), list.end(), icao);
    if (add) {
        if (found == list.end()) list.push_back(std::move(icao));
    } else if (found != list.end()) {
        list.erase(found);
    }
}

bool GetNoFuelAirports(std::vector<XString>& out) {
    out.clear();
    std::unique_lock<std::mutex> lock(g_handover.no_fuel_mutex, std::try_to_lock);
    if (!lock.owns_lock() || g_handover.no_fuel.empty()) return false;
    out = g_handover.no_fuel;
    return true;
}

void TakeChatMessages(std::vector<ChatRecord>& out) {
    std::lock_guard<std::mutex> lock(g_handover.chat_mutex);
    out = std::move(g_handover.chat);
    g_handover.chat.clear();
}

void SetChatMessages(const std::vector<ChatRecord>& records) {
    std::lock_guard<std::mutex> lock(g_handover.chat_mutex);
    g_handover.chat = records;
}

void ResetHandoverLists() {
    std::scoped_lock lock(g_handover.positions_mutex, g_handover.route_keys_mutex, g_handover.no_fuel_mutex,
                          g_handover.chat_mutex);
    g_handover.positions.clear();
    g_handover.route_keys.clear();
    g_handover.no_fuel.clear();
    g_handover.chat.clear();
}

}  // namespace G_WRAPPER

namespace {
void handover_dirty(std::vector<std::string>& dirty) {
    std::scoped_lock lock(g_handover.positions_mutex, g_handover.route_keys_mutex, g_handover.no_fuel_mutex,
                          g_handover.chat_mutex);
    if (!g_handover.positions.empty() || !g_handover.route_keys.empty() || !g_handover.no_fuel.empty() ||
        !g_handover.chat.empty())
        dirty.emplace_back("handover lists");
}
}  // namespace
ZL_REGISTER_RESET("handover lists", ResetLayer::Game, G_WRAPPER::ResetHandoverLists, handover_dirty)
