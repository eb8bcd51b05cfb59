// The money pages of the main company window: the cost forecast of a
// billing period with its time bar, and the running loans.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "ui/subview.h"
#include "ui/widgets/time_bar.h"

// One cost of the forecast.
struct CostEntry {
    uint32_t id = 0;      // cost_id: the same for the same source while the page lives
    std::string source;   // what is billed, e.g. "loan 3"
    int32_t minute = 0;   // billing minute within the period, 0 to 1200
    double amount = 0.0;  // display currency
    XString name;
    XString description;
    XString dueText;
};

class FinanzenSubView : public XSubView {
public:
    FinanzenSubView(ElementDesc desc, XWindow* owner, Int_RECT area);
    ~FinanzenSubView() override = default;

    void OnGetDBWhere(XString& select, XString& from, XString& where, XString& order, XString& group,
                      DataContList& params) override;
    void OnGetTimeBarData(uint32_t elementId, std::vector<TimeBarEntry>& entries, double& minutes) override;
    void OnPreCreateWindow() override;
    bool OnDraw(Int_RECT client) override;
    void OnReadFinished(int rows) override;
    bool OnCreateSubView(const ElementDesc& d, XWindow*& out, Int_RECT area) override;
    void OnSelectionChanged(int32_t rowIndex) override;
    void OnButtonClicked(XString name) override;

    // Works out the costs of the shown period and rewrites the forecast table.
    void BuildCostOverview();

    uint32_t ShownPeriod() const { return shownPeriod_; }
    uint32_t CurrentPeriod() const { return currentPeriod_; }
    const std::vector<CostEntry>& Entries() const { return entries_; }

private:
    XWindow* owner_;
    uint32_t shownPeriod_ = 0;
    uint32_t currentPeriod_ = 0;
    std::vector<CostEntry> entries_;
    // The ids given to the billed sources so far.
    std::map<std::string, uint32_t> costIds_;
    uint32_t nextCostId_ = 0;
    int64_t lastReloadNs_ = 0;
    // False while the shown rows are not the last build's (the build was
    // refused): the page tries again a second later, not a minute.
    bool overviewBuilt_ = true;
};

namespace bank {

enum class PayOff { Paid, Refused, NoLoan };
// Pays the loan's outstanding amount off the balance, the loan deleted with
// the debit in one unit of work; refused when the balance would fall to
// -20000 or below. Throws ErrorList.
PayOff PayOffLoan(uint32_t loanId);

}  // namespace bank

class BankSubView : public XSubView {
public:
    BankSubView(ElementDesc desc, XWindow* owner, Int_RECT area);
    ~BankSubView() override = default;

    void OnElementsCreated() override;
    void OnPreCreateWindow() override;
    bool OnGetComboData(uint32_t elementId, std::vector<ComboRow>& items) override;
    void OnButtonClicked(XString name) override;

    // The answer to the pay-off question (box 130, 6 is yes).
    void CheckIfLoanActive(int answer, DataCont value, int msgId);

private:
    MsgBoxCallback AnswerCallback();

    XWindow* owner_;
};
