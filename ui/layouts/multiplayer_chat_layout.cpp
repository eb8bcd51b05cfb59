// The chat window's element table and its sub-element table.
// Row arguments: name, type, id, parent, page, x, y, w, h, text, style,
// flags, align, tag, decimals.
// Sub-element rows: owner, index, text, field, tag, align.
#include "ui/layouts/multiplayer_chat_layout.h"

#include "core/language.h"
#include "ui/layouts/layout_rows.h"

namespace layouts {

// clang-format off
ElementDesc XMultiplayerChatElements[kXMultiplayerChatElementCount] = {
    /* 0 */ Row("multi_chat_tab", ELEM_TAB, 100, 0, 1, 0, 0, 0, 0, 0, 0, F_W | F_H | F_K | F_D, ALIGN_LEFT, "", 2),
    /* 1 */ Row("chat_memo", ELEM_CHAT_MEMO, 20, 10, 1, 0, 5, 660, 145, 0, 0, F_W | F_H | F_B | F_D, ALIGN_CENTER, "", 2),
    /* 2 */ Row("edit_memo", ELEM_EDIT_MEMO, 30, 10, 1, 0, 155, 575, 70, 0, 0, F_B, ALIGN_CENTER, "", 2),
    /* 3 */ Row("send_msg", ELEM_BUTTON, 40, 10, 1, 625, 158, 50, 65, TextId(1365), 0, F_W | F_H, ALIGN_CENTER, "", 2),
    /* 4 */ Row("multi_chat_subview", ELEM_SUBVIEW, 10, 100, 1, 0, 0, 400, 600, 0, 0, F_W | F_H | F_K | F_D, ALIGN_LEFT, "", 2),
    /* 5 */ Row("font_size", ELEM_COMBO, 100, 100, 3, 120, 5, 52, 25, TextId(1179), 0, F_NONE, ALIGN_LEFT, "", 2),
    /* 6 */ Row("transparency", ELEM_SLIDER, 110, 100, 3, 120, 35, 190, 25, TextId(1367), 0, F_NONE, ALIGN_CENTER, "", 2),
    /* 7 */ Row("text_color", ELEM_COMBO, 120, 100, 3, 120, 65, 150, 25, TextId(1366), 0, F_NONE, ALIGN_LEFT, "", 2),
    /* 8 */ Row("text_usr_color", ELEM_COMBO, 130, 100, 3, 120, 95, 150, 25, TextId(1368), 0, F_NONE, ALIGN_LEFT, "", 2),
    /* 9 */ Row("text_my_color", ELEM_COMBO, 130, 100, 3, 120, 125, 150, 25, TextId(1369), 0, F_NONE, ALIGN_LEFT, "", 2),
    /* 10 */ EndRow(),
};

const SubElementDesc XMultiplayerChatSubElements[kXMultiplayerChatSubElementCount] = {
    /* 0 */ SubRow(100, 1, TextId(1363), "", "", ALIGN_CENTER),
    /* 1 */ SubRow(100, 3, TextId(630), "", "", ALIGN_CENTER),
    /* 2 */ SubEndRow(),
};
// clang-format on

}  // namespace layouts
