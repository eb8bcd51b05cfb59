// The passenger car or bus driving its path to the aircraft and back.
#include <cmath>

#include "core/errorlist.h"
#include "core/geo.h"
#include "game/flight/game_logic.h"
#include "game/flight/vehicles/turn_steps.h"
#include "game/shell_link.h"
#include "game/sim_services.h"

namespace {

constexpr double kTopSpeed = 35.0;

}  // namespace

bool GameLogic::StepCar(float seconds, TaxiNode& position, double& heading) {
    const double step = static_cast<double>(seconds) * car_speed * 1000.0 / 3600.0;
    if (std::fabs(car_x) < 0.0001 && std::fabs(car_y) < 0.0001 && std::fabs(car_z) < 0.0001) {
        G_WRAPPER::WorldToLocal(position.tr_lat, position.tr_lon, &car_x, &car_y, &car_z);
    } else {
        G_WRAPPER::LocalToWorld(car_x, car_y, car_z, &position.tr_lat, &position.tr_lon);
    }
    const double d = global_get_distance(position.tr_lat, position.tr_lon, car_next_node.tr_lat, car_next_node.tr_lon);
    bool result = true;
    if (d <= 0.01 && !car_final_leg) {
        result = false;
    } else {
        const double b = global_get_bearing(position.tr_lat, position.tr_lon, car_next_node.tr_lat,
                                            car_next_node.tr_lon);
        if (static_cast<int>(heading) == static_cast<int>(b) || std::fabs(heading - b) <= 1.0) {
            if (car_speed < kTopSpeed) car_speed += 2.0;
            heading = b;
        } else {
            double tx = car_x + std::sin(global_deg_to_rad(heading)) * step;
            double tz = car_z - std::cos(global_deg_to_rad(heading)) * step;
            double tLat = 0.0, tLon = 0.0;
            G_WRAPPER::LocalToWorld(tx, car_y, tz, &tLat, &tLon);
            const double s = global_get_distance(position.tr_lat, position.tr_lon, tLat, tLon);
            const double m = std::min(d, car_turn_span);
            // A span of 0 (the car on its node) would make the turn infinite: no turn then.
            const double turn = (s == 0.0 || m == 0.0) ? 0.0 : std::fabs(b - heading) * s / m;
            if (turn > 0.5 && car_speed > 5.0) {
                car_speed -= 0.5;
            } else if (turn <= 0.5 && car_speed < kTopSpeed) {
                car_speed += 0.5;
            }
            if (car_speed == kTopSpeed) {
                car_turn_span = static_cast<double>(0.008f);
            } else if (car_speed > 17.5 && car_speed < kTopSpeed) {
                car_turn_span = static_cast<double>(0.006f);
            } else if (car_speed < 8.0) {
                car_turn_span = static_cast<double>(0.002f);
            }
            const int from = static_cast<int>(heading);
            const int to = static_cast<int>(b);
            const int right = vehicles::CountTurnSteps(from, to, true, 2106011753u);
            const int left = vehicles::CountTurnSteps(from, to, false, 2106011754u);
            global_add_heading(heading, right > left ? -turn : turn);
        }
        if (heading > 360.0 || heading < 0.0) {
            heading = b;
            return false;
        }
    }
    car_x += std::sin(global_deg_to_rad(heading)) * step;
    car_z -= std::cos(global_deg_to_rad(heading)) * step;
    G_WRAPPER::LocalToWorld(car_x, car_y, car_z, &car_lat, &car_lon);
    return result;
}

bool GameLogic::IsCarPlaced() const {
    if (car_moving) return true;
    if (!car_spawned || !object_handler) return false;
    for (const ObjectGroup& g : object_handler->groups)
        if (g.name == "MovingCar") return true;
    return false;
}

bool GameLogic::NextCarNode() {
    if (!object_handler) return false;
    const size_t n = car_path.size();
    // Counted from the end (from 1) while coming, from the front while returning.
    const bool valid = car_returning ? car_node_index < n : (car_node_index >= 1 && car_node_index <= n);
    if (valid) {
        const size_t i = car_returning ? car_node_index : n - car_node_index;
        if ((car_returning ? car_node_index + 1 : car_node_index) == n) car_final_leg = true;
        car_prev_node = car_next_node;
        car_next_node = car_path[i];
        return true;
    }
    car_node_index = 0;
    return false;
}

