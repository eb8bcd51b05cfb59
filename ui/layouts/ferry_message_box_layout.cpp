// The element table and its empty sub-element table of XFerryMessageBox,
// records in creation order.
// Row arguments: name, type, id, parent, page, x, y, w, h, text, style,
// flags, align, tag, decimals.
#include "ui/layouts/ferry_message_box_layout.h"

#include "core/language.h"
#include "ui/layouts/layout_rows.h"

namespace layouts {

// clang-format off
ElementDesc XFerryMessageBoxElements[kXFerryMessageBoxElementCount] = {
    /* 0 */ Row("messagebox", ELEM_SUBVIEW, 950, 65, 0, 0, 0, 440, 420, 0, 0, F_D, ALIGN_LEFT, "", 2),
    /* 1 */ Row("msg_text", ELEM_TEXT, 1, 950, 0, 5, 30, 430, 70, 0, 100, F_W | F_D, ALIGN_LEFT, "", 2),
    /* 2 */ Row("ja", ELEM_BUTTON, 1, 950, 0, 138, 115, 80, 25, TextId(104), 100, F_H, ALIGN_CENTER, "", 2),
    /* 3 */ Row("nein", ELEM_BUTTON, 1, 950, 0, 217, 115, 80, 25, TextId(105), 100, F_H, ALIGN_CENTER, "", 2),
    /* 4 */ EndRow(950, ALIGN_LEFT, 0),
};

const SubElementDesc XFerryMessageBoxSubElements[kXFerryMessageBoxSubElementCount] = {
    SubEndRow(),
};
// clang-format on

}  // namespace layouts
