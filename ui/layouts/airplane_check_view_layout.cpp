// The element table and sub-element table of XAirplaneInspectionView, records
// in creation order.
// Row arguments: name, type, id, parent, page, x, y, w, h, text, style,
// flags, align, tag, decimals.
// Sub-element rows: owner, index, text, field, tag, align.
#include "ui/layouts/airplane_check_view_layout.h"

#include "core/language.h"
#include "ui/layouts/layout_rows.h"

namespace layouts {

// clang-format off
ElementDesc XAirplaneInspectionViewElements[kXAirplaneInspectionViewElementCount] = {
    /* 0 */ Row("messagebox", ELEM_SUBVIEW, 950, 65, 0, 0, 5, 580, 635, 0, 0, F_D, ALIGN_LEFT, "", 2),
    /* 1 */ Row("aircraft_picture", ELEM_PICTURE, 1, 950, 0, 0, -20, 170, 170, 0, 0, F_NONE, ALIGN_LEFT, "", 2),
    /* 2 */ Row("issue_list", ELEM_LIST, 100, 950, 0, 0, 175, 450, 430, 0, 0, F_H, ALIGN_LEFT, "", 2),
    /* 3 */ Row("info_text", ELEM_TEXT, 1, 950, 0, 10, 180, 800, 25, 0, 0, F_W, ALIGN_LEFT, "", 2),
    /* 4 */ Row("info_text2", ELEM_TEXT, 1, 950, 0, 10, 205, 800, 25, 0, 0, F_W, ALIGN_LEFT, "", 2),
    /* 5 */ Row("info_text3", ELEM_TEXT, 1, 950, 0, 10, 240, 800, 25, 0, 0, F_W, ALIGN_LEFT, "", 2),
    /* 6 */ Row("start_inspection", ELEM_BUTTON, 2, 950, 0, 580, 10, 180, 35, TextId(1263), 0, F_W, ALIGN_CENTER, "", 2),
    /* 7 */ Row("inspect_to_pay", ELEM_EDIT, 4, 950, 0, 410, 80, 150, 25, TextId(1267), 0, F_W | F_D, ALIGN_RIGHT, "[waeh]", 2),
    /* 8 */ Row("repair", ELEM_BUTTON, 101, 950, 0, 653, 175, 70, 55, TextId(998), 0, F_W, ALIGN_CENTER, "", 2),
    /* 9 */ Row("repair_all", ELEM_BUTTON, 102, 950, 0, 653, 235, 70, 55, TextId(999), 0, F_W, ALIGN_CENTER, "", 2),
    /* 10 */ Row("condition_type", ELEM_COMBO, 104, 950, 0, 100, 1000, 120, 25, 0, 0, F_D, ALIGN_LEFT, "", 2),
    /* 11 */ Row("failure_type", ELEM_COMBO, 103, 950, 0, 100, 1000, 120, 25, 0, 0, F_D, ALIGN_LEFT, "", 2),
    /* 12 */ EndRow(950),
};

const SubElementDesc XAirplaneInspectionViewSubElements[kXAirplaneInspectionViewSubElementCount] = {
    SubRow(100, 5, TextId(994), "failure", "", ALIGN_LEFT),
    SubRow(100, 5, TextId(21), "condition_type", "", ALIGN_LEFT),
    SubRow(100, 5, TextId(996), "repair_price", "[waeh]", ALIGN_RIGHT),
    SubRow(100, 5, TextId(727), "failure_type", "", ALIGN_LEFT),
    SubEndRow(),
};
// clang-format on

}  // namespace layouts
