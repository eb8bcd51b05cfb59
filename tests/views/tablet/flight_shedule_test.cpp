// The schedule proposal over a game database: paging through the variants,
// the manager's text, the placement of the dialog, accepting and declining
// in both forms.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <utility>
#include <string>
#include <vector>

#include "core/core_state.h"
#include "core/paths.h"
#include "core/random.h"
#include "core/strings.h"
#include "game/accounts_db_maintenance.h"
#include "game/aircraft_position.h"
#include "game/nearby_locations.h"
#include "plugin/window_classes.h"
#include "core/zone.h"
#include "database/statement_hook.h"
#include "game/settings.h"
#include "support/list_rows.h"
#include "support/shell_stand_in.h"
#include "support/wait_until.h"
#include "tablet_fixture.h"
#include "ui/binding.h"
#include "ui/message_box.h"
#include "views/tablet/flight_shedule.h"
#include "views/tablet/mission_tablet.h"

namespace dialogtest {
namespace {

int LegCount() {
    LocalDBData db(GAME_DATA, true);
    db.DoSQL("SELECT COUNT(*) FROM tt_missions_legs");
    return db.GetValue(0u, 0).GetLong();
}

// An owner whose reloads are counted (and never read) and which records
// how many legs were left when a window told it of its close.
class RecordingOwner : public OwnerWindow {
public:
    RecordingOwner() : OwnerWindow(100, 900, 700, 600) {}
    bool StartReadThread(XString, DataContList) override {
        ++reloads;
        return false;
    }
    int OnWindowClosed(XWindow* child) override {
        legsAtClose.push_back(LegCount());
        return OwnerWindow::OnWindowClosed(child);
    }
    int reloads = 0;
    std::vector<int> legsAtClose;
};

// The fixture's link, recording the windows the game opens by name.
class OpeningLink : public Link {
public:
    void CreateWindowByName(const XString& name, int, const DataCont&, const XString&) override {
        opened.push_back(name);
    }
    std::vector<std::string> opened;
};

// A schedule with a given variant list.
class VariantList : public FlightSheduleCore {
public:
    VariantList(std::vector<SheduleVariant> list, uint32_t current) {
        variants_ = std::move(list);
        currentVariant_ = current;
    }
};

class SheduleTest : public TabletFixture {
protected:
    void SetUp() override {
        TabletFixture::SetUp();
        LocalDBData db(GAME_DATA, true);
        DatabaseHandler handler;
        for (const TableFieldDef* t : {table_def::tt_missions_legs, table_def::tt_miss_legs_parking,
                                       table_def::ts_fbo, table_def::tb_missions_req})
            handler.CreateTable(db, t);
        airport_location here;
        here.icao_nr = "LSZB";
        G_WRAPPER::SetCurrentAirport(here);
        // Numbers written as 2.5.
        global_set_number_style(2);
        global_game_aircraft() = AircraftData();
        InstallShellStandIn(&opening_);
        G_WRAPPER::SetRealTimeSchedule(false);
        zone_.emplace();
        global_random_seed(5);
        RegisterGameWindowClasses();
    }
    void TearDown() override {
        global_random_unseed();
        // The dialogs' readers end before the zone they read is restored.
        TabletFixture::TearDown();
        zone_.reset();
    }

