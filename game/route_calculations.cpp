#include "game/route_calculations.h"

#include <algorithm>
#include <utility>

#include "core/catch_all.h"
#include "core/datacont.h"
#include "core/datacontlist.h"
#include "core/errorlist.h"
#include "core/geo.h"
#include "database/local_db_data.h"
#include "game/accounts_db_maintenance.h"
#include "game/aircraft_position.h"
#include "game/aircraft_records.h"
#include "game/airport_lookups.h"
#include "game/mission_leg.h"
#include "game/mission_queries.h"
#include "game/mission_type.h"

namespace {

// Accepted contracts.
constexpr int kStatusAccepted = 2;

// Farther than this from the first airport (km), the flight starts at the
// aircraft's own position.
constexpr double kStartAtAircraftKm = 5.0;
// Within this distance (km) the aircraft stands at its current airport.
constexpr double kAtAirportKm = 2.5;

double Single(double value) { return static_cast<double>(static_cast<float>(value)); }

bool IsNoNode(const RouteNode& node) { return node.lat == 0.0 && node.lon == 0.0; }

template <typename List>
auto FindIcao(List& nodes, const XString& icao)
{
    return std::find_if(nodes.begin(), nodes.end(), [&](const RouteNode& n) { return n.icao == icao; });
}

// A grouped row of icao, lat, lon and the three sums.
RouteNode NodeFromRow(LocalDBData& db, uint32_t row)
{
    RouteNode node;
    node.icao = db.GetValue(0, static_cast<int32_t>(row)).GetString();
    node.lat = db.GetValue(1, static_cast<int32_t>(row)).AsDouble();
    node.lon = db.GetValue(2, static_cast<int32_t>(row)).AsDouble();
    node.passengers = static_cast<int32_t>(db.GetValue(3, static_cast<int32_t>(row)).AsDouble());
    node.passenger_weight = db.GetValue(4, static_cast<int32_t>(row)).AsDouble();
    node.cargo_weight = db.GetValue(5, static_cast<int32_t>(row)).AsDouble();
    return node;
}

}  // namespace

void RouteCalculations::CalcSetLegRoute(std::vector<MissionLeg>& legs)
{
    passengers_ = 0;
    payload_ = 0.0;
    cargo_ = 0.0;
    group_ = 1;
    route_.clear();
    legs.clear();
    SwallowStyle(200501223u, "CalcSetLegRoute(...)", 0, [&] {
        if (!hasStart_) account_ = G_WRAPPER::GetActAccount();
        std::vector<RouteNode> starts;
        CreateSheduleData(starts);
        if (starts.empty()) {
            return 0;
        }
        bool first = true;
        while (!starts.empty()) {
            RouteNode start = GetNextStartNode(starts);
            if (IsNoNode(start)) {
                break;
            }
            if (first) {
                first = false;
                airport_location here;
                G_WRAPPER::AircraftPosition at{};
                if (hasStart_) {
                    aircraft_ = startAircraft_;
                    here = startHere_;
                    at = startAt_;
                } else {
                    aircraft_ = G_WRAPPER::GetActAirplane();
                    G_WRAPPER::GetActLocation(here);
                    at = G_WRAPPER::CurrentAircraftPosition();
                }
                const double lat = at.latitude;
                const double lon = at.longitude;
                if (global_get_distance(lat, lon, start.lat, start.lon) > kStartAtAircraftKm) {
                    RouteNode position;
                    if (global_get_distance(lat, lon, here.latitude, here.longitude) <= kAtAirportKm) {
                        position.icao = here.icao_nr;
                    }
                    position.lat = lat;
                    position.lon = lon;
                    position.has_type13 = 1;
                    route_.push_back(std::move(position));
                }
            }
            BuildRouteTree(start, starts);
        }
        if (route_.size() < 2) {
            throw ErrorList(2005051821u, "Error by calculating route.");
        }
        for (size_t i = 0; i + 1 < route_.size(); ++i) {
            const RouteNode& from = route_[i];
            const RouteNode& to = route_[i + 1];
            MissionLeg leg;
            leg.Reset();
            leg.icao_from = from.icao;
            leg.lat_from = from.lat;
            leg.lon_from = from.lon;
            leg.icao_to = to.icao;
            leg.lat_to = to.lat;
            leg.lon_to = to.lon;
            leg.is_ferry = from.has_type13 != 0;
            CheckIfLegs(leg);
            legs.push_back(std::move(leg));
        }
        return 0;
    });
}

