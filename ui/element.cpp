#include "ui/element.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/clock.h"
#include "core/core_state.h"
#include "core/language.h"
#include "platform/win/clipboard.h"
#include "ui/draw_functions.h"
#include "ui/text_render.h"
#include "ui/window_services.h"

namespace {

DrawLayer LayerOf(const XElement* e) { return e->overlay ? DrawLayer::Overlay : DrawLayer::Main; }

bool IsOneOf(int t, std::initializer_list<int> list) {
    return std::find(list.begin(), list.end(), t) != list.end();
}

}  // namespace

XElement::XElement(ElementDesc d, XWindow* ownerWin, Int_RECT ownerArea, int32_t storedType)
    : owner(ownerWin), desc(d), type(storedType) {
    name = desc.name ? desc.name : "";
    if (desc.textId != 0) caption = global_get_text(desc.textId);
    page = -1;
    colour = Int_COLOR(0, 0, 0, 1.0f);
    area = ownerArea;
    rect = ownerArea;
    numericOnly = desc.K != 0;
}

XElement::~XElement() = default;

// ---- base slots ----

void XElement::SetElementDisabled(XString n, bool d) {
    if (n == name) {
        desc.D = d ? 1 : 0;
        return;
    }
    size_t start = 0;
    while (start <= name.size()) {
        size_t bar = name.find('|', start);
        if (bar == XString::npos) bar = name.size();
        if (name.compare(start, bar - start, n) == 0) {
            desc.D = d ? 1 : 0;
            return;
        }
        start = bar + 1;
    }
}

DataCont XElement::GetValue() { return value; }
void XElement::SetFocus() { focused = true; }
void XElement::KillFocus() {
    focused = false;
    pressed = false;
}
void XElement::DrawWindow(Int_RECT) {}
void XElement::Draw(Int_RECT) { redraw = false; }
void XElement::OnPreCreate() {}
void XElement::OnKeyUp(char, int, char, int) {}
void XElement::OnKeyDown(char, int, char, int) {}
int XElement::OnMouseWheel(int, int, int, int) { return 0; }
void XElement::SetAlpha(double) {}
void XElement::AddLines(const std::vector<ChatEntry>&) {}
void XElement::GetLines(std::vector<ChatEntry>&) {}
bool XElement::IsSaveButton() { return false; }
void XElement::SetSliderText(XString) {}
void XElement::ReloadTimeBar() {}
void XElement::SetSelectedEntry(int) {}
void XElement::SetBarIcon(XString) {}
void XElement::SetBarValue(double) {}
bool XElement::OnLButtonDown(int, int) { return false; }
void XElement::OnLButtonDblClk(int, int) {}
void XElement::OnRButtonDown(int, int) {}
void XElement::OnRButtonUp(int, int) {}
void XElement::OnDragBegin(int, int) {}
void XElement::OnDrag(int, int) {}
void XElement::OnDragEnd(int, int) {}
void XElement::OnLButtonUp(int, int) {}
void XElement::OnSize(Int_RECT) {}
Int_RECT XElement::GetWindowRect() { return rect; }
void XElement::OnReadFinished(int) {}
void XElement::SetBackColor(Int_COLOR) {}
void XElement::ResetBackColor() {}
void XElement::SetBarColor(Int_COLOR) {}
void XElement::SetTextColor(Int_COLOR) {}
void XElement::ResetTextColor() {}
void XElement::SetMemoColor(Int_COLOR) {}
void XElement::SetMemoInt(uint32_t) {}
void XElement::SetAutoAlign(bool) {}
void XElement::SetChatColor1(Int_COLOR) {}
void XElement::SetChatColor2(Int_COLOR) {}
void XElement::OnFlightHoursChanged() {}
void XElement::SetUpperCase(bool on) { upperCase = on; }
bool XElement::AddRating(double) { return false; }
int XElement::GetKeyboardOffset() { return 0; }
void XElement::SetDBValue(DataCont, XString) {}
void XElement::SetItemValue(XString, DataCont) {}
void XElement::ClearRatings() {}
void XElement::ScrollToEnd() {}
void XElement::SetLoadValue(DataCont, XString, bool) {}
void XElement::SetBarStyle(int) {}
void XElement::Refresh() {}
void XElement::ClearList() { value = DataCont(); }
bool XElement::IsWebView() { return false; }
void XElement::SetButtonProgress(double) {}
void XElement::SetButtonProgressMode(bool) {}
void XElement::SetFrameless(bool) {}
void XElement::SetTabListOffset(int) {}
void XElement::SetListColorMode(bool) {}
void XElement::SetListColumnFlag(XString, bool) {}
void XElement::SetRowColors(std::vector<int>, XString, Int_COLOR) {}
void XElement::ClearRowColors() {}
void XElement::SetItemColor(XString item, Int_COLOR c) {
    if (item == name) StartBlink(c);
}
void XElement::ResetItemColor(XString) { StopBlink(); }
void XElement::ClearRoutes(int) {}
void XElement::AddRoutes() {}
void XElement::AddRoute(double, double, XString, double, double, XString, int, bool, uint32_t,
                        DataCont) {}