    // An accepted round trip at LSZB (lit) with one requirement of 60
    // minutes, of the mission type given, and the aircraft standing there.
    void PlanRoundTrip(int type) {
        LocalDBData db(GAME_DATA, true);
        LocalDBData loc(LOC_DATA, true);
        DatabaseHandler handler;
        handler.CreateTable(db, table_def::ts_mission_type);
        handler.CreateTable(loc, table_def::ts_icao_loc);
        handler.CreateTable(loc, table_def::ts_icao_runways);
        AddRow("ts_mission_type", table_def::ts_mission_type,
               {{"miss_type_id", std::to_string(type)}, {"miss_type", std::to_string(type)}});
        loc.DoSQL("INSERT INTO ts_icao_loc (icao_id, scene_id, country_id, apsz_size, standard, icao_nr, icao_name, "
                  "icao_lat, icao_lon, icao_city, icao_state, icao_elevation, max_rwy_lenght) VALUES "
                  "(1, 0, 0, 0, 0, 'LSZB', '', 46.91, 7.50, '', '', 0, 0)");
        loc.DoSQL("INSERT INTO ts_icao_runways (icao_id, rwy_lat_a, rwy_lon_a, rwy_lat_b, rwy_lon_b, "
                  "rwy_bearing_a_b, rwy_bearing_b_a, rwy_type, rwy_bez, rwy_width, has_lights, surface_type) VALUES "
                  "(1, 0, 0, 0, 0, 0, 0, 1, '09', 30, 1, 1)");
        AircraftData& ac = global_game_aircraft();
        ac.plane_id = 7;
        ac.max_weight = 2000.0f;
        G_WRAPPER::SetAircraftPosition({46.91, 7.50, 0.0});
        Contract(1, "LSZB", "LSZB", 2, 0, type);
        AddRow("tb_missions_req", table_def::tb_missions_req,
               {{"req_id", "1"}, {"mission_id", "1"}, {"req_type_id", "3"}, {"value", "60"},
                {"arrival_time", "NULL"}});
    }
    // A contract of the game's account.
    static void Contract(int id, const std::string& from, const std::string& to, int status, int legId, int type = 1) {
        AddRow("tb_missions", table_def::tb_missions,
               {{"mission_id", std::to_string(id)}, {"account_id", "1"}, {"miss_type_id", std::to_string(type)},
                {"status", std::to_string(status)}, {"leg_id", std::to_string(legId)},
                {"icao_from", "'" + from + "'"}, {"icao_to", "'" + to + "'"}, {"departure_time", "NULL"},
                {"arrival_time", "NULL"}});
    }
    static std::string ContractLeg(int id) {
        return Value("SELECT leg_id FROM tb_missions WHERE mission_id = " + std::to_string(id)).GetText(0);
    }
    // Every leg as leg_id:leg_pos_id:leg_status, and the parking rows.
    static std::string Tables() {
        LocalDBData db(GAME_DATA, true);
        std::string out;
        db.DoSQL("SELECT leg_id, leg_pos_id, leg_status FROM tt_missions_legs ORDER BY leg_id");
        for (uint32_t r = 0; db.HasRow(r); ++r)
            out += db.GetValue(0u, static_cast<int32_t>(r)).GetText(0) + ":" +
                   db.GetValue(1u, static_cast<int32_t>(r)).GetText(0) + ":" +
                   db.GetValue(2u, static_cast<int32_t>(r)).GetText(0) + " ";
        db.DoSQL("SELECT COUNT(*) FROM tt_miss_legs_parking");
        return out + "parking " + db.GetValue(0u, 0).GetText(0);
    }
    RecordingOwner* OpenRecordingOwner() {
        auto* owner = new RecordingOwner();
        Shell::Windows().push_back(owner);
        owner->CreateXPLMWindow();
        Frame();
        return owner;
    }

    // The dialog over owner, drawn once (the schedule is computed then).
    XFlightSheduleAuswahlSV* Open(XWindow* owner) {
        owner->OpenModalWindow("FlightSchedule", nullptr, [this](DataCont, bool) { ++answers; });
        auto* dlg = Dialog<XFlightSheduleAuswahlSV>(owner);
        if (dlg) {
            Frame();
            EXPECT_TRUE(WaitForRows(dlg));
        }
        return dlg;
    }
    // A planned leg; status 20 marks one already flown.
    static void Leg(uint32_t legId, uint32_t legPosId, const std::string& from, const std::string& to,
                    int status = 0) {
        InsertRow(GAME_DATA, table_def::tt_missions_legs,
                  {{"leg_id", std::to_string(legId)}, {"leg_pos_id", std::to_string(legPosId)},
                   {"icao_from", "'" + from + "'"}, {"icao_to", "'" + to + "'"},
                   {"leg_status", std::to_string(status)}});
    }
    static void Parking(uint32_t legId, uint32_t legPosId, double hours) {
        InsertRow(GAME_DATA, table_def::tt_miss_legs_parking,
                  {{"leg_id", std::to_string(legId)}, {"leg_pos_id", std::to_string(legPosId)},
                   {"icao", "'LSGS'"}, {"parking_hours", std::to_string(hours)}});
    }
    // The listed rows as leg_id:leg_pos_id:from-to:parking hours.
    static std::vector<std::string> Listed(XWindow* w) {
        std::vector<std::string> out;
        for (int32_t i = 0; i < static_cast<int32_t>(w->rows.size()); ++i) {
            w->SelectRecord(i, false);
            out.push_back(w->GetDBValue("leg_id").GetText(0) + ":" + w->GetDBValue("leg_pos_id").GetText(0) + ":" +
                          w->GetDBValue("icao_from").GetText(0) + "-" + w->GetDBValue("icao_to").GetText(0) + ":" +
                          w->GetDBValue("parking_hours").GetText(1));
        }
        if (!w->rows.empty()) w->SelectRecord(0, false);
        return out;
    }
    // A cell of the first row on show, without selecting it.
    static DataCont Shown(XWindow* w, const char* column) {
        const DBField* f = w->rows.empty() ? nullptr : FindCell(w->rows.front(), column);
        return f ? f->value : DataCont();
    }
    static std::string Counter(XWindow* w) { return w->GetElementValue("leg_nr").GetText(0); }
    static void Press(XWindow* w, const char* button) {
        ClickElement(w, button);
        Frame();
    }
    // The manager's text for the text id with "$?%" as percent.
    static std::string Quoted(uint32_t id, const std::string& percent) {
        std::string text = global_get_text(id);
        global_str_replace_all(text, "$?%", percent);
        return "\"" + text + "\"";
    }

