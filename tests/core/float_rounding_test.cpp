// Positions are stored rounded to single precision in neighbouring double
// fields; the build keeps the compiler from dropping those roundings.
#include <gtest/gtest.h>

namespace {

struct Pair {
    double a;
    double b;
};

__attribute__((noinline)) void StoreRounded(double x, double y, Pair& out) {
    out.a = static_cast<float>(x);
    out.b = static_cast<float>(y);
}

TEST(FloatRounding, NeighbouringSinglePrecisionStoresKeepTheirRounding) {
    Pair p{};
    StoreRounded(0.1, 46.912345678, p);
    EXPECT_EQ(p.a, static_cast<double>(0.1f));
    EXPECT_EQ(p.b, static_cast<double>(46.912345678f));
    EXPECT_NE(p.a, 0.1);
}

}  // namespace
