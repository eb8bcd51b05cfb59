// The element table and its empty sub-element table of XFileDlg, records in
// creation order.
// Row arguments: name, type, id, parent, page, x, y, w, h, text, style,
// flags, align, tag, decimals.
#include "ui/layouts/file_dlg_layout.h"

#include "core/language.h"
#include "ui/layouts/layout_rows.h"

namespace layouts {

// clang-format off
ElementDesc XFileDlgElements[kXFileDlgElementCount] = {
    /* 0 */ Row("messagebox", ELEM_SUBVIEW, 950, 65, 0, 0, 0, 450, 500, 0, 0, F_D, ALIGN_LEFT, "", 2),
    /* 1 */ Row("file_info", ELEM_TEXT, 1, 950, 0, 0, 15, 130, 25, 0, 100, F_W, ALIGN_CENTER, "", 2),
    /* 2 */ Row("path_back", ELEM_BUTTON, 3, 950, 0, 0, 50, 25, 25, 0, 0, F_NONE, ALIGN_CENTER, "", 2),
    /* 3 */ Row("file_path", ELEM_EDIT, 1, 950, 0, 30, 50, 130, 25, 0, 100, F_W, ALIGN_LEFT, "", 2),
    /* 4 */ Row("new", ELEM_BUTTON, 3, 950, 0, 340, 5, 45, 43, TextId(1331), 0, F_NONE, ALIGN_CENTER, "", 2),
    /* 5 */ Row("ok", ELEM_BUTTON, 3, 950, 0, 385, 5, 45, 43, TextId(106), 0, F_W, ALIGN_CENTER, "", 2),
    /* 6 */ Row("file_list", ELEM_LIST, 2, 950, 0, 0, 80, 150, 425, 0, 100, F_W | F_H, ALIGN_LEFT, "", 2),
    /* 7 */ EndRow(),
};

const SubElementDesc XFileDlgSubElements[kXFileDlgSubElementCount] = {
    SubEndRow(),
};
// clang-format on

}  // namespace layouts
