// The mission tablet's tables: what creation builds in the tablet and in the
// music player's sub-view, the pages of the three tab bars, lookups by name
// and the rating lines.
#include "ui/layouts/mission_tablet_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ui/layouts/layout_check.h"
#include "ui/layouts/layout_fixture.h"
#include "ui/widgets/button_bar.h"
#include "ui/widgets/tab.h"

namespace {

using layoutcheck::CreatedWindow;
using layoutcheck::Creation;
using layoutcheck::TabIn;
using layouts::XMissionTabletElements;
using layouts::XMissionTabletSubElements;

constexpr int kMusicSubView = 52;  // record of music_subview

Creation Build() {
    return layoutcheck::CreateInTestWindow(XMissionTabletElements, XMissionTabletSubElements, 0, 400, 700);
}

const CreatedWindow& Tablet(const Creation& c) { return *c.WindowOf(-1); }
const CreatedWindow& Music(const Creation& c) { return *c.WindowOf(kMusicSubView); }

TEST(MissionTabletLayout, CreationFillsTheTabletAndTheMusicPlayer) {
    Creation c = Build();
    EXPECT_EQ(c.ElementCount(), 73u);
    ASSERT_EQ(c.windows.size(), 2u);
    ASSERT_NE(c.WindowOf(kMusicSubView), nullptr);
    EXPECT_EQ(Music(c).makerName, "music_subview");

    // The 18 records 53 to 70 live in the sub-view, every other one in the tablet.
    std::vector<int> music = Music(c).records;
    std::sort(music.begin(), music.end());
    std::vector<int> expected(18);
    for (int i = 0; i < 18; ++i) expected[static_cast<std::size_t>(i)] = 53 + i;
    EXPECT_EQ(music, expected);
    std::vector<int> tablet = Tablet(c).records;
    EXPECT_EQ(tablet.size(), 55u);
    for (int r : tablet) EXPECT_TRUE(r < 53 || r > 70) << r;

    // Each tab follows its children in its window's list; main_tab comes last.
    EXPECT_EQ(Tablet(c).names.back(), "main_tab");
    const auto& names = Tablet(c).names;
    const auto sub = std::find(names.begin(), names.end(), "sub_main_tab");
    const auto gb = std::find(names.begin(), names.end(), "miss_requirement_gb");
    EXPECT_LT(gb, sub);
    EXPECT_EQ(Music(c).names.back(), "music_tab");

    // One tab change per tab bar, told to the window that holds it.
    std::map<std::string, int> holders;
    for (const auto& t : c.window->log.tabChanges) {
        holders[t.tab] = t.window;
        EXPECT_EQ(t.newPage, 1);
        EXPECT_EQ(t.oldPage, 0);
    }
    EXPECT_EQ(holders, (std::map<std::string, int>{
                           {"main_tab", -1}, {"sub_main_tab", -1}, {"music_tab", kMusicSubView}}));
}

class MissionTabletTexts : public layouttest::TextsTest {};

TEST_F(MissionTabletTexts, TabBarsOfferTheirPages) {
    Creation c = Build();
    struct Bar {
        const CreatedWindow* window;
        const char* name;
        std::vector<int> pages;
        std::vector<int> texts;
    };
    const Bar bars[] = {
        {&Tablet(c), "main_tab", {1, 2, 3, 4}, {30, 31, 570, 1092}},
        {&Tablet(c), "sub_main_tab", {1, 2, 3, 4}, {957, 958, 1081, 0}},
        {&Music(c), "music_tab", {1, 2}, {1099, 1100}},
    };
    for (const Bar& b : bars) {
        SCOPED_TRACE(b.name);
        XTab* tab = TabIn(*b.window, b.name);
        ASSERT_NE(tab, nullptr);
        ASSERT_EQ(tab->entries.size(), b.pages.size());
        for (std::size_t i = 0; i < b.pages.size(); ++i) {
            const XTab::Entry& e = tab->entries[i];
            EXPECT_EQ(e.page, b.pages[i]);
            EXPECT_FALSE(e.heading || e.locked);
            EXPECT_EQ(e.caption, b.texts[i] ? global_get_text(b.texts[i]) : XString());
            if (b.texts[i]) {
                EXPECT_FALSE(e.caption.empty());
            }
        }
        EXPECT_EQ(tab->CurrentPage(), 1);
    }
    // The emergency page shows its picture instead of a caption.
    const XTab::Entry& emergency = TabIn(Tablet(c), "sub_main_tab")->entries[3];
    EXPECT_TRUE(emergency.caption.empty());
    EXPECT_NE(emergency.iconFile.find("emergency.png"), XString::npos);
    for (const XTab::Entry& e : TabIn(Tablet(c), "main_tab")->entries) {
        EXPECT_TRUE(e.iconFile.empty());
    }
}

TEST(MissionTabletLayout, ButtonBarItemsAnswerToTheirOwnNames) {
    Creation c = Build();
    XWindow* w = Tablet(c).window;
    auto* bar = dynamic_cast<XButtonBar*>(w->FindElement("mission_contracts|map|notepad|mission_abort"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(c.IndexOf(bar), 14);
    std::vector<std::string> items;
    for (const auto& item : bar->items) items.push_back(item.name);
    EXPECT_EQ(items, (std::vector<std::string>{"mission_contracts", "map", "notepad", "mission_abort"}));
    // No element carries an item's name, but the bar answers for each item.
    EXPECT_EQ(w->FindElement("mission_abort"), nullptr);
    w->SetElementDisabled("mission_abort", true);
    EXPECT_TRUE(bar->FindItem("mission_abort")->disabled);
    EXPECT_FALSE(bar->FindItem("map")->disabled);
    w->SetElementValue("notepad", DataCont("notepad.png"));
    EXPECT_NE(bar->FindItem("notepad")->picPath.find("notepad.png"), XString::npos);
    EXPECT_TRUE(bar->FindItem("map")->picPath.empty());
}

TEST(MissionTabletLayout, LookupsFindTheFirstRecordAndStayInTheirWindow) {
    Creation c = Build();
    XWindow* tablet = Tablet(c).window;
    XWindow* music = Music(c).window;

    // Three group boxes share a name: the first one answers.
    EXPECT_EQ(c.IndexOf(tablet->FindElement("miss_requirement_gb")), 8);
    tablet->ShowElement("miss_requirement_gb", false);
    for (XElement* e : tablet->Elements()) {
        if (e->name != "miss_requirement_gb") continue;
        EXPECT_EQ(e->visible, c.IndexOf(e) != 8) << c.IndexOf(e);
    }

    // Neither window's lookups reach the other's elements.
    std::set<std::string> tabletNames(Tablet(c).names.begin(), Tablet(c).names.end());
    std::set<std::string> musicNames(Music(c).names.begin(), Music(c).names.end());
    for (const std::string& n : musicNames) {
        EXPECT_EQ(tabletNames.count(n), 0u) << n;
        EXPECT_EQ(tablet->FindElement(n), nullptr) << n;
    }
    for (const std::string& n : tabletNames) EXPECT_EQ(music->FindElement(n), nullptr) << n;
    EXPECT_EQ(musicNames.size(), 18u);

    // The ids the combo hooks tell apart occur once in the whole table.
    for (int id : {85, 86, 104, 106, 107}) {
        int n = 0;
        for (std::size_t i = 0; i + 1 < layouts::kXMissionTabletElementCount; ++i) {
            if (XMissionTabletElements[i].id == id) ++n;
        }
        EXPECT_EQ(n, 1) << id;
    }
    EXPECT_EQ(c.IndexOf(tablet->FindElement("emergency_icao")), 49);
    EXPECT_EQ(tablet->FindElement("emergency_icao")->desc.id, 85);
    EXPECT_EQ(music->FindElement("devices")->desc.id, 104);
}

TEST(MissionTabletLayout, RatingLinesStepThirtyPixelsInsideTheirPage) {
    // Line n at 5 + 30 (n - 1), every line 30 high: one line below the other.
    const ElementDesc* sub = nullptr;
    for (const ElementDesc& d : XMissionTabletElements) {
        if (d.end && std::string(d.name) == "sub_main_tab") sub = &d;
    }
    ASSERT_NE(sub, nullptr);
    for (int n = 1; n <= 16; ++n) {
        SCOPED_TRACE(n);
        const ElementDesc& d = XMissionTabletElements[31 + n];
        EXPECT_EQ(std::string(d.name), "rating_info_text" + std::to_string(n));
        EXPECT_EQ(d.parent, 210);
        EXPECT_EQ(d.page, 3);
        EXPECT_EQ(d.y, 5 + 30 * (n - 1));
        EXPECT_EQ(d.h, 30);
        EXPECT_LE(d.y + d.h, sub->h - 27);  // below the page bar, inside the tab
        EXPECT_FALSE(d.W || d.H);
    }
}

}  // namespace
