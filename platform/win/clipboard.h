// The clipboard: one text, held in the process (tests set and read it).
#pragma once

#include <string>

namespace win {
// The text on the clipboard, as it was put there; "" when empty.
std::string GetClipboardText();
// Puts a text on the clipboard (the toolkit's texts: Windows-1252 or UTF-8).
void SetClipboardText(const std::string& text);
}  // namespace win
