// The airport search of the mission generator and its small helpers.
#include "game/missions/queries/destination_search.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/catch_all.h"
#include "core/datacontlist.h"
#include "core/errorlist.h"
#include "core/geo.h"
#include "core/paths.h"
#include "core/random.h"
#include "core/units.h"
#include "database/local_db_data.h"
#include "game/aircraft_classes.h"
#include "game/airport_lookups.h"
#include "game/missions/mission_generator.h"
#include "game/settings.h"

namespace missionquery {

namespace {

constexpr uint32_t kErrGetDestinations = 200523152u;
constexpr uint32_t kErrGetRunways = 200523151u;
constexpr uint32_t kErrGetRunwayLenght = 2010200013u;
constexpr uint32_t kErrGetRampSizes = 2010200015u;
constexpr uint32_t kErrGetIcaosToIgnore = 2010312242u;

// Classes this fast or faster leave grass strips out.
constexpr double kGrassCruiseLimit = 250.0;
// Average maximum weights (kg) of the heavy rules.
constexpr double kHeavyWeight = 30000.0;
constexpr double kVeryHeavyWeight = 60000.0;
// Cache key tolerances.
constexpr double kBoxTolerance = 1e-8;
constexpr double kWeightTolerance = 0.01;

int32_t AsInt(const DataCont& v) { return static_cast<int32_t>(v.AsDouble()); }

void RemoveIcao(std::vector<DestinationData>& list, const XString& icao) {
    list.erase(
        std::remove_if(list.begin(), list.end(), [&](const DestinationData& d) { return d.icao == icao; }),
        list.end());
}

bool HasIcao(const std::vector<DestinationData>& list, const XString& icao) {
    return std::any_of(list.begin(), list.end(), [&](const DestinationData& d) { return d.icao == icao; });
}

// One airport row of the search, before its tests.
struct AirportRow {
    DestinationData dest;
    int32_t max_rwy = 0;
};

}  // namespace

std::vector<DestinationData> GetDestinations(MissionGenerator& gen, const FBOData& origin,
                                             const AircraftData& cls, double addMinutes,
                                             std::vector<DestinationData>& nearList, bool widen) {
    return RethrowStyle(kErrGetDestinations, "GetDestinations(...)", [&] {
        std::vector<DestinationData> heliNear;
        std::vector<DestinationData> heliFar;
        std::vector<DestinationData> far;
        if (cls.is_heli) {
            heliFar = SearchDestinations(gen, origin, cls, kHelipad, addMinutes, heliNear, widen);
            if (heliFar.size() > 12 || G_WRAPPER::GetTryOnlyHelipads()) {
                nearList = heliNear;
                return heliFar;
            }
        }
        far = SearchDestinations(gen, origin, cls, kLandRunway, addMinutes, nearList, widen);
        for (const DestinationData& d : heliNear)
            if (!HasIcao(nearList, d.icao)) nearList.push_back(d);
        for (const DestinationData& d : heliFar)
            if (!HasIcao(far, d.icao)) far.push_back(d);
        return far;
    });
}

std::vector<DestinationData> SearchDestinations(MissionGenerator& gen, const FBOData& origin,
                                                const AircraftData& cls, int32_t rwyType, double addMinutes,
                                                std::vector<DestinationData>& nearList, bool widen) {
    const bool small = G_WRAPPER::GetIgnoreSmallAirfields();
    const bool grass = G_WRAPPER::GetIgnoreGrassRunways();
    const bool noFeatures = G_WRAPPER::GetIgnoreNoFeaturesAirfields();
    double maxMinutes = gen.max_flighttime + addMinutes;
    double minMinutes = gen.min_flighttime;
    if (!widen) {
        nearList.clear();
        const double maxDistance = G_WRAPPER::CalcFlightDistance(cls, maxMinutes);
        const double minDistance = G_WRAPPER::CalcFlightDistance(cls, minMinutes);
        return GetRunways(gen, origin, cls, rwyType, std::max(maxDistance, minDistance), minDistance, small,
                          grass, noFeatures, nearList);
    }
    std::vector<DestinationData> far;
    for (int attempt = 0; attempt < 5; ++attempt) {
        far = GetRunways(gen, origin, cls, rwyType, G_WRAPPER::CalcFlightDistance(cls, maxMinutes),
                         G_WRAPPER::CalcFlightDistance(cls, minMinutes), small, grass, noFeatures, nearList);
        if (far.size() >= 5) break;
        maxMinutes += 45.0;
        minMinutes += 10.0;
    }
    return far;
}

std::vector<DestinationData> GetRunways(MissionGenerator& gen, const FBOData& origin, const AircraftData& cls,
                                        int32_t rwyType, double maxDistance, double minDistance,
                                        bool ignoreSmallAirfields, bool ignoreGrassRunways,
                                        bool ignoreNoFeaturesAirfields,
                                        std::vector<DestinationData>& nearList) {
    return RethrowStyle(kErrGetRunways, "GetRunways(...)", [&] {
        if (cls.cruise_speed >= kGrassCruiseLimit) ignoreGrassRunways = true;

        double north = 0.0, east = 0.0, south = 0.0, west = 0.0;
        global_get_bounding_box(origin.lat, origin.lon, maxDistance, north, east, south, west);
        RunwayQueryCache key;
        key.rwy_type = rwyType;
        key.lat_min = std::min(north, south);
        key.lat_max = std::max(north, south);
        key.lon_min = std::min(east, west);
        key.lon_max = std::max(east, west);
        key.max_distance = maxDistance;
        key.min_distance = minDistance;
        key.is_heli = cls.is_heli;
        key.weight = cls.max_weight;
        key.min_runway = cls.min_rwy_lenght;

        for (const RunwayQueryCache& c : gen.query_cache) {
            if (c.rwy_type != key.rwy_type || std::abs(c.lat_min - key.lat_min) > kBoxTolerance ||
                std::abs(c.lat_max - key.lat_max) > kBoxTolerance ||
                std::abs(c.lon_min - key.lon_min) > kBoxTolerance ||
                std::abs(c.lon_max - key.lon_max) > kBoxTolerance || c.max_distance != key.max_distance ||
                c.min_distance != key.min_distance || c.is_heli != key.is_heli ||
                std::abs(c.weight - key.weight) > kWeightTolerance || c.min_runway != key.min_runway)
                continue;
            std::vector<DestinationData> far = c.far_list;
            std::vector<DestinationData> cachedNear = c.near_list;
            RemoveIcao(far, origin.icao);
            RemoveIcao(cachedNear, origin.icao);
            // An entry without far airports leaves the near list as it is:
            // the query that follows would append the same near airports
            // a second time.
            if (far.empty()) continue;
            nearList = std::move(cachedNear);
            return far;
        }

        std::string sql =
            "SELECT icao_nr, icao_lat, icao_lon, apsz_size, ts_icao_loc.icao_id, max_rwy_lenght, standard "
            "FROM "
            "ts_icao_loc INNER JOIN (\tSELECT DISTINCT icao_id \tFROM ts_icao_runways \tWHERE rwy_type = ? ) "
            "AS "
            "runways ON runways.icao_id = ts_icao_loc.icao_id WHERE (icao_lat BETWEEN ? AND ?) AND (icao_lon "
            "BETWEEN ? AND ?) ";
        DataContList params = MakeParamList({DataCont(rwyType), DataCont(key.lat_min), DataCont(key.lat_max),
                                             DataCont(key.lon_min), DataCont(key.lon_max)});
        if (ignoreGrassRunways) {
            sql += " AND apsz_size != ? AND apsz_size != ? ";
            params.Add(DataCont(1));
            params.Add(DataCont(8));
        }
        if (ignoreSmallAirfields) {
            sql += " AND apsz_size != ? ";
            params.Add(DataCont(8));
        }
        if (ignoreNoFeaturesAirfields) {
            sql += " AND apsz_size != ? ";
            params.Add(DataCont(9));
        }
        sql += " ORDER BY standard ASC ";

        // The rows are read first and tested afterwards: the runway-length
        // repair writes to the same database, which an open read would block.
        std::vector<DestinationData> far;
        std::vector<AirportRow> rows;
        {
            LocalDBData loc(LOC_DATA, true);
            loc.DoSQL(sql, &params, true);
            for (uint32_t r = 0; loc.HasRow(r); ++r) {
                if (gen.StopRequested()) return far;
                AirportRow row;
                row.dest.icao = loc.GetValue(0, 0).GetString();
                row.dest.lat = loc.GetValue(1, 0).AsDouble();
                row.dest.lon = loc.GetValue(2, 0).AsDouble();
                row.dest.apsz_size = AsInt(loc.GetValue(3, 0));
                row.dest.icao_id = static_cast<uint32_t>(AsInt(loc.GetValue(4, 0)));
                row.max_rwy = AsInt(loc.GetValue(5, 0));
                row.dest.standard = AsInt(loc.GetValue(6, 0)) != 0;
                row.dest.rwy_type = rwyType;
                rows.push_back(std::move(row));
            }
        }

        const double weight = cls.max_weight;
        const int32_t minSetting = G_WRAPPER::GetMinRunwayLength();
        const double nearLimit = minDistance + 0.75 * (maxDistance - minDistance);
        const std::vector<XString> heavyRamps = {XString("heavy"), XString("jets")};
        std::vector<DestinationData> nearFound;
        for (AirportRow& row : rows) {
            if (gen.StopRequested()) {
                nearList.insert(nearList.end(), nearFound.begin(), nearFound.end());
                return far;
            }
            DestinationData& d = row.dest;
            if (d.icao == origin.icao) continue;
            const XString upper = XString::ToUpper(d.icao);
            if (std::find(gen.ignore_list.begin(), gen.ignore_list.end(), upper) != gen.ignore_list.end())
                continue;
            const double distance = global_get_distance(origin.lat, origin.lon, d.lat, d.lon);
            if (distance > maxDistance || distance < minDistance) continue;
            if (!cls.is_heli) {
                if (weight > kHeavyWeight && d.apsz_size < 4) continue;
                if (weight >= kVeryHeavyWeight && d.apsz_size < 5) continue;
                if (weight > kHeavyWeight && !GetRampSizes(gen, d.icao_id, heavyRamps)) continue;
                if (minSetting > 0 || cls.min_rwy_lenght > 0) {
                    int32_t need = static_cast<int32_t>(global_ft_to_m(cls.min_rwy_lenght));
                    if (minSetting > 0 && minSetting > need) need = minSetting;
                    const int32_t length =
                        row.max_rwy >= 1 ? row.max_rwy : GetRunwayLenght(gen, d.icao_id) + 5;
                    if (length <= need) continue;
                }
            }
            d.bearing = global_get_bearing(origin.lat, origin.lon, d.lat, d.lon);
            d.distance = distance;
            d.near = distance < nearLimit;
            if (d.near)
                nearFound.push_back(d);
            else
                far.push_back(d);
        }

        RemoveIcao(far, origin.icao);
        RemoveIcao(nearFound, origin.icao);
        RemoveIcao(nearList, origin.icao);
        nearList.insert(nearList.end(), nearFound.begin(), nearFound.end());
        key.far_list = far;
        key.near_list = std::move(nearFound);
        gen.query_cache.push_back(std::move(key));
        return far;
    });
}

int32_t GetRunwayLenght(MissionGenerator& gen, uint32_t icaoId) {
    return RethrowStyle(kErrGetRunwayLenght, "GetRunwayLenght(...)", [&] {
        for (const auto& entry : gen.runway_cache)
            if (entry.first == icaoId) return entry.second;
        int32_t longest = 0;
        LocalDBData loc(LOC_DATA, true);
        DataContList params = MakeParamList({DataCont(icaoId)});
        loc.DoSQL("SELECT rwy_lat_a, rwy_lon_a, rwy_lat_b, rwy_lon_b FROM ts_icao_runways WHERE icao_id = ? ",
                  &params, false);
        for (uint32_t r = 0; loc.HasRow(r); ++r) {
            const int32_t row = static_cast<int32_t>(r);
            const double latA = loc.GetValue(0, row).AsDouble();
            const double lonA = loc.GetValue(1, row).AsDouble();
            const double latB = loc.GetValue(2, row).AsDouble();
            const double lonB = loc.GetValue(3, row).AsDouble();
            if (latA == 0.0 || lonA == 0.0 || latB == 0.0 || lonB == 0.0) continue;
            const int32_t length = static_cast<int32_t>(global_get_distance(latA, lonA, latB, lonB) * 1000.0);
            longest = std::max(longest, length);
        }
        DataContList update = MakeParamList({DataCont(longest + 5), DataCont(icaoId)});
        loc.DoSQL("UPDATE ts_icao_loc SET max_rwy_lenght = ? WHERE icao_id = ? ", &update, false);
        gen.runway_cache.emplace_back(icaoId, longest);
        return longest;
    });
}

bool GetRampSizes(MissionGenerator& gen, uint32_t icaoId, const std::vector<XString>& types) {
    return RethrowStyle(kErrGetRampSizes, "GetRampSizes(...)", [&] {
        for (const auto& entry : gen.ramp_cache)
            if (entry.first == icaoId) return entry.second;
        // The patterns are bound, never spliced into the text.
        std::string condition;
        DataContList params = MakeParamList({DataCont(icaoId)});
        for (const XString& type : types) {
            condition += condition.empty() ? "rst_ap_type LIKE ?" : " OR rst_ap_type LIKE ?";
            params.Add(DataCont("%" + type + "%"));
        }
        bool found = false;
        if (!condition.empty()) {
            LocalDBData loc(LOC_DATA, true);
            loc.DoSQL("SELECT DISTINCT rst_ap_type FROM ts_icao_rampstarts WHERE icao_id = ? AND (" +
                          condition + ")",
                      &params, false);
            found = loc.HasRow(0);
        }
        gen.ramp_cache.emplace_back(icaoId, found);
        return found;
    });
}

void GetIcaosToIgnore(MissionGenerator& gen) {
    RethrowStyle(kErrGetIcaosToIgnore, "GetIcaosToIgnore(...)", [&] {
        gen.ignore_list.clear();
        LocalDBData user(USR_DATA, true);
        DataContList params = MakeParamList({DataCont(0)});
        user.DoSQL("SELECT icao_nr FROM ts_ignore_icao_loc WHERE gesperrt = ? ", &params, false);
        for (uint32_t r = 0; user.HasRow(r); ++r)
            gen.ignore_list.push_back(
                XString::ToUpper(user.GetValue(0, static_cast<int32_t>(r)).GetString()));
    });
}

void PickDestination(DestinationData& out, const std::vector<DestinationData>& candidates) {
    std::vector<const DestinationData*> standard;
    std::vector<const DestinationData*> other;
    for (const DestinationData& d : candidates) (d.standard ? standard : other).push_back(&d);
    if (other.size() > 2 && global_get_random(1, 3) == 2) {
        out = *other[static_cast<size_t>(global_get_random(0, static_cast<int>(other.size()) - 1))];
    } else if (!standard.empty()) {
        out = *standard[static_cast<size_t>(global_get_random(0, static_cast<int>(standard.size()) - 1))];
    } else if (!candidates.empty()) {
        out = candidates.front();
    } else {
        out = DestinationData();
    }
}

bool GetIcaoPosition(MissionGenerator& gen, const XString& icao, float& lat, float& lon) {
    for (const DestinationData& d : gen.position_cache) {
        if (d.icao == icao) {
            lat = static_cast<float>(d.lat);
            lon = static_cast<float>(d.lon);
            return true;
        }
    }
    G_WRAPPER::GetIcaoLatLon(icao, lat, lon);
    DestinationData entry;
    entry.icao = icao;
    entry.lat = lat;
    entry.lon = lon;
    gen.position_cache.push_back(std::move(entry));
    return true;
}

}  // namespace missionquery
