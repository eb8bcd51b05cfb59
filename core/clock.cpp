#include "core/clock.h"

#include <atomic>
#include <chrono>
#include <ctime>
#include <mutex>
#include <thread>

namespace zclock {
namespace {
// The clocks tests pin (UseSystemClocks lets them run again).
struct ClockPins {
    std::atomic<bool> wall_pinned{false};
    std::atomic<int64_t> wall_value{0};
    std::atomic<bool> steady_pinned{false};
    std::atomic<int64_t> steady_value{0};
};

ClockPins g_pins;

std::mutex g_pause_mutex;
std::function<void(int64_t)> g_pause_hook;
}  // namespace

int64_t WallSeconds() {
    if (g_pins.wall_pinned.load(std::memory_order_acquire)) return g_pins.wall_value.load();
    return static_cast<int64_t>(std::time(nullptr));
}

int64_t WallMilliseconds() {
    if (g_pins.wall_pinned.load(std::memory_order_acquire)) return g_pins.wall_value.load() * 1000;
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

int64_t SteadyNs() {
    if (g_pins.steady_pinned.load(std::memory_order_acquire)) return g_pins.steady_value.load();
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

double SteadySeconds() { return static_cast<double>(SteadyNs()) / 1e9; }

void PauseNs(int64_t ns) {
    std::function<void(int64_t)> hook;
    {
        std::lock_guard<std::mutex> lock(g_pause_mutex);
        hook = g_pause_hook;
    }
    if (hook) hook(ns);
    if (ns <= 0) return;
    if (g_pins.steady_pinned.load(std::memory_order_acquire)) {
        g_pins.steady_value.fetch_add(ns);
        return;
    }
    std::this_thread::sleep_for(std::chrono::nanoseconds(ns));
}

void SetPauseHookForTest(std::function<void(int64_t ns)> hook) {
    std::lock_guard<std::mutex> lock(g_pause_mutex);
    g_pause_hook = std::move(hook);
}

void SetWallSecondsForTest(int64_t seconds) {
    g_pins.wall_value.store(seconds);
    g_pins.wall_pinned.store(true, std::memory_order_release);
}

void AdvanceWallSecondsForTest(int64_t seconds) {
    if (!g_pins.wall_pinned.load()) SetWallSecondsForTest(WallSeconds());
    g_pins.wall_value.fetch_add(seconds);
}

void SetSteadyNsForTest(int64_t ns) {
    g_pins.steady_value.store(ns);
    g_pins.steady_pinned.store(true, std::memory_order_release);
}

void AdvanceSteadyNsForTest(int64_t ns) {
    if (!g_pins.steady_pinned.load()) SetSteadyNsForTest(SteadyNs());
    g_pins.steady_value.fetch_add(ns);
}

void UseSystemClocks() {
    g_pins.wall_pinned.store(false);
    g_pins.steady_pinned.store(false);
    SetPauseHookForTest(nullptr);
}

}  // namespace zclock
