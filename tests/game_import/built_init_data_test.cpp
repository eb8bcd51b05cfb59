// The install database that the build makes from resources/worlddata, and
// how its cities fit the airports of a real scenery region.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "database/schema_support.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using Rows = std::vector<std::vector<std::string>>;

fs::path BuiltFile()
{
    return testsupport::build_dir() / "Zoltair/64/data/init_data";
}

class BuiltInitData : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fs::exists(BuiltFile())) << BuiltFile();
        db = std::make_unique<schematest::Inspector>(BuiltFile().string());
    }
    // The committed world data files hold cities: a build without them is broken.
    bool NoWorldData() const { return db->One("SELECT COUNT(*) FROM ts_citie_cities") == "0"; }
    std::string One(const std::string& sql) const { return db->One(sql); }
    std::unique_ptr<schematest::Inspector> db;
};

#define REQUIRE_WORLD_DATA() \
    ASSERT_FALSE(NoWorldData()) << "the install database was built without the cities of resources/worlddata"

TEST_F(BuiltInitData, ContinentsSubregionsAndCountries)
{
    EXPECT_EQ(db->Rows("SELECT continent_id, continent_bez, to_load FROM ts_continent ORDER BY 1"),
              (Rows{{"1", "Asia", "0"},
                    {"2", "Europe", "0"},
                    {"3", "Africa", "0"},
                    {"4", "North America", "0"},
                    {"5", "Antarctica", "0"},
                    {"6", "South America", "0"},
                    {"7", "Oceania", "0"}}));
    EXPECT_EQ(One("SELECT COUNT(*) FROM ts_subregion"), "23");
    EXPECT_EQ(One("SELECT COUNT(*) FROM ts_country"), "245");
    EXPECT_EQ(One("SELECT COUNT(*) FROM ts_country WHERE continent_id NOT IN (SELECT continent_id FROM "
                  "ts_continent) OR subregion_id NOT IN (SELECT subregion_id FROM ts_subregion)"),
              "0");
}

TEST_F(BuiltInitData, EveryStateAndCityHasACountry)
{
    REQUIRE_WORLD_DATA();
    const int cities = std::stoi(One("SELECT COUNT(*) FROM ts_citie_cities"));
    EXPECT_GT(cities, 120000);
    EXPECT_LT(cities, 160000);
    EXPECT_EQ(One("SELECT COUNT(*) FROM ts_citie_cities WHERE country_id = 0"), "0");
    EXPECT_EQ(One("SELECT COUNT(*) FROM ts_citie_states WHERE country_id = 0"), "0");
    EXPECT_NE(One("SELECT COUNT(*) FROM ts_citie_states"), "0");
    // Every country line names a table country.
    EXPECT_EQ(One("SELECT COUNT(*) FROM ts_citie_country WHERE country_id = 0"), "0");
}

TEST_F(BuiltInitData, BorderRingsAreClosedShapesOfKnownCountries)
{
    REQUIRE_WORLD_DATA();
    EXPECT_NE(One("SELECT COUNT(*) FROM ts_borders"), "0");
    EXPECT_EQ(One("SELECT COUNT(*) FROM ts_borders WHERE country_id = 0 OR border_lat = 0 OR border_lon = 0"), "0");
    EXPECT_EQ(One("SELECT COUNT(*) FROM (SELECT border_pos_id FROM ts_borders GROUP BY border_pos_id "
                  "HAVING COUNT(*) < 3 OR COUNT(DISTINCT country_id) <> 1)"),
              "0");
    EXPECT_EQ(One("SELECT COUNT(DISTINCT border_lat_lon_id) = COUNT(*) FROM ts_borders"), "1");
}