    int answers = 0;
    OpeningLink opening_;
    std::optional<coretest::CentralEuropeanZone> zone_;
};

TEST_F(SheduleTest, SixVariantsPageRoundInBothDirections) {
    OwnerWindow* owner = OpenOwner(700, 600);
    XFlightSheduleAuswahlSV* dlg = Open(owner);
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(Counter(dlg), "1/6");
    for (uint32_t v = 1; v <= 6; ++v) Leg(v * 10, v, "A" + std::to_string(v), "B" + std::to_string(v));
    Leg(61, 6, "B6", "C6");
    Parking(60, 6, 2.5);
    // Flown legs and another variant's stop never show.
    Leg(5, 6, "X", "Y", 20);
    Parking(10, 2, 9.0);

    struct Step {
        const char* button;
        std::string counter;
        std::vector<std::string> rows;
        std::vector<std::string> shown;
    };
    for (const Step& s : {Step{"prev_legs", "6/6", {"60:6:A6-B6:2.5", "61:6:B6-C6:"}, {"A6-B6:2.50", "B6-C6:"}},
                          Step{"next_legs", "1/6", {"10:1:A1-B1:"}, {"A1-B1:"}},
                          Step{"next_legs", "2/6", {"20:2:A2-B2:"}, {"A2-B2:"}},
                          Step{"prev_legs", "1/6", {"10:1:A1-B1:"}, {"A1-B1:"}}}) {
        Press(dlg, s.button);
        ASSERT_TRUE(WaitForRows(dlg)) << s.button;
        EXPECT_EQ(Counter(dlg), s.counter) << s.button;
        EXPECT_EQ(Listed(dlg), s.rows) << s.counter;
        // The list shows the variant's legs: their airports and parking
        // hours as drawn (the other cells hold what the fixture leaves 0).
        auto* list = dynamic_cast<XList*>(dlg->FindElement("shedule_list"));
        ASSERT_NE(list, nullptr);
        std::vector<std::string> legs;
        for (const std::string& r : testsupport::ShownListRows(list)) {
            std::vector<std::string> cells;
            for (size_t at = 0, bar; at <= r.size(); at = bar + 3) {
                bar = r.find(" | ", at);
                if (bar == std::string::npos) bar = r.size();
                cells.push_back(r.substr(at, bar - at));
            }
            legs.push_back(cells[0] + "-" + cells[1] + ":" + (cells.size() > 7 ? cells[7] : ""));
        }
        EXPECT_EQ(legs, s.shown) << s.counter;
    }
    // Presses while the rows are still read change nothing: the counter,
    // the list and what an accept takes stay the same variant.
    Press(dlg, "next_legs");
    Press(dlg, "next_legs");
    Press(dlg, "shedule_accept");
    ASSERT_EQ(owner->DialogCount(), 1u);
    ASSERT_TRUE(WaitForRows(dlg));
    EXPECT_EQ(Counter(dlg), "2/6");
    EXPECT_EQ(Listed(dlg), std::vector<std::string>{"20:2:A2-B2:"});
    // The map opens beside the dialog.
    Press(dlg, "open_map");
    EXPECT_EQ(opening_.opened, std::vector<std::string>{"XMap"});
    EXPECT_EQ(answers, 0);
    EXPECT_EQ(owner->DialogCount(), 1u);
}

TEST_F(SheduleTest, SingleVariantModeStaysOnOne) {
    // A search and rescue round trip is planned in one variant.
    PlanRoundTrip(14);
    WindowDesc rec;
    rec.name = "Shedule";
    rec.width = 550;
    rec.height = 450;
    auto* w = new XFlightSheduleAuswahl(rec, nullptr);
    Shell::Windows().push_back(w);
    w->CreateXPLMWindow();
    Frame();
    ASSERT_TRUE(WaitForRows(w));
    EXPECT_EQ(w->VariantCount(), 1u);
    for (const char* button : {"next_legs", "prev_legs", "next_legs"}) {
        Press(w, button);
        ASSERT_TRUE(WaitForRows(w)) << button;
        EXPECT_EQ(Counter(w), "1/1") << button;
        EXPECT_EQ(Listed(w), std::vector<std::string>{"1:1:LSZB-LSZB:1.0"}) << button;
    }
}

TEST_F(SheduleTest, TheVariantShownIsTheOneAtThatPlaceOfTheList) {
    const std::vector<SheduleVariant> list = {{2, 6, 1}, {1, 5, 3}, {3, 9, 2}};
    struct Case {
        std::vector<SheduleVariant> variants;
        uint32_t current;
        uint32_t legPosId;
    };
    for (const Case& c : {Case{list, 1, 3}, Case{list, 2, 1}, Case{list, 3, 2}, Case{list, 4, 0},
                          Case{{}, 4, 4}}) {
        VariantList core(c.variants, c.current);
        EXPECT_EQ(flight_shedule::ShownLegPosId(core), c.legPosId) << c.current;
    }
    // The filter joins the window's own; its number is bound.
    struct Filter {
        XString where;
        XString result;
    };
    for (const Filter& f : {Filter{"", "WHERE tt_missions_legs.leg_pos_id = ? "},
                            Filter{XString(1, '\0'), "WHERE tt_missions_legs.leg_pos_id = ? "},
                            Filter{"WHERE leg_status < 20  ", "WHERE leg_status < 20   AND tt_missions_legs.leg_pos_id = ? "}}) {
        XString where = f.where;
        DataContList params;
        flight_shedule::AddVariantFilter(where, params, 7);
        EXPECT_EQ(where, f.result);
        ASSERT_EQ(params.GetCount(), 1u);
        EXPECT_EQ(params.GetValue(0).GetUInt(), 7u);
    }
}

TEST_F(SheduleTest, TheManagerSpeaksOfTheAircraftTheCrashAndTheFBOHere) {
    OwnerWindow* owner = OpenOwner(700, 600);
    enum Fbo { None, Main, Other };
    struct Case {
        uint32_t ownerId;
        bool crashed;
        Fbo fbo;
        uint32_t textId;
        std::string percent;
    };
    for (const Case& c : {Case{4, true, Main, 503, "10.00"}, Case{4, false, Main, 501, "10.00"},
                          Case{4, false, Other, 501, "5.00"}, Case{4, false, None, 502, "0.00"},
                          Case{0, true, None, 360, "0.00"}, Case{0, false, Main, 349, "10.00"},
                          Case{0, false, Other, 349, "5.00"}, Case{0, false, None, 350, "0.00"}}) {
        const std::string label = std::to_string(c.ownerId) + (c.crashed ? " crashed " : " ") + std::to_string(c.fbo);
        Exec("DELETE FROM ts_fbo");
        if (c.fbo != None)
            InsertRow(GAME_DATA, table_def::ts_fbo,
                      {{"fbo_id", "1"}, {"account_id", "1"}, {"icao", "'LSZB'"},
                       {"main_fbo", c.fbo == Main ? "1" : "0"}});
        // Another company's FBO here counts for nothing.
        InsertRow(GAME_DATA, table_def::ts_fbo,
                  {{"fbo_id", "2"}, {"account_id", "2"}, {"icao", "'LSZB'"}, {"main_fbo", "1"}});
        global_game_aircraft().owner_id = c.ownerId;
        global_set_ini_value("MISC", "crashed", DataCont(c.crashed));
        XFlightSheduleAuswahlSV* dlg = Open(owner);
        ASSERT_NE(dlg, nullptr) << label;
        EXPECT_EQ(dlg->GetElementValue("shedule_text").GetText(0), Quoted(c.textId, c.percent)) << label;
        EXPECT_EQ(Misc("crashed"), "0") << label;
        Press(dlg, "shedule_decline");
        ASSERT_EQ(owner->DialogCount(), 0u) << label;
    }
    // The percentage is written in the player's number style.
    global_set_number_style(1);
    InsertRow(GAME_DATA, table_def::ts_fbo, {{"fbo_id", "1"}, {"account_id", "1"}, {"icao", "'LSZB'"}, {"main_fbo", "1"}});
    XFlightSheduleAuswahlSV* comma = Open(owner);
    ASSERT_NE(comma, nullptr);
    EXPECT_EQ(comma->GetElementValue("shedule_text").GetText(0), Quoted(349, "10,00"));
    Press(comma, "shedule_decline");
    global_set_number_style(2);
    Exec("DELETE FROM ts_fbo WHERE account_id = 1");

    // The crash is told once: the next opening speaks normally.
    global_set_ini_value("MISC", "crashed", DataCont(true));
    global_game_aircraft().owner_id = 4;
    XFlightSheduleAuswahlSV* first = Open(owner);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetElementValue("shedule_text").GetText(0), Quoted(503, ""));
    Press(first, "shedule_decline");
    XFlightSheduleAuswahlSV* second = Open(owner);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetElementValue("shedule_text").GetText(0), Quoted(502, ""));

