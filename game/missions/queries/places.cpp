// Cities, points of interest, scene locations and random land points.
#include "game/missions/queries/places.h"

#include <algorithm>

#include "core/catch_all.h"
#include "core/datacontlist.h"
#include "core/errorlist.h"
#include "core/geo.h"
#include "core/language.h"
#include "core/random.h"
#include "core/strings.h"
#include "database/local_db_data.h"

namespace missionquery {

namespace {

constexpr uint32_t kErrRandomCityDest = 1912282057u;
constexpr uint32_t kErrRandomDest = 210211423u;
constexpr uint32_t kErrLocation = 2006122009u;

void AppendInBand(std::vector<DestinationData>& out, const XString& name, double placeLat, double placeLon,
                  double lat, double lon, double minDistance, double maxDistance) {
    DestinationData place;
    place.name = name;
    place.lat = static_cast<float>(placeLat);
    place.lon = static_cast<float>(placeLon);
    const double distance = global_get_distance(lat, lon, place.lat, place.lon);
    if (distance < minDistance || distance > maxDistance) return;
    place.distance = distance;
    out.push_back(std::move(place));
}

// One row of a location query into the outputs.
bool ReadLocation(int kind, const char* sql, uint32_t id, double& lat, double& lon, XString& name) {
    lat = 0.0;
    lon = 0.0;
    name.clear();
    return SwallowStyle(kErrLocation, "GetLocation(...)", true, [&] {
        LocalDBData db(kind, true);
        DataContList params = MakeParamList({DataCont(id)});
        db.DoSQL(sql, &params, false);
        if (db.HasRow(0)) {
            lat = db.GetValue(0, 0).AsDouble();
            lon = db.GetValue(1, 0).AsDouble();
            name = db.GetValue(2, 0).GetString();
        }
        return true;
    });
}

}  // namespace

bool IsEmptyName(const XString& name) { return name.empty() || (name.size() == 1 && name[0] == '\0'); }

void GetRandomCityDest(std::vector<DestinationData>& out, double lat, double lon, double minDistance,
                       double maxDistance, bool noPois) {
    RethrowStyle(kErrRandomCityDest, "GetRandomCityDest(...)", [&] {
        out.clear();
        double north = 0.0;
        double east = 0.0;
        double south = 0.0;
        double west = 0.0;
        global_get_bounding_box(lat, lon, maxDistance, north, east, south, west);
        if (!noPois) {
            LocalDBData user(USR_DATA, true);
            DataContList params =
                MakeParamList({DataCont(std::min(north, south)), DataCont(std::max(north, south)),
                               DataCont(std::min(east, west)), DataCont(std::max(east, west))});
            user.DoSQL(
                "SELECT poi_bez, latitude, longitude FROM ts_pois WHERE (latitude BETWEEN ? AND ? ) "
                "AND(longitude BETWEEN ? AND ? ) ",
                &params, false);
            for (uint32_t r = 0; user.HasRow(r); ++r) {
                const int32_t row = static_cast<int32_t>(r);
                XString name = user.GetValue(0, row).GetString();
                global_str_trim(name);
                AppendInBand(out, name + " (POI)", user.GetValue(1, row).AsDouble(),
                             user.GetValue(2, row).AsDouble(), lat, lon, minDistance, maxDistance);
            }
        }
        LocalDBData loc(LOC_DATA, true);
        DataContList params =
            MakeParamList({DataCont(north), DataCont(south), DataCont(east), DataCont(west)});
        loc.DoSQL(
            "SELECT cities_bez, latitude, longitude FROM ts_citie_cities INNER JOIN ts_country ON "
            "ts_citie_cities.country_id = ts_country.country_id WHERE (latitude < ? AND latitude > ? ) AND "
            "(longitude < ? AND longitude > ? ) ",
            &params, true);
        for (uint32_t r = 0; loc.HasRow(r); ++r) {
            const int32_t row = static_cast<int32_t>(r);
            AppendInBand(out, loc.GetValue(0, row).GetString(), loc.GetValue(1, row).AsDouble(),
                         loc.GetValue(2, row).AsDouble(), lat, lon, minDistance, maxDistance);
        }
    });
}

void GetCustomDestinations(std::vector<DestinationData>& out, const XString& text, double lat, double lon,
                           int32_t count, double minDistance, double maxDistance, bool noPois) {
    std::vector<DestinationData> candidates;
    GetRandomCityDest(candidates, lat, lon, minDistance, maxDistance, noPois);
    if (candidates.empty()) GetRandomCityDest(candidates, lat, lon, 5.0, maxDistance, noPois);
    const size_t wanted = static_cast<size_t>(std::max(count, 1));
    while (out.size() < wanted) {
        if (!candidates.empty()) {
            const int idx = global_get_random(0, static_cast<int>(candidates.size()) - 1);
            out.push_back(std::move(candidates[static_cast<size_t>(idx)]));
            candidates.erase(candidates.begin() + idx);
            continue;
        }
        DestinationData place;
        place.name = global_get_text(892) + text;
        double pLat = 0.0;
        double pLon = 0.0;
        global_get_destination(lat, lon, maxDistance, static_cast<double>(global_get_random(0, 360)), pLat,
                               pLon);
        place.lat = pLat;
        place.lon = pLon;
        place.distance = maxDistance;
        out.push_back(std::move(place));
    }
}

void GetRandomDest(std::vector<DestinationData>& out, double lat, double lon, double distance,
                   const WaterTest& isWater) {
    RethrowStyle(kErrRandomDest, "GetRandomDest(...)", [&] {
        out.clear();
        double north = 0.0;
        double east = 0.0;
        double south = 0.0;
        double west = 0.0;
        global_get_bounding_box(lat, lon, distance, north, east, south, west);
        const double latLo = std::min(north, south);
        const double latHi = std::max(north, south);
        const double lonLo = std::min(east, west);
        const double lonHi = std::max(east, west);
        for (int tries = 0; tries < 1000 && out.size() < 10; ++tries) {
            const double pLat = global_get_random_double(latLo, latHi);
            const double pLon = global_get_random_double(lonLo, lonHi);
            if (global_get_distance(lat, lon, pLat, pLon) < 20.0) continue;
            if (isWater && isWater(pLat, pLon)) continue;
            DestinationData place;
            place.lat = pLat;
            place.lon = pLon;
            out.push_back(std::move(place));
        }
    });
}

bool GetPoiLocation(uint32_t poiId, double& lat, double& lon, XString& name) {
    return ReadLocation(USR_DATA, "SELECT latitude, longitude, poi_bez FROM ts_pois WHERE poi_id = ? ", poiId,
                        lat, lon, name);
}

bool GetSceneLocation(uint32_t locId, double& lat, double& lon, XString& name) {
    return ReadLocation(USR_DATA,
                        "SELECT loc_lat, loc_lon, loc_name FROM ts_scene_locations WHERE loc_id = ? ", locId,
                        lat, lon, name);
}

}  // namespace missionquery
