// Held keys as the key callback asks for them.
#include <gtest/gtest.h>

#include "platform/win/keys.h"
#include "simhost/host.h"
#include "simhost/input_host.h"

namespace {

TEST(KeysTest, HeldKeysFollowTheHostsState) {
    simhost::init();
    EXPECT_EQ(GetKeyState(VK_END), 0);
    simhost::input::hold_key(VK_END);
    simhost::input::hold_key(VK_CONTROL);
    EXPECT_EQ(GetKeyState(VK_END) & 0x8000, 0x8000);
    EXPECT_TRUE(IsKeyHeld(VK_CONTROL));
    EXPECT_FALSE(IsKeyHeld(VK_HOME));
    simhost::input::release_key(VK_END);
    EXPECT_FALSE(IsKeyHeld(VK_END));
    simhost::input::release_all_keys();
    EXPECT_FALSE(IsKeyHeld(VK_CONTROL));
    EXPECT_EQ(GetKeyState(-1), 0);
    EXPECT_EQ(GetKeyState(256), 0);
}

TEST(KeysTest, KeyStrokeHoldsTheKeyOnlyWhileDown) {
    simhost::init();
    simhost::input::press_key('a', 'A', xplm_ControlFlag);
    EXPECT_FALSE(IsKeyHeld('A'));
    EXPECT_FALSE(IsKeyHeld(VK_CONTROL));
}

}  // namespace
