// Destination list operations: shuffle caps, spreads, sector filter, sort,
// return chains and the airline choices.
#include "game/missions/queries/destination_lists.h"

#include <gtest/gtest.h>

#include <set>

#include "charter_env.h"
#include "support/shell_stand_in.h"

namespace {

using chartertest::CharterEnv;

DestinationData At(const std::string& icao, double bearing, bool standard = false, int size = 4,
                   double distance = 0.0) {
    DestinationData d;
    d.icao = icao;
    d.bearing = bearing;
    d.standard = standard;
    d.apsz_size = size;
    d.distance = distance;
    return d;
}

std::vector<std::string> Names(const std::vector<DestinationData>& list) {
    std::vector<std::string> out;
    for (const DestinationData& d : list) out.push_back(d.icao);
    return out;
}

std::set<std::string> NameSet(const std::vector<DestinationData>& list) {
    std::set<std::string> out;
    for (const DestinationData& d : list) out.insert(d.icao);
    return out;
}

class DestinationLists : public testing::Test, public CharterEnv {};

TEST_F(DestinationLists, ShuffleCapsUnmarkedAndMarkedEntries) {
    std::vector<DestinationData> list;
    for (int i = 0; i < 800; ++i) list.push_back(At("U" + std::to_string(i), 0));
    missionquery::ShuffleDestinations(list);
    ASSERT_EQ(list.size(), 501u);
    EXPECT_EQ(NameSet(list).size(), 501u);
    const std::vector<std::string> all = Names(list);
    std::vector<std::string> firstTen(all.begin(), all.begin() + 10);
    std::vector<std::string> inOrder;
    for (int i = 0; i < 10; ++i) inOrder.push_back("U" + std::to_string(i));
    EXPECT_NE(firstTen, inOrder);

    list.clear();
    for (int i = 0; i < 300; ++i) list.push_back(At("M" + std::to_string(i), 0, true));
    for (int i = 0; i < 100; ++i) list.push_back(At("U" + std::to_string(i), 0));
    missionquery::ShuffleDestinations(list);
    ASSERT_EQ(list.size(), 201u);
    for (size_t i = 0; i < list.size(); ++i) EXPECT_EQ(list[i].standard, i >= 100) << i;

    // A list already beyond 200 takes exactly one marked entry.
    list.clear();
    for (int i = 0; i < 300; ++i) list.push_back(At("U" + std::to_string(i), 0));
    for (int i = 0; i < 5; ++i) list.push_back(At("M" + std::to_string(i), 0, true));
    missionquery::ShuffleDestinations(list);
    EXPECT_EQ(list.size(), 301u);
}

TEST_F(DestinationLists, SpreadAroundAHeadingAndOverTheSectors) {
    std::vector<DestinationData> list = {At("A", 172), At("B", 176), At("C", 183), At("D", 250)};
    missionquery::SpreadDestinations(list, 0, 90.0);
    EXPECT_EQ(std::set<std::string>({"A", "B", "C"}), NameSet(list));

    list = {At("A", 270), At("B", 270)};
    missionquery::SpreadDestinations(list, 0, 90.0);
    EXPECT_TRUE(list.empty());

    // A cone through north.
    list = {At("A", 350), At("B", 15), At("C", 5), At("D", 180)};
    missionquery::SpreadDestinations(list, 0, 10.0);
    EXPECT_EQ(list.size(), 3u);

    // One per non-empty sector: sectors start at 330, 10, 50, ...
    list.clear();
    for (double b : {331.0, 359.0, 9.0, 10.0, 49.0, 100.0, 200.0, 210.0, 329.0})
        list.push_back(At(std::to_string(static_cast<int>(b)), b));
    missionquery::SpreadDestinations(list, 0, 0.0);
    std::set<int> sectors;
    for (const DestinationData& d : list) sectors.insert(missionquery::CompassSector(d.bearing));
    // 331, 359, 9 | 10, 49 | 100 | 200 | 210 | 329
    EXPECT_EQ(list.size(), 6u);
    EXPECT_EQ(sectors, (std::set<int>{0, 1, 3, 5, 6, 8}));
    EXPECT_EQ(missionquery::CompassSector(330.0), 0);
    EXPECT_EQ(missionquery::CompassSector(10.0), 1);
    EXPECT_EQ(missionquery::CompassSector(329.9), 8);

    // The cut to n: no airport twice, unmarked ones first.
    list.clear();
    for (int i = 0; i < 9; ++i) list.push_back(At("S" + std::to_string(i), 330.0 + 40.0 * i, i < 5));
    missionquery::SpreadDestinations(list, 3, 0.0);
    ASSERT_EQ(list.size(), 3u);
    std::set<std::string> names = NameSet(list);
    EXPECT_EQ(names.size(), 3u);
    int big = 0;
    for (int round = 0; round < 200; ++round) {
        list.clear();
        for (int i = 0; i < 9; ++i)
            list.push_back(At("S" + std::to_string(i), 330.0 + 40.0 * i, true, i < 2 ? 7 : 3));
        missionquery::SpreadDestinations(list, 3, 0.0);
        ASSERT_EQ(list.size(), 3u);
        if (list[0].apsz_size > 5 && list[1].apsz_size > 5) ++big;
    }
    // The large airports lead in about one cut of ten (and by chance otherwise).
    EXPECT_GT(big, 10);
    EXPECT_LT(big, 60);
}

TEST_F(DestinationLists, SectorFilterAndSort) {
    std::vector<DestinationData> list = {At("N", 0), At("E", 90), At("S", 180), At("W", 270), At("NE", 45)};
    missionquery::SpreadBySectors(list, 0, {5.0, 185.0});
    EXPECT_EQ(std::set<std::string>({"E", "W", "NE"}), NameSet(list));
    missionquery::SpreadBySectors(list, 10, {});
    EXPECT_EQ(list.size(), 3u);
    missionquery::SpreadBySectors(list, 2, {});
    EXPECT_EQ(list.size(), 2u);

    list = {At("A", 0, false, 4, 10), At("B", 0, false, 4, 30), At("C", 0, false, 4, 10),
            At("D", 0, false, 4, 20)};
    missionquery::SortDestinations(list);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"B", "D", "A", "C"}));
}

