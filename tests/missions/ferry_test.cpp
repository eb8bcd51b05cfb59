// Ferry aircraft, ferry airports and ferry jobs on a small world.
#include <gtest/gtest.h>

#include <set>

#include "charter_env.h"
#include "core/geo.h"
#include "game/account_balance.h"
#include "game/airport_lookups.h"
#include "game/missions/builders/ferry_builders.h"
#include "game/missions/queries/ferry_queries.h"
#include "game/settings.h"

namespace {

using chartertest::CharterEnv;

class Ferry : public testing::Test, public CharterEnv {
protected:
    Ferry() {
        G_WRAPPER::SetIgnoreSmallAirfields(false);
        G_WRAPPER::SetIgnoreGrassRunways(false);
        G_WRAPPER::SetIgnoreNoFeaturesAirfields(false);
        G_WRAPPER::ResetAccountBalanceState();
        missionquery::GetIcaosToIgnore(gen);
    }

    // Every plane id handed out in the pass.
    std::set<int> HandOutAll() {
        std::set<int> ids;
        AircraftData plane;
        while (missionquery::GetRandomFerryAircraft(gen, plane)) ids.insert(plane.plane_id);
        return ids;
    }

    // An airport with a land runway and a ramp start of the size letter.
    void RampAirport(int id, const std::string& icao, double distance, double bearing,
                     const std::string& size, const std::string& apType = "") {
        Airport(id, icao, distance, bearing, 4);
        Insert(LOC_DATA, "ts_icao_rampstarts",
               {{"rst_id", std::to_string(1000 + id)},
                {"icao_id", std::to_string(id)},
                {"rst_size_type", "'" + size + "'"},
                {"rst_ap_type", "'" + apType + "'"}});
    }

