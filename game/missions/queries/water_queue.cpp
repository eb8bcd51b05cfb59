// Water-test requests from the generator's worker to the simulator thread.
#include "game/missions/queries/water_queue.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "core/reset_registry.h"
#include "game/flight_loops.h"
#include "game/shell_link.h"

namespace waterqueue {

namespace {

struct Request {
    double lat = 0.0;
    double lon = 0.0;
    bool answered = false;
    bool water = false;
};

struct State {
    std::mutex mutex;
    std::condition_variable answered;
    std::deque<std::shared_ptr<Request>> pending;
    std::thread::id sim_thread;
    bool running = false;
    int probes = 0;
};

State& state() {
    static State s;
    return s;
}

// How often a waiting worker looks at its stop flag.
constexpr std::chrono::milliseconds kStopCheck{50};

// Every pending point is answered "land".
void AnswerAllLand(State& s) {
    for (const auto& r : s.pending) r->answered = true;
    s.pending.clear();
    s.answered.notify_all();
}

float ProbeLoop(float, float, int, void*) {
    State& s = state();
    std::vector<std::shared_ptr<Request>> batch;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        batch.assign(s.pending.begin(), s.pending.end());
        s.pending.clear();
    }
    for (const auto& r : batch) r->water = Seam<ShellSimData>::Get().IsWaterAt(r->lat, r->lon);
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        for (const auto& r : batch) r->answered = true;
        s.probes += static_cast<int>(batch.size());
    }
    s.answered.notify_all();
    return -1.0f;  // every frame
}

}  // namespace

void Start() {
    State& s = state();
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        s.sim_thread = std::this_thread::get_id();
        s.running = true;
    }
    G_WRAPPER::RegisterFlightLoop(&ProbeLoop, -1.0f, nullptr);
}

void Stop() {
    G_WRAPPER::UnregisterFlightLoop(&ProbeLoop, nullptr);
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.running = false;
    AnswerAllLand(s);
}

void Reset() {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.running = false;
    AnswerAllLand(s);
    s.sim_thread = std::thread::id();
    s.probes = 0;
}

bool IsWater(double lat, double lon, const std::function<bool()>& stopRequested) {
    State& s = state();
    std::unique_lock<std::mutex> lock(s.mutex);
    if (s.sim_thread == std::this_thread::get_id()) {
        lock.unlock();
        return Seam<ShellSimData>::Get().IsWaterAt(lat, lon);
    }
    if (!s.running) return false;
    auto request = std::make_shared<Request>();
    request->lat = lat;
    request->lon = lon;
    s.pending.push_back(request);
    while (!request->answered) {
        if (stopRequested && stopRequested()) return false;
        s.answered.wait_for(lock, kStopCheck);
    }
    return request->water;
}

missionquery::WaterTest Test(std::function<bool()> stopRequested) {
    return [stop = std::move(stopRequested)](double lat, double lon) { return IsWater(lat, lon, stop); };
}

int ProbeCount() {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.probes;
}

int PendingCount() {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return static_cast<int>(s.pending.size());
}

}  // namespace waterqueue

namespace {
void water_dirty(std::vector<std::string>& dirty) {
    waterqueue::State& s = waterqueue::state();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.running || !s.pending.empty() || s.sim_thread != std::thread::id() || s.probes != 0)
        dirty.emplace_back("water probes");
}
}  // namespace
ZL_REGISTER_RESET("water queue", ResetLayer::GameParts, waterqueue::Reset, water_dirty)
