#include "game/airport_flight_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "core/folder_scan.h"
#include "core/random.h"
#include "core/units.h"
#include "location_fixture.h"

namespace {

using gametest::LocationTest;

class AirportData : public LocationTest {
protected:
    void TearDown() override {
        sql_log_off();
        global_random_unseed();
        LocationTest::TearDown();
    }
    static airport_location load(const std::string& icao, bool taxi, bool ramps, bool* found = nullptr) {
        airport_location loc;
        loc.icao_nr = icao;
        const bool ok = G_WRAPPER::SetIcaoData(loc, taxi, ramps);
        if (found) *found = ok;
        return loc;
    }
    // Database reads of an airport record so far.
    int airport_reads() const { return sql_count("FROM ts_icao_loc WHERE icao_nr"); }
};

TEST_F(AirportData, AirportWithEverythingItHas) {
    exec(LOC_DATA, "INSERT INTO ts_icao_taxi_nodes VALUES (900, " + std::to_string(icao_id("LOAR")) +
                       ", 1, 48.667, 16.826, 999, 'both', 'unlinked')");
    bool found = false;
    const airport_location loar = load("LOAR", true, true, &found);
    ASSERT_TRUE(found);
    EXPECT_TRUE(loar.loaded);
    EXPECT_EQ(loar.icao_id, icao_id("LOAR"));
    EXPECT_EQ(loar.country_id, 40u);
    EXPECT_EQ(loar.apsz_size, 3);
    EXPECT_EQ(loar.latitude, static_cast<double>(static_cast<float>(loar.latitude)));

    // Ten linked nodes of the excerpt; the unlinked one is left out.
    ASSERT_EQ(loar.taxi_nodes.size(), 10u);
    for (const TaxiNode& n : loar.taxi_nodes) {
        EXPECT_NE(n.node_index, 999);
        EXPECT_EQ(n.first_index, n.node_index);
        EXPECT_EQ(n.tr_lat, static_cast<double>(static_cast<float>(n.tr_lat)));
    }
    const auto a = std::find_if(loar.taxi_nodes.begin(), loar.taxi_nodes.end(),
                                [](const TaxiNode& n) { return n.node_index == 837; });
    ASSERT_NE(a, loar.taxi_nodes.end());
    EXPECT_EQ(a->tr_bez, "A_start");
    EXPECT_EQ(a->tr_size, "both");
    EXPECT_NEAR(a->tr_lat, 48.66716672, 1e-5);
    ASSERT_EQ(loar.taxi_links.size(), 10u);
    EXPECT_TRUE(std::is_sorted(loar.taxi_links.begin(), loar.taxi_links.end(),
                               [](const TaxiNode& x, const TaxiNode& y) { return x.first_index < y.first_index; }));
    EXPECT_EQ(loar.taxi_links.front().first_index, 823);
    EXPECT_EQ(loar.taxi_links.front().second_index, 833);

    ASSERT_EQ(loar.ramp_starts.size(), 4u);
    EXPECT_NEAR(loar.ramp_starts[0].rst_lat, 48.66721705, 1e-5);
    EXPECT_DOUBLE_EQ(loar.ramp_starts[0].rst_heading, 130.0);
    ASSERT_EQ(loar.runways.size(), 1u);
    EXPECT_EQ(loar.runways[0].rwy_bez, "04/22 (Grass)");
    EXPECT_EQ(loar.runways[0].icao, "LOAR");
    EXPECT_NEAR(loar.runways[0].rwy_width, 24.99, 1e-9);
}

TEST_F(AirportData, RunwayNamesCarryTheirSurface) {
    const int lszb = static_cast<int>(icao_id("LSZB"));
    exec(LOC_DATA, "UPDATE ts_icao_runways SET surface_type = 13 WHERE rwy_bez = '14R/32L';"
                   "INSERT INTO ts_icao_runways VALUES (90, " + std::to_string(lszb) +
                       ", 46.9, 7.5, 46.91, 7.51, 0, 0, 1, 'X1', 10, 0, 12);"
                       "INSERT INTO ts_icao_runways VALUES (91, " + std::to_string(lszb) +
                       ", 46.9, 7.5, 46.91, 7.51, 0, 0, 1, 'X2', 10, 0, 5)");
    std::set<std::string> names;
    for (const RunwayData& r : load("LSZB", false, true).runways) names.insert(r.rwy_bez);
    EXPECT_EQ(names, (std::set<std::string>{"14/32 (Asphalt)", "14L/32R (Grass)", "14R/32L", "H1 (Concrete)",
                                            "H2 (Concrete)", "X1 (Dry lakebed)", "X2 (Gravel)"}));
    const airport_location heli = load("LS82", false, true);
    ASSERT_EQ(heli.runways.size(), 1u);
    EXPECT_EQ(heli.runways[0].rwy_type, 3);
    EXPECT_TRUE(load("LS82", false, false).taxi_nodes.empty());
}

TEST_F(AirportData, UnknownAirportChangesNothing) {
    load("LSZB", false, false);
    sql_log_on();
    airport_location rec;
    rec.icao_nr = "ZZZZ";
    rec.apsz_size = 77;
    EXPECT_FALSE(G_WRAPPER::SetIcaoData(rec, true, true));
    EXPECT_EQ(rec.apsz_size, 77);
    EXPECT_FALSE(rec.loaded);
    load("LSZB", false, false);
    EXPECT_EQ(airport_reads(), 1) << "only the unknown one was looked for";
}

TEST_F(AirportData, CachedAirportIsServedOnlyWithTheDataAskedFor) {
    sql_log_on();
    EXPECT_TRUE(load("LOAR", false, false).ramp_starts.empty());
    EXPECT_TRUE(load("LOAR", false, false).runways.empty());
    EXPECT_EQ(airport_reads(), 1);
    EXPECT_EQ(load("LOAR", false, true).runways.size(), 1u) << "loaded again with its runways";
    EXPECT_EQ(airport_reads(), 2);
    const airport_location full = load("LOAR", true, true);
    EXPECT_EQ(full.taxi_links.size(), 10u);
    EXPECT_EQ(full.runways.size(), 1u);
    EXPECT_EQ(airport_reads(), 3);
    // Everything is there now: every kind of request is served from memory.
    EXPECT_EQ(load("LOAR", false, true).runways.size(), 1u);
    EXPECT_EQ(load("LOAR", true, false).taxi_links.size(), 10u);
    EXPECT_EQ(airport_reads(), 3);
}

TEST_F(AirportData, CachesKeepFortyOneAirportsAndTrimFromTheFront) {
    for (uint32_t i = 0; i < 42; ++i) {
        add_airport(1000 + i, "T" + std::to_string(100 + i), 40.0 + i * 0.01, 8.0);
    }
    auto name = [](int i) { return "T" + std::to_string(100 + i); };
    for (int i = 0; i < 41; ++i) load(name(i), false, false);
    sql_log_on();
    load(name(0), false, false);
    EXPECT_EQ(airport_reads(), 0) << "41 airports are all kept";
    load(name(41), false, false);
    EXPECT_EQ(airport_reads(), 1);
    load(name(2), false, false);
    EXPECT_EQ(airport_reads(), 1) << "the third oldest stays";
    load(name(0), false, false);
    load(name(1), false, false);
    EXPECT_EQ(airport_reads(), 3) << "the two oldest went";
}

// Ramp starts of a test airport: (lat, lon, ap type, type, size letters).
class RampStarts : public AirportData {
protected:
    void SetUp() override {
        AirportData::SetUp();
        add_airport(500, "RAMP", 47.5, 8.5);
    }
    void ramp(double lat, double lon, double heading, const std::string& apType, const std::string& type,
              const std::string& sizes) {
        std::ostringstream sql;
        sql.precision(12);
        sql << "INSERT INTO ts_icao_rampstarts VALUES (" << ++next_ << ", 500, 1, " << lat << ", " << lon << ", "
            << heading << ", 'R', '" << type << "', '" << apType << "', '" << sizes << "')";
        exec(LOC_DATA, sql.str());
    }
    struct Spot {
        double lat = -1, lon = -1, heading = -1;
    };
    static Spot pick(uint32_t engine, uint32_t cls, const std::string& icao = "RAMP") {
        Spot s;
        G_WRAPPER::GetMatchingRampstart(icao, engine, &s.lat, &s.lon, &s.heading, cls);
        return s;
    }
    int next_ = 1000;
};

TEST_F(RampStarts, EachAircraftGetsItsKindOfPosition) {
    ramp(47.501, 8.501, 90, "heavy|jets", "gate", "E");   // a jet of class 8: 4 points
    ramp(47.502, 8.502, 180, "jets", "tie_down", "D");    // 3 points
    ramp(47.503, 8.503, 270, "props", "tie_down", "A");   // props of class 2: 3 points
    for (int i = 0; i < 20; ++i) {
        EXPECT_DOUBLE_EQ(pick(12, 8).heading, 90.0);
        EXPECT_DOUBLE_EQ(pick(10, 2).heading, 270.0);
        EXPECT_DOUBLE_EQ(pick(0, 2).heading, 270.0) << "engine type 0 counts as props";
    }
}

TEST_F(RampStarts, PositionsAtZeroAreNeverChosenAndNoneLeavesTheReferencePoint) {
    ramp(0.0, 8.501, 90, "heavy|jets", "gate", "DEF");
    ramp(47.502, 0.0, 90, "heavy|jets", "gate", "DEF");
    const Spot s = pick(12, 8);
    EXPECT_NEAR(s.lat, 47.5, 1e-9);
    EXPECT_NEAR(s.lon, 8.5, 1e-9);
    EXPECT_DOUBLE_EQ(s.heading, 0.0);
    const Spot unknown = pick(12, 8, "ZZZZ");
    EXPECT_DOUBLE_EQ(unknown.lat, -1.0) << "an unknown airport writes nothing";
}

TEST_F(RampStarts, EqualBestScoresAreChosenEvenly) {
    ramp(47.501, 8.501, 10, "jets", "gate", "E");
    ramp(47.502, 8.502, 20, "jets", "gate", "E");
    ramp(47.503, 8.503, 30, "props", "tie_down", "A");
    global_random_seed(2024);
    int first = 0;
    const int draws = 2000;
    for (int i = 0; i < draws; ++i) {
        const double h = pick(12, 8).heading;
        ASSERT_TRUE(h == 10.0 || h == 20.0) << h;
        first += h == 10.0;
    }
    EXPECT_GT(first, draws * 45 / 100);
    EXPECT_LT(first, draws * 55 / 100);
}

// Scenery packs on disk against ts_icao_scenery.
class SceneryPacks : public AirportData {
protected:
    void pack_file(const std::string& folder) { write(root_ + folder + "/Earth nav data/apt.dat", "I\n"); }
    void pack_row(int id, const std::string& name, int fully) {
        exec(LOC_DATA, "INSERT INTO ts_icao_scenery VALUES (" + std::to_string(id) + ", '" + name + "', " +
                           std::to_string(fully) + ")");
    }
    void airport_in(int scene, uint32_t id) {
        add_airport(id, "P" + std::to_string(id), 46.0, 7.0);
        exec(LOC_DATA, "UPDATE ts_icao_loc SET scene_id = " + std::to_string(scene) +
                           " WHERE icao_id = " + std::to_string(id));
    }
    std::string scenes() const {
        return one(LOC_DATA, "SELECT GROUP_CONCAT(scene_id, ',') FROM (SELECT scene_id FROM ts_icao_scenery "
                             "ORDER BY scene_id)");
    }
};

TEST_F(SceneryPacks, EveryPackFullyLoadedReadsNoFolder) {
    pack_row(2, "Gone Pack", 1);
    EXPECT_TRUE(G_WRAPPER::CheckIfAllIcaoLoaded());
    EXPECT_EQ(scenes(), "1,2");
}

class SceneryPacksByVersion : public SceneryPacks, public testing::WithParamInterface<int> {
protected:
    SceneryPacksByVersion() { xp_version_ = GetParam(); }
};

TEST_P(SceneryPacksByVersion, RemovedPackHandsItsAirportsToTheGlobalAirports) {
    pack_file(GetParam() >= 12000 ? "Global Scenery/Global Airports" : "Custom Scenery/Global Airports");
    pack_file("Custom Scenery/Here Pack");
    pack_row(2, "Here Pack", 0);
    pack_row(3, "Gone Pack", 0);
    airport_in(2, 700);
    airport_in(3, 701);
    EXPECT_FALSE(G_WRAPPER::CheckIfAllIcaoLoaded()) << "the pack present is still to load";
    EXPECT_EQ(scenes(), "1,2");
    EXPECT_EQ(one(LOC_DATA, "SELECT scene_id FROM ts_icao_loc WHERE icao_id = 701"), "1");
    EXPECT_EQ(one(LOC_DATA, "SELECT scene_id FROM ts_icao_loc WHERE icao_id = 700"), "2");

    exec(LOC_DATA, "UPDATE ts_icao_scenery SET fully_loaded = 1 WHERE scene_id = 2");
    pack_row(4, "Gone Too", 0);
    EXPECT_TRUE(G_WRAPPER::CheckIfAllIcaoLoaded());
    EXPECT_EQ(scenes(), "1,2");
}

INSTANTIATE_TEST_SUITE_P(Versions, SceneryPacksByVersion, testing::Values(11000, 12000));

// Every folder's listing in reverse order while the object lives.
class ReversedListing {
public:
    explicit ReversedListing(bool on) {
        if (on)
            global_folder_scan_set_listing_hook(
                [](std::vector<std::string>& names) { std::reverse(names.begin(), names.end()); });
    }
    ~ReversedListing() { global_folder_scan_set_listing_hook(nullptr); }
    ReversedListing(const ReversedListing&) = delete;
    ReversedListing& operator=(const ReversedListing&) = delete;
};

// A pack reached by two names (a link beside it) keeps the name it is
// stored by and its row in either listing order; its airports never pass
// through the global airports and no second row is made for it.
TEST_F(SceneryPacks, APackReachedByTwoNamesKeepsItsNameAndRowInEitherListingOrder) {
    pack_file("Global Scenery/Global Airports");
    pack_file("Custom Scenery/Real Pack");
    std::filesystem::create_directory_symlink(root_ + "Custom Scenery/Real Pack", root_ + "Custom Scenery/Alias");
    exec(LOC_DATA, "CREATE TABLE moved (icao_id INTEGER)");
    exec(LOC_DATA, "CREATE TRIGGER to_global AFTER UPDATE OF scene_id ON ts_icao_loc WHEN NEW.scene_id = 1 "
                   "BEGIN INSERT INTO moved VALUES (NEW.icao_id); END");
    for (const char* stored : {"Alias", "Real Pack"}) {
        for (bool reversed : {false, true}) {
            SCOPED_TRACE(std::string(stored) + (reversed ? ", reversed" : ", as read"));
            exec(LOC_DATA, "DELETE FROM ts_icao_scenery WHERE scene_id > 1");
            exec(LOC_DATA, "DELETE FROM ts_icao_loc WHERE icao_id = 700");
            pack_row(2, stored, 0);
            airport_in(2, 700);
            ReversedListing order(reversed);
            DatabaseHandler().ReadSceneryPaths();
            EXPECT_FALSE(G_WRAPPER::CheckIfAllIcaoLoaded());
            EXPECT_EQ(scenes(), "1,2");
            EXPECT_EQ(one(LOC_DATA, "SELECT scenery_bez FROM ts_icao_scenery WHERE scene_id = 2"), stored);
            EXPECT_EQ(one(LOC_DATA, "SELECT scene_id FROM ts_icao_loc WHERE icao_id = 700"), "2");
            EXPECT_EQ(one(LOC_DATA, "SELECT COUNT(*) FROM moved"), "0");
        }
    }
}

TEST_F(SceneryPacks, ListingThatFindsNoAirportFileChangesNothing) {
    pack_row(3, "Gone Pack", 0);
    airport_in(3, 701);
    EXPECT_FALSE(G_WRAPPER::CheckIfAllIcaoLoaded()) << "no global airports folder";
    EXPECT_EQ(error_lines("2202071559"), 1);
    pack_file("Global Scenery/Global Airports");
    std::filesystem::remove_all(root_ + "Custom Scenery");
    EXPECT_FALSE(G_WRAPPER::CheckIfAllIcaoLoaded()) << "no custom scenery folder";
    EXPECT_EQ(error_lines("2202071600"), 1);
    EXPECT_EQ(scenes(), "1,3");
    EXPECT_EQ(one(LOC_DATA, "SELECT scene_id FROM ts_icao_loc WHERE icao_id = 701"), "3");
}

TEST_F(SceneryPacks, AnEmptyCustomSceneryFolderIsNoErrorAndThePackCheckRuns) {
    pack_file("Global Scenery/Global Airports");
    std::filesystem::create_directories(root_ + "Custom Scenery");
    pack_row(3, "Gone Pack", 0);
    airport_in(3, 701);
    DatabaseHandler().ReadSceneryPaths();
    G_WRAPPER::CheckIfAllIcaoLoaded();
    EXPECT_EQ(error_lines("2202071600"), 0);
    EXPECT_EQ(scenes(), "1");
    EXPECT_EQ(one(LOC_DATA, "SELECT scene_id FROM ts_icao_loc WHERE icao_id = 701"), "1");
}

}  // namespace