    // The pictures, the manager's name and the title.
    EXPECT_EQ(second->GetElementValue("kivra_bl_picture").GetText(0), global_get_textures_path() + "office_bk.png");
    EXPECT_EQ(second->FindElement("kivra_bl_picture")->caption, "Mara Lind");
    EXPECT_EQ(second->GetElementValue("kivra_picture").GetText(0), G_WRAPPER::GetManagerImage());
    EXPECT_EQ(second->title, global_get_text(358));
    EXPECT_EQ(answers, 0);
}

TEST_F(SheduleTest, TheDialogIsCentredOnceAndKeepsItsPlaceToTheArea) {
    OwnerWindow* owner = OpenOwner(700, 600);
    XFlightSheduleAuswahlSV* dlg = Open(owner);
    ASSERT_NE(dlg, nullptr);
    struct Case {
        Int_RECT area;
        int left;
        int top;
    };
    // Screen y grows upward; odd differences divide toward zero, an area
    // smaller than the dialog puts it outside.
    for (const Case& c : {Case{Int_RECT(0, 1000, 701, 299), 75, 900}, Case{Int_RECT(10, 600, 410, 200), -65, 650},
                          Case{Int_RECT(-100, 50, 451, -452), -100, 49}}) {
        dlg->ClearOffsets();
        const Int_RECT r = dlg->CalcDialogRect(c.area);
        EXPECT_EQ(r.left, c.left);
        EXPECT_EQ(r.top, c.top);
        EXPECT_EQ(r.right - r.left, 550);
        EXPECT_EQ(r.top - r.bottom, 500);
        // Moved and resized, the area keeps the dialog at the same distance
        // from its top-left corner.
        const Int_RECT moved(c.area.left + 30, c.area.top - 40, c.area.right + 300, c.area.bottom - 200);
        const Int_RECT again = dlg->CalcDialogRect(moved);
        EXPECT_EQ(again.left, c.left + 30);
        EXPECT_EQ(again.top, c.top - 40);
        EXPECT_EQ(again.right - again.left, 550);
        EXPECT_EQ(again.top - again.bottom, 500);
    }
}

