#include "ui/widgets/load_bar.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/language.h"
#include "ui/colors.h"
#include "ui/draw_functions.h"
#include "ui/registry.h"
#include "ui/texture_cache.h"
#include "ui/widgets/widget_types.h"
#include "ui/window_services.h"

namespace {

constexpr int kRankStyle = 500;
constexpr int kColumnWidth = 90;

const int kHeliHeaders[] = {TextId(1527), TextId(1472), TextId(1439), TextId(1440)};
const int kPlaneHeaders[] = {TextId(1527), TextId(1472), TextId(1439), TextId(1440), TextId(1441),
                             TextId(1442), TextId(1443), TextId(1444), TextId(1445)};

Int_COLOR Darker(Int_COLOR c) {
    return Int_COLOR(std::max(c.red - 20, 0), std::max(c.green - 20, 0), std::max(c.blue - 20, 0),
                     1.0f);
}

}  // namespace

XLoadBar::XLoadBar(ElementDesc d, XWindow* ownerWin, Int_RECT a)
    : XElement(d, ownerWin, a, ELEM_LOAD) {
    barColor = GetColorProgress();
    secondColor = Darker(barColor);
    textColor = GetColorText();
}

XLoadBar::~XLoadBar() = default;

int XLoadBar::FillRight(int l, int r, double v) {
    int w = std::abs(l - r);
    int x = l + static_cast<int>(w / 100.0 * v);
    return std::min(x, r);
}

Int_RECT XLoadBar::SecondSegment(Int_RECT bar, int x, double v, double second, bool filled) {
    if (!(second > 0.0)) return Int_RECT();
    int w = std::abs(bar.left - bar.right);
    double width = filled ? second * (w - std::abs(bar.left - x)) / 100.0
                          : second * w / 100.0 - w / 100.0 * v;
    Int_RECT s;
    s.left = std::max(x, bar.left);
    s.top = bar.top - 1;
    s.right = std::min(x + static_cast<int>(width), bar.right) - 1;
    s.bottom = bar.bottom + 1;
    return s;
}

Int_RECT XLoadBar::InfoBox(Int_POINT mouse, int screenBottom) {
    Int_RECT box(mouse.x - 100, mouse.y, mouse.x - 100 + 250, mouse.y - 250);
    if (box.bottom < screenBottom) {
        box.bottom = screenBottom;
        box.top = screenBottom + 250;
    }
    return box;
}

void XLoadBar::BuildRankTable(bool heli, double hours, std::vector<XString>& headers,
                              std::vector<RankTableRow>& rows) {
    headers.clear();
    rows.clear();
    if (heli) {
        for (int id : kHeliHeaders) headers.push_back(global_get_text(id));
    } else {
        for (int id : kPlaneHeaders) headers.push_back(global_get_text(id));
    }
    const std::vector<ui::PilotLevel> table = ui::Game().PilotLevels(heli);
    for (size_t i = 0; i < table.size(); ++i) {
        const ui::PilotLevel& lv = table[i];
        RankTableRow row;
        row.lower = i == 0 ? 0.0 : table[i - 1].minHours;
        row.upper = lv.minHours;
        row.weightFrom = DataCont(lv.weightFrom / 1000.0).GetText(2) + " t";
        row.weightTo = DataCont(lv.weightTo / 1000.0).GetText(2) + " t";
        row.hours = DataCont(static_cast<int>(lv.minHours)).GetText(0) + " h";
        if (!heli) {
            row.flags[0] = lv.capability;
            row.flags[1] = lv.engineCount > 1 ? 1 : 0;
            switch (lv.engineType) {
                case 10: row.flags[2] = 1; break;
                case 11: row.flags[2] = row.flags[3] = 1; break;
                case 12: row.flags[2] = row.flags[3] = row.flags[4] = 1; break;
                default: break;
            }
        }
        if (hours >= row.upper) {
            row.fill = 1.0;
        } else if (row.lower < hours && hours <= row.upper) {
            row.fill = (row.upper - hours) / (row.upper / 100.0) / 100.0;
        } else {
            row.fill = 0.0;
        }
        rows.push_back(row);
    }
}

