// The aircraft check dialog: the price of a check, the findings of the
// condition, the end of a check in one unit, the animation on the window
// timer and the repairs with their balance rule.
#include <chrono>
#include <stdexcept>
#include <thread>

#include "core/random.h"
#include "dialog_fixture.h"
#include "game/accounts_db_maintenance.h"
#include "game/economy_port.h"
#include "support/economy_accounts.h"
#include "support/list_rows.h"
#include "support/plane_rows.h"
#include "support/wait_until.h"
#include "simhost/gfx_context.h"
#include "ui/colors.h"
#include "ui/message_box.h"
#include "views/dialogs/airplane_check_view.h"
#include "views/dialogs/busy_notice.h"

namespace dialogtest {
namespace {

namespace ai = airplane_check;

struct Booked {
    uint32_t planeId;
    uint32_t ownerId;
    std::string airport;
    double amount;
    double hours;
};

// Records the check and repair invoices and debits the account inside
// the caller's unit; the check's invoice throws on demand after its write.
class Ledger : public EconomyAccounts {
public:
    void SetInspectionInvoice(const airport_location&, uint32_t planeId, uint32_t ownerId, XString icao,
                              double amount, double hours, int) override {
        Debit(amount);
        if (fail) throw std::runtime_error("ledger down");
        inspections.push_back({planeId, ownerId, icao, amount, hours});
    }
    double BuchEKRepair(const airport_location&, uint32_t planeId, uint32_t ownerId, int) override {
        ++repairs;
        LocalDBData db(GAME_DATA, true);
        db.DoSQL("UPDATE tb_planes_failures SET status = 3 WHERE status = 2 AND plane_id = " +
                 std::to_string(planeId) + " AND owner_id = " + std::to_string(ownerId));
        return 0.0;
    }
    static void Debit(double amount) {
        LocalDBData db(GAME_DATA, true);
        db.DoSQL("UPDATE ts_account SET account_amount = account_amount - " + std::to_string(amount) +
                 " WHERE active = 1");
    }
    bool fail = false;
    int repairs = 0;
    std::vector<Booked> inspections;
};

class InspectionTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        global_random_seed(97);
        try {
            LocalDBData db(GAME_DATA, true);
            DatabaseHandler handler;
            for (const TableFieldDef* t :
                 {table_def::ts_planes_ownership, table_def::ts_planes_condition, table_def::tb_planes_failures})
                handler.CreateTable(db, t);
            testsupport::AddPlaneRow(5, {{"plane_name", "'Skylark'"}, {"pic_file", "'skylark.png'"}});
            AddAircraft(7, 5, 1, "EDDF");
            // The game has its account before any window reads "@account@" rows.
            ASSERT_EQ(G_WRAPPER::GetActAccount(), 1);
        } catch (...) {
            FAIL() << ErrorLog();
        }
    }
    void TearDown() override {
        global_random_unseed();
        DialogTest::TearDown();
    }
    // An owned aircraft with 100 flight hours, every component at 99.
    static void AddAircraft(int ownerId, int planeId, int account, const std::string& icao) {
        const std::string ids =
            std::to_string(ownerId) + ", " + std::to_string(planeId) + ", " + std::to_string(account);
        Exec("INSERT INTO ts_planes_ownership (owner_id, plane_id, account_id, owner_status, act_fuel, flighthours, "
             "act_lat, act_lon, act_bearing, act_icao, purch_date, last_maintenance, tail_number, per_id, "
             "abrech_minutes, buying_sum, gesperrt, last_annual, livery_idx) VALUES (" + ids +
             ", 1, 0, 6000, 0, 0, 0, '" + icao + "', '2026-01-01 00:00:00', 0, 'D-EABC', 0, 0, 0, 0, 0, 0)");
        Exec("INSERT INTO ts_planes_condition (owner_id, plane_id, account_id, cond_powerplant, cond_controls, "
             "cond_gear, cond_cabin, cond_fuselage, cond_electric, powerplant_h, controls_h, gear_h, cabin_h, "
             "fuselage_h, electric_h) VALUES (" + ids + ", 99, 99, 99, 99, 99, 99, 0, 0, 0, 0, 0, 0)");
    }
    static void AddIssue(int failureId, int ownerId, int account, int status, int idx, double price) {
        Exec("INSERT INTO tb_planes_failures (failure_id, owner_id, plane_id, account_id, failure, failure_date, "
             "repair_price, repair_date, failure_type, condition_type, status, failure_idx, condition_value) VALUES (" +
             std::to_string(failureId) + ", " + std::to_string(ownerId) + ", 5, " + std::to_string(account) +
             ", 'Pitot heat', 0, " + std::to_string(price) + ", 0, 2, 6, " + std::to_string(status) + ", " +
             std::to_string(idx) + ", 0)");
    }
    static void SetBalance(double amount) {
        Exec("UPDATE ts_account SET account_amount = " + std::to_string(amount) + " WHERE active = 1");
    }
    static ai::Check CheckOf7(bool annual = false) {
        ai::Check c;
        c.planeId = 5;
        c.ownerId = 7;
        c.annual = annual;
        c.flightHours = 100.0;
        c.airport = "EDDF";
        c.cost = 1110.0;
        return c;
    }
    // (failure_idx, condition_value) of the findings, in the order written.
    static std::vector<std::pair<int, double>> Findings() {
        std::vector<std::pair<int, double>> out;
        LocalDBData db(GAME_DATA, true);
        db.DoSQL("SELECT failure_idx, condition_value FROM tb_planes_failures WHERE failure_type = 3 "
                 "ORDER BY failure_id");
        for (int32_t r = 0; db.HasRow(static_cast<uint32_t>(r)); ++r)
            out.emplace_back(db.GetValue(0u, r).GetInt(), db.GetValue(1u, r).AsDouble());
        return out;
    }
    // Every row the end of a check may touch, and the balance.
    static std::string Snapshot() {
        std::string out;
        for (const char* sql :
             {"SELECT group_concat(failure_id || '/' || status || '/' || repair_price, ';') FROM tb_planes_failures",
              "SELECT group_concat(owner_id || '/' || last_maintenance || '/' || last_annual, ';') FROM "
              "ts_planes_ownership",
              "SELECT group_concat(cond_fuselage || '/' || cond_powerplant, ';') FROM ts_planes_condition",
              "SELECT account_amount FROM ts_account WHERE active = 1"})
            out += Value(sql).GetText(2) + "|";
        return out;
    }
    // Opens the dialog for aircraft 7 over a fresh owner with rows of its own.
    XAirplaneInspectionView* Open(bool annual = false) {
        owner_ = OpenOwner(1000, 800);
        owner_->SetDBBinding(GAME_DATA, "owner_id", "ts_planes_ownership");
        owner_->OpenModalWindow("Inspection", nullptr, {}, DataCont(5u), DataCont(7u), DataCont(XString("pic.png")),
                                DataCont(XString("Skylark [D-EABC]")), DataCont(annual));
        auto* dlg = Dialog<XAirplaneInspectionView>(owner_);
        if (dlg) Frame();
        return dlg;
    }
    // Ticks the window timer until the window's rows have arrived.
    void WaitForRows(XWindow* w) {
        testsupport::RunUntilReal([w] { return !w->busy; }, [this, w] {
            RunDueTimers();
            if (w->busy) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        });
        ASSERT_FALSE(w->busy) << ErrorLog();
    }
    XMessageBox* Box() const { return dynamic_cast<XMessageBox*>(owner_->MessageBox()); }
    // Steps the clock and the timer until the started check has ended.
    void RunCheck(XAirplaneInspectionView* dlg) {
        for (int i = 0; i < 60 && dlg->Running(); ++i) {
            zclock::AdvanceSteadyNsForTest(1'000'000'000);
            RunDueTimers();
        }
        ASSERT_FALSE(dlg->Running());
    }
    static std::string Text(XWindow* w, const char* name) { return w->GetElementValue(name).GetText(2); }
    static bool Shown(XWindow* w, const char* name) { return w->FindElement(name)->visible; }

    Ledger ledger_;
    OwnerWindow* owner_ = nullptr;
};

TEST(InspectionPrice, CheckCostByClassKindAndAirport) {
    struct Case {
        int apType;
        bool annual;
        bool atAirport;
        double cost;
    };
    const Case cases[] = {
        {3, false, false, 370.0 * 9.5 * 1.1}, {3, false, true, 370.0 * 9.5}, {1, false, true, 1110.0},
        {2, true, true, 890.0 * 4.8},         {9, true, true, 890.0 * 56},   {7, false, true, 370.0 * 36},
        {0, true, true, 890.0},               {10, true, true, 890.0},       {-1, false, false, 370.0 * 1.1},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(ai::CheckCost(c.apType, c.annual, c.atAirport), c.cost, 1e-4)
            << c.apType << "/" << c.annual << "/" << c.atAirport;
}

TEST(InspectionPrice, FindingPriceByClassDifferenceAndSpread) {
    EXPECT_DOUBLE_EQ(ai::FindingPrice(1, 350.0, 10.0, 0.0), 385.0);
    EXPECT_NEAR(ai::FindingPrice(9, 350.0, 10.0, 0.14), 350.0 * 12 * 1.1 * 1.14, 1e-9);
    EXPECT_NEAR(ai::FindingPrice(0, 350.0, 0.0, -0.08), 322.0, 1e-9);
    EXPECT_NEAR(ai::FindingPrice(3, 100.0, 0.0, 0.0), 385.0, 1e-4);
    EXPECT_FLOAT_EQ(static_cast<float>(ai::PriceSpread(0)), 0.14f);
    EXPECT_FLOAT_EQ(static_cast<float>(ai::PriceSpread(9)), 0.05f);
    EXPECT_FLOAT_EQ(static_cast<float>(ai::PriceSpread(10)), -0.06f);
    EXPECT_FLOAT_EQ(static_cast<float>(ai::PriceSpread(12)), -0.08f);
    EXPECT_EQ(ai::FindingHours(1), 4.0);
    EXPECT_EQ(ai::FindingHours(9), 48.0);
    EXPECT_EQ(ai::FindingHours(0), 0.0);
}

TEST_F(InspectionTest, FindingsFollowTheTableInOrder) {
    ScopedSeam<EconomyPort> seam(ledger_);
    using F = std::vector<std::pair<int, double>>;
    struct Case {
        const char* what;
        const char* condition;  // SET clause of the condition row
        int engineType;
        int openIdx;  // an open finding of that index, 0: none
        F expected;
    };
    const Case cases[] = {
        {"fuselage at 40", "cond_fuselage = 40", 10, 0, F{{103, 10}, {102, 15}, {101, 10}, {100, 10}, {910, 10}}},
        {"open 103 keeps the component at 40", "cond_fuselage = 40", 10, 103, F{{102, 25}, {101, 10}, {100, 10}, {910, 10}}},
        {"piston powerplant", "cond_powerplant = 60", 10, 0, F{{200, 5}, {201, 10}, {203, 10}, {911, 10}}},
        {"turbine powerplant", "cond_powerplant = 60", 12, 0, F{{354, 5}, {201, 10}, {203, 10}, {911, 10}}},
        {"cabin has no 65 row", "cond_cabin = 60", 10, 0, F{{601, 15}, {600, 10}, {915, 10}}},
        {"electric at its first threshold", "cond_electric = 60", 10, 0, F{{301, 15}, {300, 10}, {912, 10}}},
        {"gear and controls", "cond_gear = 84, cond_controls = 49.5", 10, 0,
         F{{400, 1}, {913, 10}, {503, 0.5}, {502, 15}, {501, 10}, {500, 10}, {914, 10}}},
        {"at 95 nothing", "cond_fuselage = 95, cond_powerplant = 95, cond_electric = 95", 10, 0, F{}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Exec("DELETE FROM tb_planes_failures");
        Exec("UPDATE ts_planes_condition SET cond_powerplant = 99, cond_controls = 99, cond_gear = 99, "
             "cond_cabin = 99, cond_fuselage = 99, cond_electric = 99");
        Exec(std::string("UPDATE ts_planes_condition SET ") + c.condition);
        Exec("UPDATE ts_planes SET engine_type = " + std::to_string(c.engineType));
        if (c.openIdx) AddIssue(1, 7, 1, 1, c.openIdx, 50.0);
        const char* sum = "SELECT cond_fuselage + cond_powerplant + cond_gear + cond_cabin + cond_controls + "
                          "cond_electric FROM ts_planes_condition";
        const double before = Value(sum).AsDouble();
        const double hours = ai::CheckSetToReapair(CheckOf7());
        EXPECT_EQ(Findings(), c.expected);
        EXPECT_EQ(hours, c.expected.empty() ? 2.0 : 4.0);
        // The check writes no condition.
        EXPECT_EQ(Value(sum).AsDouble(), before);
    }
}

TEST_F(InspectionTest, FindingRowsCarryTextPartPriceAndIds) {
    ScopedSeam<EconomyPort> seam(ledger_);
    Exec("UPDATE ts_planes SET ap_type = 9");
    Exec("UPDATE ts_planes_condition SET cond_fuselage = 40");
    EXPECT_EQ(ai::CheckSetToReapair(CheckOf7()), 48.0);
    LocalDBData db(GAME_DATA, true);
    db.DoSQL("SELECT failure_id, failure, repair_price, condition_type, status, account_id, owner_id, plane_id "
             "FROM tb_planes_failures ORDER BY failure_id");
    const int texts[] = {1279, 1293, 1281, 1280, 1555};
    const double bases[] = {350, 310, 280, 220, 120};
    const double diffs[] = {10, 15, 10, 10, 10};
    for (int32_t r = 0; r < 5; ++r) {
        ASSERT_TRUE(db.HasRow(static_cast<uint32_t>(r)));
        EXPECT_EQ(db.GetValue(0u, r).GetInt(), 2001 + r);
        EXPECT_EQ(db.GetValue(1u, r).GetText(2), global_get_text(texts[r]));
        const double plain = bases[r] * 12 * (1 + diffs[r] / 100);
        EXPECT_GE(db.GetValue(2u, r).AsDouble(), plain * 0.9199) << r;
        EXPECT_LE(db.GetValue(2u, r).AsDouble(), plain * 1.1401) << r;
        EXPECT_EQ(db.GetValue(3u, r).GetInt(), 5);
        EXPECT_EQ(db.GetValue(4u, r).GetInt(), 1);
        EXPECT_EQ(db.GetValue(5u, r).GetInt(), 1);
        EXPECT_EQ(db.GetValue(6u, r).GetInt(), 7);
        EXPECT_EQ(db.GetValue(7u, r).GetInt(), 5);
    }
    EXPECT_FALSE(db.HasRow(5));
}

TEST_F(InspectionTest, TheEndOpensHiddenFailuresStampsTheHoursAndBooksTheCheck) {
    ScopedSeam<EconomyPort> seam(ledger_);
    AddAircraft(8, 5, 1, "");
    AddIssue(1, 7, 1, 0, 5, 40.0);  // hidden in-flight failure of this aircraft
    AddIssue(2, 8, 1, 0, 5, 40.0);  // and of another
    ai::Check c = CheckOf7();
    ai::CheckSetToReapair(c);
    EXPECT_EQ(Value("SELECT status FROM tb_planes_failures WHERE failure_id = 1").GetInt(), 1);
    EXPECT_EQ(Value("SELECT status FROM tb_planes_failures WHERE failure_id = 2").GetInt(), 0);
    EXPECT_DOUBLE_EQ(Value("SELECT last_maintenance FROM ts_planes_ownership WHERE owner_id = 7").AsDouble(), 100.0);
    EXPECT_DOUBLE_EQ(Value("SELECT last_annual FROM ts_planes_ownership WHERE owner_id = 7").AsDouble(), 0.0);
    ASSERT_EQ(ledger_.inspections.size(), 1u);
    EXPECT_EQ(ledger_.inspections[0].planeId, 5u);
    EXPECT_EQ(ledger_.inspections[0].ownerId, 7u);
    EXPECT_EQ(ledger_.inspections[0].airport, "EDDF");
    EXPECT_DOUBLE_EQ(ledger_.inspections[0].amount, 1110.0);
    EXPECT_DOUBLE_EQ(ledger_.inspections[0].hours, 2.0);

    c.annual = true;
    c.flightHours = 123.5;
    ai::CheckSetToReapair(c);
    EXPECT_DOUBLE_EQ(Value("SELECT last_annual FROM ts_planes_ownership WHERE owner_id = 7").AsDouble(), 123.5);
    EXPECT_DOUBLE_EQ(Value("SELECT last_maintenance FROM ts_planes_ownership WHERE owner_id = 7").AsDouble(), 100.0);
    EXPECT_DOUBLE_EQ(Value("SELECT last_maintenance FROM ts_planes_ownership WHERE owner_id = 8").AsDouble(), 0.0);
}

TEST_F(InspectionTest, AFailedInvoiceLeavesNeitherFindingsNorHoursNorACharge) {
    ScopedSeam<EconomyPort> seam(ledger_);
    Exec("UPDATE ts_planes_condition SET cond_fuselage = 40, cond_powerplant = 70");
    AddIssue(1, 7, 1, 0, 5, 40.0);
    const std::string before = Snapshot();
    ledger_.fail = true;
    EXPECT_THROW(ai::CheckSetToReapair(CheckOf7()), ErrorList);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_NE(ErrorLog(), "");
    // The same check goes through once the ledger works.
    ledger_.fail = false;
    ai::CheckSetToReapair(CheckOf7());
    EXPECT_NE(Snapshot(), before);
    EXPECT_EQ(Findings().size(), 8u);
}

TEST_F(InspectionTest, OpensWithTitlePriceAndOnlyThisAircraftsOpenIssues) {
    AddAircraft(8, 5, 1, "EDDF");
    AddIssue(1, 7, 1, 1, 5, 100.0);
    AddIssue(2, 7, 1, 0, 5, 100.0);   // hidden
    AddIssue(3, 8, 1, 1, 5, 100.0);   // another aircraft
    AddIssue(4, 7, 2, 1, 5, 100.0);   // another account
    G_WRAPPER::StoreCurrency(2);
    G_WRAPPER::SetWaehSeperator(2);
    UseWindowTimers();
    XAirplaneInspectionView* dlg = Open();
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->DialogWidth(), 580);
    EXPECT_EQ(dlg->DialogHeight(), 635);
    EXPECT_EQ(dlg->title, global_get_text(1274) + " - Skylark [D-EABC]");
    EXPECT_EQ(Text(dlg, "aircraft_picture"), "pic.png");
    // The check's price, once converted (1110 x 1.14).
    EXPECT_EQ(Text(dlg, "inspect_to_pay"), "1,265.40 USD");
    EXPECT_EQ(dlg->FindElement("inspect_to_pay")->caption, global_get_text(1267));
    for (const char* hidden : {"failure_type", "condition_type", "info_text", "issue_list", "repair", "repair_all"})
        EXPECT_FALSE(Shown(dlg, hidden)) << hidden;
    WaitForRows(dlg);
    ASSERT_NE(dlg->GetDBRows(), nullptr);
    ASSERT_EQ(dlg->GetDBRows()->size(), 1u);
    EXPECT_EQ(dlg->GetDBValue("failure_id").GetInt(), 1);
    // The open repairs, once converted (100 x 1.14).
    EXPECT_EQ(dlg->FindElement("inspect_to_pay")->caption, global_get_text(1582));
    EXPECT_EQ(Text(dlg, "inspect_to_pay"), "114.00 USD");
    for (const char* shown : {"issue_list", "repair", "repair_all"}) EXPECT_TRUE(Shown(dlg, shown)) << shown;
    // The list shows that one issue as the player reads it.
    auto* list = dynamic_cast<XList*>(dlg->FindElement("issue_list"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(testsupport::ShownListRows(list),
              (std::vector<std::string>{"Pitot heat | Electrics | 114.00 | Failure in flight"}));
    EXPECT_EQ(ErrorLog(), "");
}

// The check's dialog draws no accent line under its title bar.
TEST_F(InspectionTest, DrawsNoAccentLineUnderTheTitle) {
    XAirplaneInspectionView* dlg = Open();
    ASSERT_NE(dlg, nullptr);
    Frame();
    const Int_COLOR accent = GetColorAccentLine();
    const uint32_t line = (static_cast<uint32_t>(accent.red) << 24) |
                          (static_cast<uint32_t>(accent.green) << 16) | (static_cast<uint32_t>(accent.blue) << 8);
    const Int_RECT inner = dlg->clientRect;
    const int mid = (inner.left + inner.right) / 2;
    EXPECT_NE(simhost::gfx::read_pixel(mid, inner.top - 5) & 0xFFFFFF00u, line);
    EXPECT_EQ(simhost::gfx::read_pixel(mid, inner.top - 5), simhost::gfx::read_pixel(mid, inner.top - 8));
}

TEST_F(InspectionTest, AnnualCaptionsAndLockedOrRemoteModels) {
    Exec("UPDATE ts_planes SET ap_type = 3");
    XAirplaneInspectionView* dlg = Open(true);
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->FindElement("start_inspection")->caption, global_get_text(1301));
    EXPECT_EQ(dlg->FindElement("inspect_to_pay")->caption, global_get_text(1302));
    EXPECT_DOUBLE_EQ(dlg->Cost(), 890.0 * 9.5);
    dlg->RequestClose(false);

    // Away from an airport and locked: the base and 10 %.
    Exec("UPDATE ts_planes SET gesperrt = 1");
    Exec("UPDATE ts_planes_ownership SET act_icao = ''");
    dlg = Open();
    ASSERT_NE(dlg, nullptr);
    EXPECT_NEAR(dlg->Cost(), 407.0, 1e-4);
}

TEST_F(InspectionTest, TheCheckTakesThirtySevenStepsOnTheClockThenFinds) {
    ScopedSeam<EconomyPort> seam(ledger_);
    UseWindowTimers();
    Exec("UPDATE ts_planes_condition SET cond_gear = 80");
    AddIssue(1, 7, 1, 0, 5, 40.0);
    XAirplaneInspectionView* dlg = Open();
    ASSERT_NE(dlg, nullptr);
    WaitForRows(dlg);
    EXPECT_TRUE(Shown(dlg, "info_text"));
    EXPECT_EQ(Text(dlg, "info_text"), global_get_text(1265));
    SetBalance(1110.0);  // equal to the price is enough

    dlg->OnButtonClicked("start_inspection");
    ASSERT_TRUE(dlg->Running());
    EXPECT_FALSE(Shown(dlg, "start_inspection"));
    EXPECT_FALSE(Shown(dlg, "inspect_to_pay"));
    for (const char* n : {"info_text", "info_text2", "info_text3"}) EXPECT_TRUE(Shown(dlg, n)) << n;

    const XString checking = global_get_text(1266);
    const XString done = " " + global_get_text(165);
    // The first step comes at the first tick.
    RunDueTimers();
    EXPECT_EQ(Text(dlg, "info_text"), global_get_text(1264));
    EXPECT_EQ(Text(dlg, "info_text2"), checking + "1/12 FUSELAGE ");
    // Not again within the second.
    zclock::AdvanceSteadyNsForTest(999'999'999);
    RunDueTimers();
    EXPECT_EQ(Text(dlg, "info_text2"), checking + "1/12 FUSELAGE ");
    int steps = 1;
    auto step = [&] {
        zclock::AdvanceSteadyNsForTest(1'000'000'000);
        RunDueTimers();
        ++steps;
    };
    step();
    EXPECT_EQ(Text(dlg, "info_text2"), checking + "1/12 FUSELAGE  .");
    step();
    step();
    // The fourth step ends the first stage and already names the second.
    EXPECT_EQ(Text(dlg, "info_text"), global_get_text(1264) + " ...");
    EXPECT_EQ(Text(dlg, "info_text2"), checking + "2/12 AVIONICS  ...");
    EXPECT_EQ(Text(dlg, "info_text3"), "\n1/12 FUSELAGE " + done);
    while (steps < 36) step();
    EXPECT_EQ(Text(dlg, "info_text2"), checking + "12/12 WINGS  ..");
    step();
    EXPECT_TRUE(dlg->Running());
    std::string protocol;
    const char* names[] = {"FUSELAGE",    "AVIONICS", "CONTROLS",     "ELECTRICAL", "EMPENNAGE", "ENGINE",
                           "FUEL SYSTEM", "INSTRUMENTS", "LANDING GEAR", "TYRES",      "SYSTEMS",   "WINGS"};
    for (int i = 0; i < 12; ++i) protocol += "\n" + std::to_string(i + 1) + "/12 " + names[i] + " " + done;
    EXPECT_EQ(Text(dlg, "info_text3"), protocol);
    // After 37 steps nothing is written yet ...
    EXPECT_TRUE(Findings().empty());
    EXPECT_TRUE(ledger_.inspections.empty());
    // ... the next tick ends the check, without waiting for the clock.
    RunDueTimers();
    EXPECT_FALSE(dlg->Running());
    EXPECT_FALSE(Shown(dlg, "info_text"));
    EXPECT_EQ(Findings(), (std::vector<std::pair<int, double>>{{400, 5}, {913, 10}}));
    ASSERT_EQ(ledger_.inspections.size(), 1u);
    EXPECT_DOUBLE_EQ(ledger_.inspections[0].hours, 4.0);
    EXPECT_NEAR(Value("SELECT account_amount FROM ts_account WHERE active = 1").AsDouble(), 0.0, 1e-6);
    // The list shows the opened in-flight failure with the findings; the
    // owner's rows are read again.
    WaitForRows(dlg);
    ASSERT_NE(dlg->GetDBRows(), nullptr);
    EXPECT_EQ(dlg->GetDBRows()->size(), 3u);
    EXPECT_TRUE(Shown(dlg, "issue_list"));
    WaitForRows(owner_);
    EXPECT_NE(owner_->GetDBRows(), nullptr);

    // One check per opening.
    dlg->OnButtonClicked("start_inspection");
    EXPECT_FALSE(dlg->Running());
    for (int i = 0; i < 40; ++i) step();
    EXPECT_EQ(ledger_.inspections.size(), 1u);
    EXPECT_EQ(ErrorLog(), "");
}

TEST_F(InspectionTest, ClosingMidwayWritesNothing) {
    ScopedSeam<EconomyPort> seam(ledger_);
    UseWindowTimers();
    Exec("UPDATE ts_planes_condition SET cond_fuselage = 40");
    AddIssue(1, 7, 1, 0, 5, 40.0);
    SetBalance(5000.0);
    XAirplaneInspectionView* dlg = Open();
    ASSERT_NE(dlg, nullptr);
    WaitForRows(dlg);
    const std::string before = Snapshot();
    dlg->OnButtonClicked("start_inspection");
    for (int i = 0; i < 20; ++i) {
        zclock::AdvanceSteadyNsForTest(1'000'000'000);
        RunDueTimers();
    }
    ASSERT_TRUE(dlg->Running());
    dlg->RequestClose(false);
    EXPECT_FALSE(timerShell_.HasTimer(dlg));
    for (int i = 0; i < 40; ++i) {
        zclock::AdvanceSteadyNsForTest(1'000'000'000);
        RunDueTimers();
    }
    EXPECT_EQ(Snapshot(), before);
    EXPECT_TRUE(ledger_.inspections.empty());
}

TEST_F(InspectionTest, TooLittleMoneyShowsTheBoxAndStartsNothing) {
    ScopedSeam<EconomyPort> seam(ledger_);
    UseWindowTimers();
    SetBalance(1109.99);
    XAirplaneInspectionView* dlg = Open();
    ASSERT_NE(dlg, nullptr);
    dlg->OnButtonClicked("start_inspection");
    EXPECT_FALSE(dlg->Running());
    EXPECT_TRUE(Shown(dlg, "start_inspection"));
    ASSERT_NE(Box(), nullptr);
    EXPECT_EQ(Box()->Title(), global_get_text(1145));
    EXPECT_EQ(Box()->Text(), global_get_text(1146));
}

TEST_F(InspectionTest, RepairsNeedNoMoreThanTheBalance) {
    ScopedSeam<EconomyPort> seam(ledger_);
    UseWindowTimers();
    Exec("UPDATE ts_planes_condition SET cond_fuselage = 40");
    ai::CheckSetToReapair(CheckOf7());
    ASSERT_EQ(Findings().size(), 5u);
    // The balance at an amount of the open repairs (SQL), less a cent.
    auto balanceAt = [](const std::string& sql, bool centShort) {
        Exec("UPDATE ts_account SET account_amount = (" + sql + ")" + (centShort ? " - 0.01" : "") +
             " WHERE active = 1");
    };
    const std::string first = "SELECT repair_price FROM tb_planes_failures WHERE failure_id = 2001";
    const std::string open = "SELECT SUM(repair_price) FROM tb_planes_failures WHERE status = 1";
    XAirplaneInspectionView* dlg = Open();
    ASSERT_NE(dlg, nullptr);
    WaitForRows(dlg);
    ASSERT_EQ(dlg->GetDBValue("failure_id").GetInt(), 2001);

    // One finding: a cent short is refused, the exact price repairs it.
    balanceAt(first, true);
    dlg->OnButtonClicked("repair");
    ASSERT_NE(Box(), nullptr);
    EXPECT_EQ(Box()->Text(), global_get_text(1146));
    Box()->OnButtonClicked("ok");
    Frame();
    EXPECT_EQ(ledger_.repairs, 0);
    balanceAt(first, false);
    dlg->OnButtonClicked("repair");
    EXPECT_EQ(ledger_.repairs, 1);
    EXPECT_DOUBLE_EQ(Value("SELECT cond_fuselage FROM ts_planes_condition").AsDouble(), 50.0);
    WaitForRows(dlg);
    WaitForRows(owner_);
    EXPECT_NE(owner_->GetDBRows(), nullptr);
    ASSERT_EQ(dlg->GetDBRows()->size(), 4u);

    // All of them: nothing without a selected row, the box when the sum is
    // above the balance, all at an equal balance.
    balanceAt(open, false);
    dlg->SelectRecord(-1, false);
    dlg->OnButtonClicked("repair_all");
    EXPECT_EQ(ledger_.repairs, 1);
    EXPECT_EQ(Box(), nullptr);
    dlg->SelectRecord(0, false);
    balanceAt(open, true);
    dlg->OnButtonClicked("repair_all");
    ASSERT_NE(Box(), nullptr);
    Box()->OnButtonClicked("ok");
    Frame();
    EXPECT_EQ(ledger_.repairs, 1);
    balanceAt(open, false);
    dlg->OnButtonClicked("repair_all");
    EXPECT_EQ(ledger_.repairs, 2);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM tb_planes_failures WHERE status = 1").GetInt(), 0);
    // The five findings give the 55 points back.
    EXPECT_DOUBLE_EQ(Value("SELECT cond_fuselage FROM ts_planes_condition").AsDouble(), 95.0);
    WaitForRows(dlg);
    EXPECT_EQ(Text(dlg, "info_text"), global_get_text(1265));
    EXPECT_FALSE(Shown(dlg, "repair_all"));
    EXPECT_EQ(ErrorLog(), "");
}

// A repair refused by a failing statement, the box closed, and the button
// pressed again without choosing again: the finding chosen is repaired,
// not the one listed first.
TEST_F(InspectionTest, ARefusedRepairPressedAgainRepairsTheChosenFinding) {
    ScopedSeam<EconomyPort> seam(ledger_);
    UseWindowTimers();
    Exec("UPDATE ts_planes_condition SET cond_fuselage = 40");
    ai::CheckSetToReapair(CheckOf7());
    ASSERT_EQ(Findings().size(), 5u);
    SetBalance(1000000.0);
    XAirplaneInspectionView* dlg = Open();
    ASSERT_NE(dlg, nullptr);
    WaitForRows(dlg);
    dlg->SelectListRow("issue_list", 2, true);
    WaitForRows(dlg);
    const int chosen = dlg->GetDBValue("failure_id").GetInt();
    const int first = FindCell((*dlg->GetDBRows())[0], "failure_id")->value.GetInt();
    ASSERT_NE(chosen, first);
    Exec("CREATE TRIGGER refuse BEFORE UPDATE ON tb_planes_failures BEGIN SELECT RAISE(ABORT, 'no'); END");
    dlg->OnButtonClicked("repair");
    Exec("DROP TRIGGER refuse");
    ASSERT_NE(Box(), nullptr);
    EXPECT_EQ(Box()->Title(), global_get_text(1145));
    Box()->OnButtonClicked("ok");
    Frame();
    WaitForRows(dlg);
    EXPECT_EQ(ledger_.repairs, 0);
    EXPECT_EQ(dlg->GetDBValue("failure_id").GetInt(), chosen);

    dlg->OnButtonClicked("repair");
    EXPECT_EQ(ledger_.repairs, 1);
    const auto open = [](int id) {
        return Value("SELECT status FROM tb_planes_failures WHERE failure_id = " + std::to_string(id)).GetInt() == 1;
    };
    EXPECT_FALSE(open(chosen));
    EXPECT_TRUE(open(first));
}

TEST_F(InspectionTest, NoRepairsWhileTheCheckRuns) {
    ScopedSeam<EconomyPort> seam(ledger_);
    UseWindowTimers();
    Exec("UPDATE ts_planes_condition SET cond_fuselage = 40");
    AddIssue(1, 7, 1, 1, 5, 100.0);
    SetBalance(5000.0);
    XAirplaneInspectionView* dlg = Open();
    ASSERT_NE(dlg, nullptr);
    WaitForRows(dlg);
    ASSERT_TRUE(Shown(dlg, "repair"));
    dlg->OnButtonClicked("start_inspection");
    ASSERT_TRUE(dlg->Running());
    for (const char* n : {"repair", "repair_all", "issue_list", "inspect_to_pay"}) EXPECT_FALSE(Shown(dlg, n)) << n;
    dlg->OnButtonClicked("repair");
    dlg->OnButtonClicked("repair_all");
    EXPECT_EQ(ledger_.repairs, 0);
    EXPECT_EQ(Box(), nullptr);
    // Rows read again mid-check leave them hidden.
    dlg->LoadDBData(false, 1);
    WaitForRows(dlg);
    ASSERT_TRUE(dlg->Running());
    for (const char* n : {"repair", "repair_all", "inspect_to_pay"}) EXPECT_FALSE(Shown(dlg, n)) << n;

    RunCheck(dlg);
    WaitForRows(dlg);
    for (const char* n : {"repair", "repair_all", "issue_list", "inspect_to_pay"}) EXPECT_TRUE(Shown(dlg, n)) << n;
    // The total of the open repairs is the sum of the rows listed.
    ASSERT_EQ(dlg->GetDBRows()->size(), 6u);
    const double open = Value("SELECT SUM(repair_price) FROM tb_planes_failures WHERE status = 1").AsDouble();
    EXPECT_EQ(Text(dlg, "inspect_to_pay"), DataCont(open).GetText(2) + " EUR");
    dlg->OnButtonClicked("repair");
    EXPECT_EQ(ledger_.repairs, 1);
    EXPECT_EQ(ErrorLog(), "");
}

// A repair the database refuses is told and changes nothing (no charge);
// the same press repairs once the database takes it.
TEST_F(InspectionTest, ARefusedRepairIsToldAndTheSamePressRepairsLater) {
    ScopedSeam<EconomyPort> seam(ledger_);
    UseWindowTimers();
    Exec("UPDATE ts_planes_condition SET cond_fuselage = 40");
    AddIssue(1, 7, 1, 1, 5, 100.0);
    AddIssue(2, 7, 1, 1, 5, 100.0);
    SetBalance(5000.0);
    XAirplaneInspectionView* dlg = Open();
    ASSERT_NE(dlg, nullptr);
    WaitForRows(dlg);
    const std::string open = "SELECT COUNT(*) FROM tb_planes_failures WHERE status = 1";
    const struct {
        const char* button;
        int openAfter;
    } cases[] = {{"repair", 1}, {"repair_all", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        const int repairs = ledger_.repairs;
        Exec("CREATE TRIGGER refuse BEFORE UPDATE ON tb_planes_failures BEGIN SELECT RAISE(ABORT, 'no'); END");
        const std::string before = Snapshot();
        dlg->OnButtonClicked(c.button);
        ASSERT_NE(Box(), nullptr);
        EXPECT_EQ(Box()->Title(), global_get_text(1145));
        EXPECT_EQ(Box()->Text(), global_get_text(static_cast<int>(busy_notice::kFailedText)));
        EXPECT_EQ(Snapshot(), before);
        EXPECT_EQ(ledger_.repairs, repairs);
        Box()->OnButtonClicked("ok");
        Frame();
        WaitForRows(dlg);

        // Pressed again as the player does, without choosing again.
        Exec("DROP TRIGGER refuse");
        dlg->OnButtonClicked(c.button);
        EXPECT_EQ(Box(), nullptr);
        EXPECT_EQ(ledger_.repairs, repairs + 1);
        EXPECT_EQ(Value(open).GetInt(), c.openAfter);
        WaitForRows(dlg);
    }
}

TEST_F(InspectionTest, AFailedEndIsReportedAndTheCheckCanBeStartedAgain) {
    ScopedSeam<EconomyPort> seam(ledger_);
    UseWindowTimers();
    Exec("UPDATE ts_planes_condition SET cond_fuselage = 40");
    AddIssue(1, 7, 1, 1, 5, 100.0);
    SetBalance(5000.0);
    XAirplaneInspectionView* dlg = Open();
    ASSERT_NE(dlg, nullptr);
    WaitForRows(dlg);
    const std::string before = Snapshot();
    ledger_.fail = true;
    dlg->OnButtonClicked("start_inspection");
    RunCheck(dlg);
    EXPECT_EQ(Snapshot(), before);
    ASSERT_NE(Box(), nullptr);
    EXPECT_EQ(Box()->Title(), global_get_text(1145));
    EXPECT_EQ(Box()->Text(), global_get_text(2612142373));
    Box()->OnButtonClicked("ok");
    Frame();
    // As before the start: the open finding listed, the check offered again.
    WaitForRows(dlg);
    EXPECT_EQ(Dialog<XAirplaneInspectionView>(owner_), dlg);
    for (const char* n : {"start_inspection", "inspect_to_pay", "issue_list", "repair", "repair_all"})
        EXPECT_TRUE(Shown(dlg, n)) << n;
    EXPECT_FALSE(Shown(dlg, "info_text"));

    ledger_.fail = false;
    dlg->OnButtonClicked("start_inspection");
    ASSERT_TRUE(dlg->Running());
    zclock::AdvanceSteadyNsForTest(1'000'000'000);
    RunDueTimers();
    EXPECT_EQ(Text(dlg, "info_text2"), global_get_text(1266) + "1/12 FUSELAGE ");
    RunCheck(dlg);
    ASSERT_EQ(ledger_.inspections.size(), 1u);
    EXPECT_EQ(Findings().size(), 5u);
}

TEST_F(InspectionTest, ComboLookupsOfTypesAndParts) {
    XAirplaneInspectionView* dlg = Open();
    ASSERT_NE(dlg, nullptr);
    std::vector<ComboRow> items;
    ASSERT_TRUE(dlg->OnGetComboData(103, items));
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[2].value, 2);
    EXPECT_EQ(items[2].text, global_get_text(1014));
    items.clear();
    ASSERT_TRUE(dlg->OnGetComboData(104, items));
    ASSERT_EQ(items.size(), 6u);
    EXPECT_EQ(items[0].value, 1);
    EXPECT_EQ(items[0].text, global_get_text(706));
    EXPECT_EQ(items[5].value, 6);
    EXPECT_EQ(items[5].text, global_get_text(1300));
    items.clear();
    EXPECT_TRUE(dlg->OnGetComboData(7, items));
    EXPECT_TRUE(items.empty());
}

}  // namespace
}  // namespace dialogtest
