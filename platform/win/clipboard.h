// The clipboard: one text, held in the process (tests set and read it).
#pragma once

#include <string>

namespace win {
// The text on the clipboard, narrowed to Windows-1252; "" when empty.
std::string GetClipboardText();
// Puts a Windows-1252 text on the clipboard.
void SetClipboardText(const std::string& text);
}  // namespace win
