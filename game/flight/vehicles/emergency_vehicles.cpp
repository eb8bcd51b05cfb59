// The emergency vehicles: they leave one after another with sirens, drive to
// a runway end or to the aircraft, park side by side, drive on to the
// aircraft once it has landed and are removed after five minutes.
#include <algorithm>
#include <cmath>

#include "core/clock.h"
#include "core/errorlist.h"
#include "core/geo.h"
#include "core/random.h"
#include "game/flight/game_logic.h"
#include "game/flight/vehicles/turn_steps.h"
#include "game/flight/vehicles/taxi_network.h"
#include "game/shell_link.h"
#include "game/sim_services.h"

namespace {

constexpr double kSceneSeconds = 300.0;
constexpr float kTopSpeed = 35.0f;
constexpr double kHornSeconds = 5.0;

const float kDepartureGaps[] = {10.0f, 8.0f, 6.5f, 7.5f, 8.2f};
const char* const kSirens[] = {"siren1.wav", "siren2.wav", "siren3.wav", "siren4_long.wav", "small_siren.wav"};

bool EmptyName(const XString& s) { return s.empty() || (s.size() == 1 && s[0] == '\0'); }

bool AtZero(double lat, double lon) { return std::fabs(lat) < 0.0001 && std::fabs(lon) < 0.0001; }

// The siren of a vehicle at its place, as the car's engine sound.
void PlaySiren(const PlacedObject& v, bool driving) {
    const Int_3FPOINT at(static_cast<float>(v.last_x), static_cast<float>(v.last_y), static_cast<float>(v.last_z));
    G_WRAPPER::PlaySoundAt(at, false, v.sound_file, false, driving ? 0.5 : 0.0, 0.0, true, v.speed, 0, false, false,
                           false);
}

// The emergency path, built on the game object itself. The car on its way
// keeps its path, final leg and stop distance.
bool BuildEmergencyPath(GameLogic& g, const XString& icao, const XString& runway, bool waitNode) {
    if (!g.IsFastLoopNeeded()) g.car_path.clear();
    const bool finalLeg = g.car_final_leg;
    const double carStop = g.stop_distance;
    std::vector<TaxiNode> unused;
    double length = 0.0, stop = 0.0;
    const bool built = g.BuildVehiclePath(nullptr, true, icao, runway, waitNode, unused, length, stop);
    g.car_final_leg = finalLeg;
    g.stop_distance = carStop;
    return built;
}

}  // namespace

bool GameLogic::IsFastLoopNeeded() const { return parachutes_active || IsCarPlaced(); }

bool GameLogic::ToggleEmergencyScene(const XString& icao, const XString& runway) {
    departed_count = 0;
    parking_offset = 0.0;
    if (emergency_active) {
        emergency_vehicles.clear();
        emergency_park_points.clear();
        emergency_path.clear();
        if (object_handler) object_handler->RemoveEmergencyScene();
        emergency_active = false;
        return true;
    }
    emergency_elapsed = 0.0;
    emergency_vehicles.clear();
    emergency_park_points.clear();
    emergency_path.clear();
    emergency_hold = false;
    wait_for_landing = false;
    ObjectHandler* handler = EnsureObjectHandler();
    handler->RemoveEmergencyScene();
    bool started = handler->SpawnEmergencyObjects(emergency_vehicles);
    if (started) started = BuildEmergencyPath(*this, icao, runway, false);
    if (started) {
        emergency_park_points.assign(emergency_vehicles.size(), TaxiNode());
        emergency_active = true;
        Seam<ShellGameLoop>::Get().StartGameLoop();
        return true;
    }
    emergency_vehicles.clear();
    handler->RemoveEmergencyScene();
    emergency_active = false;
    // The car and the parachutists still need the fast loop.
    if (!IsFastLoopNeeded()) Seam<ShellGameLoop>::Get().StopGameLoop();
    return false;
}

void GameLogic::TickEmergencyScene() {
    if (wait_for_landing) {
        if (!G_WRAPPER::IsAirborne() && emergency_hold) {
            wait_for_landing = false;
            emergency_hold = false;
            if (BuildEmergencyPath(*this, "", "", true)) {
                // They leave again, one after another, from the wait node to the aircraft.
                // The row starts anew: without this reset the second departure would
                // go on counting and park them all on one side (+13 to +65 m).
                departed_count = 0;
                for (PlacedObject& v : emergency_vehicles) {
                    v.arrived = v.started = v.final_leg = 0;
                    v.returning = 1;
                    v.node_index = 0;
                    v.prev_node = TaxiNode();
                    v.next_node = TaxiNode();
                }
                emergency_park_points.assign(emergency_vehicles.size(), TaxiNode());
            }
        }
    } else {
        emergency_elapsed += frame_time;
    }
    if (emergency_elapsed >= kSceneSeconds) {
        RemoveEmergencyVehicles();
    } else {
        MoveEmergencyVehicles();
    }
}