TEST_F(BuiltInitData, SpotChecks)
{
    REQUIRE_WORLD_DATA();
    const std::string join =
        "SELECT COUNT(*) FROM ts_citie_cities c INNER JOIN ts_country k ON c.country_id = k.country_id "
        "INNER JOIN ts_continent t ON k.continent_id = t.continent_id WHERE ";
    const struct {
        const char* city;
        const char* country;
        const char* continent;
    } spots[] = {
        {"Z_rich", "Switzerland", "Europe"},   {"Vaduz", "Liechtenstein", "Europe"},
        {"Vienna", "Austria", "Europe"},       {"Amsterdam", "Netherlands", "Europe"},
        {"Dublin", "Ireland", "Europe"},       {"Port-au-Prince", "Haiti", "North America"},
    };
    for (const auto& s : spots) {
        EXPECT_NE(One(join + "c.cities_bez LIKE '" + s.city + "' AND k.country_bez = '" + s.country +
                      "' AND t.continent_bez = '" + s.continent + "'"),
                  "0")
            << s.city;
    }
}

// The airports of a real scenery region, each at its first runway end or
// helipad: the nearest city lies in the country of the code's prefix.
TEST_F(BuiltInitData, NearestCityMatchesTheAirportPrefix)
{
    const fs::path apt = testsupport::source_dir() / "../shared/data/xplane-alps/apt.dat";
    if (!fs::exists(apt)) GTEST_SKIP() << "no " << apt << ": the airport data check needs it";
    REQUIRE_WORLD_DATA();
    struct City {
        double lat, lon;
        std::string country;
    };
    std::vector<City> cities;
    for (const auto& r : db->Rows("SELECT latitude, longitude, country_bez FROM ts_citie_cities c INNER JOIN "
                                  "ts_country k ON c.country_id = k.country_id"))
        cities.push_back({std::stod(r[0]), std::stod(r[1]), r[2]});

    struct Airport {
        std::string code;
        double lat = 0, lon = 0;
        bool placed = false;
    };
    std::vector<Airport> airports;
    std::ifstream in(apt);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::vector<std::string> f;
        for (std::string w; fields >> w;) f.push_back(w);
        if (f.empty()) continue;
        if ((f[0] == "1" || f[0] == "16" || f[0] == "17") && f.size() > 4) {
            airports.push_back({f[4]});
        } else if (!airports.empty() && !airports.back().placed && f[0] == "100" && f.size() > 10) {
            airports.back() = {airports.back().code, std::stod(f[9]), std::stod(f[10]), true};
        } else if (!airports.empty() && !airports.back().placed && f[0] == "102" && f.size() > 3) {
            airports.back() = {airports.back().code, std::stod(f[2]), std::stod(f[3]), true};
        }
    }
    ASSERT_EQ(airports.size(), 230u);

    const std::pair<const char*, const char*> prefixes[] = {
        {"LS", "Switzerland"}, {"LO", "Austria"}, {"ED", "Germany"}};
    int checked = 0;
    int matched = 0;
    std::string misses;
    std::string local;
    for (const Airport& a : airports) {
        // Codes with digits are local identifiers, not ICAO codes: their
        // letters name no country.
        const bool icao = a.code.size() == 4 && std::all_of(a.code.begin(), a.code.end(), ::isupper);
        const char* expected = nullptr;
        for (const auto& [prefix, country] : prefixes)
            if (a.code.rfind(prefix, 0) == 0) expected = country;
        if (!icao || !expected || !a.placed) {
            local += a.code + " ";
            continue;
        }
        const City* best = nullptr;
        double bestD = 1e18;
        const double k = std::cos(a.lat * M_PI / 180.0);
        for (const City& c : cities) {
            const double dy = c.lat - a.lat;
            const double dx = (c.lon - a.lon) * k;
            const double d = dx * dx + dy * dy;
            if (d < bestD) {
                bestD = d;
                best = &c;
            }
        }
        ++checked;
        if (best && best->country == expected) {
            ++matched;
        } else {
            misses += a.code + " (" + (best ? best->country : "none") + ") ";
        }
    }
    ASSERT_GT(checked, 100);
    EXPECT_GE(matched * 100, checked * 95) << matched << " of " << checked << "; misses: " << misses;
    std::printf("nearest city in the prefix's country: %d of %d; misses: %s\nnot checked: %s\n", matched, checked,
                misses.c_str(), local.c_str());
}

}  // namespace
