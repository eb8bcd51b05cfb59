// Loading, formatting and revealing the lines of the mission result view.
#include <algorithm>
#include <cmath>

#include "core/clock.h"
#include "core/datacontlist.h"
#include "core/units.h"
#include "database/local_db_data.h"
#include "game/pilot_levels.h"
#include "game/account_balance.h"
#include "game/game_control.h"
#include "game/mission_queries.h"
#include "game/settings.h"
#include "game/shell_link.h"
#include "game/sim_services.h"
#include "ui/colors.h"
#include "ui/draw_functions.h"
#include "ui/layouts/mission_result_view_layout.h"
#include "ui/text_render.h"
#include "views/tablet/result_view.h"

namespace {

using layouts::ResultSettlementLine;

constexpr int64_t kRevealStepNs = 150'000'000;  // 0.15 s
constexpr uint32_t kPlaceholderType = 1500;

bool IsFineLine(const ResultSettlementLine& l) {
    return l.textId == 817 || l.textId == 974 || l.textId == 1116;
}

XString PlainNumber(int32_t v) { return DataCont(v).GetText(2); }

// The places of the flight's altitude fines, joined by ", ". No table keeps
// them: the game object names them for the flight it settled last only.
XString FinedPlaces(uint32_t flightId) {
    XString out;
    for (const XString& place : G_WRAPPER::GetFinedPlaces(flightId)) out += (out.empty() ? "" : ", ") + place;
    return out;
}

void Label(const XString& text, Int_RECT area, int top, int h, int width) {
    G_WRAPPER::DrawText(text, Int_RECT(area.left + 20, top, area.right, top - h), GetColorText(), 1, false, false, 0,
                        false, width);
}

void Value(const XString& text, Int_RECT area, int top, int h, Int_COLOR c) {
    G_WRAPPER::DrawText(text, Int_RECT(area.left + 20, top, area.right - 20, top - h), c, 3, false, false, 0, false,
                        100);
}

void Rule(int left, int right, int y, Int_COLOR c) { G_WRAPPER::DrawLineOverlay(Int_RECT(left, y, right, y), c, 1); }

}  // namespace

// ---- loading ----

void XMissionResultView::SetCostIncome() {
    dialogs::Handler(2004272054u, "SetCostIncome(...)", [&] {
        const XString places = FinedPlaces(flightId_);
        for (ResultSettlementLine* l = layouts::ResultSettlementLines; l->name; ++l) {
            l->label = l->textId ? global_get_text(static_cast<int>(l->textId)) : XString();
            // The altitude fine names its places, as its invoices do.
            if (XString(l->name) == "penalty_fee" && !places.empty()) l->label += " " + places;
            l->labelWidth = G_WRAPPER::GetTextWidth(l->label, 0);
            l->labelLength = static_cast<int32_t>(l->label.size());
        }
        LocalDBData db(GAME_DATA, true);
        DataContList params = MakeParamList({DataCont(flightId_)});
        mission_queries::FlightResultCosts(db, &params);
        const bool row = db.HasRow(0);
        auto number = [&](const char* column) { return row ? db.GetValue(column, 0).AsDouble() : 0.0; };
        auto money = [&](const char* column) { return G_WRAPPER::ToDisplayCurrency(number(column)); };
        const XString icaoFrom = row ? db.GetValue("icao_from", 0).GetText(2) : XString();
        const XString icaoTo = row ? db.GetValue("icao_to", 0).GetText(2) : XString();

        double distance = number("distance");
        if (G_WRAPPER::GetDistanceUnitSystem() == 1) distance = global_km_to_mi(distance);
        double fuel = number("fuel_used");
        if (G_WRAPPER::GetWeightUnitSystem() == 1) fuel = global_round(global_kg_to_lbs(fuel), 2);
        const double minutes = number("flight_time");
        auto fine = [&](const char* column) {
            const double v = money(column);
            return v <= 0.0 ? 0.0 : -v;
        };
        const double income = money("sum_income");
        zeroIncome_ = income <= 0.0;

        const std::pair<const char*, double> values[] = {
            {"distance", distance},
            {"fuel_used", fuel},
            {"flight_time", minutes},
            {"contr_sum", money("contr_sum")},
            {"bonus", money("bonus")},
            {"fuel_sum", money("fuel_sum") * -1.0},
            {"charter_sum", money("charter_sum") * -1.0},
            {"tax_sum", money("tax_sum") * -1.0},
            {"start_fee", money("start_fee") * -1.0},
            {"emission_fee", money("emission_fee") * -1.0},
            {"parking_fee", money("parking_fee") * -1.0},
            {"pax_fee", money("pax_fee") * -1.0},
            {"sum_cost", money("sum_cost") * -1.0},
            {"sum_income", income},
            {"rabatt", money("rabatt")},
            {"fuel_discount", money("fuel_discount")},
            {"contr_brut", money("contr_brut")},
            {"penalty_fee", fine("penalty_fee")},
            {"speed_fee", fine("speed_fee")},
            {"service_fee", fine("service_fee")},
        };
        for (const auto& [name, v] : values) SetCostLineValue(name, DataCont(v));
        SetElementValue("icao_from", DataCont(icaoFrom), "");
        SetElementValue("icao_to", DataCont(icaoTo), "");

        shownHours_ = G_WRAPPER::GetFlighthours(aircraft_.is_heli, true);
        targetHours_ = shownHours_ + minutes / 60.0;
        nextLevelHours_ = G_WRAPPER::GetNextLevelHours(aircraft_);
    });
}

