// The element table and sub-element table of XHireEmployeesView, records in
// creation order.
// Row arguments: name, type, id, parent, page, x, y, w, h, text, style,
// flags, align, tag, decimals.
// Sub-element rows: owner, index, text, field, tag, align.
#include "ui/layouts/hire_employees_view_layout.h"

#include "core/language.h"
#include "ui/layouts/layout_rows.h"

namespace layouts {

// clang-format off
ElementDesc XHireEmployeesViewElements[kXHireEmployeesViewElementCount] = {
    /* 0 */ Row("messagebox", ELEM_SUBVIEW, 950, 65, 0, 0, 0, 650, 500, 0, 0, F_D, ALIGN_LEFT, "", 2),
    /* 1 */ Row("", ELEM_GROUPBOX, 3, 950, 0, 0, 15, 300, 20, TextId(510), 0, F_W | F_D, ALIGN_LEFT, "", 2),
    /* 2 */ Row("emoloyee_list", ELEM_MULTI_LIST, 1, 950, 0, 0, 40, 540, 300, 0, 0, F_W | F_H, ALIGN_LEFT, "", 2),
    /* 3 */ Row("motivation", ELEM_LOAD, 3, 950, 0, 10, 350, 200, 20, TextId(1038), 0, F_D, ALIGN_RIGHT, "", 2),
    /* 4 */ Row("efficiency", ELEM_LOAD, 4, 950, 0, 10, 380, 200, 20, TextId(1159), 0, F_D, ALIGN_RIGHT, "", 2),
    /* 5 */ Row("max_weight_bracket", ELEM_COMBO, 5, 950, 0, 340, 350, 200, 25, TextId(1169), 0, F_NONE, ALIGN_LEFT, "", 2),
    /* 6 */ Row("hire_emoloyee", ELEM_BUTTON, 2, 950, 0, 580, 40, 70, 65, TextId(511), 0, F_W, ALIGN_CENTER, "", 2),
    // 85 wide at x 565: the caption needs the width; the right edge stays at 650.
    /* 7 */ Row("make_offer", ELEM_BUTTON, 2, 950, 0, 565, 115, 85, 65, TextId(514), 0, F_W, ALIGN_CENTER, "", 2),
    /* 8 */ EndRow(950),
};

const SubElementDesc XHireEmployeesViewSubElements[kXHireEmployeesViewSubElementCount] = {
    SubRow(1, 5, 0, "face_idx", "", ALIGN_LEFT),
    SubRow(1, 5, TextId(515), "vorname", "", ALIGN_LEFT),
    SubRow(1, 5, TextId(516), "nachname", "", ALIGN_LEFT),
    SubRow(1, 2, TextId(513), "request_salary_per_h", "[waeh]", ALIGN_RIGHT),
    SubEndRow(),
};
// clang-format on

}  // namespace layouts
