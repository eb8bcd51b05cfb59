#include "plugin/window_registry.h"

#include <algorithm>
#include <map>

#include "core/errorlist.h"
#include "core/reset_registry.h"
#include "plugin/entry_guards.h"
#include "core/language.h"
#include "database/db_state.h"
#include "game/flight_state.h"
#include "game/game_control.h"
#include "game/session_state.h"
#include "game/worker_callbacks.h"
#include "plugin/game_update.h"
#include "plugin/loading_messages.h"
#include "plugin/startup_chain.h"
#include "plugin/window_table.h"
#include "plugin/window_timers.h"
#include "ui/reader.h"
#include "ui/window.h"

namespace {

// The open windows, the game clock and the pending window requests.
struct WindowRegistryState {
    std::vector<XWindow*> windows;  // in creation order, closing ones included
    bool game_clock_enabled = false;
    std::vector<uint32_t> requests;
    bool request_pending = false;
};
WindowRegistryState g_registry;
std::mutex g_windowListMutex;

// The window classes, registered once at start (not session state).
std::map<XString, WindowBuilder> g_builders;

constexpr uint32_t kTabletRequest = 20;

bool NameIn(const XString& name, std::initializer_list<const char*> names) {
    for (const char* n : names) {
        if (name == n) return true;
    }
    return false;
}

// Rows whose request builds no window.
bool BuildsNothing(const XString& name) {
    return NameIn(name, {"----------", "start_stop", "SplashScreen", "ZOLT-Survival"});
}

// A window of the row's size and title, for names whose class is not built.
XWindow* PlainWindow(const WindowDesc& rec) {
    return new XWindow(rec, true, true, true, false, true, true, false);
}

XWindow* Build(const XString& className, const WindowDesc& rec, int mode, uint32_t tab,
               const XString& text) {
    auto it = g_builders.find(className);
    if (it != g_builders.end() && it->second) return it->second(rec, mode, tab, text);
    return PlainWindow(rec);
}

XWindow* FindIn(const std::vector<XWindow*>& list, const XString& name) {
    for (XWindow* w : list) {
        if (w->windowName == name) return w;
    }
    return nullptr;
}

void Append(XWindow* w) { g_registry.windows.push_back(w); }

// Creates the simulator window of a built window and lists it. When the
// creation fails, neither the simulator window nor the object stays behind.
void CreateAndAppend(XWindow* w) {
    try {
        w->CreateXPLMWindow();
    } catch (...) {
        if (w->handle) XPLMDestroyWindow(w->handle);
        delete w;
        throw;
    }
    Append(w);
}

XWindow* OpenFailureWindow(const XString& name) {
    // A name without a row gets the failure window's own row.
    const WindowDesc* rec = FindWindowDesc(name);
    if (!rec) rec = FindWindowDesc("ErrorMsg");
    if (!rec) return nullptr;
    XWindow* w = Build("ErrorMsg", *rec, 0, 0, XString());
    CreateAndAppend(w);
    return w;
}

XWindow* CreateGated(XString name, int mode, const XString& text) {
    const std::vector<XWindow*> snapshot = g_registry.windows;
    if (name == "ErrorMsg" || G_WRAPPER::IsDBCorrupt() || G_WRAPPER::IsDBInitFailed())
        return OpenFailureWindow(name);

    ChainState& chain = StartupChain();
    if (!chain.game_running) return nullptr;
    if (chain.chain_active) {
        if (XWindow* splash = FindIn(snapshot, "SplashScreen")) {
            g_close_window(splash->handle);
        } else {
            g_create_wait_window("SplashScreen", name == "SplashScreen" ? std::string() : name);
        }
        return nullptr;
    }
    if (!chain.game_ready) return nullptr;

    if (!NameIn(name, {"Patchnotes", "Support-Window", "Notepad", "Patreon"})) {
        if (chain.loc_reload && !chain.continent_reload) {
            name = "InitLoad";
        } else if (chain.skip_missions && !NameIn(name, {"Restore", "ForceSetFBO", "ZOLT-Settings"})) {
            // "ForceSetFBO" is the way past a start-up restore window; as
            // "SetFBO" it would open that window again.
            name = "SetFBO";
        }
    }

    try {
        // The restore window (also what "SetFBO" opens while the server
        // holds a copy) is brought to the front, never closed from here: a
        // close would not ask it, and a running restore would lose its window.
        if (name == "Restore" || name == "SetFBO") {
            XWindow* restore = FindIn(snapshot, "Restore");
            if (restore && !restore->IsClosing()) {
                restore->BringToFront();
                return nullptr;
            }
        }
        if (XWindow* open = FindIn(snapshot, name)) {
            g_close_window(open->handle);
            return nullptr;
        }
    } catch (ErrorList&) {
    } catch (...) {
        LogGuardFailure(guard_sites::kCreateWindowCloseOld);
    }

    const WindowDesc* rec = FindWindowDesc(name);
    if (!rec || BuildsNothing(name)) return nullptr;

    XWindow* w = nullptr;
    if (name == "SetFBO") {
        uint32_t state = 0;
        bool serverData = G_WRAPPER::CheckSrvDataState(&state) && G_WRAPPER::GetSrvConnection();
        const WindowDesc* restore = FindWindowDesc("Restore");
        if (serverData && restore && g_builders.count("Restore")) {
            w = Build("Restore", *restore, mode, 0, text.empty() ? name : text);
        } else {
            // Without a restore window the player gets the first-FBO screen.
            w = Build("SetFBO", *rec, mode, 0, text);
        }
    } else {
        if (name == "XTablet") ClearTabletRequest();
        w = Build(name, *rec, mode, 0, text);
    }
    if (!w) return nullptr;
    CreateAndAppend(w);
    StartGameClock();
    return w;
}

}  // namespace