void XMissionResultView::SetCostLineValue(const XString& name, DataCont value) {
    ResultSettlementLine* line = nullptr;
    for (ResultSettlementLine* l = layouts::ResultSettlementLines; l->name; ++l) {
        if (name == l->name) {
            line = l;
            break;
        }
    }
    if (!line) return;
    if (line->info || value.GetType() != DC_DOUBLE) {
        line->valueText = value.GetText(2);
        line->color = GetColorText();
        return;
    }
    const double x = value.GetDouble();
    if (std::isnan(x)) return;
    if (x == 0.0) {
        line->valueText = IsFineLine(*line) ? XString() : XString("-");
        line->color = GetColorText();
    } else {
        line->valueText = value.GetText(2);
        line->color = x < 0.0 ? GetColorRed() : GetColorGreen();
    }
}

void XMissionResultView::SetRatingPoints() {
    dialogs::Handler(2004272054u, "SetRatingPoints(...)", [&] {
        actTotal_ = 0;
        maxTotal_ = 0;
        pointsLines_.clear();
        struct Row {
            uint32_t type;
            int32_t max;
            int32_t act;
            bool reverse;
        };
        std::vector<Row> rows;
        LocalDBData db(GAME_DATA, true);
        DataContList params = MakeParamList({DataCont(flightId_)});
        mission_queries::FlightResultPoints(db, &params);
        for (int32_t r = 0; db.HasRow(static_cast<uint32_t>(r)); ++r)
            rows.push_back({db.GetValue(0u, r).GetUInt(), db.GetValue(1u, r).GetInt(), db.GetValue(2u, r).GetInt(),
                            db.GetValue(3u, r).GetInt() != 0});
        ratingItems_ = Seam<ShellFlightRecord>::Get().GetRatingItems();
        uint32_t previous = 0;
        for (const Row& r : rows) {
            if (r.type == kPlaceholderType && previous == kPlaceholderType) continue;
            if (r.reverse && r.act < 1) continue;
            AddRatingLine(r.type, static_cast<uint32_t>(r.act), static_cast<uint32_t>(r.max));
            if (r.reverse) {
                actTotal_ -= r.act;
            } else {
                actTotal_ += r.act;
                maxTotal_ += r.max;
            }
            previous = r.type;
        }
        pointsLoaded_ = true;
    });
}

void XMissionResultView::AddRatingLine(uint32_t type, uint32_t actPoints, uint32_t) {
    const int32_t act = static_cast<int32_t>(actPoints);
    ResultPointsLine line;
    line.ratingType = static_cast<int32_t>(type);
    // The first catalogue row of the type.
    const auto found = std::find_if(ratingItems_.begin(), ratingItems_.end(),
                                    [&](const RatingCatalogItem& i) { return i.key == type; });
    const RatingCatalogItem info = found != ratingItems_.end() ? *found : RatingCatalogItem{};
    uint32_t pointValue = 0;
    if (info.key != 0) {
        pointValue = info.point_value;
        uint32_t textId = info.text_id;
        if (aircraft_.is_heli && textId == 418) textId = 921;
        if (aircraft_.is_heli && textId == 413) textId = 920;
        if (textId) line.label = global_get_text(static_cast<int>(textId));
        line.showNegative = info.penalty;
        line.hideWithoutPoints = info.hide_without_points;
    }
    if (type == 32) {
        line.label = global_get_text(1080);
        if (act == 0) line.label += global_get_text(886);
        else if (act == 1) line.label += global_get_text(655);
    } else if (type == 19) {
        line.label = global_get_text(1079);
        if (act == 0) line.label += global_get_text(656);
        else if (act == 1) line.label += global_get_text(880);
        else line.label += global_get_text(657);
    }
    line.labelWidth = G_WRAPPER::GetTextWidth(line.label, 0);
    line.labelLength = static_cast<int32_t>(line.label.size());
    if (line.hideWithoutPoints && act <= 0) return;
    line.valueText = PlainNumber(act) + " / " + PlainNumber(static_cast<int32_t>(pointValue));
    line.color = act == 0 ? GetColorRed() : GetColorGreen();
    if (line.showNegative && act > 0) {
        line.valueText = "-" + PlainNumber(act);
        line.color = GetColorRed();
    }
    pointsLines_.push_back(line);
}

