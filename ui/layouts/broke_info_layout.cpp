// The element table and its empty sub-element table of XBrokeInfo, records in
// creation order.
// Row arguments: name, type, id, parent, page, x, y, w, h, text, style,
// flags, align, tag, decimals.
#include "ui/layouts/broke_info_layout.h"

#include "core/language.h"
#include "ui/layouts/layout_rows.h"

namespace layouts {

// clang-format off
ElementDesc XBrokeInfoElements[kXBrokeInfoElementCount] = {
    /* 0 */ Row("messagebox", ELEM_SUBVIEW, 950, 65, 0, 0, 0, 480, 400, 0, 0, F_D, ALIGN_LEFT, "", 2),
    /* 1 */ Row("kivra_bl_picture", ELEM_PICTURE, 1, 950, 0, 0, 5, 150, 150, 0, 100, F_NONE, ALIGN_LEFT, "", 2),
    /* 2 */ Row("kivra_picture", ELEM_PICTURE, 1, 950, 0, 18, 15, 120, 115, 0, 100, F_NONE, ALIGN_LEFT, "", 2),
    /* 3 */ Row("airplane_info", ELEM_TEXT, 2, 950, 0, 170, 30, 150, 150, 0, 100, F_W, ALIGN_LEFT, "", 2),
    /* 4 */ Row("ok", ELEM_BUTTON, 11, 950, 0, 0, 400, 80, 65, TextId(1321), 0, F_H, ALIGN_CENTER, "", 2),
    /* 5 */ Row("ap_info", ELEM_TEXT, 14, 950, 0, 95, 300, 280, 45, 0, 0, F_H, ALIGN_LEFT, "", 2),
    /* 6 */ Row("decline", ELEM_BUTTON, 12, 950, 0, 70, 400, 80, 65, TextId(1322), 0, F_W | F_H, ALIGN_CENTER, "", 2),
    /* 7 */ EndRow(),
};

const SubElementDesc XBrokeInfoSubElements[kXBrokeInfoSubElementCount] = {
    SubEndRow(),
};
// clang-format on

}  // namespace layouts
