#include "platform/win/guid.h"

#include <uuid/uuid.h>

#include <cctype>

namespace win {

XString NewGuidText() {
    uuid_t id;
    uuid_generate_random(id);
    char text[37];
    uuid_unparse_upper(id, text);
    XString out = "{";
    out += text;
    out += "}";
    return out;
}

}  // namespace win
