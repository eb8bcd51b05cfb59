// A bound sub-view loads on its own timer and fills its own lists; closing
// the top-level window during its slow read joins the reader.
#include <gtest/gtest.h>

#include "binding_fixture.h"
#include "ui/subview.h"

namespace {

using namespace bindtest;

class FleetView : public XSubView {
public:
    FleetView(ElementDesc d, XWindow* parent, Int_RECT area) : XSubView(d, parent, area) {
        SetDBBinding(GAME_DATA, "id, name", "fleet", "type_id = ?", "id");
    }
    void OnGetDBWhere(XString&, XString&, XString&, XString&, XString&,
                      DataContList& params) override {
        params.Add(DataCont(2));
    }
    void OnReadFinished(int n) override { reads.push_back(n); }
    std::vector<int> reads;
};

class ViewHost : public FleetWindow {
public:
    using FleetWindow::FleetWindow;
    bool OnCreateSubView(const ElementDesc& d, XWindow*& out, Int_RECT area) override {
        view = new FleetView(d, this, area);
        out = view;
        return true;
    }
    FleetView* view = nullptr;
};

class SubViewTest : public BindingTest {
protected:
    void SetUp() override {
        BindingTest::SetUp();
        table_ = {
            Rec(10, 0, 0, ELEM_LIST, "fleet_list", 10, 10, 470, 100),
            Rec(40, 0, 0, ELEM_SUBVIEW, "fleet_view", 10, 130, 470, 200),
            Rec(41, 40, 0, ELEM_LIST, "view_list", 0, 0, 400, 150),
            Rec(42, 40, 0, ELEM_EDIT, "name", 0, 160, 200, 24),
            End(),
        };
        sub_ = {Column(10, 0, "name", ""), Column(41, 0, "name", ""), SubEnd()};
        win_ = new ViewHost(table_.data(), sub_.data());
        ASSERT_NE(testshell::Open(win_), nullptr);
        ASSERT_NE(win_->view, nullptr);
        Frame();
    }

    std::vector<ElementDesc> table_;
    std::vector<SubElementDesc> sub_;
    ViewHost* win_ = nullptr;
};

TEST_F(SubViewTest, ViewLoadsItsOwnRows) {
    FleetView* view = win_->view;
    ASSERT_EQ(view->LoadDBData(), 1);
    ASSERT_TRUE(WaitLoaded(view));
    EXPECT_EQ(view->reads, std::vector<int>{2});
    EXPECT_EQ(win_->Count("read"), 0);
    auto* list = dynamic_cast<XList*>(view->FindElement("view_list"));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->RowCount(), 2);
    EXPECT_EQ(list->CellText(1, 0), "Charlie");
    EXPECT_EQ(view->GetElementValue("name").GetText(2), "Bravo's");
    // The window's own list stays empty.
    EXPECT_EQ(dynamic_cast<XList*>(win_->FindElement("fleet_list"))->RowCount(), 0);
}

TEST_F(SubViewTest, ClosingTheWindowDuringTheViewsSlowReadJoinsIt) {
    FleetView* view = win_->view;
    view->SetDBBinding(GAME_DATA, "x",
                       "(WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) "
                       "SELECT x FROM c WHERE x > ?)");
    ASSERT_EQ(view->LoadDBData(), 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_TRUE(view->reading);
    Frame();
    EXPECT_TRUE(view->reads.empty());
    // The view (and its reader) goes with the window's deferred deletion.
    win_->RequestClose(false);
    for (int i = 0; i < 40; ++i) Frame();
    EXPECT_FALSE(testshell::IsListed(win_));
}

}  // namespace
