// The element table and its empty sub-element table of XLevelUpView, records
// in creation order.
// Row arguments: name, type, id, parent, page, x, y, w, h, text, style,
// flags, align, tag, decimals.
#include "ui/layouts/level_up_view_layout.h"

#include "ui/layouts/layout_rows.h"

namespace layouts {

// clang-format off
ElementDesc XLevelUpViewElements[kXLevelUpViewElementCount] = {
    /* 0 */ Row("messagebox", ELEM_SUBVIEW, 950, 65, 0, 0, 0, 320, 250, 0, 0, F_D, ALIGN_LEFT, "", 2),
    /* 1 */ Row("splash_picture", ELEM_PICTURE, 1, 950, 0, 0, 25, 130, 130, 0, 100, F_NONE, ALIGN_LEFT, "", 2),
    /* 2 */ Row("lvlup_text", ELEM_TEXT, 2, 950, 0, 150, 10, 150, 150, 0, 100, F_W, ALIGN_LEFT, "", 2),
    /* 3 */ EndRow(),
};

const SubElementDesc XLevelUpViewSubElements[kXLevelUpViewSubElementCount] = {
    SubEndRow(),
};
// clang-format on

}  // namespace layouts
