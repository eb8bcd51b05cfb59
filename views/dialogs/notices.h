// The small notices over the game's windows: level-up, tutorial, new
// version, restore, supporter and bankruptcy.
#pragma once

#include "views/dialogs/dialog_frame.h"

// Congratulates on a new pilot level ("LevelUp").
class XLevelUpView : public XDialogFrame {
public:
    XLevelUpView(XWindow* owner, Int_RECT area, ModalResultCallback cb);
    void OnElementsCreated() override;
};

// One tutorial page spoken by the manager ("Tutorial").
class XTutorialInfo : public XDialogFrame {
public:
    XTutorialInfo(XWindow* owner, Int_RECT area, ModalResultCallback cb, int32_t textId);
    void OnElementsCreated() override;
    void OnButtonClicked(XString name) override;

private:
    int32_t textId_;
};

// A newer version is available ("NewVersionInfo"); showing it clears the
// stored version-check result.
class XNewVersionInfo : public XDialogFrame {
public:
    XNewVersionInfo(XWindow* owner, Int_RECT area);
    void OnElementsCreated() override;
    void OnButtonClicked(XString name) override;

    const XString& Link() const { return link_; }
    // Puts the text on the clipboard; a failure is raised as an ErrorList
    // (logged), which the toolkit's mouse handling drops.
    void SaveToClipboard(XString text);

private:
    XString link_;
};

// The one-time notice on storing company images ("RestoreInfo"); building
// it marks the supporter notice as shown.
class XRestoreInfo : public XDialogFrame {
public:
    XRestoreInfo(XWindow* owner, Int_RECT area);
    // "img_yes" and "img_no" store the answer in "allow_image_storing"; every
    // button marks the notice as read ("upd_info_done") and closes it.
    void OnButtonClicked(XString name) override;
};

// The request for a donation ("Patreon"); building it marks the supporter
// notice as shown.
class XPatreonSubView : public XDialogFrame {
public:
    XPatreonSubView(XWindow* owner, Int_RECT area);
    void OnElementsCreated() override;
    void OnButtonClicked(XString name) override;
};

// The company ran out of money ("BrokeView"): "ok" starts again with 25000.
class XBrokeInfo : public XDialogFrame {
public:
    XBrokeInfo(XWindow* owner, Int_RECT area, ModalResultCallback cb);
    void OnElementsCreated() override;
    void OnButtonClicked(XString name) override;
    // Sets the active account's balance to 25000 and tells the windows.
    static void ResetBalance();
};
