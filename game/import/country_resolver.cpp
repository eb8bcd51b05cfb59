#include "game/import/country_resolver.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "core/datacont.h"
#include "core/encoding.h"
#include "core/errorlist.h"
#include "core/geo.h"
#include "core/language.h"
#include "core/reset_registry.h"
#include "database/local_db_data.h"
#include "game/import/location_table.h"

namespace {

constexpr double kCityBoxKm = 500.0;
constexpr double kContinentPointKm = 2000.0;

// Reference points on and around each continent, keyed by the continent's
// name in ts_continent. Longitudes above 180 stand as stored.
struct ContinentPoint {
    const char* continent;
    double lat;
    double lon;
};

const ContinentPoint kContinentPoints[] = {
    {"asia", 70.2595, 91.4062},
    {"asia", 66.9301, 136.0547},
    {"asia", 62.4311, 105.4688},
    {"asia", 47.0402, 98.4375},
    {"asia", 65.6583, 144.8438},
    {"asia", 29.2289, 102.6562},
    {"asia", 23.5640, 77.3438},
    {"asia", 14.4347, 88.4180},
    {"asia", 9.4491, 102.4805},
    {"asia", 13.4110, 114.7852},
    {"asia", 8.9285, 126.3867},
    {"asia", 34.1618, 131.6602},
    {"asia", 47.0402, 147.3047},
    {"asia", 47.0402, 147.3047},
    {"asia", 80.5897, 103.3594},
    {"asia", 77.5421, 65.3906},
    {"asia", 79.9972, 99.8438},
    {"asia", 59.3556, 183.1641},
    {"asia", 24.6870, 189.6680},
    {"asia", -6.6646, 130.0781},
    {"europe", 61.2702, 53.7891},
    {"europe", 67.4749, 17.5781},
    {"europe", 47.9899, 4.2188},
    {"europe", 44.8403, 24.2578},
    {"europe", 37.7186, -11.2500},
    {"europe", 62.4311, -14.7656},
    {"europe", 75.8452, -3.8672},
    {"europe", 78.1345, 21.4453},
    {"europe", 78.1345, 21.4453},
    {"europe", 79.4967, 56.6016},
    {"europe", 74.4964, 61.8750},
    {"africa", 20.6328, -0.7031},
    {"africa", 10.8333, 16.8750},
    {"africa", -8.0592, 24.6094},
    {"africa", -21.2894, 31.2891},
    {"africa", 3.1625, -1.0547},
    {"africa", -46.5589, 47.8125},
    {"africa", -49.1530, 86.4844},
    {"oceania", -10.8333, 135.3516},
    {"oceania", -20.6328, 121.2891},
    {"oceania", -22.2688, 145.5469},
    {"oceania", -43.3252, 172.2656},
    {"oceania", -37.7186, 159.6094},
    {"oceania", -43.0689, 146.6016},
    {"oceania", -39.9097, 142.7344},
    {"oceania", -49.1530, 86.4844},
    {"north america", 71.6360, -42.1875},
    {"north america", 79.5605, -37.9688},
    {"north america", 79.7499, -89.2969},
    {"north america", 74.2120, -107.5781},
    {"north america", 68.9110, -125.5078},
    {"north america", 68.9110, -125.5078},
    {"north america", 68.5282, -144.4922},
    {"north america", 58.8137, -149.7656},
    {"north america", 56.5595, -117.4219},
    {"north america", 56.9450, -85.7812},
    {"north america", 46.0732, -97.7344},
    {"north america", 37.1603, -77.3438},
    {"north america", 47.9899, -54.8438},
    {"north america", 27.0591, -100.5469},
    {"north america", 15.9613, -83.6719},
    {"north america", 24.6870, 189.6680},
    {"north america", 54.4700, -166.2891},
    {"north america", 65.5130, -166.9922},
    {"antarctica", -76.1850, -72.4219},
    {"antarctica", -82.8534, -63.9844},
    {"antarctica", -84.2672, -21.7969},
    {"antarctica", -79.5605, 18.9844},
    {"antarctica", -74.7758, 55.5469},
    {"antarctica", -78.0620, 66.0938},
    {"antarctica", -63.2336, -43.5938},
    {"antarctica", -82.3089, 66.0938},
    {"antarctica", -82.8534, 93.5156},
    {"antarctica", -68.1389, 125.8594},
    {"antarctica", -81.5183, 108.9844},
    {"antarctica", -74.5901, 151.1719},
    {"antarctica", -66.2315, -65.3906},
    {"antarctica", -66.2315, -65.3906},
    {"antarctica", -76.4346, -90.3516},
    {"antarctica", -79.2372, -120.2344},
    {"south america", 1.4061, -66.7969},
    {"south america", -10.1419, -43.5938},
    {"south america", -16.9727, -71.3672},
    {"south america", -42.2936, -65.3906},
    {"south america", -55.9738, -62.5781},
    {"south america", -63.2336, -43.5938},
};

// ConvertTo's results, without its round trip through text for the kinds a
// row holds: an integer as it stands, a double rounded to 8 decimals.
uint32_t U32(const DataCont& v) {
    if (v.GetType() == DC_INT) return static_cast<uint32_t>(v.GetInt());
    return static_cast<uint32_t>(v.ConvertTo(DC_INT).GetInt());
}
double Dbl(const DataCont& v) {
    if (v.GetType() == DC_DOUBLE && std::abs(v.GetDouble()) < 1000.0) {
        return std::round(v.GetDouble() * 1e8) / 1e8;
    }
    if (v.GetType() == DC_INT) return static_cast<double>(v.GetInt());
    return v.ConvertTo(DC_DOUBLE).GetDouble();
}

// Lower-case alias key -> lower-case country name; the first row of a key wins.
// A key written in Windows-1252 also stands in its UTF-8 form: the import
// reads the texts of its files as UTF-8.
const std::unordered_map<XString, XString>& AliasMap() {
    static const std::unordered_map<XString, XString> map = [] {
        std::unordered_map<XString, XString> m;
        for (const location_table::AliasRow& row : location_table::kAliases) {
            if (row.country != nullptr && row.country[0] != '\0') {
                m.emplace(XString::ToLower(row.key), XString::ToLower(row.country));
            }
        }
        for (const location_table::AliasRow& row : location_table::kAliases) {
            if (row.country != nullptr && row.country[0] != '\0') {
                m.emplace(XString::ToLower(global_text_to_utf8(row.key)), XString::ToLower(row.country));
            }
        }
        return m;
    }();
    return map;
}

// Unknown country texts already written to the error log, for the process.
struct ReportedState {
    std::mutex mutex;
    std::unordered_set<XString> texts;
};
ReportedState& Reported() {
    static ReportedState state;
    return state;
}

// 1-degree cells over the whole globe.
constexpr int kLatCells = 180;
constexpr int kLonCells = 360;
int LatCell(double lat) { return std::clamp(static_cast<int>(std::floor(lat + 90.0)), 0, kLatCells - 1); }
int LonCell(double lon) { return std::clamp(static_cast<int>(std::floor(lon + 180.0)), 0, kLonCells - 1); }

struct UnitVector {
    double x = 0, y = 0, z = 0;
    static UnitVector Of(double lat, double lon) {
        const double la = global_deg_to_rad(lat);
        const double lo = global_deg_to_rad(lon);
        return {std::cos(la) * std::cos(lo), std::cos(la) * std::sin(lo), std::sin(la)};
    }
    // Larger means nearer on the sphere.
    double Dot(const UnitVector& o) const { return x * o.x + y * o.y + z * o.z; }
};

}  // namespace

