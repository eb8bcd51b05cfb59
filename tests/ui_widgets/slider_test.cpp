// Slider: knob position from drags, notifications, sounds and drawing.
#include "ui/widgets/slider.h"

#include "widget_fixture.h"

namespace {

using namespace widgettest;
using uitest::Rec;
namespace input = simhost::input;

class SliderTest : public WidgetTest {
protected:
    XSlider* OpenSlider(bool disabled = false) {
        std::vector<ElementDesc> t = {
            Rec(1, 0, 0, ELEM_SLIDER, "vol", 10, 10, 112, 20, false, false, disabled)};
        Open(t);
        return Get<XSlider>("vol");
    }
    // Press on the knob, drag by the offsets one after the other, release.
    void DragKnob(XSlider* s, std::initializer_list<int> moves) {
        int y = (s->rect.top + s->rect.bottom) / 2;
        int x = s->knob.left + 6;
        input::mouse_down(x, y);
        input::mouse_drag(x, y);
        for (int dx : moves) {
            x += dx;
            input::mouse_drag(x, y);
        }
        input::mouse_up(x, y);
    }
};

TEST_F(SliderTest, DragOf25PixelsOnA112PixelTrack) {
    XSlider* s = OpenSlider();
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->rect.right - s->rect.left, 112);
    DragKnob(s, {25});
    EXPECT_FLOAT_EQ(s->position, 25.0f / 112.0f);
    EXPECT_NEAR(s->GetValue().GetDouble(), 25.0 / 112.0, 1e-6);
    EXPECT_EQ(win_->log, (std::vector<std::string>{"value vol 0.0000", "value vol 0.2232",
                                                   "released vol 0.2232"}));
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"butt_down.wav", "butt_up.wav"}));
}

TEST_F(SliderTest, DragsClampAtBothEnds) {
    XSlider* s = OpenSlider();
    DragKnob(s, {60, 200});
    EXPECT_FLOAT_EQ(s->position, 1.0f);
    Frame();
    EXPECT_EQ(s->knob.right, s->rect.right);
    DragKnob(s, {-40, -300});
    EXPECT_FLOAT_EQ(s->position, 0.0f);
    Frame();
    EXPECT_EQ(s->knob.left, s->rect.left);
}

TEST_F(SliderTest, DisabledSliderIsSilentButDragsStillMoveIt) {
    XSlider* s = OpenSlider(true);
    DragKnob(s, {50});
    EXPECT_TRUE(Sounds().empty());
    EXPECT_GT(s->position, 0.4f);
    EXPECT_EQ(win_->log.back().rfind("released vol", 0), 0u);
}

TEST_F(SliderTest, ValueSetByTheWindowMovesTheKnobWithoutNotifying) {
    XSlider* s = OpenSlider();
    win_->SetElementValue("vol", DataCont(0.5));
    Frame();
    EXPECT_EQ(s->knob.left, s->rect.left + 50);
    EXPECT_TRUE(win_->log.empty());
    // Knob and track are drawn in their own colours.
    int y = (s->rect.top + s->rect.bottom) / 2;
    EXPECT_TRUE(Near(Pixel(s->knob.left + 6, y), GetColorBorderHover()));
    EXPECT_TRUE(Near(Pixel(s->rect.left + 20, y), GetColorEditBackHover()));
}

TEST_F(SliderTest, SliderTextStandsLeftOfTheTrackUntilCleared) {
    std::vector<ElementDesc> t = {Rec(1, 0, 0, ELEM_SLIDER, "vol", 120, 10, 112, 20)};
    Open(t);
    XSlider* s = Get<XSlider>("vol");
    auto inkLeftOfTrack = [&] {
        int ink = 0;
        for (int x = s->rect.left - 100; x < s->rect.left; ++x) {
            for (int y = s->rect.bottom; y < s->rect.top; ++y) {
                if (Near(Pixel(x, y), GetColorText(), 60)) ++ink;
            }
        }
        return ink;
    };
    EXPECT_EQ(inkLeftOfTrack(), 0);
    win_->SetSliderText("vol", "Volume");
    Frame();
    EXPECT_GT(inkLeftOfTrack(), 10);
    win_->SetSliderText("vol", "");
    Frame();
    EXPECT_EQ(inkLeftOfTrack(), 0);
}

}  // namespace