void GameLogic::MoveEmergencyVehicles() {
    const int64_t now = zclock::SteadyNs();
    if (emergency_park_points.size() != emergency_vehicles.size())
        emergency_park_points.resize(emergency_vehicles.size());
    for (size_t i = 0; i < emergency_vehicles.size(); ++i) {
        PlacedObject& v = emergency_vehicles[i];
        if (v.arrived) continue;
        if (!v.started) {
            const int r = global_get_random(0, 4);
            if (static_cast<double>(now - last_departure_ns) / 1e9 < static_cast<double>(kDepartureGaps[r])) continue;
            last_departure_ns = now;
            if (departed_count == 0) {
                parking_offset = -0.015;
            } else if (departed_count == 1) {
                parking_offset = 0.0;
            } else if (departed_count == 2) {
                parking_offset = 0.015;
            } else {
                parking_offset += 0.013;
            }
            ++departed_count;
            v.lateral_offset = parking_offset;
            v.started = 1;
            if (EmptyName(v.sound_file)) v.sound_file = kSirens[r];
            StartEmergencyVehicle(v, v.returning != 0);
        }

        bool held = false;
        if (wait_for_landing && IsOnAirportNear(v.lat, v.lon)) {
            emergency_hold = true;
            held = true;
        }
        // On the last stretch a vehicle stops short of its own place in the row.
        const TaxiNode& park = emergency_park_points[i];
        const bool ownPlace = v.final_leg && !AtZero(park.tr_lat, park.tr_lon);
        const double targetLat = ownPlace ? park.tr_lat : emergency_target_lat;
        const double targetLon = ownPlace ? park.tr_lon : emergency_target_lon;
        if (global_get_distance(v.lat, v.lon, targetLat, targetLon) <= emergency_stop_distance / 1000.0) {
            emergency_hold = true;
            held = true;
        }

        const bool reached = !StepEmergencyVehicle(frame_time, v);
        if (reached || held) {
            ++v.node_index;
            if (!NextEmergencyNode(v)) {
                emergency_hold = true;
                v.last_y = G_WRAPPER::GetTerrainHeight(v.last_x, v.last_y, v.last_z);
                if (object_handler)
                    object_handler->MoveEmergencyObject(v.last_x, v.last_y, v.last_z, v.last_heading, v.speed, v);
                PlaySiren(v, false);
                v.final_leg = 0;
                v.arrived = 1;
                continue;
            }
        }
        if (!object_handler) continue;
        v.last_y = G_WRAPPER::GetTerrainHeight(v.last_x, v.last_y, v.last_z);
        object_handler->MoveEmergencyObject(v.last_x, v.last_y, v.last_z, v.last_heading, v.speed, v);
        PlaySiren(v, true);
        if (static_cast<double>(now - last_horn_ns) / 1e9 >= kHornSeconds) {
            if (global_get_random(1, 6) == 5) {
                const Int_3FPOINT at(static_cast<float>(v.last_x), static_cast<float>(v.last_y),
                                     static_cast<float>(v.last_z));
                G_WRAPPER::PlaySound(at, false, "siren_horn.wav", false, 0.0, 0.0, true, 0.0, 0, false, false, false,
                                     false);
            }
            last_horn_ns = now;
        }
    }
}

