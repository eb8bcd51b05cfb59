#include "views/dialogs/get_loan_view.h"

#include "core/catch_all.h"
#include "core/datacontlist.h"
#include "core/paths.h"
#include "core/strings.h"
#include "core/units.h"
#include "database/changed_rows.h"
#include "database/local_db_data.h"
#include "database/unit_of_work.h"
#include "game/account_balance.h"
#include "game/account_queries.h"
#include "game/accounts_db_maintenance.h"
#include "game/settings.h"
#include "ui/layouts/get_loan_layout.h"

namespace {

constexpr int kConfirmId = 200;

struct Terms {
    double sum;
    double hours;
    float factor;
};
// Flight hours and security (share of the sum) by the exact loan sum.
constexpr Terms kTerms[] = {
    {30000.0, 5, 0.05f},    {50000.0, 10, 0.05f},   {80000.0, 25, 0.05f},    {150000.0, 35, 0.1f},
    {500000.0, 40, 0.1f},   {1000000.0, 60, 0.1f},  {1500000.0, 80, 0.15f},  {2500000.0, 100, 0.15f},
    {5000000.0, 100, 0.15f}, {10000000.0, 100, 0.15f},
};

// The box that tells the player the loan failed.
constexpr int kLoanFailedText = 2612142371;

// The display currency's code.
XString Code(int32_t currency) {
    if (currency == 2) return " USD";
    if (currency == 3) return " GBP";
    return " EUR";
}

}  // namespace

namespace get_loan {

Conditions Evaluate(int offers, double loanSum, double funds, double hours) {
    Conditions c;
    float factor = 0.0f;
    if (offers <= 0) {
        c.requiredHours = hours <= 5.0 ? 5.0 : 0.0;
        c.noOffer = hours > 5.0;
    } else {
        for (const Terms& t : kTerms) {
            if (t.sum == loanSum) {
                c.requiredHours = t.hours;
                factor = t.factor;
            }
        }
    }
    c.hoursMet = !(c.requiredHours > hours);
    c.security = static_cast<double>(factor) * loanSum;
    c.fundsMet = !(c.security > funds);
    return c;
}

XString InfoText(const Conditions& c) {
    if (c.noOffer) return global_get_text(1434);
    XString text = global_get_text(1388) + "\n";
    if (!c.hoursMet) text += global_get_text(47) + ": " + DataCont(c.requiredHours).GetText(2) + "\n";
    if (!c.fundsMet)
        text += global_get_text(1389) + DataCont(G_WRAPPER::ToDisplayCurrency(c.security)).GetText(2) +
                Code(G_WRAPPER::GetCurrency());
    return text;
}

// Only the active account's loans count: another company's running loan is
// no reason to refuse this one.
bool CheckIfLoanActive() {
    try {
        LocalDBData db(GAME_DATA, true);
        DataContList params = MakeParamList({DataCont(0.0), DataCont(G_WRAPPER::GetActAccount())});
        account_queries::RunningLoanAbove(db, &params);
        return db.HasRow(0) && db.GetValue(0, 0).GetUInt() != 0;
    } catch (ErrorList&) {
    } catch (...) {
        ErrorList logged(2202241416u, global_get_text(1) + "CheckIfLoanActive(...)");
    }
    return false;
}

LoanResult TakeLoan(uint32_t loanId) {
    return RethrowStyle(2202170946u, "OnModalWinRet(...)", [&] {
        const int account = G_WRAPPER::GetActAccount();
        UnitOfWork unit(GAME_DATA);
        const uint32_t period = static_cast<uint32_t>(G_WRAPPER::GetActPeriode());
        LocalDBData db(GAME_DATA, true);
        // The offer turns into a running loan only while no other one runs.
        DataContList running = MakeParamList(
            {DataCont(period + 1u), DataCont(loanId), DataCont(account), DataCont(account), DataCont(0.0)});
        account_queries::StartLoan(db, &running);
        const int32_t started = ChangedRows(db);
        DataContList key = MakeParamList({DataCont(loanId), DataCont(account)});
        if (started != 1) {
            account_queries::LoanStatus(db, &key);
            const bool stillOpen = db.HasRow(0) && db.GetValue(0, 0).GetInt() == 0;
            unit.Rollback();
            return stillOpen ? LoanResult::LoanRunning : LoanResult::NotOpen;
        }
        account_queries::LoanAmount(db, &key);
        G_WRAPPER::UpdateAccountAmount(db.GetValue(0, 0).AsDouble());
        unit.Commit();
        return LoanResult::Taken;
    });
}

}  // namespace get_loan

