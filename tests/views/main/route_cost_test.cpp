// The route cost page of the main window: the queue's airports and
// distance, the estimate shown for a chosen aircraft, its caches, and the
// fees of the selected route.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>

#include "core/geo.h"
#include "database/statement_hook.h"
#include "game/aircraft_classes.h"
#include "game/airport_fees.h"
#include "game/aircraft_records.h"
#include "game/invoice_entry_points.h"
#include "game/payload_fuel.h"
#include "main_window_fixture.h"
#include "ui/colors.h"
#include "ui/element.h"
#include "ui/widgets/edit.h"
#include "views/main/contract_rules.h"
#include "views/main/route_cost_view.h"
#include "support/list_rows.h"

namespace {

using namespace mainwin;

class RouteCostTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        AddGeneratorTables();
        {
            DatabaseHandler handler;
            LocalDBData loc(LOC_DATA, true);
            handler.CreateTable(loc, table_def::ts_icao_fuel);
        }
        // Avgas at EDDF (airport id 1).
        Db().Insert(LOC_DATA, "ts_icao_fuel",
                    {{"icao_id", "1"}, {"avga_cost", "2.5"}, {"avga_vol", "100000"}, {"max_avga_vol", "100000"}});
        // A piston single that burns fuel.
        testsupport::AddPlaneRow(3, {{"max_seats", "4"}, {"max_weight", "2000"}, {"empty_weight", "1000"},
                                     {"engine_type", "10"}, {"engine_cnt", "1"}, {"max_fuel", "200"},
                                     {"prop_hp", "300"}, {"sfc_prop", "0.5"}, {"cruise_speed", "150"}});
        // Every airport here is of size 0: start fee 60, emission 10 per
        // tonne, parking 7, 4 per passenger.
        int id = 1;
        for (auto [type, amount] : {std::pair{1, 60.0}, {3, 10.0}, {4, 7.0}, {5, 4.0}}) {
            Db().Insert(GAME_DATA, "ts_airport_cost",
                        {{"apc_id", std::to_string(id++)}, {"cost_type", std::to_string(type)}, {"from_mtom", "0"},
                         {"to_mtom", "100000"}, {"apc_sum", std::to_string(amount)}});
        }
    }
    void TearDown() override {
        dbhook::SetStatementHook({});
        MainWindowTest::TearDown();
    }
    // A queued mission of account 1.
    void Queued(int id, const std::string& from, double latFrom, const std::string& to, double latTo,
                std::map<std::string, std::string> v = {}) {
        v["icao_from"] = "'" + from + "'";
        v["icao_to"] = "'" + to + "'";
        v["lat_from"] = std::to_string(latFrom);
        v["lon_from"] = "8.0";
        v["lat_to"] = std::to_string(latTo);
        v["lon_to"] = "8.0";
        v.emplace("status", "2");
        if (from == "EDDF") v["icao_id_from"] = "1";
        Offer(id, v);
    }
    ContractsRouteDetailsSubView* CostPage() {
        Open();
        win_->SelectTabPage("main_tab", 1);
        win_->SelectTabPage("contract_tab", 2);
        Frame();
        ContractsRouteDetailsSubView* page = win_->RouteCostView();
        EXPECT_NE(page, nullptr);
        if (page) EXPECT_TRUE(WaitLoaded({page, win_}));
        return page;
    }
    static std::string Money(double v) { return FormatElementValue(DataCont(v), "[waeh]").GetString(); }
    static std::string Shown(XWindow* w, const char* n) { return w->GetElementValue(n).GetString(); }
    // The colour of a result field: "green", "red" or "other".
    static std::string Tint(XWindow* w, const char* n) {
        auto* e = dynamic_cast<XEdit*>(w->FindElement(n));
        if (!e || !e->customText) return "other";
        const Int_COLOR& c = e->textColor;
        if (c.red == 0 && c.green == 185 && c.blue == 0) return "green";
        if (c.red == 200 && c.green == 0 && c.blue == 0) return "red";
        return "other";
    }
};