void RegisterWindowClass(const XString& name, WindowBuilder builder) {
    g_builders[name] = std::move(builder);
}

void ClearWindowClasses() { g_builders.clear(); }

XWindow* g_create_window(std::string name, int mode, DataCont, std::string text) {
    try {
        return CreateGated(name, mode, text);
    } catch (ErrorList&) {
    } catch (...) {
        LogGuardFailure(guard_sites::kCreateWindow);
    }
    return nullptr;
}

XWindow* g_create_tablet_window(std::string name, uint32_t tab) {
    try {
        const WindowDesc* rec = FindWindowDesc(name);
        if (!rec || name != "XTablet") return nullptr;
        ClearTabletRequest();
        XWindow* w = Build("XTablet", *rec, 0, tab, XString());
        if (!w) return nullptr;
        CreateAndAppend(w);
        StartGameClock();
        return w;
    } catch (ErrorList&) {
    } catch (...) {
        LogGuardFailure({2007051511u, "g_create_tablet_window(...)", false});
    }
    return nullptr;
}

void g_create_wait_window(std::string name, std::string text) {
    try {
        const WindowDesc* rec = FindWindowDesc(name);
        if (!rec) return;
        if (FindIn(g_registry.windows, "SplashScreen")) return;
        if (name != "SplashScreen") return;
        XWindow* w = Build("SplashScreen", *rec, 0, 0, text);
        if (!w) return;
        CreateAndAppend(w);
    } catch (ErrorList&) {
    } catch (...) {
        LogGuardFailure({1912112239u, "g_create_wait_window(...)", false});
    }
}

bool CloseListedWindow(XPLMWindowID handle) {
    // Main thread: only try-locks.
    std::unique_lock<std::mutex> lock(g_windowListMutex, std::try_to_lock);
    if (!lock.owns_lock()) return false;
    for (XWindow* w : g_registry.windows) {
        if (w->handle != handle) continue;
        if (w->PrepareDestroy()) QueueWindowDestroy(w);
        break;
    }
    return true;
}

void g_close_window(XPLMWindowID handle) {
    if (!handle) return;
    try {
        XPLMDestroyWindow(handle);
        if (g_registry.windows.empty()) return;
        // A busy list takes the close at the destroy timer's next run.
        if (!CloseListedWindow(handle)) QueueWindowClose(handle);
        EnsureDestroyTimer();
    } catch (ErrorList&) {
    } catch (...) {
        LogGuardFailure(guard_sites::kCloseWindow);
    }
}

