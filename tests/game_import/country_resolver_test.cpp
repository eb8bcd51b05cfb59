// Country resolution of imported airports: allowed and known country texts,
// aliases and stored codes, the nearest city, and the continent points.
#include "game/import/country_resolver.h"

#include <array>
#include <cmath>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "core/geo.h"
#include "game/import/location_table.h"
#include "support/temp_dir.h"
#include "world_env.h"

namespace {

namespace fs = std::filesystem;
using worldtest::WorldEnv;

int Occurrences(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// The continents numbered as the install data numbers them; a few countries
// (one with a lower-case stored code) and cities around Lake Constance, San
// Marino with the largest id, and two in North America.
class CountryResolverTest : public ::testing::Test {
protected:
    CountryResolverTest() {
        ResetReportedCountries();
        env.Exec(
            LOC_DATA,
            "INSERT INTO ts_continent VALUES (1,'Asia',0),(2,'Europe',0),(3,'Africa',0),(4,'North "
            "America',0),"
            "(5,'Antarctica',0),(6,'South America',0),(7,'Oceania',0);"
            "INSERT INTO ts_country (country_id, continent_id, country_citie_id, subregion_id, country_kz, "
            "country_bez) VALUES "
            "(8,5,8,6,'AQ','Antarctica'),(10,1,10,22,'JP','Japan'),(40,2,40,2,'xk','Kosovo'),"
            "(87,2,87,14,'DE','Germany'),(163,2,163,14,'CH','Switzerland'),(164,2,164,14,'LI','Liechtenstein'"
            "),"
            "(235,2,235,2,'SM','San Marino'),(300,4,300,4,'US','United States'),(301,4,301,4,'CA','Canada');"
            "INSERT INTO ts_citie_cities VALUES (1,163,163,'CH',1,'Zurich',47.37,8.54),"
            "(2,87,87,'DE',1,'Konstanz',47.66,9.17),(3,87,87,'DE',1,'Friedrichshafen',47.65,9.48),"
            "(4,164,164,'LI',1,'Vaduz',47.14,9.52),(5,235,235,'SM',1,'San Marino',43.94,12.45),"
            "(6,300,300,'US',1,'Chicago',41.88,-87.63),(7,301,301,'CA',1,'Iqaluit',63.75,-68.52),"
            "(8,10,10,'JP',1,'Tokyo',35.68,139.69);");
    }
    // Marks the continents and loads a fresh resolver as the import does.
    void Load(const std::string& continentIds) {
        env.Exec(LOC_DATA, "UPDATE ts_continent SET to_load = CASE WHEN continent_id IN (" + continentIds +
                               ") THEN 1 ELSE 0 END");
        resolver.Reset();
        allowed = resolver.GetAllowedCountrys();
        resolver.PreloadLocData();
    }
    WorldEnv env{{LOC_DATA}};
    CountryResolver resolver;
    bool allowed = false;
};

TEST_F(CountryResolverTest, AllowedCountriesFollowTheMarkedContinents) {
    Load("0");
    EXPECT_FALSE(allowed);
    EXPECT_TRUE(resolver.AllowedContinentIds().empty());

    Load("2,5");
    EXPECT_TRUE(allowed);
    std::vector<uint32_t> ids = resolver.AllowedCountryIds();
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<uint32_t>{8, 40, 87, 163, 164, 235}));
    EXPECT_EQ(resolver.AllowedContinentIds(), (std::vector<uint32_t>{2, 5}));
    const auto& names = resolver.AllowedCountryNames();
    EXPECT_NE(std::find(names.begin(), names.end(), "san marino"), names.end());
}

