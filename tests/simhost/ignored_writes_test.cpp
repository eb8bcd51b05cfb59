// A simulator reference that keeps its value against the plug-in's writes.
#include "XPLMDataAccess.h"
#include "host_fixture.h"

namespace {

using IgnoredWritesTest = HostTest;

TEST_F(IgnoredWritesTest, ThePayloadKeepsItsValueWhileWritesAreIgnored) {
    const char* name = "sim/flightmodel/weight/m_fixed";
    XPLMDataRef payload = XPLMFindDataRef(name);
    ASSERT_NE(payload, nullptr);
    XPLMSetDataf(payload, 200.0f);
    EXPECT_FLOAT_EQ(XPLMGetDataf(payload), 200.0f);
    simhost::set_ignore_writes(name, true);
    XPLMSetDataf(payload, 300.0f);
    EXPECT_FLOAT_EQ(XPLMGetDataf(payload), 200.0f);
    EXPECT_EQ(XPLMCanWriteDataRef(payload), 1) << "it still says it is writable";
    simhost::set_float(name, 120.0f);
    EXPECT_FLOAT_EQ(XPLMGetDataf(payload), 120.0f) << "the simulator still writes it";
    simhost::set_ignore_writes(name, false);
    XPLMSetDataf(payload, 300.0f);
    EXPECT_FLOAT_EQ(XPLMGetDataf(payload), 300.0f);
}

}  // namespace
