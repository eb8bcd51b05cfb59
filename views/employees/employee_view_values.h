// Small helpers the employee windows share: a cell or element value as a
// number whatever type it came in, the empty test of a filter text, a
// bound condition and a combo item.
#pragma once

#include <cstdint>

#include "core/datacont.h"
#include "core/xstring.h"
#include "ui/binding.h"
#include "ui/colors.h"
#include "ui/element_desc.h"

namespace empl_view {

// An id: 0 for a missing, null or non-positive value.
inline uint32_t UIntOf(const DataCont& v) {
    if (v.GetType() == DC_UNDEFINED || v.IsNull()) return 0;
    const double d = ValueToDouble(v);
    return d > 0.0 ? static_cast<uint32_t>(d) : 0u;
}

inline int IntOf(const DataCont& v) {
    if (v.GetType() == DC_UNDEFINED || v.IsNull()) return 0;
    return static_cast<int>(ValueToDouble(v));
}

// A filter text that is empty or holds a lone NUL.
inline bool EmptyFilter(const XString& s) { return s.empty() || (s.size() == 1 && s[0] == '\0'); }

// Appends one bound condition to a WHERE text (with its keyword); a filter
// text that holds only a NUL is dropped first.
inline void AppendCondition(XString& where, const char* condition) {
    if (EmptyFilter(where))
        where = "WHERE ";
    else
        where += " AND ";
    where += condition;
}

// A combo item in the theme's button colours.
inline ComboRow ComboItem(uint32_t elementId, int value, const XString& text, uint32_t kind = 0) {
    ComboRow row;
    row.elementId = elementId;
    row.value = value;
    row.kind = kind;
    row.text = text;
    row.back = GetColorButtonBack();
    row.textColor = GetColorButtonText();
    return row;
}

}  // namespace empl_view
