// The search-and-rescue page of the main window: a rescue mission made on
// the spot from the page's settings, or one of the rescue offers queued.
#pragma once

#include <cstdint>

#include "ui/subview.h"

class XZoltairView;

class SpecialMissionsSubView : public XSubView {
public:
    SpecialMissionsSubView(ElementDesc desc, XZoltairView* owner, Int_RECT area);
    ~SpecialMissionsSubView() override = default;

    void OnGetDBWhere(XString& select, XString& from, XString& where, XString& order, XString& group,
                      DataContList& params) override;
    bool OnCreateSubView(const ElementDesc&, XWindow*&, Int_RECT) override { return false; }
    void OnReadFinished(int rows) override;
    bool OnGetComboData(uint32_t elementId, std::vector<ComboRow>& items) override;
    bool OnGetTextureData(uint32_t, std::vector<texture_info>&, XElement*) override { return true; }
    void OnButtonClicked(XString name) override;
    void OnComboSelected(XString name, DataCont v) override;
    void OnElementsCreated() override;
    void OnPreCreateWindow() override;

    // "create_mission": makes a rescue mission at the aircraft and queues it.
    void CreateOnTheFlyMission();
    uint32_t BaseFilter() const { return baseFilter_; }

private:
    XZoltairView* owner_;
    uint32_t baseFilter_ = 0;
};
