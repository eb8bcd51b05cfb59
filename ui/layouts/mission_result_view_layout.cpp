// The mission result dialog's tables and settlement lines.
// Row arguments: name, type, id, parent, page, x, y, w, h, text, style, flags,
// align, tag, decimals.
#include "ui/layouts/mission_result_view_layout.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "core/language.h"
#include "ui/layouts/layout_rows.h"
#include "core/reset_registry.h"

namespace layouts {

// clang-format off
ElementDesc XMissionResultViewElements[kXMissionResultViewElementCount] = {
    /* 0 */ Row("messagebox", ELEM_SUBVIEW, 950, 65, 0, 0, 0, 400, 640, 0, 0, F_D, ALIGN_LEFT, "", 2),
    /* 1 */ Row("icao_from", ELEM_EDIT, 62, 950, 0, 95, 15, 80, 25, TextId(49), 0, F_NONE, ALIGN_LEFT, "", 2),
    /* 2 */ Row("icao_to", ELEM_EDIT, 63, 950, 0, 280, 15, 80, 25, TextId(50), 0, F_NONE, ALIGN_LEFT, "", 2),
    /* 3 */ Row("group_box", ELEM_GROUPBOX, 1, 950, 0, 0, 55, 200, 22, 0, 0, F_W | F_D, ALIGN_LEFT, "", 2),
    /* 4 */ Row("rating_elem", ELEM_RATING, 1, 950, 0, 42, 474, 125, 60, 0, 100, F_D, ALIGN_RIGHT, "", 2),
    /* 5 */ Row("level_indication", ELEM_LOAD, 91, 950, 0, 0, 0, 200, 20, 0, 100, F_W | F_H, ALIGN_LEFT, "", 2),
    /* 6 */ Row("prev_butt", ELEM_BUTTON, 2, 950, 0, 0, 535, 100, 25, TextId(367), 100, F_NONE, ALIGN_CENTER, "", 2),
    /* 7 */ Row("next_butt", ELEM_BUTTON, 2, 950, 0, 202, 535, 100, 25, TextId(366), 100, F_W, ALIGN_CENTER, "", 2),
    /* 8 */ EndRow(950),
};

const SubElementDesc XMissionResultViewSubElements[kXMissionResultViewSubElementCount] = {
    SubRow(132, 5, TextId(331), "req_type_bez", "", ALIGN_CENTER),
    SubRow(132, 5, TextId(332), "value", "", ALIGN_CENTER),
    SubRow(132, 5, TextId(333), "wayp_name", "", ALIGN_CENTER),
    SubRow(132, 5, TextId(334), "wayp_lat", "", ALIGN_CENTER),
    SubRow(132, 5, TextId(335), "wayp_lon", "", ALIGN_CENTER),
    SubEndRow(),
};

// clang-format on

namespace {

ResultSettlementLine Line(const char* name, uint32_t textId, int r, int g, int b, bool info) {
    ResultSettlementLine l;
    l.name = name;
    l.textId = textId;
    l.color = Int_COLOR(r, g, b, 1.0f);
    l.info = info;
    return l;
}

ResultSettlementLine EndLine() { return Line(nullptr, 0, 0, 0, 0, false); }

}  // namespace

// Line arguments: name, text, red, green, blue, info.
// clang-format off
ResultSettlementLine ResultSettlementLines[kResultSettlementLineCount] = {
    /* 0 */ Line("distance", TextId(409), 200, 200, 200, true),
    /* 1 */ Line("fuel_used", TextId(407), 200, 200, 200, true),
    /* 2 */ Line("flight_time", TextId(408), 200, 200, 200, true),
    /* 3 */ Line("empty_line", 0, 200, 0, 0, false),
    /* 4 */ Line("contr_sum", TextId(67), 0, 185, 0, false),
    /* 5 */ Line("bonus", TextId(68), 0, 185, 0, false),
    /* 6 */ Line("empty_line", 0, 200, 0, 0, false),
    /* 7 */ Line("charter_sum", TextId(79), 200, 0, 0, false),
    /* 8 */ Line("fuel_sum", TextId(59), 200, 0, 0, false),
    /* 9 */ Line("empty_line", 0, 200, 0, 0, false),
    /* 10 */ Line("start_fee", TextId(61), 200, 0, 0, false),
    /* 11 */ Line("emission_fee", TextId(63), 200, 0, 0, false),
    /* 12 */ Line("parking_fee", TextId(64), 200, 0, 0, false),
    /* 13 */ Line("pax_fee", TextId(65), 200, 0, 0, false),
    /* 14 */ Line("penalty_fee", TextId(817), 200, 0, 0, false),
    /* 15 */ Line("speed_fee", TextId(974), 200, 0, 0, false),
    /* 16 */ Line("service_fee", TextId(1116), 200, 0, 0, false),
    /* 17 */ Line("empty_line", 0, 200, 0, 0, false),
    /* 18 */ Line("rabatt", TextId(296), 0, 185, 0, false),
    /* 19 */ Line("fuel_discount", TextId(1091), 0, 185, 0, false),
    /* 20 */ Line("empty_line", 0, 200, 0, 0, false),
    /* 21 */ Line("sum_cost", TextId(70), 200, 0, 0, false),
    /* 22 */ Line("empty_line", 0, 200, 0, 0, false),
    /* 23 */ Line("contr_brut", TextId(152), 0, 185, 0, false),
    /* 24 */ Line("tax_sum", TextId(1534), 200, 0, 0, false),
    /* 25 */ Line("empty_line", 0, 200, 0, 0, false),
    /* 26 */ Line("sum_income", TextId(71), 0, 185, 0, false),
    /* 27 */ EndLine(),
};
// clang-format on

namespace {

// The lines as loaded; copied after the table above is filled.
const std::vector<ResultSettlementLine> kInitialLines(std::begin(ResultSettlementLines),
                                                      std::end(ResultSettlementLines));

}  // namespace

void ResetResultSettlementLines() {
    std::copy(kInitialLines.begin(), kInitialLines.end(), std::begin(ResultSettlementLines));
}

}  // namespace layouts

namespace {
void settlement_dirty(std::vector<std::string>& dirty) {
    for (std::size_t i = 0; i < layouts::kInitialLines.size(); ++i) {
        const layouts::ResultSettlementLine& a = layouts::ResultSettlementLines[i];
        const layouts::ResultSettlementLine& b = layouts::kInitialLines[i];
        if (a.label != b.label || a.valueText != b.valueText || a.spare != b.spare || a.labelLength != b.labelLength ||
            a.revealedLength != b.revealedLength || a.labelWidth != b.labelWidth || a.info != b.info) {
            dirty.emplace_back("result settlement lines");
            return;
        }
    }
}
}  // namespace
ZL_REGISTER_RESET("result settlement lines", ResetLayer::Ui, layouts::ResetResultSettlementLines, settlement_dirty)
