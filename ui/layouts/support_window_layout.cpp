// The support window's element table.
// Row arguments: name, type, id, parent, page, x, y, w, h, text, style,
// flags, align, tag, decimals.
#include "ui/layouts/support_window_layout.h"

#include "core/language.h"
#include "ui/layouts/layout_rows.h"

namespace layouts {

// clang-format off
ElementDesc XSupportWindowElements[kXSupportWindowElementCount] = {
    /* 0 */ Row("cpy_paste_info", ELEM_TEXT, 2, 0, 0, 0, 10, 100, 30, TextId(552), 0, F_W | F_H, ALIGN_CENTER, "", 2),
    /* 1 */ Row("", ELEM_GROUPBOX, 2, 0, 0, 5, 40, 100, 300, TextId(1208), 0, F_W | F_D, ALIGN_LEFT, "", 2),
    // The seven edit fields stand at x 100, not 85: their captions, drawn
    // left of each field, need the room ("Social media" ran into its field).
    /* 2 */ Row("path_db", ELEM_EDIT, 2, 0, 0, 100, 70, 100, 30, TextId(1209), 0, F_W, ALIGN_LEFT, "", 2),
    /* 3 */ Row("path_obj", ELEM_EDIT, 2, 0, 0, 100, 100, 100, 30, TextId(1210), 0, F_W, ALIGN_LEFT, "", 2),
    /* 4 */ Row("path_msk", ELEM_EDIT, 2, 0, 0, 100, 130, 100, 30, TextId(1211), 0, F_W, ALIGN_LEFT, "", 2),
    /* 5 */ Row("", ELEM_GROUPBOX, 2, 0, 0, 5, 240, 100, 300, TextId(1212), 0, F_W | F_D, ALIGN_LEFT, "", 2),
    /* 6 */ Row("email", ELEM_EDIT, 2, 0, 0, 100, 270, 100, 30, TextId(548), 0, F_W, ALIGN_LEFT, "", 2),
    /* 7 */ Row("homepage", ELEM_EDIT, 1, 0, 0, 100, 302, 80, 30, TextId(550), 100, F_W, ALIGN_LEFT, "", 2),
    /* 8 */ Row("facebook", ELEM_EDIT, 2, 0, 0, 100, 334, 100, 30, TextId(549), 0, F_W, ALIGN_LEFT, "", 2),
    /* 9 */ Row("forum", ELEM_EDIT, 2, 0, 0, 100, 366, 100, 30, TextId(907), 0, F_W, ALIGN_LEFT, "", 2),
    /* 10 */ EndRow(Row("", ELEM_UNDEF, 0, 0, 0, 85, 0, 0, 0, 0, 0, F_NONE, ALIGN_LEFT, "", 2)),
};
// clang-format on

}  // namespace layouts
