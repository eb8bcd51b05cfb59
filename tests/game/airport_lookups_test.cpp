#include "game/airport_lookups.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <sstream>

#include "core/errorlist.h"
#include "database/statement_hook.h"
#include "game/aircraft_position.h"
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

// A worker's fill that read the FBOs before an FBO was added (and the cache
// cleared) does not store its older list over the clear.
TEST_F(FboLookups, AFillThatReadBeforeAClearIsNotStored) {
    add_fbo(1, 1, "LSZB", 46.9, 7.5);
    for (const bool all : {false, true}) {
        SCOPED_TRACE(all ? "all FBOs" : "own FBOs");
        G_WRAPPER::ClearFBOCache();
        std::mutex m;
        std::condition_variable cv;
        bool held = false, go = false;
        const std::thread::id test = std::this_thread::get_id();
        // The worker is held at its first look-up after the FBOs were read.
        dbhook::SetStatementHook([&](const std::string& sql) {
            if (std::this_thread::get_id() == test || sql.find("ts_country") == std::string::npos) return;
            std::unique_lock<std::mutex> lock(m);
            held = true;
            cv.notify_all();
            cv.wait(lock, [&] { return go; });
        });
        std::vector<FBOListEntry> read;
        std::thread worker([&] { G_WRAPPER::GetFBOList(read, all, false); });
        {
            std::unique_lock<std::mutex> lock(m);
            ASSERT_TRUE(cv.wait_for(lock, std::chrono::seconds(30), [&] { return held; }));
        }
        // The statement hook's lock is held while the worker waits: the FBO
        // is written past it.
        const uint32_t added = all ? 3 : 2;
        add_fbo(added, 1, all ? "LS82" : "LOAR", all ? 30.1 : 48.66, all ? -93.1 : 16.82);
        G_WRAPPER::ClearFBOCache();
        {
            std::lock_guard<std::mutex> lock(m);
            go = true;
        }
        cv.notify_all();
        worker.join();
        dbhook::SetStatementHook({});
        EXPECT_EQ(read.size() + 1, list(all).size()) << "the worker's list is its own, the cache's is read anew";
        EXPECT_EQ(list(all).back().fbo_id, added);
    }
}

// The own list belongs to the account it was read for.
TEST_F(FboLookups, TheOwnListFollowsTheActiveAccount) {
    add_fbo(1, 1, "LSZB", 46.9, 7.5);
    add_fbo(2, 2, "LOAR", 48.66, 16.82);
    ASSERT_EQ(ids(list(false)), std::vector<uint32_t>{1});
    G_WRAPPER::SetActiveAccountId(2);
    EXPECT_EQ(ids(list(false)), std::vector<uint32_t>{2});
    G_WRAPPER::SetActiveAccountId(1);
    EXPECT_EQ(ids(list(false)), std::vector<uint32_t>{1});
}

