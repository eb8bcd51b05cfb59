// The map contract pop-up's tables.
// Row arguments: name, type, id, parent, page, x, y, w, h, text, style, flags,
// align, tag, decimals.
#include "ui/layouts/map_contr_view_layout.h"

#include "core/language.h"
#include "ui/layouts/layout_rows.h"

namespace layouts {

// clang-format off
ElementDesc XMapContrViewElements[kXMapContrViewElementCount] = {
    /* 0 */ Row("map_contr_view", ELEM_SUBVIEW, 110, 65, 0, 0, 0, 310, 360, 0, 0, F_D, ALIGN_LEFT, "", 2),
    /* 1 */ Row("icao_from", ELEM_EDIT, 78, 110, 0, 40, 2, 65, 25, TextId(53), 0, F_NONE, ALIGN_LEFT, "", 2),
    /* 2 */ Row("icao_to", ELEM_EDIT, 79, 110, 0, 160, 2, 65, 25, TextId(50), 0, F_NONE, ALIGN_LEFT, "", 2),
    /* 3 */ Row("switch_direction", ELEM_BUTTON, 81, 110, 0, 230, 2, 70, 25, TextId(703), 0, F_NONE, ALIGN_CENTER, "", 2),
    // 250 high: the list ends above the queue button on the pop-up's bottom edge.
    /* 4 */ Row("contract_list", ELEM_MULTI_LIST, 80, 110, 0, 0, 30, 303, 250, 0, 0, F_NONE, ALIGN_LEFT, "", 2),
    /* 5 */ Row("queue_mission", ELEM_BUTTON, 81, 110, 0, 0, 30, 310, 40, TextId(112), 0, F_W | F_H, ALIGN_CENTER, "", 2),
    /* 6 */ EndRow(),
};

const SubElementDesc XMapContrViewSubElements[kXMapContrViewSubElementCount] = {
    SubRow(80, 1, TextId(21), "mission_icon", "", ALIGN_LEFT),
    SubRow(80, 2, TextId(693), "mission_info", "", ALIGN_LEFT),
    SubRow(80, 3, TextId(111), "amount", "[waeh]", ALIGN_RIGHT),
    SubRow(80, 6, TextId(25), "passangers", "", ALIGN_RIGHT),
    SubRow(80, 7, TextId(330), "payload", "[weight_kg]", ALIGN_RIGHT),
    SubEndRow(),
};

// clang-format on

}  // namespace layouts
