// The queue panel of the main window over two departure airports: the list
// of airports, the missions and requirements of the selected one, the
// preset airport, the red rows of the current airport and the fuel watch.
#include <mutex>

#include "core/clock.h"
#include "database/statement_hook.h"
#include "game/nearby_locations.h"
#include "main_window_fixture.h"
#include "ui/widgets/list.h"
#include "support/list_rows.h"

namespace mainwin {
namespace {

// The fuel on board, as the simulator reports it.
struct FuelShell : missiontest::MissionShell {
    float CheckFuelData(float& total, std::vector<float>& tanks) override {
        total = fuel;
        tanks.assign(1, fuel);
        return fuel;
    }
    float fuel = 0.0f;
};

class QueuePages : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        // EDDF: two queued (1 and 2, 2 already started), an offer and a done
        // one; EDDM: one queued; another account's queued one at EDDM.
        Offer(1, {{"status", "2"}, {"passangers_weight", "100"}, {"cargo_weight", "50"}});
        Offer(3, {{"status", "2"}, {"icao_from", "'EDDM'"}, {"fbo_id", "2"}, {"cargo_weight", "300"}});
        Offer(2, {{"status", "5"}, {"passangers_weight", "200"}});
        Offer(4, {});
        Offer(5, {{"status", "20"}});
        Offer(6, {{"status", "2"}, {"icao_from", "'EDDM'"}, {"account_id", "2"}});
        Db().Insert(GAME_DATA, "ts_req_type_bez",
                    {{"req_type_id", "1"}, {"sprach_id", std::to_string(lang_)}, {"req_type_bez", "'ALTITUDE'"}});
        int req = 1;
        for (const auto& [mission, waypoint] :
             std::vector<std::pair<int, std::string>>{{2, "WP2"}, {3, "WP3"}, {1, "WP1"}, {4, "WP4"}, {6, "WP6"}})
            Db().Insert(GAME_DATA, "tb_missions_req",
                        {{"req_id", std::to_string(req++)}, {"mission_id", std::to_string(mission)},
                         {"req_type_id", "1"}, {"wayp_name", "'" + waypoint + "'"}});
        airport_location here;
        here.icao_nr = "EDDF";
        G_WRAPPER::SetCurrentAirport(here);
        InstallShellStandIn(&shell_);
    }
    void TearDown() override {
        InstallShellStandIn(&Db().shell);
        MainWindowTest::TearDown();
    }
    static std::vector<std::string> Column(XWindow* w, const char* column) {
        std::vector<std::string> values;
        std::vector<DBRow>* rows = w->GetDBRows();
        if (!rows) return values;
        for (const DBRow& r : *rows) values.push_back(FindCell(r, column)->value.GetPlainText());
        return values;
    }
    // Opens the window and waits for the three lists.
    void OpenLoaded() {
        Open();
        queue_ = win_->QueueView();
        pos_ = win_->QueuePositions();
        req_ = queue_ ? queue_->requirements : nullptr;
        ASSERT_NE(pos_, nullptr);
        ASSERT_NE(req_, nullptr);
        ASSERT_TRUE(WaitLoaded({win_, queue_, pos_, req_}));
    }
    bool Shows(const std::string& icao) {
        return WaitFor(
            [&] {
                return queue_->GetDBValue("icao_from").GetString() == icao &&
                       Column(pos_, "icao_from") == std::vector<std::string>(Column(pos_, "icao_from").size(), icao) &&
                       !Column(pos_, "icao_from").empty();
            },
            {win_, queue_, pos_, req_});
    }
    void Select(int row) {
        queue_->SelectListRow("contr_route_list", row, true);
        ASSERT_TRUE(WaitLoaded({queue_, pos_, req_}));
    }

    FuelShell shell_;
    ContractsQueueRoutesSV* queue_ = nullptr;
    ContractsQueuePosSV* pos_ = nullptr;
    RequirementPosSV* req_ = nullptr;
};

