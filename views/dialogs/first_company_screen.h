// The first company screen ("SetFBO", "ForceSetFBO"): the player names the
// company and the airport of its main FBO; the screen writes the account and
// the FBO on a job, restarts the start-up stages at the airport data and
// shows their progress until the game is ready, then opens the main window.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/datacont.h"
#include "core/job.h"
#include "ui/job_button.h"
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
    bool OnQueryClose(bool& mayClose) override;

    // What the founding job did.
    struct Founding {
        // The screen's account afterwards: 0 when its write failed (logged).
        uint32_t accountId = 0;
        enum class Fbo { Failed, UnknownAirport, Done } fbo = Fbo::Failed;
    };
    // Writes account 1 (or makes an existing account 1 the only active one)
    // unless accountId names one; returns the account. Throws ErrorList.
    static uint32_t AddAccount(uint32_t accountId, const XString& companyName, const XString& texturesPath);
    // Gives the active account its main FBO at the airport (or moves a main
    // FBO whose airport has vanished there): Done when it has one
    // afterwards, UnknownAirport when the airport is missing or unplaced,
    // Failed when a statement failed (logged). Any thread.
    static Founding::Fbo CheckSetMainFBO(XString icao);
    // The screen's account's main FBO; throws ErrorList.
    bool GetCheckFBO(XString& icao);
    // The three stage lines of the airport-data restart.
    void GetStageChecklist(XString& out, const XString& dots);
    void OnMessageBoxResult(int result, DataCont value, int msgId);

    bool IsLoading() const { return loading; }
    // The founding job runs: the fields and the button wait.
    bool IsFounding() const { return !founding_.Idle(); }

    uint32_t accountId = 0;
    int64_t lastStepNs = 0;
    startup_screens::TipClock tips;
    int32_t dotsStep = -1;
    bool loading = false;
    bool hasMainFbo = false;
    bool positionPending = false;

private:
    void ShowFailureBox();
    void PollFounding();
    bool closed_ = false;
    Job<Founding> founding_;
    JobButton foundButton_{"set_fbo"};
};