TEST_F(SheduleTest, TheWindowReloadsItsOwnerOnAcceptAndTellsItWhenItGoes) {
    auto* owner = new RecordingOwner();
    Shell::Windows().push_back(owner);
    owner->CreateXPLMWindow();
    WindowDesc rec;
    rec.name = "Shedule";
    rec.left = 900;
    rec.top = 900;
    rec.width = 550;
    rec.height = 450;
    auto open = [&] {
        auto* w = new XFlightSheduleAuswahl(rec, owner);
        Shell::Windows().push_back(w);
        w->CreateXPLMWindow();
        Frame();
        EXPECT_TRUE(WaitForRows(w));
        return w;
    };
    auto destroy = [&](XWindow* w) {
        auto& list = Shell::Windows();
        list.erase(std::remove(list.begin(), list.end(), w), list.end());
        delete w;
    };

    XFlightSheduleAuswahl* w = open();
    EXPECT_EQ(w->Owner(), owner);
    EXPECT_EQ(Counter(w), "1/6");
    Leg(1, 1, "LSZB", "LSGS");
    w->LoadDBData(false, 1);
    ASSERT_TRUE(WaitForRows(w));
    ASSERT_EQ(w->rows.size(), 1u);
    auto* list = dynamic_cast<XList*>(w->FindElement("shedule_list"));
    ASSERT_NE(list, nullptr);
    const std::vector<std::string> shown = testsupport::ShownListRows(list);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].substr(0, 13), "LSZB | LSGS |") << "the window form lists the leg";
    const int before = owner->reloads;
    Press(w, "shedule_accept");
    EXPECT_EQ(owner->reloads, before + 1);
    EXPECT_TRUE(w->IsClosing());
    EXPECT_EQ(owner->closedChildren, 0);
    destroy(w);
    // Told once, with the accepted leg kept.
    EXPECT_EQ(owner->closedChildren, 1);
    EXPECT_EQ(owner->legsAtClose, std::vector<int>{1});

    // Declined: the legs are gone before the owner hears of it.
    w = open();
    Leg(2, 1, "LSZB", "LSGS");
    Press(w, "shedule_decline");
    EXPECT_EQ(owner->reloads, before + 1);
    destroy(w);
    EXPECT_EQ(owner->legsAtClose, (std::vector<int>{1, 0}));

    // An owner that went first is not told.
    w = open();
    w->OnWindowClosed(owner);
    EXPECT_EQ(w->Owner(), nullptr);
    Press(w, "shedule_decline");
    destroy(w);
    EXPECT_EQ(owner->closedChildren, 2);
}