struct CountryResolver::Impl {
    struct City {
        double lat;
        double lon;
        UnitVector at;
        uint32_t country;
        uint32_t continent;
    };
    struct Resolved {
        bool ok;
        XString text;
    };
    struct Geo {
        bool ok;
        uint32_t country, continent, subregion;
    };
    struct ContinentPoints {
        uint32_t id;
        std::vector<std::pair<double, double>> points;
    };

    std::vector<XString> allowedNames;
    std::vector<uint32_t> allowedIds;
    std::vector<uint32_t> allowedContinents;
    std::unordered_set<XString> allowedNameSet;
    // The allowed continents that have reference points, in list order.
    std::vector<ContinentPoints> continentPoints;
    // The reference points of the continents not marked.
    std::vector<std::pair<double, double>> unmarkedPoints;

    std::vector<loc_data> countries;
    std::unordered_map<XString, size_t> byName;
    std::unordered_map<XString, size_t> byCode;

    // Cities sorted by cell; cellStart[c] .. cellStart[c + 1] are cell c's.
    bool citiesLoaded = false;
    std::vector<City> cities;
    std::vector<uint32_t> cellStart;
    std::unordered_map<uint32_t, std::vector<uint32_t>> citiesOfContinent;

    std::unordered_map<XString, Resolved> allowedMemo;
    std::unordered_map<XString, Resolved> knownMemo;
    std::unordered_map<XString, Geo> geoMemo;

