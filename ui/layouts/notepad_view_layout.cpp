// The notepad's element table and its sub-element table, which holds only its
// terminator.
// Row arguments: name, type, id, parent, page, x, y, w, h, text, style,
// flags, align, tag, decimals.
#include "ui/layouts/notepad_view_layout.h"

#include "core/language.h"
#include "ui/layouts/layout_rows.h"

namespace layouts {

// clang-format off
ElementDesc XNotepadViewElements[kXNotepadViewElementCount] = {
    /* 0 */ Row("file_name", ELEM_EDIT, 3, 0, 0, 45, 5, 300, 25, TextId(1187), 0, F_NONE, ALIGN_LEFT, "", 2),
    /* 1 */ Row("load_file", ELEM_BUTTON, 1, 0, 0, 350, 5, 65, 25, TextId(1188), 0, F_NONE, ALIGN_CENTER, "", 2),
    /* 2 */ Row("save_file", ELEM_BUTTON, 2, 0, 0, 420, 5, 65, 25, TextId(189), 0, F_NONE, ALIGN_CENTER, "", 2),
    /* 3 */ Row("font_size", ELEM_COMBO, 60, 0, 0, 488, 5, 52, 25, 0, 0, F_NONE, ALIGN_LEFT, "", 2),
    /* 4 */ Row("transparency", ELEM_SLIDER, 3, 0, 0, 350, 33, 190, 25, 0, 0, F_NONE, ALIGN_CENTER, "", 2),
    /* 5 */ Row("text_color", ELEM_COMBO, 61, 0, 0, 45, 33, 150, 25, 0, 0, F_NONE, ALIGN_LEFT, "", 2),
    /* 6 */ Row("memo_auto_align", ELEM_CHECKBUTT, 2, 0, 0, 300, 38, 80, 25, TextId(1370), 0, F_NONE, ALIGN_LEFT, "", 2),
    /* 7 */ Row("memo", ELEM_EDIT_MEMO, 4, 0, 0, 0, 62, 660, 395, 0, 0, F_W | F_H | F_B, ALIGN_CENTER, "", 2),
    /* 8 */ EndRow(950),
};

const SubElementDesc XNotepadViewSubElements[kXNotepadViewSubElementCount] = {
    /* 0 */ SubEndRow(),
};
// clang-format on

}  // namespace layouts
