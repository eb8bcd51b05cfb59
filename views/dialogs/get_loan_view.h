// The loan dialog ("GetLoan"): the active account's loan offers, whether the
// company meets the selected offer's conditions, and taking it: the sum
// credited and the offer turned into a running loan in one unit of work.
#pragma once

#include <cstdint>

#include "views/dialogs/dialog_frame.h"

namespace get_loan {

struct Conditions {
    double requiredHours = 0.0;
    double security = 0.0;
    bool hoursMet = true;
    bool fundsMet = true;
    // No offers and enough hours: the no-offer text stands alone.
    bool noOffer = false;

    bool Met() const { return hoursMet && fundsMet; }
};

// The conditions of an offer of loanSum for a company with funds (balance
// and fleet value, euros) and hours; offers is the number of offers read.
Conditions Evaluate(int offers, double loanSum, double funds, double hours);
// The text that explains them, amounts in the display currency.
XString InfoText(const Conditions& c);
// True while a running loan of the active account has an outstanding amount.
bool CheckIfLoanActive();

enum class LoanResult { Taken, NotOpen, LoanRunning };
// Takes the active account's open offer while none of its loans runs (one
// statement decides both): it becomes a running loan from the period after
// the current one and its sum is credited, both or neither. Otherwise
// nothing is credited: NotOpen when the offer is no longer open,
// LoanRunning when a running loan blocks it.
LoanResult TakeLoan(uint32_t loanId);

}  // namespace get_loan

class XGetLoan : public XDialogFrame {
public:
    XGetLoan(XWindow* owner, Int_RECT area, ModalResultCallback cb);

    void OnClose() override {}
    bool OnDraw(Int_RECT client) override;
    void OnReadFinished(int rows) override;
    void OnButtonClicked(XString name) override;
    void OnValueChanged(XString, DataCont) override {}
    void OnElementsCreated() override;
    void OnPreCreateWindow() override;
    void OnSelectionChanged(int32_t rowIndex) override;
    void OnMessageBoxRet(int answer, DataCont v, int msgId) override;

    uint32_t SelectedLoan() const { return selected_; }

private:
    uint32_t selected_ = 0;
    int32_t rowCount_ = 0;
};