    MissionGenerator gen;
};

TEST_F(Ferry, WeightRangeOfTheFerryAircraft) {
    const std::vector<double> weights = {200, 300, 5000, 6000, 7000, 7500, 80000, 90000};
    for (size_t i = 0; i < weights.size(); ++i) Plane(static_cast<int>(i + 1), weights[i], 150, 4, 500);
    struct Case {
        const char* from;
        const char* to;
        std::set<int> ids;
    };
    for (const Case& c :
         {Case{"100", "80000", {2, 3, 4, 5, 6, 7}}, Case{"5000", "3000", {4, 5}}, Case{"5000", "5000", {}}}) {
        SetIni("SETTINGS", "ferry_weight_from", c.from);
        SetIni("SETTINGS", "ferry_weight_to", c.to);
        MissionGenerator pass;
        std::set<int> ids;
        AircraftData plane;
        while (missionquery::GetRandomFerryAircraft(pass, plane)) ids.insert(plane.plane_id);
        EXPECT_EQ(ids, c.ids) << c.from << " to " << c.to;
    }
}

TEST_F(Ferry, HelicoptersOnlyAndTheRelaxedQuery) {
    Plane(1, 3000, 150, 4, 500);
    Plane(2, 3000, 120, 4, 500, true, {{"standard", "1"}});
    SetIni("SETTINGS", "ferry_plane_allowed", "0");
    EXPECT_EQ(HandOutAll(), (std::set<int>{2}));
    // The standard helicopter is left out: the relaxed query takes every plane.
    SetIni("SETTINGS", "ferry_ignore_laminar", "1");
    MissionGenerator pass;
    std::set<int> ids;
    AircraftData plane;
    plane.plane_id = -7;
    while (missionquery::GetRandomFerryAircraft(pass, plane)) ids.insert(plane.plane_id);
    EXPECT_EQ(ids, (std::set<int>{1, 2}));
    EXPECT_NE(plane.plane_id, -7);  // the last one handed out stays in the record
}

TEST_F(Ferry, PlanesWithTwoExpiredFerryJobsAreLeftOut) {
    Plane(1, 3000, 150, 4, 500);
    Plane(2, 3000, 150, 4, 500);
    int id = 0;
    for (int plane : {1, 1, 2})
        Mission("tb_missions", ++id,
                {{"miss_type_id", "15"},
                 {"status", "2"},
                 {"plane_id", std::to_string(plane)},
                 {"date_to", "'2001-01-01 00:00:00'"}});
    EXPECT_EQ(HandOutAll(), (std::set<int>{2}));
}

TEST_F(Ferry, RampSizesAndHeavyRamps) {
    RampAirport(1, "SMAL", 50, 0, "B");
    RampAirport(2, "MEDI", 60, 90, "D");
    RampAirport(3, "HEAV", 70, 180, "E", "heavy");
    Airport(4, "NORA", 40, 270, 4);  // no ramp start
    FBOData origin = Origin();
    AircraftData cls = Class(20000, 300);
    EXPECT_EQ(Icaos(missionquery::GetFerryIcaos(gen, cls, origin, false, 0.0, 200.0)),
              (std::vector<std::string>{"HEAV", "MEDI", "SMAL"}));
    cls.max_weight = 60000.0f;
    EXPECT_EQ(Icaos(missionquery::GetFerryIcaos(gen, cls, origin, false, 0.0, 200.0)),
              (std::vector<std::string>{"HEAV", "MEDI"}));
    cls.max_weight = 130000.0f;
    EXPECT_EQ(Icaos(missionquery::GetFerryIcaos(gen, cls, origin, false, 0.0, 200.0)),
              (std::vector<std::string>{"HEAV"}));
    // A minimum distance drops the near ones; the other mode finds nothing.
    cls.max_weight = 20000.0f;
    EXPECT_EQ(Icaos(missionquery::GetFerryIcaos(gen, cls, origin, false, 55.0, 200.0)),
              (std::vector<std::string>{"HEAV", "MEDI"}));
    EXPECT_TRUE(missionquery::GetFerryIcaos(gen, cls, origin, true, 0.0, 200.0).empty());
}

TEST_F(Ferry, AtMost501Airports) {
    for (int i = 0; i < 505; ++i) RampAirport(10 + i, "A" + std::to_string(i), 20.0 + (i % 50), i * 0.7, "C");
    const auto list = missionquery::GetFerryIcaos(gen, Class(2000, 150), Origin(), false, 0.0, 200.0);
    EXPECT_EQ(list.size(), 501u);
}

TEST_F(Ferry, MainFboStandsInForAnOriginAt00) {
    RampAirport(1, "NEAR", 50, 0, "B");
    FBOData zero;
    EXPECT_TRUE(missionquery::GetFerryIcaos(gen, Class(2000, 150), zero, false, 0.0, 200.0).empty());
    Insert(GAME_DATA, "ts_fbo",
           {{"fbo_id", "1"},
            {"account_id", "1"},
            {"icao", "'ORIG'"},
            {"main_fbo", "1"},
            {"lat", Num(chartertest::kOriginLat)},
            {"lon", Num(chartertest::kOriginLon)}});
    Airport(99, "ORIG", 0, 0, 5);
    G_WRAPPER::ClearFBOCache();
    EXPECT_EQ(Icaos(missionquery::GetFerryIcaos(gen, Class(2000, 150), zero, false, 0.0, 200.0)),
              (std::vector<std::string>{"NEAR"}));
}

TEST_F(Ferry, FlightTimeWindow) {
    struct Case {
        const char* min;
        const char* max;
        double low;
        double high;
    };
    for (const Case& c : {Case{"", "", 60, 120}, Case{"30", "45", 60, 120}, Case{"90", "240", 90, 240},
                          Case{"abc", "100", 60, 100}}) {
        SetIni("SETTINGS", "ferry_al_min_flighttime", c.min);
        SetIni("SETTINGS", "ferry_al_max_flighttime", c.max);
        const missionbuild::FerryWindow w = missionbuild::GetFerryWindow();
        EXPECT_EQ(w.low, c.low) << c.min << "/" << c.max;
        EXPECT_EQ(w.high, c.high) << c.min << "/" << c.max;
    }
}

TEST_F(Ferry, JobsUpToTheTargetLessTheOpenOnes) {
    missiontables::Recompute(2);  // target 7
    ASSERT_EQ(missiontables::JobCount(mission_type::MISS_FERRY_JOB), 7);
    // A piston single of 3 t: hourly rate 150,000 to 195,000 / 22 x 0.125, 15 % markup.
    for (int i = 1; i <= 9; ++i) Plane(i, 3000, 150, 4, 500, false, {{"engine_type", "0"}, {"engine_cnt", "1"}});
    const AircraftData probe = Class(3000, 150);
    const double hour = G_WRAPPER::CalcFlightDistance(probe, 60.0);
    RampAirport(1, "ORIG", 0.0, 0, "B");
    for (int i = 0; i < 4; ++i) RampAirport(10 + i, "F" + std::to_string(i), 0.45 * hour, 90.0 * i, "B");
    RampAirport(20, "FARA", 0.8 * hour, 45, "B");
    for (int id : {1, 2})
        Mission("tb_missions", id,
                {{"miss_type_id", "15"}, {"status", "1"}, {"fbo_id", "1"}, {"miss_gen_type", "1"}});
    const JobList jobs = missionbuild::CreateFerryJobs(gen, Origin());
    ASSERT_FALSE(jobs.empty());
    EXPECT_LE(jobs.size(), 5u);
    std::set<uint32_t> planes;
    for (const MissionData& j : jobs) {
        EXPECT_EQ(j.kind, mission_type::MISS_FERRY_JOB);
        EXPECT_EQ(j.miss_type_id, 115);
        EXPECT_EQ(j.cargo_weight, 20);
        EXPECT_EQ(j.passangers, 0);
        EXPECT_NE(j.icao_id_from, j.icao_id_to);
        const double minutes =
            G_WRAPPER::CalcFlightTimeBetween(probe, j.lat_from, j.lon_from, j.lat_to, j.lon_to);
        EXPECT_GE(minutes, 59.9);
        EXPECT_LE(minutes, 120.1);
        // Paid for the pair's flight time plus 45 minutes.
        const double perRate = (minutes + 45.0) / 60.0 * 0.125 / 22.0 * 1.15;
        EXPECT_GE(j.amount, 150000.0 * perRate * 0.999) << minutes;
        EXPECT_LE(j.amount, 195000.0 * perRate * 1.001) << minutes;
        EXPECT_DOUBLE_EQ(j.distance, global_get_distance(j.lat_from, j.lon_from, j.lat_to, j.lon_to));
        EXPECT_GT(j.distance, 0.0);
        planes.insert(j.plane_id);
    }
    EXPECT_EQ(planes.size(), jobs.size());  // each plane once per pass
}

TEST_F(Ferry, PlanesWithOneAirportUseNoTurn) {
    missiontables::Recompute(2);
    for (int i = 1; i <= 3; ++i) Plane(i, 3000, 150, 4, 500);
    RampAirport(1, "ORIG", 0.0, 0, "B");
    EXPECT_TRUE(missionbuild::CreateFerryJobs(gen, Origin()).empty());
    // All three were tried (and handed out) without a turn.
    AircraftData plane;
    EXPECT_FALSE(missionquery::GetRandomFerryAircraft(gen, plane));
    EXPECT_EQ(gen.aircraft_cache_2.size(), 3u);
}

TEST_F(Ferry, AtMostAHundredAttempts) {
    missiontables::Recompute(2);
    for (int i = 1; i <= 105; ++i) Plane(i, 3000, 150, 4, 500);
    RampAirport(1, "ORIG", 0.0, 0, "B");
    EXPECT_TRUE(missionbuild::CreateFerryJobs(gen, Origin()).empty());
    // Each attempt handed out one plane; the five left were never tried.
    EXPECT_EQ(gen.aircraft_cache_2.size(), 100u);
    EXPECT_EQ(gen.aircraft_cache_1.size(), 5u);
}

}  // namespace
