// Multi-line text shown from a value: split at line breaks, wrapped to the
// width, scrolled by whole lines with the wheel; typing appends.
#pragma once

#include <vector>

#include "ui/element.h"
#include "ui/widgets/typed_keys.h"

class XMemo : public XElement {
public:
    XMemo(ElementDesc desc, XWindow* owner, Int_RECT area);

    void Draw(Int_RECT clip) override;
    void OnKeyUp(char key, int flags, char vkey, int extra = 0) override;
    void OnKeyDown(char key, int flags, char vkey, int extra = 0) override;
    int OnMouseWheel(int x, int y, int axis, int clicks) override;
    void OnLButtonDblClk(int x, int y) override;
    void OnDragBegin(int x, int y) override;
    void OnDragEnd(int x, int y) override;
    void OnLButtonUp(int x, int y) override;
    void SetDBValue(DataCont v, XString fmt) override;

    // The lines of a text split at "\r\n", "\r" and "\n".
    static std::vector<XString> SplitLines(const XString& text);

    // Where each shown line goes inside the memo's rectangle r, for line
    // height h: the box of its first row and the rows it wraps to.
    struct RowBox {
        size_t line = 0;
        Int_RECT box;
        int rows = 1;
    };
    std::vector<RowBox> LayoutRows(Int_RECT r, int h) const;

    std::vector<XString> lines;
    XWindow* ownerWindow = nullptr;
    int firstVisible = 0;

private:
    // A character being typed byte by byte at the end of the value.
    typedkeys::TypedBytes typed_;
};
