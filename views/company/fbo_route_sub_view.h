// The routes page of the FBO page: the standing route jobs of the selected
// FBO, with the field rules of their mission type, destination and stop.
#pragma once

#include <cstdint>
#include <vector>

#include "ui/subview.h"

class FBOSubView;

class RouteSubView : public XSubView {
public:
    RouteSubView(ElementDesc desc, FBOSubView* owner, Int_RECT area);
    ~RouteSubView() override = default;

    void OnGetDBWhere(XString& select, XString& from, XString& where, XString& order, XString& group,
                      DataContList& params) override;
    void OnReadFinished(int rows) override;
    bool OnUpdateDBData(DataContList& values) override;
    bool OnInsertDBData(DataContList& values, uint32_t& newKey) override;
    bool OnDeleteDBData(uint32_t& key) override;
    bool OnGetComboData(uint32_t elementId, std::vector<ComboRow>& items) override;
    void OnButtonClicked(XString) override {}
    void OnComboSelected(XString name, DataCont v) override;
    void OnValueChanged(XString name, DataCont v) override;
    bool OnDraw(Int_RECT client) override;
    void OnElementsCreated() override;
    void OnPreCreateWindow() override;
    void OnSelectionChanged(int32_t rowIndex) override;

    using XWindow::OnModalWinRet;
    void OnModalWinRet(int answer, DataCont value, int boxId);
    bool DeleteRoute(uint32_t routeId);
    // The class (miss_type) of a mission type; 0 when unknown.
    int GetMissionType(uint32_t typeId);
    // Whether the airport is known with a position; tells the player if not.
    bool CheckIcao(XString icao);

private:
    MsgBoxCallback ResultCallback();
    void ApplyCategory(int category);
    void DestinationLocationRule(uint32_t v);
    void InterimLocationRule(uint32_t v);
    void InterimPoiRule(uint32_t v);
    bool Validate(DataContList& values, bool insert);

    FBOSubView* owner_;
    int64_t lastCheckNs_ = 0;
};
