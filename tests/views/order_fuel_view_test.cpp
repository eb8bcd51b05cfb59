// The fuel order: the order's price rule, the sliders over the free storage,
// the balance check, and the order booked by the real fuel order invoice in
// one unit with the check.
#include <atomic>
#include <chrono>
#include <map>
#include <stdexcept>
#include <thread>

#include "database/statement_hook.h"
#include "dialog_fixture.h"
#include "game/economy/invoice_ledger.h"
#include "game/economy_port.h"
#include "support/economy_accounts.h"
#include "ui/message_box.h"
#include "ui/widgets/slider.h"
#include "views/dialogs/order_fuel_view.h"

namespace dialogtest {
namespace {

// The fuel order invoice of the economy, with a failure on demand after it
// has written everything.
class Ledger : public EconomyAccounts {
public:
    void SetFuelOrderInvoice(const airport_location& airport, int32_t icaoId, double avgas, double jeta,
                             int target) override {
        Einkauf(airport).SetFuelInvoice(static_cast<uint32_t>(icaoId), avgas, jeta, static_cast<uint32_t>(target));
        if (fail) throw std::runtime_error("ledger down");
        orders.push_back({static_cast<double>(icaoId), avgas, jeta});
    }
    bool fail = false;
    std::vector<std::vector<double>> orders;
};

class FuelTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        try {
            Fill();
        } catch (...) {
            FAIL() << ErrorLog();
        }
    }
    void Fill() {
        DatabaseHandler handler;
        {
            LocalDBData loc(LOC_DATA, true);
            handler.CreateTable(loc, table_def::ts_icao_loc);
            handler.CreateTable(loc, table_def::ts_icao_fuel);
        }
        {
            LocalDBData game(GAME_DATA, true);
            handler.CreateTable(game, table_def::tb_ek_head);
            handler.CreateTable(game, table_def::tb_ek_pos);
        }
        InsertRow(LOC_DATA, table_def::ts_icao_loc,
               {{"icao_id", "5"}, {"icao_nr", "'LOWW'"}, {"icao_city", "'Wien'"}, {"apsz_size", "5"}});
        // Avgas: 20000 kg storage, 5000 in stock, 3000 ordered. Jet fuel:
        // 3000 kg storage, 1000 in stock.
        InsertRow(LOC_DATA, table_def::ts_icao_fuel,
               {{"icao_id", "5"}, {"avga_cost", "0.5"}, {"jeta_cost", "2.0"}, {"avga_vol", "5000"},
                {"add_avga_vol", "3000"}, {"max_avga_vol", "20000"}, {"jeta_vol", "1000"}, {"max_jeta_vol", "3000"}});
        SetBalance(1700.0);
    }
    static void SetBalance(double euros) {
        Exec("UPDATE ts_account SET account_amount = " + std::to_string(euros) + " WHERE account_id = 1");
    }
    static void Fuel(const std::string& set) {
        LocalDBData loc(LOC_DATA, true);
        loc.DoSQL("UPDATE ts_icao_fuel SET " + set);
    }
    static std::string Snapshot() {
        return DumpTable(LOC_DATA, "ts_icao_fuel") + DumpTable(GAME_DATA, "tb_ek_head") + DumpTable(GAME_DATA, "tb_ek_pos") +
               Value("SELECT account_amount FROM ts_account WHERE account_id = 1").GetText(6);
    }
    XOrderFuel* Open(OwnerWindow* owner) {
        owner->OpenModalWindow("OrderFuel", nullptr, {}, DataCont(XString("LOWW")));
        auto* dlg = Dialog<XOrderFuel>(owner);
        if (dlg && !WaitForRows(dlg)) ADD_FAILURE() << "no rows read " << ErrorLog();
        return dlg;
    }
    // Moves a slider as a drag does: the dialog hears the new position first.
    static void Move(XOrderFuel* dlg, const char* slider, double share) {
        dlg->OnValueChanged(slider, DataCont(share));
        dlg->SetElementValue(slider, DataCont(share), "");
    }
    static std::string Quantity(XOrderFuel* dlg, const char* slider) { return dlg->FindElement(slider)->caption; }

    // An owner with rows of its own, which a trade reloads.
    OwnerWindow* OpenBoundOwner() {
        OwnerWindow* owner = OpenOwner(1000, 800);
        owner->SetDBBinding(GAME_DATA, "account_id, account_amount", "ts_account");
        return owner;
    }

    Ledger ledger_;
};

