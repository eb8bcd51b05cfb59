// The mission result dialog (XMissionResultView): its frame 950 with the
// airports, the page caption, rating, level bar and page buttons; and the
// settlement lines its last page shows.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/valuetypes.h"
#include "core/xstring.h"
#include "ui/element_desc.h"

namespace layouts {

inline constexpr std::size_t kXMissionResultViewElementCount = 9;
inline constexpr std::size_t kXMissionResultViewSubElementCount = 6;

// Writable: creating a window sets the text id of its standard buttons to 0.
extern ElementDesc XMissionResultViewElements[kXMissionResultViewElementCount];
extern const SubElementDesc XMissionResultViewSubElements[kXMissionResultViewSubElementCount];

// One line of the settlement statement on the result dialog's last page.
// The first four fields are the table's; the rest are filled by the result
// view at run time.
struct ResultSettlementLine {
    const char* name = nullptr;  // result column shown; "empty_line": a separator; null: the end
    uint32_t textId = 0;         // label text; 0 for separators
    Int_COLOR color;             // colour of the value text
    bool info = false;           // the value is a quantity: plain text whatever its sign
    XString label;
    int32_t labelLength = 0;
    int32_t revealedLength = 0;
    int32_t labelWidth = 0;
    XString valueText;
    XString spare;
};

// 27 lines and the terminator.
inline constexpr std::size_t kResultSettlementLineCount = 28;
// One shared working table: the result view fills its run-time fields in place.
extern ResultSettlementLine ResultSettlementLines[kResultSettlementLineCount];
// Puts every line back as loaded: initial colours, run-time fields empty.
void ResetResultSettlementLines();

}  // namespace layouts