void XElement::StartAnimation() {}
void XElement::SetMapLayers(bool, bool, bool, bool, bool, bool, bool, bool) {}
void XElement::MapSlotReserved() {}
void XElement::SetMapCenter(double, double) {}
void XElement::AddSubElement(const SubElementDesc&) {}

// ---- drawing ----

void XElement::FillRect(Int_RECT r, Int_COLOR c) { G_WRAPPER::FillRectInLayer(LayerOf(this), r, c); }

void XElement::DrawRectFrame(Int_RECT r, Int_COLOR c) {
    G_WRAPPER::DrawRectInLayer(LayerOf(this), r, c, 1);
}

void XElement::DrawLine(Int_RECT r, Int_COLOR c, int width) {
    G_WRAPPER::DrawLineInLayer(LayerOf(this), r.left, r.top, r.right, r.top, c, width);
}

void XElement::DrawLineXY(int x1, int y1, int x2, int y2, Int_COLOR c, int width) {
    G_WRAPPER::DrawLineInLayer(LayerOf(this), x1, y1, x2, y2, c, width);
}

void XElement::DrawTexture(Int_RECT r, int texId, bool stretch, bool /*batch*/) {
    if (texId < 1) return;
    G_WRAPPER::DrawTextureInLayer(LayerOf(this), r, texId, !stretch);
}

void XElement::DrawTextAligned(XString t, Int_RECT r, Int_COLOR c, int align, int* cachedWidth) {
    if (t.empty()) return;
    if (remeasure || captionWidth < 1) {
        captionWidth = G_WRAPPER::GetTextWidth(t, 0);
        remeasure = false;
    }
    if (cachedWidth) *cachedWidth = captionWidth;
    G_WRAPPER::DrawTextInLayer(LayerOf(this), t, r, c, align, false, true, 0, false,
                               captionWidth, nullptr, this);
}

void XElement::DrawTextInRect(XString t, Int_RECT r, Int_COLOR c, int align, bool wrap,
                              bool vcentre, int slot, bool shorten, int width) {
    if (t.empty()) return;
    G_WRAPPER::DrawTextInLayer(LayerOf(this), t, r, c, align, wrap, vcentre, slot, shorten, width, nullptr,
                               this);
}

void XElement::DrawTextWrapped(XString t, Int_RECT r, Int_COLOR c, std::vector<XString>& rowsOut,
                               int align, bool wrap, bool vcentre, int slot, bool shorten,
                               int width) {
    if (t.empty()) return;
    G_WRAPPER::DrawTextInLayer(LayerOf(this), t, r, c, align, wrap, vcentre, slot, shorten, width,
                               &rowsOut, this);
}

void XElement::DrawLabelText(XString t, Int_RECT r, Int_COLOR c, int align, int width) {
    DrawTextInRect(t, r, c, align, true, true, 2, false, width);
}

int XElement::GetTextWidth(XString t, int slot) { return G_WRAPPER::GetTextWidth(t, slot); }

void XElement::SplitTextToWidth(XString t, Int_RECT r, std::list<XString>& out, int, int, int,
                                int slot) {
    if (t.empty() || (t.size() == 1 && t[0] == '\0')) return;
    for (auto& row : LayoutTextLines(t, std::abs(r.right - r.left), slot, true)) {
        out.push_back(row.text);
    }
}

// ---- hit and focus ----

bool XElement::IsFocusableType() const {
    return IsOneOf(type, {1, 2, 4, 5, 12, 24, 26, 30, 34, 35, 36});
}

// ---- value ----

void XElement::SetValue(DataCont v) {
    value = FormatElementValue(v, desc.select ? desc.select : "");
    SetDBValue(v, desc.select ? desc.select : "");
    SetItemValue("", v);
}

