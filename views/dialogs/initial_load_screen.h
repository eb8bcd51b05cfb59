// The initial load screen ("InitLoad"): the player chooses the continent
// whose location data are imported, starts the import and watches the
// start-up stages until the location data are in place; then the screen
// opens the main window.
#pragma once

#include <cstdint>

#include "core/datacont.h"
#include "ui/window.h"
#include "views/dialogs/startup_progress.h"

class XInitialLoadScreen : public XWindow {
public:
    explicit XInitialLoadScreen(WindowDesc rec);

    void OnCreateWindow(Int_RECT area) override;
    void OnClose() override {}
    bool OnGetComboData(uint32_t elementId, std::vector<ComboRow>& items) override;
    void OnButtonClicked(XString name) override;
    bool OnDraw(Int_RECT client) override;
    void OnElementsCreated() override;

    // Marks the chosen continent (and, under X-Plane 12, those marked in the
    // X-Plane 11 location database) for the import; false when none is
    // chosen or the marks could not be written.
    bool SetCountrysToImport();
    void GetStageChecklist(XString& out, const XString& dots);
    void OnMessageBoxResult(int result, DataCont value, int msgId);

    bool IsLoading() const { return loading; }

    int64_t lastStepNs = 0;
    int32_t dotsStep = -1;
    bool loading = false;
    startup_screens::TipClock tips;

private:
    uint32_t ChosenContinent();
    void ShowLoading();
    bool closed_ = false;
};