void XLoadBar::BuildRankTable() {
    rankHeli = ui::Game().CurrentAircraftIsHeli();
    BuildRankTable(rankHeli, ui::Game().FlightHours(rankHeli, true), rankHeaders, rankRows);
}

void XLoadBar::Draw(Int_RECT clip) {
    Int_RECT r = PlaceIn(clip);
    int x = FillRight(r.left, r.right, barValue);
    FillRect(Int_RECT(r.left, r.top, x, r.bottom), barColor);
    Int_RECT seg = SecondSegment(r, x, barValue, secondValue, secondFilled);
    if (secondValue > 0.0) {
        if (secondFilled) {
            FillRect(seg, secondColor);
        } else {
            DrawRectFrame(seg, secondColor);
        }
    }
    DrawRectFrame(r, GetColorBorder());

    if ((rankMode || !infoText.empty()) && IsMouseOver(r)) {
        if (rankMode) {
            DrawRankTable(r);
        } else {
            DrawInfoBox();
        }
    }
    if (iconTexture > 0) {
        DrawTexture(Int_RECT(r.left + 4, r.top - 2, r.left + (r.top - r.bottom) - 2, r.bottom + 2),
                    iconTexture, true, true);
    }
    Int_RECT tr(r.left + 5, r.top - 2, r.right - 5, r.bottom + 2);
    DrawTextAligned(caption, tr, textColor, ALIGN_CENTER, nullptr);
    if (desc.style < 1 && showPercentage) {
        DrawTextInRect(DataCont(barValue).GetText(0) + " %", tr, textColor, ALIGN_LEFT, false, true,
                       0, true, 0);
    }
    XElement::Draw(clip);
}

void XLoadBar::DrawInfoBox() {
    Int_RECT box = InfoBox(ui::GetMousePosition(), widgets::ScreenBottom());
    G_WRAPPER::DrawLineOverlay(Int_RECT(box.left + 1, box.top, box.left + 249, box.top),
                               GetColorAccentLine(), 1);
    G_WRAPPER::FillRectOverlay(box, GetColorClientBack());
    G_WRAPPER::DrawRectOverlay(box, GetColorBorder(), 1);
    int y = box.top - 5;
    if (iconTexture > 0) {
        G_WRAPPER::DrawTextureOverlay(Int_RECT(box.left + 14, y - 2, box.left + 33, y - 23),
                                      iconTexture, 1, 1, 1);
    }
    G_WRAPPER::DrawText(infoTitle, Int_RECT(box.left + 10, y, box.left + 240, y - 25), textColor,
                        ALIGN_CENTER, true, true, 0, false, 0);
    G_WRAPPER::DrawLineOverlay(Int_RECT(box.left + 11, y - 25, box.left + 239, y - 25),
                               GetColorAccentLine(), 1);
    G_WRAPPER::DrawText(infoText, Int_RECT(box.left + 20, y - 40, box.left + 230, box.bottom),
                        textColor, ALIGN_LEFT, true, false, 0, false, 0);
}

