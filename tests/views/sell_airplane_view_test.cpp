// The aircraft sale: the class price and its reductions, the sale with its
// rows and invoice in one unit, the refusals, and the dialog over a window.
#include "support/economy_accounts.h"
#include "views/dialogs/sell_airplane_view.h"

#include <chrono>
#include <cmath>
#include <map>
#include <set>
#include <stdexcept>
#include <thread>

#include "core/random.h"
#include "core/strings.h"
#include "core/units.h"
#include "dialog_fixture.h"
#include "game/account_balance.h"
#include "game/economy_port.h"
#include "support/list_rows.h"
#include "support/plane_rows.h"
#include "ui/message_box.h"
#include "views/dialogs/buy_airplane_view.h"

namespace dialogtest {
namespace {

// Records the sale invoices and credits the account as the ledger does;
// throws on demand after its own writes.
class Ledger : public EconomyAccounts {
public:
    void SetAirplaneInvoiceVK(double price, XString name, int) override {
        G_WRAPPER::UpdateAccountAmount(price);
        if (fail) throw std::runtime_error("ledger down");
        invoices.emplace_back(price, name);
    }
    bool fail = false;
    std::vector<std::pair<double, std::string>> invoices;
};

const char* const kDate = "'2026-01-01 00:00:00'";

const char* const kAircraftTables[] = {"ts_planes_ownership", "ts_planes_condition",     "ts_planes_parking",
                                       "ts_planes_insurance", "tb_planes_failures",      "ts_plane_fuel",
                                       "tb_employee_log",     "ts_employee_plane_zuord", "ts_employee"};

class SellTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        try {
            Fill();
        } catch (...) {
            FAIL() << ErrorLog();
        }
    }
    void TearDown() override {
        global_random_unseed();
        DialogTest::TearDown();
    }
    void Fill() {
        LocalDBData db(GAME_DATA, true);
        DatabaseHandler handler;
        for (const TableFieldDef* t :
             {table_def::ts_planes_ownership, table_def::ts_planes_condition, table_def::ts_planes_parking,
              table_def::ts_planes_insurance, table_def::tb_planes_failures, table_def::ts_plane_fuel,
              table_def::tb_employee_log, table_def::ts_employee_plane_zuord, table_def::ts_employee,
              table_def::tt_plane_prices})
            handler.CreateTable(db, t);
        testsupport::AddPlaneRow(
            5, {{"plane_name", "'Skylark'"}, {"max_weight", "1200.0"}, {"engine_cnt", "1"}});
        Exec("UPDATE ts_account SET account_amount = 1000.0 WHERE account_id = 1");
        AddPrice(1, 0, 2, 0.0, 2000.0, 100000.0, 0);
        // The company's aircraft (owner 3) and another company's of the same model (owner 7).
        for (int account : {1, 2}) AddAircraft(account == 1 ? 3 : 7, account);
    }
    static void AddPrice(int id, int engType, int engines, double from, double to, double sum, int heli) {
        Exec(
            "INSERT INTO tt_plane_prices (price_id, eng_type, engine_cnt, weight_from, weight_to, sum, "
            "is_heli, "
            "price_update) VALUES (" +
            std::to_string(id) + ", " + std::to_string(engType) + ", " + std::to_string(engines) + ", " +
            std::to_string(from) + ", " + std::to_string(to) + ", " + std::to_string(sum) + ", " +
            std::to_string(heli) + ", NULL)");
    }
    // An aircraft of model 5 with a row in every table a sale clears.
    static void AddAircraft(int owner, int account) {
        const std::string o = std::to_string(owner), a = std::to_string(account);
        const std::map<std::string, std::string> ids = {
            {"owner_id", o}, {"plane_id", "5"}, {"account_id", a}};
        auto with = [&](std::map<std::string, std::string> more) {
            more.insert(ids.begin(), ids.end());
            return more;
        };
        InsertRow(GAME_DATA, table_def::ts_planes_ownership,
                  with({{"tail_number", "'D-EZ" + o + "'"}, {"owner_status", "1"}}), kDate);
        InsertRow(GAME_DATA, table_def::ts_planes_condition, with({{"cond_fuselage", "90"}}), kDate);
        InsertRow(GAME_DATA, table_def::ts_planes_parking, with({{"parking_type", "1"}}), kDate);
        InsertRow(GAME_DATA, table_def::ts_planes_insurance, with({{"insurance_cost", "10"}}), kDate);
        InsertRow(GAME_DATA, table_def::tb_planes_failures, with({{"failure_id", "1"}, {"fail_row_id", o}}),
                  kDate);
        InsertRow(GAME_DATA, table_def::ts_plane_fuel, with({{"fuel_weight", "100"}}), kDate);
        InsertRow(GAME_DATA, table_def::tb_employee_log,
                  {{"log_id", o}, {"empl_id", "1"}, {"plane_id", "5"}, {"owner_id", o}}, kDate);
    }
    // Employee 4 of the account flies the aircraft.
    static void Assign(int owner) {
        Exec("INSERT INTO ts_employee_plane_zuord (empl_id, owner_id, plane_id) VALUES (4, " +
             std::to_string(owner) + ", 5)");
    }
    static std::string Snapshot() {
        std::string out;
        for (const char* t : kAircraftTables) out += DumpTable(GAME_DATA, t, "1, 2, 3") + "\n";
        return out + Value("SELECT account_amount FROM ts_account WHERE account_id = 1").GetText(6);
    }
    static int Rows(const char* table, int owner) {
        return Value(std::string("SELECT COUNT(*) FROM ") + table +
                     " WHERE owner_id = " + std::to_string(owner))
            .GetInt();
    }

