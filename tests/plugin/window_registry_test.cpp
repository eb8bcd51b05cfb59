#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "database/db_state.h"
#include "game/session_state.h"
#include "game/worker_callbacks.h"
#include "plugin/game_update.h"
#include "plugin/loading_messages.h"
#include "plugin/sim_wrappers.h"
#include "window_shell_fixture.h"

namespace {

using windowtest::WindowShellTest;

// What a registered class received.
struct Built {
    std::string className;
    std::string recordName;
    int mode = 0;
    uint32_t tab = 0;
    std::string text;
    int32_t width = 0;
};

class RegistryTest : public WindowShellTest {
protected:
    void SetUp() override {
        WindowShellTest::SetUp();
        for (const char* name : {"ErrorMsg", "SplashScreen", "XMap", "XTablet", "SetFBO", "Restore"}) {
            std::string cls = name;
            RegisterWindowClass(name, [this, cls](const WindowDesc& rec, int mode, uint32_t tab,
                                                  const XString& text) {
                built.push_back({cls, rec.name, mode, tab, text, rec.width});
                return new XWindow(rec, true, true, true, false, true, true, false);
            });
        }
    }
    XWindow* Open(const std::string& name, int mode = 0) {
        return g_create_window(name, mode, DataCont(), std::string());
    }
    std::vector<Built> built;
};

TEST_F(RegistryTest, BeforeTheStartOnlyTheFailureWindowOpens) {
    EXPECT_EQ(Open("Zoltair"), nullptr);
    EXPECT_TRUE(ListedNames().empty());
    XWindow* w = Open("ErrorMsg");
    ASSERT_NE(w, nullptr);
    EXPECT_NE(w->handle, nullptr);
    EXPECT_EQ(ListedNames(), std::vector<std::string>{"ErrorMsg"});
    EXPECT_FALSE(IsGameClockEnabled());
}

TEST_F(RegistryTest, UnusableDatabaseTurnsEveryRequestIntoANewFailureWindow) {
    MakeReady();
    G_WRAPPER::SetDBState(true, false);
    for (int i = 0; i < 3; ++i) ASSERT_NE(Open("XTablet"), nullptr);
    // A name without a row is built from the failure window's own row.
    ASSERT_NE(Open("NoSuchWindow"), nullptr);
    ASSERT_EQ(built.size(), 4u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(built[i].className, "ErrorMsg");
        EXPECT_EQ(built[i].recordName, "XTablet");
        EXPECT_EQ(built[i].width, 255);
    }
    EXPECT_EQ(built[3].recordName, "ErrorMsg");
    EXPECT_EQ(WindowListSnapshot().size(), 4u);

    G_WRAPPER::SetDBState(false, true);
    ASSERT_NE(Open("Notepad"), nullptr);
    EXPECT_EQ(built.back().className, "ErrorMsg");
}

TEST_F(RegistryTest, WhileTheChainRunsRequestsShowAndHideTheSplash) {
    StartupChain().game_running = true;
    StartupChain().chain_active = true;
    EXPECT_EQ(Open("XTablet"), nullptr);
    ASSERT_EQ(built.size(), 1u);
    EXPECT_EQ(built[0].className, "SplashScreen");
    EXPECT_EQ(built[0].text, "XTablet");
    EXPECT_EQ(OpenCount("SplashScreen"), 1);

    // A second request closes the splash; the remembered name is lost.
    EXPECT_EQ(Open("XMap"), nullptr);
    EXPECT_EQ(OpenCount("SplashScreen"), 0);
    EXPECT_EQ(built.size(), 1u);
    Seconds(2.0);
    EXPECT_TRUE(ListedNames().empty());

    EXPECT_EQ(Open("SplashScreen"), nullptr);
    ASSERT_EQ(built.size(), 2u);
    EXPECT_EQ(built[1].text, "");
    EXPECT_FALSE(IsGameClockEnabled());
}

TEST_F(RegistryTest, RunningButNotReadyOpensNothing) {
    StartupChain().game_running = true;
    EXPECT_EQ(Open("Notepad"), nullptr);
    EXPECT_TRUE(ListedNames().empty());
}

TEST_F(RegistryTest, RedirectionsWhileLocationDataOrMainFboAreMissing) {
    MakeReady();
    StartupChain().loc_reload = true;
    XWindow* w = Open("ZOLT-Settings");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowName, "InitLoad");
    w = Open("Notepad");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowName, "Notepad");

    // A continent reload under way: no redirection to the initial load.
    StartupChain().continent_reload = true;
    w = Open("Patchnotes");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowName, "Patchnotes");

    StartupChain().loc_reload = false;
    StartupChain().continent_reload = false;
    StartupChain().skip_missions = true;
    w = Open("ZOLT-Settings");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowName, "ZOLT-Settings");
    w = Open("XMap");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowName, "SetFBO");
    EXPECT_EQ(Open("XMap"), nullptr);
    EXPECT_EQ(OpenCount("SetFBO"), 0);
}

