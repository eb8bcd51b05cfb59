// The element table and its empty sub-element table of XNewFile, records in
// creation order.
// Row arguments: name, type, id, parent, page, x, y, w, h, text, style,
// flags, align, tag, decimals.
#include "ui/layouts/new_file_layout.h"

#include "core/language.h"
#include "ui/layouts/layout_rows.h"

namespace layouts {

// clang-format off
ElementDesc XNewFileElements[kXNewFileElementCount] = {
    /* 0 */ Row("messagebox", ELEM_SUBVIEW, 950, 65, 0, 0, 0, 300, 180, 0, 0, F_D, ALIGN_LEFT, "", 2),
    /* 1 */ Row("file_name", ELEM_EDIT, 1, 950, 0, 35, 20, 212, 30, 0, 100, F_NONE, ALIGN_LEFT, "", 2),
    /* 2 */ Row("ok", ELEM_BUTTON, 3, 950, 0, 255, 5, 45, 43, TextId(106), 0, F_W | F_H, ALIGN_CENTER, "", 2),
    /* 3 */ EndRow(),
};

const SubElementDesc XNewFileSubElements[kXNewFileSubElementCount] = {
    SubEndRow(),
};
// clang-format on

}  // namespace layouts
