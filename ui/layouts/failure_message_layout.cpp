// The element table of XFailureMessage, records in creation order.
// Row arguments: name, type, id, parent, page, x, y, w, h, text, style,
// flags, align, tag, decimals.
#include "ui/layouts/failure_message_layout.h"

#include "ui/layouts/layout_rows.h"

namespace layouts {

// clang-format off
ElementDesc XFailureMessageElements[kXFailureMessageElementCount] = {
    /* 0 */ Row("text_elem", ELEM_TEXT, 1, 0, 1, 0, 0, 80, 25, 0, 100, F_W, ALIGN_LEFT, "", 2),
    /* 1 */ Row("text_elem2", ELEM_TEXT, 1, 0, 1, 0, 25, 80, 25, 0, 100, F_W, ALIGN_LEFT, "", 2),
    /* 2 */ EndRow(),
};
// clang-format on

}  // namespace layouts
