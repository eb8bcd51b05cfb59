#include "game/aircraft_records.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

AircraftData Model(int32_t id) {
    AircraftData a;
    a.plane_id = id;
    a.owner_id = static_cast<uint32_t>(id) * 10;
    // Long texts: a torn copy of a string shows as a mismatch or a crash.
    a.plane_name = std::string(40 + id % 7, static_cast<char>('A' + id % 26));
    a.file_name = a.plane_name + ".acf";
    return a;
}

bool Whole(const AircraftData& a) {
    if (a.plane_id == 0) return a.plane_name.empty();
    const AircraftData m = Model(a.plane_id);
    return a.owner_id == m.owner_id && a.plane_name == m.plane_name && a.file_name == m.file_name;
}

// The simulator thread changes the current aircraft (whole records and single
// fields) while workers copy it, as the flight start, the leg completion and
// the offer swap do: every copy is one whole record.
TEST(AircraftRecordThreads, WorkersCopyWholeRecordsWhileTheSimulatorChangesIt) {
    constexpr int kChanges = 20000;
    G_WRAPPER::ResetAircraftRecordsState();
    std::atomic<bool> done{false};
    std::atomic<int> torn{0}, copies{0};
    auto worker = [&] {
        do {
            const AircraftData a = G_WRAPPER::GetActAirplane();
            if (!Whole(a)) ++torn;
            ++copies;
        } while (!done.load());
    };
    std::vector<std::thread> workers;
    for (int i = 0; i < 2; ++i) workers.emplace_back(worker);

    for (int k = 1; k <= kChanges; ++k) {
        G_WRAPPER::SetActAirplane(Model(k));
        G_WRAPPER::UpdateActAirplane([](AircraftData& a) { a.act_fuel += 1.0f; });
        EXPECT_EQ(G_WRAPPER::ActPlaneId(), k);
    }
    done = true;
    for (std::thread& t : workers) t.join();

    EXPECT_EQ(torn.load(), 0);
    EXPECT_GT(copies.load(), 0);
    EXPECT_EQ(G_WRAPPER::ActOwnerId(), static_cast<uint32_t>(kChanges) * 10);
    G_WRAPPER::ResetAircraftRecordsState();
    EXPECT_EQ(G_WRAPPER::GetActAirplane().plane_id, 0);
}

}  // namespace
