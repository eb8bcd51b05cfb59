// Places that are not airports: cities and points of interest around a
// position, fallback places, random points on land, and the player's points
// of interest and scene locations. Each place is a DestinationData with its
// name and position; icao and icao_id stay empty.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "core/xstring.h"
#include "game/destination_data.h"

class MissionGenerator;

namespace missionquery {

// Points of interest (unless noPois; named "<trimmed name> (POI)") and then
// cities whose distance from the position lies in [minDistance, maxDistance]
// km. Throws ErrorList.
void GetRandomCityDest(std::vector<DestinationData>& out, double lat, double lon, double minDistance,
                       double maxDistance, bool noPois);

// count places (at least one) drawn from GetRandomCityDest (widened to 5 km
// when empty); missing ones become UI text 892 + text at maxDistance.
void GetCustomDestinations(std::vector<DestinationData>& out, const XString& text, double lat, double lon,
                           int32_t count, double minDistance, double maxDistance, bool noPois);

// The water test of a point: true on water.
using WaterTest = std::function<bool(double lat, double lon)>;

// Up to 10 random points on land at least 20 km away inside the box of the
// distance, in at most 1000 tries. isWater decides the water test. Throws
// ErrorList.
void GetRandomDest(std::vector<DestinationData>& out, double lat, double lon, double distance,
                   const WaterTest& isWater);

// The point of interest / scene location; 0, 0 and an empty name without a
// row. Always true; failures are logged.
bool GetPoiLocation(uint32_t poiId, double& lat, double& lon, XString& name);
bool GetSceneLocation(uint32_t locId, double& lat, double& lon, XString& name);

// A name of a single NUL character counts as empty.
bool IsEmptyName(const XString& name);

}  // namespace missionquery
