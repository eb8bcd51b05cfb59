#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <mutex>
#include <thread>
#include <string>
#include <vector>

#include "XPLMPlugin.h"
#include "window_shell_fixture.h"

namespace {

using windowtest::WindowShellTest;

// A window that counts its ticks and answers with a chosen value.
class TickWindow : public XWindow {
public:
    explicit TickWindow(const char* name = "Notepad", int* deleted = nullptr, double* deletedAt = nullptr)
        : XWindow(*FindWindowDesc(name), true, true, true, false, true, true, false),
          deleted_(deleted),
          deletedAt_(deletedAt) {}
    ~TickWindow() override {
        if (deleted_) ++*deleted_;
        if (deletedAt_) *deletedAt_ = simhost::sim_time();
    }
    float OnTimer() override {
        ++ticks;
        if (onTick) onTick();
        return answer;
    }
    int ticks = 0;
    float answer = 1.0f;
    std::function<void()> onTick;

private:
    int* deleted_;
    double* deletedAt_;
};

class TimerTest : public WindowShellTest {
protected:
    void SetUp() override {
        WindowShellTest::SetUp();
        simhost::set_frame_seconds(0.01);
    }
    void TearDown() override {
        for (TickWindow* w : loose_) delete w;
        WindowShellTest::TearDown();
    }
    // A window that is not in the window list, owned by the test.
    TickWindow* Loose() {
        loose_.push_back(new TickWindow());
        return loose_.back();
    }
    std::vector<TickWindow*> loose_;
};

TEST_F(TimerTest, TicksEveryFifteenHundredthsOfASecond) {
    TickWindow* w = Loose();
    g_set_window_timer(w);
    Frames(1);
    const int first = w->ticks;
    EXPECT_EQ(first, 1);
    Seconds(1.5);
    EXPECT_GE(w->ticks - first, 9);
    EXPECT_LE(w->ticks - first, 11);
    int32_t generation = WindowTimerGeneration();
    EXPECT_EQ(WindowTimer(0, 0, 0, &generation), 0.15f);
}

TEST_F(TimerTest, EachEntryTicksUntilItsWindowAnswersZero) {
    TickWindow* w = Loose();
    g_set_window_timer(w);
    g_set_window_timer(w);
    Frames(1);
    EXPECT_EQ(w->ticks, 2);
    w->answer = 0.0f;
    Seconds(0.2);
    EXPECT_EQ(w->ticks, 4);
    Seconds(0.5);
    EXPECT_EQ(w->ticks, 4);
    EXPECT_TRUE(TimerListSnapshot().empty());
}

TEST_F(TimerTest, RegisteringAgainBeforeTheTickCancelsTheDrop) {
    TickWindow* kept = Loose();
    TickWindow* dropped = Loose();
    g_set_window_timer(kept);
    g_set_window_timer(dropped);
    g_close_timer(kept);
    g_close_timer(dropped);
    g_set_window_timer(kept);
    Seconds(0.5);
    EXPECT_GE(kept->ticks, 2);
    EXPECT_EQ(dropped->ticks, 0);
}

TEST_F(TimerTest, ANullRegistrationLeavesANullEntryUntilTheNextTick) {
    g_set_window_timer(nullptr);
    auto list = TimerListSnapshot();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0], nullptr);
    Frames(1);
    EXPECT_TRUE(TimerListSnapshot().empty());
}

