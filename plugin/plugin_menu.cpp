#include "plugin/plugin_menu.h"

#include "XPLMProcessing.h"
#include "core/errorlist.h"
#include "core/reset_registry.h"
#include "plugin/entry_guards.h"
#include "core/language.h"
#include "database/db_state.h"
#include "game/session_state.h"
#include "game/settings.h"
#include "game/worker_callbacks.h"
#include "plugin/aircraft_refresh.h"
#include "plugin/loading_messages.h"
#include "plugin/startup_chain.h"
#include "plugin/version_report.h"
#include "plugin/window_registry.h"
#include "plugin/window_table.h"
#include "ui/window.h"

namespace {

// The plug-in menu's state; one object.
struct MenuState {
    XPLMMenuID subMenu = nullptr;
    int pluginsMenuItem = 0;
    XString pluginName = "Zoltair";
    bool operator==(const MenuState&) const = default;
};
MenuState g_menu;

bool TakesPart(const WindowDesc& row, bool running) {
    return (row.shownWhileRunning != 0) == running && row.kind != kRowNoMenu;
}

void AppendRow(XPLMMenuID menu, const WindowDesc& row) {
    if (row.kind == kRowSeparator) {
        XPLMAppendMenuSeparator(menu);
    } else {
        XString text = global_get_text(static_cast<int>(row.textId));
        XPLMAppendMenuItem(menu, text.c_str(), const_cast<char*>(row.name), 0);
    }
}

void OpenByName(const XString& name) {
    g_create_window(name, 0, DataCont(), std::string());
}

}  // namespace

void SetPluginsMenuItem(int index) { g_menu.pluginsMenuItem = index; }
void SetPluginMenuName(XString name) { g_menu.pluginName = std::move(name); }
XPLMMenuID PluginSubMenu() { return g_menu.subMenu; }

void DestroyPluginMenu() {
    if (!g_menu.subMenu) return;
    XPLMClearAllMenuItems(g_menu.subMenu);
    XPLMDestroyMenu(g_menu.subMenu);
    g_menu.subMenu = nullptr;
}

void BuildPluginMenu() {
    event_log_write("Create Menu");
    DestroyPluginMenu();
    g_menu.subMenu = XPLMCreateMenu(g_menu.pluginName.c_str(), XPLMFindPluginsMenu(), g_menu.pluginsMenuItem,
                               handle_menu, nullptr);
    if (!g_menu.subMenu) return;
    const bool running = StartupChain().game_running;
    const WindowDesc* table = WindowTable();
    const size_t rows = WindowTableSize();
    for (size_t i = 0; i < rows; ++i) {
        const WindowDesc& row = table[i];
        if (!TakesPart(row, running) || row.parent != 0) continue;
        if (row.kind < kRowMainSubMenu) {
            AppendRow(g_menu.subMenu, row);
            continue;
        }
        XString text = global_get_text(static_cast<int>(row.textId));
        int item = XPLMAppendMenuItem(g_menu.subMenu, text.c_str(), nullptr, 0);
        XPLMMenuID nested = XPLMCreateMenu(text.c_str(), g_menu.subMenu, item, handle_menu, nullptr);
        if (!nested) continue;
        for (size_t j = 0; j < rows; ++j) {
            const WindowDesc& child = table[j];
            if (TakesPart(child, running) && child.parent == row.kind) AppendRow(nested, child);
        }
    }
}

namespace {

void HandleMenuItem(void* itemRef) {
    ChainState& c = StartupChain();
    if (G_WRAPPER::IsDBCorrupt() || G_WRAPPER::IsDBInitFailed()) {
        try {
            OpenByName("ErrorMsg");
        } catch (ErrorList&) {
        } catch (...) {
            LogGuardFailure(guard_sites::kHandleMenuSecond);
        }
        return;
    }
    const XString name = itemRef ? XString(static_cast<const char*>(itemRef)) : XString();
    if (name.empty()) return;
    if (!c.game_running && !c.game_ready && !c.chain_active) {
        StartGameFromMenu();
        return;
    }
    if (name == "start_stop") {
        // A start that ended without the game ready may still be stopped.
        if (c.chain_active) return;
        if (!c.game_running) {
            ReportVersions();
            SetInfoMessage("Is running.");
            c.game_running = true;
            BuildPluginMenu();
            if (!c.checks_done) {
                c.chain_active = true;
                RegisterDatabaseWait(-1.0f);
            } else {
                RefreshAircraftModel(true, false);
            }
        } else {
            c.game_running = false;
            StopAirplaneDataRefresh(true);
            g_stop_game_msg();
            BuildPluginMenu();
        }
        return;
    }
    if (!c.game_running) return;
    const bool alwaysOpen = name == "Patchnotes" || name == "Support-Window" || name == "Notepad" ||
                            name == "Patreon";
    if (!alwaysOpen) {
        if (!G_WRAPPER::IsDatabaseInitDone() || c.chain_active) {
            g_create_wait_window("SplashScreen", name);
            return;
        }
        if (!c.game_ready) {
            // The start ended without the game: no window opens until a new start.
            TellStartNotFinished();
            return;
        }
        if (c.loc_reload && !c.continent_reload) {
            OpenByName("InitLoad");
            return;
        }
    }
    if (c.skip_missions && name != "Restore") {
        OpenByName(name == "ZOLT-Settings" ? XString("ZOLT-Settings") : XString("SetFBO"));
        return;
    }
    try {
        if (XWindow* open = FindListedWindow(name)) {
            // As the close button: a window may keep itself open (a restore
            // running, notes not saved).
            bool mayClose = true;
            if (open->OnQueryClose(mayClose) && !mayClose) return;
            g_close_window(open->handle);
            return;
        }
    } catch (ErrorList&) {
    } catch (...) {
        LogGuardFailure(guard_sites::kHandleMenuFirst);
    }
    OpenByName(name);
}

}  // namespace

void StartGameFromMenu() {
    ReportVersions();
    StartInitChain();
}

void handle_menu(void*, void* itemRef) {
    RunGuarded(guard_sites::kHandleMenu, [&] { HandleMenuItem(itemRef); });
}

void StopGameAndRebuildMenu() {
    g_stop_Zoltair();
    BuildPluginMenu();
}

namespace {
void reset_menu() { g_menu = MenuState{}; }
void menu_dirty(std::vector<std::string>& dirty) { CheckPristine(dirty, "plug-in menu", g_menu); }
}  // namespace
ZL_REGISTER_RESET("plug-in menu", ResetLayer::Plugin, reset_menu, menu_dirty)