class ReturnChains : public testing::Test, public CharterEnv {
protected:
    ReturnChains() {
        G_WRAPPER::SetIgnoreSmallAirfields(false);
        G_WRAPPER::SetIgnoreGrassRunways(false);
        G_WRAPPER::SetIgnoreNoFeaturesAirfields(false);
        gen.max_flighttime = 60.0;
        gen.min_flighttime = 20.0;
        longest = G_WRAPPER::CalcFlightDistance(cls, 60.0);
    }
    // An airport at the distance (km) east of the target T.
    DestinationData East(int id, const std::string& icao, double km, bool standard = false) {
        Airport(id, icao, km, 90, 4, {1}, 2000, standard);
        return Read(icao);
    }
    DestinationData Read(const std::string& icao) {
        const auto row =
            Rows(LOC_DATA,
                 "SELECT icao_id, icao_lat, icao_lon FROM ts_icao_loc WHERE icao_nr = '" + icao + "'")[0];
        DestinationData d;
        d.icao = icao;
        d.icao_id = static_cast<uint32_t>(std::stoul(row[0]));
        d.lat = std::stod(row[1]);
        d.lon = std::stod(row[2]);
        return d;
    }
    // Closer to T than the one before at every hop.
    void ExpectHomeward(const DestinationData& start, const std::vector<DestinationData>& chain) {
        double before =
            global_get_distance(start.lat, start.lon, chartertest::kOriginLat, chartertest::kOriginLon);
        for (const DestinationData& d : chain) {
            const double now =
                global_get_distance(d.lat, d.lon, chartertest::kOriginLat, chartertest::kOriginLon);
            EXPECT_LT(now, before) << d.icao;
            before = now;
        }
    }

    AircraftData cls = Class(2000, 100);  // 60 minutes: about 120 km
    double longest = 0.0;
    MissionGenerator gen;
};

TEST_F(ReturnChains, AlongALineOfAirports) {
    // T, then airports every 0.9 x the hour's distance east; the start last.
    const DestinationData target = East(1, "TTTT", 0);
    const double step = 0.9 * longest;
    East(2, "AAAA", 1.1 * longest);
    East(3, "BBBB", 1.1 * longest + step);
    East(4, "CCCC", 1.1 * longest + 2 * step);
    const DestinationData start = East(5, "SSSS", 1.1 * longest + 3 * step);

    std::vector<DestinationData> chain;
    ASSERT_TRUE(missionquery::FindReturnChain(gen, start, target, {target}, cls, chain, false));
    ASSERT_GE(chain.size(), 2u);
    ASSERT_LE(chain.size(), 4u);
    EXPECT_EQ(chain.back().icao, "TTTT");
    EXPECT_EQ(chain[chain.size() - 2].icao, "AAAA");  // the only airport within 1.2 x of T
    ExpectHomeward(start, chain);

    // Within 1.2 x of the target: the target alone.
    ASSERT_TRUE(missionquery::FindReturnChain(gen, Read("AAAA"), target, {}, cls, chain, false));
    EXPECT_EQ(Names(chain), (std::vector<std::string>{"TTTT"}));

    // Nothing around the start: no chain.
    DestinationData lone = start;
    lone.icao = "LONE";
    lone.lat = 10.0;
    lone.lon = 10.0;
    EXPECT_FALSE(missionquery::FindReturnChain(gen, lone, target, {target}, cls, chain, false));
    EXPECT_TRUE(chain.empty());
}

