// The aircraft page: the models of ts_planes with their pictures; corrects a
// model's seats, use, runway and speeds or leaves it out of the game, and
// restarts the aircraft scan.
#pragma once

#include <vector>

#include "ui/subview.h"

class XSettingsView;

class AircraftSubView : public XSubView {
public:
    AircraftSubView(ElementDesc desc, XWindow* owner, Int_RECT area);
    ~AircraftSubView() override = default;

    void OnReadFinished(int rows) override;
    // Checks and writes the model itself; the toolkit's UPDATE never runs.
    bool OnUpdateDBData(DataContList& values) override;
    bool OnGetComboData(uint32_t elementId, std::vector<ComboRow>& items) override;
    bool OnGetTextureData(uint32_t elementId, std::vector<texture_info>& out, XElement* requester) override;
    void OnButtonClicked(XString name) override;
    void OnElementsCreated() override {}
    void OnPreCreateWindow() override;
    void OnSelectionChanged(int32_t) override {}

    // Asks the driver to scan the aircraft folders again.
    void ThreadStart();

    bool RefreshPending() const { return refresh_; }
    bool FirstReadPending() const { return firstRead_; }

private:
    void Notice(int title, const XString& text);

    XSettingsView* owner_;
    bool refresh_ = false;
    bool firstRead_ = true;
};
