// The pages of the selected FBO: routes with their field rules and checks,
// connections to other FBOs, and mission types.
#include <algorithm>
#include <thread>

#include "fbo_fixture.h"
#include "core/clock.h"
#include "database/cppsqlite3.h"
#include "game/worker_callbacks.h"
#include "ui/widgets/combo.h"
#include "support/copy_name_edits.h"
#include "support/held_read.h"
#include "views/dialogs/busy_notice.h"

namespace fbotest {
namespace {

class FboPages : public FboPageTest {
protected:
    static bool Highlighted(XWindow* w, const char* name) {
        XElement* e = w->FindElement(name);
        return e && (e->blinkOn || (e->colour.red == 0 && e->colour.green == 185 && e->colour.blue == 0));
    }
    static bool Disabled(XWindow* w, const char* name) { return w->FindElement(name)->IsDisabled(); }
    static std::string Text(XWindow* w, const char* name) { return w->GetElementValue(name).GetPlainText(); }
    static std::vector<int> ComboValues(XWindow* w, const char* name) {
        std::vector<ComboRow> items;
        w->GetComboData(name, items);
        std::vector<int> values;
        for (const ComboRow& r : items) values.push_back(r.value);
        return values;
    }
    RouteSubView* Routes(FBOSubView* page, int fboId) {
        Select(page, fboId);
        RouteSubView* r = page->Routes();
        EXPECT_NE(r, nullptr);
        return r;
    }
};

// ---- routes ----

// The FBO's airport and the route's texts reach the server copy: no edit
// takes more than its column.
TEST_F(FboPages, NoEditTakesMoreThanTheServerCopyHolds) {
    FBOSubView* page = Page();
    ASSERT_NE(page, nullptr);
    testsupport::ExpectEditsHoldAtMost(page, {"icao"});
    RouteSubView* r = Routes(page, 2);
    ASSERT_NE(r, nullptr);
    testsupport::ExpectEditsHoldAtMost(r, {"route_bez", "icao_to", "icao_interim"});
}

TEST_F(FboPages, RouteFieldsFollowTheMissionTypeCategory) {
    FBOSubView* page = Page();
    ASSERT_NE(page, nullptr);
    RouteSubView* r = Routes(page, 2);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(Ids(r, "route_id"), (std::vector<int>{1}));
    struct Case {
        int type;
        bool toLocked;
        int caption;
    };
    for (const Case c : {Case{3, true, 868}, Case{4, true, 868}, Case{5, true, 909}, Case{1, false, 909},
                         Case{2, false, 909}}) {
        r->SetElementValue("icao_to", DataCont("LSGS"), "");
        r->SetElementValue("icao_interim", DataCont("LSZH"), "");
        r->OnComboSelected("miss_type_id", DataCont(c.type));
        EXPECT_EQ(Disabled(r, "icao_to"), c.toLocked) << c.type;
        EXPECT_EQ(r->FindElement("overflight_gb")->caption, T(c.caption)) << c.type;
        for (const char* n : {"icao_interim", "loc_id_interim", "poi_id_interim"}) {
            EXPECT_EQ(Disabled(r, n), !c.toLocked) << c.type << " " << n;
        }
        if (c.toLocked) {
            EXPECT_TRUE(Disabled(r, "loc_id_to"));
            EXPECT_EQ(Text(r, "icao_to"), "EDDM");  // jump flights and round trips return home
            EXPECT_EQ(Text(r, "icao_interim"), "LSZH");
        } else {
            EXPECT_EQ(Text(r, "icao_to"), "LSGS");
            EXPECT_EQ(Text(r, "icao_interim"), "");
        }
    }
}

TEST_F(FboPages, DestinationAndStopExcludeEachOther) {
    FBOSubView* page = Page();
    ASSERT_NE(page, nullptr);
    RouteSubView* r = Routes(page, 2);
    ASSERT_NE(r, nullptr);
    r->OnComboSelected("miss_type_id", DataCont(3));
    r->SetElementValue("icao_to", DataCont("LSGS"), "");
    r->OnComboSelected("loc_id_to", DataCont(4));
    EXPECT_TRUE(Disabled(r, "icao_to"));
    EXPECT_EQ(Text(r, "icao_to"), "");
    r->OnComboSelected("loc_id_to", DataCont(0));
    EXPECT_FALSE(Disabled(r, "icao_to"));

    r->OnValueChanged("icao_to", DataCont("LSGS"));
    EXPECT_TRUE(Disabled(r, "loc_id_to"));
    EXPECT_EQ(r->GetElementValue("loc_id_to").AsDouble(), 0.0);
    r->OnValueChanged("icao_to", DataCont(""));
    EXPECT_FALSE(Disabled(r, "loc_id_to"));

    r->SetElementValue("icao_interim", DataCont("LSZH"), "");
    r->OnComboSelected("loc_id_interim", DataCont(3));
    EXPECT_TRUE(Disabled(r, "icao_interim"));
    EXPECT_TRUE(Disabled(r, "poi_id_interim"));
    EXPECT_EQ(Text(r, "icao_interim"), "");
    r->OnComboSelected("loc_id_interim", DataCont(0));
    r->OnComboSelected("poi_id_interim", DataCont(2));
    EXPECT_TRUE(Disabled(r, "loc_id_interim"));
    EXPECT_FALSE(Disabled(r, "poi_id_interim"));
    r->OnValueChanged("icao_interim", DataCont("LSZH"));
    EXPECT_TRUE(Disabled(r, "loc_id_interim"));
    EXPECT_TRUE(Disabled(r, "poi_id_interim"));
}

TEST_F(FboPages, SelectedJumpRouteWithoutLocationKeepsItsDestinationOpen) {
    Db().Insert(GAME_DATA, "ts_routes",
                {{"route_id", "2"},
                 {"fbo_id", "2"},
                 {"route_bez", "'Jump'"},
                 {"miss_type_id", "3"},
                 {"icao_from", "'EDDM'"},
                 {"icao_to", "'EDDM'"}});
    FBOSubView* page = Page();
    ASSERT_NE(page, nullptr);
    RouteSubView* r = Routes(page, 2);
    ASSERT_NE(r, nullptr);
    r->SelectListRow("route_list", 1, true);
    ASSERT_EQ(r->GetDBValue("route_id").GetInt(), 2);
    EXPECT_FALSE(Disabled(r, "icao_to"));
    EXPECT_TRUE(Disabled(r, "loc_id_to"));
    EXPECT_EQ(r->FindElement("overflight_gb")->caption, T(868));
}

TEST_F(FboPages, RouteValidationHighlightsAndWritesNothing) {
    FBOSubView* page = Page();
    ASSERT_NE(page, nullptr);
    RouteSubView* r = Routes(page, 2);
    ASSERT_NE(r, nullptr);
    const std::string before = Db().Dump(GAME_DATA);
    r->OnStandardButton(200);
    r->OnStandardButton(203);
    ASSERT_TRUE(WaitLoaded({r}));
    EXPECT_EQ(Db().Dump(GAME_DATA), before);
    for (const char* n : {"route_bez", "miss_type_id", "icao_to", "loc_id_to"})
        EXPECT_TRUE(Highlighted(r, n)) << n;

    // An unknown destination, or one at 0/0, is refused with a message.
    for (const char* to : {"XXXX", "lszz"}) {
        r->OnStandardButton(200);
        r->SetElementValue("route_bez", DataCont("Hop"), "");
        r->SetElementValue("miss_type_id", DataCont(1), "");
        r->SetElementValue("icao_to", DataCont(to), "");
        r->OnStandardButton(203);
        ASSERT_TRUE(WaitLoaded({r}));
        EXPECT_EQ(Asked().text, T(139)) << to;
        Answer(false);
    }
    EXPECT_EQ(Db().Dump(GAME_DATA), before);
}

TEST_F(FboPages, NewRouteIsActiveFromTheFboAndCleanedDestination) {
    FBOSubView* page = Page();
    ASSERT_NE(page, nullptr);
    RouteSubView* r = Routes(page, 2);
    ASSERT_NE(r, nullptr);
    r->OnStandardButton(200);
    r->SetElementValue("route_bez", DataCont("Sion hop"), "");
    r->SetElementValue("miss_type_id", DataCont(1), "");
    r->SetElementValue("active", DataCont(false), "");
    r->SetElementValue("icao_to", DataCont("ls gs\t"), "");
    r->OnStandardButton(203);
    ASSERT_TRUE(WaitLoaded({r}));
    EXPECT_EQ(Asked().id, 0u) << Asked().text;
    EXPECT_EQ(Sql("SELECT route_id || '|' || fbo_id || '|' || route_bez || '|' || miss_type_id || '|' || "
                  "icao_from || "
                  "'|' || icao_to || '|' || active || '|' || ap_type || '|' || loc_id_to || '|' || "
                  "icao_interim FROM "
                  "ts_routes WHERE route_id = 2"),
              "2|2|Sion hop|1|EDDM|LSGS|1|0|0|");
}

// A route the database refuses to store, new or changed, is told and
// stores nothing; the same press stores it afterwards.
TEST_F(FboPages, ARefusedRouteIsToldAndTheSamePressStoresItLater) {
    FBOSubView* page = Page();
    ASSERT_NE(page, nullptr);
    const struct {
        const char* name;
        int button;
        const char* trigger;
        const char* stored;
    } cases[] = {
        {"new", 203, "CREATE TRIGGER refuse BEFORE INSERT ON ts_routes BEGIN SELECT RAISE(ABORT, 'no'); END",
         "SELECT route_bez FROM ts_routes WHERE route_id = 2"},
        {"changed", 202, "CREATE TRIGGER refuse BEFORE UPDATE ON ts_routes BEGIN SELECT RAISE(ABORT, 'no'); END",
         "SELECT route_bez FROM ts_routes WHERE route_id = 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RouteSubView* r = Routes(page, 2);
        ASSERT_NE(r, nullptr);
        const auto fill = [&] {
            if (c.button == 203) {
                r->OnStandardButton(200);
            } else {
                r->SelectListRow("route_list", 0, true);
            }
            r->SetElementValue("route_bez", DataCont("Sion hop"), "");
            r->SetElementValue("miss_type_id", DataCont(1), "");
            r->SetElementValue("icao_to", DataCont("LSGS"), "");
            r->changed = true;  // as typing marks it
        };
        Db().Exec(GAME_DATA, c.trigger);
        const std::string before = Db().Dump(GAME_DATA);
        fill();
        r->OnStandardButton(c.button);
        EXPECT_EQ(Asked().title, T(1145));
        EXPECT_EQ(Asked().text, T(static_cast<int>(busy_notice::kNotStoredText)));
        EXPECT_EQ(Db().Dump(GAME_DATA), before);
        Answer(true);
        ASSERT_TRUE(WaitLoaded({r}));

        // Pressed again as the player does, without choosing or typing again.
        Db().Exec(GAME_DATA, "DROP TRIGGER refuse");
        EXPECT_EQ(r->GetElementValue("route_bez").GetString(), "Sion hop");
        r->OnStandardButton(c.button);
        ASSERT_TRUE(WaitLoaded({r}));
        EXPECT_EQ(Asked().title, "");
        EXPECT_EQ(Sql(c.stored), "Sion hop");
    }
}

TEST_F(FboPages, RouteIsDeletedOnlyAfterBoxThirty) {
    FBOSubView* page = Page();
    ASSERT_NE(page, nullptr);
    RouteSubView* r = Routes(page, 2);
    ASSERT_NE(r, nullptr);
    r->SelectListRow("route_list", 0, true);
    r->OnStandardButton(204);
    ASSERT_EQ(Asked().id, 30u);
    Answer(false);
    EXPECT_EQ(Sql("SELECT COUNT(*) FROM ts_routes"), "1");
    r->OnStandardButton(204);
    ASSERT_EQ(Asked().id, 30u);
    Answer(true);
    ASSERT_TRUE(WaitLoaded({r}));
    EXPECT_EQ(Sql("SELECT COUNT(*) FROM ts_routes"), "0");
    EXPECT_EQ(Asked().id, 0u);  // the toolkit's own question never comes
    EXPECT_TRUE(Ids(r, "route_id").empty());
}

// ---- connections ----

TEST_F(FboPages, ConnectionComboOffersTheAccountsUnconnectedFbos) {
    FBOSubView* page = Page();
    ASSERT_NE(page, nullptr);
    Select(page, 1);
    FBOJobConnections* c = page->Connections();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(Ids(c, "fbo_id"), (std::vector<int>{2}));
    // Neither itself, nor EDDM it is connected to, nor another account's.
    EXPECT_EQ(ComboValues(c, "fbo_id_to"), (std::vector<int>{3}));
    // Another FBO's page offers from its own point of view.
    Select(page, 3);
    EXPECT_TRUE(Ids(c, "fbo_id").empty());
    EXPECT_EQ(ComboValues(c, "fbo_id_to"), (std::vector<int>{1, 2}));
}

TEST_F(FboPages, ThirdConnectionAsksFirst) {
    Db().Insert(GAME_DATA, "ts_fbo", {{"fbo_id", "5"}, {"account_id", "1"}, {"icao", "'LSGS'"}});
    FBOSubView* page = Page();
    ASSERT_NE(page, nullptr);
    Select(page, 1);
    FBOJobConnections* c = page->Connections();
    ASSERT_NE(c, nullptr);
    c->SetElementValue("fbo_id_to", DataCont(5), "");
    c->OnButtonClicked("set_zuord");  // the second: written at once
    EXPECT_EQ(Sql("SELECT fbo_id_to FROM ts_fbo_connection WHERE fbo_id = 1 ORDER BY fbo_id_to"), "2,5");
    EXPECT_EQ(Asked().id, 90u);
    Answer(false);
    ASSERT_TRUE(WaitLoaded({c}));

    c->SetElementValue("fbo_id_to", DataCont(3), "");
    c->OnButtonClicked("set_zuord");
    ASSERT_EQ(Asked().id, 150u);
    Answer(false);
    EXPECT_EQ(Sql("SELECT COUNT(*) FROM ts_fbo_connection WHERE fbo_id = 1"), "2");
    c->OnButtonClicked("set_zuord");
    ASSERT_EQ(Asked().id, 150u);
    Answer(true);
    EXPECT_EQ(Sql("SELECT fbo_id_to FROM ts_fbo_connection WHERE fbo_id = 1 ORDER BY fbo_id_to"), "2,3,5");
    EXPECT_EQ(Asked().id, 90u);
    ASSERT_TRUE(WaitLoaded({c}));
    EXPECT_EQ(Ids(c, "fbo_id"), (std::vector<int>{2, 3, 5}));
}

TEST_F(FboPages, RemovingAConnectionDeletesItsMissionsOnly) {
    FBOSubView* page = Page();
    ASSERT_NE(page, nullptr);
    Select(page, 1);
    FBOJobConnections* c = page->Connections();
    ASSERT_NE(c, nullptr);
    c->SelectListRow("route_list", 0, true);
    c->OnButtonClicked("erase_zuord");
    EXPECT_EQ(Sql("SELECT fbo_id || '>' || fbo_id_to FROM ts_fbo_connection ORDER BY fbo_id"), "2>1,4>2");
    EXPECT_EQ(Sql("SELECT mission_id FROM tb_missions ORDER BY mission_id"), "1,3");
    EXPECT_EQ(Sql("SELECT mission_id FROM tb_missions_req ORDER BY mission_id"), "1,3");
    ASSERT_TRUE(WaitLoaded({c}));
    EXPECT_TRUE(Ids(c, "fbo_id").empty());
    EXPECT_EQ(ComboValues(c, "fbo_id_to"), (std::vector<int>{2, 3}));
}

// ---- mission types ----

TEST_F(FboPages, MissionTypesOfTheFourPlainCategoriesInThePlayersLanguage) {
    // Names in another language are not offered.
    for (int t = 1; t <= 5; ++t) {
        Db().Insert(GAME_DATA, "ts_mission_type_bez",
                    {{"miss_type_id", std::to_string(t)},
                     {"sprach_id", std::to_string(lang_ + 1)},
                     {"miss_type_bez", "'OTHER'"}});
    }
    FBOSubView* page = Page();
    ASSERT_NE(page, nullptr);
    Select(page, 2);
    FBOJobTypesSubView* t = page->JobTypes();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(Ids(t, "miss_type_id"), (std::vector<int>{1, 2, 3, 5}));
    EXPECT_TRUE(ComboValues(t, "miss_type_id").empty());

    Select(page, 1);
    std::vector<ComboRow> items;
    t->GetComboData("miss_type_id", items);
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[1].value, 2);
    EXPECT_EQ(items[1].text, "TYPE_2");
}

TEST_F(FboPages, MissionTypeIsSetOnceAndErased) {
    FBOSubView* page = Page();
    ASSERT_NE(page, nullptr);
    Select(page, 1);
    FBOJobTypesSubView* t = page->JobTypes();
    ASSERT_NE(t, nullptr);
    t->SetElementValue("miss_type_id", DataCont(0), "");
    t->OnButtonClicked("set_type");  // no type: nothing
    t->SetElementValue("miss_type_id", DataCont(5), "");
    t->OnButtonClicked("set_type");
    t->SetType(1, 5);  // present already: nothing
    EXPECT_EQ(Sql("SELECT miss_type_id FROM ts_fbo_type_zuord WHERE fbo_id = 1"), "5");
    ASSERT_TRUE(WaitLoaded({t}));
    EXPECT_EQ(Ids(t, "miss_type_id"), (std::vector<int>{5}));
    EXPECT_EQ(ComboValues(t, "miss_type_id"), (std::vector<int>{1, 2, 3}));

    // The selected assignment is removed.
    t->SelectListRow("type_list", 0, true);
    t->OnButtonClicked("erase_type");
    EXPECT_EQ(Sql("SELECT COUNT(*) FROM ts_fbo_type_zuord WHERE fbo_id = 1"), "0");
    ASSERT_TRUE(WaitLoaded({t}));
    EXPECT_EQ(ComboValues(t, "miss_type_id"), (std::vector<int>{1, 2, 3, 5}));
}

// A mission type's removal or assignment refused (a held database, a failing
// statement), the box closed, and the button pressed again without choosing
// again: it removes the type chosen in the list, or assigns the one chosen
// in the combo.
TEST_F(FboPages, ARefusedMissionTypePressPressedAgainActsOnTheChosenType) {
    FBOSubView* page = Page();
    ASSERT_NE(page, nullptr);
    Select(page, 2);
    FBOJobTypesSubView* t = page->JobTypes();
    ASSERT_NE(t, nullptr);
    const struct {
        const char* button;
        bool held;
        int chosen;
        const char* left;
    } cases[] = {
        {"erase_type", true, 3, "1,2,4,5,7"},
        {"erase_type", false, 2, "1,4,5,7"},
        {"set_type", true, 3, "1,3,4,5,7"},
        {"set_type", false, 2, "1,2,3,4,5,7"},
    };
    const auto types = [&] {
        return Sql("SELECT group_concat(miss_type_id) FROM (SELECT miss_type_id FROM ts_fbo_type_zuord "
                   "WHERE fbo_id = 2 ORDER BY miss_type_id)");
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.button << (c.held ? " held" : " failing"));
        ASSERT_TRUE(WaitLoaded({t}));
        if (std::string(c.button) == "erase_type") {
            // Not the first row.
            const std::vector<int> listed = Ids(t, "miss_type_id");
            const auto at = std::find(listed.begin(), listed.end(), c.chosen);
            ASSERT_NE(at, listed.end());
            ASSERT_NE(at, listed.begin());
            t->SelectListRow("type_list", static_cast<int>(at - listed.begin()), true);
        } else {
            t->SetElementValue("miss_type_id", DataCont(c.chosen), "");
        }
        const std::string before = types();
        if (c.held) {
            CppSQLite3DB::SetSimulatorThread(std::this_thread::get_id());
            testsupport::HeldWrite other(GAME_DATA);
            ASSERT_TRUE(other.Held());
            t->OnButtonClicked(c.button);
            CppSQLite3DB::SetSimulatorThread(std::thread::id());
        } else {
            Db().Exec(GAME_DATA, std::string("CREATE TRIGGER refuse BEFORE ") +
                                     (std::string(c.button) == "erase_type" ? "DELETE" : "INSERT") +
                                     " ON ts_fbo_type_zuord BEGIN SELECT RAISE(ABORT, 'no'); END");
            t->OnButtonClicked(c.button);
            Db().Exec(GAME_DATA, "DROP TRIGGER refuse");
        }
        EXPECT_EQ(Asked().title, T(1145));
        EXPECT_EQ(types(), before);
        Answer(true);
        ASSERT_TRUE(Settled(page));

        t->OnButtonClicked(c.button);
        EXPECT_EQ(Asked().title, "");
        EXPECT_EQ(types(), c.left);
    }
}

// The two buttons follow the mission generator, checked at most every 5 s;
// the list's icons come by category in their fixed order.
TEST_F(FboPages, MissionTypeButtonsFollowTheGeneratorAndTheIconsTheCategory) {
    FBOSubView* page = Page();
    ASSERT_NE(page, nullptr);
    Select(page, 1);
    FBOJobTypesSubView* t = page->JobTypes();
    ASSERT_NE(t, nullptr);
    struct PinnedClock {
        // Far past any reading the frames before took from the system clock.
        PinnedClock() { zclock::SetSteadyNsForTest(4'000'000'000'000'000'000LL); }
        ~PinnedClock() { zclock::UseSystemClocks(); }
    } clock;
    struct Generator {
        Generator() { G_WRAPPER::SetMissionGeneratorRunning(); }
        ~Generator() { G_WRAPPER::ClearMissionGeneratorRunning(); }
    };
    {
        Generator running;
        t->OnDraw({});
        EXPECT_TRUE(Disabled(t, "set_type"));
        EXPECT_TRUE(Disabled(t, "erase_type"));
    }
    zclock::AdvanceSteadyNsForTest(4'999'000'000LL);
    t->OnDraw({});
    EXPECT_TRUE(Disabled(t, "set_type"));  // not looked at again within 5 s
    zclock::AdvanceSteadyNsForTest(1'000'000LL);
    t->OnDraw({});
    EXPECT_FALSE(Disabled(t, "set_type"));
    EXPECT_FALSE(Disabled(t, "erase_type"));

    std::vector<texture_info> icons(1);
    ASSERT_TRUE(t->OnGetTextureData(0, icons, nullptr));
    std::vector<std::string> got;
    for (const texture_info& i : icons) {
        EXPECT_EQ(i.column, "mission_icon");
        EXPECT_EQ(i.flag1, 1);
        const std::string file = i.file;
        const std::string tex = global_get_textures_path();
        EXPECT_EQ(file.rfind(tex, 0), 0u) << file;
        got.push_back(std::to_string(i.key) + ":" + file.substr(tex.size()));
    }
    EXPECT_EQ(got, (std::vector<std::string>{"5:sight_icon.png", "1:pax_icon_small.png", "7:vip.png", "2:cargo.png",
                                             "8:pharma.png", "9:fragile.png", "3:parachute_icon.png",
                                             "4:parachute_icon.png"}));
}

}  // namespace
}  // namespace fbotest
