#include "game/flight/vehicles/taxi_network.h"

#include <atomic>
#include <cmath>

#include "core/geo.h"

namespace {
constexpr double kEarthRadiusM = 6378100.0;
}

bool PositionDiffers(const TaxiNode& a, TaxiNode b) {
    return !(std::fabs(a.tr_lat - b.tr_lat) < 0.0001 && std::fabs(a.tr_lon - b.tr_lon) < 0.0001);
}

void PositionLinks(const std::vector<TaxiNode>& nodes, std::vector<TaxiNode>& links) {
    for (TaxiNode& link : links) {
        const TaxiNode* match = nullptr;
        for (const TaxiNode& node : nodes) {
            if (node.first_index == link.first_index) {
                match = &node;
                break;
            }
        }
        if (!match) return;
        link.tr_lat = match->tr_lat;
        link.tr_lon = match->tr_lon;
        if (link.tr_lat == 0.0 || link.tr_lon == 0.0) return;
    }
}

void LocalPlane::ToLocal(double lat, double lon, double& x, double& z) const {
    x = global_deg_to_rad(lon - lon0_) * std::cos(global_deg_to_rad(lat0_)) * kEarthRadiusM;
    z = -global_deg_to_rad(lat - lat0_) * kEarthRadiusM;
}

void LocalPlane::ToWorld(double x, double z, double& lat, double& lon) const {
    lat = lat0_ - (z / kEarthRadiusM) * 180.0 / M_PI;
    lon = lon0_ + (x / (kEarthRadiusM * std::cos(global_deg_to_rad(lat0_)))) * 180.0 / M_PI;
}

namespace {
std::atomic<uint32_t> g_route_counter{0};
}

uint32_t NextRouteNumber() { return ++g_route_counter; }

void AppendRouteNode(RouteCandidate& route, const TaxiNode& node) {
    if (route.kept_km > kRouteKeptKm) return;
    if (!route.nodes.empty()) {
        const TaxiNode& last = route.nodes.back();
        if (last.tr_lat != 0.0 && last.tr_lon != 0.0)
            route.kept_km += global_get_distance(last.tr_lat, last.tr_lon, node.tr_lat, node.tr_lon);
    }
    route.nodes.push_back(node);
}