    XSellAirplaneView* OpenSale(OwnerWindow* owner, uint32_t planeId, uint32_t ownerId) {
        owner->OpenModalWindow("SellAPlane", nullptr, {}, DataCont(planeId), DataCont(ownerId));
        auto* dlg = Dialog<XSellAirplaneView>(owner);
        if (dlg && !WaitForRows(dlg)) ADD_FAILURE() << "no rows read " << ErrorLog();
        return dlg;
    }

    // An owner with rows of its own, which a trade reloads.
    OwnerWindow* OpenBoundOwner() {
        OwnerWindow* owner = OpenOwner(1000, 800);
        owner->SetDBBinding(GAME_DATA, "account_id, account_amount", "ts_account");
        return owner;
    }

    Ledger ledger_;
};

TEST(SellAirplanePrice, EachOfTheFourteenReductionsIsDrawn) {
    global_random_seed(99);
    std::set<double> prices;
    for (int i = 0; i < 2000; ++i) prices.insert(sell_airplane::ReducedPrice(100000.0));
    global_random_unseed();
    std::set<long> cents;
    for (double p : prices) cents.insert(std::lround(p * 100.0));
    ASSERT_EQ(cents.size(), 14u);
    EXPECT_NEAR(*prices.begin(), 85500.0, 0.01);
    EXPECT_NEAR(*prices.rbegin(), 96800.0, 0.01);
    for (double p : {87900.0, 87800.0, 87700.0, 87600.0, 88500.0, 88400.0, 88200.0, 87500.0, 87200.0, 86800.0,
                     94300.0, 91300.0})
        EXPECT_EQ(cents.count(std::lround(p * 100.0)), 1u) << p;
}