TEST_F(RegistryTest, ServerDataTurnsTheFboScreenIntoTheRestoreWindow) {
    MakeReady();
    StartupChain().skip_missions = true;
    G_WRAPPER::SetServerComState(1, 0, 2);
    G_WRAPPER::SetSrvConnection(true);
    XWindow* w = Open("Zoltair");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowName, "Restore");
    ASSERT_EQ(built.size(), 1u);
    EXPECT_EQ(built[0].className, "Restore");
    EXPECT_EQ(built[0].text, "SetFBO");
    EXPECT_EQ(built[0].width, 800);
    g_close_window(w->handle);
    Seconds(2.0);
    // Closing that window asks for the first-FBO screen by its own name,
    // which no redirection turns back into the restore window.
    w = Open("ForceSetFBO");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowName, "ForceSetFBO");
    EXPECT_EQ(built.size(), 1u);
    g_close_window(w->handle);
    Seconds(2.0);
    // Without the connection the first-FBO screen opens.
    G_WRAPPER::SetSrvConnection(false);
    w = Open("Zoltair");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowName, "SetFBO");
    EXPECT_EQ(built.back().className, "SetFBO");
    G_WRAPPER::SetServerComState(0, 0, 2);
}

// While the server holds a copy, every request for the first-FBO screen
// and for the restore window brings the one open restore window to the
// front: nothing more is built and a running restore keeps its window.
TEST_F(RegistryTest, RequestsBringTheOpenRestoreWindowToTheFrontAndBuildNothing) {
    // A restore under way refuses to close.
    struct RunningRestore : XWindow {
        using XWindow::XWindow;
        bool OnQueryClose(bool& mayClose) override {
            mayClose = false;
            return true;
        }
    };
    RegisterWindowClass("Restore", [this](const WindowDesc& rec, int, uint32_t, const XString& text) {
        built.push_back({"Restore", rec.name, 0, 0, text, rec.width});
        return new RunningRestore(rec, true, true, true, false, true, true, false);
    });
    MakeReady();
    StartupChain().skip_missions = true;
    G_WRAPPER::SetServerComState(1, 0, 2);
    G_WRAPPER::SetSrvConnection(true);
    XWindow* restore = Open("Zoltair");
    ASSERT_NE(restore, nullptr);
    ASSERT_EQ(restore->windowName, "Restore");
    XWindow* other = Open("Notepad");
    ASSERT_NE(other, nullptr);
    ASSERT_EQ(simhost::windows::list().back(), other->handle);

    for (const char* name : {"Zoltair", "XMap", "SetFBO", "Restore", "Zoltair"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Open(name), nullptr);
        ASSERT_NE(restore->handle, nullptr) << "never closed from here";
        EXPECT_FALSE(restore->IsClosing());
        EXPECT_EQ(simhost::windows::list().back(), restore->handle) << "brought to the front";
        XPLMBringWindowToFront(other->handle);
    }
    EXPECT_EQ(built.size(), 1u);
    EXPECT_EQ(OpenCount("Restore"), 1);
    // The menu entries go the same way.
    BuildPluginMenu();
    for (const char* entry : {"Plugins/Zoltair/Zoltair/Main Window", "Plugins/Zoltair/Server backup"}) {
        simhost::click_menu(entry);
        EXPECT_EQ(OpenCount("Restore"), 1) << entry;
    }
    EXPECT_EQ(built.size(), 1u);
    G_WRAPPER::SetServerComState(0, 0, 2);
}

