// The aircraft choice dialog's tables.
// Row arguments: name, type, id, parent, page, x, y, w, h, text, style, flags,
// align, tag, decimals.
#include "ui/layouts/airplane_auswahl_layout.h"

#include "core/language.h"
#include "ui/layouts/layout_rows.h"

namespace layouts {

// clang-format off
ElementDesc XAirplaneAuswahlElements[kXAirplaneAuswahlElementCount] = {
    /* 0 */ Row("messagebox", ELEM_SUBVIEW, 950, 65, 0, 0, 0, 480, 400, 0, 0, F_D, ALIGN_LEFT, "", 2),
    /* 1 */ Row("kivra_bl_picture", ELEM_PICTURE, 1, 950, 0, 0, 5, 150, 150, 0, 100, F_NONE, ALIGN_LEFT, "", 2),
    /* 2 */ Row("kivra_picture", ELEM_PICTURE, 1, 950, 0, 18, 15, 120, 115, 0, 100, F_NONE, ALIGN_LEFT, "", 2),
    /* 3 */ Row("airplane_info", ELEM_TEXT, 2, 950, 0, 170, 20, 150, 150, 0, 100, F_W, ALIGN_LEFT, "", 2),
    /* 4 */ Row("airplane_list", ELEM_LIST, 10, 950, 0, 0, 185, 300, 100, 0, 0, F_W, ALIGN_LEFT, "", 2),
    /* 5 */ Row("own_plane", ELEM_BUTTON, 11, 950, 0, 0, 400, 80, 65, TextId(553), 0, F_H, ALIGN_CENTER, "", 2),
    /* 6 */ Row("ap_info", ELEM_TEXT, 14, 950, 0, 95, 300, 280, 45, 0, 0, F_H, ALIGN_LEFT, "", 2),
    /* 7 */ Row("charter_plane", ELEM_BUTTON, 12, 950, 0, 70, 400, 80, 65, TextId(554), 0, F_W | F_H, ALIGN_CENTER, "", 2),
    /* 8 */ EndRow(),
};

const SubElementDesc XAirplaneAuswahlSubElements[kXAirplaneAuswahlSubElementCount] = {
    SubRow(10, 3, TextId(39), "plane_name", "", ALIGN_LEFT),
    SubRow(10, 4, TextId(543), "tail_number", "", ALIGN_LEFT),
    SubRow(10, 9, TextId(47), "flighthours", "h", ALIGN_RIGHT),
    SubRow(10, 9, TextId(46), "act_fuel", "l", ALIGN_RIGHT),
    SubEndRow(),
};

// clang-format on

}  // namespace layouts
