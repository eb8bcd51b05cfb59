// The aircraft market: display prices, registrations, the purchase with its
// rows and invoice in one unit, and the dialog over a window.
#include <optional>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "core/paths.h"
#include "core/random.h"
#include "core/strings.h"
#include "core/xdatetime.h"
#include "database/cppsqlite3.h"
#include "dialog_fixture.h"
#include "game/economy_port.h"
#include "support/economy_accounts.h"
#include "support/held_read.h"
#include "support/list_rows.h"
#include "support/plane_rows.h"
#include "support/wait_until.h"
#include "ui/message_box.h"
#include "ui/widgets/tab.h"
#include "views/dialogs/busy_notice.h"
#include "views/dialogs/buy_airplane_view.h"

namespace dialogtest {
namespace {

// Records the purchase invoices and debits the account; throws on demand
// after its own write.
class Market : public EconomyAccounts {
public:
    void SetAirplaneInvoiceEK(const airport_location&, double price, XString name, int) override {
        DialogTest_Exec("UPDATE ts_account SET account_amount = account_amount - " + std::to_string(price) +
                        " WHERE active = 1");
        if (fail) throw std::runtime_error("ledger down");
        invoices.emplace_back(price, name);
    }
    static void DialogTest_Exec(const std::string& sql) {
        LocalDBData db(GAME_DATA, true);
        db.DoSQL(sql);
    }
    bool fail = false;
    std::vector<std::pair<double, std::string>> invoices;
};

class BuyTest : public DialogTest {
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
        LocalDBData db(GAME_DATA, true);
        DatabaseHandler handler;
        for (const TableFieldDef* t : {table_def::ts_planes_ownership, table_def::ts_planes_parking,
                                       table_def::ts_planes_condition, table_def::tt_planes_to_buy})
            handler.CreateTable(db, t);
        testsupport::AddPlaneRow(5, {{"plane_name", "'Skylark'"}, {"max_weight", "1200.0"}});
        Exec("INSERT INTO tt_planes_to_buy (price_id, plane_id, owner_id, date_to, buying_sum, flight_hours, sale, "
             "buy_cond_powerplant, buy_cond_electric, buy_cond_controls, buy_cond_gear, buy_cond_cabin, "
             "buy_cond_fuselage) VALUES (9, 5, 0, '2030-01-01 00:00:00', 100000.0, 0, 1, 91, 42, 93, 94, 95, 96)");
        // Another company's aircraft holds owner id 7.
        Exec("INSERT INTO ts_planes_ownership (owner_id, plane_id, account_id, owner_status, act_fuel, flighthours, "
             "act_lat, act_lon, act_bearing, act_icao, purch_date, last_maintenance, tail_number, per_id, "
             "abrech_minutes, buying_sum, gesperrt, last_annual, livery_idx) VALUES (7, 5, 2, 1, 0, 0, 0, 0, 0, "
             "'', '2026-01-01 00:00:00', '2026-01-01 00:00:00', 'X', 0, 0, 0, 0, '2026-01-01 00:00:00', 0)");
    }
    void TearDown() override {
        global_random_unseed();
        DialogTest::TearDown();
    }
    // Frames, the timer of the dialog (or of its page) ticking, until `ready`
    // holds; false only when the real-time limit ends a hang.
    template <class Ready>
    bool FramesUntil(XWindow* dlg, Ready ready) {
        const auto step = [dlg] {
            Frame();
            TimerCaller::Tick(dlg);
        };
        step();
        return testsupport::RunUntilReal(ready, [&step] {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            step();
        });
    }
    // Every row of the tables a purchase touches and the balance.
    static std::string Snapshot() {
        std::string out;
        for (const char* sql : {"SELECT group_concat(owner_id || '/' || account_id) FROM ts_planes_ownership",
                                "SELECT COUNT(*) FROM ts_planes_parking", "SELECT COUNT(*) FROM ts_planes_condition",
                                "SELECT group_concat(price_id) FROM tt_planes_to_buy",
                                "SELECT account_amount FROM ts_account WHERE active = 1"})
            out += Value(sql).GetText(2) + "|";
        return out;
    }
    Market market_;
};

TEST(BuyAirplanePrice, DisplayPriceAndSignByCurrency) {
    EXPECT_DOUBLE_EQ(buy_airplane::DisplayPrice(100000.0, 2), 114000.0);
    EXPECT_DOUBLE_EQ(buy_airplane::DisplayPrice(100000.0, 3), 87000.0);
    EXPECT_DOUBLE_EQ(buy_airplane::DisplayPrice(1234.567, 1), 1234.567);
    EXPECT_DOUBLE_EQ(buy_airplane::DisplayPrice(0.125, 2), 0.14);
    EXPECT_EQ(buy_airplane::CurrencySign(2), "$");
    EXPECT_EQ(buy_airplane::CurrencySign(3), "\xA3");
    EXPECT_EQ(buy_airplane::CurrencySign(1), "\x80");
}

TEST(BuyAirplaneTail, PrefixesAndSuffixAlphabets) {
    global_random_seed(4711);
    struct Case {
        double w;
        int engines;
        bool heli;
        std::string german;
    };
    const Case cases[] = {{50000.0, 2, true, "D-H"}, {1200.0, 1, false, "D-A"}, {20.0, 2, false, "D-A"},
                          {14.0, 2, false, "D-B"},   {5.7, 2, false, "D-C"},    {5.6999, 1, false, "D-F"},
                          {3.0, 2, false, "D-I"},    {1.0, 1, false, "D-E"},    {1.0, 2, false, "D-G"},
                          {0.6, 1, false, "D-M"},    {0.5, 1, false, "D-M"}};
    for (const Case& c : cases) {
        int german = 0, us = 0;
        for (int i = 0; i < 400; ++i) {
            const std::string t = buy_airplane::RandomTailnumber(c.w, c.engines, c.heli);
            if (t.rfind("D-", 0) == 0) {
                ++german;
                ASSERT_EQ(t.size(), 6u) << t;
                EXPECT_EQ(t.substr(0, 3), c.german) << c.w;
                for (char ch : t.substr(3)) {
                    if (c.w <= 0.6) EXPECT_TRUE(ch >= '0' && ch <= '9') << t;
                    else EXPECT_TRUE(ch >= 'A' && ch <= 'Z') << t;
                }
            } else {
                ++us;
                ASSERT_EQ(t.size(), 5u) << t;
                ASSERT_EQ(t[0], 'N');
                const size_t digits = t.find_first_not_of("123456789", 1) - 1;
                EXPECT_TRUE(digits == 2 || digits == 3) << t;
                for (char ch : t.substr(1 + digits)) EXPECT_TRUE(ch >= 'A' && ch <= 'Z' && ch != 'I' && ch != 'O') << t;
            }
        }
        // One draw in four is German.
        EXPECT_GT(german, 60);
        EXPECT_GT(us, 240);
    }
}

TEST_F(BuyTest, PurchaseWritesTheRowsRemovesTheOfferAndBooksTheInvoice) {
    ScopedSeam<EconomyPort> seam(market_);
    ASSERT_TRUE(buy_airplane::SetAsOwner(9));
    EXPECT_EQ(Value("SELECT COUNT(*) FROM tt_planes_to_buy").GetInt(), 0);
    LocalDBData db(GAME_DATA, true);
    db.DoSQL("SELECT owner_id, account_id, owner_status, act_fuel, flighthours, act_icao, gesperrt, buying_sum, "
             "tail_number FROM ts_planes_ownership WHERE account_id = 1");
    ASSERT_TRUE(db.HasRow(0));
    EXPECT_EQ(db.GetValue(0u, 0).GetInt(), 8);  // MAX over all accounts + 1
    EXPECT_EQ(db.GetValue(2u, 0).GetInt(), 1);
    EXPECT_DOUBLE_EQ(db.GetValue(3u, 0).AsDouble(), 50.0);
    EXPECT_EQ(db.GetValue(4u, 0).GetInt(), 0);
    EXPECT_EQ(db.GetValue(5u, 0).GetText(2), "");
    EXPECT_EQ(db.GetValue(6u, 0).GetInt(), 1);
    EXPECT_DOUBLE_EQ(db.GetValue(7u, 0).AsDouble(), 100000.0);
    const std::string tail = db.GetValue(8u, 0).GetText(2);
    EXPECT_EQ(Value("SELECT parking_type FROM ts_planes_parking WHERE owner_id = 8 AND account_id = 1").GetInt(), 1);
    EXPECT_DOUBLE_EQ(Value("SELECT cond_electric FROM ts_planes_condition WHERE owner_id = 8").AsDouble(), 42.0);
    EXPECT_DOUBLE_EQ(Value("SELECT cond_controls FROM ts_planes_condition WHERE owner_id = 8").AsDouble(), 93.0);
    EXPECT_DOUBLE_EQ(Value("SELECT cond_fuselage FROM ts_planes_condition WHERE owner_id = 8").AsDouble(), 96.0);
    ASSERT_EQ(market_.invoices.size(), 1u);
    EXPECT_DOUBLE_EQ(market_.invoices[0].first, 100000.0);
    EXPECT_EQ(market_.invoices[0].second, "Skylark (" + tail + ")");
}

TEST_F(BuyTest, AFailedInvoiceOrAVanishedOfferLeavesEverythingAsItWas) {
    ScopedSeam<EconomyPort> seam(market_);
    const std::string before = Snapshot();
    market_.fail = true;
    EXPECT_THROW(buy_airplane::SetAsOwner(9), ErrorList);
    EXPECT_EQ(Snapshot(), before);
    market_.fail = false;
    EXPECT_FALSE(buy_airplane::SetAsOwner(10));
    EXPECT_FALSE(buy_airplane::SetAsOwner(0));
    EXPECT_EQ(Snapshot(), before);
    EXPECT_TRUE(market_.invoices.empty());
}

TEST_F(BuyTest, PicturesStayInsideTheAircraftFolder) {
    const std::string folder = global_get_aircraft_path();
    struct Case {
        const char* stored;
        bool full;
        std::string path;  // below the Aircraft folder; empty: refused
    };
    const Case cases[] = {
        {"Skylark/skylark_thumb.png", false, "Skylark/skylark_thumb.png"},
        {"Skylark/skylark_thumb.png", true, "Skylark/skylark.png"},
        // Names are confined by their text: a ".." segment is refused even
        // where it would come back inside, an absolute name always.
        {"Skylark/../Kestrel/k.png", false, ""},
        {"/etc/passwd", false, ""},
        {"../Output/secret.png", false, ""},
        {"Skylark/../../../etc/passwd", true, ""},
        {"", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        const std::string got = buy_airplane::PicturePath(c.stored, c.full);
        if (c.path.empty()) {
            EXPECT_EQ(got, "");
        } else {
            ASSERT_EQ(got.rfind(folder.substr(0, folder.size() - 1), 0), 0u) << got;
            EXPECT_EQ(got.substr(got.size() - c.path.size()), c.path);
        }
    }
    EXPECT_NE(ErrorLog().find("Aircraft picture outside the Aircraft folder refused: ../Output/secret.png"),
              std::string::npos);
}

TEST_F(BuyTest, OpensOverAWindowWithBothPages) {
    OwnerWindow* owner = OpenOwner(1000, 800);
    owner->OpenModalWindow("BuyAPlane", nullptr, {});
    auto* dlg = Dialog<XBuyAirplaneView>(owner);
    ASSERT_NE(dlg, nullptr);
    EXPECT_NE(dlg->UsedPage(), nullptr);
    EXPECT_EQ(dlg->DialogWidth(), 900);
    EXPECT_EQ(dlg->DialogHeight(), 635);
    Frame();
    EXPECT_EQ(ErrorLog(), "");
}

// Without a new offer (the fixture's one is used) the buy button is off; a
// read that brings one turns it on.
TEST_F(BuyTest, BuyButtonIsOffWithoutNewOffers) {
    OwnerWindow* owner = OpenOwner(1000, 800);
    owner->OpenModalWindow("BuyAPlane", nullptr, {});
    auto* dlg = Dialog<XBuyAirplaneView>(owner);
    ASSERT_NE(dlg, nullptr);
    XElement* buy = dlg->FindElement("buy_airplane");
    ASSERT_NE(buy, nullptr);
    ASSERT_TRUE(FramesUntil(dlg, [&] { return !dlg->busy && buy->IsDisabled(); })) << ErrorLog();
    EXPECT_TRUE(!dlg->GetDBRows() || dlg->GetDBRows()->empty());

    Exec("INSERT INTO tt_planes_to_buy (price_id, plane_id, owner_id, date_to, buying_sum, flight_hours, sale, "
         "buy_cond_powerplant, buy_cond_electric, buy_cond_controls, buy_cond_gear, buy_cond_cabin, "
         "buy_cond_fuselage) VALUES (3, 5, 0, '2030-01-01 00:00:00', 100000.0, 0, 0, 80, 80, 80, 80, 80, 80)");
    dlg->LoadDBData(false, true);
    ASSERT_TRUE(FramesUntil(dlg, [&] { return !dlg->busy && !buy->IsDisabled(); })) << ErrorLog();
    EXPECT_EQ(dlg->GetDBRows()->size(), 1u);
}

// Each page tells the hours until its first offer ends, cut toward zero and
// negative once that end has passed; a page without offers keeps its text.
TEST_F(BuyTest, MarketTextTellsTheHoursUntilThePagesFirstOfferEnds) {
    // The fixture's only offer is used and ends 2030-01-01 00:00 local time.
    const int64_t end = XDateTime(2030, 1, 1, 0, 0, 0).GetSeconds();
    struct Case {
        int64_t before;  // seconds from now to the offer's end
        const char* hours;
    };
    const Case cases[] = {{5 * 3600 + 1800, "5"}, {3599, "0"}, {-(2 * 3600 + 1800), "-2"}, {-3600, "-1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hours);
        zclock::SetWallSecondsForTest(end - c.before);
        OwnerWindow* owner = OpenOwner(1000, 800);
        owner->OpenModalWindow("BuyAPlane", nullptr, {});
        auto* dlg = Dialog<XBuyAirplaneView>(owner);
        ASSERT_NE(dlg, nullptr);
        // The used page reads its offers when it is first shown.
        auto* tab = dynamic_cast<XTab*>(dlg->FindElement("map_switch_tab"));
        ASSERT_NE(tab, nullptr);
        tab->SelectPage(2);
        ASSERT_TRUE(FramesUntil(dlg, [&] { return !dlg->UsedPage()->GetElementValue("next_upd_info").GetText(2).empty(); }))
            << ErrorLog();
        EXPECT_EQ(dlg->UsedPage()->GetElementValue("next_upd_info").GetText(2),
                  global_get_text(1577) + c.hours + global_get_text(702));
        EXPECT_EQ(dlg->GetElementValue("next_upd_info").GetText(2), "");
        dlg->RequestClose(false);
    }
    EXPECT_EQ(ErrorLog(), "");
}

// The new aircraft's page and the used one's each list their offers.
TEST_F(BuyTest, EachPagesListShowsItsOffers) {
    testsupport::AddPlaneRow(6, {{"plane_name", "'Kestrel'"}, {"manufacturer", "'Finch'"}, {"max_seats", "6"}});
    Exec("INSERT INTO tt_planes_to_buy (price_id, plane_id, owner_id, date_to, buying_sum, flight_hours, sale, "
         "buy_cond_powerplant, buy_cond_electric, buy_cond_controls, buy_cond_gear, buy_cond_cabin, "
         "buy_cond_fuselage) VALUES (3, 6, 0, '2030-01-01 00:00:00', 250000.0, 0, 0, 80, 80, 80, 80, 80, 80)");
    OwnerWindow* owner = OpenOwner(1000, 800);
    owner->OpenModalWindow("BuyAPlane", nullptr, {});
    auto* dlg = Dialog<XBuyAirplaneView>(owner);
    ASSERT_NE(dlg, nullptr);
    auto* tab = dynamic_cast<XTab*>(dlg->FindElement("map_switch_tab"));
    ASSERT_NE(tab, nullptr);
    struct Case {
        int tabPage;
        std::function<XWindow*()> view;
        const char* source;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        // The model's number stands beside its picture.
        {1, [&]() -> XWindow* { return dlg; }, "new offers (sale 0)",
         {"6 | Kestrel | Finch | 250.000,00 | 6 | 1.000,00 | 0,00 | 0,00 | 120,00 | 0,00"}},
        {2, [&]() -> XWindow* { return dlg->UsedPage(); }, "used offers (sale 1)",
         {"5 | Skylark | 100.000,00 | 0 | 1.200,00 | 0,00 | 0,00 | 120,00 | 0,00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        tab->SelectPage(c.tabPage);
        XWindow* view = c.view();
        ASSERT_NE(view, nullptr);
        auto* list = dynamic_cast<XList*>(view->FindElement("airplane_list"));
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(WaitForRows(view)) << ErrorLog();
        EXPECT_EQ(testsupport::ShownListRows(list), c.rows);
    }
}

// The picture follows the selected offer each time the selection moves.
TEST_F(BuyTest, ThePictureFollowsTheSelectedOffer) {
    testsupport::AddPlaneRow(6, {{"plane_name", "'Kestrel'"}, {"pic_file", "'Kestrel/k_thumb.png'"}});
    testsupport::AddPlaneRow(8, {{"plane_name", "'Merlin'"}, {"pic_file", "'Merlin/m_thumb.png'"}});
    for (const char* id : {"6", "8"})
        Exec(std::string("INSERT INTO tt_planes_to_buy (price_id, plane_id, owner_id, date_to, buying_sum, "
                         "flight_hours, sale, buy_cond_powerplant, buy_cond_electric, buy_cond_controls, "
                         "buy_cond_gear, buy_cond_cabin, buy_cond_fuselage) VALUES (") +
             id + ", " + id + ", 0, '2030-01-01 00:00:00', 100000.0, 0, 0, 80, 80, 80, 80, 80, 80)");
    OwnerWindow* owner = OpenOwner(1000, 800);
    owner->OpenModalWindow("BuyAPlane", nullptr, {});
    auto* dlg = Dialog<XBuyAirplaneView>(owner);
    ASSERT_NE(dlg, nullptr);
    ASSERT_TRUE(FramesUntil(dlg, [&] { return !dlg->busy && dlg->GetDBRows() && dlg->GetDBRows()->size() == 2; }))
        << ErrorLog();
    for (int row : {1, 0, 1}) {
        dlg->SelectListRow("airplane_list", row, true);
        const XString stored = FindCell((*dlg->GetDBRows())[static_cast<size_t>(row)], "pic_file")->value.GetText(2);
        EXPECT_EQ(dlg->GetElementValue("aircraft_img").GetText(2), buy_airplane::PicturePath(stored, true)) << row;
    }
}

TEST_F(BuyTest, BuyButtonNeedsMoreThanThePriceAndYesBuysTheSelectedOffer) {
    ScopedSeam<EconomyPort> seam(market_);
    testsupport::AddPlaneRow(6, {{"plane_name", "'Kestrel'"}});
    Exec("INSERT INTO tt_planes_to_buy (price_id, plane_id, owner_id, date_to, buying_sum, flight_hours, sale, "
         "buy_cond_powerplant, buy_cond_electric, buy_cond_controls, buy_cond_gear, buy_cond_cabin, "
         "buy_cond_fuselage) VALUES (3, 6, 0, '2030-01-01 00:00:00', 100000.0, 0, 0, 80, 80, 80, 80, 80, 80)");
    Exec("UPDATE ts_account SET account_amount = 100000.0 WHERE active = 1");
    OwnerWindow* owner = OpenOwner(1000, 800);
    owner->OpenModalWindow("BuyAPlane", nullptr, {});
    auto* dlg = Dialog<XBuyAirplaneView>(owner);
    ASSERT_NE(dlg, nullptr);
    ASSERT_TRUE(FramesUntil(dlg, [&] { return !dlg->busy && dlg->GetElementValue("plane_name").GetText(2) == "Kestrel"; }))
        << ErrorLog() << "/" << dlg->GetElementValue("plane_name").GetText(2) << "/" << dlg->busy;

    // An equal balance is not enough.
    dlg->OnButtonClicked("buy_airplane");
    auto* box = dynamic_cast<XMessageBox*>(owner->MessageBox());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Title(), global_get_text(1145));
    EXPECT_EQ(box->Text(), global_get_text(1146));
    box->OnButtonClicked("ok");
    Frame();
    ASSERT_EQ(owner->MessageBox(), nullptr);

    Exec("UPDATE ts_account SET account_amount = 100000.01 WHERE active = 1");
    G_WRAPPER::StoreCurrency(2);
    // The number style that groups with commas in this code base.
    G_WRAPPER::SetWaehSeperator(2);
    dlg->OnButtonClicked("buy_airplane");
    box = dynamic_cast<XMessageBox*>(owner->MessageBox());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->MsgId(), 1000u);
    XString expected = global_get_text(492);
    global_str_replace_all(expected, "#?1", "114,000.00");
    global_str_replace_all(expected, "#?2", " $");
    EXPECT_EQ(box->Text(), expected);
    // Another box id or a no buys nothing.
    dlg->OnMessageBoxRet(6, DataCont(3u), 999);
    dlg->OnMessageBoxRet(7, DataCont(3u), 1000);
    EXPECT_TRUE(market_.invoices.empty());
    box->OnButtonClicked("ja");
    Frame();
    ASSERT_EQ(market_.invoices.size(), 1u);
    EXPECT_DOUBLE_EQ(market_.invoices[0].first, 100000.0);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM tt_planes_to_buy WHERE price_id = 3").GetInt(), 0);
    EXPECT_EQ(Value("SELECT plane_id FROM ts_planes_ownership WHERE account_id = 1").GetInt(), 6);

    // The same offer again: gone, the player is told, nothing is written.
    dlg->OnMessageBoxRet(6, DataCont(3u), 1000);
    box = dynamic_cast<XMessageBox*>(owner->MessageBox());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Text(), global_get_text(2612142000));
    EXPECT_EQ(market_.invoices.size(), 1u);
    // (The stand-in owner has no rows of its own to reload.)
    EXPECT_EQ(ErrorLog().find("SetAsOwner"), std::string::npos);
}

// A "yes" that a busy database or a failing statement refuses buys nothing:
// the player is told, and the offer he chose stays chosen (a cheaper offer
// read meanwhile would stand first); the same press again, without choosing
// again, buys that offer. On the empty page "Buy" does nothing.
TEST_F(BuyTest, ARefusedPurchaseIsToldAndAnEmptyPageBuysNothing) {
    // The test's thread is the simulator's: a busy database is waited for
    // only briefly there.
    struct SimulatorThread {
        SimulatorThread() { CppSQLite3DB::SetSimulatorThread(std::this_thread::get_id()); }
        ~SimulatorThread() { CppSQLite3DB::SetSimulatorThread(std::thread::id()); }
    } simulatorThread;
    ScopedSeam<EconomyPort> seam(market_);
    Exec("UPDATE ts_account SET account_amount = 500000.0 WHERE active = 1");
    OwnerWindow* owner = OpenOwner(1000, 800);
    owner->OpenModalWindow("BuyAPlane", nullptr, {});
    auto* dlg = Dialog<XBuyAirplaneView>(owner);
    ASSERT_NE(dlg, nullptr);
    auto* tab = dynamic_cast<XTab*>(dlg->FindElement("map_switch_tab"));
    ASSERT_NE(tab, nullptr);
    tab->SelectPage(2);
    XWindow* used = dlg->UsedPage();
    // The page takes its rows when its own timer ticks.
    const auto until = [&](int n) {
        return FramesUntil(used, [used, n] {
            return !used->busy && used->rowsReady &&
                   (used->GetDBRows() ? static_cast<int>(used->GetDBRows()->size()) : 0) == n;
        });
    };
    ASSERT_TRUE(until(1)) << ErrorLog();
    const auto box = [owner] { return dynamic_cast<XMessageBox*>(owner->MessageBox()); };
    const auto close = [&] {
        if (box()) box()->OnButtonClicked("ok");
        Frame();
    };
    const auto offer = [&](int id, double price) {
        Exec("INSERT INTO tt_planes_to_buy (price_id, plane_id, owner_id, date_to, buying_sum, flight_hours, sale, "
             "buy_cond_powerplant, buy_cond_electric, buy_cond_controls, buy_cond_gear, buy_cond_cabin, "
             "buy_cond_fuselage) VALUES (" + std::to_string(id) + ", 5, 0, '2030-01-01 00:00:00', " +
             std::to_string(price) + ", 0, 1, 80, 80, 80, 80, 80, 80)");
    };
    for (const bool held : {true, false}) {
        SCOPED_TRACE(held ? "held" : "failing");
        Exec("DELETE FROM tt_planes_to_buy");
        const int owned = Value("SELECT COUNT(*) FROM ts_planes_ownership WHERE account_id = 1").GetInt();
        offer(9, 100000.0);
        offer(8, 120000.0);
        used->LoadDBData(false, true);
        ASSERT_TRUE(until(2));
        // The player chooses the dearer offer.
        used->SelectListRow("airplane_list", 1, true);
        ASSERT_EQ(used->GetDBValue("price_id").GetUInt(), 8u);
        // A cheaper offer the page has not read yet.
        offer(4, 50000.0);
        const std::string before = Snapshot();
        {
            std::optional<testsupport::HeldRead> reader;
            if (held) {
                reader.emplace(GAME_DATA);
                ASSERT_TRUE(reader->Held());
            } else {
                Exec("CREATE TRIGGER refuse BEFORE INSERT ON ts_planes_ownership BEGIN SELECT RAISE(ABORT, 'no'); END");
            }
            used->OnButtonClicked("buy_airplane");
            ASSERT_NE(box(), nullptr);
            ASSERT_EQ(box()->MsgId(), 1000u);
            box()->OnButtonClicked("ja");
            Frame();
            ASSERT_NE(box(), nullptr);
            EXPECT_EQ(box()->Title(), global_get_text(1145));
            if (held) EXPECT_EQ(box()->Text(), global_get_text(static_cast<int>(busy_notice::kBusyText)));
            EXPECT_EQ(Snapshot(), before);
        }
        if (!held) Exec("DROP TRIGGER refuse");
        close();
        ASSERT_TRUE(FramesUntil(used, [used] { return !used->busy; }));
        EXPECT_EQ(used->GetDBValue("price_id").GetUInt(), 8u);
        // Pressed again as the player does, without choosing again.
        used->OnButtonClicked("buy_airplane");
        ASSERT_NE(box(), nullptr);
        box()->OnButtonClicked("ja");
        Frame();
        EXPECT_EQ(box(), nullptr);
        EXPECT_EQ(Value("SELECT group_concat(price_id) FROM (SELECT price_id FROM tt_planes_to_buy ORDER BY price_id)")
                      .GetText(2),
                  "4,9");
        EXPECT_EQ(Value("SELECT COUNT(*) FROM ts_planes_ownership WHERE account_id = 1").GetInt(), owned + 1);
        ASSERT_TRUE(FramesUntil(used, [used] { return !used->busy; }));
    }

    Exec("DELETE FROM tt_planes_to_buy");
    used->LoadDBData(false, true);
    ASSERT_TRUE(until(0));
    used->OnButtonClicked("buy_airplane");
    EXPECT_EQ(box(), nullptr) << "nothing to buy, nothing asked";
}

}  // namespace
}  // namespace dialogtest
