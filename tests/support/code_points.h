// Texts of named code points, for names in scripts and symbols a test file
// cannot show plainly.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "core/encoding.h"

namespace testsupport {

inline std::string Utf8(std::initializer_list<uint32_t> codePoints) {
    std::string out;
    for (const uint32_t c : codePoints) global_append_utf8(out, c);
    return out;
}

// The black flag and a subdivision's flag: the black flag, the tags of the
// subdivision's code ("gbsct", "gbwls", "gbeng") and the cancel tag.
inline std::string Flag(const std::string& subdivision = "") {
    std::string out = Utf8({0x1F3F4});
    if (subdivision.empty()) return out;
    for (const char c : subdivision) global_append_utf8(out, 0xE0000 + static_cast<unsigned char>(c));
    global_append_utf8(out, 0xE007F);
    return out;
}

}  // namespace testsupport
