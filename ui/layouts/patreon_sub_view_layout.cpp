// The element table and its empty sub-element table of XPatreonSubView,
// records in creation order.
// Row arguments: name, type, id, parent, page, x, y, w, h, text, style,
// flags, align, tag, decimals.
#include "ui/layouts/patreon_sub_view_layout.h"

#include "core/language.h"
#include "ui/layouts/layout_rows.h"

namespace layouts {

// clang-format off
ElementDesc XPatreonSubViewElements[kXPatreonSubViewElementCount] = {
    /* 0 */ Row("messagebox", ELEM_SUBVIEW, 950, 65, 0, 0, 0, 530, 600, 0, 0, F_D, ALIGN_LEFT, "", 2),
    /* 1 */ Row("paypal_logo", ELEM_PICTURE, 2, 950, 0, 0, 345, 400, 75, 0, 0, F_W, ALIGN_LEFT, "", 2),
    /* 2 */ Row("paypal_info", ELEM_TEXT, 2, 950, 0, 0, 435, 100, 30, 0, 0, F_W | F_H, ALIGN_CENTER, "", 20),
    /* 3 */ Row("paypal_url", ELEM_EDIT, 1, 950, 0, 5, 485, 350, 35, 0, 0, F_NONE, ALIGN_LEFT, "", 2),
    /* 4 */ Row("paypal_link", ELEM_BUTTON, 5, 950, 0, 365, 485, 150, 35, TextId(1401), 0, F_W, ALIGN_CENTER, "", 2),
    /* 5 */ EndRow(950),
};

const SubElementDesc XPatreonSubViewSubElements[kXPatreonSubViewSubElementCount] = {
    SubEndRow(),
};
// clang-format on

}  // namespace layouts
