#include "views/dialogs/splash_screen.h"

#include "core/datacont.h"
#include "core/language.h"
#include "core/paths.h"
#include "game/accounts_db_maintenance.h"
#include "game/shell_link.h"
#include "game/worker_callbacks.h"
#include "ui/layouts/splash_screen_layout.h"

XSplashScreen::XSplashScreen(WindowDesc rec, XString followUp)
    : XWindow(rec, true, true, true, false, false, false, true), followUpWindow(std::move(followUp)) {}

void XSplashScreen::OnCreateWindow(Int_RECT area) {
    CreateElements(area, layouts::XSplashScreenElements, nullptr, 0, false);
}

void XSplashScreen::OnElementsCreated() {
    const XString textures = global_get_textures_path();
    SetElementValue("fmod_logo", DataCont(textures + "FMODLogo.png"));
    SetElementValue("splash_picture", DataCont(textures + "logo2_dark.png"));
    SetElementValue("text_elem", DataCont(XString("Zoltair [") + G_WRAPPER::kProgramVersion + "]"));
}

void XSplashScreen::GetStageChecklist(XString& out, const XString& dots) {
    startup_screens::AppendStageChecklist(out, dots);
}

bool XSplashScreen::OnDraw(Int_RECT) {
    using namespace startup_screens;
    if (closed_) return false;
    const int64_t now = NowNs();
    if (dotsStep < 0) {
        lastStepNs = now;
        dotsStep = 0;
    } else if (SecondsBetween(lastStepNs, now) >= kStepSeconds) {
        const XString dots = NextDots(dotsStep);
        SetElementValue("text_elem", DataCont(global_get_text(170) + dots));
        XString checklist;
        GetStageChecklist(checklist, dots);
        SetElementValue("text_elem2", DataCont(checklist));
        ShowProgress(*this, "load_bar");
        lastStepNs = now;
        // A notice over the screen (a refused airport file) is read first.
        const bool failed = Seam<ShellStages>::Get().IsChainFailed();
        if (!HoldsMessageBox(*this) && (failed || G_WRAPPER::IsDatabaseReadyNoReInit())) {
            closed_ = true;
            RequestClose(false);
            // After a failed start the window asked for is not opened: the
            // game is not ready.
            const bool none = failed || followUpWindow.empty() ||
                              (followUpWindow.size() == 1 && followUpWindow[0] == '\0');
            if (!none) Seam<ShellWindows>::Get().CreateWindowByName(followUpWindow, 0, DataCont(), XString());
            return false;
        }
        ++dotsStep;
    }
    tips.Tick(*this, "tips", now);
    return true;
}
