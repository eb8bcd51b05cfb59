// The element table of XPatchnotesWindow, records in creation order.
// Row arguments: name, type, id, parent, page, x, y, w, h, text, style,
// flags, align, tag, decimals.
#include "ui/layouts/patchnotes_window_layout.h"

#include "core/language.h"
#include "ui/layouts/layout_rows.h"

namespace layouts {

// clang-format off
ElementDesc XPatchnotesWindowElements[kXPatchnotesWindowElementCount] = {
    /* 0 */ Row("patchnots", ELEM_MEMO, 2, 0, 0, 0, 5, 100, 530, 0, 0, F_W | F_H | F_B, ALIGN_CENTER, "", 2),
    /* 1 */ Row("info", ELEM_TEXT, 2, 0, 0, 5, 556, 520, 30, TextId(1242), 0, F_W | F_H, ALIGN_LEFT, "", 2),
    /* 2 */ Row("forum", ELEM_EDIT, 2, 0, 0, 50, 656, 450, 30, TextId(907), 0, F_H, ALIGN_LEFT, "", 2),
    /* 3 */ Row("open_forum", ELEM_BUTTON, 3, 0, 0, 505, 656, 30, 30, 0, 0, F_H, ALIGN_CENTER, "", 2),
    /* 4 */ EndRow(Row("", ELEM_UNDEF, 0, 0, 0, 80, 0, 0, 0, 0, 0, F_NONE, ALIGN_LEFT, "", 2)),
};
// clang-format on

}  // namespace layouts