void CloseAllWindowsExcept(XPLMWindowID keep) {
    for (size_t i = 0; i < g_registry.windows.size(); ++i) {
        XPLMWindowID h = g_registry.windows[i]->handle;
        if (h != keep) g_close_window(h);
    }
}

void g_stop_Zoltair() {
    try {
        StartupChain().game_running = false;
        for (XWindow* w : WindowListSnapshot()) w->RequestClose(false);
        SetInfoMessage("Stopped.");
    } catch (ErrorList&) {
    } catch (...) {
        LogGuardFailure({2003060024u, "g_stop_Zoltair(...)", false});
    }
}

void g_stop_game_msg() {
    try {
        if (G_WRAPPER::GetGameState() >= flight_state::kStarted)
            G_WRAPPER::StopGame(abort_reason::kShellStop);
        g_stop_Zoltair();
    } catch (ErrorList&) {
    } catch (...) {
        LogGuardFailure({2003060022u, "g_stop_game_msg(...)", false});
    }
}

void g_airport_change_msg() {
    try {
        for (XWindow* w : WindowListSnapshot()) w->RefreshActIcao();
    } catch (ErrorList&) {
    } catch (...) {
        // Logged under the creation's site, as the error log has always had it.
        LogGuardFailure(guard_sites::kCreateWindow);
    }
}

void StartGameClock() {
    g_registry.game_clock_enabled = true;
    GameTimeAccumulator() = 0.0f;
}

bool IsGameClockEnabled() { return g_registry.game_clock_enabled; }

void AddWindowRequest(uint32_t code) {
    g_registry.requests.push_back(code);
    g_registry.request_pending = true;
}

void ClearTabletRequest() {
    auto it = std::find(g_registry.requests.begin(), g_registry.requests.end(), kTabletRequest);
    if (it != g_registry.requests.end()) g_registry.requests.erase(it);
    if (g_registry.requests.empty()) g_registry.request_pending = false;
}

bool IsWindowRequestPending() { return g_registry.request_pending; }

std::vector<uint32_t> PendingWindowRequests() { return g_registry.requests; }

std::vector<XWindow*> WindowListSnapshot() { return g_registry.windows; }

XWindow* FindListedWindow(const XString& name) { return FindIn(g_registry.windows, name); }

XWindow* FrontListedWindow() {
    const std::vector<XWindow*> windows = g_registry.windows;
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        XWindow* w = *it;
        if (w && !w->IsClosing() && w->handle && XPLMGetWindowIsVisible(w->handle)) return w;
    }
    return nullptr;
}

XWindow* FindListedWindowByHandle(XPLMWindowID handle) {
    if (!handle) return nullptr;
    for (XWindow* w : g_registry.windows) {
        if (w->handle == handle) return w;
    }
    return nullptr;
}

bool IsWindowListed(const XWindow* w) {
    return std::find(g_registry.windows.begin(), g_registry.windows.end(), w) != g_registry.windows.end();
}

std::mutex& WindowListMutex() { return g_windowListMutex; }

void UnlistWindowLocked(XWindow* w) {
    g_registry.windows.erase(std::remove(g_registry.windows.begin(), g_registry.windows.end(), w), g_registry.windows.end());
}

void DestroyAllWindows() {
    std::vector<XWindow*> all;
    {
        std::lock_guard<std::mutex> lock(g_windowListMutex);
        for (XWindow* w : g_registry.windows) {
            if (w->handle) XPLMDestroyWindow(w->handle);
            w->handle = nullptr;
        }
        all.swap(g_registry.windows);
    }
    StartupChain().requester = nullptr;
    for (XWindow* w : all) delete w;
}

void ResetWindowRegistry() {
    DestroyAllWindows();
    // The closed windows' jobs and readers end before the layers below
    // reset the state they use.
    JoinRetiredReaders();
    g_registry = WindowRegistryState{};
}

namespace {
void registry_dirty(std::vector<std::string>& dirty) {
    if (!g_registry.windows.empty() || g_registry.game_clock_enabled || !g_registry.requests.empty() ||
        g_registry.request_pending)
        dirty.emplace_back("windows");
}
}  // namespace
ZL_REGISTER_RESET_FIRST("window registry", ResetLayer::Plugin, ResetWindowRegistry, registry_dirty)