TEST_F(RegistryTest, ASecondRequestClosesAndTheNameIsFreeOnlyAfterDeletion) {
    MakeReady();
    XWindow* map = Open("XMap", 3);
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(built.size(), 1u);
    EXPECT_EQ(built[0].mode, 3);
    EXPECT_TRUE(IsGameClockEnabled());
    EXPECT_EQ(GameTimeAccumulator(), 0.0f);
    XPLMWindowID simWindow = map->handle;

    EXPECT_EQ(Open("XMap"), nullptr);
    EXPECT_EQ(map->handle, nullptr);
    EXPECT_TRUE(map->IsClosing());
    EXPECT_FALSE(simhost::windows::exists(simWindow));
    EXPECT_TRUE(IsWindowListed(map));

    // Within the first half second the closing window still holds the name.
    Seconds(0.2);
    EXPECT_EQ(Open("XMap"), nullptr);
    EXPECT_EQ(built.size(), 1u);
    Seconds(1.5);
    EXPECT_TRUE(ListedNames().empty());
    ASSERT_NE(Open("XMap"), nullptr);
    EXPECT_EQ(built.size(), 2u);
}

TEST_F(RegistryTest, RowsWithoutAWindowBuildNothing) {
    MakeReady();
    for (const char* name : {"start_stop", "----------", "ZOLT-Survival"})
        EXPECT_EQ(Open(name), nullptr) << name;
    EXPECT_TRUE(ListedNames().empty());
    EXPECT_TRUE(built.empty());
}

TEST_F(RegistryTest, UnregisteredClassesOpenAPlainWindowOfTheRow) {
    MakeReady();
    XWindow* w = Open("ZOLT-Settings");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->title, "Settings");
    auto info = simhost::windows::info(w->handle);
    EXPECT_EQ(info.geometry.width(), 810);
    EXPECT_EQ(info.geometry.height(), 820);
}

TEST_F(RegistryTest, OpeningTheTabletClearsItsRequest) {
    MakeReady();
    AddWindowRequest(20);
    ASSERT_TRUE(IsWindowRequestPending());
    ASSERT_NE(Open("XTablet"), nullptr);
    EXPECT_FALSE(IsWindowRequestPending());
    EXPECT_TRUE(PendingWindowRequests().empty());
}

TEST_F(RegistryTest, TabletWindowsOpenWithoutGates) {
    EXPECT_EQ(g_create_tablet_window("XMap", 2), nullptr);
    AddWindowRequest(20);
    AddWindowRequest(40);
    ASSERT_NE(g_create_tablet_window("XTablet", 2), nullptr);
    ASSERT_NE(g_create_tablet_window("XTablet", 5), nullptr);
    EXPECT_EQ(OpenCount("XTablet"), 2);
    ASSERT_EQ(built.size(), 2u);
    EXPECT_EQ(built[0].tab, 2u);
    EXPECT_EQ(built[1].tab, 5u);
    // Another request keeps the pending flag.
    EXPECT_EQ(PendingWindowRequests(), std::vector<uint32_t>{40});
    EXPECT_TRUE(IsWindowRequestPending());
}

// A tablet that keeps the game messages it receives.
class MessageTablet : public XWindow {
public:
    MessageTablet(const WindowDesc& rec, std::vector<int>& messages)
        : XWindow(rec, true, true, true, false, true, true, false), messages_(messages) {}
    void OnGameMessage(int code) override { messages_.push_back(code); }

private:
    std::vector<int>& messages_;
};

TEST_F(RegistryTest, TabletPagesReachTheTabletsGameMessages) {
    std::vector<int> messages;
    RegisterWindowClass("XTablet", [&messages](const WindowDesc& rec, int, uint32_t, const XString&) {
        return new MessageTablet(rec, messages);
    });
    ShowTabletTab(56, true);  // opens the tablet and hands it the page
    ASSERT_EQ(OpenCount("XTablet"), 1);
    ShowTabletTab(7, false);  // the open tablet
    EXPECT_EQ(messages, (std::vector<int>{56, 7}));
    EXPECT_EQ(OpenCount("XTablet"), 1);
}