TEST_F(SheduleTest, ClosingTheWindowClearsTheWorkingTablesOnce) {
    auto* owner = new RecordingOwner();
    Shell::Windows().push_back(owner);
    owner->CreateXPLMWindow();
    WindowDesc rec;
    rec.name = "Shedule";
    rec.left = 900;
    rec.top = 900;
    rec.width = 550;
    rec.height = 450;
    std::atomic<int> resets{0};
    struct HookOff {
        ~HookOff() { dbhook::SetStatementHook({}); }
    } hookOff;
    auto closeCounted = [&](bool ownerGone) {
        auto* w = new XFlightSheduleAuswahl(rec, owner);
        Shell::Windows().push_back(w);
        w->CreateXPLMWindow();
        Frame();
        EXPECT_TRUE(WaitForRows(w));
        if (ownerGone) w->OnWindowClosed(owner);
        Press(w, "shedule_decline");
        auto& list = Shell::Windows();
        list.erase(std::remove(list.begin(), list.end(), w), list.end());
        resets = 0;
        dbhook::SetStatementHook([&](const std::string& sql) {
            if (sql.find("UPDATE tb_missions SET leg_id = 0") != std::string::npos) ++resets;
        });
        delete w;
        dbhook::SetStatementHook({});
        return resets.load();
    };
    // Cleared before the owner hears of it, and not again.
    EXPECT_EQ(closeCounted(false), 1);
    EXPECT_EQ(owner->legsAtClose, std::vector<int>{0});
    // Without an owner the schedule's own close clears.
    EXPECT_EQ(closeCounted(true), 1);
}

TEST_F(SheduleTest, AcceptingWithNoRowOnShowTakesNoVariantAndClosingClearsNothing) {
    RecordingOwner* owner = OpenRecordingOwner();
    XFlightSheduleAuswahlSV* dlg = Open(owner);
    ASSERT_NE(dlg, nullptr);
    // Variant 1, on show, has no leg.
    Leg(10, 2, "LSZB", "LSGS");
    Leg(11, 3, "LSZB", "LSZH");
    Leg(5, 1, "LSGS", "LSZB", 20);
    Parking(10, 2, 1.0);
    Contract(1, "LSZB", "LSGS", 2, 5);
    dlg->LoadDBData(false, 1);
    ASSERT_TRUE(WaitForRows(dlg));
    ASSERT_TRUE(dlg->rows.empty());
    const int reloads = owner->reloads;
    Press(dlg, "shedule_accept");
    EXPECT_EQ(owner->DialogCount(), 0u);
    EXPECT_EQ(owner->reloads, reloads + 1);
    Frame();
    // Every planned leg and stop is gone, the flown leg and the contract stay.
    EXPECT_EQ(Tables(), "5:1:20 parking 0");
    EXPECT_EQ(ContractLeg(1), "5");
    EXPECT_EQ(answers, 0);
}

