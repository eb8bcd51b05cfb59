// The contract list of a map's route line, opened over the main window's
// contract page: its filter, quoted names, the direction switch, the
// payload on the weight indicator and queueing.
#include <gtest/gtest.h>

#include "main_window_fixture.h"
#include "ui/layouts/layout_rows.h"
#include "ui/registry.h"
#include "ui/widgets/load_bar.h"
#include "views/tablet/map_contr_view.h"
#include "support/list_rows.h"

namespace {

using namespace mainwin;

route Route(int kind, const char* from, const char* to, bool twoWay = false) {
    route r;
    r.kind = kind;
    r.from_text = from;
    r.to_text = to;
    r.two_way = twoWay;
    return r;
}

// A page with the three filters a contract map offers.
class FilterPage : public XWindow {
public:
    explicit FilterPage(WindowDesc rec) : XWindow(rec, true, true, true, false) {
        CreateElements(Int_RECT(0, 600, 800, 0), table_, nullptr, 0, false);
    }

private:
    ElementDesc table_[4] = {
        layouts::Row("miss_gen_type", ELEM_EDIT, 1, 0, 0, 0, 0, 50, 25, 0, 0, layouts::F_NONE, ALIGN_LEFT, "", 0),
        layouts::Row("dist_bracket_to_find", ELEM_EDIT, 2, 0, 0, 0, 30, 50, 25, 0, 0, layouts::F_NONE, ALIGN_LEFT, "", 0),
        layouts::Row("weight_bracket_to_find", ELEM_EDIT, 3, 0, 0, 0, 60, 50, 25, 0, 0, layouts::F_NONE, ALIGN_LEFT, "", 0),
        layouts::EndRow(),
    };
};

class MapContrViewTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        RegisterMapContrView([](XWindow* owner, Int_RECT area, const route& r) -> XSubView* {
            return new XMapContrView(owner, area, r);
        });
    }
    XMapContrView* OpenList(XWindow* opener, const route& r) {
        opener->OpenMapContrView("MapContrView", opener, Int_RECT(200, 500, 0, 0), r);
        return dynamic_cast<XMapContrView*>(opener->TopLevel()->MapContrView());
    }
    static std::vector<int> Ids(XWindow* w) {
        std::vector<int> ids;
        if (std::vector<DBRow>* rows = w->GetDBRows())
            for (const DBRow& r : *rows) ids.push_back(FindCell(r, "mission_id")->value.GetInt());
        return ids;
    }
    // The list page of the main window with its rows read.
    ContractsSubView* ListPage() {
        Open();
        win_->SelectTabPage("map_switch_tab", 2);
        Frame();
        ContractsSubView* list = win_->ContractList();
        EXPECT_NE(list, nullptr);
        EXPECT_TRUE(WaitLoaded({list, win_}));
        return list;
    }
};

TEST_F(MapContrViewTest, WhereByRouteKindAircraftAndBrackets) {
    struct Case {
        const char* name;
        int kind;
        bool heli, vip;
        int gen, dist, weight;
        std::string where;
    };
    const std::string base = "WHERE tb_missions.status = 1 ";
    const std::vector<Case> cases = {
        {"airports", 7, false, false, 1, 0, 0,
         base + " AND tb_missions.is_heli = 0 AND tb_missions.is_vip = 0 AND icao_from = ? AND icao_to = ?"},
        {"waypoint", 4, true, true, 1, 0, 0,
         base + " AND tb_missions.is_heli = 1 AND tb_missions.is_vip = 1 AND icao_from = ? AND "
                "tb_missions.mission_id IN (SELECT mission_id FROM tb_missions_req WHERE wayp_name = ?)"},
        {"crop field", 9, false, false, 1, 0, 0, ""},
        {"airline", 11, false, false, 1, 0, 0, ""},
        {"brackets", 8, false, false, 1, 2, 3,
         base + " AND tb_missions.is_heli = 0 AND tb_missions.is_vip = 0 AND icao_from = ? AND icao_to = ? AND "
                "(tb_missions.dist_bracket = 2 OR tb_missions.dist_bracket = 0) AND (tb_missions.weight_bracket = 3 "
                "OR tb_missions.weight_bracket = 0)"},
        {"distance bracket 0", 8, false, false, 1, 0, 3,
         base + " AND tb_missions.is_heli = 0 AND tb_missions.is_vip = 0 AND icao_from = ? AND icao_to = ? AND "
                "(tb_missions.weight_bracket = 3 OR tb_missions.weight_bracket = 0)"},
        {"generation type 3", 8, false, false, 3, 2, 3,
         base + " AND tb_missions.is_heli = 0 AND tb_missions.is_vip = 0 AND icao_from = ? AND icao_to = ?"},
    };
    WindowDesc rec = MainDesc();
    rec.name = "Filters";
    FilterPage page(rec);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        page.SetElementValue("miss_gen_type", DataCont(c.gen), "");
        page.SetElementValue("dist_bracket_to_find", DataCont(c.dist), "");
        page.SetElementValue("weight_bracket_to_find", DataCont(c.weight), "");
        AircraftData a = G_WRAPPER::GetActAirplane();
        a.is_heli = c.heli;
        a.fast_small_cabin = c.vip;
        global_game_aircraft() = a;
        XMapContrView view(&page, Int_RECT(10, 500, 0, 0), Route(c.kind, "EDDF", "St. Mary's"));
        XString select, from, where = "WHERE tb_missions.status = 1 ", order, group;
        DataContList params;
        view.OnGetDBWhere(select, from, where, order, group, params);
        if (!c.where.empty()) EXPECT_EQ(where, c.where);
        EXPECT_NE(where.find(c.kind == 4 || c.kind == 9 || c.kind == 11 ? "wayp_name = ?" : "icao_to = ?"),
                  std::string::npos);
        ASSERT_EQ(params.GetCount(), 2u);
        EXPECT_EQ(params.GetValue(0).GetString(), "EDDF");
        EXPECT_EQ(params.GetValue(1).GetString(), "St. Mary's") << "bound, never part of the statement";
        EXPECT_EQ(where.find('\''), std::string::npos);
    }
}

