// Every display widget type of the layout tables builds its class with the
// stored type the window's dispatch relies on.
#include "ui/widgets/check_button.h"
#include "ui/widgets/group_box.h"
#include "ui/widgets/key_button_bar.h"
#include "ui/widgets/load_bar.h"
#include "ui/widgets/memo.h"
#include "ui/widgets/picture.h"
#include "ui/widgets/rating_elem.h"
#include "ui/widgets/rating_view.h"
#include "ui/widgets/slider.h"
#include "ui/widgets/text.h"
#include "ui/widgets/time_bar.h"
#include "widget_fixture.h"

namespace {

using namespace widgettest;
using uitest::Rec;

using CreationTest = WidgetTest;

TEST_F(CreationTest, LayoutTableBuildsEachWidget) {
    struct Case {
        int type;
        const char* name;
        int stored;
        bool (*is)(XElement*);
    };
    const Case cases[] = {
        {ELEM_SLIDER, "c_slider", 30, [](XElement* e) { return dynamic_cast<XSlider*>(e) != nullptr; }},
        {ELEM_CHECKBUTT, "c_check", 6,
         [](XElement* e) { return dynamic_cast<XCheckButton*>(e) != nullptr; }},
        {ELEM_CHECKBUTT_FULL, "c_full", 29,
         [](XElement* e) { return dynamic_cast<XCheckButton*>(e) != nullptr; }},
        {ELEM_TEXT, "c_text", 9, [](XElement* e) { return dynamic_cast<XText*>(e) != nullptr; }},
        {ELEM_TEXT_BOLD, "c_bold", 32, [](XElement* e) { return dynamic_cast<XText*>(e) != nullptr; }},
        {ELEM_PICTURE, "c_pic", 10, [](XElement* e) { return dynamic_cast<XPicture*>(e) != nullptr; }},
        {ELEM_STAR_RATING, "c_stars", 2,
         [](XElement* e) { return dynamic_cast<XRatingView*>(e) != nullptr; }},
        {ELEM_GROUPBOX, "c_group", 14, [](XElement* e) { return dynamic_cast<XGroupBox*>(e) != nullptr; }},
        {ELEM_MEMO, "c_memo", 12, [](XElement* e) { return dynamic_cast<XMemo*>(e) != nullptr; }},
        {ELEM_LOAD, "c_load", 22, [](XElement* e) { return dynamic_cast<XLoadBar*>(e) != nullptr; }},
        {ELEM_RATING, "c_rating", 1,
         [](XElement* e) { return dynamic_cast<XRatingElem*>(e) != nullptr; }},
        {ELEM_TIME_BAR, "c_time", 27, [](XElement* e) { return dynamic_cast<XTimeBar*>(e) != nullptr; }},
        {ELEM_KEY_BUTTON_BAR, "c_keys", 33,
         [](XElement* e) { return dynamic_cast<XKeyButtonBar*>(e) != nullptr; }},
    };
    std::vector<ElementDesc> t;
    int y = 0;
    for (const Case& c : cases) {
        t.push_back(Rec(1, 0, 0, c.type, c.name, 10, y, 100, 20));
        y += 22;
    }
    Open(t);
    for (const Case& c : cases) {
        XElement* e = win_->FindElement(c.name);
        ASSERT_NE(e, nullptr) << c.name;
        EXPECT_TRUE(c.is(e)) << c.name;
        EXPECT_EQ(e->type, c.stored) << c.name;
    }
}

}  // namespace
