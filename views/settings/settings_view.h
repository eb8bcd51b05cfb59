// The settings window: a tab bar whose pages edit the game's settings, the
// accounts, the regions to import, the aircraft models and the scenery data.
#pragma once

#include <vector>

#include "ui/window.h"

class XSettingsView : public XWindow {
public:
    explicit XSettingsView(WindowDesc rec);
    // Removes the object handler's preview object from the simulator.
    ~XSettingsView() override;

    void OnCreateWindow(Int_RECT area) override;
    // The page class of each known page element; a plain sub-view otherwise.
    bool OnCreateSubView(const ElementDesc& d, XWindow*& out, Int_RECT area) override;
    bool OnGetComboData(uint32_t elementId, std::vector<ComboRow>& items) override;
};
