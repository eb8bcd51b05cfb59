// The splash screen ("SplashScreen"): the wait window of a re-initialisation
// of the start-up stages, with the stage checklist, the load bar and tips;
// when loading has finished it closes and opens the window asked for
// meanwhile, if any.
#pragma once

#include <cstdint>

#include "ui/window.h"
#include "views/dialogs/startup_progress.h"

class XSplashScreen : public XWindow {
public:
    XSplashScreen(WindowDesc rec, XString followUp);

    void OnCreateWindow(Int_RECT area) override;
    void OnClose() override {}
    bool OnDraw(Int_RECT client) override;
    void OnElementsCreated() override;

    void GetStageChecklist(XString& out, const XString& dots);

    int64_t lastStepNs = 0;
    startup_screens::TipClock tips;
    int32_t dotsStep = -1;
    XString followUpWindow;

private:
    bool closed_ = false;
};