TEST_F(MapContrViewTest, ListsSwitchesShowsThePayloadAndQueues) {
    Offer(1, {{"passangers", "2"}, {"passangers_weight", "300"}, {"cargo_weight", "100"}});
    Offer(2, {{"passangers", "1"}});
    Offer(3, {{"icao_from", "'EDDS'"}, {"icao_to", "'EDDF'"}});
    Offer(4, {{"icao_to", "'EDDK'"}});
    Offer(5, {{"status", "2"}});
    Offer(6, {{"account_id", "2"}});
    // A waypoint with a quote in its name.
    Offer(7, {{"icao_to", "'EDDK'"}});
    Db().Insert(GAME_DATA, "tb_missions_req",
                {{"req_id", "1"}, {"mission_id", "7"}, {"req_type_id", "6"}, {"wayp_name", "'St. Mary''s'"}});
    ContractsSubView* page = ListPage();
    ASSERT_NE(page, nullptr);

    XMapContrView* view = OpenList(page, Route(7, "EDDF", "EDDS", true));
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(WaitLoaded({view}));
    EXPECT_EQ(Ids(view), (std::vector<int>{1, 2}));
    auto* list = dynamic_cast<XList*>(view->FindElement("contract_list"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(testsupport::ShownListRows(list),
              (std::vector<std::string>{"EDDF - EDDS\nTYPE_1 | 0,00 | 2 | 400", "EDDF - EDDS\nTYPE_1 | 0,00 | 1 | 0"}));
    EXPECT_TRUE(view->FindElement("switch_direction")->visible);
    view->OnButtonClicked("switch_direction");
    ASSERT_TRUE(WaitLoaded({view}));
    EXPECT_EQ(Ids(view), (std::vector<int>{3}));
    // Pressed twice before a read ends: the list follows the dialog's direction.
    view->OnButtonClicked("switch_direction");
    view->OnButtonClicked("switch_direction");
    ASSERT_TRUE(WaitLoaded({view}));
    EXPECT_EQ(Ids(view), (std::vector<int>{3}));
    view->OnButtonClicked("switch_direction");
    ASSERT_TRUE(WaitLoaded({view}));
    EXPECT_EQ(Ids(view), (std::vector<int>{1, 2}));

    // The selection's payload on the queue panel; queueing one of two
    // reloads the list.
    ContractsQueuePosSV* pos = win_->QueuePositions();
    ASSERT_NE(pos, nullptr);
    auto* bar = dynamic_cast<XLoadBar*>(pos->FindElement("weight_indicator"));
    ASSERT_NE(bar, nullptr);
    bar->SetLoadValue(DataCont(0.0), "", false);
    view->SelectListRow("contract_list", 0, true);
    // Contract 1: two passengers, 300 kg of them and 100 kg of cargo.
    double pax = 0.0, cargo = 0.0;
    const double queued = pos->GetActMissionWeight(&pax, &cargo);
    const AircraftData plane = G_WRAPPER::GetActAirplane();
    ASSERT_GT(plane.max_weight, 0.0f);
    EXPECT_DOUBLE_EQ(bar->secondValue,
                     (G_WRAPPER::GetActFuel() + queued + plane.empty_weight + 400.0) / (plane.max_weight / 100.0))
        << "the payload previewed, not the passenger count";
    view->OnButtonClicked("queue_mission");
    EXPECT_EQ(Status(1), "2");
    ASSERT_TRUE(WaitLoaded({view}));
    EXPECT_EQ(win_->MapContrView(), view);
    EXPECT_EQ(Ids(view), (std::vector<int>{2}));
    view->SelectListRow("contract_list", 0, true);
    view->OnButtonClicked("queue_mission");
    EXPECT_EQ(Status(2), "2");
    EXPECT_EQ(win_->MapContrView(), nullptr) << "the last row queued closes the list";
    EXPECT_EQ(bar->secondValue, 0.0) << "closing resets the preview";

    // A waypoint route lists by the waypoint's name, quote and all; no
    // two-way mark hides the switch.
    view = OpenList(page, Route(4, "EDDF", "St. Mary's"));
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(WaitLoaded({view}));
    EXPECT_EQ(Ids(view), (std::vector<int>{7}));
    EXPECT_FALSE(view->FindElement("switch_direction")->visible);
    view->CloseNow();
}

}  // namespace