void XMissionResultView::SetRequirements() {
    dialogs::Handler(200160346u, "SetRequirements(...)", [&] {
        requirementLines_.clear();
        LocalDBData db(GAME_DATA, true);
        DataContList params = MakeParamList({DataCont(flightId_)});
        mission_queries::FlightContractorResult(db, &params);
        for (int32_t r = 0; db.HasRow(static_cast<uint32_t>(r)); ++r) {
            ResultRatingLine line;
            line.label = db.GetValue(0u, r).GetText(2);
            line.maxPoints = db.GetValue(1u, r).GetInt();
            line.actPoints = db.GetValue(2u, r).GetInt();
            line.labelWidth = G_WRAPPER::GetTextWidth(line.label, 0);
            line.valueText = PlainNumber(line.actPoints);
            line.color = line.actPoints == 0 ? GetColorRed() : GetColorGreen();
            requirementLines_.push_back(line);
        }
    });
}

// ---- revealing and drawing ----

bool XMissionResultView::TakeRevealStep() {
    const int64_t now = zclock::SteadyNs();
    if (now - revealNs_ < kRevealStepNs) return false;
    revealNs_ = now;
    return true;
}

void XMissionResultView::PlayFlatSound(const char* file) {
    G_WRAPPER::PlaySound(Int_3FPOINT(0.0f, 0.0f, 0.0f), true, file, false, 0.0, 0.0, false, 0.0, 0, false, false,
                         false, false);
}

void XMissionResultView::DrawRatingLines(Int_RECT area) {
    if (TakeRevealStep()) {
        size_t position = 0;
        for (ResultPointsLine& l : pointsLines_) {
            ++position;
            if (!l.revealed) {
                l.revealed = 1;
                PlayFlatSound("click.wav");
                break;
            }
            if (position == pointsLines_.size() && !starsStarted_) {
                ShowRating(true);
                starsStarted_ = true;
            }
        }
    }
    const int h = G_WRAPPER::GetFontHeight(0);
    int top = area.top - 75;
    for (const ResultPointsLine& l : pointsLines_) {
        if (!l.revealed) continue;
        top -= h;
        if (l.ratingType == static_cast<int32_t>(kPlaceholderType)) {
            Rule(area.left + 20, area.right - 20, top - 5, GetColorAccentLine());
        } else {
            Label(l.label, area, top, h, l.labelWidth);
            Value(l.valueText, area, top, h, l.color);
        }
    }
}

void XMissionResultView::DrawRequirementLines(Int_RECT area) {
    if (TakeRevealStep()) {
        for (ResultRatingLine& l : requirementLines_) {
            if (!l.revealed) {
                l.revealed = 1;
                PlayFlatSound("click.wav");
                break;
            }
        }
    }
    const int h = G_WRAPPER::GetFontHeight(0);
    int top = area.top - 75;
    for (const ResultRatingLine& l : requirementLines_) {
        if (!l.revealed) continue;
        top -= h;
        Label(l.label, area, top, h, l.labelWidth);
        Value(l.valueText, area, top, h, l.color);
    }
}

bool XMissionResultView::DrawCostLines(Int_RECT area) {
    auto skipped = [](ResultSettlementLine& l) {
        if (!IsFineLine(l)) return false;
        if (l.valueText.size() == 1 && l.valueText[0] == '\0') l.valueText.clear();
        return l.valueText.empty();
    };
    if (TakeRevealStep()) {
        for (ResultSettlementLine* l = layouts::ResultSettlementLines; l->name; ++l) {
            if (skipped(*l) || l->revealedLength >= l->labelLength) continue;
            l->revealedLength = l->labelLength;
            PlayFlatSound("click.wav");
            // The coins come with the first line shown, when the flight earned money.
            if (!coinsPlayed_ && !zeroIncome_) {
                PlayFlatSound("coins.wav");
                coinsPlayed_ = true;
            }
            break;
        }
    }
    const int h = G_WRAPPER::GetFontHeight(0);
    int top = area.top - 75;
    for (ResultSettlementLine* l = layouts::ResultSettlementLines; l->name; ++l) {
        if (skipped(*l)) continue;
        top -= h;
        if (l->revealedLength < l->labelLength) continue;
        if (XString(l->name) == "empty_line") {
            Rule(area.left + 20, area.right - 20, top - 10, GetColorAccentLine());
            continue;
        }
        Label(l->label, area, top, h, l->labelWidth);
        Value(l->valueText, area, top, h, l->color);
        if (XString(l->name) == "sum_income") Rule(area.right - 150, area.right - 20, top - 18, GetColorGreen());
    }
    return true;
}
