// The passenger car's path built on a thread of its own, started and polled
// by the update loop, stopped by a 15 s watchdog.
#include <atomic>
#include <thread>

#include "core/clock.h"
#include "core/errorlist.h"
#include "core/language.h"
#include "core/reset_registry.h"
#include "core/worker_thread.h"
#include "database/cppsqlite3.h"
#include "game/flight/game_logic.h"
#include "game/flight/objects/object_handler.h"
#include "game/flight/vehicles/route_thread.h"
#include "game/sim_services.h"

namespace {

constexpr double kWatchdogSeconds = 15.0;

// The thread's result, written by the thread before it sets done and taken
// over on the simulator thread once done is seen.
struct RouteResult {
    std::vector<TaxiNode> path;
    double length = 0.0;
    double stop_distance = 0.0;
    double target_lat = 0.0;
    double target_lon = 0.0;
    bool found = false;
    bool pending = false;
};

struct RouteThreadState {
    std::thread thread;
    std::atomic<bool> running{false};
    std::atomic<bool> stop{false};
    std::atomic<bool> done{false};
    RouteResult result;
};

RouteThreadState& rt() {
    static RouteThreadState s;
    return s;
}

// A calculation still running is told to stop and joined; its result is dropped.
void reset_route_thread() {
    RouteThreadState& s = rt();
    s.stop = true;
    if (s.thread.joinable()) s.thread.join();
    s.thread = std::thread();
    s.running = false;
    s.stop = false;
    s.done = false;
    s.result = RouteResult{};
}

// The thread reports its failures only to the debug output and the error log.
void CalcWayToDriveThread(GameLogic* game, RouteInputs inputs, XString icao, XString runway, bool waitNode) {
    // Its reads give up once told to stop: the simulator thread joins it.
    const ThreadDbStop dbStop(&rt().stop);
    std::vector<TaxiNode> path;
    double length = 0.0;
    double stopDistance = 0.0;
    bool found = false;
    try {
        GameLogic temporary(true);
        temporary.plane_local = true;
        found = Seam<RouteBuilderPort>::Get().Build(temporary, game, inputs, icao, runway, waitNode, path, length,
                                                    stopDistance);
    } catch (const ErrorList& e) {
        G_WRAPPER::DebugMessage(e.GetErrorText());
        found = false;
    } catch (...) {
        const XString text = global_get_text(1) + "CalcWayToDriveThread(...)";
        G_WRAPPER::DebugMessage(text);
        ErrorList logged(1911260843u, text);
        found = false;
    }
    (void)game;
    RouteResult& r = rt().result;
    r.path = std::move(path);
    r.length = length;
    r.stop_distance = stopDistance;
    // The car drives to where the aircraft stood when the calculation started.
    r.target_lat = inputs.position.latitude;
    r.target_lon = inputs.position.longitude;
    r.found = found;
    r.pending = true;
    rt().done = true;
}

}  // namespace

bool GameLogic::StopRequested() const { return route_owner && rt().stop.load(); }

bool GameLogic::IsRouteCalcDone() {
    if (!rt().done.load()) return false;
    TakePendingRoute();
    return true;
}

void GameLogic::TakePendingRoute() {
    RouteResult& r = rt().result;
    if (!r.pending) return;
    r.pending = false;
    car_target_lat = r.target_lat;
    car_target_lon = r.target_lon;
    TakeRoute(r.path, r.length, r.stop_distance, r.found);
}

bool GameLogic::IsRouteCalcRunning() const { return rt().running.load(); }

bool GameLogic::IsRouteCalcPending() { return rt().running.load() && !rt().done.load() && !rt().stop.load(); }

void GameLogic::TakeRoute(std::vector<TaxiNode>& path, double length, double stopDistance, bool found) {
    car_path = std::move(path);
    car_path_length = length;
    car_driven = 0.0;
    for (TaxiNode* n : {&car_pos_node, &car_next_node}) {
        const XString name = n->tr_bez, size = n->tr_size;
        *n = TaxiNode();
        n->tr_bez = name;
        n->tr_size = size;
    }
    stop_distance = stopDistance;
    car_node_index = 0;
    car_heading = 0.0;
    car_speed = 35.0;
    car_prev_node = TaxiNode();
    route_found = found;
}

void GameLogic::CalcWayToDrive(XString icao, XString runway, bool waitNode) {
    RouteThreadState& s = rt();
    if (s.running) {
        // A finished route waits to be read: only a calculation still under
        // way can hang.
        if (s.done) return;
        const double seconds = static_cast<double>(zclock::SteadyNs() - route_start_ns) / 1e9;
        if (seconds < kWatchdogSeconds) return;
        s.stop = true;
        ErrorList logged(2101151330u,
                         global_get_text(1) + "Route calculation has taken too long! Closing thread.");
        EndCalcWayToDrive();
        return;
    }
    if (s.stop || s.done) return;
    event_log_write("Start CalcWayToDriveThread ... ");
    route_found = false;
    s.stop = false;
    s.done = false;
    s.running = true;
    RouteInputs inputs = CaptureRouteInputs();
    s.thread = StartWorkerThread(CalcWayToDriveThread, this, std::move(inputs), std::move(icao),
                                 std::move(runway), waitNode);
    route_start_ns = zclock::SteadyNs();
}

void GameLogic::EndCalcWayToDrive() {
    RouteThreadState& s = rt();
    if (!s.running) return;
    s.stop = true;
    if (s.thread.joinable()) {
        event_log_write("End CalcWayToDriveThread ... ");
        s.thread.join();
        s.thread = std::thread();
        TakePendingRoute();
        s.running = false;
        s.stop = false;
        s.done = false;
    }
}

void GameLogic::ResetRouteState() {
    route_owner = nullptr;
    route_found = false;
}

bool GameLogic::CalcWayToDriveNow(bool emergency, XString icao, XString runway, bool waitNode) {
    car_path.clear();
    std::vector<TaxiNode> path;
    double length = 0.0;
    double stopDistance = 0.0;
    const bool ok = BuildVehiclePath(nullptr, emergency, std::move(icao), std::move(runway), waitNode, path, length,
                                     stopDistance);
    if (ok) car_path = std::move(path);
    return ok;
}

// The emergency request's cancel: a calculation still running stops and its
// result is dropped, and the cars and emergency vehicles leave the scene.
void GameLogic::ResetVehicleRoutes() {
    reset_route_thread();
    car_path.clear();
    ResetRouteState();
    if (car_spawned) {
        car_moving = false;
        car_speed = 0.0;
        car_spawned = false;
    }
    if (object_handler) object_handler->RemoveGroup("MovingCar");
    RemoveEmergencyVehicles();
}

namespace {
void route_thread_dirty(std::vector<std::string>& dirty) {
    RouteThreadState& s = rt();
    if (s.thread.joinable() || s.running || s.stop || s.done || s.result.pending) dirty.emplace_back("route thread");
}
}  // namespace
ZL_REGISTER_RESET("vehicle routes", ResetLayer::GameParts, reset_route_thread, route_thread_dirty)