TEST_F(SellTest, TheClassPriceFollowsWeightEnginesAndKind) {
    // Helicopters against eng_type 0 and is_heli 1; engine type 10 against
    // eng_type 0; other engine types against their own; the highest wins.
    AddPrice(2, 0, 2, 0.0, 2000.0, 150000.0, 1);
    AddPrice(3, 11, 2, 0.0, 2000.0, 300000.0, 0);
    AddPrice(4, 0, 4, 0.0, 2000.0, 120000.0, 0);
    AddPrice(5, 0, 4, 2000.0, 9000.0, 900000.0, 0);
    struct Case {
        float weight;
        int engineType, engines;
        bool heli;
        double price;
    } cases[] = {{1200.0f, 10, 1, false, 120000.0}, {1200.0f, 10, 3, false, 120000.0},
                 {1200.0f, 10, 5, false, 0.0},      {1200.0f, 11, 2, false, 300000.0},
                 {1200.0f, 12, 1, false, 0.0},      {1200.0f, 0, 1, true, 150000.0},
                 {5000.0f, 10, 1, false, 900000.0}, {9500.0f, 10, 1, false, 0.0}};
    for (const Case& c : cases) {
        AircraftData model;
        model.max_weight = c.weight;
        model.engine_type = c.engineType;
        model.engine_cnt = c.engines;
        model.is_heli = c.heli;
        EXPECT_DOUBLE_EQ(sell_airplane::ClassPrice(model), c.price)
            << c.weight << "/" << c.engineType << "/" << c.engines << "/" << c.heli;
    }
    Exec("DELETE FROM tt_plane_prices");
    AircraftData model;
    model.max_weight = 1200.0f;
    model.engine_type = 10;
    model.engine_cnt = 1;
    EXPECT_DOUBLE_EQ(sell_airplane::ClassPrice(model), 0.0);
}

TEST_F(SellTest, ASaleClearsTheAircraftsRowsAndCreditsThePrice) {
    ScopedSeam<EconomyPort> seam(ledger_);
    InsertRow(GAME_DATA, table_def::ts_employee,
              {{"empl_id", "8"}, {"account_id", "1"}, {"owner_id", "3"}, {"plane_id", "5"}}, kDate);
    const std::string other = [] {
        std::string s;
        for (const char* t : kAircraftTables) s += std::to_string(Rows(t, 7)) + ",";
        return s;
    }();
    ASSERT_EQ(sell_airplane::Sell(5, 3, 90000.0), sell_airplane::SaleResult::Sold) << ErrorLog();
    for (const char* t : {"ts_planes_ownership", "ts_planes_condition", "ts_planes_parking",
                          "ts_planes_insurance", "tb_planes_failures", "ts_plane_fuel"})
        EXPECT_EQ(Rows(t, 3), 0) << t;
    EXPECT_EQ(Value("SELECT owner_id FROM tb_employee_log WHERE log_id = 3").GetInt(), 0);
    EXPECT_EQ(Value("SELECT plane_id FROM ts_employee WHERE empl_id = 8").GetInt(), 0);
    // The other company's aircraft of the same model keeps everything.
    std::string after;
    for (const char* t : kAircraftTables) after += std::to_string(Rows(t, 7)) + ",";
    EXPECT_EQ(after, other);
    ASSERT_EQ(ledger_.invoices.size(), 1u);
    EXPECT_DOUBLE_EQ(ledger_.invoices[0].first, 90000.0);
    EXPECT_EQ(ledger_.invoices[0].second, "Skylark (D-EZ3)");
    EXPECT_DOUBLE_EQ(Value("SELECT account_amount FROM ts_account WHERE account_id = 1").AsDouble(), 91000.0);
}

TEST_F(SellTest, RefusalsAndAFailedInvoiceChangeNothing) {
    ScopedSeam<EconomyPort> seam(ledger_);
    Assign(3);
    const std::string before = Snapshot();
    // Flown by an employee; another company's aircraft; one that is gone.
    EXPECT_EQ(sell_airplane::Sell(5, 3, 90000.0), sell_airplane::SaleResult::Assigned);
    EXPECT_EQ(sell_airplane::Sell(5, 7, 90000.0), sell_airplane::SaleResult::NotOwned);
    EXPECT_EQ(sell_airplane::Sell(5, 99, 90000.0), sell_airplane::SaleResult::NotOwned);
    EXPECT_EQ(Snapshot(), before);
    // The ledger fails after crediting: the aircraft stays with the company.
    Exec("DELETE FROM ts_employee_plane_zuord");
    const std::string unassigned = Snapshot();
    ledger_.fail = true;
    EXPECT_THROW(sell_airplane::Sell(5, 3, 90000.0), ErrorList);
    EXPECT_EQ(Snapshot(), unassigned);
    EXPECT_TRUE(ledger_.invoices.empty());
}

