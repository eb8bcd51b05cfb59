// The relocation dialog's tables.
// Row arguments: name, type, id, parent, page, x, y, w, h, text, style, flags,
// align, tag, decimals.
#include "ui/layouts/relocate_aircraft_layout.h"

#include "core/language.h"
#include "ui/layouts/layout_rows.h"

namespace layouts {

// clang-format off
ElementDesc XRelocateAircraftElements[kXRelocateAircraftElementCount] = {
    /* 0 */ Row("messagebox", ELEM_SUBVIEW, 950, 65, 0, 0, 0, 500, 350, 0, 0, F_D, ALIGN_LEFT, "", 2),
    /* 1 */ Row("kivra_bl_picture", ELEM_PICTURE, 1, 950, 0, 0, 5, 150, 150, 0, 100, F_NONE, ALIGN_LEFT, "", 2),
    /* 2 */ Row("kivra_picture", ELEM_PICTURE, 1, 950, 0, 18, 15, 120, 115, 0, 100, F_NONE, ALIGN_LEFT, "", 2),
    /* 3 */ Row("shedule_text", ELEM_TEXT, 2, 950, 0, 170, 15, 150, 150, 0, 100, F_W, ALIGN_LEFT, "", 2),
    /* 4 */ Row("ignore", ELEM_BUTTON, 5, 950, 0, 310, 405, 80, 30, TextId(813), 0, F_H, ALIGN_CENTER, "", 2),
    /* 5 */ Row("shedule_teleport", ELEM_BUTTON, 5, 950, 0, 390, 405, 80, 30, TextId(677), 0, F_W | F_H, ALIGN_CENTER, "", 2),
    /* 6 */ EndRow(950),
};

const SubElementDesc XRelocateAircraftSubElements[kXRelocateAircraftSubElementCount] = {
    SubEndRow(),
};

// clang-format on

}  // namespace layouts