bool GameLogic::StepEmergencyVehicle(float seconds, PlacedObject& v) {
    const double step = static_cast<double>(seconds) * static_cast<double>(v.speed) * 1000.0 / 3600.0;
    if (std::fabs(v.last_x) < 0.0001 && std::fabs(v.last_y) < 0.0001 && std::fabs(v.last_z) < 0.0001) {
        G_WRAPPER::WorldToLocal(v.lat, v.lon, &v.last_x, &v.last_y, &v.last_z);
    } else {
        G_WRAPPER::LocalToWorld(v.last_x, v.last_y, v.last_z, &v.lat, &v.lon);
    }
    const double d = global_get_distance(v.lat, v.lon, v.next_node.tr_lat, v.next_node.tr_lon);
    double heading = v.last_heading;
    bool result = true;
    if (d <= 0.01 && !v.final_leg) {
        result = false;
    } else {
        const double b = global_get_bearing(v.lat, v.lon, v.next_node.tr_lat, v.next_node.tr_lon);
        if (static_cast<int>(heading) == static_cast<int>(b) || std::fabs(heading - b) <= 1.0) {
            if (v.speed < kTopSpeed) v.speed += 2.0f;
            heading = b;
        } else {
            const double tx = v.last_x + std::sin(global_deg_to_rad(heading)) * step;
            const double tz = v.last_z - std::cos(global_deg_to_rad(heading)) * step;
            double tLat = 0.0, tLon = 0.0;
            G_WRAPPER::LocalToWorld(tx, v.last_y, tz, &tLat, &tLon);
            const double s = global_get_distance(v.lat, v.lon, tLat, tLon);
            const double m = std::max(d, 0.01);
            double turn = s > 0.0 ? std::fabs(b - heading) * m / (10000.0 * s) : 0.0;
            if (turn > 360.0 || turn < -360.0) turn = 0.0;
            if (turn > 0.5) {
                if (v.speed > 10.0f) v.speed -= 0.5f;
            } else if (v.speed < kTopSpeed) {
                v.speed += 0.5f;
            }
            const int from = static_cast<int>(heading);
            const int to = static_cast<int>(b);
            const int right = vehicles::CountTurnSteps(from, to, true, 2106011755u);
            const int left = vehicles::CountTurnSteps(from, to, false, 2106011756u);
            global_add_heading(heading, right > left ? -turn : turn);
        }
    }
    v.last_heading = heading;
    v.last_x += std::sin(global_deg_to_rad(heading)) * step;
    v.last_z -= std::cos(global_deg_to_rad(heading)) * step;
    G_WRAPPER::LocalToWorld(v.last_x, v.last_y, v.last_z, &v.lat, &v.lon);
    return result;
}

bool GameLogic::NextEmergencyNode(PlacedObject& v) {
    if (!object_handler) return false;
    const size_t n = emergency_path.size();
    const size_t idx = v.node_index < 0 ? n + 1 : static_cast<size_t>(v.node_index);
    const bool returning = v.returning != 0;
    const bool valid = returning ? idx < n : (idx >= 1 && idx <= n);
    if (!valid) {
        v.node_index = 0;
        return false;
    }
    const size_t i = returning ? idx : n - idx;
    if ((returning ? idx + 1 : idx) == n) v.final_leg = 1;
    v.prev_node = v.next_node;
    TaxiNode next = emergency_path[i];
    if (next.tr_bez == "#FinalNode") {
        // Side by side: moved to the left of the way in by the lateral offset.
        double side = global_get_bearing(v.prev_node.tr_lat, v.prev_node.tr_lon, next.tr_lat, next.tr_lon);
        global_add_heading(side, -90.0);
        global_get_destination(next.tr_lat, next.tr_lon, v.lateral_offset, side, next.tr_lat, next.tr_lon);
        if (static_cast<size_t>(&v - emergency_vehicles.data()) < emergency_park_points.size()) {
            TaxiNode& park = emergency_park_points[static_cast<size_t>(&v - emergency_vehicles.data())];
            global_get_destination(emergency_target_lat, emergency_target_lon, v.lateral_offset, side, park.tr_lat,
                                   park.tr_lon);
        }
    }
    v.next_node = next;
    return true;
}

bool GameLogic::StartEmergencyVehicle(PlacedObject& v, bool returning) {
    if (!object_handler || emergency_path.empty()) return true;
    v.returning = returning ? 1 : 0;
    const size_t n = emergency_path.size();
    auto aim = [&](const TaxiNode& next) {
        v.next_node = next;
        if (std::fabs(v.last_heading) < 0.0001 && PositionDiffers(next, v.prev_node))
            v.last_heading = global_get_bearing(v.lat, v.lon, next.tr_lat, next.tr_lon);
        v.prev_node = next;
    };
    if (returning) {
        if (v.node_index < 0 || static_cast<size_t>(v.node_index) >= n) return true;
        aim(emergency_path[static_cast<size_t>(v.node_index)]);
        return true;
    }
    if (AtZero(v.lat, v.lon)) {
        v.lat = emergency_path.back().tr_lat;
        v.lon = emergency_path.back().tr_lon;
    }
    if (v.node_index < 1 || static_cast<size_t>(v.node_index) > n) return true;
    aim(emergency_path[n - static_cast<size_t>(v.node_index)]);
    return true;
}

void GameLogic::RemoveEmergencyVehicles() {
    parking_offset = 0.0;
    departed_count = 0;
    emergency_vehicles.clear();
    emergency_park_points.clear();
    emergency_path.clear();
    if (object_handler) object_handler->RemoveEmergencyScene();
    emergency_active = false;
}
