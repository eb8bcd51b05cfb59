// A button that shows the player one of the game's folders: the folder is
// made when it is missing, then handed to the system's opener; either
// failure is told in a box, never dropped.
#pragma once

#include "core/xstring.h"

class XWindow;

namespace folder_open {

// Texts of the boxes; "#?1" is the folder.
constexpr uint32_t kNotMadeText = 2612270602u;
constexpr uint32_t kNotOpenedText = 2612270603u;

// Makes the folder (and its parents) when missing and opens it; on a failure
// shows the box over w and answers false.
bool OpenOrTell(XWindow* w, const XString& folder);

}  // namespace folder_open
