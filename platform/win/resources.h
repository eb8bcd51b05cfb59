// Resources embedded in the plug-in module (the fonts, ids 100-107, type
// "GUI_RES"), looked up by id and type as the game looks up module resources.
#pragma once

#include <cstddef>

namespace winres {

struct ResourceBytes {
    const unsigned char* data = nullptr;
    std::size_t size = 0;
    explicit operator bool() const { return data != nullptr && size > 0; }
};

// The bytes of resource (id, type) of this module; empty when there is none.
// The memory lives as long as the module.
ResourceBytes FindModuleResource(int id, const char* type);

// The table written by tools/embed at build time.
struct EmbeddedResource {
    int id;
    const char* type;
    const unsigned char* data;
    std::size_t size;
};
extern const EmbeddedResource kEmbeddedResources[];
extern const std::size_t kEmbeddedResourceCount;

}  // namespace winres