XGetLoan::XGetLoan(XWindow* owner, Int_RECT area, ModalResultCallback cb)
    : XDialogFrame(layouts::XGetLoanElements, layouts::XGetLoanSubElements, owner, area, std::move(cb)) {
    SetDBBinding(GAME_DATA,
                 "loan_id, loan_name, per_id, abrech_minutes, amount, interest_rate * 100 AS interest_rate, "
                 "cost_perc * 100 AS cost_perc, amount_sum, outstanding, curr_rate, rates\t",
                 "tb_loans", "account_id = @account@ AND status = 0 ", "loan_id");
    SetUp(global_get_text(1371));
}

// No accent line.
bool XGetLoan::OnDraw(Int_RECT client) { return XSubView::OnDraw(client); }

void XGetLoan::OnReadFinished(int rows) { rowCount_ = rows; }

void XGetLoan::OnElementsCreated() {
    SetElementValue("accept_loan", DataCont(global_get_textures_path() + "contracts_small.png"), "");
}

void XGetLoan::OnPreCreateWindow() { LoadDBData(false, 1); }

void XGetLoan::OnSelectionChanged(int32_t) {
    const double funds = G_WRAPPER::GetAccountAmountInCurrency(true) + G_WRAPPER::GetBestandSum();
    const double hours = G_WRAPPER::GetFlighthours(true, true) + G_WRAPPER::GetFlighthours(false, true);
    const get_loan::Conditions c = get_loan::Evaluate(rowCount_, GetDBValue("amount_sum").AsDouble(), funds, hours);
    SetElementDisabled("accept_loan", false);
    if (c.Met()) {
        ResetElementTextColor("loan_info");
    } else {
        SetElementTextColor("loan_info", Int_COLOR(255, 10, 10, 1.0f));
        SetElementDisabled("accept_loan", true);
    }
    SetElementText("loan_info", get_loan::InfoText(c));
}

void XGetLoan::OnButtonClicked(XString name) {
    selected_ = GetDBValue("loan_id").GetUInt();
    if (selected_ == 0 || name != "accept_loan") return;
    if (get_loan::CheckIfLoanActive()) {
        ShowMessageBox(DataCont(0), global_get_text(1390), global_get_text(1391), {}, true);
        return;
    }
    const int32_t currency = G_WRAPPER::GetCurrency();
    const double sum = G_WRAPPER::ToDisplayCurrency(GetDBValue("amount_sum").AsDouble());
    const double outstanding = G_WRAPPER::ToDisplayCurrency(GetDBValue("outstanding").AsDouble());
    const double rate = G_WRAPPER::ToDisplayCurrency(GetDBValue("amount").AsDouble());
    const auto money = [&](double v) { return DataCont(v).GetText(2) + " " + Code(currency); };
    XString text = global_get_text(1383);
    global_str_replace_all(text, "#?1", money(sum));
    global_str_replace_all(text, "#?2", money(outstanding - sum));
    global_str_replace_all(text, "#?3", money(rate));
    global_str_replace_all(text, "#?4", "20");
    ShowMessageBoxWithId(kConfirmId, DataCont(0), global_get_text(1379), text,
                         [this](int a, DataCont v, int id) { OnMessageBoxRet(a, v, id); }, true);
}

void XGetLoan::OnMessageBoxRet(int answer, DataCont, int msgId) {
    if (msgId != kConfirmId || answer != 6) return;
    bool done = false;
    bool stays = false;
    dialogs::Handler(2202170946u, "OnModalWinRet(...)", [&] {
        const get_loan::LoanResult result = get_loan::TakeLoan(selected_);
        done = true;
        switch (result) {
            case get_loan::LoanResult::NotOpen:
                ShowMessageBox(DataCont(0), global_get_text(1145), global_get_text(2612142071), {}, true);
                break;
            case get_loan::LoanResult::LoanRunning:
                stays = true;
                ShowMessageBox(DataCont(0), global_get_text(1390), global_get_text(1391), {}, true);
                break;
            case get_loan::LoanResult::Taken:
                if (XWindow* owner = OwnerWindow()) owner->LoadDBData(false, 1);
                break;
        }
    });
    if (!done) {
        // Nothing was booked: the player is told and may try again.
        ShowMessageBox(DataCont(0), global_get_text(1145), global_get_text(kLoanFailedText), {}, true);
        return;
    }
    if (!stays) Close();
}