    void ClearMemos() {
        allowedMemo.clear();
        knownMemo.clear();
        geoMemo.clear();
    }
    void LoadCountries();
    void LoadCities();
    // The first country of the list for which name or code equals text.
    const loc_data* FindCountry(const XString& text) const;
    // The continent of the nearest allowed continent point within 2000 km; 0 = none.
    uint32_t NearestContinent(double lat, double lon) const;

    struct Box {
        double minLat, maxLat, minLon, maxLon;
    };
    static constexpr size_t kNoCity = static_cast<size_t>(-1);
    // The nearest city inside the box (of equally near ones the first in
    // cell order); kNoCity when the box holds none.
    size_t NearestCityInBox(double lat, double lon, const Box& box) const;
    // The nearest city of the continent, however far (of equally near ones
    // the first in cell order); kNoCity when the continent has none.
    size_t NearestCityOfContinent(double lat, double lon, uint32_t continent) const;
};

void CountryResolver::Impl::LoadCountries() {
    LocalDBData loc(LOC_DATA, true);
    loc.DoSQL("SELECT country_id, country_bez, country_kz, subregion_id, continent_id FROM ts_country ");
    countries.clear();
    byName.clear();
    byCode.clear();
    for (uint32_t r = 0; loc.HasRow(r); ++r) {
        const auto row = static_cast<int32_t>(r);
        loc_data c;
        c.country_id = U32(loc.GetValue(0, row));
        c.name = XString::ToLower(loc.GetValue(1, row).GetString());
        c.code = loc.GetValue(2, row).GetString();
        c.subregion_id = U32(loc.GetValue(3, row));
        c.continent_id = U32(loc.GetValue(4, row));
        byName.emplace(c.name, countries.size());
        byCode.emplace(c.code, countries.size());
        countries.push_back(std::move(c));
    }
}

void CountryResolver::Impl::LoadCities() {
    std::unordered_map<uint32_t, uint32_t> continentOf;
    for (const loc_data& c : countries) continentOf.emplace(c.country_id, c.continent_id);

    std::vector<City> loaded;
    std::vector<uint32_t> cellOf;
    {
        LocalDBData loc(LOC_DATA, true);
        loc.DoSQL("SELECT country_id, latitude, longitude FROM ts_citie_cities ORDER BY citie_id ", nullptr,
                  true);
        for (uint32_t r = 0; loc.HasRow(r); ++r) {
            const auto row = static_cast<int32_t>(r);
            City c;
            c.country = U32(loc.GetValue(0, row));
            c.lat = Dbl(loc.GetValue(1, row));
            c.lon = Dbl(loc.GetValue(2, row));
            c.at = UnitVector::Of(c.lat, c.lon);
            const auto it = continentOf.find(c.country);
            c.continent = it == continentOf.end() ? 0 : it->second;
            loaded.push_back(c);
            cellOf.push_back(static_cast<uint32_t>(LatCell(c.lat) * kLonCells + LonCell(c.lon)));
        }
    }
    // Counting sort by cell, keeping the load order inside a cell.
    cellStart.assign(kLatCells * kLonCells + 1, 0);
    for (uint32_t cell : cellOf) ++cellStart[cell + 1];
    for (size_t i = 1; i < cellStart.size(); ++i) cellStart[i] += cellStart[i - 1];
    std::vector<uint32_t> next(cellStart.begin(), cellStart.end() - 1);
    cities.assign(loaded.size(), City{});
    for (size_t i = 0; i < loaded.size(); ++i) cities[next[cellOf[i]]++] = loaded[i];
    citiesOfContinent.clear();
    for (uint32_t i = 0; i < cities.size(); ++i) citiesOfContinent[cities[i].continent].push_back(i);
    citiesLoaded = true;
}