void GameLogic::MoveCar() {
    const TaxiNode before = car_pos_node;
    bool arrived = false;
    if (!car_returning)
        arrived = global_get_distance(car_pos_node.tr_lat, car_pos_node.tr_lon, car_target_lat, car_target_lon) <=
                  stop_distance / 1000.0;
    const bool driving = StepCar(frame_time, car_pos_node, car_heading);
    if (driving && !arrived) {
        car_driven += global_get_distance(before.tr_lat, before.tr_lon, car_pos_node.tr_lat, car_pos_node.tr_lon);
        if (object_handler) {
            car_y = G_WRAPPER::GetTerrainHeight(car_x, car_y, car_z);
            object_handler->PlaceMovingCar(car_x, car_y, car_z, car_heading, car_object_is_bus, car_speed);
        }
        return;
    }
    if (arrived && !car_returning) {
        const size_t keep = std::min<size_t>(car_node_index, car_path.size());
        car_path.erase(car_path.begin(), car_path.end() - static_cast<std::ptrdiff_t>(keep));
    }
    ++car_node_index;
    if (NextCarNode()) return;
    car_node_index = 0;
    car_moving = false;
    car_speed = 0.0;
    if (!car_returning) {
        if (object_handler) {
            car_y = G_WRAPPER::GetTerrainHeight(car_x, car_y, car_z);
            object_handler->PlaceMovingCar(car_x, car_y, car_z, car_heading, car_object_is_bus, 0.0);
        }
        if (state == flight_state::kPassengerCarSent || state == flight_state::kPassengerCarDriving)
            state = flight_state::kBoarding;
        car_final_leg = false;
        if (car_path.size() > 3) {
            bool removed = false;
            while (!car_path.empty() && car_path.front().tr_bez == "#FinalNode" &&
                   global_get_distance(car_path.front().tr_lat, car_path.front().tr_lon, car_pos_node.tr_lat,
                                       car_pos_node.tr_lon) < stop_distance / 1000.0) {
                car_path.erase(car_path.begin());
                removed = true;
            }
            if (removed && !car_path.empty()) {
                TaxiNode back;
                const G_WRAPPER::AircraftPosition plane = G_WRAPPER::CurrentAircraftPosition();
                const double course = global_get_bearing(car_pos_node.tr_lat, car_pos_node.tr_lon, plane.latitude,
                                                         plane.longitude);
                OffsetNode(back, course, -90.0, 10.0, car_pos_node.tr_lat, car_pos_node.tr_lon);
                back.tr_bez = "#ReturnNode";
                car_path.insert(car_path.begin(), back);
            }
        }
    } else {
        if (object_handler) object_handler->RemoveGroup("MovingCar");
        Seam<ShellCamera>::Get().DestroyCamWindow();
        car_spawned = false;
    }
}

bool GameLogic::StartCar(bool returning) {
    if (!object_handler || car_path.empty()) return true;
    if (mission_type == 0) {
        GetMaxWeight();
        object_handler->SetPaxData(mission_type, passenger_count, static_cast<int32_t>(target_payload));
    }
    car_returning = returning;
    // Every trip starts with nodes ahead; the last return may have left it set.
    car_final_leg = false;
    if (returning) {
        if (car_node_index >= car_path.size()) return true;
        const TaxiNode next = car_path[car_node_index];
        car_next_node = next;
        if (std::fabs(car_heading) < 0.0001 && PositionDiffers(next, car_prev_node))
            car_heading = global_get_bearing(car_pos_node.tr_lat, car_pos_node.tr_lon, next.tr_lat, next.tr_lon);
        car_prev_node = next;
        return true;
    }
    if (std::fabs(car_pos_node.tr_lat) < 0.0001 && std::fabs(car_pos_node.tr_lon) < 0.0001) {
        car_pos_node = car_path.back();
        // The car's local position starts at its spawn node: StepCar drives
        // on from car_x/car_z once they are set.
        double y = 0.0;
        G_WRAPPER::WorldToLocal(car_pos_node.tr_lat, car_pos_node.tr_lon, &car_x, &y, &car_z);
        car_y = G_WRAPPER::GetTerrainHeight(car_x, y, car_z);
        object_handler->PlaceMovingCar(car_x, car_y, car_z, car_heading, car_object_is_bus, car_speed);
        for (const ObjectGroup& g : object_handler->groups) {
            if (g.name != "MovingCar") continue;
            for (const PlacedObject& o : g.objects)
                if (o.instance) car_spawned = true;
        }
    }
    const size_t n = car_path.size();
    if (car_node_index < 1 || car_node_index > n) return true;
    const TaxiNode next = car_path[n - car_node_index];
    car_next_node = next;
    if (std::fabs(car_heading) < 0.0001 && PositionDiffers(next, car_prev_node))
        car_heading = global_get_bearing(car_pos_node.tr_lat, car_pos_node.tr_lon, next.tr_lat, next.tr_lon);
    car_prev_node = next;
    return true;
}
