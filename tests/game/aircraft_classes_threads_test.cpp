// The bracket caches shared by the simulator thread and the workers: models
// loaded on two workers while the simulator thread resets and reads the
// caches always see the brackets of the table.
#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <thread>
#include <vector>

#include "database/cppsqlite3.h"
#include "game/aircraft_classes.h"
#include "game/aircraft_records.h"
#include "planes_fixture.h"

namespace {

class AircraftClassesThreads : public gametest::PlanesTest {
protected:
    void SetUp() override {
        PlanesTest::SetUp();
        add_plane(1, {{"cruise_speed", "100"}, {"max_weight", "5000"}});
        add_plane(2, {{"cruise_speed", "300"}, {"max_weight", "20000"}});
        add_plane(3, {{"cruise_speed", "150"}, {"max_weight", "9000"}});
        CppSQLite3DB::SetSimulatorThread(std::this_thread::get_id());
    }
    void TearDown() override {
        CppSQLite3DB::SetSimulatorThread(std::thread::id());
        PlanesTest::TearDown();
    }
    static bool expected(const SpeedBrackets& b) {
        return b[0].upper == 100.0 && b[1].lower == 100.0 && b[1].upper == 200.0 && b[2].lower == 200.0 &&
               b[2].upper == 1000.0 && b[3].bracket == 0;
    }
};

TEST_F(AircraftClassesThreads, WorkersAndTheSimulatorThreadShareTheBrackets) {
    constexpr int kRounds = 60;
    std::atomic<int> wrong{0};
    std::atomic<int> statements{0};
    dbhook::SetStatementHook([&](const std::string&) { statements.fetch_add(1); });
    std::latch start(3);

    auto worker = [&](int planeId, int32_t speedClass, int32_t weightClass) {
        start.arrive_and_wait();
        for (int i = 0; i < kRounds; ++i) {
            AircraftData rec;
            G_WRAPPER::GetAirplaneData(static_cast<uint32_t>(planeId), rec, false);
            if (rec.plane_id != planeId || rec.speed_class != speedClass || rec.weight_class != weightClass)
                wrong.fetch_add(1);
            SpeedBrackets b{};
            G_WRAPPER::GetSpeedBracket(b, 4);
            if (!expected(b)) wrong.fetch_add(1);
        }
    };
    std::thread a(worker, 1, 1, 1);
    std::thread b(worker, 3, 2, 2);

    start.arrive_and_wait();
    for (int i = 0; i < kRounds; ++i) {
        if (i % 3 == 0) G_WRAPPER::ResetSpeedBrackets();
        G_WRAPPER::ClearLegitCache();
        SpeedBrackets mine{};
        G_WRAPPER::GetSpeedBracket(mine, 4);
        if (!expected(mine)) wrong.fetch_add(1);
    }
    a.join();
    b.join();
    dbhook::SetStatementHook(nullptr);

    EXPECT_EQ(wrong.load(), 0);
    EXPECT_GE(statements.load(), 2 * kRounds) << "every model load runs its statement";
}

}  // namespace
