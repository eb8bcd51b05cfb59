// The refresh worker's polling: its thread, the interval and the join.
#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "economy_fixture.h"
#include "game/economy/init_aiport_data.h"

namespace {

using economytest::EconomyTest;

class InitAiportDataThreadsTest : public EconomyTest {
protected:
    bool WantsTexts() const override { return false; }
};

TEST_F(InitAiportDataThreadsTest, PollsReturnTheIntervalWhileThePassRunsAndZeroOnceJoined)
{
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::promise<void> entered;
    int steps = 0;
    InitAiportData::Steps blocking;
    blocking[0] = [&] {
        ++steps;
        entered.set_value();
        released.wait();
    };
    for (size_t i = 1; i < 6; ++i) blocking[i] = [&] { ++steps; };
    InitAiportData worker(blocking);

    EXPECT_EQ(worker.Poll(), 2.0f);
    entered.get_future().wait();
    // The first step holds the pass.
    EXPECT_EQ(worker.Poll(), 2.0f);
    release.set_value();
    float result = 2.0f;
    while ((result = worker.Poll()) > 0.0f) {
        EXPECT_EQ(result, 2.0f);
        std::this_thread::yield();
    }
    EXPECT_EQ(result, 0.0f);
    EXPECT_EQ(steps, 6);
}

}  // namespace