const loc_data* CountryResolver::Impl::FindCountry(const XString& text) const {
    size_t best = countries.size();
    if (const auto it = byName.find(text); it != byName.end()) best = it->second;
    if (const auto it = byCode.find(text); it != byCode.end()) best = std::min(best, it->second);
    return best < countries.size() ? &countries[best] : nullptr;
}

// Every marked continent with points is tested, not only the first of the
// list: an airport of a second marked continent is not dropped for lying far
// from the first.
uint32_t CountryResolver::Impl::NearestContinent(double lat, double lon) const {
    uint32_t continent = 0;
    double nearest = kContinentPointKm;
    for (const ContinentPoints& c : continentPoints) {
        for (const auto& [pLat, pLon] : c.points) {
            const double d = global_get_distance(lat, lon, pLat, pLon);
            if (d < nearest || (d == nearest && continent == 0)) {
                nearest = d;
                continent = c.id;
            }
        }
    }
    return continent;
}

// The cells of the box are searched ring by ring outward from the
// airport's cell. After each ring, the nearest any city of a cell further
// out can be is the smaller of two bounds: the latitude gap to the next
// row beyond the ring, and the distance to the meridian of the next column
// beyond it; once the best city is nearer than that, the search ends.
size_t CountryResolver::Impl::NearestCityInBox(double lat, double lon, const Box& box) const {
    const int laMin = LatCell(box.minLat), laMax = LatCell(box.maxLat);
    const int loMin = LonCell(box.minLon), loMax = LonCell(box.maxLon);
    const int la0 = LatCell(lat), lo0 = LonCell(lon);
    const UnitVector at = UnitVector::Of(lat, lon);
    size_t best = kNoCity;
    double bestDot = -2.0;
    const auto scanCell = [&](int la, int lo) {
        const auto cell = static_cast<uint32_t>(la * kLonCells + lo);
        for (uint32_t i = cellStart[cell]; i < cellStart[cell + 1]; ++i) {
            const City& c = cities[i];
            if (c.lat < box.minLat || c.lat > box.maxLat || c.lon < box.minLon || c.lon > box.maxLon) continue;
            const double dot = c.at.Dot(at);
            if (dot > bestDot || (dot == bestDot && i < best)) {
                bestDot = dot;
                best = i;
            }
        }
    };
    const auto scanRow = [&](int la, int from, int to) {
        if (la < laMin || la > laMax) return;
        for (int lo = std::max(from, loMin); lo <= std::min(to, loMax); ++lo) scanCell(la, lo);
    };
    const auto scanColumn = [&](int lo, int from, int to) {
        if (lo < loMin || lo > loMax) return;
        for (int la = std::max(from, laMin); la <= std::min(to, laMax); ++la) scanCell(la, lo);
    };
    // The bounds hold for an airport on the globe and a box narrower than
    // half of it (longitudes then differ as written); otherwise the whole
    // box is searched.
    const bool bounded = lat >= -90.0 && lat <= 90.0 && lon >= -180.0 && lon <= 180.0 &&
                         box.maxLon - box.minLon < 180.0;
    const double cosLat = std::cos(global_deg_to_rad(lat));
    constexpr double kNone = 1e9;
    const int rings = std::max({la0 - laMin, laMax - la0, lo0 - loMin, loMax - lo0, 0});
    for (int r = 0; r <= rings; ++r) {
        if (r == 0) {
            scanRow(la0, lo0, lo0);
        } else {
            scanRow(la0 - r, lo0 - r, lo0 + r);
            scanRow(la0 + r, lo0 - r, lo0 + r);
            scanColumn(lo0 - r, la0 - r + 1, la0 + r - 1);
            scanColumn(lo0 + r, la0 - r + 1, la0 + r - 1);
        }
        if (best == kNoCity || !bounded || r == rings) continue;
        // Degrees from the airport to the rows and columns beyond ring r
        // that the box still holds.
        const int k = r + 1;
        double latGap = kNone, lonGap = kNone;
        if (la0 + k <= laMax) latGap = std::min(latGap, (la0 + k - 90) - lat);
        if (la0 - k >= laMin) latGap = std::min(latGap, lat - (la0 - k - 89));
        if (lo0 + k <= loMax) lonGap = std::min(lonGap, (lo0 + k - 180) - lon);
        if (lo0 - k >= loMin) lonGap = std::min(lonGap, lon - (lo0 - k - 179));
        double bound = kNone;  // radians
        if (latGap < kNone) bound = global_deg_to_rad(std::max(latGap, 0.0));
        if (lonGap < kNone) {
            const double gap = global_deg_to_rad(std::clamp(lonGap, 0.0, 90.0));
            bound = std::min(bound, std::asin(std::min(1.0, std::abs(cosLat) * std::sin(gap))));
        }
        if (bound >= kNone) break;  // nothing of the box is left
        // A margin far above the rounding of the dot products.
        if (bestDot > std::cos(bound) + 1e-12) break;
    }
    return best;
}

