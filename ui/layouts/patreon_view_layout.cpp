// The element table of XPatreonView, records in creation order.
// Row arguments: name, type, id, parent, page, x, y, w, h, text, style,
// flags, align, tag, decimals.
#include "ui/layouts/patreon_view_layout.h"

#include "core/language.h"
#include "ui/layouts/layout_rows.h"

namespace layouts {

// clang-format off
ElementDesc XPatreonViewElements[kXPatreonViewElementCount] = {
    /* 0 */ Row("paypal_logo", ELEM_PICTURE, 2, 0, 0, 0, 5, 400, 75, 0, 0, F_W, ALIGN_LEFT, "", 2),
    /* 1 */ Row("paypal_info", ELEM_TEXT, 2, 0, 0, 0, 95, 100, 30, 0, 0, F_W | F_H, ALIGN_CENTER, "", 2),
    /* 2 */ Row("paypal_url", ELEM_EDIT, 1, 0, 0, 5, 145, 350, 35, 0, 0, F_NONE, ALIGN_LEFT, "", 2),
    /* 3 */ Row("paypal_link", ELEM_BUTTON, 5, 0, 0, 365, 145, 150, 35, TextId(1401), 0, F_W, ALIGN_CENTER, "", 2),
    /* 4 */ EndRow(Row("", ELEM_UNDEF, 0, 0, 0, 85, 0, 0, 0, 0, 0, F_NONE, ALIGN_LEFT, "", 2)),
};
// clang-format on

}  // namespace layouts