TEST(FuelOrderPrice, WholeEurosPerFuelLessFifteenPerCent) {
    struct Case {
        double avgasKg, avgasPrice, jetKg, jetPrice, charge;
    } cases[] = {
        {0.0, 0.5, 1000.0, 2.0, 1700.0},  // 2000 less 300
        {6000.0, 0.5, 0.0, 2.0, 2550.0},
        {10.0, 1.215, 0.0, 2.0, 10.2},  // 12.15 invoiced as 12, less 1.80
        {6000.0, 0.5, 1000.0, 2.0, 4250.0},
        {-50.0, 0.5, 0.0, 2.0, 0.0},  // nothing for an over-full storage
        {0.004, 1000.0, 0.0, 2.0, 0.0},  // below the invoice's 2 decimals
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(fuel_order::Charge(c.avgasKg, c.avgasPrice, c.jetKg, c.jetPrice), c.charge)
            << c.avgasKg << "/" << c.jetKg;
}

TEST_F(FuelTest, SlidersShowTheShareOfTheFreeStorageInTheWeightUnit) {
    ScopedSeam<EconomyPort> seam(ledger_);
    OwnerWindow* owner = OpenBoundOwner();
    XOrderFuel* dlg = Open(owner);
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->DialogWidth(), 400);
    EXPECT_EQ(dlg->DialogHeight(), 260);
    EXPECT_EQ(Quantity(dlg, "avg_slider"), "0 KG");
    EXPECT_EQ(static_cast<XSlider*>(dlg->FindElement("avg_slider"))->sliderText, global_get_text(1216));
    EXPECT_EQ(static_cast<XSlider*>(dlg->FindElement("jeta_slider"))->sliderText, global_get_text(1217));

    Move(dlg, "avg_slider", 0.5);
    EXPECT_EQ(Quantity(dlg, "avg_slider"), "6000 KG");
    EXPECT_EQ(dlg->GetElementValue("fuel_to_pay").GetText(2), DataCont(2550.0).GetText(2) + " EUR");
    G_WRAPPER::StoreUnitSystems(1, G_WRAPPER::GetDistanceUnitSystem());
    Move(dlg, "avg_slider", 0.5);
    EXPECT_EQ(Quantity(dlg, "avg_slider"), "13230 LBS");

    // The order passes kilograms in either unit.
    SetBalance(5000.0);
    dlg->OnButtonClicked("shedule_accept");
    Frame();
    ASSERT_EQ(ledger_.orders.size(), 1u) << ErrorLog();
    EXPECT_EQ(ledger_.orders[0], (std::vector<double>{5.0, 6000.0, 0.0}));
}

TEST_F(FuelTest, ThePriceShownIsThePriceChargedAndTheBalanceMustCoverIt) {
    ScopedSeam<EconomyPort> seam(ledger_);
    OwnerWindow* owner = OpenBoundOwner();
    XOrderFuel* dlg = Open(owner);
    ASSERT_NE(dlg, nullptr);
    // 1000 kg of jet fuel at 2.0: shown and charged 1700, in dollars shown
    // as 1938.
    Move(dlg, "jeta_slider", 0.5);
    EXPECT_EQ(Quantity(dlg, "jeta_slider"), "1000 KG");
    EXPECT_EQ(dlg->GetElementValue("fuel_to_pay").GetText(2), DataCont(1700.0).GetText(2) + " EUR");
    G_WRAPPER::StoreCurrency(2);
    Move(dlg, "jeta_slider", 0.5);
    EXPECT_EQ(dlg->GetElementValue("fuel_to_pay").GetText(2), DataCont(1938.0).GetText(2) + " USD");

    SetBalance(1699.99);
    const std::string before = Snapshot();
    dlg->OnButtonClicked("shedule_accept");
    auto* box = dynamic_cast<XMessageBox*>(owner->MessageBox());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Title(), global_get_text(1145));
    EXPECT_EQ(box->Text(), global_get_text(1146));
    box->OnButtonClicked("ok");
    Frame();
    EXPECT_EQ(Dialog<XOrderFuel>(owner), dlg);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_FALSE(owner->rowsReady);

    SetBalance(1700.0);
    dlg->OnButtonClicked("shedule_accept");
    Frame();
    ASSERT_EQ(ledger_.orders.size(), 1u) << ErrorLog();
    EXPECT_EQ(ledger_.orders[0], (std::vector<double>{5.0, 0.0, 1000.0}));
    EXPECT_DOUBLE_EQ(Value("SELECT account_amount FROM ts_account WHERE account_id = 1").AsDouble(), 0.0);
    LocalDBData loc(LOC_DATA, true);
    loc.DoSQL("SELECT add_jeta_vol, add_avga_vol FROM ts_icao_fuel WHERE icao_id = 5");
    EXPECT_DOUBLE_EQ(loc.GetValue(0u, 0).AsDouble(), 1000.0);
    EXPECT_DOUBLE_EQ(loc.GetValue(1u, 0).AsDouble(), 3000.0);
    EXPECT_EQ(Dialog<XOrderFuel>(owner), nullptr);
    EXPECT_TRUE(WaitForRows(owner)) << "the owner reloads";
    EXPECT_EQ(ErrorLog(), "");
}

