// List operations on candidate destinations.
#include "game/missions/queries/destination_lists.h"

#include <algorithm>
#include <cmath>

#include "core/geo.h"
#include "core/random.h"
#include "game/aircraft_classes.h"
#include "game/airport_lookups.h"
#include "game/missions/mission_generator.h"
#include "game/missions/queries/destination_search.h"

namespace missionquery {

namespace {

constexpr size_t kMaxUnmarked = 500;
constexpr size_t kMaxMarked = 200;
constexpr int kChainRounds = 1000;
constexpr size_t kMaxHopsBetween = 3;

// Removes and returns a uniformly drawn entry of the pool.
DestinationData TakeRandom(std::vector<DestinationData>& pool) {
    const size_t i = static_cast<size_t>(global_get_random(0, static_cast<int>(pool.size()) - 1));
    DestinationData d = std::move(pool[i]);
    pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(i));
    return d;
}

// Degrees between two bearings, 0 to 180.
double AngleBetween(double a, double b) { return std::fabs(std::fmod(a - b + 540.0, 360.0) - 180.0); }

bool Contains(const std::vector<DestinationData>& list, const XString& icao) {
    return std::any_of(list.begin(), list.end(), [&](const DestinationData& d) { return d.icao == icao; });
}

}  // namespace

int32_t CompassSector(double bearing) {
    double from = std::fmod(bearing - 330.0, 360.0);
    if (from < 0.0) from += 360.0;
    return std::min(static_cast<int32_t>(from / 40.0), 8);
}

void ShuffleDestinations(std::vector<DestinationData>& list) {
    std::vector<DestinationData> unmarked;
    std::vector<DestinationData> marked;
    for (DestinationData& d : list) (d.standard ? marked : unmarked).push_back(std::move(d));
    list.clear();
    while (!unmarked.empty() && list.size() <= kMaxUnmarked) list.push_back(TakeRandom(unmarked));
    while (!marked.empty()) {
        list.push_back(TakeRandom(marked));
        if (list.size() > kMaxMarked) break;
    }
}

void SpreadDestinations(std::vector<DestinationData>& list, int32_t n, double heading) {
    n = std::min(n, static_cast<int32_t>(list.size()));
    if (list.empty()) return;
    std::vector<DestinationData> pool = std::move(list);
    list.clear();
    if (heading > 0.0) {
        for (double w = 30.0; w <= 100.0; w += 5.0) {
            list.clear();
            for (const DestinationData& d : pool)
                if (AngleBetween(d.bearing, heading) <= w) list.push_back(d);
            if (list.size() >= 3) break;
        }
    } else {
        std::vector<std::vector<DestinationData>> sectors(9);
        for (const DestinationData& d : pool)
            sectors[static_cast<size_t>(CompassSector(d.bearing))].push_back(d);
        for (const auto& sector : sectors) {
            if (sector.empty()) continue;
            DestinationData picked;
            PickDestination(picked, sector);
            list.push_back(std::move(picked));
        }
    }
    if (n < 1 || static_cast<int32_t>(list.size()) <= n) return;

    std::vector<DestinationData> rest = std::move(list);
    list.clear();
    const int32_t big = std::min(n, 2);
    const auto isBig = [](const DestinationData& d) { return d.apsz_size > 5; };
    if (global_get_random(1, 10) == 6 && std::count_if(rest.begin(), rest.end(), isBig) >= big) {
        std::vector<DestinationData> bigOnes;
        std::vector<DestinationData> others;
        for (DestinationData& d : rest) (isBig(d) ? bigOnes : others).push_back(std::move(d));
        ShuffleDestinations(bigOnes);
        for (DestinationData& d : bigOnes) {
            if (static_cast<int32_t>(list.size()) < big)
                list.push_back(std::move(d));
            else
                others.push_back(std::move(d));
        }
        rest = std::move(others);
    }
    std::vector<DestinationData> unmarked;
    std::vector<DestinationData> marked;
    for (DestinationData& d : rest) (d.standard ? marked : unmarked).push_back(std::move(d));
    while (static_cast<int32_t>(list.size()) < n && !unmarked.empty()) list.push_back(TakeRandom(unmarked));
    while (static_cast<int32_t>(list.size()) < n && !marked.empty()) list.push_back(TakeRandom(marked));
}

void SpreadBySectors(std::vector<DestinationData>& list, int32_t n, const std::vector<double>& bearings) {
    bool served[9] = {};
    for (double b : bearings) served[CompassSector(b)] = true;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const DestinationData& d) { return served[CompassSector(d.bearing)]; }),
               list.end());
    if (n >= 1 && static_cast<int32_t>(list.size()) > n) {
        std::vector<DestinationData> pool = std::move(list);
        list.clear();
        while (static_cast<int32_t>(list.size()) < n)
            list.push_back(
                pool[static_cast<size_t>(global_get_random(0, static_cast<int>(pool.size()) - 1))]);
    }
    ShuffleDestinations(list);
}

void SortDestinations(std::vector<DestinationData>& list) {
    std::stable_sort(list.begin(), list.end(), [](const DestinationData& a, const DestinationData& b) {
        return a.distance > b.distance;
    });
}