// The cells are searched ring by ring outward from the airport's cell, the
// columns wrapping round the date line. After each ring, no city of a cell
// further out is nearer than the latitude gap to the next row beyond the ring
// or the distance to the nearer of the two meridians beyond it; once the
// best city is nearer than that, the search ends.
size_t CountryResolver::Impl::NearestCityOfContinent(double lat, double lon, uint32_t continent) const {
    const auto of = citiesOfContinent.find(continent);
    if (of == citiesOfContinent.end() || of->second.empty()) return kNoCity;
    const int la0 = LatCell(lat), lo0 = LonCell(lon);
    const UnitVector at = UnitVector::Of(lat, lon);
    const double cosLat = std::abs(std::cos(global_deg_to_rad(lat)));
    size_t best = kNoCity;
    double bestDot = -2.0;
    const auto scanCell = [&](int la, int lo) {
        if (la < 0 || la >= kLatCells) return;
        lo = ((lo % kLonCells) + kLonCells) % kLonCells;
        const auto cell = static_cast<uint32_t>(la * kLonCells + lo);
        for (uint32_t i = cellStart[cell]; i < cellStart[cell + 1]; ++i) {
            const City& c = cities[i];
            if (c.continent != continent) continue;
            const double dot = c.at.Dot(at);
            if (dot > bestDot || (dot == bestDot && i < best)) {
                bestDot = dot;
                best = i;
            }
        }
    };
    // Rows are all reached by ring 179, columns by ring 180.
    const int maxRing = kLonCells / 2;
    for (int r = 0; r <= maxRing; ++r) {
        if (r == 0) {
            scanCell(la0, lo0);
        } else {
            // The two new rows, over the columns lo0 - r .. lo0 + r (each once
            // however far they wrap).
            const int span = std::min(2 * r + 1, kLonCells);
            for (int k = 0; k < span; ++k) {
                scanCell(la0 - r, lo0 - r + k);
                scanCell(la0 + r, lo0 - r + k);
            }
            // The new columns of the rows between: two, then the last one.
            for (int la = la0 - r + 1; la <= la0 + r - 1; ++la) {
                if (r < kLonCells / 2) scanCell(la, lo0 - r);
                if (r <= kLonCells / 2) scanCell(la, lo0 + r);
            }
        }
        if (best == kNoCity) continue;
        constexpr double kNone = 1e9;
        const int k = r + 1;
        double latGap = kNone;  // degrees
        if (la0 + k < kLatCells) latGap = std::min(latGap, (la0 + k - 90) - lat);
        if (la0 - k >= 0) latGap = std::min(latGap, lat - (la0 - k - 89));
        double bound = kNone;  // radians
        if (latGap < kNone) bound = global_deg_to_rad(std::max(latGap, 0.0));
        if (2 * r + 1 < kLonCells) {
            const double east = (lo0 + k - 180) - lon;
            const double west = lon - (lo0 - k - 179);
            const double gap = global_deg_to_rad(std::clamp(std::min(east, west), 0.0, 90.0));
            bound = std::min(bound, std::asin(std::min(1.0, cosLat * std::sin(gap))));
        }
        if (bound >= kNone) break;  // every cell was searched
        if (bestDot > std::cos(bound) + 1e-12) break;
    }
    return best;
}

CountryResolver::CountryResolver() : impl(std::make_unique<Impl>()) {}
CountryResolver::~CountryResolver() = default;

