// The multiplayer chat window's layout (XMultiplayerChat): a tab with the chat
// sub-view and the look settings.
#pragma once

#include <cstddef>

#include "ui/element_desc.h"

namespace layouts {

// Records of the element table, the terminator included.
inline constexpr std::size_t kXMultiplayerChatElementCount = 11;
// Records of the sub-element table, the terminator included.
inline constexpr std::size_t kXMultiplayerChatSubElementCount = 3;

// Writable like every element table: creating a window sets the text id of
// standard buttons to 0.
extern ElementDesc XMultiplayerChatElements[kXMultiplayerChatElementCount];
extern const SubElementDesc XMultiplayerChatSubElements[kXMultiplayerChatSubElementCount];

}  // namespace layouts
