// A fresh stand-in simulator with the window registry, the window timers,
// the start-up chain and the plug-in menu installed as the plug-in start
// would, the steady clock following the simulated time, and a shell link
// that answers the game driver from the chain.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "XPLMDisplay.h"
#include "XPLMMenus.h"
#include "core/clock.h"
#include "core/language.h"
#include "game/driver_links.h"
#include "core/paths.h"
#include "database/local_db_data.h"
#include "game/economy/economy_services.h"
#include "game/flight_loops.h"
#include "game/session_state.h"
#include "game/settings.h"
#include "game/shell_link.h"
#include "game/worker_callbacks.h"
#include "game/worker_types.h"
#include "plugin/menu_bar.h"
#include "simhost/window_host.h"
#include "support/shell_stand_in.h"
#include "ui/draw_functions.h"
#include "plugin_fixture.h"
#include "plugin/plugin_menu.h"
#include "plugin/startup_chain.h"
#include "plugin/window_registry.h"
#include "plugin/window_table.h"
#include "plugin/window_timers.h"
#include "plugin/xplm_windows.h"
#include "support/seams.h"
#include "ui/window.h"
#include "ui/window_services.h"

namespace windowtest {

// The start checks of a complete install with the company's main FBO; the
// driver's other operations are its own.
struct InstalledGameChecks : DriverOps {
    bool CheckIfMarkedCountry() override { return true; }
    bool CheckIfAllIcaoLoaded() override { return true; }
    bool IsContinentReload() override { return false; }
    bool CheckIfMainFBO() override { return true; }
};

// What the game driver asks of the shell, answered from the chain.
class ChainShellLink : public ShellStandIn {
public:
    bool IsSkipLocInit() override { return ::IsSkipLocInit(); }
    bool IsGameStarted() override { return ::IsGameStarted(); }
    bool IsChainFailed() override { return ::IsChainFailed(); }
    void StopZoltair() override { g_stop_Zoltair(); }
    void StopGameAndRebuildMenu() override { ::StopGameAndRebuildMenu(); }
};

class WindowShellTest : public plugintest::BridgeTest {
protected:
    void SetUp() override {
        BridgeTest::SetUp();
        zclock::SetSteadyNsForTest(5'000'000'000LL);
        // The steady clock follows the simulated frames.
        simhost::add_frame_hook(simhost::FramePhase::Physics, [] {
            zclock::AdvanceSteadyNsForTest(static_cast<int64_t>(simhost::config().frame_seconds * 1e9));
        });
        namespace fs = std::filesystem;
        const fs::path built = fs::path(ZOLTAIR_BINARY_DIR) / "Zoltair" / "64";
        fs::create_directories(PluginFile("64"));
        fs::copy_file(built / "ZOLTENG.dll", PluginFile("64/ZOLTENG.dll"),
                      fs::copy_options::overwrite_existing);
        ASSERT_TRUE(global_load_language_library(2));

        G_WRAPPER::ForgetFlightLoops();
        Seam<WorkerFactory>::Install(nullptr);
        G_WRAPPER::SetDBState(false, false);
        G_WRAPPER::ResetWorkerState();
        G_WRAPPER::ResetThreadFlags();
        InstallShellStandIn(&link_);
        ResetStartupChain(false);
        ResetWindowRegistry();
        ResetWindowTimers();
        ClearWindowClasses();
        ResetMenuBar(0);

        shellSeam_.emplace(shell_);
        if (!Seam<DriverOps>::Installed()) checksSeam_.emplace(installed_);

        SetPluginsMenuItem(XPLMAppendMenuItem(XPLMFindPluginsMenu(), "Zoltair", nullptr, 0));
        BuildPluginMenu();
    }

    // The employee table of a complete install's game database, empty: for
    // tests whose chain asks whether there are employees.
    static void MakeEmployeeTable() {
        LocalDBData db(GAME_DATA, true);
        db.DoSQL("CREATE TABLE IF NOT EXISTS ts_employee (empl_id INTEGER NOT NULL)");
    }

    void TearDown() override {
        DestroyAllWindows();
        DestroyMenuBarWindow();
        DestroyPluginMenu();
        StopWindowTimers();
        StopStartupChain();
        // As the plug-in's stop leaves it: a later test's start initialises
        // its own databases.
        G_WRAPPER::ResetDriverState();
        Seam<WorkerFactory>::Install(nullptr);
        InstallShellStandIn(nullptr);
        G_WRAPPER::ForgetFlightLoops();
        G_WRAPPER::SetDBState(false, false);
        checksSeam_.reset();
        shellSeam_.reset();
        global_free_language_library();
        zclock::UseSystemClocks();
        BridgeTest::TearDown();
    }

    // The game as after a finished start-up: database initialised, running
    // and ready.
    static void MakeReady() {
        if (!G_WRAPPER::IsDatabaseInitDone()) G_WRAPPER::InitDatabaseThread(0, 0, 0, nullptr);
        ChainState& c = StartupChain();
        c.game_running = true;
        c.game_ready = true;
        c.chain_active = false;
        c.checks_done = true;
    }

    static void Frames(int n) { simhost::advance_frames(n); }
    static void Seconds(double s) { simhost::advance_seconds(s); }

    static std::vector<std::string> ListedNames() {
        std::vector<std::string> names;
        for (XWindow* w : WindowListSnapshot()) names.push_back(w->windowName);
        return names;
    }
    // Listed windows of that name that still have a simulator window.
    static int OpenCount(const std::string& name) {
        int n = 0;
        for (XWindow* w : WindowListSnapshot()) n += w->windowName == name && w->handle != nullptr;
        return n;
    }

    std::string EventLog() const { return Read(PluginFile("event.log")); }
    std::vector<std::string> EventLines() const {
        std::vector<std::string> lines;
        std::string log = EventLog();
        size_t start = 0;
        while (start < log.size()) {
            size_t end = log.find('\n', start);
            if (end == std::string::npos) end = log.size();
            lines.push_back(log.substr(start, end - start));
            start = end + 1;
        }
        return lines;
    }
    // The texts of the event log (without their time stamps), in order.
    std::vector<std::string> EventTexts() const {
        std::vector<std::string> out;
        for (const std::string& l : EventLines()) {
            size_t at = l.find(": ");
            out.push_back(at == std::string::npos ? l : l.substr(at + 2));
        }
        return out;
    }
    // Event-log lines that contain the text, in order.
    std::vector<std::string> EventLinesWith(const std::string& text) const {
        std::vector<std::string> out;
        for (const std::string& l : EventLines()) {
            size_t at = l.find(text);
            if (at != std::string::npos) out.push_back(l.substr(at));
        }
        return out;
    }
    int ErrorLines(const std::string& text) const {
        std::string log = Read(PluginFile("error.log"));
        int n = 0;
        for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++n;
        return n;
    }

    static void DrawWindow(XPLMWindowID id, void*) {
        XWindow* w = FindListedWindowByHandle(id);
        Int_RECT out;
        if (w && w->Render(out, false)) EndDrawing();
    }
    static int ClickWindow(XPLMWindowID id, int x, int y, XPLMMouseStatus s, void*) {
        XWindow* w = FindListedWindowByHandle(id);
        return w ? w->HandleLMouseButt(x, y, static_cast<int>(s), nullptr) : 0;
    }
    static XPLMWindowID CreateSimWindow(const WindowDesc& rec, Int_RECT& geo, int* minW, int* minH) {
        XPLMCreateWindow_t p{};
        p.structSize = sizeof p;
        p.left = 100 + rec.left;
        p.top = 900 - rec.top;
        p.right = p.left + rec.width;
        p.bottom = p.top - rec.height;
        p.visible = 1;
        p.drawWindowFunc = DrawWindow;
        p.handleMouseClickFunc = ClickWindow;
        p.decorateAsFloatingWindow = xplm_WindowDecorationSelfDecoratedResizable;
        p.layer = xplm_WindowLayerFloatingWindows;
        simhost::windows::complete_callbacks(p);
        XPLMWindowID id = XPLMCreateWindowEx(&p);
        geo = Int_RECT(p.left, p.top, p.right, p.bottom);
        *minW = rec.width;
        *minH = 50;
        return id;
    }

    // The shell's toolkit services with the fixture's simulator windows,
    // which never pop out.
    class FixtureToolkitShell : public PluginToolkitShell {
    public:
        XPLMWindowID CreateSimWindow(const WindowDesc& rec, Int_RECT& geo, int* minW, int* minH) override {
            return WindowShellTest::CreateSimWindow(rec, geo, minW, minH);
        }
        void PopOutWindow(XPLMWindowID, bool) override {}
    };

    ChainShellLink link_;
    FixtureToolkitShell shell_;
    std::optional<ScopedSeam<ui::ShellPort>> shellSeam_;
    InstalledGameChecks installed_;
    std::optional<ScopedSeam<DriverOps>> checksSeam_;
    EconomyServices economy_;
    ScopedSeam<EconomyPort> economySeam_{economy_};
};

}  // namespace windowtest
