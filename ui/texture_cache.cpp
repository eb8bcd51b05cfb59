#include "ui/texture_cache.h"

#include <GL/gl.h>

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "core/clock.h"
#include "core/errorlist.h"
#include "core/language.h"
#include "ui/draw_gl.h"
#include "ui/toolkit_state.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_JPEG
#define STBI_ONLY_PNG
#define STBI_ONLY_BMP
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb/stb_image.h>
#include "core/reset_registry.h"
#pragma GCC diagnostic pop

namespace {

struct TextureEntry {
    uint32_t id = 0;
    int width = 0;
    int height = 0;
    XString path;
    int64_t failedAtNs = 0;  // last failed load, while id is 0
};

constexpr int64_t kRetryNs = 1'000'000'000;

// The entries by path, and the loaded ones in load order.
struct TextureCacheState {
    std::unordered_map<std::string, TextureEntry> textures;
    std::vector<const TextureEntry*> byLoadOrder;
};
TextureCacheState g_cache;

bool HasImageExtension(const XString& path) {
    return path.find(".jpg") != XString::npos || path.find(".png") != XString::npos ||
           path.find(".bmp") != XString::npos;
}

}  // namespace

int32_t ImageTextureLoader::Check(XString path, uint32_t* w, uint32_t* h) {
    if (!HasImageExtension(path)) return 0;
    int x = 0, y = 0, comp = 0;
    if (!stbi_info(path.c_str(), &x, &y, &comp)) return 0;
    if (w) *w = static_cast<uint32_t>(x);
    if (h) *h = static_cast<uint32_t>(y);
    return 1;
}

namespace G_WRAPPER {

int GetTexture(XString path) {
    auto it = g_cache.textures.find(path);
    const int64_t now = zclock::SteadyNs();
    if (it != g_cache.textures.end()) {
        if (it->second.id != 0) return static_cast<int>(it->second.id);
        if (now - it->second.failedAtNs < kRetryNs) return 0;
    }
    TextureEntry& entry = (it != g_cache.textures.end()) ? it->second : g_cache.textures[path];
    entry.path = path;
    entry.failedAtNs = now;
    if (!HasImageExtension(path)) return 0;

    int w = 0, h = 0, comp = 0;
    unsigned char* pixels = stbi_load(path.c_str(), &w, &h, &comp, 4);
    if (!pixels) return 0;
    const int id = drawgl::NewTextureNumber();
    if (id <= 0) {
        stbi_image_free(pixels);
        return 0;
    }
    drawgl::BindTexture(id);
    drawgl::SetUnpackAlignment();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    stbi_image_free(pixels);

    entry.id = static_cast<uint32_t>(id);
    entry.width = w;
    entry.height = h;
    entry.failedAtNs = 0;
    g_cache.byLoadOrder.push_back(&entry);
    return id;
}

Int_RECT GetTextureSize(uint32_t id) {
    if (id == 0) return Int_RECT();
    for (const TextureEntry* e : g_cache.byLoadOrder)
        if (e->id == id) return Int_RECT(0, 0, e->width, e->height);
    return Int_RECT();
}

int32_t CheckImage(XString path, uint32_t* w, uint32_t* h) {
    try {
        ImageTextureLoader loader;
        return loader.Check(path, w, h);
    } catch (const ErrorList&) {
        throw;
    } catch (...) {
        throw ErrorList(2210052050, global_get_text(1) + "CheckImage(...)");
    }
}

}  // namespace G_WRAPPER

void ReleaseTextures() {
    for (const TextureEntry* e : g_cache.byLoadOrder) {
        drawgl::DeleteTexture(static_cast<int>(e->id));
    }
    g_cache.byLoadOrder.clear();
    g_cache.textures.clear();
}

bool ReleaseTexture(const XString& path) {
    auto it = g_cache.textures.find(path);
    if (it == g_cache.textures.end()) return false;
    const TextureEntry* entry = &it->second;
    auto loaded = std::find(g_cache.byLoadOrder.begin(), g_cache.byLoadOrder.end(), entry);
    if (loaded != g_cache.byLoadOrder.end()) {
        drawgl::DeleteTexture(static_cast<int>(entry->id));
        g_cache.byLoadOrder.erase(loaded);
    }
    g_cache.textures.erase(it);
    return true;
}

// The cache holds every texture it made: deleting them all leaves none behind
// and none deleted twice.
void ui::detail::ResetTextureCache() { ReleaseTextures(); }

namespace {
void textures_dirty(std::vector<std::string>& dirty) {
    if (!g_cache.textures.empty() || !g_cache.byLoadOrder.empty()) dirty.emplace_back("textures");
}
}  // namespace
ZL_REGISTER_RESET("toolkit textures", ResetLayer::Ui, ui::detail::ResetTextureCache, textures_dirty)
