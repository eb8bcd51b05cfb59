// The element table and its empty sub-element table of XNewVersionInfo,
// records in creation order.
// Row arguments: name, type, id, parent, page, x, y, w, h, text, style,
// flags, align, tag, decimals.
#include "ui/layouts/new_version_info_layout.h"

#include "core/language.h"
#include "ui/layouts/layout_rows.h"

namespace layouts {

// clang-format off
ElementDesc XNewVersionInfoElements[kXNewVersionInfoElementCount] = {
    /* 0 */ Row("messagebox", ELEM_SUBVIEW, 950, 65, 0, 0, 0, 550, 270, 0, 0, F_D, ALIGN_LEFT, "", 2),
    /* 1 */ Row("version_text", ELEM_TEXT, 2, 950, 0, 5, 15, 150, 100, 0, 100, F_W, ALIGN_LEFT, "", 2),
    /* 2 */ Row("verion_link", ELEM_EDIT, 2, 950, 0, 5, 100, 150, 25, 0, 100, F_W, ALIGN_LEFT, "", 2),
    /* 3 */ Row("patch_notes", ELEM_BUTTON, 5, 950, 0, 5, 130, 130, 25, TextId(910), 100, F_H, ALIGN_CENTER, "", 2),
    /* 4 */ Row("copy_link", ELEM_BUTTON, 5, 950, 0, 250, 160, 130, 25, TextId(897), 0, F_H, ALIGN_CENTER, "", 2),
    /* 5 */ Row("browser_link", ELEM_BUTTON, 5, 950, 0, 340, 160, 130, 25, TextId(896), 0, F_W | F_H, ALIGN_CENTER, "", 2),
    /* 6 */ EndRow(950),
};

const SubElementDesc XNewVersionInfoSubElements[kXNewVersionInfoSubElementCount] = {
    SubEndRow(),
};
// clang-format on

}  // namespace layouts
