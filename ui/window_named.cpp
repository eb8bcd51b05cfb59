// Operations on this window's elements by name, and the map forwarding.
#include <algorithm>

#include "ui/widgets/edit.h"
#include "ui/widgets/tab.h"
#include "ui/window.h"

namespace {

// True when part is one of the "|"-separated parts of name.
bool IsPartOf(const XString& name, const XString& part) {
    if (name.find('|') == XString::npos) return false;
    size_t start = 0;
    while (start <= name.size()) {
        size_t bar = name.find('|', start);
        if (bar == XString::npos) bar = name.size();
        if (name.compare(start, bar - start, part) == 0) return true;
        start = bar + 1;
    }
    return false;
}

bool IsListType(int t) {
    return t == ELEM_LIST || t == ELEM_FIXED_LIST || t == ELEM_MULTI_LIST;
}

}  // namespace

XElement* XWindow::FindElement(const XString& n, bool parts) {
    for (XElement* e : elements) {
        if (e->name == n) return e;
        if (parts && IsPartOf(e->name, n)) return e;
    }
    return nullptr;
}

XElement* XWindow::FindFirstOfType(const XString& n, int t) {
    for (XElement* e : elements) {
        if (e->desc.type == t && e->name == n) return e;
    }
    return nullptr;
}

DataCont XWindow::GetElementValue(XString n) {
    XElement* e = FindElement(n);
    return e ? e->GetValue() : DataCont();
}

void XWindow::SetElementValue(XString n, DataCont v, XString suffix) {
    XElement* e = FindElement(n, true);
    if (!e) return;
    if (e->name != n) {
        e->SetItemValue(n, v);
        return;
    }
    e->SetValue(v);
    if (!suffix.empty() && v.GetType() != DC_UNDEFINED) {
        XString text = e->value.GetText(2);
        text += suffix;
        e->value = DataCont(text);
    }
}

void XWindow::SetElementText(XString n, XString text) {
    XElement* e = FindElement(n);
    if (!e) return;
    if (e->desc.type == ELEM_SLIDER) {
        e->SetSliderText(text);
        return;
    }
    e->caption = text;
    e->captionWidth = 0;
}

void XWindow::ShowElement(XString n, bool show) {
    if (XElement* e = FindElement(n)) e->visible = show;
}

// A sub-view addressed by its own name from its parent acts on itself.
void XWindow::SetElementDisabled(XString n, bool d) {
    if (XElement* e = FindElement(n, true)) {
        e->SetElementDisabled(n, d);
    } else if (n == name && embedded) {
        desc.D = d ? 1 : 0;
    }
}

void XWindow::SetItemColor(XString item, Int_COLOR c) {
    if (XElement* e = FindElement(item, true)) {
        e->SetItemColor(item, c);
    } else if (item == name && embedded) {
        StartBlink(c);
    }
}

void XWindow::ResetItemColor(XString item) {
    if (XElement* e = FindElement(item, true)) {
        e->ResetItemColor(item);
    } else if (item == name && embedded) {
        StopBlink();
    }
}

void XWindow::SetElementInfoText(XString n, XString t, XString text) {
    if (XElement* e = FindElement(n)) {
        e->infoTitle = t;
        e->infoText = text;
    }
}

