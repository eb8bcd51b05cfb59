#include "game/aircraft_position.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

// One writer publishes {k, 2k, 3k} for rising k, alternating the blocking
// and the per-frame form; readers on other threads must only ever see a
// whole position, and never one older than what they saw before.
TEST(AircraftPosition, ReadersSeeWholePositionsThatNeverGoBack) {
    constexpr int kWrites = 100000;
    G_WRAPPER::ResetAircraftPositionState();
    std::atomic<bool> done{false};
    std::atomic<int> torn{0}, backwards{0};

    auto reader = [&] {
        double last = 0.0;
        do {
            const G_WRAPPER::AircraftPosition p = G_WRAPPER::CurrentAircraftPosition();
            if (p.longitude != 2.0 * p.latitude || p.heading != 3.0 * p.latitude) ++torn;
            if (p.latitude < last) ++backwards;
            last = p.latitude;
        } while (!done.load());
    };
    std::vector<std::thread> readers;
    for (int i = 0; i < 2; ++i) readers.emplace_back(reader);

    for (int k = 1; k <= kWrites; ++k) {
        const G_WRAPPER::AircraftPosition p{double(k), 2.0 * k, 3.0 * k};
        if (k % 2 == 0)
            G_WRAPPER::TrySetAircraftPosition(p);  // no other writer: always taken
        else
            G_WRAPPER::SetAircraftPosition(p);
    }
    done = true;
    for (std::thread& t : readers) t.join();

    EXPECT_EQ(torn.load(), 0);
    EXPECT_EQ(backwards.load(), 0);
    EXPECT_EQ(G_WRAPPER::CurrentAircraftPosition(),
              (G_WRAPPER::AircraftPosition{double(kWrites), 2.0 * kWrites, 3.0 * kWrites}));
    G_WRAPPER::ResetAircraftPositionState();
    EXPECT_EQ(G_WRAPPER::CurrentAircraftPosition(), G_WRAPPER::AircraftPosition{});
}

}  // namespace
