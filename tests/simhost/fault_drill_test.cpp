// The fault drill: the first simulator call of a drilled callback throws a
// foreign exception; the host keeps whether the callback let it out and what
// it returned.
#include <stdexcept>

#include "XPLMProcessing.h"
#include "host_fixture.h"

namespace {

using simhost::CallbackKind;

float Guarded(float, float, int, void*) {
    try {
        XPLMGetElapsedTime();
    } catch (const std::runtime_error&) {
        return 2.5f;
    }
    return -1.0f;
}

float Unguarded(float, float, int, void*) {
    XPLMGetElapsedTime();
    return 1.0f;
}

// Makes no simulator call: it cannot be drilled.
float Quiet(float, float, int, void*) { return -1.0f; }

using FaultDrillTest = HostTest;

TEST_F(FaultDrillTest, TheFirstCallOfTheNextCallbackThrowsOnceAndItsOutcomeIsKept) {
    XPLMRegisterFlightLoopCallback(Quiet, -1.0f, nullptr);
    XPLMRegisterFlightLoopCallback(Guarded, -1.0f, nullptr);
    simhost::arm_drill({CallbackKind::Command});
    simhost::step_frame();
    EXPECT_TRUE(simhost::drilled_calls().empty()) << "no command ran";

    simhost::arm_drill({CallbackKind::FlightLoop});
    simhost::step_frame();
    EXPECT_FALSE(simhost::drill_armed());
    auto calls = simhost::drilled_calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_NE(calls[0].name.find("Guarded"), std::string::npos) << calls[0].name;
    EXPECT_EQ(calls[0].api, "XPLMGetElapsedTime");
    EXPECT_FALSE(calls[0].escaped);
    EXPECT_TRUE(calls[0].has_result);
    EXPECT_EQ(calls[0].result, 2.5);

    // A drilled callback is skipped by name; one without calls stays armed.
    simhost::arm_drill({CallbackKind::FlightLoop}, {simhost::drill_key(calls[0].kind, calls[0].name)});
    simhost::advance_frames(3);
    EXPECT_TRUE(simhost::drill_armed());
    EXPECT_EQ(simhost::drilled_calls().size(), 1u);
    simhost::disarm_drill();
}

TEST_F(FaultDrillTest, AnExceptionThatLeavesTheCallbackIsNoted) {
    XPLMRegisterFlightLoopCallback(Unguarded, -1.0f, nullptr);
    simhost::arm_drill({CallbackKind::FlightLoop});
    EXPECT_THROW(simhost::step_frame(), std::runtime_error);
    const auto calls = simhost::drilled_calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(calls[0].escaped);
    EXPECT_FALSE(calls[0].has_result);
}

}  // namespace
