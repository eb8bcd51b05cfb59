// The element table and its empty sub-element table of XEmployeeRaise, records
// in creation order.
// Row arguments: name, type, id, parent, page, x, y, w, h, text, style,
// flags, align, tag, decimals.
#include "ui/layouts/employee_raise_layout.h"

#include "core/language.h"
#include "ui/layouts/layout_rows.h"

namespace layouts {

// clang-format off
ElementDesc XEmployeeRaiseElements[kXEmployeeRaiseElementCount] = {
    /* 0 */ Row("messagebox", ELEM_SUBVIEW, 950, 65, 0, 0, 0, 400, 250, 0, 0, F_D, ALIGN_LEFT, "", 2),
    /* 1 */ Row("kivra_bl_picture", ELEM_PICTURE, 1, 950, 0, 0, 0, 160, 160, 0, 100, F_NONE, ALIGN_LEFT, "", 2),
    /* 2 */ Row("kivra_picture", ELEM_PICTURE, 1, 950, 0, 18, 15, 120, 115, 0, 100, F_NONE, ALIGN_LEFT, "", 2),
    /* 3 */ Row("shedule_text", ELEM_TEXT, 2, 950, 0, 170, 15, 150, 150, 0, 100, F_W, ALIGN_LEFT, "", 2),
    /* 4 */ Row("increase", ELEM_COMBO, 5, 950, 0, 170, 40, 200, 25, 0, 0, F_NONE, ALIGN_LEFT, "", 2),
    /* 5 */ Row("raise_info", ELEM_TEXT, 8, 950, 0, 170, 110, 150, 150, 0, 100, F_W, ALIGN_LEFT, "", 2),
    /* 6 */ Row("shedule_accept", ELEM_BUTTON, 6, 950, 0, 215, 425, 80, 30, TextId(339), 0, F_W | F_H, ALIGN_CENTER, "", 2),
    /* 7 */ Row("shedule_decline", ELEM_BUTTON, 7, 950, 0, 215, 425, 80, 30, TextId(340), 0, F_H, ALIGN_CENTER, "", 2),
    /* 8 */ EndRow(950),
};

const SubElementDesc XEmployeeRaiseSubElements[kXEmployeeRaiseSubElementCount] = {
    SubEndRow(),
};
// clang-format on

}  // namespace layouts