TEST_F(SheduleTest, OpeningDiscardsTheOldScheduleAndDecliningLeavesNothing) {
    OwnerWindow* owner = OpenOwner(700, 600);
    Leg(1, 1, "LSZB", "LSGS", 20);
    Leg(2, 1, "LSGS", "LSZH");
    Parking(1, 1, 1.0);
    Contract(1, "LSZB", "LSGS", 3, 2);
    XFlightSheduleAuswahlSV* dlg = Open(owner);
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(Tables(), "parking 0");
    EXPECT_EQ(ContractLeg(1), "0");
    EXPECT_TRUE(dlg->rows.empty());

    // What the computation wrote goes again when the player declines.
    Leg(3, 1, "LSZB", "LSGS");
    Leg(4, 1, "LSGS", "LSZB", 20);
    Parking(3, 1, 2.0);
    Exec("UPDATE tb_missions SET leg_id = 3");
    Press(dlg, "shedule_decline");
    EXPECT_EQ(owner->DialogCount(), 0u);
    Frame();
    EXPECT_EQ(Tables(), "parking 0");
    EXPECT_EQ(ContractLeg(1), "0");
    EXPECT_EQ(answers, 0);
}

TEST_F(SheduleTest, AFailedTakeOverKeepsTheDialogOpenAndChangesNothing) {
    RecordingOwner* owner = OpenRecordingOwner();
    XFlightSheduleAuswahlSV* dlg = Open(owner);
    ASSERT_NE(dlg, nullptr);
    Leg(1, 1, "LSZB", "LSGS");
    Leg(2, 2, "LSZB", "LSZH");
    Parking(1, 1, 1.0);
    Parking(2, 2, 1.0);
    Exec("CREATE TRIGGER refuse BEFORE DELETE ON tt_miss_legs_parking BEGIN SELECT RAISE(ABORT, 'refused'); END");
    dlg->LoadDBData(false, 1);
    ASSERT_TRUE(WaitForRows(dlg));
    ASSERT_EQ(dlg->rows.size(), 1u);
    const int reloads = owner->reloads;
    const std::string logBefore = ErrorLog();

    Press(dlg, "shedule_accept");
    EXPECT_EQ(owner->DialogCount(), 1u);
    EXPECT_EQ(owner->reloads, reloads);
    auto* box = dynamic_cast<XMessageBox*>(owner->MessageBox());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Title(), global_get_text(1145));
    EXPECT_EQ(box->Text(), global_get_text(2612142342u));
    // Rolled back: the other variant's leg is still there.
    EXPECT_EQ(Tables(), "1:1:0 2:2:0 parking 2");
    EXPECT_GT(ErrorLog().size(), logBefore.size());

    // Read, closed, and tried again once the table takes deletes.
    zclock::AdvanceSteadyNsForTest(500'000'000);  // past the double-click time of the opening press
    Frame();
    ClickElement(box, "ok");
    Frame();
    ASSERT_EQ(owner->MessageBox(), nullptr);
    Exec("DROP TRIGGER refuse");
    Press(dlg, "shedule_accept");
    EXPECT_EQ(owner->DialogCount(), 0u);
    EXPECT_EQ(owner->reloads, reloads + 1);
    Frame();
    EXPECT_EQ(Tables(), "1:1:0 parking 1");
}

TEST_F(SheduleTest, OverTheTabletTheSecondVariantIsTakenOverByMouse) {
    PlanRoundTrip(1);
    // The music notice was read before.
    global_set_ini_value("MISC", "music_info", DataCont(true));
    WindowDesc rec = Rec();
    rec.left = 300;
    rec.top = 900;
    auto* tablet = new XMissionTablet(rec);
    Shell::Windows().push_back(tablet);
    tablet->CreateXPLMWindow();
    Frame();
    XFlightSheduleAuswahlSV* dlg = Open(tablet);
    ASSERT_NE(dlg, nullptr);
    ASSERT_EQ(dlg->Variants().size(), 6u);
    auto variantAt = [&](uint32_t place) {
        for (const SheduleVariant& v : dlg->Variants())
            if (v.display_order == place) return v.leg_pos_id;
        return 0u;
    };
    EXPECT_EQ(Counter(dlg), "1/6");
    ASSERT_EQ(dlg->rows.size(), 1u);
    EXPECT_EQ(Shown(dlg, "leg_pos_id").GetUInt(), variantAt(1));
    Press(dlg, "next_legs");
    ASSERT_TRUE(WaitForRows(dlg));
    EXPECT_EQ(Counter(dlg), "2/6");
    ASSERT_EQ(dlg->rows.size(), 1u);
    EXPECT_EQ(Shown(dlg, "leg_pos_id").GetUInt(), variantAt(2));
    const std::string legId = Shown(dlg, "leg_id").GetText(0);
    const int64_t departure = Shown(dlg, "time_from").GetXDateTime().GetSeconds();
    // The list selects no row; the variant on show is taken over.
    ASSERT_EQ(dlg->current, -1);

    Press(dlg, "shedule_accept");
    EXPECT_EQ(tablet->DialogCount(), 0u);
    Frame();
    // Only the chosen leg is left, first in line, and the contract flies it.
    EXPECT_EQ(Tables(), legId + ":1:0 parking 1");
    EXPECT_EQ(ContractLeg(1), legId);
    EXPECT_EQ(Value("SELECT departure_time FROM tb_missions WHERE mission_id = 1").GetXDateTime().GetSeconds(),
              departure);
    EXPECT_EQ(answers, 0);
}

