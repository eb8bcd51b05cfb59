// Flight-loop scheduling on the simulated clock.
#include <string>
#include <vector>

#include "XPLMProcessing.h"
#include "host_fixture.h"

namespace {

struct Calls {
    std::vector<std::int64_t> frames;
    std::vector<float> since_call;
    std::vector<float> since_loop;
    std::vector<int> counters;
    float next = -1.0f;  // what the callback returns
};

float record(float since_call, float since_loop, int counter, void* refcon) {
    auto* c = static_cast<Calls*>(refcon);
    c->frames.push_back(simhost::frame_count());
    c->since_call.push_back(since_call);
    c->since_loop.push_back(since_loop);
    c->counters.push_back(counter);
    return c->next;
}

using FlightLoopTest = HostTest;

TEST_F(FlightLoopTest, NegativeIntervalCountsFramesPositiveCountsSeconds) {
    Calls every, third, second;
    third.next = -3.0f;
    second.next = 1.0f;
    XPLMRegisterFlightLoopCallback(record, -1.0f, &every);
    XPLMRegisterFlightLoopCallback(record, -3.0f, &third);
    XPLMRegisterFlightLoopCallback(record, 1.0f, &second);
    simhost::advance_frames(90);  // 3 s at 30 frames a second
    EXPECT_EQ(every.frames.size(), 90u);
    EXPECT_EQ(third.frames, (std::vector<std::int64_t>{3, 6, 9, 12, 15, 18, 21, 24, 27, 30, 33, 36, 39,
                                                       42, 45, 48, 51, 54, 57, 60, 63, 66, 69, 72, 75,
                                                       78, 81, 84, 87, 90}));
    EXPECT_EQ(second.frames, (std::vector<std::int64_t>{30, 60, 90}));
    // Elapsed since last call, since the previous dispatch, and the counter.
    EXPECT_NEAR(second.since_call[0], 1.0f, 1e-4);
    EXPECT_NEAR(second.since_call[1], 1.0f, 1e-4);
    EXPECT_NEAR(third.since_call[1], 0.1f, 1e-4);
    EXPECT_NEAR(every.since_loop[10], 1.0f / 30, 1e-5);
    EXPECT_EQ(every.counters[0] + 89, every.counters[89]);
    EXPECT_EQ(XPLMGetCycleNumber(), every.counters[89]);
    EXPECT_NEAR(XPLMGetElapsedTime(), 3.0f, 1e-4);
}

TEST_F(FlightLoopTest, ZeroIntervalOrReturnDeactivatesUntilRescheduled) {
    Calls idle, once;
    once.next = 0.0f;
    idle.next = -2.0f;
    XPLMRegisterFlightLoopCallback(record, 0.0f, &idle);
    XPLMRegisterFlightLoopCallback(record, -1.0f, &once);
    simhost::advance_frames(10);
    EXPECT_TRUE(idle.frames.empty());
    EXPECT_EQ(once.frames, (std::vector<std::int64_t>{1}));
    XPLMSetFlightLoopCallbackInterval(record, -2.0f, 1, &idle);
    simhost::advance_frames(4);
    EXPECT_EQ(idle.frames, (std::vector<std::int64_t>{12, 14}));
}

TEST_F(FlightLoopTest, IntervalCountsFromNowOrFromTheLastCall) {
    Calls a, b;
    a.next = 0.0f;
    b.next = 0.0f;
    XPLMRegisterFlightLoopCallback(record, 1.0f, &a);
    XPLMRegisterFlightLoopCallback(record, 1.0f, &b);
    simhost::advance_frames(45);  // both ran once, at frame 30, and stopped
    XPLMSetFlightLoopCallbackInterval(record, 1.0f, 0, &a);  // from the last call
    XPLMSetFlightLoopCallbackInterval(record, 1.0f, 1, &b);  // from now
    simhost::advance_frames(45);
    EXPECT_EQ(a.frames, (std::vector<std::int64_t>{30, 60}));
    EXPECT_EQ(b.frames, (std::vector<std::int64_t>{30, 75}));
}

TEST_F(FlightLoopTest, UnregisterRemovesOnlyTheMatchingRefcon) {
    Calls a, b;
    XPLMRegisterFlightLoopCallback(record, -1.0f, &a);
    XPLMRegisterFlightLoopCallback(record, -1.0f, &b);
    simhost::advance_frames(2);
    XPLMUnregisterFlightLoopCallback(record, &a);
    XPLMUnregisterFlightLoopCallback(record, nullptr);  // no such registration
    simhost::advance_frames(3);
    EXPECT_EQ(a.frames.size(), 2u);
    EXPECT_EQ(b.frames.size(), 5u);
}

TEST_F(FlightLoopTest, RegisteringAPairTwiceIsReportedAndKeepsOneRegistration) {
    std::vector<std::string> violations;
    auto old = simhost::set_thread_violation_handler([&](const std::string& m) { violations.push_back(m); });
    Calls a, b;
    XPLMRegisterFlightLoopCallback(record, -1.0f, &a);
    XPLMRegisterFlightLoopCallback(record, -1.0f, &b);  // another reference: fine
    EXPECT_TRUE(violations.empty());
    XPLMRegisterFlightLoopCallback(record, -1.0f, &a);
    simhost::set_thread_violation_handler(old);
    ASSERT_EQ(violations.size(), 1u);
    EXPECT_NE(violations[0].find("XPLMRegisterFlightLoopCallback"), std::string::npos);
    simhost::advance_frames(2);
    EXPECT_EQ(a.frames.size(), 2u);
    XPLMUnregisterFlightLoopCallback(record, &a);
    simhost::advance_frames(1);
    EXPECT_EQ(a.frames.size(), 2u);
    // Registering again after the unregistration is fine.
    XPLMRegisterFlightLoopCallback(record, -1.0f, &a);
    simhost::advance_frames(1);
    EXPECT_EQ(a.frames.size(), 3u);
}

TEST_F(FlightLoopTest, RegisteringAPairTwiceAbortsByDefault) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    static Calls a;
    XPLMRegisterFlightLoopCallback(record, -1.0f, &a);
    EXPECT_DEATH(XPLMRegisterFlightLoopCallback(record, -1.0f, &a), "already registered");
}

