// The airline route offers page of the main window: the route offers of the
// account's airlines; an accepted offer becomes the one queued mission.
#pragma once

#include <cstdint>

#include "ui/subview.h"

class XZoltairView;

class AirlineRouteSubView : public XSubView {
public:
    AirlineRouteSubView(ElementDesc desc, XZoltairView* owner, Int_RECT area);
    ~AirlineRouteSubView() override = default;

    void OnGetDBWhere(XString& select, XString& from, XString& where, XString& order, XString& group,
                      DataContList& params) override;
    bool OnCreateSubView(const ElementDesc&, XWindow*&, Int_RECT) override { return false; }
    bool OnGetTextureData(uint32_t elementId, std::vector<texture_info>& out, XElement* requester) override;
    void OnButtonClicked(XString name) override;
    void OnPreCreateWindow() override;

    // Answer to box 80 (accept the selected offer).
    void OnAcceptAnswer(int result, DataCont value, int msgId);
    // Turns the selected offer into the account's one queued mission, all in
    // one transaction; false (nothing changed, the failure logged) on failure.
    bool CheckIfPax(uint32_t missionTypeId, uint32_t planeId, XString icaoFrom, XString icaoTo, double provision);

private:
    XZoltairView* owner_;
};