TEST_F(FboLookups, EmptyResultIsNotCached) {
    EXPECT_TRUE(list(false).empty());
    EXPECT_FALSE(G_WRAPPER::CheckIfMainFBO());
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

TEST_F(FboLookups, MainFboIsAssignedToTheFirstWhenNoneIs) {
    add_fbo(4, 1, "LOAR", 48.66, 16.82);
    add_fbo(2, 1, "LSZB", 46.9, 7.5);
    ASSERT_EQ(list(true).size(), 2u);
    const uint32_t first = list(false)[0].fbo_id;
    EXPECT_TRUE(G_WRAPPER::CheckIfMainFBO());
    EXPECT_EQ(one(GAME_DATA, "SELECT fbo_id FROM ts_fbo WHERE main_fbo = 1"), std::to_string(first));
    // Both caches were emptied: the lists show the change.
    EXPECT_TRUE(list(true)[0].main_fbo);
    EXPECT_TRUE(list(false)[0].main_fbo);
    EXPECT_TRUE(G_WRAPPER::CheckIfMainFBO());
    EXPECT_EQ(one(GAME_DATA, "SELECT COUNT(*) FROM ts_fbo WHERE main_fbo = 1"), "1");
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

namespace {

using gametest::LocationTest;

class AirportLookups : public LocationTest {};

TEST_F(AirportLookups, FboQuestionsOfTheActiveAccount) {
    exec(GAME_DATA,
         "INSERT INTO ts_fbo (fbo_id, account_id, per_id, icao, icao_name, lat, lon, main_fbo, country_id, "
         "abrech_minutes, gesperrt, rand_missions, fbo_connections, domestic, multilegs_acive, sar_radius, anl_dat) "
         "VALUES (1, 1, 0, 'LSZB', 'Bern Base', 46.91, 7.49, 1, 756, 0, 0, 0, 0, 0, 0, 0, ''),"
         "(2, 2, 0, 'LOAR', 'Other Base', 48.6, 16.8, 0, 40, 0, 0, 0, 0, 0, 0, 0, '')");
    bool isMain = false;
    EXPECT_TRUE(G_WRAPPER::CheckIfFBO("LSZB", isMain));
    EXPECT_TRUE(isMain);
    isMain = true;
    EXPECT_FALSE(G_WRAPPER::CheckIfFBO("LOAR", isMain)) << "another account's";
    EXPECT_TRUE(isMain) << "unchanged";
    EXPECT_TRUE(G_WRAPPER::IsFBOIcao("LSZB"));
    EXPECT_FALSE(G_WRAPPER::IsFBOIcao("LOAR"));
    EXPECT_EQ(G_WRAPPER::GetFBOAirportSize(1), 3);
    EXPECT_EQ(G_WRAPPER::GetFBOAirportSize(2), 0);
    double lat = 1, lon = 1;
    G_WRAPPER::GetFBOLocation(2, lat, lon);
    EXPECT_DOUBLE_EQ(lat, 48.6);
    G_WRAPPER::GetFBOLocation(9, lat, lon);
    EXPECT_EQ(lat, 0.0);
    EXPECT_EQ(lon, 0.0);
    XString name = "x";
    G_WRAPPER::GetIcaoName("LOAR", name);
    EXPECT_EQ(name, "Other Base") << "any account";
    G_WRAPPER::GetIcaoName("ZZZZ", name);
    EXPECT_EQ(name, "");
}

TEST_F(AirportLookups, AirportsOfTheLocationDatabase) {
    EXPECT_EQ(G_WRAPPER::GetIcaoAirportSize("LS82"), 9);
    EXPECT_EQ(G_WRAPPER::GetIcaoAirportSize("ZZZZ"), 0);
    EXPECT_TRUE(G_WRAPPER::IcaoLoaded("LOAR"));
    EXPECT_FALSE(G_WRAPPER::IcaoLoaded("ZZZZ"));
    EXPECT_FALSE(G_WRAPPER::CheckIfCountryIsMissing("LOAR"));
    EXPECT_TRUE(G_WRAPPER::CheckIfCountryIsMissing("ZZZZ"));

    float lat = 0, lon = 0;
    int size = 0;
    EXPECT_TRUE(G_WRAPPER::GetLatLon("LOAR", lat, lon, size));
    EXPECT_NEAR(lat, 48.666, 0.01);
    EXPECT_EQ(size, 3);
    add_airport(300, "EQTR", 0.0, 10.0);
    EXPECT_FALSE(G_WRAPPER::GetIcaoLatLon("EQTR", lat, lon)) << "latitude 0";
    EXPECT_EQ(lon, 10.0f);
    add_airport(301, "TWIN", 45.0, 5.0, 2);
    add_airport(302, "TWIN", 46.0, 6.0, 4);
    EXPECT_TRUE(G_WRAPPER::GetLatLon("TWIN", lat, lon, size));
    EXPECT_EQ(lat, 46.0f) << "the last row wins";
    EXPECT_EQ(size, 4);

    airport_location rec;
    rec.apsz_size = 5;
    G_WRAPPER::GetIcaoData("ZZZZ", rec, false, false);
    EXPECT_EQ(rec.apsz_size, 0);
    EXPECT_EQ(rec.icao_nr, "ZZZZ");
    EXPECT_FALSE(rec.loaded);
    EXPECT_FALSE(G_WRAPPER::GetIcaoLocation("ZZZZ", rec, false, false));
    EXPECT_TRUE(G_WRAPPER::GetIcaoLocation("LS82", rec, false, false));
    EXPECT_EQ(rec.apsz_size, 9);
    EXPECT_TRUE(rec.runways.empty());
    G_WRAPPER::GetIcaoData("LS82", rec, false, true);
    EXPECT_EQ(rec.runways.size(), 1u);
}

TEST_F(AirportLookups, PlayerPositionAndTheCurrentAirport) {
    G_WRAPPER::SetActLocationPos(47.123456789, 8.987654321, 270.0);
    airport_location rec;
    rec.icao_nr = "KEEP";
    rec.apsz_size = 4;
    G_WRAPPER::GetActLocation(rec);
    EXPECT_EQ(rec.icao_nr, "KEEP");
    EXPECT_EQ(rec.apsz_size, 4);
    EXPECT_EQ(rec.latitude, static_cast<double>(47.123456789f));
    EXPECT_EQ(rec.longitude, static_cast<double>(8.987654321f));
    EXPECT_EQ(G_WRAPPER::GetActIcao(), "");
    // The one position follows the player's.
    const G_WRAPPER::AircraftPosition here = G_WRAPPER::CurrentAircraftPosition();
    EXPECT_EQ(here.latitude, static_cast<double>(47.123456789f));
    EXPECT_EQ(here.longitude, static_cast<double>(8.987654321f));
    EXPECT_EQ(here.heading, 270.0);

    airport_location loar;
    loar.icao_nr = "LOAR";
    loar.apsz_size = 3;
    G_WRAPPER::SetCurrentAirport(loar);
    XString icao;
    G_WRAPPER::GetActIcao(icao);
    EXPECT_EQ(icao, "LOAR");
    G_WRAPPER::GetActLocation(rec);
    EXPECT_EQ(rec.icao_nr, "LOAR");
    EXPECT_EQ(rec.latitude, 0.0) << "the whole current airport";
    airport_location fromCurrent;
    G_WRAPPER::GetIcaoData("LOAR", fromCurrent, false, false);
    EXPECT_EQ(fromCurrent.apsz_size, 3);
    EXPECT_FALSE(fromCurrent.loaded) << "the current airport, not the database";
}

// Whether any airport is loaded is a question to the location database.
TEST_F(AirportLookups, AnyAirportLoaded) {
    EXPECT_TRUE(G_WRAPPER::CheckIfIcaos());
    exec(LOC_DATA, "DELETE FROM ts_icao_loc");
    EXPECT_FALSE(G_WRAPPER::CheckIfIcaos());
}

TEST_F(AirportLookups, ContinentMarks) {
    EXPECT_FALSE(G_WRAPPER::CheckIfMarkedCountry());
    EXPECT_FALSE(G_WRAPPER::IsContinentReload());
    exec(LOC_DATA, "UPDATE ts_continent SET to_load = 2");
    EXPECT_FALSE(G_WRAPPER::CheckIfMarkedCountry());
    EXPECT_TRUE(G_WRAPPER::IsContinentReload());
    exec(LOC_DATA, "UPDATE ts_continent SET to_load = 1");
    EXPECT_TRUE(G_WRAPPER::CheckIfMarkedCountry());
    exec(LOC_DATA, "DROP TABLE ts_continent");
    EXPECT_THROW(G_WRAPPER::IsContinentReload(), ErrorList);
}

}  // namespace
