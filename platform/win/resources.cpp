#include "platform/win/resources.h"

#include <cstring>

namespace winres {

ResourceBytes FindModuleResource(int id, const char* type) {
    if (!type) return {};
    for (std::size_t i = 0; i < kEmbeddedResourceCount; ++i) {
        const EmbeddedResource& r = kEmbeddedResources[i];
        if (r.id == id && std::strcmp(r.type, type) == 0) return {r.data, r.size};
    }
    return {};
}

}  // namespace winres