DataCont FormatElementValue(const DataCont& v, const XString& tag) {
    if (v.GetType() == DC_UNDEFINED) return DataCont();
    if (tag == "[only_date]" || tag == "[only_time]" || tag == "[only_time24]") {
        XDateTime d = v.GetXDateTime();
        XString out;
        if (tag == "[only_date]") {
            d.GetDateTimeString(out, true, global_get_date_format(), 1);
        } else {
            int fmt = tag == "[only_time24]" ? 1 : global_get_time_format();
            d.GetTimeString(out, fmt, false);
        }
        return DataCont(out);
    }
    if (tag == "[waeh]") {
        ui::GamePort& game = ui::Game();
        DataCont money(std::round(v.GetDouble() * game.ExchangeRate() * 100.0) / 100.0);
        XString text = money.GetFormattedText(global_get_thousands_separator(), 2);
        XString code = game.CurrencyCode();
        if (!code.empty()) text += " " + code;
        return DataCont(text);
    }
    if (tag == "[weight_kg]") {
        bool pounds = ui::Game().WeightInPounds();
        if (v.GetType() == DC_DOUBLE) {
            double kg = v.GetDouble() * (pounds ? 2.205 : 1.0);
            return DataCont(std::round(kg * 100.0) / 100.0);
        }
        double kg = static_cast<double>(v.GetInt()) * (pounds ? 2.205 : 1.0);
        return DataCont(static_cast<int>(std::lround(kg)));
    }
    return v;
}

// ---- clipboard ----

XString XElement::GetFromClipboard() { return win::GetClipboardText(); }
void XElement::SaveToClipboard(XString t) { win::SetClipboardText(t); }

// ---- blink ----

void XElement::StartBlink(Int_COLOR c) {
    colour = Int_COLOR(c.red, c.green, c.blue, 0.0f);
    blinkOn = true;
    blinkFalling = false;
    blinkLastNs = zclock::SteadyNs();
}

void XElement::StopBlink() { blinkOn = false; }

void XElement::DrawBlink(Int_RECT r) {
    if (!blinkOn) return;
    int64_t now = zclock::SteadyNs();
    if (now - blinkLastNs >= 100'000'000) {
        if (colour.alpha >= 0.3f) blinkFalling = true;
        if (blinkFalling && colour.alpha <= 0.0f) blinkFalling = false;
        colour.alpha += blinkFalling ? -0.02f : 0.02f;
        if (colour.alpha < 0.0f) colour.alpha = 0.0f;
        blinkLastNs = now;
    }
    Int_RECT outer(r.left - 1, r.top + 1, r.right + 1, r.bottom - 1);
    G_WRAPPER::DrawRectInLayer(LayerOf(this), outer, colour, 2);
}

bool XElement::LButtonDown(int x, int y) {
    if (IsFocusableType() && !IsDisabled()) SetFocus();
    return OnLButtonDown(x, y);
}

// ---- geometry ----

