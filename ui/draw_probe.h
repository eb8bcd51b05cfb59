// Texts the toolkit draws, reported to a host that watches the drawing (the
// stand-in simulator exports `zoltair_text_drawn` for its scripts); under a
// host without it nothing is reported.
#pragma once

#include <string>

namespace drawprobe {

// One drawn text: its layer (higher covers lower within a window) and the
// box of its glyphs in drawing coordinates.
void TextDrawn(const std::string& text, int layer, float left, float bottom, float right, float top);

}  // namespace drawprobe