void RouteCalculations::UseStart(const AircraftData& aircraft, const airport_location& here,
                                 G_WRAPPER::AircraftPosition at, int32_t account)
{
    hasStart_ = true;
    startAircraft_ = aircraft;
    startHere_ = here;
    startAt_ = at;
    account_ = account;
}

void RouteCalculations::CreateSheduleData(std::vector<RouteNode>& starts)
{
    RethrowStyle(2004201106u, "CreateSheduleData(...)", [&] {
        LocalDBData db(GAME_DATA, true);
        DataContList params = MakeParamList({DataCont(kStatusAccepted), DataCont(account_)});
        mission_queries::OriginsWithLoadInStatus(db, &params);
        std::vector<RouteNode> rows;
        for (uint32_t row = 0; db.HasRow(row); ++row) {
            rows.push_back(NodeFromRow(db, row));
        }
        for (RouteNode& node : rows) {
            node.is_origin = 1;
            DataContList typeParams =
                MakeParamList({DataCont(kStatusAccepted), DataCont(node.icao),
                               DataCont(mission_type::FERRY_FLIGHT), DataCont(account_)});
            mission_queries::MissionClassFromInStatus(db, &typeParams);
            node.has_type13 = db.HasRow(0) ? 1 : 0;
            if (FindIcao(starts, node.icao) == starts.end()) {
                starts.push_back(std::move(node));
            }
        }
        for (RouteNode& node : starts) {
            FillRouteNodes(node);
        }
    });
}

void RouteCalculations::FillRouteNodes(RouteNode& node)
{
    RethrowStyle(2004240002u, "FillRouteNodes(...)", [&] {
        LocalDBData db(GAME_DATA, true);
        DataContList params = MakeParamList({DataCont(kStatusAccepted), DataCont(node.icao), DataCont(account_)});
        mission_queries::DestinationsWithLoadFrom(db, &params);
        for (uint32_t row = 0; db.HasRow(row); ++row) {
            RouteNode child = NodeFromRow(db, row);
            child.is_destination = 1;
            if (FindIcao(node.children, child.icao) == node.children.end()) {
                node.children.push_back(std::move(child));
            }
        }
        SortNodesByDistance(node.lat, node.lon, node.children);
    });
}

void RouteCalculations::CheckIfLegs(MissionLeg& leg)
{
    RethrowStyle(2005022326u, "CheckIfLegs(...)", [&] {
        LocalDBData db(GAME_DATA, true);
        DataContList params =
            MakeParamList({DataCont(kStatusAccepted), DataCont(leg.icao_from),
                           DataCont(mission_type::SKYDIVE), DataCont(mission_type::PARACHUTE_HIGHJUMP),
                           DataCont(mission_type::ROUNDTRIP), DataCont(account_)});
        mission_queries::MissionIdsFromOfClasses(db, &params);
        std::vector<DataCont> missions;
        for (uint32_t row = 0; db.HasRow(row); ++row) {
            missions.push_back(db.GetValue(0, static_cast<int32_t>(row)));
        }
        for (const DataCont& mission : missions) {
            AppendLegRequirements(db, mission, leg);
        }
    });
}

RouteNode RouteCalculations::GetNextStartNode(std::vector<RouteNode>& starts)
{
    // A build given its start reads neither the live aircraft nor its position.
    aircraft_ = hasStart_ ? startAircraft_ : G_WRAPPER::GetActAirplane();
    if (starts.empty()) {
        return RouteNode();
    }
    const G_WRAPPER::AircraftPosition at = hasStart_ ? startAt_ : G_WRAPPER::CurrentAircraftPosition();
    SortNodesByDistance(at.latitude, at.longitude, starts);
    RouteNode nearest = starts.front();
    starts.erase(FindIcao(starts, nearest.icao));
    return nearest;
}

