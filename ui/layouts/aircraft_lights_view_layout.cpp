// The lights check's tables.
// Row arguments: name, type, id, parent, page, x, y, w, h, text, style, flags,
// align, tag, decimals.
#include "ui/layouts/aircraft_lights_view_layout.h"

#include "core/language.h"
#include "ui/layouts/layout_rows.h"

namespace layouts {

// clang-format off
ElementDesc XAircraftLightsViewElements[kXAircraftLightsViewElementCount] = {
    /* 0 */ Row("messagebox", ELEM_SUBVIEW, 950, 65, 0, 0, 0, 360, 410, 0, 0, F_D, ALIGN_LEFT, "", 2),
    /* 1 */ Row("airc_light_info", ELEM_TEXT, 4, 950, 0, 5, 5, 228, 25, TextId(1069), 100, F_W | F_K, ALIGN_LEFT, "", 2),
    /* 2 */ Row("beacon_light", ELEM_CHECKBUTT_FULL, 8, 950, 0, 140, 210, 16, 16, TextId(1065), 100, F_D, ALIGN_LEFT, "", 2),
    /* 3 */ Row("strobe_light", ELEM_CHECKBUTT_FULL, 8, 950, 0, 280, 210, 16, 16, TextId(1067), 100, F_D, ALIGN_LEFT, "", 2),
    /* 4 */ Row("linked_stobe_beacon", ELEM_CHECKBUTT_FULL, 8, 950, 0, 140, 250, 16, 16, TextId(1078), 100, F_D, ALIGN_LEFT, "", 2),
    /* 5 */ Row("anticol_box", ELEM_GROUPBOX, 8, 950, 0, 0, 270, 16, 16, 0, 100, F_W | F_K | F_D, ALIGN_LEFT, "", 2),
    /* 6 */ Row("nav_light", ELEM_CHECKBUTT_FULL, 8, 950, 0, 140, 300, 16, 16, TextId(1064), 100, F_D, ALIGN_LEFT, "", 2),
    /* 7 */ Row("taxi_light", ELEM_CHECKBUTT_FULL, 8, 950, 0, 280, 300, 16, 16, TextId(1066), 100, F_D, ALIGN_LEFT, "", 2),
    /* 8 */ Row("landing_light", ELEM_CHECKBUTT_FULL, 8, 950, 0, 140, 330, 16, 16, TextId(1068), 100, F_D, ALIGN_LEFT, "", 2),
    /* 9 */ Row("button_done", ELEM_BUTTON, 2, 950, 0, 202, 220, 100, 25, TextId(1070), 100, F_W | F_H, ALIGN_CENTER, "", 2),
    /* 10 */ EndRow(950),
};

const SubElementDesc XAircraftLightsViewSubElements[kXAircraftLightsViewSubElementCount] = {
    SubEndRow(),
};

// clang-format on

}  // namespace layouts
