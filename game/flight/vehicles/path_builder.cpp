// The path of the ground vehicles: target node beside the aircraft, a route
// through the taxi network or beside a runway, cut to its maximum length.
#include <algorithm>
#include <cmath>

#include "core/geo.h"
#include "core/geometry.h"
#include "game/aircraft_records.h"
#include "game/airport_flight_data.h"
#include "game/airport_lookups.h"
#include "game/flight/game_logic.h"
#include "game/nearby_locations.h"
#include "game/shell_link.h"
#include "game/sim_services.h"

namespace {

constexpr double kNearKm = 4.0;

bool AtZero(double lat, double lon) { return std::fabs(lat) < 0.0001 && std::fabs(lon) < 0.0001; }

bool EmptyIcao(const XString& icao) { return icao.empty() || (icao.size() == 1 && icao[0] == '\0'); }

bool RunwayEndWithin(const airport_location& loc, double lat, double lon) {
    for (const RunwayData& r : loc.runways) {
        if (global_get_distance(lat, lon, r.rwy_lat_a, r.rwy_lon_a) <= kNearKm ||
            global_get_distance(lat, lon, r.rwy_lat_b, r.rwy_lon_b) <= kNearKm)
            return true;
    }
    return false;
}

}  // namespace

double GameLogic::StopDistanceFor(const AircraftData& plane) {
    const float w = plane.max_weight;
    if (plane.is_heli) return 15.0;
    if (w <= 480.0f) return 8.0;
    if (w > 480.0f && w < 2000.0f) return 10.0;
    if (w > 2000.0f && w < 5700.0f) return 11.0;
    if (w > 5700.0f && w < 14000.0f) return 15.0;
    if (w > 14000.0f && w < 20000.0f) return 20.0;
    if (w > 20000.0f && w < 80000.0f) return 35.0;
    return 40.0;
}

RouteInputs GameLogic::CaptureRouteInputs() {
    RouteInputs in;
    Seam<ShellAircraft>::Get().UpdatePlanePosition();
    in.aircraft = G_WRAPPER::GetActAirplane();
    in.position = G_WRAPPER::CurrentAircraftPosition();
    G_WRAPPER::GetActLocation(in.current);
    G_WRAPPER::GetLocationsNear(&in.position.latitude, &in.position.longitude, in.near, kNearKm);
    return in;
}

TaxiNode& GameLogic::OffsetNode(TaxiNode& out, double heading, double turn, double distance, double lat,
                                double lon) {
    out = TaxiNode();
    double x = 0.0, y = 0.0, z = 0.0;
    const LocalPlane plane(lat, lon);
    if (plane_local) {
        plane.ToLocal(lat, lon, x, z);
    } else {
        G_WRAPPER::WorldToLocal(lat, lon, &x, &y, &z);
    }
    if (turn != 0.0) global_add_heading(heading, -turn);
    x += std::sin(global_deg_to_rad(heading)) * distance;
    z -= std::cos(global_deg_to_rad(heading)) * distance;
    if (plane_local) {
        plane.ToWorld(x, z, out.tr_lat, out.tr_lon);
    } else {
        G_WRAPPER::LocalToWorld(x, y, z, &out.tr_lat, &out.tr_lon);
    }
    return out;
}

void GameLogic::CutPath(std::vector<TaxiNode>& path, bool emergency) {
    const double maximum = emergency ? 1.0 : static_cast<double>(0.6f);
    std::vector<TaxiNode> in = std::move(path);
    path.clear();
    if (in.size() < 2) return;
    double total = 0.0;
    TaxiNode prev;
    for (TaxiNode& node : in) {
        if (StopRequested()) return;
        const double seg = (prev.tr_lat != 0.0 && prev.tr_lon != 0.0)
                               ? global_get_distance(prev.tr_lat, prev.tr_lon, node.tr_lat, node.tr_lon)
                               : 0.0;
        total += seg;
        if (total <= maximum) {
            node.route_value_1 = seg;
            path.push_back(node);
            prev = node;
            continue;
        }
        TaxiNode end;
        const double over = total - maximum;
        const double course = global_get_bearing(prev.tr_lat, prev.tr_lon, node.tr_lat, node.tr_lon);
        global_get_destination(prev.tr_lat, prev.tr_lon, over, course, end.tr_lat, end.tr_lon);
        end.route_value_1 = global_get_distance(prev.tr_lat, prev.tr_lon, end.tr_lat, end.tr_lon);
        path.push_back(end);
        return;
    }
}

