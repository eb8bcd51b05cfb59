// The element table of XOfferEmployeesView, records in creation order.
// Row arguments: name, type, id, parent, page, x, y, w, h, text, style,
// flags, align, tag, decimals.
#include "ui/layouts/offer_employees_view_layout.h"

#include "core/language.h"
#include "ui/layouts/layout_rows.h"

namespace layouts {

// clang-format off
ElementDesc XOfferEmployeesViewElements[kXOfferEmployeesViewElementCount] = {
    /* 0 */ Row("messagebox", ELEM_SUBVIEW, 950, 65, 0, 0, 0, 650, 500, 0, 0, F_D, ALIGN_LEFT, "", 2),
    /* 1 */ Row("", ELEM_GROUPBOX, 3, 950, 0, 0, 15, 300, 20, TextId(514), 0, F_W | F_D, ALIGN_LEFT, "", 2),
    /* 2 */ Row("org_salary_per_h", ELEM_EDIT, 1, 950, 0, 100, 40, 100, 25, TextId(513), 0, F_K, ALIGN_LEFT, "", 2),
    /* 3 */ Row("salary_per_h", ELEM_EDIT, 1, 950, 0, 100, 70, 100, 25, TextId(519), 0, F_K, ALIGN_LEFT, "", 2),
    /* 4 */ Row("offer_ok", ELEM_BUTTON, 2, 950, 0, 580, 40, 70, 65, TextId(518), 0, F_W, ALIGN_CENTER, "", 2),
    /* 5 */ Row("check_info", ELEM_TEXT, 1, 950, 0, 5, 150, 300, 30, 0, 0, F_NONE, ALIGN_LEFT, "", 2),
    /* 6 */ Row("check_result", ELEM_TEXT, 1, 950, 0, 5, 150, 300, 30, 0, 0, F_NONE, ALIGN_LEFT, "", 2),
    /* 7 */ EndRow(950),
};
// clang-format on

}  // namespace layouts