TEST_F(RegistryTest, WaitWindowOnlyForTheSplashAndOnlyOnce) {
    g_create_wait_window("XMap", "XTablet");
    g_create_wait_window("Nothing", "XTablet");
    EXPECT_TRUE(ListedNames().empty());
    g_create_wait_window("SplashScreen", "XMap");
    g_create_wait_window("SplashScreen", "XTablet");
    EXPECT_EQ(ListedNames(), std::vector<std::string>{"SplashScreen"});
    ASSERT_EQ(built.size(), 1u);
    EXPECT_EQ(built[0].text, "XMap");
}

TEST_F(RegistryTest, ClosingAnUnlistedHandleDestroysOnlyTheSimulatorWindow) {
    MakeReady();
    ASSERT_NE(Open("Notepad"), nullptr);
    XPLMCreateWindow_t p{};
    p.structSize = sizeof p;
    p.left = 10;
    p.top = 500;
    p.right = 100;
    p.bottom = 400;
    simhost::windows::complete_callbacks(p);
    XPLMWindowID other = XPLMCreateWindowEx(&p);
    g_close_window(other);
    EXPECT_FALSE(simhost::windows::exists(other));
    EXPECT_EQ(DestroyQueueSize(), 0u);
    EXPECT_EQ(OpenCount("Notepad"), 1);
}

TEST_F(RegistryTest, CloseAllButOneAndStopTheGame) {
    MakeReady();
    XWindow* main = Open("Zoltair");
    ASSERT_NE(main, nullptr);
    ASSERT_NE(Open("Notepad"), nullptr);
    ASSERT_NE(Open("XMap"), nullptr);
    CloseAllWindowsExcept(main->handle);
    EXPECT_EQ(OpenCount("Zoltair"), 1);
    EXPECT_EQ(OpenCount("Notepad") + OpenCount("XMap"), 0);
    EXPECT_EQ(DestroyQueueSize(), 2u);

    g_stop_Zoltair();
    EXPECT_FALSE(StartupChain().game_running);
    EXPECT_EQ(OpenCount("Zoltair"), 0);
    EXPECT_EQ(DestroyQueueSize(), 3u);
    EXPECT_EQ(GetInfoMessage(), "Zoltair: Stopped.");
    Seconds(2.0);
    EXPECT_TRUE(ListedNames().empty());
}

TEST_F(RegistryTest, AirportChangeReachesEveryWindow) {
    MakeReady();
    struct : ui::GamePort {
        XString ActIcao() override { return "EDDF"; }
    } game;
    ScopedSeam<ui::GamePort> seam(game);
    XWindow* a = Open("Zoltair");
    XWindow* b = Open("Notepad");
    ASSERT_TRUE(a && b);
    a->icaoCounter = 7;
    g_airport_change_msg();
    EXPECT_EQ(a->actIcao, "EDDF");
    EXPECT_EQ(b->actIcao, "EDDF");
    EXPECT_EQ(a->icaoCounter, 0);
}

TEST_F(RegistryTest, AFailingClassIsLoggedUnderItsOwnName) {
    MakeReady();
    RegisterWindowClass("Notepad", [](const WindowDesc&, int, uint32_t, const XString&) -> XWindow* {
        throw std::runtime_error("broken");
    });
    EXPECT_EQ(Open("Notepad"), nullptr);
    EXPECT_EQ(ErrorLines("g_create_window(...)"), 1);
    EXPECT_TRUE(ListedNames().empty());
}

TEST_F(RegistryTest, FailuresOfClosingAndOfTheAirportNewsAreLoggedUnderTheirSites) {
    MakeReady();
    XWindow* notepad = Open("Notepad");
    ASSERT_NE(notepad, nullptr);
    {
        struct : FixtureToolkitShell {
            void CloseTimer(XWindow*) override { throw std::runtime_error("timer"); }
        } failing;
        ScopedSeam<ui::ShellPort> seam(failing);
        g_close_window(notepad->handle);
    }
    EXPECT_EQ(ErrorLines("[1912112236]"), 1);
    EXPECT_EQ(ErrorLines("g_create_modal_window(...)"), 1);
    // The list's mutex was released on the way out.
    ASSERT_TRUE(WindowListMutex().try_lock());
    WindowListMutex().unlock();

    struct : ui::GamePort {
        XString ActIcao() override { throw std::runtime_error("icao"); }
    } game;
    ScopedSeam<ui::GamePort> gameSeam(game);
    g_airport_change_msg();
    EXPECT_EQ(ErrorLines("[1912112252]"), 1);
    EXPECT_EQ(ErrorLines("g_create_window(...)"), 1);
}

