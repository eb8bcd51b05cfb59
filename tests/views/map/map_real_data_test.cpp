// A map load over the airports of the Alps sample, imported by the real
// airport import. Skipped when the sample is not there.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "map_fixture.h"
#include "missions/real_pass_env.h"

namespace {

namespace fs = std::filesystem;
using namespace maptest;

const fs::path& ImportedLocation() { return realpass::ImportedLocation(testsupport::source_dir()); }

class MapRealData : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ImportedLocation(); }
    void SetUp() override {
        if (!fs::exists(realpass::SampleApt(testsupport::source_dir()))) {
            GTEST_SKIP() << "no Alps sample under ../shared/data: the real-data load needs it";
        }
        ASSERT_FALSE(ImportedLocation().empty()) << "the built install database is missing";
        env = std::make_unique<MapEnv>();
        fs::copy_file(ImportedLocation(), env->DbFile(LOC_DATA), fs::copy_options::overwrite_existing);
        // The working and world tables the import may leave out.
        DatabaseHandler handler;
        LocalDBData loc(LOC_DATA, true);
        for (const TableFieldDef* defs : {table_def::tt_icao_ref_loc, table_def::ts_borders, table_def::ts_icao_fuel,
                                          table_def::ts_citie_cities, table_def::ts_country, table_def::ts_continent}) {
            if (env->One(LOC_DATA, std::string("SELECT COUNT(*) FROM sqlite_master WHERE name = '") + defs->table +
                                       "'") == "0") {
                handler.CreateTable(loc, defs);
            }
        }
    }

    std::unique_ptr<MapEnv> env;
};

TEST_F(MapRealData, LoadAroundInnsbruckFindsTheSwissAndAustrianAirportsOfItsBox) {
    XMap map(MapRec(), nullptr, Int_RECT(0, 300, 400, 0), ELEM_MAP);
    thread_data req = Request(200);
    req.center_lon = 11.5;
    ReadMapDataThread(&map, req, MapLoadSnapshot());

    double north = 0, east = 0, south = 0, west = 0;
    global_get_bounding_box(req.center_lat, req.center_lon, 200.0, north, east, south, west);
    std::set<std::string> expected;
    for (const auto& row : env->Rows(LOC_DATA, "SELECT icao_nr FROM ts_icao_loc WHERE apsz_size >= 1 AND icao_lat "
                                               "BETWEEN " + Num(south) + " AND " + Num(north) +
                                               " AND icao_lon BETWEEN " + Num(west) + " AND " + Num(east))) {
        expected.insert(row[0]);
    }
    std::set<std::string> got;
    for (const map_location& e : map.airports) got.insert(e.icao);
    EXPECT_EQ(got, expected);
    auto count = [&](const char* prefix) {
        return std::count_if(got.begin(), got.end(), [&](const std::string& s) { return s.rfind(prefix, 0) == 0; });
    };
    EXPECT_GT(count("LS"), 0) << "Swiss airports";
    EXPECT_GT(count("LO"), 0) << "Austrian airports";
    for (const map_location& e : map.airports) {
        EXPECT_TRUE(e.lat >= south && e.lat <= north && e.lon >= west && e.lon <= east) << e.icao;
    }
}

}  // namespace
