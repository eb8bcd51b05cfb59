// Embedded views, dialogs and pop-ups: an element of its parent window and
// a window to its own children.
#pragma once

#include "ui/window.h"

class XSubView : public XWindow {
public:
    XSubView(ElementDesc desc, XWindow* parent, Int_RECT area, bool frame = false,
             bool title = false, bool floating = false);
    ~XSubView() override;

    void Draw(Int_RECT clip) override;
    void DrawWindow(Int_RECT r) override;
    void CloseNow() override;
    Int_RECT CalcDialogRect(Int_RECT area) override;
    int GetOwnHeight() override;
    bool IsFloatingView() const override;
    // Draws the view (frame, hook, elements) at r.
    void DrawAt(Int_RECT r);

    // Places a W x H dialog centred in A on the first call and keeps its
    // distance from A's top-left corner afterwards.
    Int_RECT CenterOnce(Int_RECT A, int W, int H);
    void ClearOffsets() { offsets = Int_RECT(); }

    // The client rectangle inside the frame for a rectangle r.
    Int_RECT ClientOf(Int_RECT r) const;
    // True when (x, y) lies on the close icon of the frame.
    bool OnCloseIcon(int x, int y) const;

    bool IsFloating() const { return floating; }
    bool HasFrame() const { return frame; }

    // How the parent is told when this view closes.
    enum class Link { None, Dialog, MessageBox, Keyboard, MapPopup, FuelInfo, ComboList };
    Link link = Link::None;
    XWindow* opener = nullptr;

protected:
    bool frame = false;
    bool showTitle = false;
    bool floating = false;
    Int_RECT offsets;
    bool preCreated = false;
};