// A callback that, on its first call, registers `other` and ends itself by
// returning 0; the new loop starts on the next frame.
struct Chain {
    Calls other;
    std::vector<std::int64_t> my_frames;
};

float chain(float, float, int, void* refcon) {
    auto* c = static_cast<Chain*>(refcon);
    c->my_frames.push_back(simhost::frame_count());
    XPLMRegisterFlightLoopCallback(record, -1.0f, &c->other);
    return 0.0f;
}

TEST_F(FlightLoopTest, CallbacksMayRegisterDuringDispatch) {
    Chain c;
    Calls later;
    XPLMRegisterFlightLoopCallback(chain, -1.0f, &c);
    XPLMRegisterFlightLoopCallback(record, -1.0f, &later);
    simhost::advance_frames(3);
    EXPECT_EQ(c.my_frames, (std::vector<std::int64_t>{1}));
    EXPECT_EQ(c.other.frames, (std::vector<std::int64_t>{2, 3}));
    EXPECT_EQ(later.frames.size(), 3u);  // loops after the changed one still run
}

// Unregisters its own registration from inside its call, then the one of
// `other`, which the rule allows.
struct SelfEnding {
    Calls other;
    int calls = 0;
};

float ends_itself(float, float, int, void* refcon) {
    auto* s = static_cast<SelfEnding*>(refcon);
    ++s->calls;
    XPLMUnregisterFlightLoopCallback(ends_itself, refcon);
    XPLMUnregisterFlightLoopCallback(record, &s->other);
    return -1.0f;
}

