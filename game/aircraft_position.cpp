#include "game/aircraft_position.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "core/reset_registry.h"

namespace {

// Two slots, each guarded by its own sequence number (odd while written).
// A writer fills the slot that is not published and then publishes it, so a
// reader never meets a write in progress on the slot it was handed; it reads
// again only when two writes passed while it read, and then takes the newer
// slot. Readers take no lock and never wait for a writer.
struct Slot {
    std::atomic<uint64_t> sequence{0};
    std::atomic<double> latitude{0.0};
    std::atomic<double> longitude{0.0};
    std::atomic<double> heading{0.0};
};

struct PositionState {
    Slot slots[2];
    std::atomic<unsigned> published{0};
    std::mutex writer;  // one writer at a time; readers never take it
};
PositionState g_position;

// Caller holds g_position.writer.
void Write(const G_WRAPPER::AircraftPosition& p) {
    const unsigned next = 1u - g_position.published.load(std::memory_order_relaxed);
    Slot& s = g_position.slots[next];
    const uint64_t seq = s.sequence.load(std::memory_order_relaxed);
    s.sequence.store(seq + 1, std::memory_order_relaxed);
    // Release stores: a reader that sees any new field also sees the odd number.
    s.latitude.store(p.latitude, std::memory_order_release);
    s.longitude.store(p.longitude, std::memory_order_release);
    s.heading.store(p.heading, std::memory_order_release);
    s.sequence.store(seq + 2, std::memory_order_release);
    g_position.published.store(next, std::memory_order_release);
}

}  // namespace

namespace G_WRAPPER {

AircraftPosition CurrentAircraftPosition() {
    for (;;) {
        const Slot& s = g_position.slots[g_position.published.load(std::memory_order_acquire)];
        const uint64_t before = s.sequence.load(std::memory_order_acquire);
        if (before % 2 != 0) continue;  // lapped by two writes: take the newer slot
        AircraftPosition p;
        p.latitude = s.latitude.load(std::memory_order_acquire);
        p.longitude = s.longitude.load(std::memory_order_acquire);
        p.heading = s.heading.load(std::memory_order_acquire);
        if (s.sequence.load(std::memory_order_relaxed) == before) return p;
    }
}

void SetAircraftPosition(const AircraftPosition& position) {
    std::lock_guard<std::mutex> lock(g_position.writer);
    Write(position);
}

void TrySetAircraftPosition(const AircraftPosition& position) {
    std::unique_lock<std::mutex> lock(g_position.writer, std::try_to_lock);
    if (lock.owns_lock()) Write(position);
}

void ResetAircraftPositionState() { SetAircraftPosition(AircraftPosition{}); }

}  // namespace G_WRAPPER

namespace {
void position_dirty(std::vector<std::string>& dirty) {
    CheckPristine(dirty, "aircraft position", G_WRAPPER::CurrentAircraftPosition());
}
}  // namespace
ZL_REGISTER_RESET("aircraft position", ResetLayer::Game, G_WRAPPER::ResetAircraftPositionState, position_dirty)
