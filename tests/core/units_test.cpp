#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <thread>
#include <vector>

#include "core/random.h"
#include "core/units.h"

namespace {

struct Factor {
    const char* name;
    double (*fn)(double);
    double in;
    double out;
};

TEST(Units, FactorsUseSinglePrecisionConstants)
{
    const Factor table[] = {
        {"m_to_ft", global_m_to_ft, 1000.0, 3280.9998989105225},
        {"m_to_ft zero", global_m_to_ft, 0.0, 0.0},
        {"ft_to_m", global_ft_to_m, 3.2809998989105225, 1.0},
        {"kg_to_lbs", global_kg_to_lbs, 1.0, 2.2049999237060547},
        {"lbs_to_kg", global_lbs_to_kg, 2.2049999237060547, 1.0},
        {"km_to_mi", global_km_to_mi, 1.6089999675750732, 1.0},
        {"mi_to_km", global_mi_to_km, 1.0, 1.6089999675750732},
        {"nm_to_km", global_nm_to_km, 1.0, 1.8519999980926514},
        {"kmh_to_ms", global_kmh_to_ms, 3.5999999046325684, 1.0},
        {"ms_to_kt", global_ms_to_kt, 1.0, 1.943843960762024},
        {"kt_to_ms", global_kt_to_ms, 1.943843960762024, 1.0},
        {"mph_to_kt", global_mph_to_kt, 1.1510000228881836, 1.0},
        {"hpa_to_inhg", global_hpa_to_inhg, 1.0, 0.029529983177781105},
        {"inhg_to_hpa", global_inhg_to_hpa, 0.029529983177781105, 1.0},
        {"c_to_f", global_celsius_to_fahrenheit, 100.0, 212.0},
        {"jet", global_jet_kg_to_ltr, 100.0, 125.0},
        {"avgas", global_avgas_kg_to_ltr, 1.0, 1.390820026397705},
        {"eur_to_usd", global_eur_to_usd, 100.0, 113.99999999999999},
        {"usd_to_eur", global_usd_to_eur, 114.0, 100.00000000000001},
        {"eur_to_gbp", global_eur_to_gbp, 100.0, 87.0},
        {"gbp_to_eur", global_gbp_to_eur, 87.0, 100.0},
    };
    for (const Factor& f : table)
        EXPECT_DOUBLE_EQ(f.fn(f.in), f.out) << f.name;
    EXPECT_EQ(global_m_to_ft(1000.0), 3280.9998989105225);
    EXPECT_EQ(global_eur_to_usd(100.0), 113.99999999999999);
    EXPECT_EQ(global_round(global_eur_to_usd(100.0), 2), 114.0);
}

TEST(Units, CurrencySignsAreWindows1252)
{
    EXPECT_EQ(global_add_euro_sign(), std::string(" \x80"));
    EXPECT_EQ(global_add_pound_sign(), std::string(" \xA3"));
    EXPECT_EQ(global_add_dollar_sign(), " $");
}

TEST(Units, Rounding)
{
    struct Case {
        double x;
        int decimals;
        double expected;
    } table[] = {
        {2.15, 0, 2.0},   {2.149, 0, 2.0}, {9.99, 0, 10.0},  {0.0, 0, 0.0},
        {-2.7, 0, -3.0},  {2.5, 0, 3.0},   {-2.5, 0, -3.0},  {2.9999999, 0, 3.0},
        {0.125, 2, 0.13}, {-0.125, 2, -0.13}, {1.005, 2, 1.0}, {1234.5, -1, 1230.0},
        {1235.0, -1, 1240.0}, {0.0005, 3, 0.001}, {12.3456, 1, 12.3},
    };
    for (const Case& c : table)
        EXPECT_DOUBLE_EQ(global_round(c.x, c.decimals), c.expected) << c.x << " / " << c.decimals;
    EXPECT_EQ(global_round(1234.5, -1), 1230.0);
    EXPECT_EQ(global_round(-1250.0, -2), -1300.0);
}

TEST(Units, TwoDecimalsFromSixDecimalText)
{
    EXPECT_EQ(global_get_two_decimals(12.3456), 34);
    EXPECT_EQ(global_get_two_decimals(7.05), 5);
    EXPECT_EQ(global_get_two_decimals(-2.7), 70);
    EXPECT_EQ(global_get_two_decimals(2.9999999), 0);
    EXPECT_EQ(global_get_two_decimals(5.0), 0);
}

TEST(Units, Comparisons)
{
    EXPECT_FALSE(global_is_equal(1.0, 1.5, 0.5));
    EXPECT_TRUE(global_is_equal(1.0, 1.25, 0.5));
    EXPECT_TRUE(global_in_range(5, 10, 1));
    EXPECT_FALSE(global_in_range(11, 10, 1));
    EXPECT_TRUE(global_in_range(10, 10, 1));
    EXPECT_TRUE(global_in_range(1, 1, 10));
    EXPECT_EQ(global_abs_diff(3, 10), 7);
    EXPECT_DOUBLE_EQ(global_abs_diff(-1.5, 1.0), 2.5);
    EXPECT_EQ(global_copy_text("Österreich"), "Österreich");
}

TEST(Random, IntegersStayInRangeWhicheverOrder)
{
    EXPECT_EQ(global_get_random(5, 5), 5);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = global_get_random(10, 1);
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 10);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 10u);  // both ends are reachable
}

TEST(Random, DoublesHaveAtMostThreeDecimals)
{
    for (int i = 0; i < 1000; ++i) {
        double v = global_get_random_double(0.5, 0.25);
        ASSERT_GE(v, 0.25);
        ASSERT_LE(v, 0.5);
        double scaled = v * 1000.0;
        ASSERT_NEAR(scaled, std::round(scaled), 1e-6) << v;
    }
}

TEST(Random, SeedMakesDrawsRepeatableOnEveryThread)
{
    auto draw = [] {
        std::vector<int> v;
        for (int i = 0; i < 20; ++i)
            v.push_back(global_get_random(0, 1000000));
        return v;
    };
    global_random_seed(1234);
    std::vector<int> first = draw();
    global_random_seed(1234);
    EXPECT_EQ(draw(), first);

    std::vector<int> other;
    std::thread t([&] { other = draw(); });
    t.join();
    EXPECT_EQ(other, first);

    global_random_seed(99);
    EXPECT_NE(draw(), first);
    global_random_unseed();
}

}  // namespace
