// 16 x 16 check box with its caption on the left; a release toggles it.
#pragma once

#include "ui/element.h"

class XCheckButton : public XElement {
public:
    // full: a checked box is a green square instead of the hook.
    XCheckButton(ElementDesc desc, XWindow* owner, Int_RECT area, bool full);

    void Draw(Int_RECT clip) override;
    bool OnLButtonDown(int x, int y) override;
    void OnLButtonDblClk(int x, int y) override;
    void OnLButtonUp(int x, int y) override;

    bool IsCheckedNow() const;

    int hookTexture = 0;
    int altHookTexture = 0;
    bool full = false;
};