TEST_F(FlightLoopTest, LoopUnregisteringItselfIsReportedByName) {
    std::vector<std::string> violations;
    auto old = simhost::set_thread_violation_handler([&](const std::string& m) { violations.push_back(m); });
    SelfEnding s;
    XPLMRegisterFlightLoopCallback(record, -1.0f, &s.other);
    XPLMRegisterFlightLoopCallback(ends_itself, -1.0f, &s);
    simhost::advance_frames(2);
    simhost::set_thread_violation_handler(old);
    ASSERT_EQ(violations.size(), 2u);  // once per call: the refused call left it registered
    EXPECT_NE(violations[0].find("XPLMUnregisterFlightLoopCallback"), std::string::npos) << violations[0];
    EXPECT_NE(violations[0].find("ends_itself"), std::string::npos) << violations[0];
    EXPECT_EQ(s.calls, 2);
    EXPECT_EQ(s.other.frames, (std::vector<std::int64_t>{1}));  // another loop may be ended from inside
    // From outside its call the same unregistration is fine.
    XPLMUnregisterFlightLoopCallback(ends_itself, &s);
    simhost::advance_frames(1);
    EXPECT_EQ(s.calls, 2);
}

TEST_F(FlightLoopTest, LoopUnregisteringItselfAbortsByDefault) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    SelfEnding s;
    XPLMRegisterFlightLoopCallback(ends_itself, -1.0f, &s);
    EXPECT_DEATH(simhost::advance_frames(1),
                 "XPLMUnregisterFlightLoopCallback was called from inside the flight loop it unregisters: "
                 ".*ends_itself");
}

float unregister_other(float, float, int, void* refcon) {
    XPLMUnregisterFlightLoopCallback(record, refcon);
    return -1.0f;
}

TEST_F(FlightLoopTest, LoopRemovedEarlierInTheSameFrameIsNotCalled) {
    Calls victim;
    XPLMRegisterFlightLoopCallback(unregister_other, -1.0f, &victim);
    XPLMRegisterFlightLoopCallback(record, -1.0f, &victim);
    simhost::advance_frames(2);
    EXPECT_TRUE(victim.frames.empty());
}

TEST_F(FlightLoopTest, CreatedLoopsRunInTheirPhaseAroundTheFlightModel) {
    std::vector<std::string> order;
    simhost::add_frame_hook(simhost::FramePhase::Physics, [&] { order.push_back("physics"); });
    simhost::add_frame_hook(simhost::FramePhase::Draw, [&] { order.push_back("draw"); });
    static std::vector<std::string>* out;
    out = &order;
    auto before = [](float, float, int, void*) -> float { out->push_back("before"); return -1; };
    auto after = [](float, float, int, void*) -> float { out->push_back("after"); return -1; };
    XPLMCreateFlightLoop_t p{sizeof(XPLMCreateFlightLoop_t), xplm_FlightLoop_Phase_AfterFlightModel, after, nullptr};
    XPLMFlightLoopID a = XPLMCreateFlightLoop(&p);
    p.phase = xplm_FlightLoop_Phase_BeforeFlightModel;
    p.callbackFunc = before;
    XPLMFlightLoopID b = XPLMCreateFlightLoop(&p);
    simhost::step_frame();
    EXPECT_EQ(order, (std::vector<std::string>{"physics", "draw"}));  // created unscheduled
    XPLMScheduleFlightLoop(a, -1.0f, 1);
    XPLMScheduleFlightLoop(b, -1.0f, 1);
    order.clear();
    simhost::step_frame();
    EXPECT_EQ(order, (std::vector<std::string>{"before", "physics", "after", "draw"}));
    XPLMDestroyFlightLoop(a);
    order.clear();
    simhost::step_frame();
    EXPECT_EQ(order, (std::vector<std::string>{"before", "physics", "draw"}));
    XPLMDestroyFlightLoop(b);
}

TEST_F(FlightLoopTest, AdvanceSecondsRunsWholeFramesAndInitResetsTheClock) {
    simhost::set_frame_seconds(0.1);
    simhost::advance_seconds(1.0);
    EXPECT_EQ(simhost::frame_count(), 10);
    simhost::set_frame_seconds(0.5);
    simhost::advance_frames(2);
    EXPECT_NEAR(simhost::sim_time(), 2.0, 1e-9);
    Calls c;
    XPLMRegisterFlightLoopCallback(record, -1.0f, &c);
    SetUp();
    simhost::advance_frames(2);
    EXPECT_EQ(simhost::frame_count(), 2);
    EXPECT_TRUE(c.frames.empty());  // loops do not survive init
}

}  // namespace
