// Every start-up screen, information window, online view, trade, notice,
// loan, keyboard and employee table drawn for one frame in the stand-in
// simulator: a top-level table in a window of its window-table size, a
// dialog table as a modal dialog of a test owner window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plugin/window_table.h"
#include "ui/layouts/layout_fixture.h"
#include "ui/layouts/screen_dialog_layouts.h"

namespace {

using screenlayouts::LayoutCase;

std::size_t CountElements(XWindow* w) {
    std::size_t n = 0;
    for (const layoutcheck::CreatedWindow& cw : layoutcheck::ListWindows(w)) n += cw.names.size();
    return n;
}

std::size_t LaidOut(XWindow* w) {
    std::size_t n = 0;
    for (XElement* e : w->Elements()) n += e->rect.right > e->rect.left;
    return n;
}

class ScreenDialogRender : public layouttest::WindowTest,
                           public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(ScreenDialogRender, DrawsOneFrameWithoutAnErrorLogLine) {
    const LayoutCase& lc = GetParam();
    XWindow* shown = nullptr;
    if (!lc.Dialog()) {
        int width = lc.width, height = lc.height;
        if (const WindowDesc* row = FindWindowDesc(lc.windowName)) {
            width = row->width;
            height = row->height;
        }
        ASSERT_GT(width, 0);
        Open(lc.elements, lc.Sub(), width, height);
        shown = window_;
    } else {
        // The salary offer fixes its size below its frame record's.
        const bool offer = lc.name == "XOfferEmployeesView";
        shown = OpenDialog(OpenOwner(925, 780), lc.elements, lc.Sub(), offer ? 300 : 0, offer ? 230 : 0);
        ASSERT_NE(shown, nullptr);
    }
    EXPECT_EQ(CountElements(shown), lc.created);
    Frame();
    Frame();
    // Without a tab every element is drawn whatever its page.
    bool tab = false;
    for (XElement* e : shown->Elements()) tab |= e->desc.type == ELEM_TAB;
    if (!tab) {
        EXPECT_EQ(LaidOut(shown), shown->Elements().size());
    } else {
        EXPECT_GT(LaidOut(shown), 0u);
    }
    EXPECT_EQ(ErrorLog(), "");
    if (!lc.Dialog()) return;
    EXPECT_EQ(layoutcheck::ButtonsOutsideOrStacked(*shown), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Tables, ScreenDialogRender, ::testing::ValuesIn(screenlayouts::Cases()),
                         [](const ::testing::TestParamInfo<LayoutCase>& info) { return info.param.name; });

}  // namespace
