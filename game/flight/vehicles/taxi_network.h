// Taxi network helpers shared by the route search, the path builder and the
// vehicles. A TaxiNode's fields, as the routes use them: value = the
// distance in km from the previous element, node_index = the node's index,
// first_index / second_index = a link's ends, tr_lat / tr_lon = position,
// tr_bez = name, route_value_1 = the length of the segment ending here (km),
// route_value_2 = the course from the node it was reached from.
#pragma once

#include <cstdint>
#include <vector>

#include "core/records.h"

// False when both coordinates differ by less than 0.0001 degrees.
bool PositionDiffers(const TaxiNode& a, TaxiNode b);

// Each link takes the position of the first node whose index is its first
// index; stops at a missing node or a position with a 0 coordinate.
void PositionLinks(const std::vector<TaxiNode>& nodes, std::vector<TaxiNode>& links);

// A tangent plane around a reference point: x east, z south, metres. Used
// off the simulator thread in place of the simulator's local coordinates.
class LocalPlane {
public:
    LocalPlane(double lat, double lon) : lat0_(lat), lon0_(lon) {}
    void ToLocal(double lat, double lon, double& x, double& z) const;
    void ToWorld(double x, double z, double& lat, double& lon) const;

private:
    double lat0_;
    double lon0_;
};

// One route found by the enumeration: nodes in driving order away from the
// start node (the start node not included).
struct RouteCandidate {
    uint32_t id = 0;
    double length = 0.0;  // km
    TaxiNode start;
    std::vector<TaxiNode> nodes;
    double kept_km = 0.0;  // route length of the nodes kept so far
};

// No vehicle path runs beyond this much route: a route keeps its nodes up to
// the first one past it, so that the routes of a large network stay small.
constexpr double kRouteKeptKm = 1.0;

// Appends the node unless the route already reaches beyond kRouteKeptKm.
void AppendRouteNode(RouteCandidate& route, const TaxiNode& node);

// The next number of the process-wide route counter.
uint32_t NextRouteNumber();
