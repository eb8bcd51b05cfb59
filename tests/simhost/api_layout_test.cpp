// The API structures and constants keep the published 64-bit layout and
// values, so the same lin.xpl works in the simulator itself.
#include <gtest/gtest.h>

#include <cstddef>

#include "XPLMDataAccess.h"
#include "XPLMMenus.h"
#include "XPLMPlugin.h"
#include "XPLMProcessing.h"
#include "XPLMUtilities.h"

static_assert(sizeof(void*) == 8, "64-bit layout");
static_assert(offsetof(XPLMDataRefInfo_t, name) == 8);
static_assert(offsetof(XPLMDataRefInfo_t, type) == 16);
static_assert(offsetof(XPLMDataRefInfo_t, writable) == 20);
static_assert(offsetof(XPLMDataRefInfo_t, owner) == 24);
static_assert(sizeof(XPLMDataRefInfo_t) == 32);
static_assert(offsetof(XPLMCreateFlightLoop_t, phase) == 4);
static_assert(offsetof(XPLMCreateFlightLoop_t, callbackFunc) == 8);
static_assert(offsetof(XPLMCreateFlightLoop_t, refcon) == 16);
static_assert(sizeof(XPLMCreateFlightLoop_t) == 24);

TEST(ApiConstants, PublishedValues) {
    EXPECT_EQ(xplmType_Int | xplmType_Float | xplmType_Double | xplmType_FloatArray |
                  xplmType_IntArray | xplmType_Data,
              63);
    EXPECT_EQ(xplmType_IntArray, 16);
    EXPECT_EQ(xplm_CommandEnd, 2);
    EXPECT_EQ(xplm_Menu_Checked, 2);
    EXPECT_EQ(xplm_Language_German, 3);
    EXPECT_EQ(XPLM_MSG_PLANE_LOADED, 102);
    EXPECT_EQ(XPLM_MSG_EXITING_VR, 110);
    EXPECT_EQ(xplm_FlightLoop_Phase_AfterFlightModel, 1);
    EXPECT_EQ(XPLM_VK_NUMPAD_ENT, 0xBC);
    EXPECT_EQ(xplm_UpFlag, 16);
}
