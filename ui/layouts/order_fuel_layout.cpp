// The fuel order dialog's tables.
// Row arguments: name, type, id, parent, page, x, y, w, h, text, style, flags,
// align, tag, decimals.
#include "ui/layouts/order_fuel_layout.h"

#include "core/language.h"
#include "ui/layouts/layout_rows.h"

namespace layouts {

// clang-format off
ElementDesc XOrderFuelElements[kXOrderFuelElementCount] = {
    /* 0 */ Row("messagebox", ELEM_SUBVIEW, 950, 65, 0, 0, 0, 400, 260, 0, 0, F_D, ALIGN_LEFT, "", 2),
    /* 1 */ Row("shedule_text", ELEM_TEXT, 2, 950, 0, 5, 10, 150, 150, 0, 100, F_W, ALIGN_LEFT, "", 2),
    /* 2 */ Row("avg_slider", ELEM_SLIDER, 103, 950, 0, 120, 70, 210, 30, 0, 0, F_W, ALIGN_CENTER, "", 2),
    /* 3 */ Row("jeta_slider", ELEM_SLIDER, 103, 950, 0, 120, 105, 210, 30, 0, 0, F_W, ALIGN_CENTER, "", 2),
    /* 4 */ Row("fuel_to_pay", ELEM_EDIT, 104, 950, 0, 200, 140, 120, 25, 0, 0, F_W | F_D, ALIGN_RIGHT, "[waeh]", 2),
    /* 5 */ Row("shedule_accept", ELEM_BUTTON, 6, 950, 0, 215, 425, 80, 30, TextId(1220), 0, F_W | F_H, ALIGN_CENTER, "", 2),
    /* 6 */ Row("shedule_decline", ELEM_BUTTON, 7, 950, 0, 215, 425, 80, 30, TextId(1221), 0, F_H, ALIGN_CENTER, "", 2),
    /* 7 */ EndRow(950),
};

const SubElementDesc XOrderFuelSubElements[kXOrderFuelSubElementCount] = {
    SubEndRow(),
};

// clang-format on

}  // namespace layouts
