// The element table and its empty sub-element table of XKeyboardView, records
// in creation order.
// Row arguments: name, type, id, parent, page, x, y, w, h, text, style,
// flags, align, tag, decimals.
#include "ui/layouts/keyboard_view_layout.h"

#include "core/language.h"
#include "ui/layouts/layout_rows.h"

namespace layouts {

// clang-format off
ElementDesc XKeyboardViewElements[kXKeyboardViewElementCount] = {
    /* 0 */ Row("messagebox", ELEM_SUBVIEW, 950, 65, 0, 0, 0, 795, 265, 0, 0, F_D, ALIGN_LEFT, "", 2),
    /* 1 */ Row("number_line", ELEM_KEY_BUTTON_BAR, 1, 950, 0, 50, 5, 660, 40, 0, 0, F_NONE, ALIGN_CENTER, "", 2),
    /* 2 */ Row("line_1", ELEM_KEY_BUTTON_BAR, 2, 950, 0, 59, 50, 550, 40, 0, 0, F_NONE, ALIGN_CENTER, "", 2),
    /* 3 */ Row("line_2", ELEM_KEY_BUTTON_BAR, 3, 950, 0, 79, 95, 495, 40, 0, 0, F_NONE, ALIGN_CENTER, "", 2),
    /* 4 */ Row("line_3", ELEM_KEY_BUTTON_BAR, 4, 950, 0, 99, 140, 605, 40, 0, 0, F_NONE, ALIGN_CENTER, "", 2),
    /* 5 */ Row("tab", ELEM_BIG_FONT_BUTTON, 4, 950, 0, 0, 50, 55, 40, TextId(1194), 0, F_NONE, ALIGN_CENTER, "", 2),
    /* 6 */ Row("caps", ELEM_BIG_FONT_BUTTON, 4, 950, 0, 0, 95, 75, 40, TextId(1182), 0, F_NONE, ALIGN_CENTER, "", 2),
    /* 7 */ Row("shift_l", ELEM_BIG_FONT_BUTTON, 4, 950, 0, 0, 140, 75, 40, TextId(1183), 0, F_NONE, ALIGN_CENTER, "", 2),
    /* 8 */ Row("delete", ELEM_BIG_FONT_BUTTON, 4, 950, 0, 720, 5, 65, 40, TextId(1185), 0, F_W, ALIGN_CENTER, "", 2),
    /* 9 */ Row("enter", ELEM_BIG_FONT_BUTTON, 4, 950, 0, 630, 50, 65, 85, TextId(1184), 0, F_W, ALIGN_CENTER, "", 2),
    /* 10 */ Row("shift_r", ELEM_BIG_FONT_BUTTON, 4, 950, 0, 613, 140, 65, 40, TextId(1183), 0, F_W, ALIGN_CENTER, "", 2),
    /* 11 */ Row("leer", ELEM_BIG_FONT_BUTTON, 4, 950, 0, 87, 185, 475, 40, 0, 0, F_NONE, ALIGN_CENTER, "", 2),
    /* 12 */ EndRow(950),
};

const SubElementDesc XKeyboardViewSubElements[kXKeyboardViewSubElementCount] = {
    SubEndRow(),
};
// clang-format on

}  // namespace layouts