TEST_F(TimerTest, WatchdogRegistersAgainAfterTenSilentSecondsOfAReadyGame) {
    TickWindow* w = Loose();
    g_set_window_timer(w);
    Frames(1);
    EXPECT_EQ(WindowTimerGeneration(), 1);

    // Ten seconds pass without a tick while the game is not ready: nothing.
    zclock::AdvanceSteadyNsForTest(10'000'000'000LL);
    g_set_window_timer(nullptr);
    EXPECT_EQ(WindowTimerGeneration(), 1);

    MakeReady();
    g_set_window_timer(nullptr);
    EXPECT_EQ(WindowTimerGeneration(), 2);
    // The replaced registration is gone: one tick per pass.
    const int before = w->ticks;
    Seconds(1.5);
    EXPECT_GE(w->ticks - before, 9);
    EXPECT_LE(w->ticks - before, 11);
    EXPECT_LT(TimeSinceWindowTick(), 0.2);
    EXPECT_EQ(simhost::registrations(XPLMGetMyID()).flight_loops, 1);
    // The stop ends it: no registration, no tick.
    StopWindowTimers();
    EXPECT_EQ(simhost::registrations(XPLMGetMyID()).flight_loops, 0);
    const int stopped = w->ticks;
    Seconds(0.5);
    EXPECT_EQ(w->ticks, stopped);
}

TEST_F(TimerTest, AfterWatchdogSwapsTheStopLeavesNoRegistrationAndNoTick) {
    MakeReady();
    TickWindow* w = Loose();
    g_set_window_timer(w);
    for (int swap = 0; swap < 10; ++swap) {
        Seconds(0.2);
        zclock::AdvanceSteadyNsForTest(10'000'000'000LL);
        g_set_window_timer(nullptr);
    }
    EXPECT_EQ(WindowTimerGeneration(), 11);
    Seconds(0.3);
    EXPECT_EQ(simhost::registrations(XPLMGetMyID()).flight_loops, 1);
    StopWindowTimers();
    EXPECT_EQ(simhost::registrations(XPLMGetMyID()).flight_loops, 0);
    const int ticks = w->ticks;
    Seconds(1.0);
    EXPECT_EQ(w->ticks, ticks);
}

TEST_F(TimerTest, RegistrationsFromInsideATickAreQueued) {
    TickWindow* outer = Loose();
    TickWindow* inner = Loose();
    TickWindow* closed = Loose();
    outer->onTick = [&] {
        if (outer->ticks != 1) return;
        g_set_window_timer(inner);
        g_set_window_timer(closed);
        g_close_timer(closed);
    };
    g_set_window_timer(outer);
    Frames(1);
    EXPECT_EQ(outer->ticks, 1);
    EXPECT_EQ(inner->ticks, 0);
    Seconds(0.5);
    EXPECT_GE(inner->ticks, 2);
    EXPECT_EQ(closed->ticks, 0);
}

TEST_F(TimerTest, ClosedWindowsAreDeletedHalfASecondToOneAndAHalfAfterTheClose) {
    MakeReady();
    int deleted = 0;
    double deletedAt = -1.0;
    RegisterWindowClass("Notepad", [&](const WindowDesc&, int, uint32_t, const XString&) {
        return new TickWindow("Notepad", &deleted, &deletedAt);
    });
    for (int round = 0; round < 3; ++round) {
        XWindow* w = g_create_window("Notepad", 0, DataCont(), "");
        ASSERT_NE(w, nullptr);
        Seconds(0.37 * round);
        const double closedAt = simhost::sim_time();
        g_close_window(w->handle);
        // Never deleted inside the close.
        EXPECT_EQ(deleted, round);
        EXPECT_TRUE(IsWindowListed(w));
        Seconds(2.0);
        ASSERT_EQ(deleted, round + 1);
        EXPECT_GE(deletedAt - closedAt, 0.5);
        EXPECT_LE(deletedAt - closedAt, 1.55);
        EXPECT_FALSE(IsWindowListed(w));
    }
}

TEST_F(TimerTest, ABusyWindowListLeavesEveryRecordQueued) {
    MakeReady();
    XWindow* w = g_create_window("Notepad", 0, DataCont(), "");
    ASSERT_NE(w, nullptr);
    g_close_window(w->handle);
    zclock::AdvanceSteadyNsForTest(1'000'000'000LL);
    {
        std::lock_guard<std::mutex> held(WindowListMutex());
        EXPECT_EQ(WindowDestroyTimer(0, 0, 0, nullptr), 1.0f);
    }
    EXPECT_EQ(DestroyQueueSize(), 1u);
    EXPECT_TRUE(IsWindowListed(w));
    WindowDestroyTimer(0, 0, 0, nullptr);
    EXPECT_EQ(DestroyQueueSize(), 0u);
    EXPECT_FALSE(IsWindowListed(w));
}

TEST_F(TimerTest, ACloseWhileAnotherThreadHoldsTheListWaitsForNothing) {
    MakeReady();
    XWindow* w = g_create_window("Notepad", 0, DataCont(), "");
    ASSERT_NE(w, nullptr);
    std::promise<void> held;
    std::promise<void> release;
    std::atomic<bool> holding{false};
    std::thread holder([&] {
        std::lock_guard<std::mutex> lock(WindowListMutex());
        holding = true;
        held.set_value();
        // Only a close that waits for the list lets the holder go by itself.
        release.get_future().wait_for(std::chrono::seconds(60));
        holding = false;
    });
    held.get_future().wait();
    g_close_window(w->handle);
    EXPECT_TRUE(holding) << "the close waited until the list was free";
    EXPECT_EQ(DestroyQueueSize(), 0u);
    release.set_value();
    holder.join();
    // The destroy timer takes the queued close, then deletes the window.
    Seconds(3.0);
    EXPECT_FALSE(IsWindowListed(w));
}

TEST_F(TimerTest, ASecondCloseQueuesNothingMore) {
    MakeReady();
    XWindow* w = g_create_window("Notepad", 0, DataCont(), "");
    ASSERT_NE(w, nullptr);
    XPLMWindowID h = w->handle;
    g_close_window(h);
    g_close_window(h);
    EXPECT_EQ(DestroyQueueSize(), 1u);
}

TEST_F(TimerTest, RecordsOfWindowsNoLongerListedAreDropped) {
    MakeReady();
    XWindow* w = g_create_window("Notepad", 0, DataCont(), "");
    ASSERT_NE(w, nullptr);
    g_close_window(w->handle);
    DestroyAllWindows();
    WindowDestroyTimer(0, 0, 0, nullptr);
    EXPECT_EQ(DestroyQueueSize(), 0u);
}

TEST_F(TimerTest, DeletingTheRequestingWindowClearsTheLink) {
    MakeReady();
    XWindow* w = g_create_window("Notepad", 0, DataCont(), "");
    ASSERT_NE(w, nullptr);
    StartupChain().requester = w;
    g_close_window(w->handle);
    Seconds(2.0);
    EXPECT_EQ(StartupChain().requester, nullptr);
}

TEST_F(TimerTest, AWindowClosingAnotherFromItsDestructorDoesNotDeadlock) {
    MakeReady();
    XWindow* other = g_create_window("ZOLT-Settings", 0, DataCont(), "");
    ASSERT_NE(other, nullptr);
    XPLMWindowID otherHandle = other->handle;
    struct Closer : XWindow {
        Closer(XPLMWindowID h) : XWindow(*FindWindowDesc("Notepad"), true, true, true, false), h_(h) {}
        ~Closer() override { g_close_window(h_); }
        XPLMWindowID h_;
    };
    RegisterWindowClass("Notepad",
                        [&](const WindowDesc&, int, uint32_t, const XString&) { return new Closer(otherHandle); });
    XWindow* w = g_create_window("Notepad", 0, DataCont(), "");
    ASSERT_NE(w, nullptr);
    g_close_window(w->handle);
    Seconds(2.0);
    EXPECT_FALSE(IsWindowListed(w));
    EXPECT_EQ(OpenCount("ZOLT-Settings"), 0);
    Seconds(2.0);
    EXPECT_TRUE(ListedNames().empty());
}

}  // namespace
