// The substitute route beside the nearest runway (or a short row away from
// a helicopter on a helipad) for airports without a usable taxi network.
#include <algorithm>
#include <cmath>

#include "core/geo.h"
#include "core/geometry.h"
#include "game/flight/game_logic.h"
#include "game/sim_services.h"

bool GameLogic::HeadsTowardAircraft(double lat, double lon, double course) {
    double before = global_get_distance(lat, lon, route_position.latitude, route_position.longitude);
    for (int i = 0; i < 4; ++i) {
        global_get_destination(lat, lon, 0.01, course, lat, lon);
        const double d = global_get_distance(lat, lon, route_position.latitude, route_position.longitude);
        if (d < before) return true;
        before = d;
    }
    return false;
}

bool GameLogic::CrossesRunway(double lat, double lon, const RunwayData& runway) {
    double px = 0, py = 0, pz = 0, ax = 0, ay = 0, az = 0;
    const LocalPlane plane(route_position.latitude, route_position.longitude);
    if (plane_local) {
        plane.ToLocal(lat, lon, px, pz);
        plane.ToLocal(route_position.latitude, route_position.longitude, ax, az);
    } else {
        G_WRAPPER::WorldToLocal(lat, lon, &px, &py, &pz);
        G_WRAPPER::WorldToLocal(route_position.latitude, route_position.longitude, &ax, &ay, &az);
    }
    double x1 = runway.outline[0].x, z1 = runway.outline[0].y;
    double x2 = runway.outline[2].x, z2 = runway.outline[2].y;
    if (plane_local) {
        // The outline is in the simulator's frame: take the centre line from the ends.
        plane.ToLocal(runway.rwy_lat_a, runway.rwy_lon_a, x1, z1);
        plane.ToLocal(runway.rwy_lat_b, runway.rwy_lon_b, x2, z2);
    }
    return global_lines_intersect(static_cast<int>(px), static_cast<int>(pz), static_cast<int>(ax),
                                  static_cast<int>(az), static_cast<int>(x1), static_cast<int>(z1),
                                  static_cast<int>(x2), static_cast<int>(z2));
}

bool GameLogic::BuildRunwaySidePath(std::vector<TaxiNode>& out) {
    const double lat = route_position.latitude;
    const double lon = route_position.longitude;
    RunwayData chosen;
    double best = 0.0;
    for (const airport_location& airport : near_airports) {
        if (global_get_distance(lat, lon, airport.latitude, airport.longitude) > 4.0) continue;
        for (const RunwayData& r : airport.runways) {
            if (!(r.rwy_bearing_a_b > 0.0) && !aircraft.is_heli) continue;
            const double d1 = global_get_distance(lat, lon, r.rwy_lat_b, r.rwy_lon_b);
            const double d2 = global_get_distance(lat, lon, r.rwy_lat_a, r.rwy_lon_a);
            if (best == 0.0 || best > d1 || best > d2) {
                if (d1 > 0.2 || d2 > 0.2) {
                    chosen = r;
                } else if (r.rwy_lat_b == 0.0 && r.rwy_lon_b == 0.0 && aircraft.is_heli) {
                    chosen = r;
                }
            }
            best = d1;
        }
    }
    if (chosen.rwy_lat_a == 0.0 || chosen.rwy_lon_a == 0.0) return false;

    if (!(chosen.rwy_bearing_a_b > 0.0)) {
        // A helipad: a short row away from the aircraft, 30 degrees to the left.
        const double course = global_add_angle(route_position.heading, -30.0);
        std::vector<TaxiNode> row;
        for (int i = 1; i <= 10; ++i) {
            TaxiNode n;
            global_get_destination(lat, lon, 0.015 * i, course, n.tr_lat, n.tr_lon);
            if (global_get_distance(lat, lon, n.tr_lat, n.tr_lon) > 1.5) break;
            row.push_back(n);
        }
        std::reverse(row.begin(), row.end());
        out.insert(out.end(), row.begin(), row.end());
        return true;
    }

    const double o = (chosen.rwy_width * 0.5 + 2.0) / 1000.0;
    TaxiNode A, B, C, D;
    global_get_destination(chosen.rwy_lat_a, chosen.rwy_lon_a, o, chosen.rwy_bearing_a_b - 90.0, A.tr_lat, A.tr_lon);
    global_get_destination(chosen.rwy_lat_a, chosen.rwy_lon_a, o, chosen.rwy_bearing_a_b + 90.0, B.tr_lat, B.tr_lon);
    global_get_destination(chosen.rwy_lat_b, chosen.rwy_lon_b, o, chosen.rwy_bearing_b_a - 90.0, C.tr_lat, C.tr_lon);
    global_get_destination(chosen.rwy_lat_b, chosen.rwy_lon_b, o, chosen.rwy_bearing_b_a + 90.0, D.tr_lat, D.tr_lon);
    auto dist = [&](const TaxiNode& n) { return global_get_distance(lat, lon, n.tr_lat, n.tr_lon); };
    const TaxiNode* from = nullptr;
    const TaxiNode* to = nullptr;
    if (dist(C) < dist(A)) {
        from = &A;
        to = &D;
        if (CrossesRunway(A.tr_lat, A.tr_lon, chosen)) {
            from = &B;
            to = &C;
        }
    } else {
        from = &C;
        to = &B;
        if (CrossesRunway(C.tr_lat, C.tr_lon, chosen)) {
            from = &D;
            to = &A;
        }
    }
    const double course = global_get_bearing(from->tr_lat, from->tr_lon, to->tr_lat, to->tr_lon);
    if (!HeadsTowardAircraft(from->tr_lat, from->tr_lon, course)) return false;
    const double step = dist(*from) / 20.0;
    double pLat = from->tr_lat, pLon = from->tr_lon;
    double previous = -1.0;
    bool appended = false;
    for (int i = 0; i < 1000; ++i) {
        global_get_destination(pLat, pLon, step, course, pLat, pLon);
        const double d = global_get_distance(lat, lon, pLat, pLon);
        if (d < stop_distance / 1000.0 || (previous >= 0.0 && previous < d)) return true;
        previous = d;
        TaxiNode n;
        n.tr_lat = pLat;
        n.tr_lon = pLon;
        out.push_back(n);
        appended = true;
    }
    return appended;
}
