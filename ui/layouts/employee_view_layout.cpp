// The element table and sub-element table of XEmployeeView, records in
// creation order.
// Row arguments: name, type, id, parent, page, x, y, w, h, text, style,
// flags, align, tag, decimals.
// Sub-element rows: owner, index, text, field, tag, align.
#include "ui/layouts/employee_view_layout.h"

#include "core/language.h"
#include "ui/layouts/layout_rows.h"

namespace layouts {

// clang-format off
ElementDesc XEmployeeViewElements[kXEmployeeViewElementCount] = {
    /* 0 */ Row("contract_tab", ELEM_TAB, 210, 0, 0, 0, 0, 0, 0, 0, 0, F_W | F_H | F_K, ALIGN_LEFT, "", 2),
    /* 1 */ Row("employee_subview", ELEM_SUBVIEW, 30, 210, 1, 0, 2, 400, 400, 0, 0, F_W | F_H | F_K, ALIGN_LEFT, "", 2),
    // 420 high: the list ends above the FBO combo row at y 430, which moves
    // down with it when the window grows (460 laid the row over the list).
    /* 2 */ Row("employee_list1", ELEM_MULTI_LIST, 65, 30, 0, 0, 5, 640, 420, 0, 0, F_W | F_H, ALIGN_LEFT, "", 2),
    /* 3 */ Row("hire_employee", ELEM_BUTTON, 64, 30, 0, 655, 5, 70, 55, TextId(396), 0, F_W, ALIGN_CENTER, "", 2),
    /* 4 */ Row("fire_employee", ELEM_BUTTON, 79, 30, 0, 655, 70, 70, 55, TextId(1154), 0, F_W, ALIGN_CENTER, "", 2),
    /* 5 */ Row("fbo_id", ELEM_COMBO, 68, 30, 0, 100, 430, 200, 25, TextId(606), 0, F_H, ALIGN_LEFT, "", 2),
    /* 6 */ Row("status", ELEM_COMBO, 67, 30, 0, 100, 460, 200, 25, TextId(700), 0, F_H, ALIGN_LEFT, "", 2),
    /* 7 */ Row("weight_bracket", ELEM_COMBO, 66, 30, 0, 100, 490, 200, 25, TextId(1027), 0, F_H, ALIGN_LEFT, "", 2),
    /* 8 */ Row("weight_bracket_info", ELEM_TEXT, 70, 30, 0, 100, 525, 300, 25, 0, 0, F_H | F_K, ALIGN_LEFT, "", 2),
    /* 9 */ Row("fly_pax", ELEM_CHECKBUTT, 609, 30, 0, 400, 430, 120, 25, TextId(499), 100, F_H | F_B | F_K, ALIGN_LEFT, "", 2),
    /* 10 */ Row("fly_cargo", ELEM_CHECKBUTT, 609, 30, 0, 500, 430, 120, 25, TextId(500), 100, F_H | F_B | F_K, ALIGN_LEFT, "", 2),
    /* 11 */ Row("fly_heli", ELEM_CHECKBUTT, 609, 30, 0, 400, 460, 120, 25, TextId(1218), 100, F_H | F_B | F_K, ALIGN_LEFT, "", 2),
    /* 12 */ Row("fly_plane", ELEM_CHECKBUTT, 609, 30, 0, 500, 460, 120, 25, TextId(1219), 100, F_H | F_B | F_K, ALIGN_LEFT, "", 2),
    /* 13 */ Row("owner_id", ELEM_COMBO, 610, 30, 0, 400, 490, 200, 25, TextId(76), 0, F_H, ALIGN_LEFT, "", 2),
    /* 14 */ Row("change", ELEM_BUTTON, 68, 30, 0, 655, 430, 70, 30, 0, 0, F_W | F_B, ALIGN_CENTER, "", 2),
    /* 15 */ Row("", ELEM_GROUPBOX, 82, 30, 0, 5, 560, 270, 300, TextId(700), 0, F_W | F_H | F_D, ALIGN_LEFT, "", 2),
    /* 16 */ Row("efficiency", ELEM_LOAD, 64, 30, 0, 80, 595, 250, 30, TextId(1159), 0, F_H | F_D, ALIGN_RIGHT, "", 2),
    /* 17 */ Row("flight_shool", ELEM_BUTTON, 64, 30, 0, 80, 695, 100, 35, TextId(1167), 0, F_H | F_B, ALIGN_CENTER, "", 2),
    /* 18 */ Row("motivation", ELEM_LOAD, 64, 30, 0, 400, 595, 200, 30, TextId(1038), 0, F_H | F_D, ALIGN_RIGHT, "", 2),
    /* 19 */ Row("send_to_vacation", ELEM_BUTTON, 64, 30, 0, 400, 695, 100, 35, TextId(1153), 0, F_B, ALIGN_CENTER, "", 2),
    /* 20 */ Row("raise_income", ELEM_BUTTON, 79, 30, 0, 555, 695, 100, 35, TextId(1160), 0, F_B, ALIGN_CENTER, "", 2),
    /* 21 */ Row("employee_map_subview", ELEM_SUBVIEW, 31, 210, 2, 0, 2, 400, 400, 0, 0, F_W | F_H | F_K, ALIGN_LEFT, "", 2),
    /* 22 */ Row("contr_map", ELEM_EMPL_MAP, 30, 31, 0, 0, 5, 630, 500, 0, 0, F_W | F_H, ALIGN_LEFT, "", 2),
    /* 23 */ Row("employee_list1", ELEM_MULTI_LIST, 75, 31, 0, 0, 550, 640, 227, 0, 0, F_W | F_H | F_B, ALIGN_LEFT, "", 2),
    /* 24 */ Row("land", ELEM_CHECKBUTT, 2, 31, 0, 712, 18, 80, 25, TextId(392), 0, F_W, ALIGN_LEFT, "", 2),
    /* 25 */ Row("waterway", ELEM_CHECKBUTT, 2, 31, 0, 712, 38, 80, 25, TextId(393), 0, F_W, ALIGN_LEFT, "", 2),
    /* 26 */ Row("helipad", ELEM_CHECKBUTT, 2, 31, 0, 712, 58, 80, 25, TextId(394), 0, F_W, ALIGN_LEFT, "", 2),
    /* 27 */ Row("cities", ELEM_CHECKBUTT, 2, 31, 0, 712, 78, 80, 25, TextId(504), 0, F_W, ALIGN_LEFT, "", 2),
    /* 28 */ Row("runways", ELEM_CHECKBUTT, 2, 31, 0, 712, 98, 80, 25, TextId(638), 0, F_W, ALIGN_LEFT, "", 2),
    /* 29 */ Row("caption", ELEM_CHECKBUTT, 2, 31, 0, 712, 118, 80, 25, TextId(824), 0, F_W, ALIGN_LEFT, "", 2),
    /* 30 */ Row("airplanes", ELEM_CHECKBUTT, 2, 31, 0, 712, 138, 80, 25, TextId(825), 0, F_W, ALIGN_LEFT, "", 2),
    /* 31 */ Row("players", ELEM_CHECKBUTT, 2, 31, 0, 712, 158, 80, 25, TextId(1487), 0, F_W, ALIGN_LEFT, "", 2),
    /* 32 */ Row("recenter", ELEM_BUTTON, 79, 31, 0, 650, 260, 70, 25, TextId(395), 0, F_W, ALIGN_CENTER, "", 2),
    /* 33 */ EndRow(),
};

const SubElementDesc XEmployeeViewSubElements[kXEmployeeViewSubElementCount] = {
    SubRow(20, 1, TextId(1148), "", "", ALIGN_CENTER),
    SubRow(210, 1, TextId(1149), "", "", ALIGN_CENTER),
    SubRow(210, 2, TextId(1150), "", "", ALIGN_CENTER),
    SubRow(65, 1, 0, "face_idx", "", ALIGN_LEFT),
    SubRow(65, 2, TextId(515), "vorname", "", ALIGN_LEFT),
    SubRow(65, 3, TextId(516), "nachname", "", ALIGN_LEFT),
    SubRow(65, 3, TextId(266), "icao", "", ALIGN_LEFT),
    SubRow(65, 3, TextId(727), "status", "", ALIGN_LEFT),
    SubRow(65, 3, TextId(1048), "act_icao", "", ALIGN_CENTER),
    SubRow(65, 3, TextId(517), "flighthours", "[min_to_hour_to_int]", ALIGN_RIGHT),
    SubRow(65, 3, TextId(513), "salary_per_h", "[waeh]", ALIGN_RIGHT),
    SubRow(75, 1, 0, "face_idx", "", ALIGN_LEFT),
    SubRow(75, 2, TextId(515), "vorname", "", ALIGN_LEFT),
    SubRow(75, 3, TextId(516), "nachname", "", ALIGN_LEFT),
    SubRow(75, 3, TextId(266), "icao", "", ALIGN_LEFT),
    SubRow(75, 3, TextId(1191), "plane_name", "", ALIGN_LEFT),
    SubRow(75, 3, TextId(960), "act_speed", "[kt_to_int]", ALIGN_RIGHT),
    SubRow(75, 3, TextId(1192), "act_altitude", "[to_int]", ALIGN_RIGHT),
    SubEndRow(),
};
// clang-format on

}  // namespace layouts
