// The generic notice ("ok") and question ("ja"/"nein") box.
#pragma once

#include "ui/subview.h"

class XMessageBox : public XSubView {
public:
    // Question.
    XMessageBox(uint32_t msgId, DataCont v, XString title, XString text, XWindow* owner,
                Int_RECT area, MsgBoxCallback cb, bool flag);
    // Notice.
    XMessageBox(DataCont v, XString title, XString text, XWindow* owner, Int_RECT area,
                MsgBoxCallback cb, bool flag);
    ~XMessageBox() override;

    void OnAnimate() override;
    void OnClose() override;
    void OnButtonClicked(XString name) override;
    bool OnDraw(Int_RECT r) override;
    void OnElementsCreated() override;

    Int_RECT CalcBoxRect(Int_RECT area);
    void DetachOwner() { boxOwner = nullptr; }
    // Places the box anew at the next draw (after the owner grew).
    void ResetPlacement() { ClearOffsets(); }

    uint32_t MsgId() const { return msgId; }
    const XString& Title() const { return boxTitle; }
    const XString& Text() const { return boxText; }
    int Width() const { return width; }
    int DrawnHeight() const { return drawnHeight; }
    int TextHeight() const { return textHeight; }
    float GlowAlpha() const { return glow.alpha; }

private:
    XMessageBox(ElementDesc* table, uint32_t msgId, DataCont v, XString title, XString text,
                XWindow* owner, Int_RECT area, MsgBoxCallback cb);
    void SetUp(ElementDesc* table);

    uint32_t msgId = 0;
    XString boxTitle;
    XString boxText;
    DataCont boxValue;
    Int_RECT ownerArea;
    MsgBoxCallback callback;
    Int_COLOR glow;
    int width = 320;
    int lineHeight = 0;
    int textHeight = 0;
    int drawnHeight = 155;
    bool glowFalling = false;
    int64_t glowLastNs = 0;
    XWindow* boxOwner = nullptr;
};
