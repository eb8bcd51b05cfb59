// Turns the active account's accepted contracts into one flyable chain of
// legs, nearest airport first, starting at the aircraft.
#pragma once

#include <vector>

#include "core/records.h"
#include "core/xstring.h"
#include "game/aircraft_position.h"
#include "game/mission_leg.h"

struct RouteNode {
    int32_t group = 0;
    XString icao;
    double lat = 0.0;
    double lon = 0.0;
    uint8_t is_origin = 0;
    uint8_t is_destination = 0;
    uint8_t has_type13 = 0;
    int32_t passengers = 0;
    double passenger_weight = 0.0;
    double cargo_weight = 0.0;
    double distance = 0.0;  // km from the point last sorted around
    std::vector<RouteNode> children;
    int32_t order = 0;
    int32_t sort_1 = 0;
    double sort_2 = 0.0;
    int32_t spare = 0;
    uint8_t reached = 0;
};

class RouteCalculations {
public:
    RouteCalculations() = default;
    virtual ~RouteCalculations() = default;

    // Empties legs and fills them in flying order; never throws. An empty
    // result means no route.
    void CalcSetLegRoute(std::vector<MissionLeg>& legs);
    // Starts from these instead of the simulator thread's aircraft, airport,
    // position and account (the calculation then runs on any thread).
    void UseStart(const AircraftData& aircraft, const airport_location& here, G_WRAPPER::AircraftPosition at,
                  int32_t account);

    const std::vector<RouteNode>& Route() const { return route_; }

private:
    void CreateSheduleData(std::vector<RouteNode>& starts);
    void FillRouteNodes(RouteNode& node);
    void CheckIfLegs(MissionLeg& leg);
    RouteNode GetNextStartNode(std::vector<RouteNode>& starts);
    static void SortNodesByDistance(double lat, double lon, std::vector<RouteNode>& nodes);
    void BuildRouteTree(RouteNode& start, std::vector<RouteNode>& remaining);
    void LinkChildNodes(RouteNode& child, std::vector<RouteNode>& remaining);
    void LinkTree(RouteNode& node, std::vector<RouteNode>& remaining);
    void AddRouteNodes(const RouteNode& node);
    void AddBranchNodes(const RouteNode& branch, const RouteNode& parent);
    // Lands at a destination: its load leaves the aircraft.
    void AddDestination(const RouteNode& node, uint8_t has_type13);
    bool BranchFits(const RouteNode& branch) const;
    void AppendToRoute(const RouteNode& node, uint8_t has_type13);

    AircraftData aircraft_;
    int32_t account_ = 0;
    bool hasStart_ = false;
    AircraftData startAircraft_;
    airport_location startHere_;
    G_WRAPPER::AircraftPosition startAt_{};
    int32_t passengers_ = 0;
    double payload_ = 0.0;
    double cargo_ = 0.0;
    int32_t group_ = 0;
    std::vector<RouteNode> route_;
};
