// List operations on candidate destinations: shuffling with a cap, spreading
// over the compass or around a heading, dropping served sectors, sorting,
// and the chain of hops that leads back to a target airport.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "core/records.h"
#include "game/destination_data.h"
#include "game/missions/mission_records.h"

class MissionGenerator;

namespace missionquery {

// The compass sector (0 to 8) of a bearing: nine sectors of 40 degrees, the
// first from 330 to 10 degrees.
int32_t CompassSector(double bearing);

// Random order; at most 501 unmarked entries, then marked ones until the
// list holds more than 200.
void ShuffleDestinations(std::vector<DestinationData>& list);

// At most n destinations (n of 0: no cap): around the heading when it is
// above 0 (a cone of +-30 degrees, widened by 5 up to +-100 until 3 fit),
// else one per non-empty compass sector.
void SpreadDestinations(std::vector<DestinationData>& list, int32_t n, double heading);

// Drops the destinations in sectors that one of the bearings serves, caps the
// list at n (n of 0: no cap) and shuffles it.
void SpreadBySectors(std::vector<DestinationData>& list, int32_t n, const std::vector<double>& bearings);

// Largest distance first; equal distances keep their order.
void SortDestinations(std::vector<DestinationData>& list);

// Hops from start to target for the aircraft: at most 3 airports in between,
// the last one within 1.2 x the distance of max_flighttime of the target.
// chain gets the hops and the target; the exclusions are never used as a
// hop picked from the widening rounds. False (chain emptied) without a way.
bool FindReturnChain(MissionGenerator& gen, const DestinationData& start, const DestinationData& target,
                     const std::vector<DestinationData>& exclusions, const AircraftData& aircraft,
                     std::vector<DestinationData>& chain, bool longSearch);

// The ferry airport search the airline choices stand on: the airports around
// the origin that suit the aircraft, from the standard airports or the others.
using FerryAirportSearch =
    std::function<std::vector<DestinationData>(const AircraftData& aircraft, const FBOData& origin,
                                               bool standard, double minDistance, double maxDistance)>;

// The departure of an airline route: an airport within 1000 km of the
// account's main FBO; empty without a main FBO or without an airport.
DestinationData ChooseAirlineDeparture(const AircraftData& aircraft, const FerryAirportSearch& search);

// Up to n destinations of an airline route from the departure, in the leg
// window of al_min_flighttime to al_max_flighttime, spread over the compass.
std::vector<DestinationData> AirlineDestinations(MissionGenerator& gen, const DestinationData& departure,
                                                 const AircraftData& aircraft, int32_t n,
                                                 const FerryAirportSearch& search);

}  // namespace missionquery
