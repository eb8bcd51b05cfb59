// Key button bar: keys from texts and values, clicks, wrapping and blinking.
#include "ui/widgets/key_button_bar.h"

#include "widget_fixture.h"

namespace {

using namespace widgettest;
using uitest::Rec;
namespace input = simhost::input;

TEST(KeyButtonKeys, CaptionsAndNamesMustPair) {
    std::vector<KeyButtonItem> keys = XKeyButtonBar::KeysFrom("A|B|C", "key_a|key_b|key_c");
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_EQ(keys[1].caption, "B");
    EXPECT_EQ(keys[1].name, "key_b");
    EXPECT_TRUE(XKeyButtonBar::KeysFrom("A|B", "a|b|c").empty());
}

class KeyBarTest : public WidgetTest {
protected:
    XKeyButtonBar* OpenBar(bool disabled = false) {
        std::vector<ElementDesc> t = {
            Rec(1, 0, 0, ELEM_KEY_BUTTON_BAR, "keys", 0, 10, 380, 40, false, false, disabled)};
        Open(t);
        return Get<XKeyButtonBar>("keys");
    }
};

TEST_F(KeyBarTest, ValueGivesKeysAndAClickReportsItsName) {
    XKeyButtonBar* bar = OpenBar();
    win_->SetElementValue("keys", DataCont("1|2|3"));
    Frame();
    ASSERT_EQ(bar->keys.size(), 3u);
    Int_POINT c = uitest::Center(bar->keys[1].rect);
    input::click(c.x, c.y);
    EXPECT_EQ(win_->log, (std::vector<std::string>{"click 2"}));
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"butt_down.wav", "butt_up.wav"}));
    EXPECT_EQ(bar->keys[1].pressed, 0);
}

TEST_F(KeyBarTest, TwelveKeysWrapInto400Pixels) {
    XKeyButtonBar* bar = OpenBar();
    win_->SetElementValue("keys", DataCont("Q|W|E|R|T|Z|U|I|O|P|A|S"));
    Int_RECT clip(200, 600, 600, 300);
    bar->LayoutKeys(clip);
    ASSERT_EQ(bar->keys.size(), 12u);
    EXPECT_EQ(bar->keys[6].rect.left, 200 + 6 * 55);
    EXPECT_EQ(bar->keys[6].rect.right, 580);
    EXPECT_EQ(bar->keys[6].rect.top, 590);
    // The eighth key starts a second row below the first one.
    EXPECT_EQ(bar->keys[7].rect.left, 200);
    EXPECT_EQ(bar->keys[7].rect.top, 590 - 45);
    EXPECT_LT(bar->keys[7].rect.top, bar->keys[0].rect.bottom);
    EXPECT_EQ(bar->keys[11].rect.left, 200 + 4 * 55);
}

TEST_F(KeyBarTest, DisabledBarIgnoresClicks) {
    XKeyButtonBar* bar = OpenBar(true);
    win_->SetElementValue("keys", DataCont("1|2"));
    Frame();
    EXPECT_FALSE(bar->OnLButtonDown(bar->keys[0].rect.left + 5, bar->keys[0].rect.top - 5));
    Int_POINT c = uitest::Center(bar->keys[0].rect);
    input::click(c.x, c.y);
    EXPECT_TRUE(win_->log.empty());
    EXPECT_TRUE(Sounds().empty());
}

TEST_F(KeyBarTest, MarkedKeyBlinksUntilReset) {
    XKeyButtonBar* bar = OpenBar();
    win_->SetElementValue("keys", DataCont("1|2|3"));
    bar->SetItemColor("2", Int_COLOR(255, 0, 0, 1.0f));
    EXPECT_EQ(bar->keys[1].blinking, 1);
    EXPECT_EQ(bar->keys[0].blinking, 0);
    float peak = 0.0f;
    bool fellBack = false;
    for (int i = 0; i < 25; ++i) {
        AdvanceClock(0.051);
        Frame();
        peak = std::max(peak, bar->colour.alpha);
        if (peak > 0.29f && bar->colour.alpha < 0.01f) fellBack = true;
    }
    // Steps of 0.03 in single precision reach 0.3 one step late.
    EXPECT_GE(peak, 0.29f);
    EXPECT_LE(peak, 0.34f);
    EXPECT_TRUE(fellBack);
    bar->ResetItemColor("2");
    EXPECT_EQ(bar->keys[1].blinking, 0);
}

}  // namespace
