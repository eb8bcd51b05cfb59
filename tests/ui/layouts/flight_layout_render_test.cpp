// The flight-side tables drawn in the stand-in simulator: the top-level
// tables in a window of their own, the dialog tables in a test owner window,
// the tablet's page-5 buttons and the rating page on screen.
#include <gtest/gtest.h>

#include <map>
#include <span>
#include <string>
#include <vector>

#include "simhost/screenshot_host.h"
#include "ui/layouts/aircraft_lights_view_layout.h"
#include "ui/layouts/airplane_auswahl_layout.h"
#include "ui/layouts/ferry_flight_layout.h"
#include "ui/layouts/flight_shedule_auswahl_layout.h"
#include "ui/layouts/flight_shedule_auswahl_sv_layout.h"
#include "ui/layouts/layout_fixture.h"
#include "ui/layouts/map_contr_view_layout.h"
#include "ui/layouts/map_fuel_info_layout.h"
#include "ui/layouts/map_view_layout.h"
#include "ui/layouts/mission_result_view_layout.h"
#include "ui/layouts/mission_tablet_layout.h"
#include "ui/layouts/order_fuel_layout.h"
#include "ui/layouts/relocate_aircraft_layout.h"
#include "ui/layouts/sell_airplane_view_layout.h"
#include "ui/message_box.h"
#include "ui/widgets/button.h"
#include "ui/widgets/combo.h"
#include "ui/widgets/combo_list.h"
#include "ui/widgets/tab.h"

namespace {

using layoutcheck::Creation;
using namespace layouts;

class FlightLayoutRender : public layouttest::WindowTest {
protected:
    // Clicks the entry of `page` of the tab and draws.
    void ShowPage(XTab* tab, int page) {
        ClickPage(tab, page);
        ASSERT_EQ(tab->CurrentPage(), page);
    }
};

TEST_F(FlightLayoutRender, TopLevelTablesDrawWithoutAnErrorLine) {
    struct TopLevel {
        const char* name;
        std::span<ElementDesc> table;
        const SubElementDesc* sub;
        int width, height;
    };
    const TopLevel tables[] = {
        {"tablet", XMissionTabletElements, XMissionTabletSubElements, 400, 640},
        {"map window", XMapViewElements, XMapViewSubElements, 700, 600},
        {"schedule window", XFlightSheduleAuswahlElements, XFlightSheduleAuswahlSubElements, 550, 500},
    };
    for (const TopLevel& t : tables) {
        SCOPED_TRACE(t.name);
        const Creation& c = Open(t.table, t.sub, t.width, t.height);
        XWindow* w = window_;
        Frame();
        EXPECT_EQ(c.windows[0].window, w);
        EXPECT_FALSE(w->Elements().empty());
        EXPECT_EQ(ErrorLog(), "");
        w->RequestClose(false);
        Frame();
    }
}

TEST_F(FlightLayoutRender, TabletDrawsEveryPageWithoutAnErrorLine) {
    Open(XMissionTabletElements, XMissionTabletSubElements, 400, 640);
    XWindow* w = window_;
    Frame();
    auto* mainTab = dynamic_cast<XTab*>(w->FindElement("main_tab"));
    auto* subTab = dynamic_cast<XTab*>(w->FindElement("sub_main_tab"));
    ASSERT_NE(mainTab, nullptr);
    ASSERT_NE(subTab, nullptr);
    for (int page : {2, 3, 4}) ShowPage(subTab, page);
    for (int page : {2, 3, 4, 1}) ShowPage(mainTab, page);
    EXPECT_EQ(ErrorLog(), "");
}

TEST_F(FlightLayoutRender, DialogTablesDrawInTheirOwnerWithoutAnErrorLine) {
    struct Dialog {
        const char* name;
        std::span<ElementDesc> table;
        const SubElementDesc* sub;
        std::size_t children;
    };
    const Dialog dialogs[] = {
        {"result", XMissionResultViewElements, XMissionResultViewSubElements, 7},
        {"schedule", XFlightSheduleAuswahlSVElements, XFlightSheduleAuswahlSVSubElements, 10},
        {"sale", XSellAirplaneViewElements, XSellAirplaneViewSubElements, 4},
        {"aircraft choice", XAirplaneAuswahlElements, XAirplaneAuswahlSubElements, 7},
        {"relocation", XRelocateAircraftElements, XRelocateAircraftSubElements, 5},
        {"lights check", XAircraftLightsViewElements, XAircraftLightsViewSubElements, 9},
        {"fuel order", XOrderFuelElements, XOrderFuelSubElements, 6},
        {"ferry", XFerryFlightElements, XFerryFlightSubElements, 4},
        {"map pop-up", XMapContrViewElements, XMapContrViewSubElements, 5},
        {"fuel price", XMapFuelInfoElements, XMapFuelInfoSubElements, 2},
    };
    for (const Dialog& d : dialogs) {
        SCOPED_TRACE(d.name);
        XWindow* w = OpenOwner(400, 300);
        XSubView* dlg = OpenDialog(w, d.table, d.sub);
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->Elements().size(), d.children);
        Frame();
        Frame();
        EXPECT_EQ(ErrorLog(), "");
        EXPECT_EQ(layoutcheck::ButtonsOutsideOrStacked(*dlg), std::vector<std::string>{});
        w->RequestClose(false);
        Frame();
    }
}

