#include <stdexcept>
#include <string>
#include <vector>

#include "core/errorlist.h"
#include "plugin/broadcasts.h"
#include "plugin/map_layer.h"
#include "plugin/xplm_windows.h"
#include "window_shell_fixture.h"

namespace {

using windowtest::WindowShellTest;

class ProbeWindow : public XWindow {
public:
    explicit ProbeWindow(const WindowDesc& rec) : XWindow(rec, true, true, true, false, true, true, false) {}
    void OnFlightHourChange() override {
        ++hours;
        if (onHours) onHours();
    }
    void OnRefreshMap() override { ++mapRefreshes; }
    int hours = 0;
    int mapRefreshes = 0;
    std::function<void()> onHours;
};

class BroadcastsTest : public WindowShellTest {
protected:
    void SetUp() override {
        WindowShellTest::SetUp();
        for (const char* name : {"XMap", "XTablet", "Notepad", "Zoltair"}) {
            RegisterWindowClass(name, [this](const WindowDesc& rec, int, uint32_t, const XString&) {
                auto* w = new ProbeWindow(rec);
                probes.push_back(w);
                return w;
            });
        }
        MakeReady();
    }
    void OpenThree() {
        for (const char* name : {"XTablet", "XMap", "Notepad"})
            ASSERT_NE(g_create_window(name, 0, DataCont(), std::string()), nullptr) << name;
        ASSERT_EQ(probes.size(), 3u);
    }
    std::vector<ProbeWindow*> probes;
};

TEST_F(BroadcastsTest, EveryOpenWindowIsToldAndBalancesOnlyWhileTheGameRuns) {
    // Nothing open: nothing happens (the set-up's account step may have
    // logged that it found no game database).
    const std::string errors = Read(PluginFile("error.log"));
    g_flight_hour_change_msg();
    g_balance_change_msg(10.0);
    g_account_change_msg();
    EXPECT_EQ(Read(PluginFile("error.log")), errors);

    OpenThree();
    g_flight_hour_change_msg();
    for (ProbeWindow* p : probes) EXPECT_EQ(p->hours, 1);

    StartupChain().game_running = false;
    g_balance_change_msg(1234.5);
    for (ProbeWindow* p : probes) EXPECT_EQ(p->targetBalance, 0.0);
    StartupChain().game_running = true;
    g_balance_change_msg(1234.5);
    for (ProbeWindow* p : probes) EXPECT_EQ(p->targetBalance, 1234.5);

    // Another company: the balance that follows is its own, shown at once
    // rather than glided to from the old company's; a booking after it
    // glides again.
    g_account_change_msg();
    g_balance_change_msg(250.0);
    for (ProbeWindow* p : probes) {
        EXPECT_EQ(p->targetBalance, 250.0);
        EXPECT_EQ(p->shownBalance, 250.0);
    }
    g_balance_change_msg(300.0);
    for (ProbeWindow* p : probes) {
        EXPECT_EQ(p->targetBalance, 300.0);
        EXPECT_EQ(p->shownBalance, 250.0);
    }
}

TEST_F(BroadcastsTest, AWindowOpenedOnTheWayIsToldToo) {
    OpenThree();
    probes[0]->onHours = [this] {
        probes[0]->onHours = nullptr;
        g_create_window("Zoltair", 0, DataCont(), std::string());
    };
    g_flight_hour_change_msg();
    ASSERT_EQ(probes.size(), 4u);
    for (ProbeWindow* p : probes) EXPECT_EQ(p->hours, 1);
}

TEST_F(BroadcastsTest, AThrowingWindowEndsTheWalk) {
    OpenThree();
    // The set-up's account step may have logged that it found no game database.
    const int before = ErrorLines(" - ERROR: [");
    probes[1]->onHours = [] { throw ErrorList(4713, "Rangliste"); };
    g_flight_hour_change_msg();
    EXPECT_EQ(probes[2]->hours, 0);
    EXPECT_EQ(ErrorLines(" - ERROR: ["), before + 1);
    EXPECT_EQ(ErrorLines("[4713] - Rangliste"), 1);

    probes[1]->onHours = [] { throw std::runtime_error("boom"); };
    g_flight_hour_change_msg();
    EXPECT_EQ(probes[0]->hours, 2);
    EXPECT_EQ(probes[2]->hours, 0);
    EXPECT_EQ(ErrorLines(" - ERROR: ["), before + 2);
    EXPECT_EQ(ErrorLines("[2006091253] - Error:g_flight_hour_change_msg(...)"), 1);
}

TEST_F(BroadcastsTest, MapRefreshReinitAndOpeningByName) {
    ResetMapLayerState();
    OpenThree();
    RefreshMapWindow();
    EXPECT_EQ(probes[1]->mapRefreshes, 1);
    EXPECT_EQ(probes[0]->mapRefreshes + probes[2]->mapRefreshes, 0);
    EXPECT_TRUE(GetMapHighlight(nullptr));

    XWindow* w = CreateWindowWithValue("Zoltair", 0, DataCont(5));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowName, "Zoltair");
    EXPECT_EQ(probes.size(), 4u);

    EXPECT_TRUE(IsNoReInitRunning());
    StartupChain().chain_active = true;
    EXPECT_FALSE(IsNoReInitRunning());
    ResetMapLayerState();
}

}  // namespace
