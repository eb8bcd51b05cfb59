// A language text with its "#?1", "#?2" ... replaced in order, as the game
// fills it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/language.h"

namespace testsupport {

inline std::string Text(uint32_t id) { return global_get_text(static_cast<int>(id)); }

inline std::string Filled(uint32_t id, const std::vector<std::string>& parts) {
    std::string text = Text(id);
    for (size_t i = 0; i < parts.size(); ++i) {
        const std::string tag = "#?" + std::to_string(i + 1);
        text.replace(text.find(tag), tag.size(), parts[i]);
    }
    return text;
}

}  // namespace testsupport
