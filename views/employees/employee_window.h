// The employee window "ZOLT-Employee": one tab with the list page (the
// company's pilots, their settings, hiring, dismissal and the dialogs) and
// the map page (the pilots on a job).
#pragma once

#include <cstdint>
#include <vector>

#include "database/local_db_data.h"
#include "ui/subview.h"

class EmployeeSubView;
class EmployeeMapSubView;

namespace empl_views {

// Staff limit of an FBO by its airport's size class.
int StaffLimit(int airportSize);

}  // namespace empl_views

class XEmployeeView : public XWindow {
public:
    explicit XEmployeeView(WindowDesc rec);

    void OnCreateWindow(Int_RECT area) override;
    bool OnCreateSubView(const ElementDesc& d, XWindow*& out, Int_RECT area) override;
    void OnPreCreateWindow() override;
    // No combo or tab handler of its own: the fbo_id combo tells the
    // employee sub-view that holds it, and contract_tab needs nothing when
    // its page changes.

    EmployeeSubView* ListPage() const { return list_; }
    EmployeeMapSubView* MapPage() const { return map_; }

private:
    EmployeeSubView* list_ = nullptr;
    EmployeeMapSubView* map_ = nullptr;
};

class EmployeeSubView : public XSubView {
public:
    EmployeeSubView(ElementDesc desc, XWindow* owner, Int_RECT area);

    void OnElementsCreated() override;
    void OnPreCreateWindow() override;
    void OnReadFinished(int rows) override;
    bool OnDraw(Int_RECT client) override;
    void OnGetDBWhere(XString& select, XString& from, XString& where, XString& order, XString& group,
                      DataContList& params) override;
    bool OnGetComboData(uint32_t elementId, std::vector<ComboRow>& items) override;
    bool OnGetTextureData(uint32_t elementId, std::vector<texture_info>& out, XElement* requester) override;
    void OnSelectionChanged(int32_t rowIndex) override;
    void OnButtonClicked(XString name) override;
    bool OnUpdateDBData(DataContList& values) override;
    bool OnCreateSubView(const ElementDesc&, XWindow*&, Int_RECT) override { return false; }

    // True when some FBO of the account has room for one more employee.
    bool CheckIfHireAllowed();
    // limit = the FBO's staff limit; true when count is below it.
    bool CheckFBOEmployeeLimit(int count, uint32_t fboId, int& limit);
    void SaveEmployeeSettings();
    void FireEmployee();
    // Parks the employee's assigned aircraft at a ramp start of its FBO,
    // available and unlocked, through db (the caller's unit of work).
    // Raises ErrorList when a write fails, so the caller's whole change is
    // undone: an assignment removed while its aircraft stays locked would
    // leave that aircraft unusable.
    void ResetOwnerAircraft(LocalDBData& db, uint32_t emplId, uint32_t accountId);
    void OnMessageBoxResult(int answer, DataCont value, int boxId);

    int32_t SelectedRow() const { return selected_; }

private:
    MsgBoxCallback ResultCallback();
    void Box(int title, const XString& text);

    XWindow* owner_;
    int32_t selected_ = -1;
    int64_t lastLoadNs_ = 0;
};

class EmployeeMapSubView : public XSubView {
public:
    EmployeeMapSubView(ElementDesc desc, XWindow* owner, Int_RECT area);

    void OnElementsCreated() override;
    void OnPreCreateWindow() override;
    void OnReadFinished(int rows) override;
    bool OnDraw(Int_RECT client) override;
    void OnGetDBWhere(XString& select, XString& from, XString& where, XString& order, XString& group,
                      DataContList& params) override;
    void OnValueChanged(XString name, DataCont v) override;
    void OnButtonClicked(XString name) override;
    void OnGetMapCenter(double& lat, double& lon) override;
    void OnListClicked(XString listName) override;
    void OnShowMapContrView(Int_RECT anchor, route* r) override;
    bool OnGetTextureData(uint32_t elementId, std::vector<texture_info>& out, XElement* requester) override;
    bool OnGetComboData(uint32_t, std::vector<ComboRow>&) override { return true; }
    bool OnCreateSubView(const ElementDesc&, XWindow*&, Int_RECT) override { return false; }

    uint32_t CentredFbo() const { return centredFbo_; }
    // The switches in the map's order: waterway, helipad, land, cities,
    // runways, caption, airplanes, players.
    std::vector<bool> Layers() const;

private:
    void Recenter();
    void SendLayers();

    XWindow* owner_;
    bool waterway_ = false;
    bool helipad_ = false;
    bool land_ = false;
    bool cities_ = false;
    bool runways_ = false;
    bool caption_ = true;
    bool airplanes_ = true;
    bool players_ = true;
    uint32_t centredFbo_ = 0;
    int64_t lastLoadNs_ = 0;
};
