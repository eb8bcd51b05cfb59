// The loan dialog: the conditions of an offer, the running-loan check of the
// active account, and taking a loan: credit and running loan in one unit,
// once.
#include <chrono>
#include <stdexcept>
#include <thread>

#include "core/strings.h"
#include "database/db_state.h"
#include "dialog_fixture.h"
#include "game/account_balance.h"
#include "game/economy_port.h"
#include "support/economy_accounts.h"
#include "support/list_rows.h"
#include "ui/message_box.h"
#include "ui/widgets/text.h"
#include "views/dialogs/get_loan_view.h"

namespace dialogtest {
namespace {

// The shipped account logic, with a failure on demand after the credit.
class Bank : public EconomyAccounts {
public:
    double UpdateAccountAmount(double delta) override {
        const double balance = EconomyAccounts::UpdateAccountAmount(delta);
        if (fail) throw std::runtime_error("bank down");
        credits.push_back(delta);
        return balance;
    }
    bool fail = false;
    std::vector<double> credits;
};

std::string Money(double v, const char* code) { return DataCont(v).GetText(2) + code; }

class LoanTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        try {
            LocalDBData db(GAME_DATA, true);
            DatabaseHandler handler;
            for (const TableFieldDef* t : {table_def::tb_loans, table_def::tb_abrech_periode,
                                           table_def::ts_planes_ownership})
                handler.CreateTable(db, t);
            Exec("INSERT INTO tb_abrech_periode (per_id, account_id, per_minutes_from, per_minutes_to, "
                 "per_act_minutes, per_status) VALUES (7, 1, 0, 1200, 0, 0)");
            AddAccount(2, 500.0, "Ole Brun", false);
            Exec("UPDATE ts_account SET account_amount = 1000.0, plane_flighthours = 30, heli_flighthours = 10 "
                 "WHERE account_id = 1");
            G_WRAPPER::SetActiveAccountId(1);
        } catch (...) {
            FAIL() << ErrorLog();
        }
    }
    void TearDown() override {
        SetQueryAccount(0);
        DialogTest::TearDown();
    }
    // An offer (status 0) or a running loan (10) of an account.
    static void AddLoan(int id, int account, double sum, double outstanding, double rate, int status) {
        Exec("INSERT INTO tb_loans (loan_id, account_id, loan_name, per_id, abrech_minutes, amount, interest_rate, "
             "cost_perc, amount_sum, outstanding, open_rate, curr_rate, rates, loan_update, status) VALUES (" +
             std::to_string(id) + ", " + std::to_string(account) + ", 'Loan " + std::to_string(id) + "', 0, 0, " +
             std::to_string(rate) + ", 0.04, 0.01, " + std::to_string(sum) + ", " + std::to_string(outstanding) +
             ", 0, 0, 5, NULL, " + std::to_string(status) + ")");
    }
    static std::string Snapshot() {
        LocalDBData db(GAME_DATA, true);
        db.DoSQL("SELECT group_concat(loan_id || '/' || account_id || '/' || per_id || '/' || status, ';') FROM "
                 "tb_loans");
        return db.GetValue(0u, 0).GetText(2) + "|" + Value("SELECT account_amount FROM ts_account WHERE "
                                                           "account_id = 1").GetText(6);
    }
    static double Balance() { return Value("SELECT account_amount FROM ts_account WHERE account_id = 1").AsDouble(); }

    XGetLoan* Open(OwnerWindow* owner) {
        owner->OpenModalWindow("GetLoan", nullptr, {});
        auto* dlg = Dialog<XGetLoan>(owner);
        if (dlg && !WaitForRows(dlg)) ADD_FAILURE() << "no rows read " << ErrorLog();
        return dlg;
    }
    static XText* Info(XGetLoan* dlg) { return dynamic_cast<XText*>(dlg->FindElement("loan_info")); }

    // An owner with rows of its own, which a trade reloads.
    OwnerWindow* OpenBoundOwner() {
        OwnerWindow* owner = OpenOwner(1000, 800);
        owner->SetDBBinding(GAME_DATA, "account_id, account_amount", "ts_account");
        return owner;
    }

    Bank bank_;
};

