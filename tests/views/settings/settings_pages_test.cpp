// The accounts, aircraft, airport exclusions and regions pages.
#include <algorithm>
#include <atomic>
#include <optional>

#include "settings_fixture.h"
#include "game/account_balance.h"
#include "game/accounts_db_maintenance.h"
#include "game/airport_lookups.h"
#include "game/aircraft_records.h"
#include "game/game_control.h"
#include "game/worker_callbacks.h"
#include "game/session_state.h"
#include "support/idle_game_object.h"
#include "support/list_rows.h"
#include "support/copy_name_edits.h"
#include "ui/widgets/button.h"
#include "views/dialogs/busy_notice.h"

namespace settingstest {
namespace {

using settings_page::AsInt;

std::vector<std::string> ListShows(XWindow* page, const char* list) {
    auto* l = dynamic_cast<XList*>(page->FindElement(list));
    EXPECT_NE(l, nullptr) << list;
    return l ? testsupport::ShownListRows(l) : std::vector<std::string>{};
}

struct FlyingGame : testsupport::IdleGameObject {
    int32_t GetGameState() const override { return 5; }
};

// ---- accounts

class AccountsPageTest : public SettingsTest {
protected:
    AccountsSubView* Page() { return OpenPage<AccountsSubView>("settings_accounts", 3); }
    // Fills the form as the player does and presses the insert button.
    void Create(AccountsSubView* page, const std::string& name, int weight, bool active) {
        page->ClearElements(true);
        page->SetElementValue("company_name", DataCont(XString(name)));
        page->SetElementValue("pilot_weight", DataCont(weight));
        page->SetElementValue("difficulty", DataCont(2));
        page->SetElementValue("active", DataCont(active));
        page->InsertRecord();
        ASSERT_TRUE(WaitLoaded({page}));
    }
    void Edit(AccountsSubView* page, int account, const std::function<void()>& change) {
        SelectRow(page, "account_list", "account_id", account);
        change();
        page->UpdateRecord();
        ASSERT_TRUE(WaitLoaded({page}));
    }
    std::string Account(int id, const char* column) {
        return Sql(GAME_DATA, std::string("SELECT ") + column + " FROM ts_account WHERE account_id = " +
                                  std::to_string(id));
    }
};

TEST_F(AccountsPageTest, NewAccountsGetTheirStartValuesAndOnlyTheFirstIsActive) {
    Db().Exec(GAME_DATA, "DELETE FROM ts_account");
    AccountsSubView* page = Page();
    ASSERT_NE(page, nullptr);
    Create(page, "First Air", 80, false);
    EXPECT_EQ(Asked().title, T(343));
    Create(page, "Second Air", 80, true);
    EXPECT_EQ(Sql(GAME_DATA, "SELECT company_name || ':' || active || ':' || account_amount || ':' || pilotpnts "
                             "|| ':' || manager_name FROM ts_account ORDER BY account_id"),
              "First Air:1:5000.0:0:,Second Air:0:5000.0:0:");
    EXPECT_TRUE(Asked("ReInitMissions") == false);
}

// The names reach the server copy: no edit takes more than its column.
TEST_F(AccountsPageTest, TheNamesTakeNoMoreCharactersThanTheServerCopyHolds) {
    testsupport::ExpectEditsHoldAtMost(Page(), {"company_name", "manager_name"});
}

TEST_F(AccountsPageTest, TheListShowsTheAccounts) {
    AccountsSubView* page = Page();
    ASSERT_NE(page, nullptr);
    Create(page, "Alpine Air", 80, false);
    // The fixture's two accounts have no name; the new one starts with 5000.
    EXPECT_EQ(ListShows(page, "account_list"),
              (std::vector<std::string>{"1 | 0,00 | Normal", "0 | 0,00 | Normal", "Alpine Air | 0 | 5.000,00 | Easy"}));
}

TEST_F(AccountsPageTest, PilotWeightOutsideItsRangeBecomesSixty) {
    AccountsSubView* page = Page();
    ASSERT_NE(page, nullptr);
    for (const auto& [typed, stored] : std::vector<std::pair<int, int>>{{49, 60}, {50, 50}, {400, 400}, {401, 60}}) {
        const std::string name = "W" + std::to_string(typed);
        Create(page, name, typed, false);
        EXPECT_EQ(Sql(GAME_DATA, "SELECT pilot_weight FROM ts_account WHERE company_name = '" + name + "'"),
                  std::to_string(stored))
            << typed;
    }
    const auto answerAll = [&] {
        for (int i = 0; i < 10 && !Asked().title.empty(); ++i) Answer(true);
    };
    answerAll();
    Edit(page, 2, [&] { page->SetElementValue("pilot_weight", DataCont(401)); });
    EXPECT_EQ(Account(2, "pilot_weight"), "60");
    // The settings pages' number rule: named in a box; a huge value has no
    // integer to wrap to.
    const std::string label = global_get_text(1430) + ": ";
    EXPECT_EQ(Asked().text.rfind(label, 0), 0u) << Asked().text;
    answerAll();
    Edit(page, 2, [&] { page->SetElementValue("pilot_weight", DataCont(-99999999999.0)); });
    EXPECT_EQ(Account(2, "pilot_weight"), "60");
    EXPECT_EQ(Asked().text.rfind(label, 0), 0u) << Asked().text;
}

TEST_F(AccountsPageTest, BlankNameBlinksAndInsertsNothing) {
    AccountsSubView* page = Page();
    ASSERT_NE(page, nullptr);
    Create(page, "", 80, false);
    EXPECT_EQ(Sql(GAME_DATA, "SELECT COUNT(*) FROM ts_account"), "2");
    EXPECT_TRUE(page->FindElement("company_name")->blinkOn);
    EXPECT_EQ(Asked().id, 0u);
    EXPECT_FALSE(page->RefreshPending());
}

TEST_F(AccountsPageTest, ActivatingAnAccountDeactivatesTheOthersAndRestartsTheMissions) {
    AccountsSubView* page = Page();
    ASSERT_NE(page, nullptr);
    Edit(page, 2, [&] { page->SetElementValue("active", DataCont(true)); });
    EXPECT_EQ(Sql(GAME_DATA, "SELECT account_id FROM ts_account WHERE active = 1"), "2");
    EXPECT_TRUE(Asked("ReInitMissions"));
    EXPECT_TRUE(Hidden());
    EXPECT_FALSE(page->ReloadPending());
}

// A switch of the active company in the accounts page while the main window
// is open: the window, the kept reads and the loaded aircraft show what a
// window opened afresh on the same databases shows.
TEST_F(AccountsPageTest, ASwitchReachesTheOpenMainWindowAndEveryKeptRead) {
    Db().Exec(GAME_DATA, "UPDATE ts_account SET logo_file_path = '/tmp/one.png', plane_flighthours = 30, "
                         "account_amount = 1000 WHERE account_id = 1");
    Db().Exec(GAME_DATA, "UPDATE ts_account SET logo_file_path = '', plane_flighthours = 5, "
                         "account_amount = 250 WHERE account_id = 2");
    G_WRAPPER::SetActAccount();
    // The plug-in's notices reach the open windows.
    struct Broadcast : RestartShell {
        std::vector<XWindow*> windows;
        void AccountChanged() override {
            for (XWindow* w : windows) w->OnAccountChange();
        }
        void FlightHoursChanged() override {
            for (XWindow* w : windows) w->OnFlightHourChange();
        }
    } shell;
    InstallShellStandIn(&shell);
    struct Restore {
        RestartShell& shell;
        ~Restore() { InstallShellStandIn(&shell); }
    } restore{shell_};
    XZoltairView* main = Open();
    shell.windows.push_back(main);
    ASSERT_TRUE(WaitAllLoaded(main));
    const auto shows = [](XZoltairView* w) {
        return std::vector<std::string>{std::string(w->GetElementValue("company_logo").GetString()),
                                        w->FindElement("erase_logo")->visible ? "X" : "-",
                                        w->FindElement("rank_bar")->caption};
    };
    const std::vector<std::string> before = shows(main);
    ASSERT_EQ(before[0], "/tmp/one.png");
    // The old company's hours and FBOs are kept, its aircraft loaded.
    ASSERT_DOUBLE_EQ(G_WRAPPER::GetFlighthours(false, true), 30.0);
    std::vector<FBOListEntry> fbos;
    G_WRAPPER::GetFBOList(fbos, false, false);
    ASSERT_EQ(fbos.size(), 2u);
    G_WRAPPER::UpdateActAirplane([](AircraftData& a) { a.owner_id = 7; });

    AccountsSubView* page = Page();
    ASSERT_NE(page, nullptr);
    Edit(page, 2, [&] { page->SetElementValue("active", DataCont(true)); });
    ASSERT_EQ(Sql(GAME_DATA, "SELECT account_id FROM ts_account WHERE active = 1"), "2");
    // The plug-in's next tick hands the queued notices on.
    G_WRAPPER::DeliverWorkerNotices();

    EXPECT_EQ(G_WRAPPER::GetActAccountCached(), 2);
    EXPECT_DOUBLE_EQ(G_WRAPPER::GetFlighthours(false, true), 5.0);
    G_WRAPPER::GetFBOList(fbos, false, false);
    ASSERT_EQ(fbos.size(), 1u);
    EXPECT_EQ(std::string(fbos[0].icao), "VHHH");
    EXPECT_EQ(G_WRAPPER::ActOwnerId(), 0u);
    ASSERT_FALSE(shell.balances.empty());
    EXPECT_DOUBLE_EQ(shell.balances.back(), 250.0);
    const std::vector<std::string> after = shows(main);
    EXPECT_NE(after, before);
    XZoltairView* fresh = new XZoltairView(mainwin::MainDesc());
    testshell::Open(fresh);
    Frame();
    EXPECT_EQ(after, shows(fresh));
}

// A switch that meets a held database is told; memory keeps the company the
// database keeps, and the same press once the hold ends switches both.
TEST_F(AccountsPageTest, ASwitchRefusedByAHeldDatabaseIsToldAndMemoryStaysWithTheDatabase) {
    Db().Exec(GAME_DATA, "UPDATE ts_account SET pilot_weight = 80");
    G_WRAPPER::SetActAccount();
    AccountsSubView* page = Page();
    ASSERT_NE(page, nullptr);
    const auto activate2 = [&] {
        SelectRow(page, "account_list", "account_id", 2);
        page->SetElementValue("active", DataCont(true));
        page->UpdateRecord();
        ASSERT_TRUE(WaitLoaded({page}));
        G_WRAPPER::DeliverWorkerNotices();
    };
    {
        mainwin::HeldRead reader(GAME_DATA);
        ASSERT_TRUE(reader.Held());
        activate2();
        EXPECT_EQ(Asked().title, T(1145));
        EXPECT_EQ(Asked().text, T(static_cast<int>(busy_notice::kBusyText)));
        EXPECT_EQ(Sql(GAME_DATA, "SELECT account_id FROM ts_account WHERE active = 1"), "1");
        EXPECT_EQ(G_WRAPPER::GetActAccountCached(), 1);
    }
    Answer(true);
    activate2();
    EXPECT_EQ(Sql(GAME_DATA, "SELECT account_id FROM ts_account WHERE active = 1"), "2");
    EXPECT_EQ(G_WRAPPER::GetActAccountCached(), 2);
}

TEST_F(AccountsPageTest, DifficultyRestartsTheMissionsOnlyForTheActiveAccount) {
    AccountsSubView* page = Page();
    ASSERT_NE(page, nullptr);
    Edit(page, 2, [&] { page->SetElementValue("difficulty", DataCont(3)); });
    EXPECT_EQ(Account(2, "difficulty"), "3");
    EXPECT_FALSE(Asked("ReInitMissions"));
    EXPECT_FALSE(Hidden());
    // No difficulty chosen stores 1.
    Edit(page, 2, [&] { page->SetElementValue("difficulty", DataCont(0)); });
    EXPECT_EQ(Account(2, "difficulty"), "1");
    EXPECT_FALSE(Asked("ReInitMissions"));
    Edit(page, 1, [&] { page->SetElementValue("difficulty", DataCont(3)); });
    EXPECT_EQ(Account(1, "difficulty"), "3");
    EXPECT_EQ(Account(1, "active"), "1");
    EXPECT_TRUE(Asked("ReInitMissions"));
    EXPECT_TRUE(Hidden());
}

TEST_F(AccountsPageTest, ClearingTheOnlyActiveFlagIsStoredUntilTheNextEdit) {
    AccountsSubView* page = Page();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(Sql(GAME_DATA, "SELECT account_id FROM ts_account WHERE active = 1"), "1");
    Edit(page, 1, [&] { page->SetElementValue("active", DataCont(false)); });
    EXPECT_EQ(Sql(GAME_DATA, "SELECT COUNT(*) FROM ts_account WHERE active = 1"), "0");
    EXPECT_TRUE(Asked("ReInitMissions"));
    // With none active, an edit of any account makes that one the active one.
    Edit(page, 2, [&] { page->SetElementValue("manager_name", DataCont(XString("Kim"))); });
    EXPECT_EQ(Sql(GAME_DATA, "SELECT account_id FROM ts_account WHERE active = 1"), "2");
    EXPECT_EQ(Account(2, "manager_name"), "Kim");
}

// A refused write shows no success and changes nothing: "created" comes
// only after the insert, and making an account active deactivates the others
// only together with its own update. The same presses work once the
// refusal ends.
TEST_F(AccountsPageTest, ARefusedWriteIsToldAndLeavesTheAccountsAsTheyWere) {
    Db().Exec(GAME_DATA, "UPDATE ts_account SET pilot_weight = 80, difficulty = 2");
    Db().Exec(GAME_DATA,
              "CREATE TRIGGER refuse_new BEFORE INSERT ON ts_account WHEN NEW.company_name = 'Held Air' "
              "BEGIN SELECT RAISE(ABORT, 'refused'); END; "
              "CREATE TRIGGER refuse_change BEFORE UPDATE ON ts_account WHEN NEW.manager_name = 'Held' "
              "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    AccountsSubView* page = Page();
    ASSERT_NE(page, nullptr);
    const std::string notStored = T(static_cast<int>(busy_notice::kNotStoredText));
    const auto activate2 = [&] {
        page->SetElementValue("active", DataCont(true));
        page->SetElementValue("manager_name", DataCont(XString("Held")));
    };

    Create(page, "Held Air", 80, false);
    EXPECT_EQ(Asked().title, T(1145));
    EXPECT_EQ(Asked().text, notStored);
    Answer(true);
    EXPECT_EQ(Asked().title, "") << "no 'created' box waits behind it";
    EXPECT_EQ(Sql(GAME_DATA, "SELECT COUNT(*) FROM ts_account"), "2");
    // The form keeps what was typed; the list the clear emptied is searched
    // again before another account is chosen.
    EXPECT_EQ(page->GetElementValue("company_name").GetString(), "Held Air");
    page->OnStandardButton(201);
    ASSERT_TRUE(WaitLoaded({page}));

    Edit(page, 2, activate2);
    EXPECT_EQ(Asked().text, notStored);
    EXPECT_EQ(Sql(GAME_DATA, "SELECT account_id FROM ts_account WHERE active = 1"), "1");
    EXPECT_FALSE(Asked("ReInitMissions")) << "the missions of the active account stay";
    EXPECT_FALSE(Hidden());
    Answer(true);

    Db().Exec(GAME_DATA, "DROP TRIGGER refuse_new; DROP TRIGGER refuse_change");
    Create(page, "Held Air", 80, false);
    EXPECT_EQ(Asked().title, T(343));
    EXPECT_EQ(Sql(GAME_DATA, "SELECT COUNT(*) FROM ts_account WHERE company_name = 'Held Air'"), "1");
    Answer(true);
    Edit(page, 2, activate2);
    EXPECT_EQ(Sql(GAME_DATA, "SELECT account_id FROM ts_account WHERE active = 1"), "2");
    EXPECT_EQ(Account(2, "manager_name"), "Held");
    EXPECT_TRUE(Asked("ReInitMissions"));
}

TEST_F(AccountsPageTest, ResetSetsTheBalanceOnlyOnYes) {
    AccountsSubView* page = Page();
    ASSERT_NE(page, nullptr);
    Db().Exec(GAME_DATA, "UPDATE ts_account SET account_amount = 12.5");
    SelectRow(page, "account_list", "account_id", 2);
    page->OnButtonClicked("reset_amount");
    EXPECT_EQ(Asked().id, 500u);
    Answer(false);
    EXPECT_EQ(Account(2, "account_amount"), "12.5");
    EXPECT_TRUE(shell_.balances.empty());
    page->OnButtonClicked("reset_amount");
    Answer(true);
    EXPECT_EQ(Account(2, "account_amount"), "10000.0");
    EXPECT_EQ(Account(1, "account_amount"), "12.5");
    EXPECT_EQ(shell_.balances, std::vector<double>{10000.0});

    // No account selected: a yes resets nothing and shows no new balance.
    page->SelectListRow("account_list", -1, true);
    page->OnButtonClicked("reset_amount");
    if (Asked().id == 500u) Answer(true);
    EXPECT_EQ(Account(1, "account_amount"), "12.5");
    EXPECT_EQ(shell_.balances, std::vector<double>{10000.0});
}

TEST_F(AccountsPageTest, ChangeIsDisabledDuringAFlight) {
    testsupport::GameFactoryOf factory([] { return std::make_unique<FlyingGame>(); });
    ScopedSeam<GameObjectFactory> seam(factory);
    G_WRAPPER::RemovePreviewObject();  // makes the game object
    AccountsSubView* page = Page();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->FindElement("change")->IsDisabled());
}

// A page opened before the flight: every write of "change" is refused
// while the flight runs and told; the form keeps what was typed, and the
// same press stores it once the flight has ended.
TEST_F(AccountsPageTest, ChangeOnAPageOpenedBeforeAFlightIsRefusedWhileItRuns) {
    struct Flight : testsupport::IdleGameObject {
        std::atomic<int32_t>* state = nullptr;
        int32_t GetGameState() const override { return state->load(); }
    };
    std::atomic<int32_t> state{0};
    testsupport::GameFactoryOf factory([&] {
        auto game = std::make_unique<Flight>();
        game->state = &state;
        return game;
    });
    ScopedSeam<GameObjectFactory> seam(factory);
    G_WRAPPER::RemovePreviewObject();  // makes the game object
    Db().Exec(GAME_DATA, "UPDATE ts_account SET pilot_weight = 80, difficulty = 2");
    AccountsSubView* page = Page();
    ASSERT_NE(page, nullptr);
    ASSERT_FALSE(page->FindElement("change")->IsDisabled());
    auto* change = dynamic_cast<XButton*>(page->FindElement("change"));
    ASSERT_NE(change, nullptr);
    const std::string accounts = "SELECT account_id || ':' || active || ':' || difficulty FROM ts_account";
    const std::string before = Sql(GAME_DATA, accounts);

    struct Case {
        const char* name;
        std::function<void()> type;
        std::string stored;  // the accounts once the same press is taken
        bool restarts;
    };
    const Case cases[] = {
        {"switch to the other company",
         [&] {
             SelectRow(page, "account_list", "account_id", 2);
             page->SetElementValue("active", DataCont(true));
         },
         "1:0:2,2:1:2", true},
        {"difficulty of the active company",
         [&] {
             SelectRow(page, "account_list", "account_id", 1);
             page->SetElementValue("difficulty", DataCont(3));
         },
         "1:1:3,2:0:2", true},
        {"a new company",
         [&] {
             page->ClearElements(true);
             page->SetElementValue("company_name", DataCont(XString("Night Air")));
             page->SetElementValue("pilot_weight", DataCont(80));
             page->SetElementValue("difficulty", DataCont(2));
         },
         "1:1:2,2:0:2,3:0:2", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Db().Exec(GAME_DATA, "DELETE FROM ts_account WHERE account_id > 2; "
                             "UPDATE ts_account SET active = (account_id = 1), difficulty = 2");
        page->LoadDBData(false, true);
        ASSERT_TRUE(WaitLoaded({page}));
        shell_.calls.clear();
        c.type();
        for (int32_t flying : {5, 7}) {
            state = flying;
            page->OnStandardButton(change->styleNow);
            EXPECT_EQ(Asked().title, T(1145));
            EXPECT_EQ(Asked().text, T(static_cast<int>(2612180201u)));
            Answer(true);
            EXPECT_EQ(Sql(GAME_DATA, accounts), before);
            EXPECT_FALSE(Asked("ReInitMissions"));
            EXPECT_FALSE(Hidden());
            EXPECT_FALSE(page->RefreshPending());
        }
        // The flight has ended: the same press, nothing typed again.
        state = 4;
        page->OnStandardButton(change->styleNow);
        ASSERT_TRUE(WaitLoaded({page}));
        for (int i = 0; i < 3 && !Asked().title.empty(); ++i) Answer(true);
        EXPECT_EQ(Sql(GAME_DATA, accounts), c.stored);
        EXPECT_EQ(Asked("ReInitMissions"), c.restarts);
        if (Hidden()) settings_->SetVisible(false);
    }
}

// ---- aircraft

class AircraftPageTest : public SettingsTest {
protected:
    void SetUp() override {
        SettingsTest::SetUp();
        // Model 2: 200 kg fuel and 700 kg payload allow 20 seats.
        Db().Exec(GAME_DATA, "UPDATE ts_planes SET max_fuel = 200, max_payload = 700, max_seats = 10, "
                             "cruise_speed = 100, max_speed = 150, lights_set = 1");
        for (int airline : {5, 6}) Db().Insert(GAME_DATA, "ts_airline", {{"airline_id", std::to_string(airline)}});
        Db().Insert(GAME_DATA, "ts_airline_route", {{"airline_pos_id", "1"}, {"airline_id", "5"}, {"plane_id", "2"}});
        Db().Insert(GAME_DATA, "ts_airline_route", {{"airline_pos_id", "1"}, {"airline_id", "6"}, {"plane_id", "2"}});
        Db().Insert(GAME_DATA, "ts_airline_route", {{"airline_pos_id", "2"}, {"airline_id", "6"}, {"plane_id", "1"}});
        for (int plane : {1, 2}) {
            const std::string p = std::to_string(plane);
            Db().Insert(GAME_DATA, "tt_planes_to_buy", {{"price_id", p}, {"plane_id", p}});
            Db().Insert(GAME_DATA, "tt_charter", {{"charter_id", p}, {"plane_id", p}});
            Db().Insert(GAME_DATA, "tt_ferry", {{"mission_id", p}, {"plane_id", p}});
        }
    }
    AircraftSubView* Page() { return OpenPage<AircraftSubView>("aircrafts_subview", 5); }
    // Selects a model, fills the form and presses "change_config".
    void Edit(AircraftSubView* page, int plane, int seats, double cruise, double max, bool ignore = false) {
        SelectRow(page, "airplane_list", "plane_id", plane);
        page->SetElementValue("max_seats", DataCont(seats));
        page->SetElementValue("cruise_speed", DataCont(cruise));
        page->SetElementValue("max_speed", DataCont(max));
        page->SetElementValue("ignore", DataCont(ignore));
        page->UpdateRecord();
        ASSERT_TRUE(WaitLoaded({page}));
    }
    std::string Plane(int id, const char* column) {
        return Sql(GAME_DATA, std::string("SELECT ") + column + " FROM ts_planes WHERE plane_id = " +
                                  std::to_string(id));
    }
    void CloseBox() {
        if (settings_->MessageBox()) {
            settings_->MessageBox()->CloseNow();
            Frame();
        }
    }
};

TEST_F(AircraftPageTest, FirstReadSelectsTheLoadedAircraft) {
    AircraftSubView* page = Page();
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->FirstReadPending());
    EXPECT_EQ(AsInt(page->GetDBValue("plane_id")), 1);
    // At the page's width the payload and top speed columns get no room.
    EXPECT_EQ(ListShows(page, "airplane_list"),
              (std::vector<std::string>{"Plane 1 | 0 | 10 | 0 | 2.000,00 | 0 | 0 | 100,00 | 200,00",
                                        "Plane 2 | 0 | 10 | 0 | 2.000,00 | 0 | 0 | 100,00 | 200,00"}));
}

TEST_F(AircraftPageTest, SeatsMayRiseOnlyUpToFuelAndPayloadOverFortyFive) {
    AircraftSubView* page = Page();
    ASSERT_NE(page, nullptr);
    Edit(page, 2, 21, 100, 150);
    EXPECT_EQ(Asked().title, T(225));
    EXPECT_NE(Asked().text.find("20"), std::string::npos);
    EXPECT_EQ(Plane(2, "max_seats"), "10");
    CloseBox();
    Edit(page, 2, 20, 100, 150);
    EXPECT_EQ(Plane(2, "max_seats"), "20");
    // Lowering is never checked against the limit.
    Db().Exec(GAME_DATA, "UPDATE ts_planes SET max_fuel = 0, max_payload = 0 WHERE plane_id = 2");
    Edit(page, 2, 3, 100, 150);
    EXPECT_EQ(Plane(2, "max_seats"), "3");
}

TEST_F(AircraftPageTest, SpeedsOutOfOrderWriteNothing) {
    AircraftSubView* page = Page();
    ASSERT_NE(page, nullptr);
    struct Case {
        double cruise, max;
        int title;  // 0: no box at all
    };
    for (const Case& c : {Case{0, 150, 0}, Case{100, -1, 0}, Case{200, 150, 1240}}) {
        SCOPED_TRACE(testing::Message() << c.cruise << " / " << c.max);
        Edit(page, 2, 5, c.cruise, c.max);
        EXPECT_EQ(Plane(2, "max_seats || '/' || cruise_speed"), "10/100.0");
        EXPECT_EQ(Asked().title, c.title ? T(c.title) : std::string());
        CloseBox();
    }
}

TEST_F(AircraftPageTest, IgnoreRemovesTheModelsOffersAndAirlinesLeftWithoutRoutes) {
    AircraftSubView* page = Page();
    ASSERT_NE(page, nullptr);
    Edit(page, 2, 10, 100, 150, true);
    EXPECT_EQ(Plane(2, "ignore"), "1");
    EXPECT_EQ(Sql(GAME_DATA, "SELECT plane_id FROM tt_planes_to_buy"), "1");
    EXPECT_EQ(Sql(GAME_DATA, "SELECT plane_id FROM tt_charter"), "1");
    EXPECT_EQ(Sql(GAME_DATA, "SELECT plane_id FROM tt_ferry"), "1");
    EXPECT_EQ(Sql(GAME_DATA, "SELECT airline_id || '/' || plane_id FROM ts_airline_route"), "6/1");
    EXPECT_EQ(Sql(GAME_DATA, "SELECT airline_id FROM ts_airline"), "6");
}

TEST_F(AircraftPageTest, AFailureMidWayKeepsEveryRow) {
    AircraftSubView* page = Page();
    ASSERT_NE(page, nullptr);
    Db().Exec(GAME_DATA, "CREATE TRIGGER no_ferry_delete BEFORE DELETE ON tt_ferry BEGIN "
                         "SELECT RAISE(ABORT, 'injected'); END");
    const std::string before = Db().Dump(GAME_DATA);
    Edit(page, 2, 12, 100, 150, true);
    EXPECT_EQ(Db().Dump(GAME_DATA), before);
    EXPECT_EQ(Asked().text, T(static_cast<int>(busy_notice::kNotStoredText)));
}

// An edit a busy database or a failing statement refuses is told, never
// named as saved: the aircraft chosen stays chosen with the values typed,
// and the same press again, without choosing or typing again, stores them.
TEST_F(AircraftPageTest, ARefusedEditIsToldAndTheSameEditIsStoredAfter) {
    AircraftSubView* page = Page();
    ASSERT_NE(page, nullptr);
    struct Case {
        bool held;  // else a statement fails
        int seats, runway;
        const char* before;
        const char* stored;
    };
    for (const Case& c : {Case{true, 12, 99999, "10/0", "12/20000"}, Case{false, 14, 500, "12/20000", "14/500"}}) {
        SCOPED_TRACE(c.held ? "held" : "failing");
        // The second aircraft, typed as the player types.
        SelectRow(page, "airplane_list", "plane_id", 2);
        for (const auto& [name, value] : {std::pair<const char*, int>{"max_seats", c.seats}, {"min_rwy_lenght", c.runway}}) {
            page->SetElementValue(name, DataCont(value));
            page->FindElement(name)->NotifyValueChanged(DataCont(value));
        }
        {
            std::optional<mainwin::HeldRead> reader;
            if (c.held) {
                reader.emplace(GAME_DATA);
                ASSERT_TRUE(reader->Held());
            } else {
                Db().Exec(GAME_DATA, "CREATE TRIGGER refuse BEFORE UPDATE ON ts_planes BEGIN "
                                     "SELECT RAISE(ABORT, 'no'); END");
            }
            page->UpdateRecord();
            EXPECT_EQ(Asked().title, T(1145));
            EXPECT_EQ(Asked().text, T(static_cast<int>(c.held ? busy_notice::kBusyText : busy_notice::kNotStoredText)));
        }
        if (!c.held) Db().Exec(GAME_DATA, "DROP TRIGGER refuse");
        EXPECT_EQ(Plane(2, "max_seats || '/' || min_rwy_lenght"), c.before);
        CloseBox();
        ASSERT_TRUE(WaitLoaded({page}));
        EXPECT_EQ(AsInt(page->GetDBValue("plane_id")), 2);
        EXPECT_EQ(AsInt(page->GetElementValue("max_seats")), c.seats);
        // The runway as the refused press corrected it, in sight.
        EXPECT_EQ(AsInt(page->GetElementValue("min_rwy_lenght")), std::min(c.runway, 20000));
        // Pressed again, without choosing or typing again.
        page->UpdateRecord();
        ASSERT_TRUE(WaitLoaded({page}));
        EXPECT_EQ(Plane(2, "max_seats || '/' || min_rwy_lenght"), c.stored);
        EXPECT_EQ(Plane(1, "max_seats || '/' || min_rwy_lenght"), "10/0");
        EXPECT_EQ(Asked().title, "");
        CloseBox();
    }
}

TEST_F(AircraftPageTest, EditingTheLoadedModelReloadsTheCurrentAircraft) {
    AircraftSubView* page = Page();
    ASSERT_NE(page, nullptr);
    Edit(page, 2, 5, 100, 150);
    EXPECT_EQ(G_WRAPPER::GetActAirplane().max_seats, 4);
    Edit(page, 1, 3, 100, 150);
    EXPECT_EQ(Plane(1, "max_seats"), "3");
    EXPECT_EQ(G_WRAPPER::GetActAirplane().max_seats, 3);
}

TEST_F(AircraftPageTest, ButtonsRescanAndClearTheLightsMark) {
    AircraftSubView* page = Page();
    ASSERT_NE(page, nullptr);
    SelectRow(page, "airplane_list", "plane_id", 2);
    page->OnButtonClicked("reset_lights");
    EXPECT_EQ(Sql(GAME_DATA, "SELECT lights_set FROM ts_planes ORDER BY plane_id"), "1,0");
    page->OnButtonClicked("check_acf");
    EXPECT_TRUE(Asked("ReInitAircrafts"));
    EXPECT_TRUE(Hidden());
}

// ---- airport exclusions

class ExclusionPageTest : public SettingsTest {
protected:
    ApExclusionView* Page() {
        SettingsSubView* general = General();
        if (!general) return nullptr;
        return dynamic_cast<ApExclusionView*>(general->FindElement("ap_exclusion"));
    }
    void Add(ApExclusionView* page, const char* icao) {
        page->ClearElements(true);
        page->SetElementValue("icao_nr", DataCont(icao));
        page->InsertRecord();
        ASSERT_TRUE(WaitLoaded({page}));
    }
};

TEST_F(ExclusionPageTest, OnlyKnownAirportsWithAPositionAreStoredAsTyped) {
    ApExclusionView* page = Page();
    ASSERT_NE(page, nullptr);
    Add(page, "lsgs");
    EXPECT_EQ(Sql(USR_DATA, "SELECT icao_nr FROM ts_ignore_icao_loc"), "lsgs");
    EXPECT_EQ(Asked().id, 0u);
    for (const char* refused : {"ZZZZ", "LSZZ"}) {
        Add(page, refused);
        EXPECT_EQ(Asked().text, T(139)) << refused;
        EXPECT_EQ(Asked().title, T(140)) << refused;
        settings_->MessageBox()->CloseNow();
        Frame();
    }
    Add(page, "");
    EXPECT_TRUE(page->FindElement("icao_nr")->blinkOn);
    EXPECT_EQ(Asked().id, 0u);
    EXPECT_EQ(Sql(USR_DATA, "SELECT icao_nr FROM ts_ignore_icao_loc"), "lsgs");
}

TEST_F(ExclusionPageTest, TheListShowsTheExcludedAirportsOnItsPage) {
    SettingsSubView* general = General();
    ASSERT_NE(general, nullptr);
    auto* page = dynamic_cast<ApExclusionView*>(general->FindElement("ap_exclusion"));
    ASSERT_NE(page, nullptr);
    Add(page, "LSGS");
    for (const char* tab : {"settings_tab", "settings_tab2", "settings_tab3"}) general->SelectTabPage(tab, 2);
    EXPECT_EQ(ListShows(page, "exclude_ap_list"), (std::vector<std::string>{"LSGS | 0"}));
}

// ---- regions

class RegionPageTest : public SettingsTest {
protected:
    RegionSubView* Page() { return OpenPage<RegionSubView>("settings_regions", 2); }
    std::string Chosen() { return Sql(LOC_DATA, "SELECT continent_id FROM ts_continent WHERE to_load = 1"); }
    std::string Packs() { return Sql(LOC_DATA, "SELECT fully_loaded FROM ts_icao_scenery ORDER BY scene_id"); }
    void Remove(RegionSubView* page, int continent) {
        SelectRow(page, "continent_list", "continent_id", continent);
        page->DeleteRecord();
        ASSERT_EQ(Asked().id, 300u);
        Answer(true);
        ASSERT_TRUE(WaitLoaded({page}));
    }
};

TEST_F(RegionPageTest, AddingAContinentMarksEveryPackForReading) {
    RegionSubView* page = Page();
    ASSERT_NE(page, nullptr);
    auto* combo = dynamic_cast<XCombo*>(page->FindElement("continent_id"));
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->Items().size(), 1u);
    EXPECT_EQ(combo->Items()[0].value, 3);
    EXPECT_EQ(combo->Items()[0].text, "Africa");
    EXPECT_TRUE(page->FindElement("start_loading")->IsDisabled());
    EXPECT_EQ(ListShows(page, "continent_list"), (std::vector<std::string>{"Europe", "Asia", "Oceania"}));

