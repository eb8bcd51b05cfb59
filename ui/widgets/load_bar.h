// Horizontal progress bar with a second value, a hover information box and,
// for style 500, the pilot rank table.
#pragma once

#include <vector>

#include "ui/element.h"

// One pilot level of the rank table.
struct RankTableRow {
    double lower = 0.0;
    double upper = 0.0;
    XString weightFrom;
    XString weightTo;
    XString hours;
    uint8_t flags[5] = {0, 0, 0, 0, 0};
    double fill = 0.0;
};

class XLoadBar : public XElement {
public:
    XLoadBar(ElementDesc desc, XWindow* owner, Int_RECT area);
    ~XLoadBar() override;

    void Draw(Int_RECT clip) override;
    void OnPreCreate() override;
    void SetBarIcon(XString path) override;
    void SetBarValue(double v) override;
    void SetBackColor(Int_COLOR c) override;
    void SetBarColor(Int_COLOR c) override;
    void SetTextColor(Int_COLOR c) override;
    void OnFlightHoursChanged() override;
    void SetDBValue(DataCont v, XString fmt) override;
    void SetLoadValue(DataCont v, XString text, bool filled) override;
    void SetBarStyle(int style) override;
    void Refresh() override;

    // Right end of the primary fill of a bar from l to r.
    static int FillRight(int l, int r, double value);
    // The second value's segment; empty when the second value is not above 0.
    static Int_RECT SecondSegment(Int_RECT bar, int fillRight, double value, double second,
                                  bool filled);
    // Headers and rows of the rank table for a kind of pilot with these hours.
    static void BuildRankTable(bool heli, double hours, std::vector<XString>& headers,
                               std::vector<RankTableRow>& rows);
    // The information box at the mouse, kept above the screen's bottom.
    static Int_RECT InfoBox(Int_POINT mouse, int screenBottom);

    void BuildRankTable();
    void DrawInfoBox();
    void DrawRankTable(Int_RECT bar);

    Int_COLOR barColor;
    Int_COLOR secondColor;
    Int_COLOR textColor;
    double barValue = 0.0;
    double secondValue = 0.0;
    bool showPercentage = true;
    bool rankHeli = false;
    std::vector<XString> rankHeaders;
    std::vector<RankTableRow> rankRows;
    bool rankMode = false;
    bool secondFilled = false;
    int hookTexture = 0;
    int crossTexture = 0;
    int iconTexture = 0;
    int barStyle = 1;
};
