// The message boxes' tables.
// Row arguments: name, type, id, parent, page, x, y, w, h, text, style, flags,
// align, tag, decimals.
#include "ui/layouts/message_box_layout.h"

#include "core/language.h"
#include "ui/layouts/layout_rows.h"

namespace layouts {

// clang-format off
ElementDesc XMessageBoxOkElements[kXMessageBoxOkElementCount] = {
    /* 0 */ Row("messagebox", ELEM_SUBVIEW, 110, 65, 0, 0, 0, 320, 155, 0, 0, F_D, ALIGN_LEFT, "", 2),
    /* 1 */ Row("msg_title", ELEM_TEXT, 1, 110, 0, 5, 5, 310, 25, 0, 100, F_W | F_D, ALIGN_CENTER, "", 2),
    /* 2 */ Row("msg_text", ELEM_TEXT, 1, 110, 0, 5, 40, 310, 70, 0, 100, F_W | F_D, ALIGN_LEFT, "", 2),
    /* 3 */ Row("ok", ELEM_BUTTON, 1, 110, 0, 120, 115, 80, 25, TextId(106), 100, F_W | F_H, ALIGN_CENTER, "", 2),
    /* 4 */ EndRow(110),
};

ElementDesc XMessageBoxYesNoElements[kXMessageBoxYesNoElementCount] = {
    /* 0 */ Row("messagebox", ELEM_SUBVIEW, 110, 65, 0, 0, 0, 320, 155, 0, 0, F_D, ALIGN_LEFT, "", 2),
    /* 1 */ Row("msg_title", ELEM_TEXT_BOLD, 1, 110, 0, 5, 5, 310, 25, 0, 100, F_W | F_D, ALIGN_CENTER, "", 2),
    /* 2 */ Row("msg_text", ELEM_TEXT, 1, 110, 0, 5, 30, 310, 70, 0, 100, F_W | F_D, ALIGN_LEFT, "", 2),
    /* 3 */ Row("ja", ELEM_BUTTON, 1, 110, 0, 78, 115, 80, 25, TextId(104), 100, F_H, ALIGN_CENTER, "", 2),
    /* 4 */ Row("nein", ELEM_BUTTON, 1, 110, 0, 162, 115, 80, 25, TextId(105), 100, F_H, ALIGN_CENTER, "", 2),
    /* 5 */ EndRow(110, ALIGN_LEFT, 0),
};

// clang-format on

}  // namespace layouts
