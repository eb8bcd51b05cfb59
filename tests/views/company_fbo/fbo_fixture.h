// The FBO page of the main company window on a small game database: account
// 1 with its main FBO EDDF (1), the rented FBO EDDM (2) and the locked FBO
// LSZB (3); account 2 with EGLL (4). EDDM has a route, a parked plane, a
// charter, an employee, missions and connections both ways; airports to
// open FBOs at: Sion (LSGS), Zurich without a name (LSZH) and one at 0/0
// (LSZZ).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "support/message_box_probe.h"
#include "game/settings.h"
#include "simhost/input_host.h"
#include "ui/widgets/tab.h"
#include "views/company/fbo_connections_sub_view.h"
#include "views/company/fbo_job_types_sub_view.h"
#include "views/company/fbo_route_sub_view.h"
#include "views/company/fbo_sub_view.h"
#include "views/main/main_window_fixture.h"

namespace fbotest {

class FboPageTest : public mainwin::MainWindowTest {
protected:
    void SetUp() override {
        mainwin::MainWindowTest::SetUp();
        DatabaseHandler handler;
        {
            LocalDBData game(GAME_DATA, true);
            for (const TableFieldDef* defs : {table_def::ts_fbo_connection, table_def::ts_routes,
                                              table_def::ts_planes_parking, table_def::ts_employee,
                                              table_def::tb_abrech_periode}) {
                handler.CreateTable(game, defs);
            }
        }
        {
            LocalDBData loc(LOC_DATA, true);
            handler.CreateTable(loc, table_def::ts_icao_fuel);
        }
        {
            LocalDBData user(USR_DATA, true);
            handler.CreateTable(user, table_def::ts_pois);
        }
        Db().Exec(GAME_DATA,
                  "UPDATE ts_fbo SET main_fbo = 1, anl_dat = '2020-01-01 00:00:00' WHERE fbo_id = 1");
        Db().Exec(
            GAME_DATA,
            "UPDATE ts_fbo SET anl_dat = '2020-01-01 00:00:00', lat = 48.35, lon = 11.78 WHERE fbo_id = 2");
        Airport(1, "EDDF", "Frankfurt", "", 50.03, 8.57);
        Airport(2, "EDDM", "Muenchen", "", 48.35, 11.78);
        Db().Insert(GAME_DATA, "ts_fbo",
                    {{"fbo_id", "3"}, {"account_id", "1"}, {"icao", "'LSZB'"}, {"gesperrt", "1"}});
        Db().Insert(LOC_DATA, "ts_icao_loc", {{"icao_id", "3"}, {"icao_nr", "'LSZB'"}});
        Airport(3, "LSZB", "Bern", "", 46.91, 7.50);
        Db().Insert(GAME_DATA, "ts_account", {{"account_id", "2"}, {"active", "0"}});
        Db().Insert(GAME_DATA, "ts_fbo", {{"fbo_id", "4"}, {"account_id", "2"}, {"icao", "'EGLL'"}});
        for (const auto& [id, icao] :
             std::vector<std::pair<int, const char*>>{{10, "LSGS"}, {11, "LSZH"}, {12, "LSZZ"}}) {
            Db().Insert(LOC_DATA, "ts_icao_loc",
                        {{"icao_id", std::to_string(id)}, {"icao_nr", std::string("'") + icao + "'"}});
        }
        Airport(10, "LSGS", "Sion", "Sion", 46.22, 7.33);
        Airport(11, "LSZH", "", "Zurich", 47.46, 8.55);
        Airport(12, "LSZZ", "Nowhere", "", 0.00005, 8.0);

        Connect(1, 2);
        Connect(2, 1);
        Connect(4, 2);
        Db().Insert(GAME_DATA, "ts_routes",
                    {{"route_id", "1"},
                     {"fbo_id", "2"},
                     {"route_bez", "'Alps'"},
                     {"miss_type_id", "1"},
                     {"icao_from", "'EDDM'"},
                     {"icao_to", "'EDDF'"},
                     {"active", "1"}});
        Db().Insert(GAME_DATA, "ts_planes_parking",
                    {{"owner_id", "1"},
                     {"plane_id", "1"},
                     {"account_id", "1"},
                     {"fbo_id", "2"},
                     {"parking_type", "2"}});
        Db().Insert(GAME_DATA, "tt_charter",
                    {{"charter_id", "1"}, {"account_id", "1"}, {"act_icao", "'EDDM'"}});
        Db().Insert(GAME_DATA, "tt_charter",
                    {{"charter_id", "2"}, {"account_id", "2"}, {"act_icao", "'EDDM'"}});
        Db().Insert(GAME_DATA, "ts_employee",
                    {{"empl_id", "1"}, {"account_id", "1"}, {"fbo_id", "2"}, {"status", "10"}});
        Db().Mission("tb_missions", 1, {{"fbo_id", "2"}});
        Db().Mission("tb_missions", 2, {{"fbo_id", "1"}, {"fbo_id_to", "2"}});
        Db().Mission("tb_missions", 3, {{"fbo_id", "1"}});
        for (int t : {1, 2, 3, 4, 5, 7})
            Db().Insert(GAME_DATA, "ts_fbo_type_zuord",
                        {{"fbo_id", "2"}, {"miss_type_id", std::to_string(t)}});
    }

