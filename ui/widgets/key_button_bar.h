// A row of equal 50 x 40 keys of the on-screen keyboard; a click reports the
// key's name to the window.
#pragma once

#include <vector>

#include "ui/element.h"

struct KeyButtonItem {
    Int_RECT rect;
    XString caption;
    XString name;
    int pressed = 0;
    int blinking = 0;
};

class XKeyButtonBar : public XElement {
public:
    XKeyButtonBar(ElementDesc desc, XWindow* owner, Int_RECT area);
    ~XKeyButtonBar() override;

    void KillFocus() override;
    void Draw(Int_RECT clip) override;
    bool OnLButtonDown(int x, int y) override;
    void OnLButtonDblClk(int x, int y) override;
    void OnLButtonUp(int x, int y) override;
    void SetItemValue(XString item, DataCont v) override;
    void SetItemColor(XString item, Int_COLOR c) override;
    void ResetItemColor(XString item) override;

    // Keys from '|'-separated captions and names; none when the counts differ.
    static std::vector<KeyButtonItem> KeysFrom(const XString& captions, const XString& names);
    // Places the keys in a clip rectangle; returns the element's bottom.
    int LayoutKeys(Int_RECT clip);
    // Advances the shared blink alpha (0 -> 0.3 -> 0 in 0.03 steps every 0.05 s).
    void BlinkStep();

    std::vector<KeyButtonItem> keys;
};
