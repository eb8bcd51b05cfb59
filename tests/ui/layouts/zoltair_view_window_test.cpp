// The main company window's tables in an open window of the stand-in
// simulator: page switches by presses, the invoice marks of the page list,
// names the tables lack, and a frame of every page.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "game/toolkit_services.h"
#include "simhost/screenshot_host.h"
#include "support/seams.h"
#include "ui/layouts/layout_check.h"
#include "ui/layouts/layout_fixture.h"
#include "ui/layouts/zoltair_view_layout.h"
#include "ui/widgets/combo.h"
#include "ui/widgets/tab.h"

namespace {

using layoutcheck::CreatedWindow;
using layoutcheck::Creation;
using layouts::XZoltairViewElements;
using layouts::XZoltairViewSubElements;

using layouttest::Center;

// Game services with the invoice notices and the sounds in memory.
class NoticeGame : public GameToolkitServices {
public:
    bool ShowVrKeyboard() override { return false; }
    void PlaySoundFile(const char* file) override { sounds.emplace_back(file); }
    bool NotifyEK() override { return ek; }
    bool NotifyRE() override { return re; }
    void SetNotifyEK(bool on) override { ek = on; }
    void SetNotifyRE(bool on) override { re = on; }
    double FlightHours(bool, bool) override { return 0.0; }
    bool ek = false;
    bool re = false;
    std::vector<std::string> sounds;
};

class ZoltairViewWindow : public layouttest::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        game_.emplace(notices);
        c_ = &Open(XZoltairViewElements, XZoltairViewSubElements, 925, 780);
        win_ = window_;
        // As the main window does once its elements exist: the page list starts
        // below the logo.
        win_->SetTabListOffset("main_tab", 150);
        Frame();
    }
    void TearDown() override {
        game_.reset();
        WindowTest::TearDown();
    }

    XWindow* W(int maker) {
        const CreatedWindow* w = c_->WindowOf(maker);
        return w ? w->window : nullptr;
    }
    XElement* E(int maker, const char* name) { return W(maker)->FindElement(name); }
    XTab* Tab(int maker, const char* name) { return dynamic_cast<XTab*>(E(maker, name)); }
    // Presses the entry of `page` (the first entry when page is 0, i.e. a
    // heading) and draws a frame.
    void Press(XTab* tab, int page) { ClickPage(tab, page); }
    // Names of the children of container `parentId` in window `maker` that
    // are on their current page.
    std::set<std::string> Shown(int maker, int parentId) {
        std::set<std::string> out;
        for (XElement* e : W(maker)->Elements()) {
            if (e->desc.parent == parentId && e->IsOnActivePage()) {
                out.insert(e->name.empty() ? "#" + std::to_string(c_->IndexOf(e)) : e->name);
            }
        }
        return out;
    }

    NoticeGame notices;
    std::optional<ScopedSeam<ui::GamePort>> game_;
    Creation* c_ = nullptr;
    layoutcheck::LayoutTestWindow* win_ = nullptr;
};

TEST_F(ZoltairViewWindow, ContractPageSwitchesKeepTheFilters) {
    // The map view's FBO filter holds a value before the switch.
    auto* combo = dynamic_cast<XCombo*>(E(144, "fbo_id_to_find"));
    ASSERT_NE(combo, nullptr);
    ComboRow a, b;
    a.value = 3;
    a.text = "three";
    b.value = 7;
    b.text = "seven";
    combo->items = {a, b};
    combo->loaded = true;
    combo->numeric = true;
    W(144)->SetElementValue("fbo_id_to_find", DataCont(7));

    EXPECT_EQ(Shown(-1, 211), (std::set<std::string>{"contr_map_subview"}));
    notices.sounds.clear();
    Press(Tab(-1, "map_switch_tab"), 2);
    EXPECT_EQ(Tab(-1, "map_switch_tab")->CurrentPage(), 2);
    EXPECT_EQ(Shown(-1, 211), (std::set<std::string>{"contr_subview"}));
    EXPECT_EQ(W(144)->GetElementValue("fbo_id_to_find").GetInt(), 7);
    EXPECT_EQ(notices.sounds, (std::vector<std::string>{"butt_down.wav", "butt_up.wav"}));

    // The queue's tab bar swaps the two position views; the route list and
    // the group boxes of the queue stay. The first group box (#182, W and H)
    // covers the whole queue but takes no press: the bar gets it.
    EXPECT_EQ(Shown(181, 80), (std::set<std::string>{"contr_queue_pos"}));
    XTab* queue = Tab(181, "queue_tab");
    ASSERT_NE(queue, nullptr);
    const Int_POINT onBar = Center(queue->entries[1].rect);
    EXPECT_EQ(win_->HitElement(onBar.x, onBar.y), queue);
    Press(queue, 2);
    EXPECT_EQ(Shown(181, 80), (std::set<std::string>{"requirement_pos"}));
    EXPECT_EQ(Shown(181, 100), (std::set<std::string>{"#182", "#183", "contr_route_list", "queue_tab"}));

    // Page 2 of contract_tab leaves only the route costs.
    EXPECT_EQ(Shown(-1, 210), (std::set<std::string>{"map_switch_tab", "contr_queue", "erase_all_missions",
                                                     "erase_queue_mission"}));
    Press(Tab(-1, "contract_tab"), 2);
    EXPECT_EQ(Shown(-1, 210), (std::set<std::string>{"route_cost_details_subview"}));

    ASSERT_EQ(win_->log.tabChanges.size(), 8u + 3u);
    const auto& t = win_->log.tabChanges;
    EXPECT_EQ(std::tie(t[8].tab, t[8].window, t[8].newPage, t[8].oldPage),
              std::make_tuple(XString("map_switch_tab"), -1, 2, 1));
    EXPECT_EQ(std::tie(t[9].tab, t[9].newPage, t[9].oldPage), std::make_tuple(XString("queue_tab"), 2, 1));
    EXPECT_EQ(std::tie(t[10].tab, t[10].newPage, t[10].oldPage), std::make_tuple(XString("contract_tab"), 2, 1));
}

