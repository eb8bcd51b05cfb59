// The settings window's table: what each window gets, the tab entries and
// headings, the lookups its classes make, the rows nobody reads, and the
// page switches of the nested option tabs.
#include "ui/layouts/settings_view_layout.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ui/layouts/layout_check.h"
#include "ui/layouts/layout_fixture.h"
#include "ui/widgets/list.h"
#include "ui/widgets/tab.h"

namespace {

using layouts::XSettingsViewElements;
using layouts::XSettingsViewSubElements;

using layoutcheck::ListFields;
using layoutcheck::Range;

std::string Text(const DataCont& v) { return v.ConvertTo(DC_TEXT).GetString(); }

std::vector<int> Sorted(std::vector<int> v) {
    std::sort(v.begin(), v.end());
    return v;
}

struct Entries {
    std::vector<int> pages;
    std::vector<bool> headings;
};

Entries EntriesOf(XElement* e) {
    Entries out;
    auto* tab = dynamic_cast<XTab*>(e);
    if (!tab) return out;
    for (const auto& en : tab->entries) {
        out.pages.push_back(en.page);
        out.headings.push_back(en.heading);
    }
    return out;
}

class SettingsLayout : public layouttest::BuiltTable {
protected:
    SettingsLayout() : BuiltTable(XSettingsViewElements, XSettingsViewSubElements, 810, 820) {}
};

TEST_F(SettingsLayout, TopLevelPassMakesOnlyTheTabAndItsSevenPages) {
    const auto* top = c.WindowOf(-1);
    ASSERT_NE(top, nullptr);
    int parentZero = 0;
    for (XElement* e : top->window->Elements()) parentZero += e->desc.parent == 0;
    EXPECT_EQ(parentZero, 1);
    EXPECT_EQ(top->records, (std::vector<int>{1, 92, 100, 116, 128, 147, 158, 0}));
    EXPECT_EQ(top->names, (std::vector<std::string>{"settings_subview", "settings_regions",
                                                    "settings_accounts", "objects_subview",
                                                    "aircrafts_subview", "settings_pois",
                                                    "emergency_admin", "settings_tab"}));

    // Pages 1, 2, 3, 5, two headings, 6, 4, two headings, 7.
    Entries tab = EntriesOf(top->window->FindElement("settings_tab"));
    EXPECT_EQ(tab.pages, (std::vector<int>{1, 2, 3, 5, 3, 3, 6, 4, 3, 3, 7}));
    EXPECT_EQ(tab.headings, (std::vector<bool>{false, false, false, false, true, true, false,
                                               false, true, true, false}));
    // No sub-view of the multiplayer administration is in the table.
    EXPECT_EQ(top->window->FindElement("multiplayer_admin"), nullptr);
}

TEST_F(SettingsLayout, EachPageHoldsItsRecords) {
    struct Page {
        int maker;
        std::vector<int> records;
    };
    std::vector<int> emergency = {159, 160, 161, 162, 163, 166};
    const Page pages[] = {
        {1, Range(2, 85)},    {85, Range(86, 91)},   {92, Range(93, 99)},
        {100, Range(101, 115)}, {116, Range(117, 127)}, {128, Range(129, 146)},
        {147, Range(148, 157)}, {158, emergency},      {163, {164, 165}},
    };
    for (const Page& p : pages) {
        SCOPED_TRACE(p.maker);
        const auto* w = c.WindowOf(p.maker);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(Sorted(w->records), p.records);
    }
    EXPECT_EQ(c.WindowOf(163)->makerName, "objects_to_add_subview");
    EXPECT_EQ(c.WindowOf(85)->makerName, "ap_exclusion");
}

TEST_F(SettingsLayout, GameOptionTabsAndLookups) {
    XWindow* options = Win(1);
    ASSERT_NE(options, nullptr);
    XElement* tab = options->FindElement("settings_tab");
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->desc.id, 210);
    EXPECT_EQ(c.IndexOf(tab), 3);
    Entries e210 = EntriesOf(tab);
    EXPECT_EQ(e210.pages, (std::vector<int>{1, 2, 4, 5}));
    EXPECT_THAT(e210.headings, ::testing::Each(false));
    EXPECT_EQ(EntriesOf(options->FindElement("settings_tab2")).pages, (std::vector<int>{1, 2, 3, 4}));
    // The group box that shares id 601 gets nothing; the tab gets both pages.
    EXPECT_EQ(EntriesOf(options->FindElement("settings_tab3")).pages, (std::vector<int>{1, 2}));

