// The main company window's tables: the table checks, what creation builds
// from them, lookups by name, page switches and names the tables lack.
#include "ui/layouts/zoltair_view_layout.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ui/layouts/layout_check.h"
#include "ui/layouts/layout_fixture.h"
#include "ui/widgets/tab.h"

namespace {

using layoutcheck::CreatedWindow;
using layoutcheck::Creation;
using layoutcheck::TabIn;
using layoutcheck::WindowOf;
using layouts::XZoltairViewElements;
using layouts::XZoltairViewSubElements;

Creation Build() {
    return layoutcheck::CreateInTestWindow(XZoltairViewElements, XZoltairViewSubElements, 0, 925, 780);
}

TEST(ZoltairViewLayout, TablesPassTheChecks) {
    layoutcheck::TableSpec spec;
    spec.name = "XZoltairView";
    spec.elements = XZoltairViewElements;
    spec.subs = XZoltairViewSubElements;
    spec.records = 306;
    spec.subRecords = 207;
    spec.rowsPerOwner = {
        {20, 20},  {210, 2},  {211, 2}, {80, 2},   {1500, 3},  {920, 4},  {2100, 4}, {2110, 2}, {65, 9},
        {226, 6},  {121, 1},  {967, 2}, {90, 6},   {1012, 6},  {2023, 6}, {3013, 6}, {132, 5},  {311, 9},
        {1551, 7}, {1555, 6}, {401, 6}, {501, 5},  {601, 10},  {2113, 8}, {802, 8},  {852, 5},  {855, 6},
        {812, 7},  {815, 5},  {968, 2}, {1000, 5}, {1119, 11}, {2109, 6}, {2105, 4}, {3023, 6}, {3041, 4},
    };
    EXPECT_THAT(layoutcheck::CheckTable(spec), ::testing::IsEmpty());

    // The 25 group boxes without a name and the four with one.
    int unnamedBoxes = 0, unnamed = 0;
    std::set<std::string> namedBoxes;
    for (std::size_t i = 0; i + 1 < layouts::kXZoltairViewElementCount; ++i) {
        const ElementDesc& d = XZoltairViewElements[i];
        if (d.name[0] == '\0') {
            ++unnamed;
            if (d.type == ELEM_GROUPBOX) ++unnamedBoxes;
        } else if (d.type == ELEM_GROUPBOX) {
            namedBoxes.insert(d.name);
        }
        EXPECT_EQ(d.db, DB_UNDEF) << i;
        EXPECT_STREQ(d.from, "") << i;
        if (d.select[0] != '\0') {
            EXPECT_EQ(d.type, ELEM_EDIT) << i;
        }
    }
    EXPECT_EQ(unnamedBoxes, 25);
    EXPECT_EQ(unnamed, 25);
    EXPECT_EQ(namedBoxes, (std::set<std::string>{"overflight_gb", "ap_fail_gp", "on_the_fly_info", "pre_created"}));
}

TEST(ZoltairViewLayout, CreationBuildsEveryWindowWithItsCount) {
    Creation c = Build();
    EXPECT_EQ(c.ElementCount(), 305u);
    ASSERT_EQ(c.windows.size(), 33u);

    struct Expect {
        int maker;
        const char* name;
        std::size_t count;
    };
    const Expect expected[] = {
        {-1, "", 31},
        {144, "contr_map_subview", 21},
        {166, "contr_subview", 14},
        {181, "contr_queue", 6},
        {186, "contr_queue_pos", 7},
        {194, "requirement_pos", 1},
        {198, "route_cost_details_subview", 28},
        {206, "airport_fees", 12},
        {243, "custom_contract", 29},
        {271, "special_missions", 16},
        {288, "ferry_missions", 5},
        {294, "check_ride_sv", 1},
        {61, "airplanes_subview", 34},
        {93, "ap_failures", 6},
        {100, "insurance_sv", 2},
        {103, "ap_logbook", 1},
        {55, "chartered_airplanes_subview", 2},
        {58, "ferry_airplanes_subview", 2},
        {5, "fbo_subview", 25},
        {24, "fbo_job_types_subview", 4},
        {29, "routes_subview", 15},
        {46, "fbo_job_connections", 4},
        {105, "finanzen_view", 8},
        {114, "bank_loan_view", 3},
        {118, "verkauf_head_view", 5},
        {127, "einkauf_head_view", 5},
        {123, "verkauf_pos_view", 3},
        {132, "einkauf_pos_view", 3},
        {137, "flights_subview", 1},
        {139, "empl_logbook", 2},
        {239, "airline_routes_subview", 3},
        {296, "arlines_subview", 5},
        {301, "fbo_subview", 1},
    };
    std::set<int> makers;
    for (const Expect& e : expected) {
        SCOPED_TRACE(e.maker);
        const CreatedWindow* w = c.WindowOf(e.maker);
        ASSERT_NE(w, nullptr);
        makers.insert(e.maker);
        EXPECT_EQ(w->makerName, e.name);
        EXPECT_EQ(w->records.size(), e.count);
        for (int r : w->records) EXPECT_GE(r, 0);  // no element from outside the table
    }
    EXPECT_EQ(makers.size(), 33u);

    // The main window's own list: frame, then the page elements, each tab bar
    // after its children.
    EXPECT_EQ(WindowOf(c, -1).names, (std::vector<std::string>{"company_logo",
                                                               "erase_logo",
                                                               "reg_info",
                                                               "rank_bar",
                                                               "fbo_subview",
                                                               "chartered_airplanes_subview",
                                                               "ferry_airplanes_subview",
                                                               "airplanes_subview",
                                                               "aircraft_tab",
                                                               "finanzen_view",
                                                               "bank_loan_view",
                                                               "verkauf_head_view",
                                                               "einkauf_head_view",
                                                               "flights_subview",
                                                               "empl_logbook",
                                                               "logbook_tab",
                                                               "contr_map_subview",
                                                               "contr_subview",
                                                               "map_switch_tab",
                                                               "contr_queue",
                                                               "erase_all_missions",
                                                               "erase_queue_mission",
                                                               "route_cost_details_subview",
                                                               "contract_tab",
                                                               "airline_routes_subview",
                                                               "custom_contract",
                                                               "special_missions",
                                                               "ferry_missions",
                                                               "check_ride_sv",
                                                               "arlines_subview",
                                                               "main_tab"}));
    // The terminator created nothing and the standard buttons lost their text
    // id in the table the walk ran over.
    for (int i : {6, 7, 8, 31, 32, 33, 175, 251, 252, 253}) EXPECT_EQ(c.table[i].textId, 0) << i;
}

class ZoltairViewTexts : public layouttest::TextsTest {};

TEST_F(ZoltairViewTexts, PageListOfMainTab) {
    Creation c = Build();
    XTab* tab = TabIn(WindowOf(c, -1), "main_tab");
    ASSERT_NE(tab, nullptr);
    ASSERT_EQ(tab->entries.size(), 20u);
    std::vector<std::string> headings;
    std::vector<int> pages;
    for (const XTab::Entry& e : tab->entries) {
        if (e.heading) {
            headings.push_back(e.caption);
        } else {
            pages.push_back(e.page);
        }
        EXPECT_FALSE(e.locked);
    }
    // Headings show the texts 1348, 1349, 1347, 1350, 1351, 1546 and 406.
    const std::vector<int> headingIds = {1348, 1349, 1347, 1350, 1351, 1546, 406};
    ASSERT_EQ(headings.size(), headingIds.size());
    for (std::size_t i = 0; i < headingIds.size(); ++i) {
        EXPECT_EQ(headings[i], global_get_text(headingIds[i])) << i;
        EXPECT_FALSE(headings[i].empty()) << i;
    }
    EXPECT_EQ(pages, (std::vector<int>{1, 2, 11, 12, 10, 6, 3, 7, 14, 8, 9, 5, 4}));
    EXPECT_EQ(tab->CurrentPage(), 1);

    // Page 13 has no entry, but its view exists with its text.
    const CreatedWindow& checkRide = WindowOf(c, 294);
    EXPECT_EQ(checkRide.names, (std::vector<std::string>{"check_ride_info"}));
    EXPECT_EQ(checkRide.window->FindElement("check_ride_info")->desc.textId, 1474);

    // The tab bars with the id 20 carry the invoice marks: only main_tab.
    int tabsWithId20 = 0;
    for (const CreatedWindow& w : c.windows) {
        for (XElement* e : w.window->Elements()) {
            if (e->desc.type == ELEM_TAB && e->desc.id == 20) ++tabsWithId20;
        }
    }
    EXPECT_EQ(tabsWithId20, 1);
}

TEST(ZoltairViewLayout, TabChangesAndDepthFirstCreation) {
    Creation c = Build();
    const auto& log = c.window->log;

    // One call per tab bar, page 1 from 0, before the tab's children exist.
    std::map<std::string, int> calls;
    for (const layoutcheck::TabChange& t : log.tabChanges) {
        SCOPED_TRACE(t.tab);
        ++calls[t.tab];
        EXPECT_EQ(t.newPage, 1);
        EXPECT_EQ(t.oldPage, 0);
        const CreatedWindow& w = WindowOf(c, t.window);
        auto at = std::find(w.names.begin(), w.names.end(), t.tab);
        ASSERT_NE(at, w.names.end());
        const int tabId = w.window->FindElement(t.tab)->desc.id;
        std::size_t children = 0;
        for (std::size_t i = 0; i < w.names.size(); ++i) {
            XElement* e = w.window->Elements()[i];
            if (e->desc.parent != tabId) continue;
            ++children;
            EXPECT_GE(i, t.listSize) << e->name << " existed before the tab's call";
            EXPECT_LT(i, static_cast<std::size_t>(at - w.names.begin())) << e->name;
        }
        EXPECT_GT(children, 0u);
    }
    EXPECT_EQ(calls, (std::map<std::string, int>{{"main_tab", 1},
                                                 {"contract_tab", 1},
                                                 {"map_switch_tab", 1},
                                                 {"queue_tab", 1},
                                                 {"aircraft_tab", 1},
                                                 {"aircraft_info", 1},
                                                 {"logbook_tab", 1},
                                                 {"fbo_job_types_tab", 1}}));
    // Tab bars inside views told their own window.
    for (const auto& t : log.tabChanges) {
        const int expected = t.tab == "queue_tab"           ? 181
                             : t.tab == "aircraft_info"     ? 61
                             : t.tab == "fbo_job_types_tab" ? 5
                                                            : -1;
        EXPECT_EQ(t.window, expected) << t.tab;
    }

    // Every window finished after all windows nested in it and before the
    // next sub-view of its holder: the post-order of the window tree.
    std::vector<int> postOrder;
    std::function<void(int)> visit = [&](int maker) {
        for (const CreatedWindow& w : c.windows) {
            if (w.holder == maker) visit(w.maker);
        }
        postOrder.push_back(maker);
    };
    visit(-1);
    EXPECT_EQ(log.elementsCreated, postOrder);
    EXPECT_EQ(log.elementsCreated.back(), -1);
}

TEST(ZoltairViewLayout, LookupsStayInTheirWindow) {
    Creation c = Build();
    struct Lookup {
        int window;
        const char* name;
        int record;  // -1: not found
    };
    const Lookup lookups[] = {
        {-1, "fbo_subview", 5},
        {296, "fbo_subview", 301},
        {-1, "contract_list", -1},
        {166, "contract_list", 180},
        {271, "contract_list", 284},
        {288, "contract_list", 290},
        {144, "fbo_id_to_find", 146},
        {166, "fbo_id_to_find", 168},
        {243, "min_info", 259},
        {55, "load_plane", 56},
        {58, "load_plane", 59},
        {61, "load_plane", 64},
        {61, "change", 73},
        {123, "status", 126},
        {132, "status", 135},
        {118, "status", -1},
        {127, "status", -1},
        {118, "re_status", 122},
        {24, "miss_type_id", 26},
        {29, "miss_type_id", 36},
        {29, "route_list", 44},
        {46, "route_list", 47},
        {239, "route_list", 241},
        {301, "fbo_list", 302},
        {5, "fbo_list", 21},
        {198, "icao_from", -1},
        {206, "icao_from", 207},
        {-1, "contract_tab", 142},
        {-1, "erase_queue_mission", 197},
        {5, "sar_radius", 52},
        {271, "sar_radius", 276},
        {61, "aircraft_info", 67},
        {181, "queue_tab", 185},
        {-1, "queue_tab", -1},
        {198, "parking_fee", 231},
        {206, "parking_fee1", 210},
        {206, "parking_fee2", 216},
    };
    for (const Lookup& l : lookups) {
        SCOPED_TRACE(std::to_string(l.window) + " " + l.name);
        EXPECT_EQ(c.IndexOf(WindowOf(c, l.window).window->FindElement(l.name)), l.record);
    }
}

// What a window shows of its elements, to see that an operation changed nothing.
std::vector<std::string> Snapshot(XWindow* w) {
    std::vector<std::string> out{std::to_string(w->desc.D) + std::to_string(w->visible)};
    for (XElement* e : w->Elements()) {
        out.push_back(e->name + "|" + e->value.GetText(2) + "|" + e->caption + "|" +
                      std::to_string(e->visible) + std::to_string(e->desc.D) + "|" + e->infoText);
    }
    return out;
}

TEST_F(ZoltairViewTexts, NamesTheTablesLackFindNothing) {
    Creation c = Build();
    struct Absent {
        int window;
        const char* name;
    };
    const Absent absent[] = {
        {-1, "fbo_id"},     {-1, "edit_routes"},   {166, "route_idx_to_find"}, {166, "contr_map"},
        {144, "open_map"},  {271, "reload_miss"},  {288, "reload_miss"},       {271, "route_idx_to_find"},
        {271, "contr_map"}, {55, "hidden_status"}, {58, "hidden_status"},      {100, "ap_fail_gp"},
        {5, "load_plane"},  {118, "buch_re"},      {127, "buch_ek"},           {118, "waeh_id"},
        {127, "waeh_id"},   {301, "arlines_info"},
    };
    for (const Absent& a : absent) {
        SCOPED_TRACE(std::to_string(a.window) + " " + a.name);
        XWindow* w = WindowOf(c, a.window).window;
        EXPECT_EQ(w->FindElement(a.name), nullptr);
        const auto before = Snapshot(w);
        w->SetElementValue(a.name, DataCont(5));
        w->SetElementText(a.name, "text");
        w->ShowElement(a.name, false);
        w->SetElementDisabled(a.name, true);
        w->SetElementInfoText(a.name, "title", "info");
        w->SelectTabPage(a.name, 2);
        EXPECT_EQ(w->GetElementValue(a.name).GetType(), DC_UNDEFINED);
        EXPECT_EQ(Snapshot(w), before);
    }
    EXPECT_EQ(ErrorLog(), "");

    // The same operations reach an element the table holds.
    XWindow* fees = WindowOf(c, 206).window;
    fees->SetElementText("parking_fee1", "text");
    EXPECT_EQ(fees->FindElement("parking_fee1")->caption, "text");
}

}  // namespace
