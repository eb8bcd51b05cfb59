#include "ui/message_box.h"

#include <algorithm>

#include "core/clock.h"
#include "ui/colors.h"
#include "ui/draw_functions.h"
#include "ui/layouts/message_box_layout.h"
#include "ui/text_render.h"

namespace {

constexpr int kBoxId = 110;

}  // namespace

XMessageBox::XMessageBox(uint32_t id, DataCont v, XString t, XString text, XWindow* ownerWin,
                         Int_RECT a, MsgBoxCallback cb, bool)
    : XMessageBox(layouts::XMessageBoxYesNoElements, id, v, std::move(t), std::move(text),
                  ownerWin, a, std::move(cb)) {}

XMessageBox::XMessageBox(DataCont v, XString t, XString text, XWindow* ownerWin, Int_RECT a,
                         MsgBoxCallback cb, bool)
    : XMessageBox(layouts::XMessageBoxOkElements, 0, v, std::move(t), std::move(text), ownerWin,
                  a, std::move(cb)) {}

XMessageBox::XMessageBox(ElementDesc* table, uint32_t id, DataCont v, XString t, XString text,
                         XWindow* ownerWin, Int_RECT a, MsgBoxCallback cb)
    : XSubView(table[0], ownerWin, a, false, false, true),
      msgId(id),
      boxTitle(std::move(t)),
      boxText(std::move(text)),
      boxValue(v),
      ownerArea(a),
      callback(std::move(cb)),
      boxOwner(ownerWin) {
    lineHeight = G_WRAPPER::GetFontHeight(0);
    SetUp(table);
}

XMessageBox::~XMessageBox() {
    if (boxOwner) boxOwner->ForgetChildWindow(this);
}

void XMessageBox::SetUp(ElementDesc* table) {
    ClearOffsets();
    int breaks = static_cast<int>(std::count(boxText.begin(), boxText.end(), '\n'));
    width = breaks > 10 ? 640 : 320;
    Int_RECT out;
    G_WRAPPER::CalcTextRect(boxText, Int_RECT(0, 0, width - 10, 0), out, 0);
    textHeight = std::abs(out.top - out.bottom);
    drawnHeight = textHeight > 70 ? textHeight + 100 : 155;
    SetWindowRect(0, 0, width, drawnHeight, true);
    rect = CalcBoxRect(ownerArea);
    winRect = rect;
    clientRect = rect;
    CreateElements(ownerArea, table, nullptr, kBoxId, false);
    SetWindowTitle(boxTitle);
    glow = GetColorWindowBack();
    glowLastNs = zclock::SteadyNs();
}

// A tall text's box is centred as if text height + 85 high but drawn text
// height + 100 high (SetUp): the 15 px more below keep the text clear of the
// buttons on the bottom edge.
Int_RECT XMessageBox::CalcBoxRect(Int_RECT a) {
    int placementHeight = textHeight > 70 ? textHeight + 85 : 155;
    Int_RECT r = CenterOnce(a, width, placementHeight);
    r.bottom = r.top - drawnHeight;
    return r;
}

void XMessageBox::OnAnimate() {
    int64_t now = zclock::SteadyNs();
    if (now - glowLastNs <= 50'000'000) return;
    if (glow.alpha >= 0.3f) glowFalling = true;
    if (glowFalling && glow.alpha <= 0.0f) glowFalling = false;
    glow.alpha += glowFalling ? -0.02f : 0.02f;
    glowLastNs = now;
}

bool XMessageBox::OnDraw(Int_RECT R) {
    for (int i = 0; i < 10; ++i) {
        int grow = 9 - i;
        Int_COLOR c = glow;
        c.alpha = glow.alpha * static_cast<float>(i + 1) / 10.0f;
        G_WRAPPER::DrawRectOverlay(
            Int_RECT(R.left - grow, R.top + grow, R.right + grow, R.bottom - grow), c, 1);
    }
    G_WRAPPER::FillRectOverlay(R, GetColorClientBack());
    G_WRAPPER::DrawRectOverlay(R, GetColorTitleBar(), 1);
    int y = R.top - lineHeight - 10;
    G_WRAPPER::DrawLineOverlay(Int_RECT(R.left + 5, y, R.right - 5, y), GetColorAccentLine(), 1);
    return true;
}

void XMessageBox::OnElementsCreated() {
    SetElementValue("msg_title", DataCont(boxTitle));
    SetElementValue("msg_text", DataCont(boxText));
    // The box grows with a long text; so does the text's own field, or the
    // text would be cut after 70 px.
    if (textHeight > 70) {
        if (XElement* t = FindElement("msg_text")) t->desc.h = textHeight;
    }
}

void XMessageBox::OnButtonClicked(XString n) {
    if (callback) {
        if (n == "nein") {
            callback(7, boxValue, static_cast<int>(msgId));
        } else if (n == "ja") {
            callback(6, boxValue, static_cast<int>(msgId));
        }
    }
    RequestClose(false);
}

void XMessageBox::OnClose() {
    if (boxOwner) boxOwner->OnMessageBoxClosed(msgId, this);
}
