// The combo drop-down's record.
// Row arguments: name, type, id, parent, page, x, y, w, h, text, style, flags,
// align, tag, decimals.
#include "ui/layouts/combo_list_layout.h"

#include "core/language.h"
#include "ui/layouts/layout_rows.h"

namespace layouts {

// clang-format off
ElementDesc XComboListElements[kXComboListElementCount] = {
    /* 0 */ EndRow(110, ALIGN_LEFT, 0),
};

// clang-format on

}  // namespace layouts
