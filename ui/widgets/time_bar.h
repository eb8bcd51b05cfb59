// Progress of the billing period (1200 billing minutes) as 20 one-hour
// segments, with a marker per booking.
#pragma once

#include <vector>

#include "ui/element.h"

// One booking of the period, filled by the owning window's OnGetTimeBarData.
struct TimeBarEntry {
    int id = 0;
    int minute = 0;         // billing minute of the booking
    double position = 0.0;  // minute / 12: percent of the period
    XString text;           // the booking's texts, for the window (not drawn)
    XString amount;
};

class XTimeBar : public XElement {
public:
    XTimeBar(ElementDesc desc, XWindow* owner, Int_RECT area);

    void Draw(Int_RECT clip) override;
    void OnPreCreate() override;
    void ReloadTimeBar() override;
    void SetSelectedEntry(int id) override;
    void SetBackColor(Int_COLOR c) override;
    void SetTextColor(Int_COLOR c) override;
    void SetDBValue(DataCont v, XString fmt) override;
    void OnReadFinished(int rows) override;

    // Geometry of a bar from left to right.
    struct Layout {
        int segment = 0;    // width of one hour
        int barEnd = 0;     // right end of the 20 segments
        int fillRight = 0;  // right end of the elapsed part
    };
    static Layout Measure(int left, int right, double value);
    // The marker of an entry at a position (x span only).
    static void MarkerSpan(int left, int right, int barEnd, double position, int* x0, int* x1);
    Int_RECT Place(Int_RECT clip);

    double barValue = 0.0;
    std::vector<TimeBarEntry> entries;
    double periodMinutes = 0.0;
    int selectedEntry = 0;
    Int_COLOR backColor;
    Int_COLOR textColor;
};
