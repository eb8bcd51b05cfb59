#include "platform/win/guid.h"

#include <uuid/uuid.h>

#include <cctype>

namespace win {

std::string NewGuidText() {
    uuid_t id;
    uuid_generate_random(id);
    char text[37];
    uuid_unparse_upper(id, text);
    std::string out = "{";
    out += text;
    out += "}";
    return out;
}

}  // namespace win
