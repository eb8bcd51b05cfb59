// Text and clock helpers shared by the tablet's displays.
#pragma once

#include <cstdint>

#include "core/clock.h"
#include "core/datacont.h"
#include "core/xstring.h"
#include "views/dialogs/dialog_texts.h"

namespace tablet_text {

// text with every tag replaced by by.
inline XString Replaced(XString text, const XString& tag, const XString& by) {
    dialogs::ReplaceAll(text, tag, by);
    return text;
}

// v as a number text with the given decimals.
inline XString Number(double v, int decimals) { return DataCont(v).GetText(decimals); }

// Seconds on the steady clock since the time point ns.
inline double SecondsSince(int64_t ns) { return static_cast<double>(zclock::SteadyNs() - ns) / 1e9; }

}  // namespace tablet_text
