// The element table and its empty sub-element table of XRestoreInfo, records
// in creation order.
// Row arguments: name, type, id, parent, page, x, y, w, h, text, style,
// flags, align, tag, decimals.
#include "ui/layouts/restore_info_layout.h"

#include "core/language.h"
#include "ui/layouts/layout_rows.h"

namespace layouts {

// clang-format off
ElementDesc XRestoreInfoElements[kXRestoreInfoElementCount] = {
    /* 0 */ Row("messagebox", ELEM_SUBVIEW, 950, 65, 0, 0, 0, 650, 600, 0, 0, F_D, ALIGN_LEFT, "", 2),
    /* 1 */ Row("allow_title", ELEM_TEXT, 2, 950, 0, 0, 5, 100, 30, TextId(1595), 0, F_W | F_H, ALIGN_CENTER, "", 14),
    // Below the title's large font: at y 20 the text's first line ran into it.
    /* 2 */ Row("allow_image", ELEM_TEXT, 2, 950, 0, 0, 40, 100, 30, TextId(1596), 0, F_W | F_H, ALIGN_LEFT, "", 2),
    // The player's answer, on the bottom edge.
    /* 3 */ Row("img_yes", ELEM_BUTTON, 3, 950, 0, 240, 600, 80, 25, TextId(104), 0, F_H, ALIGN_CENTER, "", 2),
    /* 4 */ Row("img_no", ELEM_BUTTON, 4, 950, 0, 330, 600, 80, 25, TextId(105), 0, F_H, ALIGN_CENTER, "", 2),
    /* 5 */ EndRow(950),
};

const SubElementDesc XRestoreInfoSubElements[kXRestoreInfoSubElementCount] = {
    SubEndRow(),
};
// clang-format on

}  // namespace layouts
