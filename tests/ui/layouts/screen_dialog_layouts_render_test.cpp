// Every start-up screen, information window, online view, trade, notice,
// loan, keyboard and employee table drawn for one frame in the stand-in
// simulator: a top-level table in a window of its window-table size, a
// dialog table as a modal dialog of a test owner window.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "plugin/window_table.h"
#include "ui/layouts/screen_dialog_layouts.h"
#include "ui/registry.h"
#include "ui/subview.h"

namespace {

using screenlayouts::LayoutCase;

// A dialog built from a table as the dialog classes do: the frame record as
// its own descriptor, centred once, elements with the frame's id as parent.
class TableDialog : public XSubView {
public:
    TableDialog(XWindow* owner, Int_RECT area, ElementDesc* table, const SubElementDesc* sub, int w, int h)
        : XSubView(table[0], owner, area, true, true, true), w_(w), h_(h) {
        ClearOffsets();
        SetWindowRect(0, 0, w, h, true);
        rect = CalcDialogRect(area);
        CreateElements(area, table, sub, table[0].id, false);
    }
    Int_RECT CalcDialogRect(Int_RECT area) override { return CenterOnce(area, w_, h_); }

private:
    int w_;
    int h_;
};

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

class ScreenDialogRender : public screenlayouts::WindowTest,
                           public ::testing::WithParamInterface<LayoutCase> {
protected:
    // The copies the windows are built from outlive the windows.
    std::vector<std::unique_ptr<layoutcheck::Creation>> copies_;

    ElementDesc* Copy(const LayoutCase& lc) {
        copies_.push_back(std::make_unique<layoutcheck::Creation>(layoutcheck::CopyTable(lc.elements)));
        return copies_.back()->table.data();
    }
};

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
        auto* w = new layoutcheck::LayoutTestWindow(Copy(lc), lc.Sub(), 0, width, height);
        testshell::Open(w);
        shown = w;
    } else {
        // The salary offer fixes its size below its frame record's.
        const bool offer = lc.name == "XOfferEmployeesView";
        const int width = offer ? 300 : lc.elements[0].w;
        const int height = offer ? 230 : lc.elements[0].h;
        ElementDesc* table = Copy(lc);
        const SubElementDesc* sub = lc.Sub();
        RegisterModalType("LayoutDialog", [=](XWindow* o, Int_RECT a, ModalResultCallback, DataCont*) -> XSubView* {
            return new TableDialog(o, a, table, sub, width, height);
        });
        ElementDesc* none = Copy(screenlayouts::CaseOf("XFailureMessage"));
        none[0].end = nullptr;  // an owner without elements
        auto* owner = new layoutcheck::LayoutTestWindow(none, nullptr, 0, 925, 780);
        testshell::Open(owner);
        owner->OpenModalWindow("LayoutDialog", nullptr, {});
        shown = owner->ActiveDialog();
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
}

INSTANTIATE_TEST_SUITE_P(Tables, ScreenDialogRender, ::testing::ValuesIn(screenlayouts::Cases()),
                         [](const ::testing::TestParamInfo<LayoutCase>& info) { return info.param.name; });

}  // namespace
