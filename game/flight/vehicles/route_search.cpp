// Routes through an airport's taxi network, enumerated away from the target
// and chosen at random (long ones preferred).
#include "core/geo.h"
#include "core/random.h"
#include "game/flight/game_logic.h"

namespace {

// The candidates reachable from the node over the remaining links; their
// links are used up.
bool CollectCandidates(const GameLogic& game, const TaxiNode& from, std::vector<TaxiNode>& links,
                       std::vector<TaxiNode>& out) {
    for (size_t i = 0; i < links.size();) {
        if (game.StopRequested()) return false;
        const TaxiNode& link = links[i];
        const int32_t id = from.node_index;
        if (link.first_index != id && link.second_index != id) {
            ++i;
            continue;
        }
        TaxiNode c = link;
        c.value = global_get_distance(from.tr_lat, from.tr_lon, link.tr_lat, link.tr_lon);
        c.route_value_2 = global_get_bearing(from.tr_lat, from.tr_lon, link.tr_lat, link.tr_lon);
        c.node_index = link.first_index == id ? link.second_index : link.first_index;
        out.push_back(c);
        links.erase(links.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return true;
}

}  // namespace

void GameLogic::FindStartNodes(std::vector<TaxiNode>& out, const TaxiNode& target, const airport_location& airport) {
    std::vector<TaxiNode> copy = airport.taxi_nodes;
    for (TaxiNode& n : copy) n.value = global_get_distance(target.tr_lat, target.tr_lon, n.tr_lat, n.tr_lon);
    while (out.size() < 3 && !copy.empty()) {
        size_t best = 0;
        double bestDist = 0.0;
        for (size_t i = 0; i < copy.size(); ++i) {
            if (bestDist == 0.0 || copy[i].value < bestDist) {
                bestDist = copy[i].value;
                best = i;
            }
        }
        copy[best].tr_bez = "#Taxinode_1";
        out.push_back(copy[best]);
        copy.erase(copy.begin() + static_cast<std::ptrdiff_t>(best));
    }
}

void GameLogic::EnumerateRoutes(TaxiNode start, airport_location& airport, std::vector<RouteCandidate>& found) {
    PositionLinks(airport.taxi_nodes, airport.taxi_links);
    std::vector<TaxiNode> links = airport.taxi_links;
    std::vector<TaxiNode> candidates;
    if (!CollectCandidates(*this, start, links, candidates)) return;
    for (const TaxiNode& c : candidates) {
        RouteCandidate route;
        route.id = NextRouteNumber();
        route.start = start;
        AppendRouteNode(route, c);
        ExtendRoute(c, links, route, found);
        found.push_back(std::move(route));
    }
}

void GameLogic::ExtendRoute(TaxiNode node, std::vector<TaxiNode>& links, RouteCandidate& route,
                            std::vector<RouteCandidate>& found) {
    std::vector<TaxiNode> candidates;
    if (!CollectCandidates(*this, node, links, candidates) || candidates.empty()) return;
    // A branch starts with the nodes of the route up to the node it leaves from.
    const std::vector<TaxiNode> upToHere = route.nodes;
    const double upToHereKm = route.kept_km;
    AppendRouteNode(route, candidates.front());
    ExtendRoute(candidates.front(), links, route, found);
    for (size_t i = 1; i < candidates.size(); ++i) {
        if (StopRequested()) return;
        RouteCandidate branch;
        branch.id = NextRouteNumber();
        branch.start = route.start;
        branch.nodes = upToHere;
        branch.kept_km = upToHereKm;
        AppendRouteNode(branch, candidates[i]);
        ExtendRoute(candidates[i], links, branch, found);
        found.push_back(std::move(branch));
    }
}

bool GameLogic::ChooseTaxiRoute(TaxiNode& start, const TaxiNode& target, const airport_location& airport,
                                std::vector<TaxiNode>& path) {
    airport_location work = airport;
    std::vector<TaxiNode> starts;
    FindStartNodes(starts, target, work);
    std::vector<RouteCandidate> found;
    for (const TaxiNode& s : starts) {
        if (StopRequested()) return false;
        EnumerateRoutes(s, work, found);
    }
    std::vector<const RouteCandidate*> longRoutes;
    for (RouteCandidate& route : found) {
        if (StopRequested()) return false;
        route.length = 0.0;
        for (size_t i = 1; i < route.nodes.size(); ++i) {
            const TaxiNode& a = route.nodes[i - 1];
            const TaxiNode& b = route.nodes[i];
            if (a.tr_lat != 0.0 && a.tr_lon != 0.0)
                route.length += global_get_distance(a.tr_lat, a.tr_lon, b.tr_lat, b.tr_lon);
        }
        if (route.length > 0.5) longRoutes.push_back(&route);
    }
    if (StopRequested()) return false;
    const RouteCandidate* picked = nullptr;
    if (!longRoutes.empty()) {
        picked = longRoutes[static_cast<size_t>(global_get_random(0, static_cast<int>(longRoutes.size()) - 1))];
    } else if (!found.empty()) {
        picked = &found[static_cast<size_t>(global_get_random(0, static_cast<int>(found.size()) - 1))];
    }
    if (!picked) return false;
    start = picked->start;
    path = picked->nodes;
    return !path.empty();
}