    // Positions, names and size 2 of an airport of the location database.
    void Airport(int id, const std::string& icao, const std::string& name, const std::string& city,
                 double lat, double lon) {
        Db().Exec(LOC_DATA, "UPDATE ts_icao_loc SET icao_name = '" + name + "', icao_city = '" + city +
                                "', icao_lat = " + std::to_string(lat) +
                                ", icao_lon = " + std::to_string(lon) +
                                ", apsz_size = 2, country_id = 7 WHERE icao_id = " + std::to_string(id) +
                                " AND icao_nr = '" + icao + "'");
    }
    void Connect(int from, int to) {
        Db().Insert(GAME_DATA, "ts_fbo_connection",
                    {{"fbo_id", std::to_string(from)}, {"fbo_id_to", std::to_string(to)}});
    }

    // The main window on its FBO page, with the FBO rows read.
    FBOSubView* Page(bool firstOpening = false) {
        if (!firstOpening) global_set_ini_value("MISC", "fbo_connect", DataCont(true));
        Open();
        // As the tab's click does: the window learns the page it shows.
        win_->SelectTabPage("main_tab", 6);
        win_->OnTabChanged("main_tab", 6, 1);
        Frame();
        auto* page = dynamic_cast<FBOSubView*>(win_->FindElement("fbo_subview"));
        EXPECT_NE(page, nullptr);
        if (!page) return nullptr;
        Frame();
        EXPECT_TRUE(WaitLoaded({page}));
        // The other pages' first reads end too: a write on the simulator
        // thread waits only briefly for a busy database.
        EXPECT_TRUE(WaitQuiet(win_));
        return page;
    }
    // Frames until the page's rows are read and no read is left in the
    // window: the reload after a press selects a row, whose pages then read.
    bool Settled(FBOSubView* page) { return WaitLoaded({page}) && WaitQuiet(win_); }
    // Selects the row of an FBO and waits for its pages.
    void Select(FBOSubView* page, int fboId) {
        std::vector<DBRow>* rows = page->GetDBRows();
        ASSERT_NE(rows, nullptr);
        for (size_t i = 0; i < rows->size(); ++i) {
            if (FindCell((*rows)[i], "fbo_id")->value.GetInt() == fboId) {
                page->SelectListRow("fbo_list", static_cast<int>(i), true);
                std::vector<XWindow*> views{page};
                for (XWindow* v :
                     std::initializer_list<XWindow*>{page->Routes(), page->JobTypes(), page->Connections()}) {
                    if (v) views.push_back(v);
                }
                for (XWindow* v : views) ASSERT_TRUE(WaitLoaded({v}));
                // No read left anywhere in the window, nor of a list it
                // replaced (see Page).
                ASSERT_TRUE(WaitQuiet(win_ ? static_cast<XWindow*>(win_) : page));
                ASSERT_EQ(page->GetDBValue("fbo_id").GetInt(), fboId);
                return;
            }
        }
        FAIL() << "no FBO " << fboId;
    }
    static std::vector<int> Ids(XWindow* w, const char* column) {
        std::vector<int> ids;
        if (std::vector<DBRow>* rows = w->GetDBRows()) {
            for (const DBRow& r : *rows) ids.push_back(FindCell(r, column)->value.GetInt());
        }
        return ids;
    }
    // The open box of the window: id (0 without one), title and text.
    using Shown = box_probe::Shown;
    Shown Asked() { return box_probe::Asked(win_); }
    // Answers the open box (yes, no, or its OK) and closes it.
    void Answer(bool yes) {
        box_probe::Press(win_, yes);
        Frame();
    }
    // Presses a button of a view as the player does.
    void Press(XWindow* view, const char* name) {
        XElement* e = view->FindElement(name);
        ASSERT_NE(e, nullptr) << name;
        const Int_POINT p = uitest::Center(e->rect);
        simhost::input::click(p.x, p.y);
        Frame();
    }
    std::string Sql(const std::string& sql) { return Db().List(GAME_DATA, sql); }
};

}  // namespace fbotest
