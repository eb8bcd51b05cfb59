// Check buttons: state, toggling, sounds and their two looks.
#include "ui/widgets/check_button.h"

#include "widget_fixture.h"

namespace {

using namespace widgettest;
using uitest::Rec;
namespace input = simhost::input;

class CheckButtonTest : public WidgetTest {
protected:
    void TearDown() override {
        G_WRAPPER::StoreColorScheme(1);
        WidgetTest::TearDown();
    }
    XCheckButton* OpenCheck(int type = ELEM_CHECKBUTT, bool disabled = false) {
        std::vector<ElementDesc> t = {Rec(1, 0, 0, type, "opt", 100, 10, 40, 40, false, false, disabled)};
        Open(t);
        return Get<XCheckButton>("opt");
    }
};

TEST_F(CheckButtonTest, StateFromTheValueText) {
    XCheckButton* c = OpenCheck();
    EXPECT_EQ(c->rect.right - c->rect.left, 16);
    EXPECT_EQ(c->rect.top - c->rect.bottom, 16);
    struct Case {
        DataCont v;
        bool checked;
    };
    const Case cases[] = {{DataCont(""), false}, {DataCont("0"), false}, {DataCont("1"), true},
                          {DataCont("7"), true}, {DataCont(true), true}, {DataCont(false), false},
                          {DataCont(), false}};
    for (const Case& k : cases) {
        win_->SetElementValue("opt", k.v);
        EXPECT_EQ(c->IsCheckedNow(), k.checked) << k.v.GetText(0);
    }
}

TEST_F(CheckButtonTest, ReleaseTogglesAndNotifiesOnce) {
    XCheckButton* c = OpenCheck();
    win_->SetElementValue("opt", DataCont("7"));
    Int_POINT p = uitest::Center(c->rect);
    input::click(p.x, p.y);
    EXPECT_EQ(c->GetValue().GetType(), DC_BOOL);
    EXPECT_FALSE(c->IsCheckedNow());
    EXPECT_EQ(win_->log, (std::vector<std::string>{"value opt 0"}));
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"butt_down.wav", "butt_up.wav"}));
    // A release without a press on the box does nothing.
    input::mouse_down(p.x + 150, p.y);
    input::mouse_up(p.x, p.y);
    EXPECT_FALSE(c->IsCheckedNow());
    EXPECT_EQ(win_->log.size(), 1u);
}

TEST_F(CheckButtonTest, DisabledBoxIsSilentAndKeepsItsState) {
    XCheckButton* c = OpenCheck(ELEM_CHECKBUTT, true);
    Int_POINT p = uitest::Center(c->rect);
    input::click(p.x, p.y);
    EXPECT_FALSE(c->IsCheckedNow());
    EXPECT_TRUE(Sounds().empty());
    EXPECT_TRUE(win_->log.empty());
}

// A checked box under the mouse is filled in the button face, whether it is
// enabled or not; away from the mouse in the check-box colour.
TEST_F(CheckButtonTest, CheckedBoxUnderTheMouseShowsTheButtonFace) {
    std::vector<ElementDesc> t = {Rec(1, 0, 0, ELEM_CHECKBUTT, "on", 100, 10, 40, 40, false, false, false),
                                  Rec(2, 0, 0, ELEM_CHECKBUTT, "off", 200, 10, 40, 40, false, false, true)};
    Open(t);
    for (const char* name : {"on", "off"}) {
        SCOPED_TRACE(name);
        XCheckButton* c = Get<XCheckButton>(name);
        ASSERT_NE(c, nullptr);
        win_->SetElementValue(name, DataCont(1));
        input::move_mouse(5, 5);
        Frame();
        // A corner pixel: the hook picture leaves it to the fill.
        const Int_POINT corner(c->rect.left + 1, c->rect.bottom + 1);
        EXPECT_TRUE(Near(Pixel(corner.x, corner.y), GetColorCheckBox())) << std::hex << Pixel(corner.x, corner.y);
        input::move_mouse(corner.x + 2, corner.y + 2);
        Frame();
        EXPECT_TRUE(Near(Pixel(corner.x, corner.y), GetColorButtonFace())) << std::hex << Pixel(corner.x, corner.y);
    }
}

TEST_F(CheckButtonTest, FullBoxShowsAGreenSquare) {
    XCheckButton* c = OpenCheck(ELEM_CHECKBUTT_FULL);
    EXPECT_EQ(c->type, ELEM_CHECKBUTT_FULL);
    win_->SetElementValue("opt", DataCont(1));
    Frame();
    Int_POINT p = uitest::Center(c->rect);
    EXPECT_TRUE(Near(Pixel(p.x, p.y), Int_COLOR(0, 200, 0, 1.0f)));
    EXPECT_EQ(c->hookTexture, 0);
}

TEST_F(CheckButtonTest, HookPictureFollowsTheColourScheme) {
    XCheckButton* c = OpenCheck();
    win_->SetElementValue("opt", DataCont(1));
    Frame();
    EXPECT_GT(c->hookTexture, 0);
    EXPECT_EQ(c->altHookTexture, 0);
    G_WRAPPER::StoreColorScheme(4);
    Frame();
    EXPECT_GT(c->altHookTexture, 0);
    EXPECT_NE(c->altHookTexture, c->hookTexture);
}

}  // namespace
