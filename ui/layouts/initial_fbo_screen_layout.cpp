// The element table of XInitialFBOScreen, records in creation order.
// Row arguments: name, type, id, parent, page, x, y, w, h, text, style,
// flags, align, tag, decimals.
#include "ui/layouts/initial_fbo_screen_layout.h"

#include "core/language.h"
#include "ui/layouts/layout_rows.h"

namespace layouts {

// clang-format off
ElementDesc XInitialFBOScreenElements[kXInitialFBOScreenElementCount] = {
    /* 0 */ Row("fbo_info", ELEM_TEXT, 1, 0, 0, 0, 5, 80, 40, TextId(136), 100, F_W, ALIGN_LEFT, "", 2),
    /* 1 */ Row("fbo_icao", ELEM_EDIT, 2, 0, 0, 150, 250, 100, 25, TextId(137), 0, F_NONE, ALIGN_LEFT, "", 2),
    /* 2 */ Row("set_ct_iao", ELEM_BUTTON, 3, 0, 0, 255, 250, 50, 25, 0, 0, F_NONE, ALIGN_CENTER, "", 2),
    /* 3 */ Row("account_info", ELEM_TEXT, 1, 0, 0, 0, 280, 80, 40, TextId(317), 100, F_W, ALIGN_LEFT, "", 2),
    /* 4 */ Row("company_name", ELEM_EDIT, 2, 0, 0, 0, 310, 100, 25, 0, 0, F_W, ALIGN_LEFT, "", 2),
    /* 5 */ Row("set_fbo", ELEM_BUTTON, 3, 0, 0, 180, 340, 80, 25, TextId(209), 0, F_W | F_H, ALIGN_CENTER, "", 2),
    /* 6 */ Row("tips", ELEM_TEXT, 1, 0, 0, 0, 280, 80, 40, 0, 100, F_W, ALIGN_CENTER, "", 2),
    /* 7 */ Row("load_bar", ELEM_LOAD, 2, 0, 0, 0, 0, 80, 20, 0, 180, F_W | F_H, ALIGN_LEFT, "", 2),
    /* 8 */ EndRow(),
};
// clang-format on

}  // namespace layouts
