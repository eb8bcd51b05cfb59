// The dialogs over a window in the stand-in simulator: a plug-in folder of
// the test's own with the English texts, a game database with the tables
// the dialogs read and write, a small shell whose simulator windows draw
// and take clicks, and a shell link that records what the game tells it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <map>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "XPLMDisplay.h"
#include "core/clock.h"
#include "core/core_state.h"
#include "core/ini.h"
#include "core/language.h"
#include "database/local_db_data.h"
#include "database/schema_handler.h"
#include "database/table_defs.h"
#include "game/economy/economy_services.h"
#include "game/session_state.h"
#include "game/settings.h"
#include "game/shell_link.h"
#include "game/toolkit_services.h"
#include "game/worker_callbacks.h"
#include "support/shell_stand_in.h"
#include "ui/draw_functions.h"
#include "platform/win/shell_open.h"
#include "plugin/datarefs.h"
#include "plugin/lights.h"
#include "simhost/host.h"
#include "simhost/input_host.h"
#include "support/game_threads.h"
#include "support/seams.h"
#include "support/sim_root.h"
#include "support/wait_until.h"
#include "ui/reader.h"
#include "ui/registry.h"
#include "ui/subview.h"
#include "ui/toolkit_state.h"
#include "ui/window.h"
#include "ui/window_services.h"
#include "views/dialogs/dialog_types.h"

namespace dialogtest {

// A top-level window with a simulator window, owner of the dialogs.
class OwnerWindow : public XWindow {
public:
    OwnerWindow(int left, int top, int width, int height)
        : XWindow(Rec(left, top, width, height), true, true, true, false, true, true, false) {}
    static WindowDesc Rec(int left, int top, int width, int height) {
        WindowDesc r;
        r.name = "DialogOwner";
        r.left = left;
        r.top = top;
        r.width = width;
        r.height = height;
        return r;
    }
    int OnWindowClosed(XWindow*) override {
        ++closedChildren;
        return 0;
    }
    int closedChildren = 0;
};

// Simulator windows whose callbacks reach the listed XWindow; closed
// windows are deleted at the end of the test.
class Shell : public ui::ShellPort {
public:
    XPLMWindowID CreateSimWindow(const WindowDesc& rec, Int_RECT& geo, int* minW, int* minH) override {
        XPLMCreateWindow_t p{};
        p.structSize = sizeof p;
        p.left = rec.left;
        p.top = rec.top;
        p.right = rec.left + rec.width;
        p.bottom = rec.top - rec.height;
        p.visible = 1;
        p.drawWindowFunc = Draw;
        p.handleMouseClickFunc = Mouse;
        p.handleRightClickFunc = Mouse;
        p.handleKeyFunc = Key;
        p.handleCursorFunc = [](XPLMWindowID, int, int, void*) -> XPLMCursorStatus { return xplm_CursorDefault; };
        p.handleMouseWheelFunc = [](XPLMWindowID, int, int, int, int, void*) { return 1; };
        p.decorateAsFloatingWindow = xplm_WindowDecorationSelfDecoratedResizable;
        p.layer = xplm_WindowLayerFloatingWindows;
        p.refcon = nullptr;
        XPLMWindowID id = XPLMCreateWindowEx(&p);
        geo = Int_RECT(p.left, p.top, p.right, p.bottom);
        *minW = 200;
        *minH = 50;
        return id;
    }
    bool SetWindowTimer(XWindow*) override { return true; }
    bool CloseSimWindow(XPLMWindowID id) override {
        if (id) XPLMDestroyWindow(id);
        return false;
    }