TEST_F(QueuePages, EachAirportShowsItsMissionsAndRequirements) {
    OpenLoaded();
    // The queued departures of account 1, in the database's order.
    EXPECT_EQ(Column(queue_, "icao_from"), (std::vector<std::string>{"EDDF", "EDDM"}));
    struct Case {
        int row;
        const char* icao;
        std::vector<std::string> missions;
        std::vector<std::string> waypoints;  // by mission
        double pax, cargo;
        std::vector<std::vector<std::string>> shown;  // the departures, the missions, the requirements
    };
    const Case cases[] = {
        {1, "EDDM", {"3"}, {"WP3"}, 0.0, 300.0,
         {{"EDDF", "EDDM"}, {"EDDS | TYPE_1 | 0 | 300 | 0,00 | 0,00"}, {"ALTITUDE | 0,00 | WP3 | 0,00 | 0,00"}}},
        {0, "EDDF", {"1", "2"}, {"WP1", "WP2"}, 300.0, 50.0,
         {{"EDDF", "EDDM"},
          {"EDDS | TYPE_1 | 0 | 150 | 0,00 | 0,00", "EDDS | TYPE_1 | 0 | 200 | 0,00 | 0,00"},
          {"ALTITUDE | 0,00 | WP1 | 0,00 | 0,00", "ALTITUDE | 0,00 | WP2 | 0,00 | 0,00"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.icao);
        Select(c.row);
        EXPECT_EQ(queue_->GetDBValue("icao_from").GetString(), c.icao);
        EXPECT_EQ(Column(pos_, "mission_id"), c.missions);
        EXPECT_EQ(Column(req_, "wayp_name"), c.waypoints);
        EXPECT_EQ(Column(req_, "req_type_bez"), std::vector<std::string>(c.waypoints.size(), "ALTITUDE"));
        EXPECT_DOUBLE_EQ(pos_->GetElementValue("info_pax").AsDouble(), c.pax);
        EXPECT_DOUBLE_EQ(pos_->GetElementValue("info_cargo").AsDouble(), c.cargo);
        // The three lists as the player reads them.
        struct Shown {
            XWindow* view;
            const char* list;
            int queuePage;  // the page of the queue's tab that shows it
        };
        const Shown lists[] = {
            {queue_, "contr_route_list", 1}, {pos_, "contr_queue_list", 1}, {req_, "requirement_list", 2}};
        std::vector<std::vector<std::string>> shown;
        for (const Shown& l : lists) {
            queue_->SelectTabPage("queue_tab", l.queuePage);
            auto* list = dynamic_cast<XList*>(l.view->FindElement(l.list));
            ASSERT_NE(list, nullptr) << l.list;
            shown.push_back(testsupport::ShownListRows(list));
        }
        queue_->SelectTabPage("queue_tab", 1);
        EXPECT_EQ(shown, c.shown);
    }
}

// The started mission of the current airport is red; none at another one.
TEST_F(QueuePages, StartedMissionsOfTheCurrentAirportAreRed) {
    OpenLoaded();
    auto* list = dynamic_cast<XList*>(pos_->FindElement("contr_queue_list"));
    ASSERT_NE(list, nullptr);
    const struct {
        int row;
        std::vector<int> red;
    } cases[] = {{0, {2}}, {1, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        Select(c.row);
        Frame();
        const std::vector<std::string> ids = Column(pos_, "mission_id");
        ASSERT_EQ(list->RowCount(), static_cast<int>(ids.size()));
        std::vector<int> red;
        for (int r = 0; r < list->RowCount(); ++r) {
            Int_COLOR colour;
            if (list->CellColour(r, 0, colour) &&
                colour.red * 65536 + colour.green * 256 + colour.blue == 150 * 65536 + 24 * 256 + 24)
                red.push_back(std::stoi(ids[static_cast<size_t>(r)]));
        }
        EXPECT_EQ(red, c.red);
    }
}

// A preset airport is selected in the list after every load; the positions
// take it once, then follow the selection.
TEST_F(QueuePages, PresetAirportIsSelectedAndAppliedOnce) {
    OpenLoaded();
    win_->ReloadSubViews(true, "EDDM", 0, false);
    ASSERT_TRUE(Shows("EDDM"));
    EXPECT_EQ(Column(pos_, "mission_id"), (std::vector<std::string>{"3"}));
    EXPECT_FALSE(pos_->presetPending);

    Select(0);
    EXPECT_EQ(Column(pos_, "mission_id"), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(Column(req_, "wayp_name"), (std::vector<std::string>{"WP1", "WP2"}));
    // A later reload of the queue selects the stored airport again.
    win_->ReloadSubViews(false, "", 0, false);
    ASSERT_TRUE(Shows("EDDM"));

    // An airport no longer in the queue falls back to the first row.
    win_->ReloadSubViews(true, "LOWW", 0, false);
    ASSERT_TRUE(WaitFor([&] { return queue_->GetDBValue("icao_from").GetString() == "EDDF"; },
                        {win_, queue_, pos_, req_}));
    Select(0);
    EXPECT_EQ(Column(pos_, "mission_id"), (std::vector<std::string>{"1", "2"}));
}

// Every 5 s the page reads the fuel; a change refreshes the summary.
TEST_F(QueuePages, FuelIsWatchedEveryFiveSeconds) {
    shell_.fuel = 120.0f;
    OpenLoaded();
    Select(0);
    EXPECT_DOUBLE_EQ(pos_->GetElementValue("info_fuel").AsDouble(), 120.0);
    AdvanceClock(5.0);
    Frame();
    shell_.fuel = 80.0f;
    AdvanceClock(4.0);
    Frame();
    EXPECT_DOUBLE_EQ(pos_->GetElementValue("info_fuel").AsDouble(), 120.0) << "checked before 5 s";
    AdvanceClock(1.0);
    Frame();
    EXPECT_DOUBLE_EQ(pos_->GetElementValue("info_fuel").AsDouble(), 80.0);
    const double total = 1000.0 + 80.0 + 300.0 + 50.0 + G_WRAPPER::GetPilotWeight();
    EXPECT_DOUBLE_EQ(pos_->GetElementValue("weight_indicator").GetDouble(), total / 20.0);
}

// The queued weights, the red rows and the queue button's check are read
// beside the lists' loads on their reader threads: the main thread runs none
// of them when a load finishes or while the panel draws, also for an airport
// with nothing queued (which once asked again at every fuel check).
TEST_F(QueuePages, TheQueueReadsBesideItsLoadsAndNothingWhileItDraws) {
    shell_.fuel = 120.0f;
    OpenLoaded();
    std::mutex m;
    std::vector<std::string> onMain;
    const std::thread::id main = std::this_thread::get_id();
    dbhook::SetStatementHook([&](const std::string& sql) {
        if (std::this_thread::get_id() != main || sql.find("icao_from = ?") == std::string::npos) return;
        std::lock_guard<std::mutex> lock(m);
        onMain.push_back(sql);
    });
    for (int row : {1, 0}) {
        Select(row);
        win_->ContractList()->LoadDBData(false, true);
        ASSERT_TRUE(WaitLoaded({win_->ContractList()}));
        for (float fuel : {90.0f, 60.0f}) {
            shell_.fuel = fuel;
            AdvanceClock(5.0);
            Frame();
            EXPECT_DOUBLE_EQ(pos_->GetElementValue("info_fuel").AsDouble(), fuel);
        }
    }
    Db().Exec(GAME_DATA, "UPDATE tb_missions SET passangers_weight = 0, cargo_weight = 0");
    Select(0);
    shell_.fuel = 30.0f;
    AdvanceClock(5.0);
    Frame();
    dbhook::SetStatementHook({});
    EXPECT_DOUBLE_EQ(pos_->GetElementValue("info_pax").AsDouble(), 0.0) << "the weights of the last load";
    std::lock_guard<std::mutex> lock(m);
    EXPECT_TRUE(onMain.empty()) << onMain.front();
}

}  // namespace
}  // namespace mainwin
