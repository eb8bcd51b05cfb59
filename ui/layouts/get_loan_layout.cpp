// The element table and sub-element table of XGetLoan, records in creation
// order.
// Row arguments: name, type, id, parent, page, x, y, w, h, text, style,
// flags, align, tag, decimals.
// Sub-element rows: owner, index, text, field, tag, align.
#include "ui/layouts/get_loan_layout.h"

#include "core/language.h"
#include "ui/layouts/layout_rows.h"

namespace layouts {

// clang-format off
ElementDesc XGetLoanElements[kXGetLoanElementCount] = {
    /* 0 */ Row("messagebox", ELEM_SUBVIEW, 950, 65, 0, 0, 5, 800, 600, 0, 0, F_D, ALIGN_LEFT, "", 2),
    /* 1 */ Row("loan_info", ELEM_TEXT, 4, 950, 0, 20, 20, 400, 25, 0, 0, F_K, ALIGN_LEFT, "", 2),
    /* 2 */ Row("accept_loan", ELEM_BUTTON, 2, 950, 0, 690, 5, 70, 65, TextId(1382), 0, F_W, ALIGN_CENTER, "", 2),
    /* 3 */ Row("loan_list", ELEM_LIST, 1, 950, 0, 0, 90, 770, 555, 0, 0, F_H, ALIGN_LEFT, "", 2),
    /* 4 */ EndRow(950),
};

const SubElementDesc XGetLoanSubElements[kXGetLoanSubElementCount] = {
    SubRow(1, 1, TextId(1372), "loan_name", "", ALIGN_LEFT),
    SubRow(1, 4, TextId(1374), "amount_sum", "[waeh]", ALIGN_RIGHT),
    SubRow(1, 4, TextId(1373), "interest_rate", "", ALIGN_RIGHT),
    SubRow(1, 9, TextId(1385), "cost_perc", "", ALIGN_RIGHT),
    SubRow(1, 9, TextId(1384), "outstanding", "[waeh]", ALIGN_RIGHT),
    SubRow(1, 9, TextId(1377), "rates", "", ALIGN_RIGHT),
    SubRow(1, 9, TextId(1376), "amount", "[waeh]", ALIGN_RIGHT),
    SubEndRow(),
};
// clang-format on

}  // namespace layouts