    static std::vector<XWindow*>& Windows() {
        static std::vector<XWindow*> w;
        return w;
    }

private:
    static XWindow* Find(XPLMWindowID id) {
        for (XWindow* w : Windows())
            if (w->handle == id) return w;
        return nullptr;
    }
    static void Draw(XPLMWindowID id, void*) {
        if (XWindow* w = Find(id)) {
            Int_RECT out;
            if (w->Render(out, false)) EndDrawing();
        }
    }
    static int Mouse(XPLMWindowID id, int x, int y, XPLMMouseStatus s, void*) {
        XWindow* w = Find(id);
        return w ? w->HandleLMouseButt(x, y, static_cast<int>(s), nullptr) : 0;
    }
    static void Key(XPLMWindowID id, char key, XPLMKeyFlags flags, char vkey, void*, int losing) {
        if (losing) return;
        if (XWindow* w = Find(id)) w->HandleKey(key, static_cast<int>(flags), vkey, nullptr, losing, true);
    }
};

// The shell with the plug-in's window timer, which the stand-in above never
// runs: it keeps the windows that ask for ticks, and RunDueTimers is one
// tick of that timer (every 0.15 s in the plug-in), at which every kept
// window is due: its OnTimer runs, and a window that answers 0 is dropped.
// Windows that ask during the tick join after it; closed ones leave.
class TimerShell : public Shell {
public:
    bool SetWindowTimer(XWindow* w) override {
        std::vector<XWindow*>& list = ticking_ ? queued_ : timers_;
        if (std::find(list.begin(), list.end(), w) == list.end()) list.push_back(w);
        return true;
    }
    void CloseTimer(XWindow* w) override {
        std::replace(timers_.begin(), timers_.end(), w, static_cast<XWindow*>(nullptr));
        queued_.erase(std::remove(queued_.begin(), queued_.end(), w), queued_.end());
    }
    void RunDueTimers() {
        ticking_ = true;
        for (size_t i = 0; i < timers_.size(); ++i) {
            XWindow* w = timers_[i];
            if (w && w->OnTimer() == 0.0f && timers_[i] == w) timers_[i] = nullptr;
        }
        ticking_ = false;
        timers_.erase(std::remove(timers_.begin(), timers_.end(), nullptr), timers_.end());
        for (XWindow* w : queued_)
            if (std::find(timers_.begin(), timers_.end(), w) == timers_.end()) timers_.push_back(w);
        queued_.clear();
    }
    bool HasTimer(const XWindow* w) const { return std::find(timers_.begin(), timers_.end(), w) != timers_.end(); }

private:
    std::vector<XWindow*> timers_;
    std::vector<XWindow*> queued_;
    bool ticking_ = false;
};

// What the game asks of the shell: the lights go to the stand-in
// simulator's switches, the balance notices and the VR flag are recorded.
class Link : public ShellStandIn {
public:
    void GetAircraftLights(LightList& lights) override { ::GetAircraftLights(lights); }
    void SetAircraftLights() override { ::SetAircraftLights(); }
    void BalanceChanged(double balance) override { balances.push_back(balance); }
    bool IsVREnabled() override { return vr; }
    std::vector<double> balances;
    bool vr = false;
};

// The game's toolkit services with the VR keyboard switched on.
class Game : public GameToolkitServices {
public:
    bool ShowVrKeyboard() override { return true; }
};

class DialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        // No thread of an earlier test may read the folders as they change.
        testsupport::end_game_threads();
        simhost::Config cfg;
        cfg.root = tmp_.path() / "sim";
        simhost::init(cfg);
        ResetCoreState();
        G_WRAPPER::ResetSettingsState();
        root_ = cfg.root.string() + "/";
        fs::create_directories(PluginDir() + "64");
        testsupport::use_sim_root(root_, tmp_.str() + "/xdg");
        InstallShellStandIn(&link_);
        FindSimDataRefs();
        fs::copy_file(fs::path(ZOLTAIR_BINARY_DIR) / "Zoltair/64/ZOLTENG.dll", PluginDir() + "64/ZOLTENG.dll",
                      fs::copy_options::overwrite_existing);
        ASSERT_TRUE(global_load_language_library(2));
        ui::ResetToolkitState();
        shellSeam_.emplace(shell_);
        gameSeam_.emplace(game_);
        zclock::SetSteadyNsForTest(1'000'000'000LL);
        RegisterDialogTypes();
        win::SetProgramRunner([this](const std::vector<std::string>& argv) {
            opened_.push_back(argv);
            return true;
        });
        LocalDBData db(GAME_DATA, true);
        DatabaseHandler handler;
        handler.CreateTable(db, table_def::ts_planes);
        handler.CreateTable(db, table_def::ts_account);
        handler.CreateTable(db, table_def::tb_missions);
        AddAccount(1, -3000.0, "Mara Lind", true);
    }
    void TearDown() override {
        for (XWindow* w : Shell::Windows()) delete w;
        Shell::Windows().clear();
        // A reader of a closed window must not log into the next test, and
        // no thread may outlive the texts.
        testsupport::end_game_threads();
        win::SetProgramRunner(nullptr);
        gameSeam_.reset();
        shellSeam_.reset();
        global_free_language_library();
        InstallShellStandIn(nullptr);
        zclock::UseSystemClocks();
        testsupport::forget_path_caches();
    }