TEST_F(SheduleTest, TheMissionButtonReadsAndBuildsOffTheSimulatorThreadAndTheScheduleArrives) {
    PlanRoundTrip(1);
    // A contract for the aircraft standing here; the aircraft is chosen and checked.
    Exec("UPDATE tb_missions SET miss_gen_type = 4, plane_id = 7, lat_from = 46.91, lon_from = 7.50");
    AddRow("ts_planes", table_def::ts_planes, {{"plane_id", "7"}});
    global_game_aircraft().lights_set = true;
    global_game_aircraft().max_seats = 4;
    global_set_ini_value("MISC", "music_info", DataCont(true));
    auto* tablet = new XMissionTablet(Rec());
    Shell::Windows().push_back(tablet);
    tablet->CreateXPLMWindow();
    // Drawn, and its leg rows taken by its timer.
    EXPECT_TRUE(testsupport::RunUntilReal([tablet] { return tablet->firstDrawDone && !tablet->busy; }, [tablet] {
        Frame();
        tablet->OnTimer();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }));
    Frame();

    std::mutex m;
    std::vector<std::pair<std::string, std::thread::id>> seen;
    dbhook::SetStatementHook([&](const std::string& sql) {
        if (sql.find("tb_missions") == std::string::npos && sql.find("tt_missions_legs") == std::string::npos)
            return;
        std::lock_guard<std::mutex> lock(m);
        seen.emplace_back(sql, std::this_thread::get_id());
    });
    tablet->OnButtonClicked("mission_butt");
    // The button waits while the checks read.
    EXPECT_TRUE(tablet->PressPending());
    EXPECT_TRUE(tablet->FindElement("mission_butt")->IsDisabled());
    testsupport::RunUntilReal([&] { return Dialog<XFlightSheduleAuswahlSV>(tablet) != nullptr; }, [] {
        Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    auto* dlg = Dialog<XFlightSheduleAuswahlSV>(tablet);
    ASSERT_NE(dlg, nullptr) << ErrorLog();
    ASSERT_TRUE(WaitForRows(dlg));
    dbhook::SetStatementHook({});
    EXPECT_FALSE(tablet->PressPending());
    EXPECT_FALSE(tablet->FindElement("mission_butt")->IsDisabled());

    {
        std::lock_guard<std::mutex> lock(m);
        bool checked = false, built = false;
        for (const auto& [sql, id] : seen) {
            checked = checked || sql.find("FROM tb_missions WHERE account_id") != std::string::npos;
            built = built || sql.find("INSERT INTO tt_missions_legs") != std::string::npos;
            EXPECT_NE(id, std::this_thread::get_id()) << sql;
        }
        EXPECT_TRUE(checked);
        EXPECT_TRUE(built);
    }
    // The schedule the dialog shows is the one built: six variants numbered
    // by start hour, the first on show.
    ASSERT_EQ(dlg->Variants().size(), 6u);
    std::vector<SheduleVariant> byPlace = dlg->Variants();
    std::sort(byPlace.begin(), byPlace.end(),
              [](const SheduleVariant& a, const SheduleVariant& b) { return a.display_order < b.display_order; });
    for (size_t i = 0; i < byPlace.size(); ++i) {
        EXPECT_EQ(byPlace[i].display_order, i + 1);
        if (i > 0) {
            EXPECT_LT(byPlace[i - 1].start_hour, byPlace[i].start_hour);
        }
    }
    EXPECT_EQ(Counter(dlg), "1/6");
    EXPECT_EQ(LegCount(), 6);
    ASSERT_EQ(dlg->rows.size(), 1u);
    EXPECT_EQ(Shown(dlg, "leg_pos_id").GetUInt(), byPlace[0].leg_pos_id);
    EXPECT_EQ(dlg->CurrentVariant(), 1u);
}

}  // namespace
}  // namespace dialogtest
