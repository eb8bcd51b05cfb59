// The regions page: the continents the world import reads, adding and
// removing one, and restarting the import.
#pragma once

#include <vector>

#include "ui/subview.h"

class XSettingsView;

class RegionSubView : public XSubView {
public:
    RegionSubView(ElementDesc desc, XWindow* owner, Int_RECT area);
    ~RegionSubView() override = default;

    // Asks 300; the removal runs on yes, never through the toolkit.
    bool OnDeleteDBData(uint32_t& key) override;
    bool OnGetComboData(uint32_t elementId, std::vector<ComboRow>& items) override;
    void OnButtonClicked(XString name) override;
    void OnElementsCreated() override;
    void OnPreCreateWindow() override;
    void OnMessageBoxRet(int answer, DataCont v, int msgId) override;

    // True when a scenery pack waits to be read.
    bool CheckSceneryToLoad();
    // Marks the continent of the combo to load and every pack to be read.
    bool SetCountrysToImport();
    // Marks every scenery pack to be read again.
    void PrepareForReinstall();
    // Takes the selected continent out of the import unless an FBO lies on it.
    void DeleteRegion();

    bool Changed() const { return changed_; }

private:
    MsgBoxCallback ResultCallback();
    void Ask(uint32_t id, int title, int text);
    void Notice(int title, int text);
    void MarkStartLoading();
    void StartImport();

    XSettingsView* owner_;
    bool changed_ = false;
};
