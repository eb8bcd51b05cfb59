// The aircraft sale dialog's tables.
// Row arguments: name, type, id, parent, page, x, y, w, h, text, style, flags,
// align, tag, decimals.
#include "ui/layouts/sell_airplane_view_layout.h"

#include "core/language.h"
#include "ui/layouts/layout_rows.h"

namespace layouts {

// clang-format off
ElementDesc XSellAirplaneViewElements[kXSellAirplaneViewElementCount] = {
    /* 0 */ Row("messagebox", ELEM_SUBVIEW, 950, 65, 0, 0, 5, 800, 250, 0, 0, F_D, ALIGN_LEFT, "", 2),
    /* 1 */ Row("", ELEM_GROUPBOX, 3, 950, 0, 0, 15, 300, 20, TextId(490), 0, F_W | F_D, ALIGN_LEFT, "", 2),
    /* 2 */ Row("airplane_list", ELEM_LIST, 1, 950, 0, 0, 40, 800, 100, 0, 0, F_W | F_H, ALIGN_LEFT, "", 2),
    /* 3 */ Row("sell_price", ELEM_EDIT, 2, 950, 0, 500, 153, 180, 25, TextId(717), 0, F_NONE, ALIGN_RIGHT, "[waeh]", 2),
    /* 4 */ Row("sell_airplane", ELEM_BUTTON, 2, 950, 0, 715, 150, 80, 30, TextId(87), 0, F_W, ALIGN_CENTER, "", 2),
    /* 5 */ EndRow(950),
};

const SubElementDesc XSellAirplaneViewSubElements[kXSellAirplaneViewSubElementCount] = {
    SubRow(1, 5, TextId(39), "plane_name", "", ALIGN_LEFT),
    SubRow(1, 2, TextId(674), "manufacturer", "", ALIGN_LEFT),
    SubRow(1, 2, TextId(190), "max_seats", "", ALIGN_RIGHT),
    SubRow(1, 7, TextId(42), "max_weight", "[weight_kg]", ALIGN_RIGHT),
    SubRow(1, 2, TextId(43), "max_payload", "[weight_kg]", ALIGN_RIGHT),
    SubRow(1, 2, TextId(44), "max_fuel", "[weight_kg]", ALIGN_RIGHT),
    SubRow(1, 2, TextId(527), "cruise_speed", "Ind.Kt", ALIGN_RIGHT),
    SubRow(1, 2, TextId(528), "max_speed", "Ind.Kt", ALIGN_RIGHT),
    SubEndRow(),
};

// clang-format on

}  // namespace layouts