    page->OnButtonClicked("add_rgn");
    EXPECT_EQ(Asked().text, T(132));
    EXPECT_EQ(Chosen(), "1,2,4");
    settings_->MessageBox()->CloseNow();
    Frame();

    page->SetElementValue("continent_id", DataCont(3));
    page->OnButtonClicked("add_rgn");
    ASSERT_TRUE(WaitLoaded({page}));
    EXPECT_EQ(Chosen(), "1,2,3,4");
    EXPECT_EQ(Packs(), "0,0");
    EXPECT_TRUE(page->Changed());
    EXPECT_FALSE(page->FindElement("start_loading")->IsDisabled());
    EXPECT_TRUE(page->FindElement("start_loading")->blinkOn);
}

TEST_F(RegionPageTest, RemovalIsRefusedWhileAnyAccountHasAnFboThere) {
    RegionSubView* page = Page();
    ASSERT_NE(page, nullptr);
    Remove(page, 2);  // VHHH of account 2
    EXPECT_EQ(Asked().title, T(1557));
    EXPECT_EQ(Asked().text, T(1558));
    EXPECT_EQ(Chosen(), "1,2,4");
    EXPECT_EQ(Packs(), "1,1");
    EXPECT_FALSE(page->Changed());
    settings_->MessageBox()->CloseNow();
    Frame();
    Remove(page, 4);
    EXPECT_EQ(Chosen(), "1,2");
    EXPECT_EQ(Packs(), "0,0");
    EXPECT_TRUE(page->Changed());
}

TEST_F(RegionPageTest, RemovalWithoutASelectedContinentChangesNothing) {
    RegionSubView* page = Page();
    ASSERT_NE(page, nullptr);
    page->SelectListRow("continent_list", -1, true);
    page->DeleteRecord();
    if (Asked().id == 300u) Answer(true);
    ASSERT_TRUE(WaitLoaded({page}));
    EXPECT_EQ(Chosen(), "1,2,4");
    EXPECT_EQ(Packs(), "1,1");
    EXPECT_FALSE(page->Changed());
}

TEST_F(RegionPageTest, AFailedRemovalChangesNothing) {
    RegionSubView* page = Page();
    ASSERT_NE(page, nullptr);
    Db().Exec(LOC_DATA, "CREATE TRIGGER no_pack_update BEFORE UPDATE ON ts_icao_scenery BEGIN "
                        "SELECT RAISE(ABORT, 'injected'); END");
    Remove(page, 4);
    EXPECT_EQ(Chosen(), "1,2,4");
    EXPECT_EQ(Packs(), "1,1");
    EXPECT_FALSE(page->Changed());
}

TEST_F(RegionPageTest, StartLoadingAsksOnlyAfterAChange) {
    Db().Exec(LOC_DATA, "UPDATE ts_icao_scenery SET fully_loaded = 0 WHERE scene_id = 2");
    RegionSubView* page = Page();
    ASSERT_NE(page, nullptr);
    // Packs wait: the button blinks but does nothing before a change.
    EXPECT_TRUE(page->FindElement("start_loading")->blinkOn);
    page->OnButtonClicked("start_loading");
    EXPECT_EQ(Asked().id, 0u);

    page->SetElementValue("continent_id", DataCont(3));
    page->OnButtonClicked("add_rgn");
    ASSERT_TRUE(WaitLoaded({page}));
    page->OnButtonClicked("start_loading");
    EXPECT_EQ(Asked().id, 169u);
    Answer(false);
    EXPECT_FALSE(Asked("ReInitCitiesFor"));
    page->OnButtonClicked("start_loading");
    Answer(true);
    EXPECT_TRUE(Asked("ReInitCitiesFor"));
    EXPECT_TRUE(Hidden());
    EXPECT_FALSE(page->FindElement("start_loading")->blinkOn);
}

TEST_F(RegionPageTest, WhileTheStartUpRunsContinentsCannotBeAddedButStillRemoved) {
    G_WRAPPER::SetInitRunning(true);
    RegionSubView* page = Page();
    G_WRAPPER::SetInitRunning(false);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->FindElement("add_rgn")->IsDisabled());
    EXPECT_TRUE(page->FindElement("continent_id")->IsDisabled());
    Remove(page, 4);
    EXPECT_EQ(Chosen(), "1,2");
    EXPECT_TRUE(page->Changed());
}

TEST_F(RegionPageTest, ReinstallMarksEveryPackAndStartsTheImport) {
    RegionSubView* page = Page();
    ASSERT_NE(page, nullptr);
    page->OnButtonClicked("reload_all");
    EXPECT_EQ(Asked().id, 200u);
    Answer(true);
    EXPECT_EQ(Packs(), "0,0");
    EXPECT_TRUE(Asked("ReInitCitiesFor"));
}

}  // namespace
}  // namespace settingstest
