#include "ui/widgets/time_bar.h"

#include <algorithm>
#include <cstdlib>

#include "ui/colors.h"
#include "ui/registry.h"

namespace {
const Int_COLOR kMarker(200, 0, 0, 1.0f);
const Int_COLOR kSelected(200, 200, 200, 1.0f);
const Int_COLOR kLabel(255, 255, 255, 1.0f);
}  // namespace

XTimeBar::XTimeBar(ElementDesc d, XWindow* ownerWin, Int_RECT a)
    : XElement(d, ownerWin, a, ELEM_TIME_BAR),
      backColor(GetColorProgress()),
      textColor(GetColorText()) {}

XTimeBar::Layout XTimeBar::Measure(int left, int right, double v) {
    Layout l;
    int w = std::abs(left - right);
    l.segment = w / 20;
    l.barEnd = left + 20 * l.segment;
    l.fillRight = std::min(left + static_cast<int>(w / 100.0 * v), l.barEnd);
    return l;
}

void XTimeBar::MarkerSpan(int left, int right, int barEnd, double position, int* x0, int* x1) {
    int w = std::abs(left - right);
    int x = left + static_cast<int>(w / 100.0 * position);
    if (x - 3 < left) {
        *x0 = x;
        *x1 = x + 7;
    } else {
        *x0 = x - 3;
        *x1 = x + 4;
    }
    if (*x1 > barEnd) {
        *x0 -= *x1 - barEnd;
        *x1 = barEnd;
    }
}

Int_RECT XTimeBar::Place(Int_RECT c) {
    Int_RECT r;
    r.left = c.left + desc.x;
    r.top = c.top - desc.y;
    if (desc.W) {
        r.right = c.right - 2;
        if (desc.x == 0) r.left += 1;
    } else {
        r.right = r.left + desc.w;
    }
    if (desc.H) {
        r.bottom = c.bottom;
        r.top = r.bottom + desc.h;
    } else {
        r.bottom = r.top - desc.h;
    }
    area = c;
    rect = r;
    return r;
}

void XTimeBar::Draw(Int_RECT clip) {
    Int_RECT r = Place(clip);
    Layout l = Measure(r.left, r.right, barValue);
    int barBottom = r.bottom + 20;
    FillRect(Int_RECT(r.left, r.top, l.fillRight, barBottom), GetColorEditBack());
    DrawRectFrame(r, GetColorBorder());
    for (int k = 1; k <= 20; ++k) {
        int t = r.left + k * l.segment;
        FillRect(Int_RECT(t - 1, r.top, t, barBottom), GetColorAccentLine());
        DrawTextInRect(DataCont(k).GetText(0) + " h", Int_RECT(t - 26, barBottom, t + 25, barBottom - 24),
                       kLabel, ALIGN_CENTER, false, true, 0, false, 0);
    }
    const TimeBarEntry* selected = nullptr;
    for (const TimeBarEntry& e : entries) {
        if (e.id == selectedEntry) {
            selected = &e;
            continue;
        }
        int x0 = 0, x1 = 0;
        MarkerSpan(r.left, r.right, l.barEnd, e.position, &x0, &x1);
        FillRect(Int_RECT(x0, r.top - 50, x1, barBottom), kMarker);
    }
    if (selected) {
        int x0 = 0, x1 = 0;
        MarkerSpan(r.left, r.right, l.barEnd, selected->position, &x0, &x1);
        FillRect(Int_RECT(x0, r.top - 50, x1, barBottom), kSelected);
    }
    XElement::Draw(clip);
}

void XTimeBar::OnPreCreate() { ReloadTimeBar(); }

void XTimeBar::ReloadTimeBar() {
    entries.clear();
    periodMinutes = 0.0;
    RequestTimeBarData(entries, &periodMinutes);
    barValue = periodMinutes / 12.0;
    for (TimeBarEntry& e : entries) e.position = e.minute / 12.0;
}

void XTimeBar::SetSelectedEntry(int id) { selectedEntry = id; }
void XTimeBar::SetBackColor(Int_COLOR c) { backColor = c; }
void XTimeBar::SetTextColor(Int_COLOR c) { textColor = c; }
void XTimeBar::SetDBValue(DataCont v, XString) { barValue = v.GetDouble(); }
void XTimeBar::OnReadFinished(int) { ReloadTimeBar(); }

void RegisterTimeBarType() {
    RegisterElementType(ELEM_TIME_BAR, [](ElementDesc d, XWindow* o, Int_RECT a, int) -> XElement* {
        return new XTimeBar(d, o, a);
    });
}
