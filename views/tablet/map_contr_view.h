// The contract list of a map ("MapContrView"): the offered contracts behind
// a clicked route line, to queue one, flip the route's direction and see
// the selection's payload on the opener's weight indicator.
#pragma once

#include "core/records.h"
#include "ui/subview.h"
#include "views/map/map_records.h"

class XMapContrView : public XSubView {
public:
    XMapContrView(XWindow* parent, Int_RECT area, const route& r);

    void OnCreateWindow(Int_RECT area) override;
    void OnClose() override;
    void OnGetDBWhere(XString& select, XString& from, XString& where, XString& order, XString& group,
                      DataContList& params) override;
    bool OnGetTextureData(uint32_t elementId, std::vector<texture_info>& out, XElement* requester) override;
    void OnButtonClicked(XString name) override;
    bool OnDraw(Int_RECT client) override;
    void OnPreCreateWindow() override;
    void OnSelectionChanged(int32_t row) override;
    Int_RECT CalcDialogRect(Int_RECT area) override;

    // The view that opened the list: the toolkit's opener link, which moves
    // to the top-level window when the opener goes first.
    XWindow* ParentWindow() const { return opener; }
    const route& MapRoute() const { return map_route; }

private:
    Int_RECT Placed(bool ownBottom);

    route map_route;
    Int_RECT anchor_rect;
};