TEST_F(RegistryTest, AFailingCloseIsLoggedUnderItsSitesText) {
    struct FailingClose : PluginToolkitShell {
        XPLMWindowID CreateSimWindow(const WindowDesc& rec, Int_RECT& geo, int* minW, int* minH) override {
            return WindowShellTest::CreateSimWindow(rec, geo, minW, minH);
        }
        void CloseTimer(XWindow*) override { throw std::runtime_error("timer list broken"); }
    } failing;
    MakeReady();
    ScopedSeam<ui::ShellPort> seam(failing);
    ASSERT_NE(Open("XMap"), nullptr);
    EXPECT_EQ(Open("XMap"), nullptr);
    EXPECT_EQ(ErrorLines("[1912112236] - "), 1);
    EXPECT_EQ(ErrorLines("g_create_modal_window(...)"), 1);
}

// A window whose own creation step fails, noting its simulator window and
// its destruction.
class FailingCreation : public XWindow {
public:
    FailingCreation(const WindowDesc& rec, XPLMWindowID* simWindow, bool* deleted)
        : XWindow(rec, true, true, true, false, true, true, false), simWindow_(simWindow), deleted_(deleted) {}
    ~FailingCreation() override { *deleted_ = true; }
    void OnCreateWindow(Int_RECT) override {
        *simWindow_ = handle;
        throw std::runtime_error("elements broken");
    }

private:
    XPLMWindowID* simWindow_;
    bool* deleted_;
};

TEST_F(RegistryTest, AFailedCreationLeavesNoWindowBehind) {
    XPLMWindowID simWindow = nullptr;
    bool deleted = false;
    RegisterWindowClass("Notepad", [&](const WindowDesc& rec, int, uint32_t, const XString&) -> XWindow* {
        return new FailingCreation(rec, &simWindow, &deleted);
    });
    RegisterWindowClass("ErrorMsg", [&](const WindowDesc& rec, int, uint32_t, const XString&) -> XWindow* {
        return new FailingCreation(rec, &simWindow, &deleted);
    });
    const int windowsBefore = simhost::windows::count();
    MakeReady();
    for (const char* name : {"Notepad", "ErrorMsg"}) {
        simWindow = nullptr;
        deleted = false;
        EXPECT_EQ(Open(name), nullptr) << name;
        ASSERT_NE(simWindow, nullptr) << name;
        EXPECT_FALSE(simhost::windows::exists(simWindow)) << name;
        EXPECT_TRUE(deleted) << name;
        EXPECT_TRUE(ListedNames().empty()) << name;
    }
    EXPECT_EQ(simhost::windows::count(), windowsBefore);
    EXPECT_EQ(ErrorLines("[1912112252] - "), 2);

    // The tablet and the wait window are made by their own entries.
    for (const char* name : {"XTablet", "SplashScreen"}) {
        RegisterWindowClass(name, [&](const WindowDesc& rec, int, uint32_t, const XString&) -> XWindow* {
            return new FailingCreation(rec, &simWindow, &deleted);
        });
        simWindow = nullptr;
        deleted = false;
        if (std::string(name) == "XTablet")
            EXPECT_EQ(g_create_tablet_window(name, 1), nullptr);
        else
            g_create_wait_window(name, "Loading");
        ASSERT_NE(simWindow, nullptr) << name;
        EXPECT_FALSE(simhost::windows::exists(simWindow)) << name;
        EXPECT_TRUE(deleted) << name;
        EXPECT_TRUE(ListedNames().empty()) << name;
    }
    EXPECT_EQ(simhost::windows::count(), windowsBefore);
}

}  // namespace
