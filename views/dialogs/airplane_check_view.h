// The check of an owned aircraft ("Inspection"): the price of a
// maintenance check or an annual check, the check played in twelve
// stages, the findings it turns the aircraft's condition into with the
// check's invoice, and the repair of one or all open findings.
#pragma once

#include <cstdint>
#include <vector>

#include "core/records.h"
#include "database/db_row.h"
#include "views/dialogs/dialog_frame.h"

namespace airplane_check {

// The price in euros of a maintenance check (annual false) or an annual
// check of a model of that class (outside 1 to 9: the base), 10 % more
// away from an airport.
double CheckCost(int32_t apType, bool annual, bool atAirport);
// The labour hours of a finding on a model of that class; 0.0 outside 1 to 9.
double FindingHours(int32_t apType);
// The price of a finding: the base by class, raised by diff percent and by
// the spread r.
double FindingPrice(int32_t apType, double basePrice, double diff, double r);
// The spread of the draw (0 to 12).
double PriceSpread(int draw);

// One ended check of an aircraft.
struct Check {
    uint32_t planeId = 0;
    uint32_t ownerId = 0;
    bool annual = false;
    double flightHours = 0.0;  // of the ownership row, in hours
    XString airport;           // where it stands; empty: at no airport
    double cost = 0.0;         // euros
};

// The end of a check in one unit of work: the hidden in-flight failures
// opened, the findings of the condition, the hours of the check and the
// check's invoice; on a failure nothing of it stays. Returns the hours
// booked on the invoice. Throws ErrorList.
double CheckSetToReapair(const Check& check);
// The sum in euros of the repair prices of the loaded open findings.
double GetRepairSum(const std::vector<DBRow>* rows);

}  // namespace airplane_check

class XAirplaneInspectionView : public XDialogFrame {
public:
    XAirplaneInspectionView(XWindow* owner, Int_RECT area, ModalResultCallback cb, uint32_t planeId,
                            uint32_t ownerId, XString picture, XString displayName, bool annual);

    float OnTimer() override;
    // No accent line under the title (the check advances on the timer).
    bool OnDraw(Int_RECT) override { return true; }
    void OnGetDBWhere(XString& select, XString& from, XString& where, XString& order, XString& group,
                      DataContList& params) override;
    void OnReadFinished(int rows) override;
    bool OnGetComboData(uint32_t elementId, std::vector<ComboRow>& items) override;
    void OnButtonClicked(XString name) override;
    void OnElementsCreated() override;
    void OnPreCreateWindow() override;
    void OnMessageBoxRet(int answer, DataCont v, int msgId) override;

    bool Running() const { return running_; }
    double Cost() const { return cost_; }

private:
    // One step of the check's animation, at most one a second; the tick
    // after the last step ends the check. It runs on the window's timer
    // (asked for at the start) rather than in the draw: the end writes the
    // database, reloads the rows and may open a box.
    void Animate();
    void GetFlighthours();
    // The check's caption and price in "inspect_to_pay".
    void ShowCheckPrice();
    void DoRepairAll(double balance);
    void TooLittleMoney();
    void ReloadBoth();

    uint32_t planeId_;
    uint32_t ownerId_;
    XString picture_;
    XString displayName_;
    bool annual_;
    bool running_ = false;
    bool started_ = false;
    int32_t dotStep_ = 0;
    int32_t stage_ = 0;
    int64_t lastTickNs_ = 0;
    XString stageLabel_;
    XString protocol_;
    AircraftData aircraft_;
    double cost_ = 0.0;
    double flightHours_ = 0.0;
    XString airport_;
};