    EXPECT_EQ(c.IndexOf(options->FindElement("in_minutes_info")), 45);
    EXPECT_EQ(c.IndexOf(Win(128)->FindElement("in_minutes_info")), 138);

    // Setting a value through the shared name reaches the first text only.
    options->SetElementValue("in_minutes_info", DataCont("x"));
    EXPECT_EQ(Text(options->FindElement("in_minutes_info")->GetValue()), "x");
    for (XElement* e : options->Elements()) {
        if (e->name == "in_minutes_info" && c.IndexOf(e) != 45) {
            EXPECT_NE(Text(e->GetValue()), "x");
        }
    }
}

// Every element name that the option page loads, saves or addresses.
TEST_F(SettingsLayout, OptionPageFindsEveryNameItUses) {
    const char* names[] = {
        "save_butt", "settings_tab", "settings_tab2", "settings_tab3", "ap_exclusion",
        "start_always", "unit_system_weight", "unit_system_distance", "currency", "date_format",
        "time_format", "waeh_seperator", "color_scheme", "menu_placement", "win_x_offset",
        "win_y_offset", "font_size", "font", "hide_vr_keyboard", "disable_fps_cnt",
        "allow_charter_everywhere", "ignore_running_engines", "ignore_lights", "set_weight_auto",
        "play_baording_sounds", "play_chatter_sounds", "chatter_output", "chatter_loudness",
        "no_heli_rwy_calc", "enable_maintenance_sys", "enable_xplane_failures",
        "rep_disable_maintenance", "rep_disable_condition", "rep_disable_annual", "allow_img",
        "auto_sync", "real_time_shedule", "min_flighttime", "max_flighttime", "boarding_offset",
        "max_legs_dest", "only_own_routes", "no_low_flying_fine", "no_weight_lock",
        "heli_parachute", "try_oly_helipads", "spawn_rescue_smoke", "only_water_runways",
        "ignore_small_airfields", "ignore_grass_runways", "ignore_no_features_airfields",
        "min_rnw_lenght", "ignore_laminar", "al_min_flighttime", "al_max_flighttime",
        "ferry_ignore_laminar", "ferry_al_min_flighttime", "ferry_al_max_flighttime",
        "ferry_weight_from", "ferry_weight_to", "ferry_heli_allowed", "ferry_plane_allowed",
    };
    XWindow* options = Win(1);
    ASSERT_NE(options, nullptr);
    for (const char* n : names) EXPECT_NE(options->FindElement(n), nullptr) << n;
}

TEST_F(SettingsLayout, AbsentNamesFindNothingAndChangeNothing) {
    struct Absent {
        int window;
        const char* name;
    };
    const Absent absent[] = {
        {1, "event_prob"},   {1, "auto_post_invoices"}, {1, "use_text_cache"},
        {163, "check_files"}, {163, "custom_folder"},   {163, "preview_on_rec"},
    };
    for (const Absent& a : absent) {
        SCOPED_TRACE(a.name);
        XWindow* w = Win(a.window);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->FindElement(a.name), nullptr);
        std::vector<std::string> before;
        for (XElement* e : w->Elements()) before.push_back(Text(e->GetValue()));
        w->SetElementValue(a.name, DataCont(1));
        EXPECT_TRUE(w->GetElementValue(a.name).IsNull());
        std::vector<std::string> after;
        for (XElement* e : w->Elements()) after.push_back(Text(e->GetValue()));
        EXPECT_EQ(after, before);
    }
    // The objects page has its own check button; the emergency objects do not.
    EXPECT_NE(Win(116)->FindElement("check_files"), nullptr);
}