TEST_F(ZoltairViewWindow, PageListHeadingsAndCurrentEntryIgnorePresses) {
    XTab* main = Tab(-1, "main_tab");
    notices.sounds.clear();
    const std::size_t calls = win_->log.tabChanges.size();
    Press(main, 0);  // the first heading
    Press(main, 1);  // the page already shown
    EXPECT_EQ(main->CurrentPage(), 1);
    EXPECT_EQ(win_->log.tabChanges.size(), calls);
    // The heading played nothing; the current page's entry its two sounds.
    EXPECT_EQ(notices.sounds, (std::vector<std::string>{"butt_down.wav", "butt_up.wav"}));
}

TEST_F(ZoltairViewWindow, AircraftPagesAndTheLockedInsuranceEntry) {
    Press(Tab(-1, "main_tab"), 3);
    Press(Tab(-1, "aircraft_tab"), 3);
    EXPECT_EQ(Shown(-1, 1500), (std::set<std::string>{"airplanes_subview"}));
    XTab* info = Tab(61, "aircraft_info");
    ASSERT_NE(info, nullptr);

    notices.sounds.clear();
    Press(info, 3);  // locked
    EXPECT_EQ(info->CurrentPage(), 1);
    EXPECT_TRUE(notices.sounds.empty());
    EXPECT_TRUE(info->entries[2].locked);

    Press(info, 2);
    EXPECT_EQ(Shown(61, 2100),
              (std::set<std::string>{"#82", "cond_powerplant", "cond_electric", "cond_controls", "cond_gear",
                                     "cond_cabin", "cond_fuselage", "h_till_maintenance", "set_annual",
                                     "check_aircraft", "damage_risk_info", "ap_failures"}));
    Press(info, 4);
    EXPECT_EQ(Shown(61, 2100), (std::set<std::string>{"ap_logbook"}));
}

TEST_F(ZoltairViewWindow, LogbookAndFboPages) {
    Press(Tab(-1, "main_tab"), 4);
    EXPECT_EQ(Shown(-1, 2110), (std::set<std::string>{"flights_subview"}));
    Press(Tab(-1, "logbook_tab"), 2);
    EXPECT_EQ(Shown(-1, 2110), (std::set<std::string>{"empl_logbook"}));

    Press(Tab(-1, "main_tab"), 6);
    XTab* jobs = Tab(5, "fbo_job_types_tab");
    ASSERT_NE(jobs, nullptr);
    EXPECT_EQ(jobs->entries[1].page, 4);  // the rescue page is the second entry
    Press(jobs, 4);
    EXPECT_EQ(Shown(5, 920), (std::set<std::string>{"#51", "sar_radius", "sar_radius_info"}));
    // The FBO record above the tab bar stays.
    EXPECT_EQ(Shown(5, 400).size(), 17u);
    EXPECT_TRUE(E(5, "fbo_job_types_tab")->IsOnActivePage());
}

TEST_F(ZoltairViewWindow, InvoiceMarksOnPagesEightAndNine) {
    notices.re = true;
    notices.ek = true;
    AdvanceClock(5.0);
    Frame();
    XTab* main = Tab(-1, "main_tab");
    auto entry = [&](int page) -> const XTab::Entry& {
        for (const XTab::Entry& e : main->entries) {
            if (e.page == page) return e;
        }
        throw std::runtime_error("no entry");
    };
    EXPECT_TRUE(entry(8).marked);
    EXPECT_TRUE(entry(9).marked);

    Press(main, 8);
    EXPECT_FALSE(notices.re);
    EXPECT_TRUE(notices.ek);
    EXPECT_FALSE(entry(8).marked);
    EXPECT_TRUE(entry(9).marked);
    EXPECT_EQ(main->CurrentPage(), 8);
    EXPECT_EQ(Shown(-1, 20).count("verkauf_head_view"), 1u);
}

TEST_F(ZoltairViewWindow, EveryPageDrawsWithoutAnErrorLine) {
    XTab* main = Tab(-1, "main_tab");
    for (int page = 1; page <= 14; ++page) {
        SCOPED_TRACE(page);
        main->SelectPage(page);
        Frame();
        Frame();
        EXPECT_EQ(Shown(-1, 20).size(), 1u);
        if (page == 1) {
            // The contracts page is kept as a picture for whoever looks at the build.
            namespace fs = std::filesystem;
            const fs::path png =
                fs::path(ZOLTAIR_BINARY_DIR) / "test-artifacts" / "ui_layouts" / "contracts_page.png";
            const auto shot = simhost::screenshot::capture_window(windowId_);
            ASSERT_TRUE(simhost::screenshot::write_png(shot, png));
            EXPECT_GE(shot.width, 925);
            std::set<uint32_t> colours;
            for (int y = 0; y < shot.height; y += 3) {
                for (int x = 0; x < shot.width; x += 3) colours.insert(shot.at(x, y));
            }
            EXPECT_GE(colours.size(), 5u);
        }
    }
    EXPECT_EQ(ErrorLog(), "");
}

}  // namespace
