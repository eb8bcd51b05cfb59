// The element table and sub-element table of XRestoreView, records in creation
// order.
// Row arguments: name, type, id, parent, page, x, y, w, h, text, style,
// flags, align, tag, decimals.
// Sub-element rows: owner, index, text, field, tag, align.
#include "ui/layouts/restore_view_layout.h"

#include "core/language.h"
#include "ui/layouts/layout_rows.h"

namespace layouts {

// clang-format off
ElementDesc XRestoreViewElements[kXRestoreViewElementCount] = {
    /* 0 */ Row("search_data", ELEM_BUTTON, 1, 0, 0, 5, 10, 150, 30, TextId(51), 0, F_NONE, ALIGN_CENTER, "", 2),
    /* 1 */ Row("restore_data", ELEM_BUTTON, 2, 0, 0, 5, 45, 150, 30, TextId(1403), 0, F_NONE, ALIGN_CENTER, "", 2),
    /* 2 */ Row("save_data", ELEM_BUTTON, 3, 0, 0, 5, 10, 150, 30, TextId(1404), 0, F_W, ALIGN_CENTER, "", 2),
    /* 3 */ Row("save_logo", ELEM_CHECKBUTT, 2, 31, 0, 300, 45, 80, 25, TextId(1466), 0, F_NONE, ALIGN_LEFT, "", 2),
    /* 4 */ Row("data_info", ELEM_TEXT, 4, 0, 0, 5, 80, 500, 30, TextId(1454), 0, F_W, ALIGN_CENTER, "", 2),
    /* 5 */ Row("data_list", ELEM_LIST, 5, 0, 0, 5, 105, 770, 120, 0, 0, F_W, ALIGN_LEFT, "", 2),
    /* 6 */ Row("fbo_subview", ELEM_SUBVIEW, 100, 0, 0, 0, 235, 400, 130, 0, 0, F_W | F_K, ALIGN_LEFT, "", 2),
    /* 7 */ Row("fbo_list", ELEM_LIST, 101, 100, 0, 5, 5, 770, 190, 0, 0, F_W | F_H, ALIGN_LEFT, "", 2),
    /* 8 */ Row("aircraft_subview", ELEM_SUBVIEW, 200, 0, 0, 0, 370, 400, 135, 0, 0, F_W | F_K, ALIGN_LEFT, "", 2),
    /* 9 */ Row("aircraft_list", ELEM_LIST, 201, 200, 0, 5, 5, 770, 190, 0, 0, F_W | F_H, ALIGN_LEFT, "", 2),
    /* 10 */ Row("load_bar", ELEM_LOAD, 8, 0, 0, 0, 0, 80, 20, 0, 100, F_W | F_H, ALIGN_LEFT, "", 2),
    /* 11 */ EndRow(),
};

const SubElementDesc XRestoreViewSubElements[kXRestoreViewSubElementCount] = {
    SubRow(5, 1, TextId(1372), "company_name", "", ALIGN_LEFT),
    SubRow(5, 4, TextId(227), "account_sum", "[waeh]", ALIGN_RIGHT),
    SubRow(5, 9, TextId(1460), "plane_flight_hours", "", ALIGN_RIGHT),
    SubRow(5, 4, TextId(1459), "heli_flight_hours", "", ALIGN_RIGHT),
    SubRow(5, 9, TextId(1419), "anl_dat", "", ALIGN_RIGHT),
    SubRow(5, 9, TextId(1420), "upd_dat", "", ALIGN_RIGHT),
    SubRow(101, 5, TextId(214), "icao", "", ALIGN_LEFT),
    SubRow(101, 5, TextId(39), "icao_name", "", ALIGN_LEFT),
    SubRow(101, 5, TextId(215), "main_fbo", "", ALIGN_CENTER),
    SubRow(101, 5, TextId(839), "rand_missions", "", ALIGN_CENTER),
    SubRow(101, 5, TextId(928), "domestic", "", ALIGN_CENTER),
    SubRow(101, 5, TextId(929), "multilegs_acive", "", ALIGN_CENTER),
    SubRow(201, 1, TextId(39), "plane_name", "", ALIGN_LEFT),
    SubRow(201, 2, TextId(543), "tail_number", "", ALIGN_LEFT),
    SubRow(201, 3, TextId(41), "act_icao", "", ALIGN_LEFT),
    SubRow(201, 7, TextId(47), "flighthours", "h", ALIGN_RIGHT),
    SubEndRow(),
};
// clang-format on

}  // namespace layouts