bool FindReturnChain(MissionGenerator& gen, const DestinationData& start, const DestinationData& target,
                     const std::vector<DestinationData>& exclusions, const AircraftData& aircraft,
                     std::vector<DestinationData>& chain, bool longSearch) {
    const double longest = G_WRAPPER::CalcFlightDistance(aircraft, gen.max_flighttime);
    const double shortest = G_WRAPPER::CalcFlightDistance(aircraft, gen.min_flighttime);
    chain.clear();
    // Hops from which no way went on: left out of every later search.
    std::vector<DestinationData> deadEnds;
    for (int round = 0; round < kChainRounds; ++round) {
        if (gen.StopRequested()) break;
        const DestinationData current = chain.empty() ? start : chain.back();
        const double bearing = global_get_bearing(current.lat, current.lon, target.lat, target.lon);
        const double toTarget = global_get_distance(current.lat, current.lon, target.lat, target.lon);
        if (toTarget <= 1.2 * longest) {
            chain.push_back(target);
            return true;
        }
        if (chain.size() >= kMaxHopsBetween) break;

        FBOData here;
        here.icao_id = current.icao_id;
        here.icao = current.icao;
        here.lat = current.lat;
        here.lon = current.lon;
        const auto usable = [&](const DestinationData& c) {
            return c.icao != current.icao && !Contains(chain, c.icao) && !Contains(deadEnds, c.icao);
        };
        double turn = 0.0;
        double extra = 0.0;
        std::vector<DestinationData> collected;
        bool direct = false;
        for (int r = 0;; ++r) {
            std::vector<DestinationData> nearList;
            std::vector<DestinationData> found = GetDestinations(gen, here, aircraft, extra, nearList, false);
            ShuffleDestinations(found);
            for (const DestinationData& c : found) {
                if (!usable(c)) continue;
                const double left = global_get_distance(c.lat, c.lon, target.lat, target.lon);
                if (left >= shortest && left <= longest) {
                    chain.push_back(c);
                    direct = true;
                    break;
                }
                if (AngleBetween(c.bearing, bearing) <= 50.0 + turn && !Contains(collected, c.icao))
                    collected.push_back(c);
            }
            if (direct || collected.size() > 3) break;
            if (r <= 4)
                turn += 5.0;
            else if (r == 5)
                turn = 0.0;
            else if (r <= 10)
                extra += gen.max_flighttime / 4.0;
            else if (r <= 15)
                turn += 5.0;
            else if (!longSearch || r >= 20)
                break;
            else
                extra += gen.max_flighttime / 4.0;
        }
        if (direct) continue;

        collected.erase(
            std::remove_if(collected.begin(), collected.end(),
                           [&](const DestinationData& c) { return Contains(exclusions, c.icao); }),
            collected.end());
        if (collected.empty()) {
            // A dead end: back to the airport before, unless this is the start.
            if (chain.empty()) break;
            deadEnds.push_back(chain.back());
            chain.pop_back();
            continue;
        }
        DestinationData picked;
        PickDestination(picked, collected);
        chain.push_back(std::move(picked));
    }
    chain.clear();
    return false;
}

namespace {

// The first search's list, completed from the other mode when it holds 5 or fewer.
std::vector<DestinationData> FerryAirports(const AircraftData& aircraft, const FBOData& origin,
                                           double minDistance, double maxDistance,
                                           const FerryAirportSearch& search) {
    std::vector<DestinationData> list = search(aircraft, origin, false, minDistance, maxDistance);
    if (list.size() <= 5) {
        std::vector<DestinationData> more = search(aircraft, origin, true, minDistance, maxDistance);
        ShuffleDestinations(more);
        list.insert(list.end(), more.begin(), more.end());
    }
    return list;
}

}  // namespace

DestinationData ChooseAirlineDeparture(const AircraftData& aircraft, const FerryAirportSearch& search) {
    std::vector<FBOListEntry> fbos;
    G_WRAPPER::GetFBOList(fbos, false, false);
    const auto main =
        std::find_if(fbos.begin(), fbos.end(), [](const FBOListEntry& f) { return f.main_fbo; });
    DestinationData out;
    if (main == fbos.end()) return out;
    FBOData origin;
    origin.fbo_id = main->fbo_id;
    origin.icao_id = main->icao_id;
    origin.icao = main->icao;
    origin.lat = main->lat;
    origin.lon = main->lon;
    origin.main_fbo = true;
    const std::vector<DestinationData> list = FerryAirports(aircraft, origin, 0.0, 1000.0, search);
    PickDestination(out, list);
    return out;
}

std::vector<DestinationData> AirlineDestinations(MissionGenerator& gen, const DestinationData& departure,
                                                 const AircraftData& aircraft, int32_t n,
                                                 const FerryAirportSearch& search) {
    const double minDistance = G_WRAPPER::CalcFlightDistance(aircraft, gen.al_min_flighttime.AsDouble());
    const double maxDistance = G_WRAPPER::CalcFlightDistance(aircraft, gen.al_max_flighttime.AsDouble());
    FBOData origin;
    origin.icao_id = departure.icao_id;
    origin.icao = departure.icao;
    origin.lat = departure.lat;
    origin.lon = departure.lon;
    std::vector<DestinationData> list = FerryAirports(aircraft, origin, minDistance, maxDistance, search);
    // The spread works on bearings from the departure, which the ferry search leaves unset.
    for (DestinationData& d : list)
        d.bearing = global_get_bearing(departure.lat, departure.lon, d.lat, d.lon);
    SpreadDestinations(list, n, 0.0);
    return list;
}

}  // namespace missionquery