bool CountryResolver::GetAllowedCountrys() {
    try {
        Impl& s = *impl;
        s.allowedNames.clear();
        s.allowedIds.clear();
        s.allowedNameSet.clear();
        s.allowedContinents.clear();
        s.continentPoints.clear();
        s.unmarkedPoints.clear();
        s.ClearMemos();
        LocalDBData loc(LOC_DATA, true);
        loc.DoSQL(
            "SELECT country_bez, country_id FROM ts_country INNER JOIN ts_continent ON "
            "ts_country.continent_id = ts_continent.continent_id WHERE to_load = 1 ");
        for (uint32_t r = 0; loc.HasRow(r); ++r) {
            const auto row = static_cast<int32_t>(r);
            s.allowedNames.push_back(XString::ToLower(loc.GetValue(0, row).GetString()));
            s.allowedIds.push_back(U32(loc.GetValue(1, row)));
            s.allowedNameSet.insert(s.allowedNames.back());
        }
        loc.DoSQL(
            "SELECT DISTINCT ts_continent.continent_id, continent_bez FROM ts_continent WHERE to_load = 1 ");
        std::vector<XString> marked;
        for (uint32_t r = 0; loc.HasRow(r); ++r) {
            const auto row = static_cast<int32_t>(r);
            const uint32_t id = U32(loc.GetValue(0, row));
            const XString name = XString::ToLower(loc.GetValue(1, row).GetString());
            s.allowedContinents.push_back(id);
            Impl::ContinentPoints points{id, {}};
            for (const ContinentPoint& p : kContinentPoints) {
                if (name == p.continent) points.points.emplace_back(p.lat, p.lon);
            }
            if (!points.points.empty()) s.continentPoints.push_back(std::move(points));
            marked.push_back(name);
        }
        for (const ContinentPoint& p : kContinentPoints) {
            if (std::find(marked.begin(), marked.end(), XString(p.continent)) == marked.end()) {
                s.unmarkedPoints.emplace_back(p.lat, p.lon);
            }
        }
        return !s.allowedNames.empty();
    } catch (const ErrorList&) {
        throw;
    } catch (...) {
        throw ErrorList(2002061200u, global_get_text(1) + "GetAllowedCountrys(...)");
    }
}

void CountryResolver::PreloadLocData() {
    try {
        impl->LoadCountries();
        impl->ClearMemos();
        if (!impl->citiesLoaded) impl->LoadCities();
    } catch (const ErrorList&) {
        throw;
    } catch (...) {
        throw ErrorList(2002061640u, global_get_text(1) + "PreloadLocData(...)");
    }
}

XString CountryResolver::GetCountryAlias(const XString& lowerText) {
    const auto& aliases = AliasMap();
    const auto it = aliases.find(lowerText);
    return it == aliases.end() ? XString() : it->second;
}

bool CountryResolver::IsCountryAllowed(XString& country) {
    Impl& s = *impl;
    if (const auto it = s.allowedMemo.find(country); it != s.allowedMemo.end()) {
        country = it->second.text;
        return it->second.ok;
    }
    const XString original = country;
    country = XString::ToLower(country);
    bool ok = s.allowedNameSet.count(country) > 0;
    if (!ok) {
        const XString alias = GetCountryAlias(country);
        if (!alias.empty()) {
            country = alias;
            ok = s.allowedNameSet.count(country) > 0;
        }
    }
    s.allowedMemo.emplace(original, Impl::Resolved{ok, country});
    return ok;
}

bool CountryResolver::CheckCountryName(XString& country) {
    Impl& s = *impl;
    if (const auto it = s.knownMemo.find(country); it != s.knownMemo.end()) {
        country = it->second.text;
        return it->second.ok;
    }
    const XString original = country;
    bool ok = s.byName.count(country) > 0;
    if (!ok) {
        const XString alias = GetCountryAlias(country);
        if (!alias.empty()) {
            country = alias;
            ok = s.byName.count(country) > 0;
        }
    }
    if (!ok) {
        ReportedState& reported = Reported();
        std::lock_guard<std::mutex> lock(reported.mutex);
        if (reported.texts.insert(country).second) {
            error_log_write(2209271215u, "Country: \"" + country + "\" not found. Try via distance.");
        }
    }
    s.knownMemo.emplace(original, Impl::Resolved{ok, country});
    return ok;
}

