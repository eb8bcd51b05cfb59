// Push button (types BUTTON and BIG_FONT_BUTTON), including the standard
// record buttons of styles 200-204.
#pragma once

#include "ui/element.h"

class XButton : public XElement {
public:
    XButton(ElementDesc desc, XWindow* owner, Int_RECT area, int type);

    void Draw(Int_RECT clip) override;
    bool OnLButtonDown(int x, int y) override;
    void OnLButtonDblClk(int x, int y) override;
    void OnLButtonUp(int x, int y) override;
    void SetButtonProgress(double p) override;
    void SetButtonProgressMode(bool on) override;
    void SetFrameless(bool on) override;
    void SetBackColor(Int_COLOR c) override;
    void ResetBackColor() override;
    void SetTextColor(Int_COLOR c) override;
    void ResetTextColor() override;
    void SetTabListOffset(int offset) override;
    void SetDBValue(DataCont v, XString fmt) override;

    bool IsStandard() const { return styleNow >= 200 && styleNow <= 204; }
    void SetStyleNow(int s);

    int picTex = 0;
    bool bigFont = false;
    int styleNow = 0;
    int iconTex = 0;
    bool progressOn = false;
    double progress = 0.0;
    bool frameless = false;
    bool customBack = false;
    bool customText = false;
    Int_COLOR backColor;
    Int_COLOR textColor;
    int tabListOffset = 0;
};

void RegisterButtonTypes();
// Icon file of a standard button style; empty for other styles.
const char* StandardButtonIcon(int style);
