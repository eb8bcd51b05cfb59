// The main company window on a small game database in the stand-in
// simulator: account 1 with two FBOs, a 4-seat aircraft of 2000 kg, the
// mission types with their names, and the UI texts loaded.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/ini.h"
#include "core/language.h"
#include "database/local_db_data.h"
#include "database/schema_handler.h"
#include "database/table_defs.h"
#include "game/aircraft_records.h"
#include "game/mission_tables_env.h"
#include "game/settings.h"
#include "simhost/host.h"
#include "support/mission_types.h"
#include "support/held_read.h"
#include "support/plane_rows.h"
#include "support/wait_until.h"
#include "ui/message_box.h"
#include "ui/reader.h"
#include "ui/toolkit_state.h"
#include "ui_fixture.h"
#include "views/main/contracts_sub_view.h"
#include "views/main/queue_views.h"
#include "views/main/zoltair_view.h"

namespace mainwin {

using testsupport::HeldRead;

inline WindowDesc MainDesc() {
    WindowDesc r;
    r.name = "Zoltair";
    r.left = 0;
    r.top = 780;
    r.width = 925;
    r.height = 780;
    return r;
}

class MainWindowTest : public uitest::WindowTest {
protected:
    void SetUp() override {
        uitest::WindowTest::SetUp();
        env_.emplace();
        lang_ = testsupport::CreateMissionTypeTables();
        for (int t = 1; t <= 15; ++t) {
            if (t == 6) continue;
            Db().Insert(GAME_DATA, "ts_mission_type", {{"miss_type_id", std::to_string(t)}, {"miss_type", std::to_string(t)}});
            Db().Insert(GAME_DATA, "ts_mission_type_bez",
                        {{"miss_type_id", std::to_string(t)}, {"sprach_id", std::to_string(lang_)},
                         {"miss_type_bez", "'TYPE_" + std::to_string(t) + "'"}});
        }
        Db().Fbo(1, "EDDF");
        Db().Fbo(2, "EDDM");
        testsupport::AddPlaneRow(1, {{"max_seats", "4"}, {"max_weight", "2000"}, {"empty_weight", "1000"}});
        testsupport::AddPlaneRow(2, {{"ap_type", "3"}, {"max_seats", "4"}, {"max_weight", "2000"}});
        ASSERT_TRUE(G_WRAPPER::ChangeAirplane(1u));

        namespace fs = std::filesystem;
        fs::create_directories(Db().plugin() + "64");
        fs::copy_file(fs::path(ZOLTAIR_BINARY_DIR) / "Zoltair" / "64" / "ZOLTENG.dll", Db().plugin() + "64/ZOLTENG.dll",
                      fs::copy_options::overwrite_existing);
        ASSERT_TRUE(global_load_language_library(2));
    }
    void TearDown() override {
        testshell::Uninstall();
        JoinRetiredReaders();
        global_free_language_library();
        env_.reset();
        uitest::WindowTest::TearDown();
    }

    missiontest::MissionTablesEnv& Db() { return *env_; }

    // The tables the mission generator reads while a view makes a mission.
    void AddGeneratorTables() {
        DatabaseHandler handler;
        LocalDBData loc(LOC_DATA, true);
        for (const TableFieldDef* defs :
             {table_def::ts_icao_runways, table_def::ts_icao_rampstarts, table_def::ts_citie_cities})
            handler.CreateTable(loc, defs);
        LocalDBData game(GAME_DATA, true);
        for (const TableFieldDef* defs : {table_def::ts_req_miss_zuord, table_def::ts_airport_cost, table_def::ts_routes})
            handler.CreateTable(game, defs);
        LocalDBData user(USR_DATA, true);
        for (const TableFieldDef* defs : {table_def::ts_ignore_icao_loc, table_def::ts_pois})
            handler.CreateTable(user, defs);
    }

    // An offer of account 1 (status 1) unless the values say otherwise.
    void Offer(int id, std::map<std::string, std::string> v) {
        v["mission_id"] = std::to_string(id);
        v.emplace("account_id", "1");
        v.emplace("status", "1");
        v.emplace("miss_type_id", "1");
        v.emplace("icao_from", "'EDDF'");
        v.emplace("icao_to", "'EDDS'");
        v.emplace("fbo_id", "1");
        v.emplace("date_to", "'2999-01-01 00:00:00'");
        Db().Insert(GAME_DATA, "tb_missions", v);
    }
    std::string Status(int id) {
        return Db().One(GAME_DATA, "SELECT status FROM tb_missions WHERE mission_id = " + std::to_string(id));
    }

    // Opens the main window and draws its first frame. Unless it is the
    // first opening, the one-time notices were read before: none stands in
    // front of a box the window asks for.
    XZoltairView* Open(bool firstOpening = false) {
        if (!firstOpening) {
            G_WRAPPER::SetUpdInfoDone(true);
            global_set_ini_value("MISC", "contr_tutorial", DataCont(true));
        }
        win_ = new XZoltairView(MainDesc());
        testshell::Open(win_);
        Frame();
        return win_;
    }
    // One wait's step: a frame, then a moment for the workers.
    static void Step() {
        Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Frames until none of the windows reads any more. Readers run in real
    // time at a lowered priority: the real-time limit only ends a hang.
    static bool WaitLoaded(std::initializer_list<XWindow*> ws) {
        return WaitFor([] { return true; }, ws);
    }
    // True when neither the window nor any window inside it reads.
    static bool AllIdle(XWindow* x) {
        if (x->busy) return false;
        for (XElement* e : x->elements)
            if (auto* inner = dynamic_cast<XWindow*>(e); inner && !AllIdle(inner)) return false;
        return true;
    }
    // Frames until neither the window nor any window inside it reads, as a
    // player sees the window before acting on it.
    static bool WaitAllLoaded(XWindow* w) {
        Frame();
        return testsupport::RunUntilReal([w] { return AllIdle(w); }, Step);
    }
    // Frames until no reader of the window or of a window closed before
    // runs: a reader holds the database while it reads, and the game's own
    // writes wait for it only briefly. A test that writes through a page
    // waits for this first, as a player whose lists are all shown.
    static bool WaitQuiet(XWindow* w) {
        Frame();
        return testsupport::RunUntilReal([w] { return AllIdle(w) && RetiredReaderCount() == 0; }, Step);
    }
    // Frames until the condition holds and no window reads.
    static bool WaitFor(const std::function<bool()>& done, std::initializer_list<XWindow*> ws) {
        const std::vector<XWindow*> windows(ws);
        Frame();
        return testsupport::RunUntilReal(
            [&] {
                for (XWindow* w : windows)
                    if (!w || w->busy || w->pendingSelectRow >= 0) return false;
                return done();
            },
            Step);
    }
    // The open box of the window: its title and text.
    std::pair<std::string, std::string> Box(XWindow* w) const {
        auto* box = dynamic_cast<XMessageBox*>(w->MessageBox());
        if (!box) return {"<none>", ""};
        return {box->Title(), box->Text()};
    }
    static std::string T(int id) { return global_get_text(id); }

    std::optional<missiontest::MissionTablesEnv> env_;
    XZoltairView* win_ = nullptr;
    int lang_ = 0;
};

}  // namespace mainwin
