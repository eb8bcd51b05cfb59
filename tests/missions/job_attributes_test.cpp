// Job attributes: kinds and their ids, special-kind odds, job, passenger and
// weight draws, leg counts, requirements and airport fees.
#include "game/missions/queries/job_attributes.h"

#include <gtest/gtest.h>

#include <set>

#include "charter_env.h"

namespace {

using chartertest::CharterEnv;

class JobAttributes : public testing::Test, public CharterEnv {
protected:
    // The range of many draws of the function.
    template <class F>
    static std::pair<int, int> Range(F&& draw, int times = 400) {
        int lo = draw();
        int hi = lo;
        for (int i = 1; i < times; ++i) {
            const int v = draw();
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        return {lo, hi};
    }
};

TEST_F(JobAttributes, KindsAndIdsAreCached) {
    MissionGenerator gen;
    chartertest::StatementCounter counter("ts_mission_type");
    EXPECT_EQ(missionquery::GetMissionTypeID(gen, 7), 107);
    EXPECT_EQ(missionquery::GetMissionType(gen, 107), 7);
    EXPECT_EQ(counter.Count(), 1);
    EXPECT_EQ(missionquery::GetMissionTypeID(gen, 0), 0);
    EXPECT_EQ(missionquery::GetMissionTypeID(gen, 99), 0);
    EXPECT_EQ(missionquery::GetMissionType(gen, 5), 0);
    EXPECT_EQ(counter.Count(), 3);  // misses are not cached, code 0 is not asked
    EXPECT_EQ(missionquery::GetMissionTypeID(gen, 99), 0);
    EXPECT_EQ(counter.Count(), 4);
}

TEST_F(JobAttributes, CharterKindsAndSpecialOdds) {
    const std::vector<std::pair<double, int>> odds = {{4.9, 35}, {4.8, 55}, {4.65, 62}, {4.5, 65},
                                                      {4.3, 70}, {4.1, 75}, {3.6, 80},  {3.2, 85},
                                                      {2.5, 90}, {1.5, 95}, {0.5, 100}};
    for (const auto& [rating, n] : odds) EXPECT_EQ(missionquery::SpecialKindOdds(rating), n) << rating;

    MissionGenerator gen;
    gen.ratings_loaded = true;
    gen.pilot_rating = 4.9;
    FBOData fbo = Origin();
    int vip = 0;
    uint32_t kind = 99;
    for (int i = 0; i < 3500; ++i) {
        const int32_t id = missionquery::GetCharterType(gen, 1, fbo, kind, true);
        EXPECT_EQ(id, 100 + static_cast<int32_t>(kind));
        if (kind == 7)
            ++vip;
        else
            EXPECT_EQ(kind, 1u);
    }
    EXPECT_GT(vip, 50);  // about 100 in 3500 at 1 in 35
    EXPECT_LT(vip, 160);

    // With a VIP job of the pass the special draw gives a plain charter;
    // cargo draws pharma and prime until those are done.
    gen.vip_done = true;
    std::set<uint32_t> passengerKinds;
    std::set<uint32_t> cargoKinds;
    for (int i = 0; i < 3500; ++i) {
        missionquery::GetCharterType(gen, 1, fbo, kind, true);
        passengerKinds.insert(kind);
        missionquery::GetCharterType(gen, 2, fbo, kind, true);
        cargoKinds.insert(kind);
    }
    EXPECT_EQ(passengerKinds, (std::set<uint32_t>{1}));
    EXPECT_EQ(cargoKinds, (std::set<uint32_t>{2, 8, 9}));
    gen.pharma_done = gen.prime_done = true;
    cargoKinds.clear();
    for (int i = 0; i < 1000; ++i) {
        missionquery::GetCharterType(gen, 2, fbo, kind, true);
        cargoKinds.insert(kind);
    }
    EXPECT_EQ(cargoKinds, (std::set<uint32_t>{2}));

    // No cargo at the FBO: id 0 and kind 0; no kinds at all: the kind stays.
    fbo.kinds = {1};
    kind = 5;
    EXPECT_EQ(missionquery::GetCharterType(gen, 2, fbo, kind, false), 0);
    EXPECT_EQ(kind, 0u);
    fbo.kinds.clear();
    kind = 5;
    EXPECT_EQ(missionquery::GetCharterType(gen, 1, fbo, kind, true), 0);
    EXPECT_EQ(kind, 5u);

    // High jumps only for twin turbines.
    AircraftData single = Class(2000, 100);
    AircraftData twin = Class(2000, 100);
    twin.engine_cnt = 2;
    twin.engine_type = 11;
    std::set<uint32_t> singleKinds;
    std::set<uint32_t> twinKinds;
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(missionquery::GetParachuteType(gen, kind, single), 103);
        singleKinds.insert(kind);
        missionquery::GetParachuteType(gen, kind, twin);
        twinKinds.insert(kind);
    }
    EXPECT_EQ(singleKinds, (std::set<uint32_t>{3}));
    EXPECT_EQ(twinKinds, (std::set<uint32_t>{3, 4}));
}

TEST_F(JobAttributes, CountsAndWeights) {
    MissionGenerator gen;
    AircraftData cls = Class(2000, 100);
    aircraftclass::SetSeats(cls, 5, 9);  // base (8 / 4) + 1 = 3, m = 3
    EXPECT_EQ(Range([&] { return missionquery::GetJobCount(1, cls); }), std::make_pair(3, 6));
    aircraftclass::SetSeats(cls, 2, 2);  // base 2
    EXPECT_EQ(Range([&] { return missionquery::GetJobCount(1, cls); }), std::make_pair(2, 5));
    // Cargo 10 to 15 with a minimum payload: m = 12 to 18, up to 21.
    EXPECT_EQ(Range([&] { return missionquery::GetJobCount(2, cls); }, 2000), std::make_pair(12, 21));
    EXPECT_EQ(Range([&] { return missionquery::GetJobCount(7, cls); }), std::make_pair(1, 5));
    EXPECT_EQ(Range([&] { return missionquery::GetJobCount(6, cls); }), std::make_pair(0, 3));

    aircraftclass::SetSeats(cls, 4, 13);
    // Passengers of one of 2 jobs: 2 to 6.
    EXPECT_EQ(Range([&] { return missionquery::GetPassengerCount(gen, 101, cls, 2); }), std::make_pair(2, 6));
    EXPECT_EQ(Range([&] { return missionquery::GetPassengerCount(gen, 107, cls, 2); }), std::make_pair(1, 4));
    EXPECT_EQ(missionquery::GetPassengerCount(gen, 102, cls, 2), 0);
    EXPECT_EQ(Range([&] { return missionquery::GetPassengerCount(gen, 101, cls, 20); }),
              std::make_pair(1, 1));
    EXPECT_EQ(missionquery::GetPassengerWeight(0), 0);
    EXPECT_EQ(Range([&] { return missionquery::GetPassengerWeight(1); }), std::make_pair(45, 85));

    // Cargo of a 1000 kg class with 4 jobs: 250 +- 18 % (a single-precision
    // 0.18 takes 250 - 45 just below 205, truncated to 204).
    aircraftclass::SetPayloads(cls, 400.0f, 1000.0f);
    EXPECT_EQ(Range([&] { return missionquery::GetCargoWeight(gen, 102, cls, 0, 4); }, 3000),
              std::make_pair(204, 295));
    aircraftclass::SetPayloads(cls, 0.0f, 0.0f);
    EXPECT_EQ(missionquery::GetCargoWeight(gen, 109, cls, 0, 4), 20);
    // Pharma at exactly 500 kg draws from the 200-to-500 table.
    aircraftclass::SetPayloads(cls, 0.0f, 500.0f);
    std::set<int> pharma;
    for (int i = 0; i < 400; ++i) pharma.insert(missionquery::GetCargoWeight(gen, 108, cls, 0, 1));
    EXPECT_EQ(pharma, (std::set<int>{50, 65, 75, 90, 100, 120, 150, 190}));
    EXPECT_EQ(Range([&] { return missionquery::GetCargoWeight(gen, 101, cls, 2, 1); }, 2000),
              std::make_pair(4, 40));
    EXPECT_EQ(Range([&] { return missionquery::GetCargoWeight(gen, 103, cls, 2, 1); }),
              std::make_pair(22, 26));
    EXPECT_EQ(missionquery::GetCargoWeight(gen, 110, cls, 2, 1), 0);
}

TEST_F(JobAttributes, LegCounts) {
    AircraftData cls = Class(2000, 100);
    economy.plane_hours = 10.0;  // bracket 2
    missiontables::Recompute(2);
    EXPECT_EQ(missionquery::GetLegCount(cls, 0), 3);
    EXPECT_EQ(missionquery::GetLegCount(cls, 1), missiontables::LegCount(1));
    aircraftclass::SetWeightBracket(cls, 4);
    EXPECT_EQ(missionquery::GetLegCount(cls, 1), 2);
    economy.plane_hours = 150.0;            // bracket 7
    G_WRAPPER::ResetAccountBalanceState();  // the hours are cached
    EXPECT_EQ(missionquery::GetLegCount(cls, 0), 5);
    economy.plane_hours = 50.0;
    G_WRAPPER::ResetAccountBalanceState();
    EXPECT_EQ(missionquery::GetLegCount(cls, 0), 4);
}

TEST_F(JobAttributes, RequirementsFromTheTableAtEveryCall) {
    // Skydiving (kind 3) needs 10000 ft and a minimum time; charters have none.
    Insert(GAME_DATA, "ts_req_miss_zuord",
           {{"miss_type_id", "103"}, {"req_type_id", "5"}, {"value", "10000"}});
    Insert(GAME_DATA, "ts_req_miss_zuord", {{"miss_type_id", "103"}, {"req_type_id", "3"}, {"value", "7"}});
    Insert(GAME_DATA, "ts_req_miss_zuord", {{"miss_type_id", "102"}, {"req_type_id", "2"}, {"value", "1"}});
    Insert(GAME_DATA, "ts_req_miss_zuord",
           {{"miss_type_id", "103"}, {"req_type_id", "6"}, {"value", "1"}, {"optional", "1"}});
    MissionGenerator gen;
    AircraftData twin = Class(2000, 100);
    twin.engine_cnt = 2;
    twin.engine_type = 11;
    FBOData high = Origin();
    high.elevation = 4000.0;
    std::vector<MissionRequirement> reqs;
    // Each call starts from the table's 10000, whatever the call before left.
    for (int call = 0; call < 3; ++call) {
        ASSERT_TRUE(missionquery::GetRequirement(gen, high, 103, reqs, 100.0, twin));
        ASSERT_EQ(reqs.size(), 2u);
        EXPECT_EQ(reqs[0].req_type_id, 5);
        EXPECT_EQ(reqs[0].value, 6000.0);
        EXPECT_EQ(reqs[0].miss_type_id, 103u);
    }
    // A single piston at 9000 ft: 8500 - 9000, not possible.
    FBOData mountain = Origin();
    mountain.elevation = 9000.0;
    EXPECT_FALSE(missionquery::GetRequirement(gen, mountain, 103, reqs, 100.0, Class(2000, 100)));
    // At 1000 ft the piston gets 8500.
    mountain.elevation = 1000.0;
    ASSERT_TRUE(missionquery::GetRequirement(gen, mountain, 103, reqs, 100.0, Class(2000, 100)));
    EXPECT_EQ(reqs[0].value, 8500.0);

    // Type 3 draws 10, 15, 20 or 0.
    std::set<double> minutes;
    for (int i = 0; i < 200; ++i) {
        missionquery::GetRequirement(gen, high, 103, reqs, 100.0, twin);
        minutes.insert(reqs[1].value);
    }
    EXPECT_EQ(minutes, (std::set<double>{0, 10, 15, 20}));

    // Type 2: the class's time for the distance.
    ASSERT_TRUE(missionquery::GetRequirement(gen, high, 102, reqs, 150.0, twin));
    ASSERT_EQ(reqs.size(), 1u);
    EXPECT_DOUBLE_EQ(reqs[0].value, G_WRAPPER::CalcFlightTime(twin, 150.0));

    // No rows: true and an empty list, the answer cached.
    chartertest::StatementCounter counter("ts_req_miss_zuord");
    EXPECT_TRUE(missionquery::GetRequirement(gen, high, 101, reqs, 100.0, twin));
    EXPECT_TRUE(reqs.empty());
    EXPECT_TRUE(missionquery::GetRequirement(gen, high, 101, reqs, 100.0, twin));
    EXPECT_EQ(counter.Count(), 1);
}

TEST_F(JobAttributes, AirportFeesOfTheDestination) {
    Airport(1, "ORIG", 0, 0, 5);
    Airport(2, "DEST", 100, 0, 4);
    int id = 0;
    for (const auto& [type, sum] : std::vector<std::pair<int, int>>{{1, 10}, {2, 20}, {5, 7}, {6, 1000}})
        Insert(GAME_DATA, "ts_airport_cost",
               {{"apc_id", std::to_string(++id)},
                {"apsz_size", "4"},
                {"cost_type", std::to_string(type)},
                {"from_mtom", "0"},
                {"to_mtom", "100000"},
                {"apc_sum", std::to_string(sum)}});
    MissionGenerator gen;
    AircraftData cls = Class(2000, 100);
    aircraftclass::SetSeats(cls, 2, 3);
    MissionData job;
    job.icao_to = "DEST";
    EXPECT_DOUBLE_EQ(missionquery::GetAirportFees(gen, job, cls), 10.0 + 20.0 + 7.0 * 2);
    // Fixed for the pass by the first class.
    aircraftclass::SetSeats(cls, 2, 2);
    EXPECT_DOUBLE_EQ(missionquery::GetAirportFees(gen, job, cls), 44.0);
    MissionGenerator next;
    EXPECT_DOUBLE_EQ(missionquery::GetAirportFees(next, job, cls), 37.0);
}

}  // namespace
