// A row of up to six stars; each new star starts large and shrinks.
#pragma once

#include <vector>

#include "ui/element.h"

struct RatingStar {
    int shrinkX = 0;
    int shrinkY = 0;
    DataCont value;
    int64_t lastStepNs = 0;
};

class XRatingElem : public XElement {
public:
    XRatingElem(ElementDesc desc, XWindow* owner, Int_RECT area);

    void SetFocus() override;
    void KillFocus() override;
    void Draw(Int_RECT clip) override;
    void OnKeyUp(char key, int flags, char vkey, int extra = 0) override;
    void OnKeyDown(char key, int flags, char vkey, int extra = 0) override;
    bool OnLButtonDown(int x, int y) override;
    void OnLButtonDblClk(int x, int y) override;
    void OnDragBegin(int x, int y) override;
    void OnDrag(int x, int y) override;
    void OnDragEnd(int x, int y) override;
    void OnLButtonUp(int x, int y) override;
    void SetTextColor(Int_COLOR c) override;
    void SetUpperCase(bool on) override;
    bool AddRating(double v) override;
    void SetDBValue(DataCont v, XString fmt) override;
    void ClearRatings() override;

    // The picture of a rating: 1 full, 2 half, 3 empty.
    static int StarKind(double v);
    // Places the element's rectangle in a clip rectangle.
    Int_RECT Place(Int_RECT clip);

    int fullTexture = 0;
    int emptyTexture = 0;
    int halfTexture = 0;
    std::vector<RatingStar> ratings;
    Int_COLOR textColor;
};
