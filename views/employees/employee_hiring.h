// The applicant market ("HireEmployee") and the salary offer for one
// applicant ("OfferEmployee").
#pragma once

#include <cstdint>
#include <vector>

#include "views/dialogs/dialog_frame.h"

namespace empl_hiring {

// The applicant's answer to an offer, both amounts in one currency: above
// the request by less than 80 % accepted, by 80 % or more refused; below it
// accepted by chance, the less likely the larger the shortfall. A request of
// 0 refuses every offer.
bool DecideOffer(double requested, double offered);

}  // namespace empl_hiring

class XHireEmployeesView : public XDialogFrame {
public:
    XHireEmployeesView(XWindow* owner, Int_RECT area, ModalResultCallback cb);

    void OnClose() override {}
    void OnReadFinished(int) override {}
    bool OnGetComboData(uint32_t elementId, std::vector<ComboRow>& items) override;
    bool OnGetTextureData(uint32_t elementId, std::vector<texture_info>& out, XElement* requester) override;
    void OnButtonClicked(XString name) override;
    void OnElementsCreated() override;
    void OnPreCreateWindow() override;
    void OnSelectionChanged(int32_t rowIndex) override;

    using XWindow::OnModalWinRet;
    // The answer to the hiring question (box 310).
    void OnModalWinRet(int answer, DataCont value, int boxId);
    // Stores an accepted offer (EUR) as the selected applicant's request;
    // false when it could not be stored, told in a box over answerOver
    // (this view when null).
    bool SaveOffer(double salary, XWindow* answerOver = nullptr);

    double RequestedSalary() const { return requested_; }
    // The opener while it is open; null once it has gone.
    XWindow* Owner() const;

private:
    XWindow* owner_;
    double requested_ = 0.0;
    double motivation_ = 0.0;
};

class XOfferEmployeesView : public XDialogFrame {
public:
    XOfferEmployeesView(XWindow* owner, Int_RECT area, double requestedSalary);

    void OnClose() override {}
    void OnReadFinished(int) override {}
    void OnButtonClicked(XString name) override;
    bool OnDraw(Int_RECT client) override;
    void OnElementsCreated() override {}
    void OnPreCreateWindow() override;

    void CheckOffer();

    bool Checking() const { return checking_; }
    bool Accepted() const { return accepted_; }
    double OfferedSalary() const { return offered_; }
    double RequestedSalary() const { return requested_; }
    // The hiring view while it is open; null once it has gone.
    XHireEmployeesView* Hiring() const;

private:
    void InitWindow();

    XHireEmployeesView* hire_;
    int64_t lastDotNs_ = 0;
    int64_t lastSecondNs_ = 0;
    bool checking_ = false;
    int32_t seconds_ = 0;
    double offered_ = 0.0;
    double requested_ = 0.0;
    uint32_t dotPhase_ = 0;
    bool accepted_ = false;
};