TEST_F(SellTest, TheListShowsTheAircraftOnSale) {
    testsupport::AddPlaneRow(6, {{"plane_name", "'Other'"}});
    XSellAirplaneView* dlg = OpenSale(OpenBoundOwner(), 5, 3);
    ASSERT_NE(dlg, nullptr);
    auto* list = dynamic_cast<XList*>(dlg->FindElement("airplane_list"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(testsupport::ShownListRows(list),
              (std::vector<std::string>{"Skylark | 0 | 1.200,00 | 0,00 | 0,00 | 120,00 | 0,00"}));
}

TEST_F(SellTest, TheDialogOffersAReducedPriceAndSellsOnYes) {
    ScopedSeam<EconomyPort> seam(ledger_);
    global_random_seed(7);
    OwnerWindow* owner = OpenBoundOwner();
    XSellAirplaneView* dlg = OpenSale(owner, 5, 3);
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->DialogWidth(), 800);
    EXPECT_EQ(dlg->DialogHeight(), 250);
    const double price = dlg->SalePrice();
    EXPECT_GE(price, 85499.99);
    EXPECT_LE(price, 96800.01);
    EXPECT_FALSE(dlg->FindElement("sell_airplane")->IsDisabled());
    EXPECT_EQ(dlg->GetElementValue("sell_price").GetText(2), DataCont(price).GetText(2) + " EUR");

    // The question shows dollars; the invoice books euros. No keeps it open.
    G_WRAPPER::StoreCurrency(2);
    ClickElement(dlg, "sell_airplane");
    Frame();
    auto* box = dynamic_cast<XMessageBox*>(owner->MessageBox());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->MsgId(), 1000u);
    XString text = global_get_text(719);
    global_str_replace_all(text, "#?1", DataCont(buy_airplane::DisplayPrice(price, 2)).GetText(2));
    global_str_replace_all(text, "#?2", global_add_dollar_sign());
    EXPECT_EQ(box->Text(), text);
    box->OnButtonClicked("nein");
    Frame();
    EXPECT_EQ(Dialog<XSellAirplaneView>(owner), dlg);
    EXPECT_TRUE(ledger_.invoices.empty());

    dlg->OnButtonClicked("sell_airplane");
    box = dynamic_cast<XMessageBox*>(owner->MessageBox());
    ASSERT_NE(box, nullptr);
    box->OnButtonClicked("ja");
    Frame();
    ASSERT_EQ(ledger_.invoices.size(), 1u);
    EXPECT_DOUBLE_EQ(ledger_.invoices[0].first, price);
    EXPECT_EQ(Rows("ts_planes_ownership", 3), 0);
    EXPECT_EQ(Dialog<XSellAirplaneView>(owner), nullptr);
    EXPECT_TRUE(WaitForRows(owner)) << "the owner reloads";
    EXPECT_EQ(ErrorLog(), "");
}

TEST_F(SellTest, AnAssignedAircraftIsRefusedWithANoticeAndTheDialogCloses) {
    ScopedSeam<EconomyPort> seam(ledger_);
    Assign(3);
    const std::string before = Snapshot();
    OwnerWindow* owner = OpenBoundOwner();
    XSellAirplaneView* dlg = OpenSale(owner, 5, 3);
    ASSERT_NE(dlg, nullptr);
    dlg->OnMessageBoxRet(6, DataCont(0), 1000);
    auto* box = dynamic_cast<XMessageBox*>(owner->MessageBox());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Title(), global_get_text(1145));
    EXPECT_EQ(box->Text(), global_get_text(1323));
    Frame();
    EXPECT_EQ(Dialog<XSellAirplaneView>(owner), nullptr);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_TRUE(ledger_.invoices.empty());
}

