// The fuel price sub-view's tables.
// Row arguments: name, type, id, parent, page, x, y, w, h, text, style, flags,
// align, tag, decimals.
#include "ui/layouts/map_fuel_info_layout.h"

#include "core/language.h"
#include "ui/layouts/layout_rows.h"

namespace layouts {

// clang-format off
ElementDesc XMapFuelInfoElements[kXMapFuelInfoElementCount] = {
    /* 0 */ Row("map_contr_view", ELEM_SUBVIEW, 110, 65, 0, 0, 0, 235, 355, 0, 0, F_D, ALIGN_LEFT, "", 2),
    /* 1 */ Row("fuel_type", ELEM_COMBO, 79, 110, 0, 0, 5, 80, 25, 0, 0, F_W | F_H, ALIGN_LEFT, "", 2),
    /* 2 */ Row("contract_list", ELEM_LIST, 80, 110, 0, 0, 35, 220, 345, 0, 0, F_H, ALIGN_LEFT, "", 2),
    /* 3 */ EndRow(),
};

const SubElementDesc XMapFuelInfoSubElements[kXMapFuelInfoSubElementCount] = {
    SubRow(80, 1, TextId(151), "icao_nr", "", ALIGN_LEFT),
    SubRow(80, 1, TextId(1451), "vol", "[weight_kg_to_t]", ALIGN_RIGHT),
    SubRow(80, 3, TextId(989), "cost", "[waeh]", ALIGN_RIGHT),
    SubRow(80, 3, TextId(1007), "fuel_update", "[only_date]", ALIGN_RIGHT),
    SubEndRow(),
};

// clang-format on

}  // namespace layouts
