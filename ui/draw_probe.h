// Texts the toolkit draws, reported to a host that watches the drawing (the
// stand-in simulator exports `zoltair_text_drawn` for its scripts and its
// text check); under a host without it nothing is reported.
#pragma once

#include <string>
#include <vector>

#include "core/valuetypes.h"

class XElement;

namespace drawprobe {

// One drawn text: the text given, its rows as drawn, its layer (higher
// covers lower within a window), the box of its glyphs, the place it was
// given, whether it wraps, and the element that drew it (may be null).
void TextDrawn(const std::string& text, const std::vector<std::string>& rows, int layer, float left, float bottom,
               float right, float top, const Int_RECT& place, bool wrap, const XElement* source);

}  // namespace drawprobe