TEST_F(FuelTest, FullAndOverFullStorage) {
    ScopedSeam<EconomyPort> seam(ledger_);
    Fuel("max_jeta_vol = 1000");  // full: stock 1000, nothing ordered
    OwnerWindow* owner = OpenBoundOwner();
    XOrderFuel* dlg = Open(owner);
    ASSERT_NE(dlg, nullptr);
    Move(dlg, "jeta_slider", 0.7);
    EXPECT_EQ(Quantity(dlg, "jeta_slider"), "0 KG");
    EXPECT_EQ(dlg->GetElementValue("fuel_to_pay").GetType(), DC_UNDEFINED);
    dlg->OnButtonClicked("shedule_accept");
    Frame();
    ASSERT_EQ(ledger_.orders.size(), 1u);
    EXPECT_EQ(ledger_.orders[0], (std::vector<double>{5.0, 0.0, 0.0}));

    // Over-full with the slider up: nothing happens, the dialog stays.
    Fuel("max_jeta_vol = 500");
    dlg = Open(owner);
    ASSERT_NE(dlg, nullptr);
    const std::string before = Snapshot();
    Move(dlg, "jeta_slider", 0.7);
    dlg->OnButtonClicked("shedule_accept");
    Frame();
    EXPECT_EQ(Dialog<XOrderFuel>(owner), dlg);
    EXPECT_EQ(owner->MessageBox(), nullptr);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(ledger_.orders.size(), 1u);
}

TEST_F(FuelTest, ANegativeBalanceRefusesEvenNothingAndDeclineCloses) {
    ScopedSeam<EconomyPort> seam(ledger_);
    SetBalance(-0.01);
    OwnerWindow* owner = OpenBoundOwner();
    XOrderFuel* dlg = Open(owner);
    ASSERT_NE(dlg, nullptr);
    dlg->OnButtonClicked("shedule_accept");
    auto* box = dynamic_cast<XMessageBox*>(owner->MessageBox());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Text(), global_get_text(1146));
    box->OnButtonClicked("ok");
    Frame();
    EXPECT_EQ(Dialog<XOrderFuel>(owner), dlg);
    Move(dlg, "avg_slider", 1.0);
    ClickElement(dlg, "shedule_decline");
    Frame();
    EXPECT_EQ(Dialog<XOrderFuel>(owner), nullptr);
    EXPECT_TRUE(ledger_.orders.empty());
}

TEST_F(FuelTest, AFailedInvoiceLeavesStockInvoicesAndBalanceAsTheyWere) {
    ScopedSeam<EconomyPort> seam(ledger_);
    SetBalance(10000.0);
    OwnerWindow* owner = OpenBoundOwner();
    XOrderFuel* dlg = Open(owner);
    ASSERT_NE(dlg, nullptr);
    Move(dlg, "avg_slider", 0.5);
    Move(dlg, "jeta_slider", 0.5);
    const std::string before = Snapshot();
    ledger_.fail = true;
    dlg->OnButtonClicked("shedule_accept");
    Frame();
    EXPECT_EQ(Snapshot(), before);
    EXPECT_TRUE(ledger_.orders.empty());
    // The entry point logged the failure; the player is told and the dialog
    // stays for another try.
    EXPECT_NE(ErrorLog().find("SetFuelInvoice(...)"), std::string::npos) << ErrorLog();
    auto* box = dynamic_cast<XMessageBox*>(owner->MessageBox());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Title(), global_get_text(1145));
    EXPECT_EQ(box->Text(), global_get_text(2612142372));
    box->OnButtonClicked("ok");
    Frame();
    EXPECT_EQ(Dialog<XOrderFuel>(owner), dlg);
    EXPECT_FALSE(owner->rowsReady);
    ledger_.fail = false;
    dlg->OnButtonClicked("shedule_accept");
    Frame();
    EXPECT_EQ(ledger_.orders.size(), 1u);
    EXPECT_EQ(Dialog<XOrderFuel>(owner), nullptr);
}

TEST_F(FuelTest, DraggingASliderReadsNothingFromTheDatabase) {
    ScopedSeam<EconomyPort> seam(ledger_);
    OwnerWindow* owner = OpenBoundOwner();
    XOrderFuel* dlg = Open(owner);
    ASSERT_NE(dlg, nullptr);
    std::atomic<int> statements{0};
    dbhook::SetStatementHook([&](const std::string&) { ++statements; });
    for (double share : {0.1, 0.25, 0.5}) {
        Move(dlg, "avg_slider", share);
        Move(dlg, "jeta_slider", share);
    }
    dbhook::SetStatementHook({});
    EXPECT_EQ(statements.load(), 0);
    // The prices read with the rows: 1000 kg of jet fuel and 6000 kg of avgas.
    EXPECT_EQ(dlg->GetElementValue("fuel_to_pay").GetText(2), DataCont(4250.0).GetText(2) + " EUR");
}

}  // namespace
}  // namespace dialogtest