TEST_F(LoanTest, ConditionsByLoanSumHoursAndFunds) {
    const std::string head = global_get_text(1388) + "\n";
    const std::string hours = global_get_text(47) + ": ";
    struct Case {
        int offers;
        double sum, funds, hours;
        int currency;
        bool met;
        std::string text;
    } cases[] = {
        {1, 150000.0, 20000.0, 34.0, 1, false, head + hours + DataCont(35.0).GetText(2) + "\n"},
        {1, 150000.0, 20000.0, 35.0, 1, true, head},
        {1, 150000.0, 14999.0, 35.0, 1, false, head + global_get_text(1389) + Money(15000.0, " EUR")},
        {1, 80000.0, 3999.0, 40.0, 1, false, head + global_get_text(1389) + Money(4000.0, " EUR")},
        {1, 80000.0, 3999.0, 40.0, 2, false, head + global_get_text(1389) + Money(4560.0, " USD")},
        // The shares are single-precision: 5 % of 80000 is a little above 4000.
        {1, 80000.0, 4000.0, 25.0, 1, false, head + global_get_text(1389) + Money(4000.0, " EUR")},
        {1, 80000.0, 4000.01, 25.0, 1, true, head},
        {1, 10000000.0, 1499999.0, 100.0, 3, false, head + global_get_text(1389) + Money(1305000.05, " GBP")},
        {0, 0.0, 0.0, 12.0, 1, true, global_get_text(1434)},
        {0, 0.0, 0.0, 3.0, 1, false, head + hours + DataCont(5.0).GetText(2) + "\n"},
        {1, 25000000.0, 0.0, 0.0, 1, true, head},
    };
    for (const Case& c : cases) {
        const get_loan::Conditions got = get_loan::Evaluate(c.offers, c.sum, c.funds, c.hours);
        EXPECT_EQ(got.Met(), c.met) << c.sum << "/" << c.funds << "/" << c.hours;
        G_WRAPPER::StoreCurrency(c.currency);
        EXPECT_EQ(get_loan::InfoText(got), c.text) << c.sum << "/" << c.funds << "/" << c.hours;
    }
}

