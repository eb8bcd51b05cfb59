// The element table and sub-element table of XBuyAirplaneView, records in
// creation order.
// Row arguments: name, type, id, parent, page, x, y, w, h, text, style,
// flags, align, tag, decimals.
// Sub-element rows: owner, index, text, field, tag, align.
#include "ui/layouts/buy_airplane_view_layout.h"

#include "core/language.h"
#include "ui/layouts/layout_rows.h"

namespace layouts {

// clang-format off
ElementDesc XBuyAirplaneViewElements[kXBuyAirplaneViewElementCount] = {
    /* 0 */ Row("messagebox", ELEM_SUBVIEW, 950, 65, 0, 0, 5, 900, 635, 0, 0, F_D, ALIGN_LEFT, "", 2),
    /* 1 */ Row("map_switch_tab", ELEM_TAB, 1010, 950, 0, 0, 10, 0, 457, 0, 0, F_W | F_H | F_K, ALIGN_LEFT, "", 2),
    /* 2 */ Row("aircraft_img", ELEM_PICTURE, 1020, 1010, 1, 1, 5, 300, 180, 0, 100, F_NONE, ALIGN_LEFT, "", 2),
    /* 3 */ Row("buy_airplane", ELEM_BUTTON, 1021, 1010, 1, 580, 30, 70, 65, TextId(86), 0, F_W, ALIGN_CENTER, "", 2),
    /* 4 */ Row("credit_airplane", ELEM_BUTTON, 1022, 1010, 1, 580, 100, 70, 65, TextId(1371), 0, F_W, ALIGN_CENTER, "", 2),
    /* 5 */ Row("plane_name", ELEM_EDIT, 1030, 1010, 1, 310, 5, 230, 25, 0, 0, F_D, ALIGN_LEFT, "", 2),
    /* 6 */ Row("buy_cond_powerplant", ELEM_LOAD, 1023, 1010, 1, 310, 35, 230, 28, TextId(706), 0, F_D, ALIGN_LEFT, "", 2),
    /* 7 */ Row("buy_cond_electric", ELEM_LOAD, 1024, 1010, 1, 310, 65, 230, 28, TextId(1300), 0, F_D, ALIGN_LEFT, "", 2),
    /* 8 */ Row("buy_cond_controls", ELEM_LOAD, 1025, 1010, 1, 310, 95, 230, 28, TextId(707), 0, F_D, ALIGN_LEFT, "", 2),
    /* 9 */ Row("buy_cond_gear", ELEM_LOAD, 1026, 1010, 1, 545, 35, 230, 28, TextId(708), 0, F_D, ALIGN_LEFT, "", 2),
    /* 10 */ Row("buy_cond_cabin", ELEM_LOAD, 1027, 1010, 1, 545, 65, 230, 28, TextId(709), 0, F_D, ALIGN_LEFT, "", 2),
    /* 11 */ Row("buy_cond_fuselage", ELEM_LOAD, 1028, 1010, 1, 545, 95, 230, 28, TextId(710), 0, F_D, ALIGN_LEFT, "", 2),
    /* 12 */ Row("next_upd_info", ELEM_TEXT, 1030, 1010, 1, 310, 160, 230, 25, 0, 0, F_D, ALIGN_LEFT, "", 2),
    /* 13 */ Row("airplane_list", ELEM_MULTI_LIST, 1029, 1010, 1, 0, 190, 800, 400, 0, 0, F_W | F_H, ALIGN_LEFT, "", 2),
    /* 14 */ Row("buy_used_subview", ELEM_SUBVIEW, 2000, 1010, 2, 0, 0, 200, 150, 0, 0, F_W | F_H, ALIGN_LEFT, "", 2),
    /* 15 */ Row("aircraft_img", ELEM_PICTURE, 2010, 2000, 0, 1, 5, 300, 180, 0, 100, F_NONE, ALIGN_LEFT, "", 2),
    /* 16 */ Row("buy_airplane", ELEM_BUTTON, 2003, 2000, 0, 580, 30, 70, 65, TextId(86), 0, F_W, ALIGN_CENTER, "", 2),
    /* 17 */ Row("credit_airplane", ELEM_BUTTON, 2003, 2000, 0, 580, 100, 70, 65, TextId(1371), 0, F_W, ALIGN_CENTER, "", 2),
    /* 18 */ Row("plane_name", ELEM_EDIT, 2010, 2000, 0, 310, 5, 230, 25, 0, 0, F_D, ALIGN_LEFT, "", 2),
    /* 19 */ Row("buy_cond_powerplant", ELEM_LOAD, 2004, 2000, 0, 310, 35, 230, 28, TextId(706), 0, F_D, ALIGN_LEFT, "", 2),
    /* 20 */ Row("buy_cond_electric", ELEM_LOAD, 2005, 2000, 0, 310, 65, 230, 28, TextId(1300), 0, F_D, ALIGN_LEFT, "", 2),
    /* 21 */ Row("buy_cond_controls", ELEM_LOAD, 2006, 2000, 0, 310, 95, 230, 28, TextId(707), 0, F_D, ALIGN_LEFT, "", 2),
    /* 22 */ Row("buy_cond_gear", ELEM_LOAD, 2007, 2000, 0, 545, 35, 230, 28, TextId(708), 0, F_D, ALIGN_LEFT, "", 2),
    /* 23 */ Row("buy_cond_cabin", ELEM_LOAD, 2008, 2000, 0, 545, 65, 230, 28, TextId(709), 0, F_D, ALIGN_LEFT, "", 2),
    /* 24 */ Row("buy_cond_fuselage", ELEM_LOAD, 2009, 2000, 0, 545, 95, 230, 28, TextId(710), 0, F_D, ALIGN_LEFT, "", 2),
    /* 25 */ Row("next_upd_info", ELEM_TEXT, 2011, 2000, 0, 310, 160, 230, 25, 0, 0, F_D, ALIGN_LEFT, "", 2),
    /* 26 */ Row("airplane_list", ELEM_MULTI_LIST, 2002, 2000, 0, 0, 190, 800, 550, 0, 0, F_W | F_H, ALIGN_LEFT, "", 2),
    /* 27 */ EndRow(950),
};

const SubElementDesc XBuyAirplaneViewSubElements[kXBuyAirplaneViewSubElementCount] = {
    SubRow(1029, 5, 0, "plane_id", "", ALIGN_LEFT),
    SubRow(1029, 5, TextId(39), "plane_name", "", ALIGN_LEFT),
    SubRow(1029, 2, TextId(674), "manufacturer", "", ALIGN_LEFT),
    SubRow(1029, 2, TextId(498), "buying_sum", "[waeh]", ALIGN_RIGHT),
    SubRow(1029, 2, TextId(190), "max_seats", "", ALIGN_RIGHT),
    SubRow(1029, 7, TextId(42), "max_weight", "[weight_kg]", ALIGN_RIGHT),
    SubRow(1029, 2, TextId(43), "max_payload", "[weight_kg]", ALIGN_RIGHT),
    SubRow(1029, 2, TextId(44), "max_fuel", "[weight_kg]", ALIGN_RIGHT),
    SubRow(1029, 2, TextId(527), "cruise_speed", "Ind.Kt", ALIGN_RIGHT),
    SubRow(1029, 2, TextId(528), "max_speed", "Ind.Kt", ALIGN_RIGHT),
    SubRow(2002, 5, 0, "plane_id", "", ALIGN_LEFT),
    SubRow(2002, 5, TextId(39), "plane_name", "", ALIGN_LEFT),
    SubRow(2002, 2, TextId(674), "manufacturer", "", ALIGN_LEFT),
    SubRow(2002, 2, TextId(498), "buying_sum", "[waeh]", ALIGN_RIGHT),
    SubRow(2002, 2, TextId(190), "max_seats", "", ALIGN_RIGHT),
    SubRow(2002, 7, TextId(42), "max_weight", "[weight_kg]", ALIGN_RIGHT),
    SubRow(2002, 2, TextId(43), "max_payload", "[weight_kg]", ALIGN_RIGHT),
    SubRow(2002, 2, TextId(44), "max_fuel", "[weight_kg]", ALIGN_RIGHT),
    SubRow(2002, 2, TextId(527), "cruise_speed", "Ind.Kt", ALIGN_RIGHT),
    SubRow(2002, 2, TextId(528), "max_speed", "Ind.Kt", ALIGN_RIGHT),
    SubRow(1010, 1, TextId(1552), "", "", ALIGN_CENTER),
    SubRow(1010, 2, TextId(1551), "", "", ALIGN_CENTER),
    SubEndRow(),
};
// clang-format on

}  // namespace layouts
