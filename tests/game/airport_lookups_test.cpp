#include "game/airport_lookups.h"

#include <gtest/gtest.h>

#include <chrono>
#include <sstream>

#include "core/errorlist.h"
#include "game/nearby_locations.h"
#include "location_fixture.h"

namespace {

using gametest::LocationTest;

class FboLookups : public LocationTest {
protected:
    void add_fbo(uint32_t id, uint32_t account, const std::string& icao, double lat, double lon, bool main = false,
                 bool locked = false, double sar = 0.0) {
        std::ostringstream sql;
        sql.precision(12);
        sql << "INSERT INTO ts_fbo (fbo_id, account_id, per_id, icao, icao_name, lat, lon, main_fbo, country_id, "
               "abrech_minutes, gesperrt, rand_missions, fbo_connections, domestic, multilegs_acive, sar_radius, "
               "anl_dat) VALUES ("
            << id << ", " << account << ", 0, '" << icao << "', 'Base " << icao << "', " << lat << ", " << lon
            << ", " << main << ", 756, 0, " << locked << ", 1, 0, 1, 0, " << sar << ", '2024-01-01')";
        exec(GAME_DATA, sql.str());
    }
    void add_types(uint32_t fbo, std::initializer_list<int> types) {
        for (int t : types) {
            exec(GAME_DATA, "INSERT INTO ts_fbo_type_zuord VALUES (" + std::to_string(fbo) + ", " +
                                std::to_string(t) + ")");
        }
    }
    static std::vector<FBOListEntry> list(bool all, bool reload = false) {
        std::vector<FBOListEntry> out;
        G_WRAPPER::GetFBOList(out, all, reload);
        return out;
    }
    static std::vector<uint32_t> ids(const std::vector<FBOListEntry>& l) {
        std::vector<uint32_t> out;
        for (const auto& e : l) out.push_back(e.fbo_id);
        return out;
    }
    // One collected run of the location thread around the airport.
    void locate_near(const std::string& icao, double lat, double lon) {
        std::vector<airport_location> found(1);
        found[0].icao_nr = icao;
        found[0].latitude = lat;
        found[0].longitude = lon;
        ASSERT_FALSE(G_WRAPPER::SetCalcLocData(lat, lon, found));
        ASSERT_TRUE(G_WRAPPER::WaitForLocationRun(std::chrono::seconds(30)));
        ASSERT_TRUE(G_WRAPPER::SetCalcLocData(lat, lon, found));
    }
};

TEST_F(FboLookups, OwnAndAllListsHoldTheUnlockedFbosOncePerAirport) {
    add_fbo(1, 1, "LSZB", 46.9, 7.5, true);
    add_fbo(2, 1, "LOAR", 48.66, 16.82);
    add_fbo(3, 1, "LSZB", 46.9, 7.5);          // second FBO of the airport
    add_fbo(4, 1, "LS82", 30.1, -93.1, false, true);  // locked
    add_fbo(5, 2, "LS82", 30.1, -93.1);
    add_types(2, {1, 4, 5, 6, 3});

    const auto own = list(false);
    EXPECT_EQ(ids(own), (std::vector<uint32_t>{1, 2}));
    EXPECT_EQ(ids(list(true)), (std::vector<uint32_t>{1, 2, 5}));
    const FBOListEntry& loar = own[1];
    EXPECT_EQ(loar.icao, "LOAR");
    EXPECT_EQ(loar.icao_id, icao_id("LOAR"));
    EXPECT_EQ(loar.apsz_size, 3);
    EXPECT_EQ(loar.country_bez, "Switzerland");
    EXPECT_EQ(loar.mission_types, (std::vector<uint32_t>{1, 3, 5}));
    EXPECT_TRUE(loar.not_main);
    EXPECT_TRUE(own[0].main_fbo);
    EXPECT_FALSE(own[0].not_main);
    EXPECT_TRUE(loar.rand_missions);
    EXPECT_TRUE(loar.domestic);
}

TEST_F(FboLookups, CachedListIsServedUntilReloadOrClear) {
    add_fbo(1, 1, "LSZB", 46.9, 7.5);
    ASSERT_EQ(list(false).size(), 1u);
    add_fbo(2, 1, "LOAR", 48.66, 16.82);
    EXPECT_EQ(list(false).size(), 1u) << "from the cache";
    EXPECT_EQ(list(true).size(), 2u) << "the all-FBO cache is separate";
    EXPECT_EQ(list(false, true).size(), 2u);
    add_fbo(6, 1, "LS82", 30.1, -93.1);
    G_WRAPPER::ClearFBOCache();
    EXPECT_EQ(list(false).size(), 3u);
    EXPECT_EQ(list(true).size(), 3u);
}

TEST_F(FboLookups, EmptyResultIsNotCached) {
    EXPECT_TRUE(list(false).empty());
    add_fbo(1, 1, "LSZB", 46.9, 7.5);
    EXPECT_EQ(list(false).size(), 1u);
}

TEST_F(FboLookups, UnknownAirportWithoutAirportInReachIsDropped) {
    add_fbo(1, 1, "ZZZZ", 46.9, 7.5);
    add_fbo(2, 1, "LOAR", 48.66, 16.82);
    EXPECT_EQ(ids(list(false)), (std::vector<uint32_t>{2}));
    EXPECT_EQ(error_lines("2303201504"), 1);
    EXPECT_EQ(one(GAME_DATA, "SELECT icao FROM ts_fbo WHERE fbo_id = 1"), "ZZZZ");
}

TEST_F(FboLookups, UnknownAirportIsRepairedFromTheNearestAirportInReach) {
    // LSZB's reference point is the centre of its first runway.
    const double lat = std::stod(one(LOC_DATA, "SELECT icao_lat FROM ts_icao_loc WHERE icao_nr = 'LSZB'"));
    const double lon = std::stod(one(LOC_DATA, "SELECT icao_lon FROM ts_icao_loc WHERE icao_nr = 'LSZB'"));
    locate_near("LSZB", lat, lon);
    double fboLat = 0, fboLon = 0, farLat = 0, farLon = 0;
    global_get_destination(lat, lon, 1.5, 45.0, fboLat, fboLon);
    global_get_destination(lat, lon, 8.0, 45.0, farLat, farLon);
    add_fbo(1, 1, "OLD1", fboLat, fboLon);
    add_fbo(2, 2, "OLD1", fboLat, fboLon);
    add_fbo(3, 1, "OLD2", farLat, farLon);

    const auto own = list(false);
    ASSERT_EQ(ids(own), (std::vector<uint32_t>{1}));
    EXPECT_EQ(own[0].icao, "OLD1") << "keeps the text read";
    EXPECT_EQ(own[0].icao_id, icao_id("LSZB"));
    EXPECT_EQ(error_lines("2311052153"), 1);
    EXPECT_EQ(error_lines("2303201504"), 1) << "OLD2 lies beyond 2 km";
    EXPECT_EQ(one(GAME_DATA, "SELECT COUNT(*) FROM ts_fbo WHERE icao = 'LSZB'"), "2") << "every account";
    EXPECT_NE(event_log().find("OLD1 not found. Will use LSZB instead"), std::string::npos);
}

TEST_F(FboLookups, SarRadiusTable) {
    add_fbo(7, 1, "LSZB", 46.9, 7.5, false, false, 15.0);
    add_fbo(8, 1, "LOAR", 48.66, 16.82, false, false, 0.0);
    const struct {
        double value;
        uint32_t fbo;
        double radius;
    } cases[] = {
        {0.0, 7, 15.0},           {0.0, 8, 10.0},           {0.0, 99, 10.0},
        {1000000025.0, 7, 25.0},  {1000000003.0, 7, 15.0},  {1000000003.0, 99, 3.0},
        {1000000000.0, 99, 10.0}, {12345.0, 7, 10.0},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(G_WRAPPER::GetSarRadius(c.value, c.fbo), c.radius) << c.value << " fbo " << c.fbo;
    }
    EXPECT_EQ(error_lines("2303282051"), 1);
    EXPECT_NE(read(plugin_dir() + "error.log").find("Sar radius wrong! - 12345"), std::string::npos);
}

}  // namespace