TEST_F(SettingsLayout, ListsTakeTheirColumns) {
    EXPECT_EQ(ListFields(Win(100)->FindElement("account_list")),
              (std::vector<std::string>{"company_name", "active", "account_amount", "difficulty",
                                        "pilot_rating"}));
    EXPECT_EQ(ListFields(Win(128)->FindElement("airplane_list")).size(), 13u);
    EXPECT_EQ(ListFields(Win(85)->FindElement("exclude_ap_list")),
              (std::vector<std::string>{"icao_nr", "gesperrt"}));
    // The continents build their columns from the rows they show.
    XElement* continents = Win(92)->FindElement("continent_list");
    ASSERT_NE(dynamic_cast<XList*>(continents), nullptr);
    EXPECT_THAT(ListFields(continents), ::testing::IsEmpty());
}

// The rows of owners no tab or list has (rows 1, 2, 23-27, 52-58) change
// nothing: without them every tab and list gets the same entries.
TEST_F(SettingsLayout, UnreadSubRowsChangeNothing) {
    std::vector<SubElementDesc> trimmed;
    for (std::size_t i = 0; i < layouts::kXSettingsViewSubElementCount; ++i) {
        const bool unread = i == 1 || i == 2 || (i >= 23 && i <= 27) || (i >= 52 && i <= 58);
        if (!unread) trimmed.push_back(XSettingsViewSubElements[i]);
    }
    ASSERT_EQ(trimmed.size(), 67u - 14u);
    auto other = layoutcheck::CreateInTestWindow(XSettingsViewElements, trimmed.data(), 0, 810, 820);
    EXPECT_EQ(layoutcheck::Shape(other), layoutcheck::Shape(c));
}

class SettingsLayoutOpen : public layouttest::WindowTest {};

TEST_F(SettingsLayoutOpen, HeadingsShowNoTextAndOptionTabsSwitchPages) {
    const auto& c = Open(XSettingsViewElements, XSettingsViewSubElements, 810, 820);
    Frame();
    auto* top = dynamic_cast<XTab*>(c.WindowOf(-1)->window->FindElement("settings_tab"));
    ASSERT_NE(top, nullptr);
    for (const auto& e : top->entries) EXPECT_EQ(e.caption.empty(), e.heading) << e.page;

    XWindow* options = c.WindowOf(1)->window;
    auto* tab210 = dynamic_cast<XTab*>(options->FindElement("settings_tab"));
    auto* tab940 = dynamic_cast<XTab*>(options->FindElement("settings_tab2"));
    auto* tab601 = dynamic_cast<XTab*>(options->FindElement("settings_tab3"));
    ASSERT_TRUE(tab210 && tab940 && tab601);
    XElement* startAlways = options->FindElement("start_always");
    EXPECT_EQ(HitAt(startAlways), startAlways);

    ClickPage(tab210, 2);
    EXPECT_EQ(tab210->CurrentPage(), 2);
    EXPECT_NE(HitAt(startAlways), startAlways);
    // A press on an option of the nested tab's first page ticks it, although
    // the airport tab on its second page has not been drawn yet.
    XElement* realTime = options->FindElement("real_time_shedule");
    EXPECT_EQ(HitAt(realTime), realTime);
    Click(realTime->rect);
    EXPECT_TRUE(options->GetElementValue("real_time_shedule").ConvertTo(DC_BOOL).GetBool());

    ClickPage(tab940, 2);
    EXPECT_NE(HitAt(realTime), realTime);
    XElement* waterOnly = options->FindElement("only_water_runways");
    EXPECT_EQ(HitAt(waterOnly), waterOnly);

    ClickPage(tab601, 2);
    XElement* icao = c.WindowOf(85)->window->FindElement("icao_nr");
    ASSERT_NE(icao, nullptr);
    EXPECT_EQ(HitAt(icao), icao);
    EXPECT_NE(HitAt(waterOnly), waterOnly);

    std::vector<std::string> changes;
    for (const auto& t : window_->log.tabChanges) {
        if (t.window == 1) changes.push_back(t.tab + " " + std::to_string(t.newPage) + " " + std::to_string(t.oldPage));
    }
    EXPECT_EQ(changes, (std::vector<std::string>{"settings_tab 1 0", "settings_tab2 1 0",
                                                 "settings_tab3 1 0", "settings_tab 2 1",
                                                 "settings_tab2 2 1", "settings_tab3 2 1"}));
    EXPECT_EQ(ErrorLog(), "");
}

}  // namespace
