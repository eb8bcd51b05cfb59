// Job pay. Each price draws its random parts in a fixed order, so two calls
// made from the same seed differ only by what the test changed.
#include <gtest/gtest.h>

#include <cmath>

#include "game/aircraft_classes.h"
#include "missions_env.h"

namespace {

using missionstest::Job;
using missionstest::MissionsEnv;

class JobPay : public testing::Test, public MissionsEnv {
protected:
    JobPay()
    {
        cls = aircraftclass::EmptyClass();
        cls.max_weight = 5000.0f;
        cls.cruise_speed = 100.0f;
        aircraftclass::SetWeightBracket(cls, 1);
        aircraftclass::SetDistBracket(cls, 1);
        aircraftclass::SetSeats(cls, 2, 4);
        aircraftclass::SetPayloads(cls, 300.0f, 500.0f);
    }

    double Pay(const MissionData& job, uint32_t seed = 99)
    {
        global_random_seed(seed);
        return gen.CalcMissionAmount(job, cls);
    }

    // A kind-1 job flown north from 50 N for the degrees of latitude.
    MissionData Northward(double degrees, int32_t passengers) const
    {
        MissionData job = Job(1, passengers);
        job.lat_from = 50.0f;
        job.lon_from = 8.0f;
        job.lat_to = static_cast<float>(50.0 + degrees);
        job.lon_to = 8.0f;
        return job;
    }
    double Minutes(const MissionData& job) const
    {
        return G_WRAPPER::CalcFlightTimeBetween(cls, job.lat_from, job.lon_from, job.lat_to, job.lon_to);
    }