bool GameLogic::BuildVehiclePath(GameLogic* owner, bool emergency, XString icao, XString runway, bool waitNode,
                                 std::vector<TaxiNode>& path, double& length, double& stopDistanceOut,
                                 const RouteInputs* inputs) {
    route_owner = owner;
    stopDistanceOut = 0.0;
    // A failure of the location database while the airport loads is a path
    // not made, as any other failure here.
    try {
        RouteInputs captured;
        if (!inputs) {
            captured = CaptureRouteInputs();
            inputs = &captured;
        }
        aircraft = inputs->aircraft;
        route_position = inputs->position;
        near_airports = inputs->near;
        car_final_leg = false;
        length = 0.0;
        stop_distance = 10.0;
        if (emergency) {
            emergency_stop_distance = 18.0;
            stopDistanceOut = 10.0;
        } else {
            stop_distance = StopDistanceFor(aircraft);
            stopDistanceOut = stop_distance;
        }
        const double offset = stop_distance / 1000.0;
        const double planeLat = route_position.latitude;
        const double planeLon = route_position.longitude;
        const double planeHeading = route_position.heading;

        airport_location airport;
        if (!EmptyIcao(icao)) {
            airport.icao_nr = icao;
            if (!G_WRAPPER::SetIcaoData(airport, true, true)) return false;
        } else {
            airport = inputs->current;
        }
        if (EmptyIcao(icao) && (global_get_distance(planeLat, planeLon, airport.latitude, airport.longitude) >
                                    kNearKm ||
                                airport.taxi_nodes.empty())) {
            const airport_location* pick = nullptr;
            for (const airport_location& a : inputs->near) {
                if (global_get_distance(planeLat, planeLon, a.latitude, a.longitude) <= kNearKm) {
                    pick = &a;
                    break;
                }
            }
            if (!pick) {
                for (const airport_location& a : inputs->near) {
                    if (RunwayEndWithin(a, planeLat, planeLon)) {
                        pick = &a;
                        break;
                    }
                }
            }
            if (pick) airport = *pick;
        }

        std::vector<TaxiNode> routeList;
        bool runwayRoute = false;
        if (airport.taxi_nodes.empty()) {
            if (emergency) return false;
            airport.taxi_nodes.clear();
            if (!BuildRunwaySidePath(airport.taxi_nodes)) return false;
            routeList = airport.taxi_nodes;
            runwayRoute = true;
        }

        if (!emergency) {
            path.clear();
            for (TaxiNode* n : {&car_pos_node, &car_next_node}) {
                const XString name = n->tr_bez, size = n->tr_size;
                *n = TaxiNode();
                n->tr_bez = name;
                n->tr_size = size;
            }
            car_prev_node = TaxiNode();
            car_x = car_y = car_z = 0.0;
            car_heading = 0.0;
            car_node_index = 0;
            car_driven = 0.0;
            car_path_length = 0.0;
            car_speed = 35.0;
        } else {
            emergency_path.clear();
        }

        TaxiNode target;
        double refLat = planeLat, refLon = planeLon;
        if (!emergency) {
            car_target_lat = planeLat;
            car_target_lon = planeLon;
            OffsetNode(target, planeHeading, 90.0, offset, refLat, refLon);
        } else if (waitNode) {
            TaxiNode wait;
            OffsetNode(wait, planeHeading, 0.0, offset, emergency_target_lat, emergency_target_lon);
            wait.tr_bez = "#WaitNode";
            parking_offset = 0.0;
            emergency_path.assign(1, wait);
            emergency_target_lat = planeLat;
            emergency_target_lon = planeLon;
            OffsetNode(target, planeHeading, 0.0, offset, planeLat, planeLon);
            target.tr_bez = "#FinalNode";
            emergency_path.push_back(target);
            wait_for_landing = false;
            return true;
        } else if (!G_WRAPPER::IsAirborne() &&
                   global_get_distance(planeLat, planeLon, airport.latitude, airport.longitude) <= 5.0) {
            emergency_target_lat = planeLat;
            emergency_target_lon = planeLon;
            OffsetNode(target, planeHeading, 0.0, offset, refLat, refLon);
        } else {
            const RunwayData* rwy = nullptr;
            for (const RunwayData& r : airport.runways) {
                if (r.rwy_bez == runway) {
                    rwy = &r;
                    break;
                }
            }
            if (!rwy) return false;
            refLat = emergency_target_lat = rwy->rwy_lat_a;
            refLon = emergency_target_lon = rwy->rwy_lon_a;
            wait_for_landing = true;
            OffsetNode(target, planeHeading, 0.0, offset, refLat, refLon);
        }
        target.tr_bez = "#FinalNode";

        TaxiNode start;
        if (!runwayRoute) {
            if (!ChooseTaxiRoute(start, target, airport, routeList)) {
                if (emergency || StopRequested()) return false;
                airport.taxi_nodes.clear();
                if (!BuildRunwaySidePath(airport.taxi_nodes)) return false;
                routeList = airport.taxi_nodes;
                runwayRoute = true;
            }
        }
        if (runwayRoute) {
            std::reverse(routeList.begin(), routeList.end());
            if (!routeList.empty()) {
                start = routeList.front();
                routeList.erase(routeList.begin());
            }
        }
        if (routeList.size() < 2) return false;
        if (AtZero(start.tr_lat, start.tr_lon)) start = target;
        const TaxiNode& first = routeList.front();
        if (!AtZero(first.tr_lat, first.tr_lon) &&
            global_get_distance(start.tr_lat, start.tr_lon, refLat, refLon) < 0.015) {
            const double course = global_get_bearing(start.tr_lat, start.tr_lon, first.tr_lat, first.tr_lon);
            global_get_destination(start.tr_lat, start.tr_lon, 0.02, course, start.tr_lat, start.tr_lon);
        }

        std::vector<TaxiNode> assembled;
        assembled.push_back(target);
        {
            const LocalPlane plane(refLat, refLon);
            auto local = [&](const TaxiNode& n) {
                double x = 0.0, y = 0.0, z = 0.0;
                if (plane_local) {
                    plane.ToLocal(n.tr_lat, n.tr_lon, x, z);
                } else {
                    G_WRAPPER::WorldToLocal(n.tr_lat, n.tr_lon, &x, &y, &z);
                }
                return Int_POINT(static_cast<int32_t>(x), static_cast<int32_t>(z));
            };
            TaxiNode ref;
            ref.tr_lat = refLat;
            ref.tr_lon = refLon;
            const Int_POINT r = local(ref);
            const Int_RECT square(r.x - 2, r.y - 2, r.x + 2, r.y + 2);
            if (global_line_crosses_rect(local(start), local(target), square)) {
                TaxiNode second;
                const double course =
                    global_add_angle(global_get_bearing(start.tr_lat, start.tr_lon, target.tr_lat, target.tr_lon), 90.0);
                OffsetNode(second, course, 0.0, offset, refLat, refLon);
                second.tr_bez = "#FinalNode";
                assembled.push_back(second);
            }
        }
        assembled.push_back(start);
        assembled.insert(assembled.end(), routeList.begin(), routeList.end());
        CutPath(assembled, emergency);
        if (assembled.size() < 2) return false;

        TaxiNode prev;
        for (TaxiNode& n : assembled) {
            if (StopRequested()) return false;
            if (!(std::fabs(prev.tr_lat) < 0.0001) || !(std::fabs(prev.tr_lon) < 0.0001)) {
                n.value = global_get_distance(prev.tr_lat, prev.tr_lon, n.tr_lat, n.tr_lon);
                length += n.value;
            }
            prev = n;
        }
        if (emergency) {
            emergency_path = std::move(assembled);
        } else {
            path = std::move(assembled);
        }
        return true;
    } catch (...) {
        return false;
    }
}
