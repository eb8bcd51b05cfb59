// The schedule dialog's tables.
// Row arguments: name, type, id, parent, page, x, y, w, h, text, style, flags,
// align, tag, decimals.
#include "ui/layouts/flight_shedule_auswahl_sv_layout.h"

#include "core/language.h"
#include "ui/layouts/layout_rows.h"

namespace layouts {

// clang-format off
ElementDesc XFlightSheduleAuswahlSVElements[kXFlightSheduleAuswahlSVElementCount] = {
    /* 0 */ Row("messagebox", ELEM_SUBVIEW, 950, 65, 0, 0, 0, 550, 500, 0, 0, F_D, ALIGN_LEFT, "", 2),
    /* 1 */ Row("kivra_bl_picture", ELEM_PICTURE, 1, 950, 0, 0, 5, 150, 150, 0, 100, F_NONE, ALIGN_LEFT, "", 2),
    /* 2 */ Row("kivra_picture", ELEM_PICTURE, 1, 950, 0, 18, 15, 120, 115, 0, 100, F_NONE, ALIGN_LEFT, "", 2),
    /* 3 */ Row("shedule_text", ELEM_TEXT, 2, 950, 0, 170, 15, 150, 150, 0, 100, F_W, ALIGN_LEFT, "", 2),
    /* 4 */ Row("shedule_list", ELEM_LIST, 4, 950, 0, 0, 175, 400, 180, 0, 0, F_W | F_D, ALIGN_LEFT, "", 2),
    /* 5 */ Row("shedule_accept", ELEM_BUTTON, 5, 950, 0, 390, 425, 80, 30, TextId(339), 0, F_W | F_H, ALIGN_CENTER, "", 2),
    /* 6 */ Row("shedule_decline", ELEM_BUTTON, 6, 950, 0, 310, 425, 80, 30, TextId(340), 0, F_H, ALIGN_CENTER, "", 2),
    /* 7 */ Row("open_map", ELEM_BUTTON, 7, 950, 0, 0, 425, 80, 40, TextId(113), 0, F_H, ALIGN_CENTER, "", 2),
    /* 8 */ Row("prev_legs", ELEM_BUTTON, 12, 950, 0, 0, 360, 70, 25, TextId(367), 0, F_NONE, ALIGN_CENTER, "", 2),
    /* 9 */ Row("leg_nr", ELEM_EDIT, 12, 950, 0, 224, 360, 35, 25, 0, 0, F_D, ALIGN_CENTER, "", 2),
    /* 10 */ Row("next_legs", ELEM_BUTTON, 11, 950, 0, 254, 360, 70, 25, TextId(366), 0, F_W, ALIGN_CENTER, "", 2),
    /* 11 */ EndRow(950),
};

const SubElementDesc XFlightSheduleAuswahlSVSubElements[kXFlightSheduleAuswahlSVSubElementCount] = {
    SubRow(4, 3, TextId(23), "icao_from", "", ALIGN_RIGHT),
    SubRow(4, 4, TextId(24), "icao_to", "", ALIGN_CENTER),
    SubRow(4, 4, TextId(737), "is_ferry", "", ALIGN_CENTER),
    SubRow(4, 9, TextId(362), "time_from", "[only_time]", ALIGN_RIGHT),
    SubRow(4, 9, TextId(363), "time_to", "[only_time]", ALIGN_RIGHT),
    SubRow(4, 9, TextId(368), "flight_time", "[only_time24]", ALIGN_RIGHT),
    SubRow(4, 9, TextId(28), "distance", "[dist]", ALIGN_RIGHT),
    SubRow(4, 9, TextId(823), "parking_hours", "", ALIGN_RIGHT),
    SubEndRow(),
};

// clang-format on

}  // namespace layouts