TEST_F(LoanTest, TheListShowsTheCompanysOpenOffers) {
    AddLoan(1, 1, 150000.0, 160000.0, 32000.0, 0);
    AddLoan(2, 1, 1000000.0, 1100000.0, 220000.0, 0);
    AddLoan(3, 2, 30000.0, 31000.0, 6200.0, 0);  // another company's offer
    AddLoan(5, 1, 9000.0, 500.0, 100.0, 10);     // a running loan
    XGetLoan* dlg = Open(OpenBoundOwner());
    ASSERT_NE(dlg, nullptr);
    auto* list = dynamic_cast<XList*>(dlg->FindElement("loan_list"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(testsupport::ShownListRows(list),
              (std::vector<std::string>{"Loan 1 | 150.000,00 | 4,00 | 1,00 | 160.000,00 | 5 | 32.000,00",
                                        "Loan 2 | 1.000.000,00 | 4,00 | 1,00 | 1.100.000,00 | 5 | 220.000,00"}));
}

TEST_F(LoanTest, TheSelectedOfferIsShownRedAndRefusedWhenItsConditionsFail) {
    // Funds: 1000 on the account and a fleet worth 19000; 40 hours.
    Exec("INSERT INTO ts_planes_ownership (owner_id, plane_id, account_id, owner_status, act_fuel, flighthours, "
         "act_lat, act_lon, act_bearing, act_icao, purch_date, last_maintenance, tail_number, per_id, "
         "abrech_minutes, buying_sum, gesperrt, last_annual, livery_idx) VALUES (1, 5, 1, 1, 0, 0, 0, 0, 0, '', "
         "'2026-01-01 00:00:00', '2026-01-01 00:00:00', 'D-EZZZ', 0, 0, 19000, 0, '2026-01-01 00:00:00', 0)");
    AddLoan(1, 1, 150000.0, 160000.0, 32000.0, 0);
    AddLoan(2, 1, 1000000.0, 1100000.0, 220000.0, 0);
    AddLoan(3, 2, 30000.0, 31000.0, 6200.0, 0);  // another company's offer
    OwnerWindow* owner = OpenBoundOwner();
    XGetLoan* dlg = Open(owner);
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->DialogWidth(), 800);
    EXPECT_EQ(dlg->DialogHeight(), 600);
    ASSERT_EQ(dlg->rows.size(), 2u);
    EXPECT_EQ(dlg->GetDBValue("loan_id").GetUInt(), 1u);
    EXPECT_EQ(Info(dlg)->caption, global_get_text(1388) + "\n");
    EXPECT_FALSE(Info(dlg)->customColor);
    EXPECT_FALSE(dlg->FindElement("accept_loan")->IsDisabled());

    dlg->SelectRecord(1, true);
    EXPECT_EQ(Info(dlg)->caption, global_get_text(1388) + "\n" + global_get_text(47) + ": " +
                                      DataCont(60.0).GetText(2) + "\n" + global_get_text(1389) +
                                      Money(100000.0, " EUR"));
    EXPECT_TRUE(Info(dlg)->customColor);
    EXPECT_TRUE(dlg->FindElement("accept_loan")->IsDisabled());
    EXPECT_EQ(ErrorLog(), "");
}

TEST_F(LoanTest, YesCreditsTheSumOnceAndStartsTheLoanNextPeriod) {
    ScopedSeam<EconomyPort> seam(bank_);
    AddLoan(4, 1, 50000.0, 54000.0, 10800.0, 0);
    AddLoan(4, 2, 50000.0, 54000.0, 10800.0, 0);  // the same id at another company
    AddLoan(9, 2, 80000.0, 5000.0, 800.0, 10);   // another company's running loan does not block
    Exec("UPDATE ts_account SET account_amount = 2500.01 WHERE account_id = 1");  // the 5 % security
    OwnerWindow* owner = OpenBoundOwner();
    XGetLoan* dlg = Open(owner);
    ASSERT_NE(dlg, nullptr);
    ClickElement(dlg, "accept_loan");
    Frame();
    auto* box = dynamic_cast<XMessageBox*>(owner->MessageBox());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->MsgId(), 200u);
    EXPECT_EQ(box->Title(), global_get_text(1379));
    XString text = global_get_text(1383);
    global_str_replace_all(text, "#?1", Money(50000.0, "  EUR"));
    global_str_replace_all(text, "#?2", Money(4000.0, "  EUR"));
    global_str_replace_all(text, "#?3", Money(10800.0, "  EUR"));
    global_str_replace_all(text, "#?4", "20");
    EXPECT_EQ(box->Text(), text);
    EXPECT_EQ(dlg->SelectedLoan(), 4u);

    // No keeps the dialog open with its selection.
    box->OnButtonClicked("nein");
    Frame();
    ASSERT_EQ(Dialog<XGetLoan>(owner), dlg);
    EXPECT_EQ(dlg->GetDBValue("loan_id").GetUInt(), 4u);
    EXPECT_TRUE(bank_.credits.empty());

    // Two answers of yes: one credit; the second finds no open offer.
    dlg->OnMessageBoxRet(6, DataCont(0), 200);
    dlg->OnMessageBoxRet(6, DataCont(0), 200);
    ASSERT_EQ(bank_.credits.size(), 1u);
    EXPECT_DOUBLE_EQ(bank_.credits[0], 50000.0);
    EXPECT_DOUBLE_EQ(Balance(), 52500.01);
    EXPECT_EQ(Value("SELECT status || '/' || per_id FROM tb_loans WHERE loan_id = 4 AND account_id = 1").GetText(2),
              "10/8");
    EXPECT_EQ(Value("SELECT status FROM tb_loans WHERE loan_id = 4 AND account_id = 2").GetInt(), 0);
    box = dynamic_cast<XMessageBox*>(owner->MessageBox());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Text(), global_get_text(2612142071));
    Frame();
    EXPECT_EQ(Dialog<XGetLoan>(owner), nullptr);
    EXPECT_TRUE(WaitForRows(owner)) << "the owner reloads";
    EXPECT_EQ(ErrorLog(), "");
}