bool CountryResolver::GetSetGeoData(const XString& text, uint32_t& countryId, uint32_t& continentId,
                                    uint32_t& subregionId) {
    countryId = continentId = subregionId = 0;
    try {
        Impl& s = *impl;
        auto it = s.geoMemo.find(text);
        if (it == s.geoMemo.end()) {
            XString lower = XString::ToLower(text);
            const XString alias = GetCountryAlias(lower);
            if (!alias.empty()) lower = alias;
            Impl::Geo geo{false, 0, 0, 0};
            if (const loc_data* c = s.FindCountry(lower)) {
                geo = {true, c->country_id, c->continent_id, c->subregion_id};
            }
            it = s.geoMemo.emplace(text, geo).first;
        }
        countryId = it->second.country;
        continentId = it->second.continent;
        subregionId = it->second.subregion;
        return it->second.ok;
    } catch (const ErrorList&) {
        throw;
    } catch (...) {
        throw ErrorList(191112139u, global_get_text(1) + "GetSetGeoData(...)");
    }
}

uint32_t CountryResolver::CountryByNearestCity(double lat, double lon) {
    try {
        const Impl& s = *impl;
        if (s.cities.empty()) return 0;
        double north = 0, east = 0, south = 0, west = 0;
        global_get_bounding_box(lat, lon, kCityBoxKm, north, east, south, west);
        const Impl::Box box{std::min(north, south), std::max(north, south), std::min(east, west),
                            std::max(east, west)};
        // The nearest city in the box gives the country, not the city with
        // the highest country id, which may lie across a border.
        const size_t best = s.NearestCityInBox(lat, lon, box);
        return best == Impl::kNoCity ? 0 : s.cities[best].country;
    } catch (const ErrorList&) {
        throw;
    } catch (...) {
        throw ErrorList(2002061640u, global_get_text(1) + "PreloadLocData(...)");
    }
}

uint32_t CountryResolver::CountryByContinentPoints(double lat, double lon) {
    try {
        const Impl& s = *impl;
        const uint32_t continent = s.NearestContinent(lat, lon);
        if (continent == 0) return 0;
        if (const size_t best = s.NearestCityOfContinent(lat, lon, continent); best != Impl::kNoCity) {
            return s.cities[best].country;
        }
        for (const loc_data& c : s.countries) {
            if (c.continent_id == continent) return c.country_id;
        }
        return 0;
    } catch (const ErrorList&) {
        throw;
    } catch (...) {
        throw ErrorList(2002061640u, global_get_text(1) + "PreloadLocData(...)");
    }
}

bool CountryResolver::NearAllowedContinent(double lat, double lon) {
    return impl->NearestContinent(lat, lon) != 0;
}

bool CountryResolver::NearUnmarkedContinent(double lat, double lon) {
    for (const auto& [pLat, pLon] : impl->unmarkedPoints) {
        if (global_get_distance(lat, lon, pLat, pLon) <= kContinentPointKm) return true;
    }
    return false;
}

const std::vector<uint32_t>& CountryResolver::AllowedContinentIds() const { return impl->allowedContinents; }
const std::vector<XString>& CountryResolver::AllowedCountryNames() const { return impl->allowedNames; }
const std::vector<uint32_t>& CountryResolver::AllowedCountryIds() const { return impl->allowedIds; }

void CountryResolver::Reset() {
    Impl& s = *impl;
    s.allowedNames.clear();
    s.allowedIds.clear();
    s.allowedNameSet.clear();
    s.allowedContinents.clear();
    s.continentPoints.clear();
    s.unmarkedPoints.clear();
    s.countries.clear();
    s.byName.clear();
    s.byCode.clear();
    s.citiesLoaded = false;
    s.cities.clear();
    s.cellStart.clear();
    s.citiesOfContinent.clear();
    s.ClearMemos();
}

void ResetReportedCountries() {
    ReportedState& reported = Reported();
    std::lock_guard<std::mutex> lock(reported.mutex);
    reported.texts.clear();
}

namespace {
void reported_dirty(std::vector<std::string>& dirty) {
    ReportedState& reported = Reported();
    std::lock_guard<std::mutex> lock(reported.mutex);
    if (!reported.texts.empty()) dirty.emplace_back("reported countries");
}
}  // namespace
ZL_REGISTER_RESET("reported countries", ResetLayer::GameParts, ResetReportedCountries, reported_dirty)