TEST_F(RouteCostTest, AirportsInQueueOrderAndTheDistanceThroughThem) {
    Queued(1, "AAAA", 47.0, "CCCC", 49.0);
    Queued(2, "BBBB", 48.0, "AAAA", 47.0);
    Queued(3, "DONE", 10.0, "XXXX", 11.0, {{"status", "20"}});
    ContractsRouteDetailsSubView* page = CostPage();
    ASSERT_NE(page, nullptr);
    std::vector<FBOListEntry> airports;
    page->GetIcaos(airports);
    std::vector<std::string> icaos;
    for (const FBOListEntry& a : airports) icaos.push_back(a.icao);
    EXPECT_EQ(icaos, (std::vector<std::string>{"AAAA", "BBBB", "CCCC"}));
    // The page's list shows the queued missions, the flown one not.
    auto* list = dynamic_cast<XList*>(page->FindElement("contr_cost_queue_list"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(testsupport::ShownListRows(list),
              (std::vector<std::string>{"0,00 | AAAA | CCCC | 0 | 0 | 0", "0,00 | BBBB | AAAA | 0 | 0 | 0"}));
    EXPECT_DOUBLE_EQ(page->CalcDistance(airports),
                     global_get_distance(47, 8, 48, 8) + global_get_distance(48, 8, 49, 8));
    // A step from latitude or longitude 0 adds nothing.
    airports[1].lat = 0.0;
    EXPECT_DOUBLE_EQ(page->CalcDistance(airports), global_get_distance(47, 8, 0, 8));
}

TEST_F(RouteCostTest, EstimateOnThePageMatchesTheHandCalculation) {
    Queued(1, "EDDF", 50.0, "LSZB", 47.0, {{"amount", "9000"}, {"passangers", "6"}});
    Queued(2, "LSZB", 47.0, "EDDF", 50.0, {{"amount", "1000"}, {"passangers", "4"}});
    // Listed nowhere on the page but part of the estimate.
    Queued(3, "LSZB", 47.0, "LSGS", 46.2, {{"miss_type_id", "13"}});
    ContractsRouteDetailsSubView* page = CostPage();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->GetDBRows()->size(), 2u);
    // The load estimated the queue for the simulator's aircraft already.
    EXPECT_EQ(Shown(page, "contr_sum"), Money(10000.0));
    EXPECT_EQ(page->GetElementValue("plane_id").GetInt(), 1);

    // The aircraft of 2000 kg at three airports of size 0, 10 passengers.
    AircraftData ac;
    G_WRAPPER::GetAirplaneData(3, ac, false);
    const double km = global_get_distance(50, 8, 47, 8) + global_get_distance(47, 8, 46.2, 8);
    const double m0 = G_WRAPPER::CalcFlightTime(ac, km);
    const double m = m0 + m0 * 0.30000001192092896;
    const double kg = m / 60.0 * G_WRAPPER::CalcEngineValue(ac);
    double d1 = 0.0, d2 = 0.0;
    const double fuel = G_WRAPPER::GetFuelCost(ac, true, m, kg, "EDDF", 1, &d1, &d2);
    ASSERT_GT(kg, 0.0);
    ASSERT_GT(fuel, 0.0);
    const double charter = G_WRAPPER::CalcCharterCost(ac, m);
    // EDDF is an own FBO (not the main one): a quarter off its fees.
    const double eddfFees = 60.0 + 20.0 + 7.0 + 4.0;
    const double r = eddfFees * 0.25;
    const double cost = charter + 3 * 20.0 + 3 * 40.0 + (fuel + 3 * 60.0 - (d1 + r + d2));
    const double gross = 10000.0 - cost;

    page->CalcRouteCosts(3);
    EXPECT_EQ(Shown(page, "contr_sum"), Money(10000.0));
    EXPECT_EQ(Shown(page, "start_fee"), Money(180.0));
    EXPECT_EQ(Shown(page, "emission_fee"), Money(60.0));
    EXPECT_EQ(Shown(page, "pax_fee"), Money(120.0));
    EXPECT_EQ(Shown(page, "rabatt"), Money(r));
    EXPECT_EQ(Shown(page, "charter_sum"), Money(charter));
    EXPECT_EQ(Shown(page, "fuel_cost"), Money(fuel));
    EXPECT_EQ(Shown(page, "sum_cost"), Money(cost));
    EXPECT_EQ(Shown(page, "sum_income_brut"), Money(gross));
    EXPECT_EQ(Shown(page, "flight_time"), contracts::FlightTimeText(static_cast<int32_t>(m)).c_str());
    EXPECT_EQ(Shown(page, "fuel_sum"), DataCont(kg).GetText(2) + " KG");
    EXPECT_EQ(Shown(page, "bonus"), Money(0.0));
    EXPECT_EQ(Shown(page, "parking_fee"), "");
    // A profit shows green.
    EXPECT_EQ(Tint(page, "sum_income_brut") + " " + Tint(page, "sum_income_net"), "green green");

    // A loss: no tax, the net is the gross, shown red.
    Db().Exec(GAME_DATA, "UPDATE tb_missions SET amount = 0");
    page->CalcRouteCosts(3);
    EXPECT_EQ(Shown(page, "tax_sum"), Money(0.0));
    EXPECT_EQ(Shown(page, "sum_income_net"), Money(-cost));
    EXPECT_EQ(Tint(page, "sum_income_brut") + " " + Tint(page, "sum_income_net"), "red red");
}

TEST_F(RouteCostTest, FeesAndAircraftAreLookedUpOncePerView) {
    Queued(1, "EDDF", 50.0, "LSZB", 47.0, {{"amount", "900"}});
    ContractsRouteDetailsSubView* page = CostPage();
    ASSERT_NE(page, nullptr);
    std::atomic<int> feeReads{0}, planeReads{0};
    dbhook::SetStatementHook([&](const std::string& sql) {
        if (sql.find("ts_airport_cost") != std::string::npos) ++feeReads;
        if (sql.find("FROM ts_planes") != std::string::npos) ++planeReads;
    });
    page->CalcRouteCosts(2);
    EXPECT_EQ(feeReads.load(), 2);
    EXPECT_GT(planeReads.load(), 0);
    feeReads = 0;
    planeReads = 0;
    page->CalcRouteCosts(2);
    EXPECT_EQ(feeReads.load(), 0);
    EXPECT_EQ(planeReads.load(), 0);
    dbhook::SetStatementHook({});

    // An aircraft the table does not know changes nothing on the page.
    const std::string before = Shown(page, "sum_cost");
    page->CalcRouteCosts(99);
    EXPECT_EQ(Shown(page, "sum_cost"), before);
}

TEST_F(RouteCostTest, AircraftComboOffersFreePlanesAndALoadGoesBackToTheSimulatorsOne) {
    Queued(1, "EDDF", 50.0, "LSZB", 47.0, {{"amount", "900"}});
    Db().Exec(GAME_DATA, "UPDATE ts_planes SET gesperrt = 1 WHERE plane_id = 2");
    ContractsRouteDetailsSubView* page = CostPage();
    ASSERT_NE(page, nullptr);
    auto offered = [&] {
        std::vector<ComboRow> rows;
        EXPECT_TRUE(page->OnGetComboData(77, rows));
        std::vector<int> ids;
        for (const ComboRow& r : rows) ids.push_back(r.value);
        return ids;
    };
    std::vector<int> ids = offered();
    EXPECT_NE(std::find(ids.begin(), ids.end(), 3), ids.end());
    EXPECT_EQ(std::find(ids.begin(), ids.end(), 2), ids.end());  // locked
    Db().Exec(GAME_DATA, "UPDATE ts_planes SET ignore = 1 WHERE plane_id = 3");
    ids = offered();
    EXPECT_EQ(std::find(ids.begin(), ids.end(), 3), ids.end());  // ignored

    // A pick recomputes at once; the next load is the simulator's aircraft's.
    const std::string simulators = Shown(page, "charter_sum");
    page->SetElementValue("plane_id", DataCont(3), "");
    page->OnComboSelected("plane_id", DataCont(3));
    EXPECT_NE(Shown(page, "charter_sum"), simulators);
    page->LoadDBData(false, true);
    ASSERT_TRUE(WaitLoaded({page}));
    EXPECT_EQ(page->GetElementValue("plane_id").GetInt(), 1);
    EXPECT_EQ(Shown(page, "charter_sum"), simulators);
}

TEST_F(RouteCostTest, FeeViewShowsTheSelectedRoutesAirports) {
    Queued(1, "EDDF", 50.0, "LSZB", 47.0, {{"passangers", "3"}});
    Queued(2, "EDDF", 50.0, "LSZB", 47.0, {{"passangers", "2"}});
    ContractsRouteDetailsSubView* page = CostPage();
    ASSERT_NE(page, nullptr);
    AirportFeeSV* fees = page->FeeView();
    ASSERT_NE(fees, nullptr);
    page->OnSelectionChanged(0);
    ASSERT_TRUE(WaitFor([&] { return !Shown(fees, "icao_from").empty(); }, {fees}));
    EXPECT_EQ(Shown(fees, "icao_from"), "EDDF");
    EXPECT_EQ(Shown(fees, "icao_to"), "LSZB");
    EXPECT_EQ(Shown(fees, "start_fee1"), Money(60.0));
    EXPECT_EQ(Shown(fees, "emission_fee2"), Money(20.0));
    // The group's five passengers at both airports.
    EXPECT_EQ(Shown(fees, "pax_fee1"), Money(20.0));
    EXPECT_EQ(Shown(fees, "pax_fee2"), Money(20.0));
    EXPECT_EQ(Shown(fees, "rabatt1"), Money((60.0 + 20.0 + 7.0 + 4.0) * 0.25));
    EXPECT_EQ(Shown(fees, "rabatt2"), Money(0.0));
    EXPECT_EQ(Shown(fees, "parking_fee1"), "");
    // A discount shows green; none (0.0) in the default colour.
    auto* discount1 = dynamic_cast<XEdit*>(fees->FindElement("rabatt1"));
    auto* discount2 = dynamic_cast<XEdit*>(fees->FindElement("rabatt2"));
    ASSERT_NE(discount1, nullptr);
    ASSERT_NE(discount2, nullptr);
    EXPECT_TRUE(discount1->customText);
    const Int_COLOR green = GetColorGreen();
    EXPECT_EQ(discount1->textColor.red, green.red);
    EXPECT_EQ(discount1->textColor.green, green.green);
    EXPECT_EQ(discount1->textColor.blue, green.blue);
    EXPECT_FALSE(discount2->customText);

    // No open mission from the departure any more: the fields keep the
    // values of the route shown before.
    Db().Exec(GAME_DATA, "DELETE FROM tb_missions");
    fees->LoadDBData(false, true);
    ASSERT_TRUE(WaitLoaded({fees}));
    EXPECT_EQ(fees->GetDBRows() ? fees->GetDBRows()->size() : 0u, 0u);
    EXPECT_EQ(Shown(fees, "icao_to"), "LSZB");
    EXPECT_EQ(Shown(fees, "start_fee1"), Money(60.0));
    EXPECT_EQ(Shown(fees, "pax_fee2"), Money(20.0));
}

// The fee view shows the route selected on the page, not the first route
// from its departure, also when the selection changes during its read.
TEST_F(RouteCostTest, FeeViewFollowsTheSelectedRouteOfItsDeparture) {
    Queued(1, "EDDF", 50.0, "LSZB", 47.0, {{"passangers", "3"}});
    Queued(2, "EDDF", 50.0, "EDDM", 48.35, {{"passangers", "1"}});
    ContractsRouteDetailsSubView* page = CostPage();
    ASSERT_NE(page, nullptr);
    AirportFeeSV* fees = page->FeeView();
    ASSERT_NE(fees, nullptr);
    const std::vector<DBRow>* rows = page->GetDBRows();
    ASSERT_TRUE(rows && rows->size() == 2u);
    int lszb = -1;
    for (size_t i = 0; i < rows->size(); ++i)
        if (FindCell((*rows)[i], "icao_to")->value.GetText(0) == "LSZB") lszb = static_cast<int>(i);
    ASSERT_GE(lszb, 0);
    for (const int first : {lszb, 1 - lszb}) {
        SCOPED_TRACE(first);
        page->SelectRecord(first, true);
        page->SelectRecord(lszb, true);
        ASSERT_TRUE(WaitLoaded({fees}));
        EXPECT_EQ(Shown(fees, "icao_to"), "LSZB");
        EXPECT_EQ(Shown(fees, "pax_fee2"), Money(12.0)) << "three passengers";
        EXPECT_EQ(fees->GetDBValue("icao_to").GetText(0), "LSZB");
    }
}

}  // namespace
