// The ferry page of the main window: the ferry offers of the account with
// their aircraft's picture; an offer is confirmed in "FerryMessage" and
// then queued.
#pragma once

#include <cstdint>

#include "ui/subview.h"

class XZoltairView;

class FerryMissionsSubView : public XSubView {
public:
    FerryMissionsSubView(ElementDesc desc, XZoltairView* owner, Int_RECT area);
    ~FerryMissionsSubView() override = default;

    bool OnCreateSubView(const ElementDesc&, XWindow*&, Int_RECT) override { return false; }
    void OnReadFinished(int rows) override;
    bool OnGetTextureData(uint32_t elementId, std::vector<texture_info>& out, XElement* requester) override;
    void OnButtonClicked(XString name) override;
    void OnElementsCreated() override;
    void OnPreCreateWindow() override;

    // The answer of "FerryMessage": the value is the mission id.
    void OnFerryMessageResult(DataCont value, bool confirmed);

private:
    XZoltairView* owner_;
};