void XWindow::SetElementTextColor(XString n, Int_COLOR c) {
    if (XElement* e = FindElement(n)) e->SetTextColor(c);
}
void XWindow::ResetElementTextColor(XString n) {
    if (XElement* e = FindElement(n)) e->ResetTextColor();
}
void XWindow::SetElementBackColor(XString n, Int_COLOR c) {
    if (XElement* e = FindElement(n)) e->SetBackColor(c);
}
void XWindow::ResetElementBackColor(XString n) {
    if (XElement* e = FindElement(n)) e->ResetBackColor();
}
void XWindow::SetElementFillColor(XString n, Int_COLOR c) {
    if (XElement* e = FindElement(n)) e->SetBarColor(c);
}
void XWindow::SetLoadBarValue(XString n, double v) {
    if (XElement* e = FindElement(n)) e->SetBarValue(v);
}
void XWindow::SetElementLoadValue(XString n, DataCont v, XString text, bool filled) {
    if (XElement* e = FindElement(n)) e->SetLoadValue(v, text, filled);
}
void XWindow::SetBarIcon(XString n, XString path) {
    if (XElement* e = FindElement(n)) e->SetBarIcon(path);
}
void XWindow::SetElementBarStyle(XString n, int style) {
    if (XElement* e = FindElement(n)) e->SetBarStyle(style);
}
void XWindow::RefreshElementFlightHours(XString n) {
    if (XElement* e = FindElement(n)) e->OnFlightHoursChanged();
}
void XWindow::RefreshElement(XString n) {
    if (XElement* e = FindElement(n)) e->Refresh();
}
void XWindow::AddRatingStar(XString n, double v) {
    if (XElement* e = FindElement(n)) e->AddRating(v);
}
void XWindow::ClearRatingStars(XString n) {
    if (XElement* e = FindElement(n)) e->ClearRatings();
}
void XWindow::ReloadTimeBar(XString n) {
    if (XElement* e = FindFirstOfType(n, ELEM_TIME_BAR)) e->ReloadTimeBar();
}
void XWindow::SetTimeBarSelection(XString n, uint32_t id) {
    if (XElement* e = FindElement(n)) e->SetSelectedEntry(static_cast<int>(id));
}
void XWindow::SetSliderText(XString n, XString text) {
    if (XElement* e = FindElement(n)) e->SetSliderText(text);
}
void XWindow::SetEditUpperCase(XString n, bool on) {
    XElement* e = FindElement(n);
    if (e && e->desc.type == ELEM_EDIT) e->SetUpperCase(on);
}
void XWindow::SetEditMaxLength(XString n, size_t chars) {
    if (auto* e = dynamic_cast<XEdit*>(FindElement(n))) e->SetMaxLength(chars);
}
void XWindow::SetEditMaxBytes(XString n, size_t bytes) {
    if (auto* e = dynamic_cast<XEdit*>(FindElement(n))) e->SetMaxBytes(bytes);
}
void XWindow::SetElementAlpha(XString n, double a) {
    if (XElement* e = FindElement(n)) e->SetAlpha(a);
}
void XWindow::SetElementMemoColor(XString n, Int_COLOR c) {
    if (XElement* e = FindElement(n)) e->SetMemoColor(c);
}
void XWindow::SetElementMemoInt(XString n, int v) {
    if (XElement* e = FindElement(n)) e->SetMemoInt(static_cast<uint32_t>(v));
}
void XWindow::SetMemoLayoutFlag(XString n, bool on) {
    if (XElement* e = FindElement(n)) e->SetAutoAlign(on);
}
void XWindow::ScrollElementToEnd(XString n) {
    if (XElement* e = FindElement(n)) e->ScrollToEnd();
}
void XWindow::AppendElementLines(XString n, const std::vector<ChatEntry>& lines) {
    if (XElement* e = FindElement(n)) e->AddLines(lines);
}
void XWindow::SetElementChatColor(XString n, Int_COLOR c) {
    if (XElement* e = FindElement(n)) e->SetChatColor1(c);
}
void XWindow::SetElementChatColor2(XString n, Int_COLOR c) {
    if (XElement* e = FindElement(n)) e->SetChatColor2(c);
}
void XWindow::SetButtonProgress(XString n, double p) {
    if (XElement* e = FindElement(n)) e->SetButtonProgress(std::min(p, 100.0));
}
void XWindow::SetButtonProgressMode(XString n, bool on) {
    if (XElement* e = FindElement(n)) e->SetButtonProgressMode(on);
}
void XWindow::SetButtonFrameless(XString n, bool on) {
    if (XElement* e = FindElement(n)) e->SetFrameless(on);
}
void XWindow::SetTabListOffset(XString n, int offset) {
    if (XElement* e = FindElement(n)) e->SetTabListOffset(offset);
}
void XWindow::SelectTabPage(XString n, int pg) {
    if (auto* tab = dynamic_cast<XTab*>(FindElement(n))) tab->SelectPage(pg);
}
void XWindow::SetListColorMode(XString n, bool on) {
    if (XElement* e = FindElement(n)) e->SetListColorMode(on);
}
void XWindow::SetListColumnFlag(XString n, XString column, bool on) {
    if (XElement* e = FindElement(n)) e->SetListColumnFlag(column, on);
}
void XWindow::MarkElementKept(XString n) {
    if (XElement* e = FindElement(n)) e->kept = true;
}

void XWindow::SetRowColor2(std::vector<int> ids, XString column, Int_COLOR c) {
    for (XElement* e : elements) {
        if (!IsListType(e->desc.type)) continue;
        e->ClearRowColors();
        e->SetRowColors(ids, column, c);
        return;
    }
}

void XWindow::ClearRowColors() {
    for (XElement* e : elements) {
        if (!IsListType(e->desc.type)) continue;
        e->ClearRowColors();
        return;
    }
}

// ---- map forwarding ----

void XWindow::AddMapRoute(XString n, double fLat, double fLon, XString fText, double tLat,
                          double tLon, XString tText, int32_t k, bool selected, uint32_t routeId,
                          DataCont key) {
    if (XElement* e = FindElement(n))
        e->AddRoute(fLat, fLon, fText, tLat, tLon, tText, k, selected, routeId, key);
}
void XWindow::ClearMapRoutes(XString n, int32_t k) {
    if (XElement* e = FindElement(n)) e->ClearRoutes(k);
}
void XWindow::StartMapRoutes(XString n) {
    if (XElement* e = FindElement(n)) e->AddRoutes();
}
void XWindow::StartMapAnimation(XString n) {
    if (XElement* e = FindElement(n)) e->StartAnimation();
}
void XWindow::SetMapLayers(XString n, bool waterway, bool helipad, bool land, bool cities,
                           bool runways, bool caption, bool airplanes, bool players) {
    if (XElement* e = FindElement(n))
        e->SetMapLayers(waterway, helipad, land, cities, runways, caption, airplanes, players);
}
void XWindow::RefreshMapView(XString n, double lat, double lon) {
    if (XElement* e = FindElement(n)) e->SetMapCenter(lat, lon);
}
void XWindow::NotifyMapClick(Int_RECT anchor, route* r) { OnShowMapContrView(anchor, r); }
