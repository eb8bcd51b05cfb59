// The element table and sub-element table of XInitialLoadScreen, records in
// creation order.
// Row arguments: name, type, id, parent, page, x, y, w, h, text, style,
// flags, align, tag, decimals.
// Sub-element rows: owner, index, text, field, tag, align.
#include "ui/layouts/initial_load_screen_layout.h"

#include "core/language.h"
#include "ui/layouts/layout_rows.h"

namespace layouts {

// clang-format off
ElementDesc XInitialLoadScreenElements[kXInitialLoadScreenElementCount] = {
    /* 0 */ Row("welcome", ELEM_TEXT, 1, 0, 0, 0, 0, 80, 200, TextId(117), 100, F_W, ALIGN_LEFT, "", 2),
    /* 1 */ Row("continent_info", ELEM_TEXT, 2, 0, 0, 0, 260, 80, 80, TextId(118), 100, F_W, ALIGN_LEFT, "", 2),
    /* 2 */ Row("tips", ELEM_TEXT, 1, 0, 0, 0, 250, 80, 40, 0, 100, F_W, ALIGN_CENTER, "", 2),
    /* 3 */ Row("load_bar", ELEM_LOAD, 2, 0, 0, 0, 0, 80, 20, 0, 100, F_W | F_H, ALIGN_LEFT, "", 2),
    // x 75: the combo's caption, drawn left of it, needs the room.
    /* 4 */ Row("continent_id", ELEM_COMBO, 100, 0, 0, 75, 0, 215, 25, TextId(119), 0, F_H, ALIGN_LEFT, "", 2),
    /* 5 */ Row("start_loading", ELEM_BUTTON, 7, 0, 0, 290, 370, 80, 25, TextId(208), 0, F_W | F_H, ALIGN_CENTER, "", 2),
    /* 6 */ EndRow(),
};

const SubElementDesc XInitialLoadScreenSubElements[kXInitialLoadScreenSubElementCount] = {
    SubRow(101, 1, TextId(125), "country_kz", "", ALIGN_CENTER),
    SubRow(101, 2, TextId(124), "country_bez", "", ALIGN_LEFT),
    SubEndRow(),
};
// clang-format on

}  // namespace layouts
