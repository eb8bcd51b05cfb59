// The first company screen ("SetFBO", "ForceSetFBO"): the player names the
// company and the airport of its main FBO; the screen writes the account and
// the FBO, restarts the start-up stages at the airport data and shows their
// progress until the game is ready, then opens the main window.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/datacont.h"
#include "ui/window.h"
#include "views/dialogs/startup_progress.h"

// Longest company name the player can type: about what the settings'
// company-name field (220 pixels wide) shows whole at the default face and
// size, where a name's character averages under 7 pixels.
constexpr size_t kCompanyNameMaxChars = 30;

class XInitialFBOScreen : public XWindow {
public:
    explicit XInitialFBOScreen(WindowDesc rec);

    void OnCreateWindow(Int_RECT area) override;
    void OnButtonClicked(XString name) override;
    bool OnDraw(Int_RECT client) override;
    void OnElementsCreated() override;

    // Writes account 1 (or makes an existing account 1 the only active one)
    // unless the screen has an account; throws ErrorList.
    void AddAccount(XString companyName);
    // Gives the active account its main FBO at the airport (or moves a main
    // FBO whose airport has vanished there); false, with the failure box
    // for an unknown airport, when there is none afterwards.
    bool CheckSetMainFBO(XString icao);
    // The screen's account's main FBO; throws ErrorList.
    bool GetCheckFBO(XString& icao);
    // The three stage lines of the airport-data restart.
    void GetStageChecklist(XString& out, const XString& dots);
    void OnMessageBoxResult(int result, DataCont value, int msgId);

    bool IsLoading() const { return loading; }

    uint32_t accountId = 0;
    int64_t lastStepNs = 0;
    startup_screens::TipClock tips;
    int32_t dotsStep = -1;
    bool loading = false;
    bool hasMainFbo = false;
    bool positionPending = false;

private:
    void ShowFailureBox();
    bool closed_ = false;
};