// IsCountryAllowed, then CheckCountryName on the rewritten text, as the
// import reads a "country" value.
TEST_F(CountryResolverTest, CountryTexts) {
    Load("2");
    struct Case {
        const char* text;
        bool allowed;
        const char* rewritten;
        bool known;
    };
    const Case cases[] = {
        {"DEU Germany", true, "germany", true},    // alias key in mixed case
        {"Germany", true, "germany", true},        // by name; its alias row has no country
        {"che swiss", true, "switzerland", true},  // alias
        {"Japan", false, "japan", true},           // known, continent not marked
        {"JPN Japan", false, "japan", true},       // alias of a known, not allowed country
        {"South Georgia", false, "united states", true},  // as airport files write it beside US places
        {"Atlantis", false, "atlantis", false},    // unknown
    };
    for (int round = 0; round < 2; ++round) {  // the second round answers from the memo
        for (const Case& c : cases) {
            XString text = c.text;
            EXPECT_EQ(resolver.IsCountryAllowed(text), c.allowed) << c.text;
            EXPECT_EQ(text, c.rewritten) << c.text;
            EXPECT_EQ(resolver.CheckCountryName(text), c.known) << c.text;
            EXPECT_EQ(text, c.rewritten) << c.text;
        }
    }
}

TEST_F(CountryResolverTest, AnUnknownTextIsLoggedOncePerProcess) {
    Load("2");
    for (int i = 0; i < 3; ++i) {
        XString text = "atlantis";
        EXPECT_FALSE(resolver.CheckCountryName(text));
    }
    CountryResolver second;
    ASSERT_TRUE(second.GetAllowedCountrys());
    second.PreloadLocData();
    XString text = "atlantis";
    EXPECT_FALSE(second.CheckCountryName(text));
    text = "lemuria";
    EXPECT_FALSE(second.CheckCountryName(text));

    const std::string log = env.ErrorLog();
    EXPECT_EQ(Occurrences(log, "Country: \"atlantis\" not found. Try via distance."), 1) << log;
    EXPECT_EQ(Occurrences(log, "Country: \"lemuria\" not found. Try via distance."), 1) << log;
    EXPECT_EQ(Occurrences(log, "2209271215"), 2) << log;
}

