// The airport search of the generator: the size, heavy, runway-length and
// ignore filters, the near and far split, the helipad rule, widening and the
// query cache.
#include <gtest/gtest.h>

#include <algorithm>

#include "charter_env.h"
#include "game/settings.h"

namespace {

using chartertest::CharterEnv;
using chartertest::StatementCounter;

constexpr const char* kSearchSql = "ts_icao_loc INNER JOIN";

class DestinationSearch : public testing::Test, public CharterEnv {
protected:
    DestinationSearch() {
        Airport(1, "ORIG", 0, 0, 5);
        Airport(2, "FARA", 180, 0, 4, {1, 3}, 2000, false, "jets|props");
        Airport(3, "FARB", 180, 90, 5, {1}, 3000, true, "heavy");
        Airport(4, "GRAS", 180, 180, 1, {1}, 800);
        Airport(5, "SMAL", 180, 270, 8, {1}, 600);
        Airport(6, "NOFE", 120, 45, 9, {1}, 1500);
        Airport(7, "NEAR", 120, 135, 5, {1}, 0, false, "tie_down");
        Airport(8, "WATR", 180, 200, 5, {2});
        Airport(9, "CLOS", 30, 0, 4);
        Airport(10, "AWAY", 250, 0, 4);
        Airport(11, "IGND", 180, 300, 4);
        Airport(12, "OKAY", 180, 330, 4);
        Airport(13, "EDGE", 60, 60, 4);
        Insert(USR_DATA, "ts_ignore_icao_loc",
               {{"ignore_id", "1"}, {"icao_nr", "'ignd'"}, {"gesperrt", "0"}});
        Insert(USR_DATA, "ts_ignore_icao_loc",
               {{"ignore_id", "2"}, {"icao_nr", "'okay'"}, {"gesperrt", "1"}});
        const auto row =
            Rows(LOC_DATA, "SELECT icao_lat, icao_lon FROM ts_icao_loc WHERE icao_nr = 'EDGE'")[0];
        G_WRAPPER::SetIgnoreSmallAirfields(false);
        G_WRAPPER::SetIgnoreGrassRunways(false);
        G_WRAPPER::SetIgnoreNoFeaturesAirfields(false);
        edge_distance = global_get_distance(chartertest::kOriginLat, chartertest::kOriginLon,
                                            std::stod(row[0]), std::stod(row[1]));
    }

    // A generator of the pass with the ignore list loaded.
    static void Prepare(MissionGenerator& gen) { missionquery::GetIcaosToIgnore(gen); }

    // Flight times that give the class a window of 60 to 200 km.
    static void Window(MissionGenerator& gen, const AircraftData& cls) {
        const double perMinute = G_WRAPPER::CalcFlightDistance(cls, 60.0) / 60.0;
        gen.max_flighttime = 200.0 / perMinute;
        gen.min_flighttime = 60.0 / perMinute;
    }