TEST_F(FlightLayoutRender, ErrorLogOfTheseTestsIsLive) {
    // The tablet handed no sub-element table: its first tab bar stops the
    // walk with a logged error, so the checks above can see a line.
    Open(XMissionTabletElements, nullptr, 400, 640);
    XWindow* w = window_;
    Frame();
    EXPECT_TRUE(w->Elements().empty());
    EXPECT_NE(ErrorLog().find("1912112231"), std::string::npos) << ErrorLog();
}

TEST_F(FlightLayoutRender, ComboDropDownTakesItsPlaceFromItsCombo) {
    XWindow* w = OpenOwner(400, 400);
    ASSERT_NE(OpenDialog(w, XMapFuelInfoElements, XMapFuelInfoSubElements), nullptr);
    Frame();
    auto* combo = dynamic_cast<XCombo*>(w->ActiveDialog()->FindElement("fuel_type"));
    ASSERT_NE(combo, nullptr);
    combo->OpenList();
    auto* list = dynamic_cast<XComboList*>(w->comboList);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->desc.parent, 110);
    EXPECT_EQ(list->desc.decimals, 0);
    EXPECT_EQ(list->desc.w, 0);
    EXPECT_EQ(list->rect.left, combo->rect.left);
    EXPECT_EQ(list->rect.right, combo->rect.right);
    Frame();
    EXPECT_EQ(ErrorLog(), "");
}

TEST_F(FlightLayoutRender, MessageBoxesDrawFromTheirTables) {
    XWindow* w = OpenOwner(400, 300);
    w->ShowMessageBox(DataCont(1), "Title", "Text", {});
    auto* box = dynamic_cast<XMessageBox*>(w->MessageBox());
    ASSERT_NE(box, nullptr);
    Frame();
    std::vector<std::string> names;
    for (XElement* e : box->Elements()) names.push_back(e->name);
    EXPECT_EQ(names, (std::vector<std::string>{"msg_title", "msg_text", "ok"}));
    EXPECT_EQ(box->FindElement("ok")->caption, global_get_text(106));
    EXPECT_FALSE(box->FindElement("ok")->caption.empty());
    EXPECT_EQ(ErrorLog(), "");
}

// Buttons that count their draws; every button of a window opened while the
// probe is registered is one.
std::map<std::string, int> g_draws;

class CountingButton : public XButton {
public:
    using XButton::XButton;
    void Draw(Int_RECT clip) override {
        ++g_draws[name];
        XButton::Draw(clip);
    }
};