Int_RECT ComputeElementRect(const ElementDesc& d, int t, Int_RECT a, const ElementGeometry& g) {
    int w = d.w;
    int h = d.h;
    if (t == ELEM_CHECKBUTT || t == ELEM_CHECKBUTT_FULL) w = h = 16;
    Int_RECT r;
    r.left = a.left + d.x;
    r.top = a.top - d.y;
    r.right = r.left + w;
    r.bottom = r.top - h;

    // Right edge bound to the container.
    if (d.W) {
        switch (t) {
            case ELEM_EDIT: case ELEM_MEMO: case ELEM_LOAD: case ELEM_TIME_BAR:
            case ELEM_CHAT_MEMO: case ELEM_EDIT_MEMO:
                r.right = a.right - 2;
                if (d.x == 0) r.left += 1;
                break;
            case ELEM_SLIDER:
                r.right = a.right - 5;
                if (d.x == 0) r.left += 1;
                break;
            case ELEM_RATING:
                r.right = a.right - 5;
                break;
            case ELEM_TEXT: case ELEM_TEXT_BOLD: case ELEM_COMBO: case ELEM_PICTURE:
            case ELEM_GROUPBOX: case ELEM_LIST: case ELEM_SUBVIEW: case ELEM_BOTTOM_SUBVIEW:
                r.right = a.right;
                break;
            case ELEM_TAB:
                r.right = a.right - 2;
                break;
            case ELEM_BUTTON: case ELEM_BIG_FONT_BUTTON:
                if (d.x != 0) {
                    r.right = a.right - 2;
                    r.left = r.right - w;
                } else {
                    r.right = a.right - 4;
                    r.left = r.right - w;
                    if (r.left < a.left + 5) r.left = a.left + 4;
                }
                break;
            case ELEM_CHECKBUTT: case ELEM_CHECKBUTT_FULL:
                if (d.x == 0) {
                    r.right = a.right;
                } else {
                    r.left += g.dw;
                    r.right += g.dw;
                }
                break;
            case ELEM_STAR_RATING:
                if (d.x == 0) {
                    r.left = a.right - w;
                    r.right = a.right;
                } else {
                    r.right = a.right;
                }
                break;
            case ELEM_FIXED_LIST:
                r.right = std::min(r.left + w + g.dw, a.right);
                break;
            case ELEM_FIXED_SUBVIEW: case ELEM_MULTI_LIST:
                r.right = r.left + w + g.dw;
                break;
            default:
                break;
        }
    } else if (t == ELEM_EDIT_MEMO) {
        r.right = std::min(r.left + w + g.dw, a.right);
    }

    // Following the bottom of the top-level window: the button moves first.
    if (d.B && (t == ELEM_BUTTON || t == ELEM_BIG_FONT_BUTTON)) {
        r.top -= g.dh;
        r.bottom -= g.dh;
    }
    if (d.B && t == ELEM_TAB && d.K) {
        r.top = a.bottom + h;
        r.bottom = r.top - h;
    }

    // Bottom edge bound to the container.
    if (d.H) {
        switch (t) {
            case ELEM_EDIT: case ELEM_SLIDER: case ELEM_TIME_BAR:
                r.bottom = a.bottom;
                r.top = r.bottom + h;
                break;
            case ELEM_BUTTON: case ELEM_BIG_FONT_BUTTON:
                r.bottom = a.bottom + 2;
                r.top = r.bottom + h;
                break;
            case ELEM_COMBO: case ELEM_LOAD: case ELEM_CHAT_MEMO: case ELEM_EDIT_MEMO:
                if (d.y == 0) {
                    r.bottom = a.bottom;
                    r.top = r.bottom + h;
                } else {
                    r.top -= g.dh;
                    r.bottom = r.top - h;
                }
                break;
            case ELEM_STAR_RATING: case ELEM_RATING:
                if (d.y == 0) {
                    r.bottom = a.bottom;
                    r.top = r.bottom + h;
                } else {
                    r.bottom = a.bottom;
                }
                break;
            case ELEM_CHECKBUTT: case ELEM_CHECKBUTT_FULL:
                if (d.y != 0) {
                    r.top -= g.dh;
                    r.bottom -= g.dh;
                }
                break;
            case ELEM_TEXT: case ELEM_TEXT_BOLD: case ELEM_GROUPBOX:
                if (d.y == 0) {
                    if (t == ELEM_GROUPBOX) r.bottom = a.bottom;
                } else {
                    r.top -= g.dh;
                    r.bottom = a.bottom - g.dh;
                }
                break;
            case ELEM_MEMO:
                r.bottom = r.top - h - g.dh;
                break;
            case ELEM_PICTURE: case ELEM_SUBVIEW: case ELEM_FIXED_SUBVIEW: case ELEM_TAB:
                r.bottom = a.bottom;
                break;
            case ELEM_LIST: case ELEM_MULTI_LIST:
                r.bottom = std::max(r.top - h - g.listGrow, a.bottom);
                break;
            case ELEM_FIXED_LIST:
                r.bottom = r.top - h - g.dh;
                break;
            case ELEM_BUTTON_BAR:
                // Ends at the container's bottom edge when it would reach below it.
                r.bottom = std::max(r.bottom, a.bottom);
                break;
            default:
                break;
        }
    }
    if (t == ELEM_BOTTOM_SUBVIEW) r.bottom = r.top - h - g.ownGrow;

    // Following the bottom of the top-level window, the other types.
    if (d.B) {
        if (t == ELEM_EDIT_MEMO && !d.H) {
            r.top -= g.dh;
            r.bottom -= g.dh;
        }
        if (t == ELEM_SUBVIEW || t == ELEM_FIXED_SUBVIEW || t == ELEM_BOTTOM_SUBVIEW ||
            t == ELEM_MULTI_LIST || (t == ELEM_TAB && !d.K)) {
            r.top = r.bottom + h;
        }
    }
    if (t == ELEM_TAB && d.K && !d.H) r.bottom -= g.dh;

    if (t == ELEM_RATING) r.top += 10;

    if (t == ELEM_EDIT || t == ELEM_SLIDER) {
        r.left = std::max(r.left, a.left);
        r.right = std::min(r.right, a.right);
    }
    return r;
}

// ---- free helpers ----

void InsertTextAt(XString& s, int pos, XString ins) {
    if (pos < 0) pos = 0;
    if (static_cast<size_t>(pos) > s.size()) pos = static_cast<int>(s.size());
    s.insert(static_cast<size_t>(pos), ins);
}