TEST_F(ReturnChains, ADeadEndIsLeftForTheAirportBefore) {
    // S lies 2 x the hour's distance east of T, A 1.1 x. X, a standard
    // airport (picked first), lies off to the north-west of S: from X only A
    // is in the cone, but A lies too close to X to be offered from it.
    const DestinationData target = East(1, "TTTT", 0);
    const DestinationData a = East(2, "AAAA", 1.1 * longest);
    const DestinationData start = East(3, "SSSS", 1.1 * longest + 0.95 * longest);
    double lat = 0.0;
    double lon = 0.0;
    const double toTarget = global_get_bearing(start.lat, start.lon, target.lat, target.lon);
    global_get_destination(start.lat, start.lon, 0.95 * longest, toTarget + 40.0, lat, lon);
    AirportAt(4, "XXXX", lat, lon, 4, {1}, 2000, true);
    const DestinationData x = Read("XXXX");
    ASSERT_LT(global_get_distance(x.lat, x.lon, a.lat, a.lon), longest * 0.7);  // near, never offered from X

    std::vector<DestinationData> chain;
    ASSERT_TRUE(missionquery::FindReturnChain(gen, start, target, {target}, cls, chain, false));
    EXPECT_EQ(Names(chain), (std::vector<std::string>{"AAAA", "TTTT"}));
}

TEST_F(DestinationLists, AirlineDepartureAndDestinations) {
    const AircraftData cls = Class(2000, 100);
    std::vector<std::string> calls;
    const missionquery::FerryAirportSearch search = [&](const AircraftData&, const FBOData& origin,
                                                        bool standard, double minDistance,
                                                        double maxDistance) {
        calls.push_back(origin.icao + (standard ? " standard " : " other ") +
                        std::to_string(int(minDistance)) + "-" + std::to_string(int(maxDistance)));
        std::vector<DestinationData> out;
        for (int i = 0; i < (standard ? 12 : 2); ++i) {
            DestinationData d = At((standard ? "S" : "O") + std::to_string(i), 0, standard);
            global_get_destination(chartertest::kOriginLat, chartertest::kOriginLon, 100.0, 30.0 * i, d.lat,
                                   d.lon);
            out.push_back(d);
        }
        return out;
    };
    // Without a main FBO nothing is searched.
    EXPECT_EQ(missionquery::ChooseAirlineDeparture(cls, search).icao, "");
    EXPECT_TRUE(calls.empty());

    Fbo(1, "ORIG");
    Exec(GAME_DATA, "UPDATE ts_fbo SET main_fbo = 1 WHERE fbo_id = 1");
    G_WRAPPER::ResetDriverState();
    InstallShellStandIn(&shell);
    const DestinationData departure = missionquery::ChooseAirlineDeparture(cls, search);
    EXPECT_FALSE(departure.icao.empty());
    EXPECT_EQ(calls, (std::vector<std::string>{"ORIG other 0-1000", "ORIG standard 0-1000"}));

    MissionGenerator gen;
    gen.al_min_flighttime = DataCont(20);
    gen.al_max_flighttime = DataCont(45);
    calls.clear();
    DestinationData from = At("ORIG", 0);
    from.lat = chartertest::kOriginLat;
    from.lon = chartertest::kOriginLon;
    const auto list = missionquery::AirlineDestinations(gen, from, cls, 50, search);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0], "ORIG other " + std::to_string(int(G_WRAPPER::CalcFlightDistance(cls, 20))) + "-" +
                            std::to_string(int(G_WRAPPER::CalcFlightDistance(cls, 45))));
    // Twelve bearings 30 degrees apart fill all nine sectors.
    EXPECT_EQ(list.size(), 9u);
}

}  // namespace
