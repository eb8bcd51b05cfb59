// The notice windows: the patch notes ("Patchnotes"), the supporter window
// ("Patreon") and the failure window ("ErrorMsg") shown while the database
// initialisation failed or a database is damaged.
#pragma once

#include "ui/window.h"

class XPatchnotesWindow : public XWindow {
public:
    explicit XPatchnotesWindow(WindowDesc rec);
    void OnCreateWindow(Int_RECT area) override;
    void OnButtonClicked(XString name) override;
    void OnElementsCreated() override;
};

class XPatreonView : public XWindow {
public:
    explicit XPatreonView(WindowDesc rec);
    void OnCreateWindow(Int_RECT area) override;
    void OnButtonClicked(XString name) override;
    void OnElementsCreated() override;
};

class XFailureMessage : public XWindow {
public:
    explicit XFailureMessage(WindowDesc rec);
    void OnCreateWindow(Int_RECT area) override;
    void OnClose() override {}
    void OnElementsCreated() override;

    // The heading and the explanation for the failure flags and the name of
    // the damaged database; both empty with neither flag set.
    static void FailureTexts(bool initFailed, bool corrupt, const XString& damagedName, XString& heading,
                             XString& explanation);
};