void XLoadBar::DrawRankTable(Int_RECT bar) {
    int columns = rankHeli ? 4 : 9;
    int left = bar.left;
    int right = left + (columns + 1) * kColumnWidth;
    int top = bar.top + 280;
    Int_RECT box(left, top, right, bar.bottom);
    G_WRAPPER::DrawLineOverlay(Int_RECT(left + 1, top, right - 1, top), GetColorAccentLine(), 1);
    G_WRAPPER::FillRectOverlay(box, GetColorClientBack());
    G_WRAPPER::DrawRectOverlay(box, GetColorBorder(), 1);

    for (size_t k = 0; k < rankHeaders.size(); ++k) {
        int cx = left + 10 + kColumnWidth * static_cast<int>(k);
        G_WRAPPER::DrawText(rankHeaders[k], Int_RECT(cx, top - 5, cx + kColumnWidth, top - 30),
                            textColor, ALIGN_CENTER, true, true, 0, false, 0);
    }
    G_WRAPPER::DrawLineOverlay(Int_RECT(left + 11, top - 55, right - 11, top - 55),
                               GetColorAccentLine(), 1);

    int hook = widgets::TextureOnce(&hookTexture, "hook_icon_green.png");
    int cross = widgets::TextureOnce(&crossTexture, "x_red.png");
    int barRight = right - 10;
    for (size_t i = 0; i < rankRows.size(); ++i) {
        const RankTableRow& row = rankRows[i];
        int rowTop = top - 60 - 25 * static_cast<int>(i);
        int rowBottom = rowTop - 25;
        if (row.fill > 0.0 && row.fill < 1.0) {
            int fillRight = left + 10 + static_cast<int>((barRight - (left + 10)) * row.fill);
            fillRight = std::min(fillRight, barRight);
            G_WRAPPER::FillRectOverlay(Int_RECT(left + 10, rowTop - 2, fillRight, rowBottom + 4),
                                       barColor);
        }
        for (int c = 0; c < columns; ++c) {
            int cx = left + 10 + kColumnWidth * c;
            Int_RECT cell(cx, rowTop, cx + kColumnWidth, rowBottom);
            Int_RECT icon(cell.left - 3, cell.top + 3, cell.right + 3, cell.bottom - 3);
            if (c == 0) {
                if (row.fill >= 1.0 && hook > 0) G_WRAPPER::DrawTextureOverlay(icon, hook, 1, 1, 1);
            } else if (c <= 3) {
                const XString& t = c == 1 ? row.hours : c == 2 ? row.weightFrom : row.weightTo;
                G_WRAPPER::DrawText(t, cell, textColor, ALIGN_RIGHT, false, true, 0, false, 0);
            } else {
                int tex = row.flags[c - 4] ? hook : cross;
                if (tex > 0) G_WRAPPER::DrawTextureOverlay(icon, tex, 1, 1, 1);
            }
        }
        if (row.fill > 0.0 && row.fill < 1.0) {
            XString pct = DataCont(row.fill * 100.0).GetText(0) + "  %";
            G_WRAPPER::DrawText(pct, Int_RECT(left + 10, rowTop, barRight, rowBottom), textColor,
                                ALIGN_RIGHT, false, true, 0, false, 0);
        }
    }
}

void XLoadBar::OnPreCreate() {
    if (desc.style == kRankStyle) {
        rankMode = true;
        BuildRankTable();
    }
    if (name == "rank_bar") showPercentage = false;
}

void XLoadBar::SetBarIcon(XString path) {
    if (iconTexture == 0) iconTexture = G_WRAPPER::GetTexture(path);
}

void XLoadBar::SetBarValue(double v) { barValue = v; }

void XLoadBar::SetBackColor(Int_COLOR c) { barColor = c; }

void XLoadBar::SetBarColor(Int_COLOR c) { secondColor = c; }

void XLoadBar::SetTextColor(Int_COLOR c) { textColor = c; }

void XLoadBar::OnFlightHoursChanged() {
    if (desc.style == kRankStyle) BuildRankTable();
}

void XLoadBar::SetDBValue(DataCont v, XString) { barValue = v.GetDouble(); }

void XLoadBar::SetLoadValue(DataCont v, XString, bool filled) {
    secondValue = v.GetDouble();
    secondFilled = filled;
}

void XLoadBar::SetBarStyle(int style) { barStyle = style; }

void XLoadBar::Refresh() { OnFlightHoursChanged(); }

void RegisterLoadBarType() {
    RegisterElementType(ELEM_LOAD, [](ElementDesc d, XWindow* o, Int_RECT a, int) -> XElement* {
        return new XLoadBar(d, o, a);
    });
}