TEST_F(CountryResolverTest, GeoDataByNameAliasOrStoredCode) {
    Load("2");
    struct Case {
        const char* text;
        bool found;
        uint32_t country, continent, subregion;
    };
    const Case cases[] = {
        {"DEU Germany", true, 87, 2, 14}, {"GERMANY", true, 87, 2, 14},
        {"Japan", true, 10, 1, 22},  // known countries resolve whether allowed or not
        {"XK", true, 40, 2, 2},      // the stored code is lower case
        {"DE", false, 0, 0, 0},      // a stored upper-case code never equals the lower-case text
        {"Atlantis", false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        uint32_t country = 99, continent = 99, subregion = 99;
        EXPECT_EQ(resolver.GetSetGeoData(c.text, country, continent, subregion), c.found) << c.text;
        EXPECT_EQ(country, c.country) << c.text;
        EXPECT_EQ(continent, c.continent) << c.text;
        EXPECT_EQ(subregion, c.subregion) << c.text;
    }
}

// San Marino, with the largest id, lies in the 500 km box of every airport
// here; the nearest city decides.
TEST_F(CountryResolverTest, FirstPassTakesTheNearestCityInTheBox) {
    Load("2");
    struct Case {
        const char* airport;
        double lat, lon;
        uint32_t country;
    };
    const Case cases[] = {
        {"Zurich", 47.46, 8.55, 163},
        {"Friedrichshafen", 47.67, 9.51, 87},
        {"Vaduz", 47.13, 9.52, 164},
        {"San Marino", 43.95, 12.5, 235},
        {"no city within 500 km", 60.0, -20.0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(resolver.CountryByNearestCity(c.lat, c.lon), c.country) << c.airport;
    }
}

TEST_F(CountryResolverTest, SecondPassTestsEveryAllowedContinent) {
    struct Case {
        const char* what;
        const char* continents;
        double lat, lon;
        bool near;
        uint32_t country;
    };
    const Case cases[] = {
        // Arctic Canada: near a point of North America, the second marked
        // continent; its nearest city, far outside the box, is Canadian.
        {"arctic, Europe and North America", "2,4", 75.0, -100.0, true, 301},
        {"arctic, Europe only", "2", 75.0, -100.0, false, 0},
        {"mid-Atlantic", "2,4", 0.0, -30.0, false, 0},
        // No city in Antarctica: the continent's first country.
        {"McMurdo", "2,5", -77.85, 166.67, true, 8},
        {"Alps, Europe and North America", "2,4", 47.46, 8.55, true, 163},
    };
    for (const Case& c : cases) {
        Load(c.continents);
        EXPECT_EQ(resolver.NearAllowedContinent(c.lat, c.lon), c.near) << c.what;
        EXPECT_EQ(resolver.CountryByContinentPoints(c.lat, c.lon), c.country) << c.what;
    }
    EXPECT_EQ(resolver.CountryByNearestCity(75.0, -100.0), 0u);
}

// The built install data as the location database.
class CountryResolverInitData : public ::testing::Test {
protected:
    void SetUp() override {
        ResetReportedCountries();
        const fs::path built = testsupport::build_dir() / "Zoltair/64/data/init_data";
        ASSERT_TRUE(fs::exists(built)) << built;
        fs::copy_file(built, WorldEnv::DbFile(LOC_DATA), fs::copy_options::overwrite_existing);
        ASSERT_NE(env.One(LOC_DATA, "SELECT COUNT(*) FROM ts_citie_cities"), "0")
            << "the install database was built without the cities of resources/worlddata";
    }
    void Load(const std::string& continent) {
        env.Exec(LOC_DATA, "UPDATE ts_continent SET to_load = CASE WHEN continent_bez = '" + continent +
                               "' THEN 1 ELSE 0 END");
        resolver.Reset();
        ASSERT_TRUE(resolver.GetAllowedCountrys()) << continent;
        resolver.PreloadLocData();
    }
    std::string CountryName(uint32_t id) const {
        return env.One(LOC_DATA,
                       "SELECT country_bez FROM ts_country WHERE country_id = " + std::to_string(id));
    }
    WorldEnv env{{}};
    CountryResolver resolver;
};

// Each continent alone, with a spot on it: the points are found by the
// continent's name, and the nearest city of that continent gives the country
// (Russia counts as Europe, so Asia's nearest city to Yakutsk is Chinese).
TEST_F(CountryResolverInitData, EveryContinentFindsItsPointsByName) {
    struct Case {
        const char* continent;
        double lat, lon;
        const char* country;
    };
    const Case cases[] = {
        {"Asia", 62.0, 129.7, "China"},
        {"Europe", 78.2, 15.6, "Svalbard and Jan Mayen"},
        {"Africa", -1.3, 36.8, "Kenya"},
        {"North America", 80.0, -85.0, "Greenland"},
        {"Antarctica", -77.85, 166.67, "Antarctica"},
        {"South America", -54.8, -68.3, "Argentina"},
        {"Oceania", -25.3, 131.0, "Australia"},
    };
    for (const Case& c : cases) {
        Load(c.continent);
        EXPECT_TRUE(resolver.NearAllowedContinent(c.lat, c.lon)) << c.continent;
        EXPECT_EQ(CountryName(resolver.CountryByContinentPoints(c.lat, c.lon)), c.country) << c.continent;
    }
}

// Every country that the alias table names is a country of the install data.
TEST_F(CountryResolverInitData, EveryAliasResolves) {
    Load("Europe");
    for (const location_table::AliasRow& row : location_table::kAliases) {
        uint32_t country = 0, continent = 0, subregion = 0;
        EXPECT_TRUE(resolver.GetSetGeoData(row.key, country, continent, subregion)) << row.key;
        EXPECT_NE(continent, 0u) << row.key;
    }
}

// The grid search against a plain scan of every city: within the box the
// nearest city's country, over a lattice of the globe that crosses cell
// edges, the poles' rows and the date line, and a dense one over the Alps,
// where the search ends after a few rings.
TEST_F(CountryResolverInitData, NearestCityMatchesAPlainScan) {
    Load("Europe");
    struct City {
        double lat, lon;
        uint32_t country;
    };
    std::vector<City> cities;
    for (const auto& r : env.Rows(LOC_DATA, "SELECT latitude, longitude, country_id FROM ts_citie_cities"))
        cities.push_back({std::stod(r[0]), std::stod(r[1]), static_cast<uint32_t>(std::stoul(r[2]))});

    int checked = 0, found = 0;
    const auto check = [&](double aLat, double aLon) {
        double n = 0, e = 0, s = 0, w = 0;
        global_get_bounding_box(aLat, aLon, 500.0, n, e, s, w);
        const double minLat = std::min(n, s), maxLat = std::max(n, s);
        const double minLon = std::min(e, w), maxLon = std::max(e, w);
        double best = 1e18;
        uint32_t expected = 0;
        for (const City& c : cities) {
            if (c.lat < minLat || c.lat > maxLat || c.lon < minLon || c.lon > maxLon) continue;
            const double dist = global_get_distance(aLat, aLon, c.lat, c.lon);
            if (dist < best) {
                best = dist;
                expected = c.country;
            }
        }
        const uint32_t got = resolver.CountryByNearestCity(aLat, aLon);
        ++checked;
        if (expected != 0) ++found;
        // Two cities of different countries at the same distance may
        // both be right.
        if (got != expected) {
            bool tie = false;
            for (const City& c : cities) {
                if (c.country == got && c.lat >= minLat && c.lat <= maxLat && c.lon >= minLon && c.lon <= maxLon &&
                    std::abs(global_get_distance(aLat, aLon, c.lat, c.lon) - best) < 1e-6)
                    tie = true;
            }
            EXPECT_TRUE(tie) << aLat << ", " << aLon << ": " << got << " instead of " << expected;
        }
    };
    for (double lat = -88.0; lat <= 88.0; lat += 4.0) {
        for (double lon = -180.0; lon <= 180.0; lon += 5.0) {
            for (const double d : {0.0, 0.999}) check(lat + d, std::min(lon + d, 180.0));
        }
    }
    for (const double lat : {-90.0, -89.9, 89.9, 90.0}) {
        for (const double lon : {-180.0, -90.0, 0.0, 90.0, 180.0}) check(lat, lon);
    }
    for (double lat = 45.0; lat <= 50.0; lat += 0.37) {
        for (double lon = 5.0; lon <= 16.0; lon += 0.53) check(lat, lon);
    }
    EXPECT_GT(found, checked / 5);
}

// Past the box, the nearest city of the nearest marked continent, found by
// the grid search, against a plain scan of that continent's cities: each
// continent alone, over a lattice of the globe that crosses the date line
// and the poles' rows.
TEST_F(CountryResolverInitData, ContinentNearestCityMatchesAPlainScan) {
    struct City {
        double x, y, z;
        uint32_t country;
    };
    const auto unit = [](double lat, double lon) {
        const double la = lat * M_PI / 180.0, lo = lon * M_PI / 180.0;
        return std::array<double, 3>{std::cos(la) * std::cos(lo), std::cos(la) * std::sin(lo), std::sin(la)};
    };
    int compared = 0;
    for (const char* continent : {"Europe", "Asia", "Africa", "North America", "South America", "Oceania"}) {
        SCOPED_TRACE(continent);
        Load(continent);
        std::vector<City> cities;
        for (const auto& r : env.Rows(LOC_DATA, std::string("SELECT c.latitude, c.longitude, c.country_id FROM "
                                                            "ts_citie_cities c INNER JOIN ts_country k ON c.country_id "
                                                            "= k.country_id INNER JOIN ts_continent t ON k.continent_id "
                                                            "= t.continent_id WHERE t.continent_bez = '") +
                                                    continent + "'")) {
            const auto u = unit(std::stod(r[0]), std::stod(r[1]));
            cities.push_back({u[0], u[1], u[2], static_cast<uint32_t>(std::stoul(r[2]))});
        }
        ASSERT_FALSE(cities.empty());
        for (double lat = -89.5; lat <= 90.0; lat += 7.0) {
            for (double lon = -179.5; lon <= 180.0; lon += 9.0) {
                const uint32_t got = resolver.CountryByContinentPoints(lat, lon);
                if (got == 0) continue;  // no point of the continent near
                const auto a = unit(lat, lon);
                double best = -2.0;
                for (const City& c : cities) best = std::max(best, c.x * a[0] + c.y * a[1] + c.z * a[2]);
                bool match = false;
                for (const City& c : cities) {
                    if (c.country == got && std::abs(c.x * a[0] + c.y * a[1] + c.z * a[2] - best) < 1e-9) match = true;
                }
                EXPECT_TRUE(match) << lat << ", " << lon << ": " << got;
                ++compared;
            }
        }
    }
    EXPECT_GT(compared, 300);
}

}  // namespace