void RouteCalculations::SortNodesByDistance(double lat, double lon, std::vector<RouteNode>& nodes)
{
    for (RouteNode& node : nodes) {
        node.distance = global_get_distance(lat, lon, node.lat, node.lon);
        node.sort_1 = 0;
        node.sort_2 = 0.0;
    }
    std::stable_sort(nodes.begin(), nodes.end(),
                     [](const RouteNode& a, const RouteNode& b) { return a.distance < b.distance; });
}

void RouteCalculations::BuildRouteTree(RouteNode& start, std::vector<RouteNode>& remaining)
{
    LinkTree(start, remaining);
    AddRouteNodes(start);
}

void RouteCalculations::LinkTree(RouteNode& node, std::vector<RouteNode>& remaining)
{
    // Each start node is joined at most once, so the depth is bounded.
    for (RouteNode& child : node.children) {
        LinkChildNodes(child, remaining);
        LinkTree(child, remaining);
    }
}

void RouteCalculations::LinkChildNodes(RouteNode& child, std::vector<RouteNode>& remaining)
{
    auto found = FindIcao(remaining, child.icao);
    if (found == remaining.end() || !child.children.empty()) {
        return;
    }
    child.children = found->children;
    child.is_origin = 1;
    child.group = group_;
    found->group = group_;
    remaining.erase(found);
}

void RouteCalculations::AppendToRoute(const RouteNode& node, uint8_t has_type13)
{
    RouteNode stop;
    stop.icao = node.icao;
    stop.lat = Single(node.lat);
    stop.lon = Single(node.lon);
    stop.has_type13 = has_type13;
    route_.push_back(std::move(stop));
}

void RouteCalculations::AddDestination(const RouteNode& node, uint8_t has_type13)
{
    passengers_ -= node.passengers;
    payload_ -= node.passenger_weight;
    cargo_ -= node.cargo_weight;
    AppendToRoute(node, has_type13);
}

void RouteCalculations::AddRouteNodes(const RouteNode& node)
{
    AppendToRoute(node, node.has_type13);
    passengers_ += node.passengers;
    payload_ += node.passenger_weight;
    cargo_ += node.cargo_weight;
    for (size_t i = 0; i < node.children.size(); ++i) {
        const RouteNode& child = node.children[i];
        if (child.is_origin == 0) {
            AddDestination(child, node.has_type13);
        } else if (i + 1 == node.children.size()) {
            AddRouteNodes(child);
        } else {
            AddBranchNodes(child, node);
        }
    }
}

bool RouteCalculations::BranchFits(const RouteNode& branch) const
{
    int64_t seats = passengers_;
    double weight = payload_ + cargo_;
    for (const RouteNode& e : branch.children) {
        if (e.is_origin != 0) {
            return false;
        }
        seats += e.passengers;
        weight += e.passenger_weight + e.cargo_weight;
    }
    return seats <= aircraft_.max_seats && weight <= static_cast<double>(aircraft_.max_payload);
}

void RouteCalculations::AddBranchNodes(const RouteNode& branch, const RouteNode& parent)
{
    // The branch's destinations are flown from it once, when one of them lies
    // no farther from it than it lies from the parent and the aircraft can
    // take them all; else the branch airport is only a destination. The
    // branch airport itself goes into the route first: its contracts depart
    // there, so without it the route would fly them from the airport before,
    // and walking its children once per nearby child would repeat them.
    const bool nearby = std::any_of(branch.children.begin(), branch.children.end(),
                                    [&](const RouteNode& e) { return e.distance <= branch.distance; });
    if (nearby && BranchFits(branch)) {
        AddRouteNodes(branch);
    } else {
        AddDestination(branch, parent.has_type13);
    }
}
