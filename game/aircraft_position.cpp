#include "game/aircraft_position.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "core/reset_registry.h"

namespace {

// Two slots; write number n goes to slot n % 2, whose sequence reads 2n - 1
// while it is written and 2n once it is whole; then n is published. A reader
// takes the published number's slot and keeps what it read only if that slot
// still holds that number, so it gets exactly a published position: whole,
// and never older than one it got before. The writer never writes the slot
// of the published number, so a reader reads again only when two writes
// passed meanwhile, and then finds a newer whole slot. Readers take no lock
// and never wait for a writer.
struct Slot {
    std::atomic<uint64_t> sequence{0};
    std::atomic<double> latitude{0.0};
    std::atomic<double> longitude{0.0};
    std::atomic<double> heading{0.0};
};

struct PositionState {
    Slot slots[2];
    std::atomic<uint64_t> published{0};
    std::mutex writer;  // one writer at a time; readers never take it
};
PositionState g_position;

// Caller holds g_position.writer.
void Write(const G_WRAPPER::AircraftPosition& p) {
    const uint64_t n = g_position.published.load(std::memory_order_relaxed) + 1;
    Slot& s = g_position.slots[n % 2];
    s.sequence.store(2 * n - 1, std::memory_order_relaxed);
    // Release stores: a reader that sees any new field also sees the odd number.
    s.latitude.store(p.latitude, std::memory_order_release);
    s.longitude.store(p.longitude, std::memory_order_release);
    s.heading.store(p.heading, std::memory_order_release);
    s.sequence.store(2 * n, std::memory_order_release);
    g_position.published.store(n, std::memory_order_release);
}

}  // namespace

namespace G_WRAPPER {

AircraftPosition CurrentAircraftPosition() {
    for (;;) {
        const uint64_t n = g_position.published.load(std::memory_order_acquire);
        const Slot& s = g_position.slots[n % 2];
        if (s.sequence.load(std::memory_order_acquire) != 2 * n) continue;  // overwritten since: newer one published
        AircraftPosition p;
        p.latitude = s.latitude.load(std::memory_order_acquire);
        p.longitude = s.longitude.load(std::memory_order_acquire);
        p.heading = s.heading.load(std::memory_order_acquire);
        if (s.sequence.load(std::memory_order_relaxed) == 2 * n) return p;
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