class TabletPageFive : public FlightLayoutRender {
protected:
    void SetUp() override {
        FlightLayoutRender::SetUp();
        g_draws.clear();
        saved_ = FindElementFactory(ELEM_BUTTON);
        RegisterElementType(ELEM_BUTTON, [](ElementDesc d, XWindow* o, Int_RECT a, int) -> XElement* {
            return new CountingButton(d, o, a, d.type);
        });
    }
    void TearDown() override {
        RegisterElementType(ELEM_BUTTON, saved_);
        FlightLayoutRender::TearDown();
    }
    ElementFactory saved_;
};

TEST_F(TabletPageFive, ResultAndTestButtonsAreCreatedButNeverDrawn) {
    const Creation& c = Open(XMissionTabletElements, XMissionTabletSubElements, 400, 640);
    XWindow* w = window_;
    Frame();
    auto* mainTab = dynamic_cast<XTab*>(w->FindElement("main_tab"));
    ASSERT_NE(mainTab, nullptr);
    ASSERT_NE(dynamic_cast<CountingButton*>(w->FindElement("result_button")), nullptr);
    ASSERT_NE(dynamic_cast<CountingButton*>(w->FindElement("test_button")), nullptr);
    EXPECT_EQ(c.IndexOf(w->FindElement("result_button")), 71);
    for (int page : {2, 3, 4, 1}) ShowPage(mainTab, page);
    // Every page the bar offers was shown; page 5 is not among them.
    EXPECT_GT(g_draws["mission_butt"], 0);        // page 1, inside sub_main_tab
    EXPECT_GT(g_draws["create_flight_plan"], 0);  // page 2
    EXPECT_EQ(g_draws.count("result_button"), 0u);
    EXPECT_EQ(g_draws.count("test_button"), 0u);
}

TEST_F(FlightLayoutRender, RatingPageShowsSixteenLinesOnRowsOfTheirOwn) {
    Open(XMissionTabletElements, XMissionTabletSubElements, 400, 640);
    XWindow* w = window_;
    Frame();
    ShowPage(dynamic_cast<XTab*>(w->FindElement("sub_main_tab")), 3);

    XElement* first = w->FindElement("rating_info_text1");
    XElement* last = w->FindElement("rating_info_text16");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(last, nullptr);
    // The page column the lines stand in, from the first line's top to the
    // last line's bottom.
    simhost::ScreenRect column{first->rect.left, first->rect.top, first->rect.right, last->rect.bottom};
    ASSERT_GT(column.height(), 0);
    const auto empty = simhost::screenshot::capture(column);

    for (int n = 1; n <= 16; ++n) {
        w->SetElementValue("rating_info_text" + std::to_string(n),
                           DataCont("Rating note number " + std::to_string(n)));
    }
    Frame();
    const auto filled = simhost::screenshot::capture(column);
    ASSERT_EQ(filled.height, empty.height);

    // Bands of rows where the text changed the picture, top down.
    std::vector<std::pair<int, int>> bands;  // first and last global row
    bool inBand = false;
    for (int row = 0; row < filled.height; ++row) {
        bool ink = false;
        for (int x = 0; x < filled.width && !ink; ++x) ink = filled.at(x, row) != empty.at(x, row);
        const int y = column.top - 1 - row;
        if (ink && !inBand) bands.push_back({y, y});
        if (ink) bands.back().second = y;
        inBand = ink;
    }
    ASSERT_EQ(bands.size(), 16u);
    for (int n = 1; n <= 16; ++n) {
        SCOPED_TRACE(n);
        const Int_RECT r = w->FindElement("rating_info_text" + std::to_string(n))->rect;
        const auto [top, bottom] = bands[static_cast<std::size_t>(n - 1)];
        EXPECT_LE(top, r.top);
        EXPECT_GE(bottom, r.bottom);
    }
    EXPECT_EQ(ErrorLog(), "");
}

}  // namespace
