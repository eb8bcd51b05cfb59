// The element table and its empty sub-element table of XTutorialInfo, records
// in creation order.
// Row arguments: name, type, id, parent, page, x, y, w, h, text, style,
// flags, align, tag, decimals.
#include "ui/layouts/tutorial_info_layout.h"

#include "core/language.h"
#include "ui/layouts/layout_rows.h"

namespace layouts {

// clang-format off
ElementDesc XTutorialInfoElements[kXTutorialInfoElementCount] = {
    /* 0 */ Row("messagebox", ELEM_SUBVIEW, 950, 65, 0, 0, 0, 480, 480, 0, 0, F_D, ALIGN_LEFT, "", 2),
    /* 1 */ Row("kivra_bl_picture", ELEM_PICTURE, 1, 950, 0, 0, 5, 150, 150, 0, 100, F_NONE, ALIGN_LEFT, "", 2),
    /* 2 */ Row("kivra_picture", ELEM_PICTURE, 1, 950, 0, 18, 15, 120, 115, 0, 100, F_NONE, ALIGN_LEFT, "", 2),
    /* 3 */ Row("airplane_info", ELEM_TEXT, 2, 950, 0, 170, 30, 150, 150, 0, 100, F_W, ALIGN_LEFT, "", 2),
    /* 4 */ Row("ok", ELEM_BUTTON, 12, 950, 0, 70, 400, 80, 30, TextId(106), 0, F_W | F_H, ALIGN_CENTER, "", 2),
    /* 5 */ EndRow(),
};

const SubElementDesc XTutorialInfoSubElements[kXTutorialInfoSubElementCount] = {
    SubEndRow(),
};
// clang-format on

}  // namespace layouts