    AircraftData cls;
    MissionGenerator gen;
};

TEST_F(JobPay, DropJobsPayPerPassengerInTheirBands)
{
    for (int seed = 1; seed <= 20; ++seed) {
        const double skydive = Pay(Job(3, 4), seed);
        EXPECT_GE(skydive, 460.0);
        EXPECT_LE(skydive, 600.0);
        const double high = Pay(Job(4, 2), seed);
        EXPECT_GE(high, 300.0);
        EXPECT_LE(high, 380.0);
        const double dusting = Pay(Job(12), seed);
        EXPECT_GE(dusting, 250.0);
        EXPECT_LE(dusting, 350.0);
        EXPECT_EQ(std::fmod(dusting, 1.0), 0.0);
    }
    for (uint32_t kind : {6u, 10u, 11u, 13u, 15u, 99u}) EXPECT_EQ(Pay(Job(kind, 4, 100)), 0.0) << kind;
}

TEST_F(JobPay, CharterPayFollowsTheFlightTime)
{
    // The same point takes the estimate's minimum time (0.3 min), never 0:
    // like every leg under an hour it pays one hour.
    const MissionData none = Northward(0.0, 3);
    const MissionData shortLeg = Northward(0.8, 3);
    const MissionData longLeg = Northward(3.3, 3);
    ASSERT_GT(Minutes(none), 0.0);
    ASSERT_GT(Minutes(shortLeg), 20.0);
    ASSERT_LT(Minutes(shortLeg), 54.0);  // below an hour with the 10 % added
    ASSERT_GT(Minutes(longLeg), 100.0);

    const double base = Pay(shortLeg);  // t = 1.0
    EXPECT_GT(base, 0.0);
    EXPECT_EQ(Pay(none), base);
    const double m = Minutes(longLeg);
    EXPECT_NEAR(Pay(longLeg) / base, (m + m * static_cast<double>(0.1f)) / 60.0, 1e-9);

    // Extra weight pays 1.25 a kilogram; the destination's size adds to the seat price.
    MissionData extra = shortLeg;
    extra.extra_weight = 10;
    EXPECT_NEAR(Pay(extra) - base, 12.5, 1e-9);
    MissionData big = shortLeg;
    big.dest_size = 9;
    EXPECT_NEAR(Pay(big) / base, 1.0 + static_cast<double>(0.25f), 1e-9);
}

TEST_F(JobPay, SpecialCargoIsAMultipleOfPlainCargoAndMarksItsKind)
{
    MissionData cargo = Northward(0.8, 0);
    cargo.kind = 2;
    cargo.cargo_weight = 200;
    const double plain = Pay(cargo);
    ASSERT_GT(plain, 0.0);
    EXPECT_FALSE(gen.pharma_done);
    cargo.kind = 8;
    EXPECT_NEAR(Pay(cargo) / plain, 1.0 + static_cast<double>(5.4f), 1e-9);
    EXPECT_TRUE(gen.pharma_done);
    cargo.kind = 9;
    EXPECT_NEAR(Pay(cargo) / plain, 1.0 + static_cast<double>(1.5f), 1e-9);
    EXPECT_TRUE(gen.prime_done);

    MissionData vip = Northward(0.8, 2);
    const double charter = Pay(vip);
    vip.kind = 7;
    EXPECT_NEAR(Pay(vip) / charter, 2.0 + static_cast<double>(2.4f) - 1.0, 1e-9);
    EXPECT_TRUE(gen.vip_done);

    // Custom jobs pay passengers and cargo together.
    MissionData custom = Northward(0.8, 2);
    custom.cargo_weight = 200;
    custom.miss_gen_type = 3;
    custom.kind = 11;
    EXPECT_GT(Pay(custom), 0.0);
}

TEST_F(JobPay, FeeShareAndItsGuardForClassesWithoutRoom)
{
    const MissionData pax = Northward(0.8, 2);
    builders.fees = 0.0;
    const double noFees = Pay(pax);
    builders.fees = 100.0;
    EXPECT_NEAR(Pay(pax) - noFees, 2 * 100.0 / 4 * 0.5, 1e-9);  // 2 seats' share of 100 on 4 seats

    // No seats, or a payload that leaves nothing after 65 kg a seat: no share.
    MissionData both = pax;
    both.cargo_weight = 50;
    aircraftclass::SetSeats(cls, 0, 0);
    builders.fees = 0.0;
    const double bare = Pay(pax);
    builders.fees = 100.0;
    EXPECT_EQ(Pay(pax), bare);
    aircraftclass::SetSeats(cls, 8, 8);  // 8 x 65 = 520 kg > 500 kg payload
    builders.fees = 0.0;
    const double full = Pay(both);
    builders.fees = 100.0;
    EXPECT_EQ(Pay(both), full);
    EXPECT_TRUE(std::isfinite(full));
}

TEST_F(JobPay, FlightTimePayByHoursEngineAndWeight)
{
    const auto pay = [this](int engineType, int engines, float weight, double minutes) {
        AircraftData plane;
        plane.engine_type = engineType;
        plane.engine_cnt = engines;
        plane.max_weight = weight;
        global_random_seed(7);
        return gen.CalcFlightTimePay(plane, minutes);
    };
    const double hour = pay(10, 1, 30000.0f, 15.0);  // (15 + 45) / 60 = 1 h
    const double markup = 1.0 + static_cast<double>(0.15f);
    EXPECT_GE(hour, 100000.0 / 22 * 0.125 * markup);
    EXPECT_LE(hour, 120000.0 / 22 * 0.125 * markup);
    EXPECT_NEAR(pay(10, 1, 30000.0f, 75.0) / hour, 2.0, 1e-9);
    EXPECT_NEAR(pay(10, 1, 30000.0f, -100.0) / hour, 1.0, 1e-9);  // no time: one hour
    EXPECT_NEAR(pay(10, 2, 30000.0f, 15.0) / hour, 1.0 + static_cast<double>(0.15f), 1e-9);
    EXPECT_NEAR(pay(10, 1, 250000.0f, 15.0) / hour, 1.0, 1e-9);  // 30000 and 250000 kg: both 15 %
    EXPECT_NEAR(pay(10, 1, 50000.0f, 15.0) / hour, (1.0 + static_cast<double>(0.05f)) / markup, 1e-9);
    EXPECT_NEAR(pay(10, 1, 120000.0f, 15.0) / hour, (1.0 + static_cast<double>(0.08f)) / markup, 1e-9);
    EXPECT_NEAR(pay(10, 1, 150000.0f, 15.0) / hour, (1.0 + static_cast<double>(0.10f)) / markup, 1e-9);
    // Other engines draw the jet range without the 15 % for several engines.
    const double other = pay(5, 4, 30000.0f, 15.0);
    EXPECT_GE(other, 150000.0 / 22 * 0.125 * markup);
    EXPECT_LE(other, 195000.0 / 22 * 0.125 * markup);
}

}  // namespace
