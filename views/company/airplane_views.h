// The aircraft pages of the main company window: the owned aircraft with
// their status panel, parking, registration and actions, the open failures
// and the logbook of the selected one, the chartered and ferry aircraft,
// and the list of completed flights.
#pragma once

#include <cstdint>

#include "ui/subview.h"

class AirplanesLogbookSubView;
class AirplanesRepairSubView;
class InsuranceSubView;

// Creates the aircraft view the main window holds under the element's name;
// null for other names.
XWindow* CreateAirplaneSubView(const ElementDesc& d, XWindow* parent, Int_RECT area);

class AirplanesSubView : public XSubView {
public:
    AirplanesSubView(ElementDesc desc, XWindow* parent, Int_RECT area);
    ~AirplanesSubView() override = default;

    bool OnCreateSubView(const ElementDesc& d, XWindow*& out, Int_RECT area) override;
    void OnPreCreateWindow() override;
    bool OnGetComboData(uint32_t elementId, std::vector<ComboRow>& items) override;
    bool OnGetTextureData(uint32_t elementId, std::vector<texture_info>& out, XElement* requester) override;
    void OnReadFinished(int rows) override;
    bool OnUpdateDBData(DataContList& values) override;
    void OnElementsCreated() override;
    void OnSelectionChanged(int32_t row) override;
    void OnButtonClicked(XString name) override;
    void OnMessageBoxRet(int result, DataCont value, int msgId) override;
    void OnModalWinRet(DataCont value, bool confirmed) override;

    // The market holds an unsold offer.
    bool CheckIfPlanesToBuy();
    // An employee has an aircraft of the model assigned; false after a failure.
    bool CheckIfEmployeeZuord(uint32_t planeId);
    // Stores home FBO, parking type and registration of the selected aircraft.
    void SetParkingData();

    AirplanesRepairSubView* RepairView() const { return repairView_; }
    AirplanesLogbookSubView* LogbookView() const { return logbookView_; }
    InsuranceSubView* InsuranceView() const { return insuranceView_; }
    int32_t RememberedRow() const { return rememberedRow_; }

private:
    MsgBoxCallback BoxCallback();
    ModalResultCallback ModalCallback();
    void OpenInspection(bool annual);
    void LoadPlane();

    XWindow* parentWindow_;
    AirplanesLogbookSubView* logbookView_ = nullptr;
    AirplanesRepairSubView* repairView_ = nullptr;
    InsuranceSubView* insuranceView_ = nullptr;
    int32_t rememberedRow_ = -1;
    // The owned aircraft (owner_id) selected last; 0 before any.
    uint32_t rememberedOwner_ = 0;
};

class AirplanesRepairSubView : public XSubView {
public:
    AirplanesRepairSubView(ElementDesc desc, AirplanesSubView* parent, Int_RECT area);
    ~AirplanesRepairSubView() override = default;

    void OnGetDBWhere(XString& select, XString& from, XString& where, XString& order, XString& group,
                      DataContList& params) override;
    void OnPreCreateWindow() override;
    void OnReadFinished(int rows) override;
    void OnSelectionChanged(int32_t row) override;
    bool OnGetComboData(uint32_t elementId, std::vector<ComboRow>& items) override;
    void OnButtonClicked(XString name) override;

    bool IsRep() const { return isRep_; }
    // Reloads now, or after the load that runs.
    void Reload();

private:
    AirplanesSubView* parentView_;
    bool isRep_ = false;
    bool reloadPending_ = false;
};

// The chartered (tt_charter) or the ferry (tt_ferry) aircraft of the account.
class BorrowedAirplanesSubView : public XSubView {
public:
    enum class Kind { Chartered, Ferry };
    BorrowedAirplanesSubView(ElementDesc desc, XWindow* parent, Int_RECT area, Kind kind);
    ~BorrowedAirplanesSubView() override = default;

    void OnPreCreateWindow() override;
    bool OnGetTextureData(uint32_t elementId, std::vector<texture_info>& out, XElement* requester) override;
    void OnButtonClicked(XString name) override;
    void OnMessageBoxRet(int result, DataCont value, int msgId) override;
    void OnReadFinished(int) override {}
    void OnSelectionChanged(int32_t) override {}
    void OnElementsCreated() override {}

private:
    XWindow* parentWindow_;
    Kind kind_;
};

class CharteredAirplanesSubView : public BorrowedAirplanesSubView {
public:
    CharteredAirplanesSubView(ElementDesc desc, XWindow* parent, Int_RECT area)
        : BorrowedAirplanesSubView(desc, parent, area, Kind::Chartered) {}
};

class FerryAirplanesSubView : public BorrowedAirplanesSubView {
public:
    FerryAirplanesSubView(ElementDesc desc, XWindow* parent, Int_RECT area)
        : BorrowedAirplanesSubView(desc, parent, area, Kind::Ferry) {}
};

// Every completed flight of the account, newest first.
class FlightsSubView : public XSubView {
public:
    FlightsSubView(ElementDesc desc, XWindow* owner, Int_RECT area);
    ~FlightsSubView() override = default;
    void OnPreCreateWindow() override;
};

// The completed flights of the aircraft selected in the owned list.
class AirplanesLogbookSubView : public XSubView {
public:
    AirplanesLogbookSubView(ElementDesc desc, XWindow* owner, Int_RECT area);
    ~AirplanesLogbookSubView() override = default;
    void OnGetDBWhere(XString& select, XString& from, XString& where, XString& order, XString& group,
                      DataContList& params) override;
    void OnReadFinished(int rows) override;
    // Reloads now, or after the load that runs.
    void Reload();

private:
    XWindow* owner_;
    bool reloadPending_ = false;
};

// The insurance page: bound to the open failures of the selected aircraft,
// never loaded; its button does nothing.
class InsuranceSubView : public XSubView {
public:
    InsuranceSubView(ElementDesc desc, XWindow* owner, Int_RECT area);
    ~InsuranceSubView() override = default;
    void OnGetDBWhere(XString& select, XString& from, XString& where, XString& order, XString& group,
                      DataContList& params) override;
    void OnButtonClicked(XString) override {}
    void OnPreCreateWindow() override {}

private:
    XWindow* owner_;
};

// Narrows a list to one owned aircraft of the owner's selection: table.plane_id
// and table.owner_id bound. Without a selection the view is cleared and the
// filter matches nothing (plane id 0).
void AppendSelectedAirplaneFilter(XWindow* view, XWindow* owner, const char* table, XString& where,
                                  DataContList& params);
