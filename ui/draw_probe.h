// Texts the toolkit draws and pictures it asks for, reported to a host that
// watches the drawing (the stand-in simulator exports `zoltair_text_drawn`
// and `zoltair_picture_asked` for its scripts and its text and picture
// checks); under a host without them nothing is reported.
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

// A picture file asked for (each attempt to load it), and whether a picture
// the toolkit can load lies at the path.
void PictureAsked(const std::string& path, bool found);

}  // namespace drawprobe
