// The element table of XSplashScreen, records in creation order.
// Row arguments: name, type, id, parent, page, x, y, w, h, text, style,
// flags, align, tag, decimals.
#include "ui/layouts/splash_screen_layout.h"

#include "ui/layouts/layout_rows.h"

namespace layouts {

// clang-format off
ElementDesc XSplashScreenElements[kXSplashScreenElementCount] = {
    /* 0 */ Row("text_elem", ELEM_TEXT, 1, 0, 0, 0, 0, 80, 25, 0, 100, F_W, ALIGN_LEFT, "", 2),
    /* 1 */ Row("text_elem2", ELEM_TEXT, 1, 0, 0, 0, 30, 80, 25, 0, 100, F_W, ALIGN_LEFT, "", 2),
    /* 2 */ Row("fmod_logo", ELEM_PICTURE, 2, 0, 0, 300, -100, 5, 220, 0, 100, F_W, ALIGN_LEFT, "", 2),
    /* 3 */ Row("splash_picture", ELEM_PICTURE, 2, 0, 0, 20, 70, 390, 270, 0, 100, F_NONE, ALIGN_LEFT, "", 2),
    /* 4 */ Row("tips", ELEM_TEXT, 1, 0, 0, 0, 282, 210, 40, 0, 100, F_W, ALIGN_CENTER, "", 2),
    /* 5 */ Row("load_bar", ELEM_LOAD, 2, 0, 0, 0, 0, 80, 20, 0, 100, F_W | F_H, ALIGN_LEFT, "", 2),
    /* 6 */ EndRow(),
};
// clang-format on

}  // namespace layouts
