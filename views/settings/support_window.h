// The support window: the data folder's database, objects and music
// folders and the contact addresses, each in a field to copy from.
#pragma once

#include "ui/window.h"

class XSupportWindow : public XWindow {
public:
    explicit XSupportWindow(WindowDesc rec);
    ~XSupportWindow() override = default;

    void OnCreateWindow(Int_RECT area) override;
    void OnButtonClicked(XString) override {}
    bool OnDraw(Int_RECT) override { return true; }
    // Fills the fields; the folders are created when missing.
    void OnElementsCreated() override;
};