    // A top-level owner of width x height whose top-left corner is at
    // (left, top), with its simulator window.
    OwnerWindow* OpenOwner(int width, int height, int left = 100, int top = 900) {
        auto* w = new OwnerWindow(left, top, width, height);
        Shell::Windows().push_back(w);
        w->CreateXPLMWindow();
        Frame();
        return w;
    }
    // The open dialog of a type over the owner; null when none.
    template <class D>
    static D* Dialog(XWindow* owner) {
        for (auto& d : owner->dialogs)
            if (auto* found = dynamic_cast<D*>(d.second)) return found;
        return nullptr;
    }
    // One simulator frame (the windows draw).
    static void Frame() { simhost::step_frame(); }
    // Presses and releases the mouse on a named element of a window.
    static void ClickElement(XWindow* w, const std::string& name) {
        XElement* e = w->FindElement(name);
        ASSERT_NE(e, nullptr) << name;
        const int x = (e->rect.left + e->rect.right) / 2;
        const int y = (e->rect.top + e->rect.bottom) / 2;
        simhost::input::click(x, y);
    }
    // An account row; the active one is the game's account.
    static void AddAccount(int id, double balance, const std::string& manager, bool active) {
        Exec("INSERT INTO ts_account (account_id, currency_id, company_name, account_amount, pilotpnts, "
             "contrpts, pilotpnts_from, contrpts_from, plane_flighthours, heli_flighthours, logo_file_path, "
             "manager_file_path, manager_name, difficulty, pilot_weight, active, last_sync) VALUES (" +
             std::to_string(id) + ", 1, 'Air', " + std::to_string(balance) + ", 0, 0, 0, 0, 0, 0, '', '', '" +
             manager + "', 1, 80, " + (active ? "1" : "0") + ", 0)");
    }
    static void Exec(const std::string& sql) {
        LocalDBData db(GAME_DATA, true);
        db.DoSQL(sql);
    }
    static DataCont Value(const std::string& sql) {
        LocalDBData db(GAME_DATA, true);
        db.DoSQL(sql);
        return db.GetValue(0u, 0);
    }
    // Runs the window timer from here on: RunDueTimers() ticks it.
    void UseWindowTimers() { shellSeam_.emplace(timerShell_); }
    void RunDueTimers() { timerShell_.RunDueTimers(); }
    std::string PluginDir() const { return root_ + "Resources/plugins/Zoltair/"; }
    std::string ErrorLog() const { return testsupport::read_file(PluginDir() + "error.log"); }
    static std::string Misc(const char* key) {
        DataCont v;
        if (!global_get_ini_value("MISC", key, &v)) return "missing";
        return v.GetText(2);
    }

    testsupport::TempDir tmp_;
    std::string root_;
    Link link_;
    Shell shell_;
    TimerShell timerShell_;
    Game game_;
    std::optional<ScopedSeam<ui::ShellPort>> shellSeam_;
    std::optional<ScopedSeam<ui::GamePort>> gameSeam_;
    std::vector<std::vector<std::string>> opened_;
    EconomyServices economy_;
    ScopedSeam<EconomyPort> economySeam_{economy_};
};


// Runs a window's timer once: the stand-in shell runs none, and the timer
// delivers the rows a reader read.
struct TimerCaller : XWindow {
    static void Tick(XWindow* w) {
        float (XWindow::*timer)() = &TimerCaller::OnTimer;
        (w->*timer)();
    }
};

// Frames and timer ticks until the window's reader has delivered its rows
// (the reader runs in real time: the real-time limit only ends a hang).
inline bool WaitForRows(XWindow* w) {
    return testsupport::RunUntilReal([w] { return !w->busy && w->rowsReady; }, [w] {
        simhost::step_frame();
        TimerCaller::Tick(w);
        if (w->busy || !w->rowsReady) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
}

// A row of the table: the given columns' SQL literals, every other column
// 0, an empty text or the date.
inline void InsertRow(uint32_t kind, const TableFieldDef* def, const std::map<std::string, std::string>& given,
                      const char* date = "'2099-01-01 00:00:00'") {
    std::string names, values;
    for (const TableFieldDef* f = def; f->column; ++f) {
        const auto it = given.find(f->column);
        const std::string type = f->type;
        const std::string v = it != given.end() ? it->second : type == "TEXT" ? "''" : type == "NUMERIC" ? date : "0";
        names += (names.empty() ? "" : ",") + std::string(f->column);
        values += (values.empty() ? "" : ",") + v;
    }
    LocalDBData db(kind, true);
    db.DoSQL(std::string("INSERT INTO ") + def->table + " (" + names + ") VALUES (" + values + ")");
}

// Every row of a table as text, in the given order.
inline std::string DumpTable(uint32_t kind, const char* table, const char* orderBy = "1, 2") {
    LocalDBData db(kind, true);
    db.DoSQL(std::string("SELECT * FROM ") + table + " ORDER BY " + orderBy);
    const int cols = db.GetFieldCount();
    std::string out = std::string(table) + ":";
    for (uint32_t r = 0; db.HasRow(r); ++r) {
        for (int c = 0; c < cols; ++c)
            out += db.GetValue(static_cast<uint32_t>(c), static_cast<int32_t>(r)).GetText(6) + ",";
        out += ";";
    }
    return out;
}

}  // namespace dialogtest
