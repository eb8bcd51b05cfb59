// The element table and sub-element table of XAirlineView, records in creation
// order.
// Row arguments: name, type, id, parent, page, x, y, w, h, text, style,
// flags, align, tag, decimals.
// Sub-element rows: owner, index, text, field, tag, align.
#include "ui/layouts/airline_view_layout.h"

#include "core/language.h"
#include "ui/layouts/layout_rows.h"

namespace layouts {

// clang-format off
ElementDesc XAirlineViewElements[kXAirlineViewElementCount] = {
    /* 0 */ Row("refresh_data", ELEM_BUTTON, 1, 0, 0, 5, 10, 150, 30, TextId(584), 0, F_W, ALIGN_CENTER, "", 2),
    /* 1 */ Row("conect_info", ELEM_TEXT, 4, 0, 0, 5, 12, 400, 30, 0, 0, F_NONE, ALIGN_LEFT, "", 2),
    /* 2 */ Row("airline_list", ELEM_MULTI_LIST, 5, 0, 0, 0, 45, 685, 525, 0, 0, F_W, ALIGN_LEFT, "", 80),
    /* 3 */ Row("fbo_subview", ELEM_SUBVIEW, 100, 0, 0, 0, 600, 400, 415, 0, 0, F_W | F_H | F_K, ALIGN_LEFT, "", 2),
    /* 4 */ Row("fbo_list", ELEM_LIST, 101, 100, 0, 0, 5, 770, 195, 0, 0, F_W | F_H, ALIGN_LEFT, "", 2),
    /* 5 */ EndRow(),
};

const SubElementDesc XAirlineViewSubElements[kXAirlineViewSubElementCount] = {
    SubRow(5, 1, TextId(1526), "img_idx", "", ALIGN_LEFT),
    SubRow(5, 2, TextId(1372), "company_info", "", ALIGN_LEFT),
    SubRow(5, 4, TextId(1459), "heli_flight_hours", "", ALIGN_RIGHT),
    SubRow(5, 5, TextId(1460), "plane_flight_hours", "", ALIGN_RIGHT),
    SubRow(5, 5, TextId(214), "icao", "", ALIGN_LEFT),
    SubRow(5, 5, TextId(124), "country_name", "", ALIGN_LEFT),
    SubRow(101, 50, TextId(214), "icao", "", ALIGN_LEFT),
    SubRow(101, 51, TextId(39), "icao_name", "", ALIGN_LEFT),
    SubRow(101, 52, TextId(215), "main_fbo", "", ALIGN_CENTER),
    SubRow(101, 53, TextId(124), "country_name", "", ALIGN_LEFT),
    SubEndRow(),
};
// clang-format on

}  // namespace layouts