    double edge_distance = 0.0;
};

TEST_F(DestinationSearch, RunwayFiltersPerClass) {
    using List = std::vector<std::string>;
    struct Case {
        const char* name;
        AircraftData cls;
        List far;
        List near;
    };
    const List allFar = {"FARA", "FARB", "GRAS", "OKAY", "SMAL"};
    const List allNear = {"EDGE", "NEAR", "NOFE"};
    const std::vector<Case> cases = {
        {"light", Class(2000, 100), allFar, allNear},
        {"exactly 30000 kg", Class(30000, 100), allFar, allNear},
        {"30000.5 kg: size 4 and a heavy or jets ramp", Class(30000.5, 100), {"FARA", "FARB"}, {}},
        {"60000 kg: size 5", Class(60000, 100), {"FARB"}, {}},
        {"250 kt: no grass", Class(2000, 250), {"FARA", "FARB", "OKAY"}, allNear},
        {"249.9 kt", Class(2000, 249.9), allFar, allNear},
        {"5000 ft runway", Class(2000, 100, false, 5000), {"FARA", "FARB", "OKAY"}, {"EDGE"}},
        {"helicopter: no size, ramp or runway test", Class(60000, 100, true, 5000), allFar, allNear},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MissionGenerator gen;
        Prepare(gen);
        std::vector<DestinationData> nearList;
        const auto far = missionquery::GetRunways(gen, Origin(), c.cls, missionquery::kLandRunway, 200.0,
                                                  edge_distance, false, false, false, nearList);
        EXPECT_EQ(Icaos(far), c.far);
        EXPECT_EQ(Icaos(nearList), c.near);
        for (const DestinationData& d : far) {
            EXPECT_FALSE(d.near);
            EXPECT_GE(d.distance, 0.75 * (200.0 - edge_distance) + edge_distance);
            EXPECT_EQ(d.rwy_type, 1);
        }
    }

    // The computed length of NEAR was stored with 5 metres added.
    const auto rwy = Rows(LOC_DATA,
                          "SELECT rwy_lat_a, rwy_lon_a, rwy_lat_b, rwy_lon_b FROM ts_icao_runways "
                          "WHERE icao_id = 7")[0];
    const int length = static_cast<int>(
        global_get_distance(std::stod(rwy[0]), std::stod(rwy[1]), std::stod(rwy[2]), std::stod(rwy[3])) *
        1000.0);
    EXPECT_EQ(One(LOC_DATA, "SELECT max_rwy_lenght FROM ts_icao_loc WHERE icao_id = 7"),
              std::to_string(length + 5));
    MissionGenerator gen;
    EXPECT_EQ(missionquery::GetRunwayLenght(gen, 7), length);
}

TEST_F(DestinationSearch, FilterSettingsAndTheRunwaySetting) {
    struct Case {
        bool small, grass, noFeatures;
        std::vector<std::string> far, near;
    };
    const std::vector<Case> cases = {
        {true, false, false, {"FARA", "FARB", "GRAS", "OKAY"}, {"EDGE", "NEAR", "NOFE"}},
        {false, true, false, {"FARA", "FARB", "OKAY"}, {"EDGE", "NEAR", "NOFE"}},
        {false, false, true, {"FARA", "FARB", "GRAS", "OKAY", "SMAL"}, {"EDGE", "NEAR"}},
    };
    for (const Case& c : cases) {
        MissionGenerator gen;
        Prepare(gen);
        std::vector<DestinationData> nearList;
        const auto far = missionquery::GetRunways(gen, Origin(), Class(2000, 100), 1, 200.0, edge_distance,
                                                  c.small, c.grass, c.noFeatures, nearList);
        EXPECT_EQ(Icaos(far), c.far);
        EXPECT_EQ(Icaos(nearList), c.near);
    }

    // The player's minimum runway (stored in feet) counts for a class without one.
    G_WRAPPER::SetMinRunwayLength(6000);  // 1828 m
    MissionGenerator gen;
    Prepare(gen);
    std::vector<DestinationData> nearList;
    const auto far = missionquery::GetRunways(gen, Origin(), Class(2000, 100), 1, 200.0, edge_distance, false,
                                              false, false, nearList);
    EXPECT_EQ(Icaos(far), (std::vector<std::string>{"FARA", "FARB", "OKAY"}));
    EXPECT_EQ(Icaos(nearList), (std::vector<std::string>{"EDGE"}));
}

TEST_F(DestinationSearch, CachedAnswersRunNoStatementAndDropTheOrigin) {
    MissionGenerator gen;
    Prepare(gen);
    const AircraftData cls = Class(2000, 100);
    StatementCounter counter(kSearchSql);
    std::vector<DestinationData> nearList;
    const auto first =
        missionquery::GetRunways(gen, Origin(), cls, 1, 200.0, 60.0, false, false, false, nearList);
    EXPECT_EQ(counter.Count(), 1);
    nearList.clear();
    const auto again =
        missionquery::GetRunways(gen, Origin(), cls, 1, 200.0, 60.0, false, false, false, nearList);
    EXPECT_EQ(counter.Count(), 1);
    EXPECT_EQ(Icaos(again), Icaos(first));
    EXPECT_EQ(Icaos(nearList), (std::vector<std::string>{"NEAR", "NOFE"}));

    // A class that differs in weight by more than 0.01 kg asks the database.
    missionquery::GetRunways(gen, Origin(), Class(2000.02, 100), 1, 200.0, 60.0, false, false, false,
                             nearList);
    EXPECT_EQ(counter.Count(), 2);

    // From FARA (same box within 1e-8) the cached answer holds FARA itself: it is removed.
    FBOData fara = Origin("FARA", 2);
    gen.query_cache.front().far_list.push_back(first.front());
    for (DestinationData& d : gen.query_cache.front().far_list) d.icao = d.icao == "FARB" ? "FARA" : d.icao;
    const auto fromCache =
        missionquery::GetRunways(gen, fara, cls, 1, 200.0, 60.0, false, false, false, nearList);
    EXPECT_EQ(counter.Count(), 2);
    for (const DestinationData& d : fromCache) EXPECT_NE(d.icao, "FARA");
    EXPECT_FALSE(fromCache.empty());
}

TEST_F(DestinationSearch, HelicoptersTakeHelipadsAloneFromThirteen) {
    for (int i = 0; i < 12; ++i) Airport(20 + i, "H" + std::to_string(10 + i), 180, 10 + 25 * i, 9, {3});
    const AircraftData heli = Class(3000, 100, true);
    {
        MissionGenerator gen;
        Prepare(gen);
        Window(gen, heli);
        std::vector<DestinationData> nearList(3);
        const auto far = missionquery::GetDestinations(gen, Origin(), heli, 0.0, nearList, false);
        ASSERT_EQ(far.size(), 13u);  // FARA and the 12 helipads
        for (const DestinationData& d : far) EXPECT_EQ(d.rwy_type, 3);
        EXPECT_TRUE(nearList.empty());
    }
    Exec(LOC_DATA, "DELETE FROM ts_icao_runways WHERE icao_id = 31");
    {
        MissionGenerator gen;
        Prepare(gen);
        Window(gen, heli);
        std::vector<DestinationData> nearList;
        const auto far = missionquery::GetDestinations(gen, Origin(), heli, 0.0, nearList, false);
        // The runway airports of the window and the 11 helipads besides FARA, each once.
        EXPECT_EQ(far.size(), 5u + 11u);
        EXPECT_EQ(
            std::count_if(far.begin(), far.end(), [](const DestinationData& d) { return d.icao == "FARA"; }),
            1);
        EXPECT_EQ(Icaos(nearList).size(), 2u);  // NEAR, NOFE (EDGE lies just inside the low end)

        G_WRAPPER::SetTryOnlyHelipads(true);
        MissionGenerator only;
        Prepare(only);
        Window(only, heli);
        EXPECT_EQ(missionquery::GetDestinations(only, Origin(), heli, 0.0, nearList, false).size(), 12u);
        G_WRAPPER::SetTryOnlyHelipads(false);
    }
}

TEST_F(DestinationSearch, WideningTriesUpToFiveWindows) {
    const AircraftData cls = Class(2000, 100);
    {
        MissionGenerator gen;
        Prepare(gen);
        Window(gen, cls);
        StatementCounter counter(kSearchSql);
        std::vector<DestinationData> nearList;
        EXPECT_EQ(missionquery::SearchDestinations(gen, Origin(), cls, 1, 0.0, nearList, true).size(), 5u);
        EXPECT_EQ(counter.Count(), 1);
    }
    {
        // Far from every airport: five windows, none answered.
        MissionGenerator gen;
        Prepare(gen);
        Window(gen, cls);
        FBOData lone = Origin("LONE", 99);
        lone.lat = 10.0;
        lone.lon = 10.0;
        StatementCounter counter(kSearchSql);
        std::vector<DestinationData> nearList;
        EXPECT_TRUE(missionquery::SearchDestinations(gen, lone, cls, 1, 0.0, nearList, true).empty());
        EXPECT_EQ(counter.Count(), 5);
        ASSERT_EQ(gen.query_cache.size(), 5u);
        const double perMinute = G_WRAPPER::CalcFlightDistance(cls, 60.0) / 60.0;
        EXPECT_NEAR(gen.query_cache.back().max_distance, (gen.max_flighttime + 180.0) * perMinute, 1e-6);
        EXPECT_NEAR(gen.query_cache.back().min_distance, (gen.min_flighttime + 40.0) * perMinute, 1e-6);
    }
}

TEST_F(DestinationSearch, PickDestinationAndPositions) {
    DestinationData out;
    out.icao = "OLD";
    missionquery::PickDestination(out, {});
    EXPECT_EQ(out.icao, "");
    DestinationData one;
    one.icao = "ONE";
    missionquery::PickDestination(out, {one});
    EXPECT_EQ(out.icao, "ONE");

    // Three non-standard airports and a standard one: the standard one about
    // two times in three.
    std::vector<DestinationData> list(4);
    for (size_t i = 0; i < list.size(); ++i) list[i].icao = "A" + std::to_string(i);
    list[3].standard = true;
    int standard = 0;
    for (int i = 0; i < 3000; ++i) {
        missionquery::PickDestination(out, list);
        if (out.icao == "A3") ++standard;
    }
    EXPECT_GT(standard, 1800);
    EXPECT_LT(standard, 2200);

    MissionGenerator gen;
    float lat = 0.0f;
    float lon = 0.0f;
    EXPECT_TRUE(missionquery::GetIcaoPosition(gen, "FARB", lat, lon));
    EXPECT_NEAR(lat, chartertest::kOriginLat, 0.05);
    EXPECT_GT(lon, chartertest::kOriginLon + 2.0);
    Exec(LOC_DATA, "DELETE FROM ts_icao_loc WHERE icao_nr = 'FARB'");
    float again = 0.0f;
    EXPECT_TRUE(missionquery::GetIcaoPosition(gen, "FARB", again, lon));
    EXPECT_EQ(again, lat);  // from the cache
}

TEST_F(DestinationSearch, RampAnswersPerAirportAndTheStopFlag) {
    MissionGenerator gen;
    EXPECT_TRUE(missionquery::GetRampSizes(gen, 2, {XString("props")}));
    // Keyed by the airport alone: the first answer holds for the pass.
    EXPECT_TRUE(missionquery::GetRampSizes(gen, 2, {XString("heavy")}));
    EXPECT_FALSE(missionquery::GetRampSizes(gen, 3, {XString("jets")}));
    MissionGenerator next;
    EXPECT_FALSE(missionquery::GetRampSizes(next, 2, {XString("heavy")}));
    // A quote in a type text is a value like any other.
    EXPECT_FALSE(missionquery::GetRampSizes(next, 3, {XString("x' OR '1'='1")}));

    // A stop request ends the search with nothing cached.
    MissionGenerator owner(MissionGenerator::PollerTag{}, false);
    MissionGenerator worker(&owner, false);
    owner.RequestStop();
    std::vector<DestinationData> nearList;
    EXPECT_TRUE(missionquery::GetRunways(worker, Origin(), Class(2000, 100), 1, 200.0, 60.0, false, false,
                                         false, nearList)
                    .empty());
    EXPECT_TRUE(worker.query_cache.empty());
}

TEST_F(DestinationSearch, AStopBetweenRowsKeepsTheNearAirportsFoundSoFar) {
    MissionGenerator owner(MissionGenerator::PollerTag{}, false);
    MissionGenerator worker(&owner, false);
    Prepare(worker);
    // NEAR has no stored runway length: its computation asks for the stop,
    // which the next row sees. FARB, the one standard airport, comes last.
    dbhook::SetStatementHook([&owner](const std::string& sql) {
        if (sql.find("SELECT rwy_lat_a") != std::string::npos) owner.RequestStop();
    });
    std::vector<DestinationData> nearList(1);
    nearList[0].icao = "KEPT";
    const auto far = missionquery::GetRunways(worker, Origin(), Class(2000, 100, false, 1), 1, 200.0,
                                              edge_distance, false, false, false, nearList);
    dbhook::SetStatementHook({});
    ASSERT_FALSE(nearList.empty());
    EXPECT_EQ(nearList.front().icao, "KEPT");
    const std::vector<std::string> nearIcaos = Icaos(nearList);
    EXPECT_NE(std::find(nearIcaos.begin(), nearIcaos.end(), "NEAR"), nearIcaos.end());
    for (const DestinationData& d : far) EXPECT_NE(d.icao, "FARB");
    EXPECT_TRUE(worker.query_cache.empty());
}

}  // namespace
