// The map window's tables.
// Row arguments: name, type, id, parent, page, x, y, w, h, text, style, flags,
// align, tag, decimals.
#include "ui/layouts/map_view_layout.h"

#include "core/language.h"
#include "ui/layouts/layout_rows.h"

namespace layouts {

// clang-format off
ElementDesc XMapViewElements[kXMapViewElementCount] = {
    /* 0 */ Row("contr_map", ELEM_MAP, 1, 0, 0, 100, 0, 600, 600, 0, 0, F_W | F_H, ALIGN_LEFT, "", 2),
    /* 1 */ Row("land", ELEM_CHECKBUTT, 2, 0, 0, 75, 5, 80, 25, TextId(392), 0, F_NONE, ALIGN_LEFT, "", 2),
    /* 2 */ Row("waterway", ELEM_CHECKBUTT, 2, 0, 0, 75, 25, 80, 25, TextId(393), 0, F_NONE, ALIGN_LEFT, "", 2),
    /* 3 */ Row("helipad", ELEM_CHECKBUTT, 2, 0, 0, 75, 45, 80, 25, TextId(394), 0, F_NONE, ALIGN_LEFT, "", 2),
    /* 4 */ Row("cities", ELEM_CHECKBUTT, 2, 0, 0, 75, 65, 80, 25, TextId(504), 0, F_NONE, ALIGN_LEFT, "", 2),
    /* 5 */ Row("runways", ELEM_CHECKBUTT, 2, 0, 0, 75, 85, 80, 25, TextId(638), 0, F_NONE, ALIGN_LEFT, "", 2),
    /* 6 */ Row("caption", ELEM_CHECKBUTT, 2, 0, 0, 75, 105, 80, 25, TextId(824), 0, F_NONE, ALIGN_LEFT, "", 2),
    /* 7 */ Row("airplanes", ELEM_CHECKBUTT, 2, 0, 0, 75, 125, 80, 25, TextId(825), 0, F_NONE, ALIGN_LEFT, "", 2),
    /* 8 */ Row("players", ELEM_CHECKBUTT, 2, 0, 0, 75, 145, 80, 25, TextId(1487), 0, F_NONE, ALIGN_LEFT, "", 2),
    /* 9 */ Row("recenter", ELEM_BUTTON, 79, 0, 0, 5, 195, 85, 30, TextId(395), 0, F_NONE, ALIGN_CENTER, "", 2),
    /* 10 */ Row("open_tablet", ELEM_BUTTON, 79, 0, 0, 10, 250, 70, 60, TextId(114), 0, F_NONE, ALIGN_CENTER, "", 2),
    /* 11 */ Row("mission_contracts", ELEM_BUTTON, 79, 0, 0, 10, 320, 70, 60, TextId(235), 0, F_NONE, ALIGN_CENTER, "", 2),
    /* 12 */ Row("fuel_info", ELEM_BUTTON, 79, 0, 0, 10, 390, 70, 60, TextId(1426), 0, F_H, ALIGN_CENTER, "", 2),
    /* 13 */ EndRow(),
};

const SubElementDesc XMapViewSubElements[kXMapViewSubElementCount] = {
    SubRow(32, 5, TextId(217), "route_bez", "", ALIGN_LEFT),
    SubRow(32, 4, TextId(23), "icao_from", "", ALIGN_CENTER),
    SubRow(32, 5, TextId(24), "icao_to", "", ALIGN_CENTER),
    SubEndRow(),
};

// clang-format on

}  // namespace layouts