TEST_F(SellTest, AFailedSaleIsReportedAndTheDialogStaysOpen) {
    ScopedSeam<EconomyPort> seam(ledger_);
    OwnerWindow* owner = OpenBoundOwner();
    XSellAirplaneView* dlg = OpenSale(owner, 5, 3);
    ASSERT_NE(dlg, nullptr);
    const std::string before = Snapshot();
    ledger_.fail = true;
    dlg->OnMessageBoxRet(6, DataCont(0), 1000);
    auto* box = dynamic_cast<XMessageBox*>(owner->MessageBox());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Title(), global_get_text(1145));
    EXPECT_EQ(box->Text(), global_get_text(2612142370));
    box->OnButtonClicked("ok");
    Frame();
    EXPECT_EQ(Dialog<XSellAirplaneView>(owner), dlg);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_FALSE(owner->rowsReady);

    // Once the ledger works the same dialog sells.
    ledger_.fail = false;
    dlg->OnMessageBoxRet(6, DataCont(0), 1000);
    Frame();
    EXPECT_EQ(ledger_.invoices.size(), 1u);
    EXPECT_EQ(Dialog<XSellAirplaneView>(owner), nullptr);
}

// A class without a market price is offered at 0 and sold at 0: the sale
// books nothing, so selling gains no money.
TEST_F(SellTest, WithoutAClassPriceTheAircraftIsOfferedAtZero) {
    ScopedSeam<EconomyPort> seam(ledger_);
    Exec("DELETE FROM tt_plane_prices");
    OwnerWindow* owner = OpenBoundOwner();
    XSellAirplaneView* dlg = OpenSale(owner, 5, 3);
    ASSERT_NE(dlg, nullptr);
    EXPECT_TRUE(dlg->PriceRead());
    EXPECT_DOUBLE_EQ(dlg->SalePrice(), 0.0);
    EXPECT_FALSE(dlg->FindElement("sell_airplane")->IsDisabled());
    EXPECT_EQ(owner->MessageBox(), nullptr);
    dlg->OnButtonClicked("sell_airplane");
    auto* box = dynamic_cast<XMessageBox*>(owner->MessageBox());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->MsgId(), 1000u);
    box->OnButtonClicked("ja");
    Frame();
    EXPECT_EQ(Rows("ts_planes_ownership", 3), 0);
    ASSERT_EQ(ledger_.invoices.size(), 1u);
    EXPECT_DOUBLE_EQ(ledger_.invoices[0].first, 0.0);
    EXPECT_DOUBLE_EQ(Value("SELECT account_amount FROM ts_account WHERE account_id = 1").AsDouble(), 1000.0);
}

// A price that cannot be read (the market table, or the model's row) keeps
// the sale off, and the dialog says why.
TEST_F(SellTest, WithoutAReadablePriceTheSaleIsOffAndTheDialogSaysWhy) {
    ScopedSeam<EconomyPort> seam(ledger_);
    for (const char* sql : {"DROP TABLE tt_plane_prices", "UPDATE ts_planes SET gesperrt = 1"}) {
        SCOPED_TRACE(sql);
        Exec(sql);
        OwnerWindow* owner = OpenBoundOwner();
        XSellAirplaneView* dlg = OpenSale(owner, 5, 3);
        ASSERT_NE(dlg, nullptr);
        EXPECT_FALSE(dlg->PriceRead());
        EXPECT_DOUBLE_EQ(dlg->SalePrice(), 0.0);
        EXPECT_TRUE(dlg->FindElement("sell_airplane")->IsDisabled());
        auto* box = dynamic_cast<XMessageBox*>(owner->MessageBox());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->Title(), global_get_text(722));
        EXPECT_EQ(box->Text(), global_get_text(2612174201u));
        box->CloseNow();
        Frame();
        dlg->OnButtonClicked("sell_airplane");
        EXPECT_EQ(owner->MessageBox(), nullptr) << "no question";
        dlg->RequestClose(false);
        Frame();
    }
    EXPECT_EQ(Rows("ts_planes_ownership", 3), 1);
    EXPECT_TRUE(ledger_.invoices.empty());
}

}  // namespace
}  // namespace dialogtest
