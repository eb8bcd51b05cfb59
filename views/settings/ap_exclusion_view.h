// The airports kept out of mission generation (ts_ignore_icao_loc): the
// toolkit's record buttons write the rows, the page checks the ICAO first.
#pragma once

#include "ui/subview.h"

class SettingsSubView;

class ApExclusionView : public XSubView {
public:
    ApExclusionView(ElementDesc desc, XWindow* owner, Int_RECT area);
    ~ApExclusionView() override = default;

    bool OnUpdateDBData(DataContList& values) override;
    bool OnInsertDBData(DataContList& values, uint32_t& newKey) override;
    void OnButtonClicked(XString) override {}
    void OnElementsCreated() override {}
    void OnPreCreateWindow() override;

    // False (blinking field) for an empty code, else CheckIcao of it; the
    // values keep the code as typed.
    bool CheckIcaoEntry(DataContList& values);
    // True when the location data knows the airport (any case) with a
    // position other than 0; else message 139 and false.
    bool CheckIcao(XString icao);

private:
    SettingsSubView* owner_;
};
