// Small helpers the aircraft pages share.
#pragma once

#include <cstdint>

#include "core/datacont.h"
#include "core/language.h"
#include "ui/colors.h"
#include "ui/element_desc.h"

namespace airplane_pages {

// The answer "load it" is asked with this box id.
constexpr int kLoadQuestion = 50;

inline uint32_t UIntOf(const DataCont& v) { return static_cast<uint32_t>(v.ConvertTo(DC_INT).GetInt()); }
inline int32_t IntOf(const DataCont& v) { return v.ConvertTo(DC_INT).GetInt(); }
// A lone NUL counts as empty.
inline bool IsEmptyText(const XString& s) { return s.empty() || (s.size() == 1 && s[0] == '\0'); }

// A text item of a combo in the theme's button colours.
inline ComboRow TextItem(int value, int textId) {
    ComboRow r;
    r.value = value;
    r.kind = 20;
    r.text = textId ? global_get_text(textId) : XString();
    r.back = GetColorButtonBack();
    r.textColor = GetColorButtonText();
    return r;
}

}  // namespace airplane_pages
