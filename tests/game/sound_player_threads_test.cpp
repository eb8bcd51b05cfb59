// 2-D sounds started from worker threads while the simulator thread runs
// the sound player's passes over its listed 3-D sounds.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "database/cppsqlite3.h"
#include "sound_player_fixture.h"

namespace {

class SoundWorkersTest : public soundgame::SoundPlayerTest {
protected:
    void SetUp() override {
        SoundPlayerTest::SetUp();
        CppSQLite3DB::SetSimulatorThread(std::this_thread::get_id());
    }
    void TearDown() override {
        CppSQLite3DB::SetSimulatorThread(std::thread::id());
        SoundPlayerTest::TearDown();
    }
};

TEST_F(SoundWorkersTest, WorkersPlayTwoDimensionalSoundsBesideThePasses) {
    sim_.master = 0.5;
    Looping("bus.wav", 1);
    Looping("car.wav", 2);
    std::atomic<int> done{0};
    std::vector<std::thread> workers;
    for (const char* file : {"paperwork.wav", "butt_down.wav"}) {
        workers.emplace_back([file, &done] {
            for (int i = 0; i < 5; ++i) Once2d(file);
            ++done;
        });
    }
    while (done.load() < 2) {
        Pass();
        std::this_thread::yield();
    }
    for (std::thread& t : workers) t.join();

    EXPECT_EQ(sim_.off_thread_reads.load(), 0) << "workers read nothing of the simulator";
    EXPECT_EQ(SoundThread::ListedCount(), 2u);
    for (const char* name : {"paperwork", "butt_down"}) {
        const auto ch = Channels(name);
        EXPECT_EQ(ch.size(), 5u) << name;
        for (const auto& c : ch) EXPECT_NEAR(c.volume, 0.5f, 1e-6) << name << ": the master volume the pass read";
    }
}

}  // namespace
