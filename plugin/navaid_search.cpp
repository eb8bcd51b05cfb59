#include "plugin/navaid_search.h"

#include "XPLMNavigation.h"
#include "core/geo.h"

bool GetNearbyAirportNavaids(const double* latitude, const double* longitude,
                             std::vector<airport_location>& out, double maxKm) {
    out.clear();
    for (XPLMNavRef ref = XPLMFindFirstNavAidOfType(xplm_Nav_Airport); ref != XPLM_NAV_NOT_FOUND;
         ref = XPLMGetNextNavAid(ref)) {
        XPLMNavType type = xplm_Nav_Unknown;
        float lat = 0.0f, lon = 0.0f;
        char id[32] = {};
        char name[256] = {};
        char region[1] = {};
        XPLMGetNavAidInfo(ref, &type, &lat, &lon, nullptr, nullptr, nullptr, id, name, region);
        if (type != xplm_Nav_Airport) continue;
        const double d = global_get_distance(*latitude, *longitude, lat, lon);
        if (d < maxKm) {
            airport_location loc;
            id[sizeof id - 1] = '\0';
            loc.icao_nr = id;
            loc.latitude = lat;
            loc.longitude = lon;
            loc.distance = d;
            out.push_back(std::move(loc));
        }
    }
    return !out.empty();
}