TEST_F(LoanTest, ARunningLoanOfTheCompanyBlocksANewOne) {
    ScopedSeam<EconomyPort> seam(bank_);
    AddLoan(4, 1, 50000.0, 54000.0, 10800.0, 0);
    AddLoan(2, 1, 30000.0, 0.0, 6000.0, 10);  // paid off: no block
    EXPECT_FALSE(get_loan::CheckIfLoanActive());
    AddLoan(3, 1, 30000.0, 0.01, 6000.0, 10);
    EXPECT_TRUE(get_loan::CheckIfLoanActive());
    OwnerWindow* owner = OpenBoundOwner();
    XGetLoan* dlg = Open(owner);
    ASSERT_NE(dlg, nullptr);
    const std::string before = Snapshot();
    dlg->OnButtonClicked("accept_loan");
    auto* box = dynamic_cast<XMessageBox*>(owner->MessageBox());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->MsgId(), 0u);
    EXPECT_EQ(box->Title(), global_get_text(1390));
    EXPECT_EQ(box->Text(), global_get_text(1391));
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(LoanTest, AFailedCreditLeavesTheOfferOpenAndTheBalance) {
    ScopedSeam<EconomyPort> seam(bank_);
    AddLoan(4, 1, 50000.0, 54000.0, 10800.0, 0);
    const std::string before = Snapshot();
    bank_.fail = true;
    EXPECT_THROW(get_loan::TakeLoan(4), ErrorList);
    EXPECT_EQ(Snapshot(), before);
    bank_.fail = false;
    EXPECT_EQ(get_loan::TakeLoan(5), get_loan::LoanResult::NotOpen);  // no such offer
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(get_loan::TakeLoan(4), get_loan::LoanResult::Taken);
    EXPECT_DOUBLE_EQ(Balance(), 51000.0);
}

TEST_F(LoanTest, TakingALoanRefusesItselfWhileAnotherRuns) {
    // Whatever the check before the question said (a failed read counts as
    // no loan), the taking itself refuses while one of the company's loans
    // runs.
    ScopedSeam<EconomyPort> seam(bank_);
    AddLoan(4, 1, 50000.0, 54000.0, 10800.0, 0);
    AddLoan(9, 2, 80000.0, 5000.0, 800.0, 10);  // another company's
    AddLoan(2, 1, 30000.0, 0.0, 6000.0, 10);    // paid off
    AddLoan(3, 1, 30000.0, 0.01, 6000.0, 10);
    const std::string before = Snapshot();
    EXPECT_EQ(get_loan::TakeLoan(4), get_loan::LoanResult::LoanRunning);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_TRUE(bank_.credits.empty());

    OwnerWindow* owner = OpenBoundOwner();
    XGetLoan* dlg = Open(owner);
    ASSERT_NE(dlg, nullptr);
    dlg->OnButtonClicked("loan_list");  // any name records the selected offer
    ASSERT_EQ(dlg->SelectedLoan(), 4u);
    dlg->OnMessageBoxRet(6, DataCont(0), 200);
    auto* box = dynamic_cast<XMessageBox*>(owner->MessageBox());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Title(), global_get_text(1390));
    EXPECT_EQ(box->Text(), global_get_text(1391));
    box->OnButtonClicked("ok");
    Frame();
    EXPECT_EQ(Dialog<XGetLoan>(owner), dlg);
    EXPECT_EQ(Snapshot(), before);

    // Paid off, the offer can be taken.
    Exec("UPDATE tb_loans SET outstanding = 0 WHERE loan_id = 3");
    EXPECT_EQ(get_loan::TakeLoan(4), get_loan::LoanResult::Taken);
    EXPECT_EQ(bank_.credits.size(), 1u);
}

TEST_F(LoanTest, AFailedLoanIsReportedAndTheDialogStaysOpen) {
    ScopedSeam<EconomyPort> seam(bank_);
    AddLoan(4, 1, 50000.0, 54000.0, 10800.0, 0);
    OwnerWindow* owner = OpenBoundOwner();
    XGetLoan* dlg = Open(owner);
    ASSERT_NE(dlg, nullptr);
    dlg->OnButtonClicked("loan_list");
    const std::string before = Snapshot();
    bank_.fail = true;
    dlg->OnMessageBoxRet(6, DataCont(0), 200);
    auto* box = dynamic_cast<XMessageBox*>(owner->MessageBox());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Title(), global_get_text(1145));
    EXPECT_EQ(box->Text(), global_get_text(2612142371));
    box->OnButtonClicked("ok");
    Frame();
    EXPECT_EQ(Dialog<XGetLoan>(owner), dlg);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_FALSE(owner->rowsReady);

    bank_.fail = false;
    dlg->OnMessageBoxRet(6, DataCont(0), 200);
    Frame();
    EXPECT_EQ(bank_.credits.size(), 1u);
    EXPECT_EQ(Dialog<XGetLoan>(owner), nullptr);
}

}  // namespace
}  // namespace dialogtest
