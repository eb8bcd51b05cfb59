#include "ui/texture_cache.h"

#include <GL/gl.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "core/clock.h"
#include "core/errorlist.h"
#include "core/language.h"
#include "core/worker_thread.h"
#include "ui/draw_gl.h"
#include "ui/draw_probe.h"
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
    uint64_t decoding = 0;   // the decoder's ticket while it decodes the file
};

// Pictures larger than this (in pixels) are decoded on the decoder's thread
// and uploaded by the first GetTexture after they are ready; smaller ones
// (icons) load at once.
constexpr long kDecodeAtOncePixels = 128 * 128;

struct StbiFree {
    void operator()(unsigned char* p) const { stbi_image_free(p); }
};
using Pixels = std::unique_ptr<unsigned char, StbiFree>;

struct Decoded {
    Pixels pixels;  // null: the file did not decode
    int w = 0, h = 0;
    uint64_t ticket = 0;
};

// One thread that decodes the pictures asked for, in order. The main thread
// asks and takes back without waiting; only Stop waits.
class PictureDecoder {
public:
    ~PictureDecoder() { Stop(); }

    // Queues a file; the ticket to take it back with.
    uint64_t Request(const std::string& path) {
        uint64_t ticket = 0;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            ticket = ++lastTicket_;
            queue_.push_back({path, ticket});
            if (!thread_.joinable()) {
                stop_ = false;
                thread_ = StartWorkerThread([this] { Run(); });
            }
        }
        wake_.notify_one();
        return ticket;
    }

    // The decoded picture of that request when it is ready; false while it
    // is not or while the decoder holds its lock. An earlier request's
    // result (the file asked for again after a release) is dropped.
    bool Take(const std::string& path, uint64_t ticket, Decoded& out) {
        std::unique_lock<std::mutex> lock(mutex_, std::try_to_lock);
        if (!lock.owns_lock()) return false;
        auto it = done_.find(path);
        if (it == done_.end()) return false;
        if (it->second.ticket != ticket) {
            if (it->second.ticket < ticket) done_.erase(it);
            return false;
        }
        out = std::move(it->second);
        done_.erase(it);
        return true;
    }

    // Drops what is queued and decoded, waits for a running decode.
    void Stop() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
            queue_.clear();
        }
        wake_.notify_one();
        if (thread_.joinable()) thread_.join();
        std::lock_guard<std::mutex> lock(mutex_);
        done_.clear();
    }

private:
    void Run() {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
            if (stop_) return;
            const Job job = std::move(queue_.front());
            queue_.pop_front();
            lock.unlock();
            Decoded d;
            int comp = 0;
            d.pixels.reset(stbi_load(job.path.c_str(), &d.w, &d.h, &comp, 4));
            d.ticket = job.ticket;
            lock.lock();
            if (!stop_) done_[job.path] = std::move(d);
        }
    }

    struct Job {
        std::string path;
        uint64_t ticket;
    };
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> queue_;
    uint64_t lastTicket_ = 0;
    std::unordered_map<std::string, Decoded> done_;
    bool stop_ = false;
    std::thread thread_;
};

PictureDecoder& Decoder() {
    static PictureDecoder d;
    return d;
}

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

namespace {

// A texture made from decoded pixels; 0 when GL gives no texture number.
uint32_t Upload(const unsigned char* pixels, int w, int h) {
    const int id = drawgl::NewTextureNumber();
    if (id <= 0) return 0;
    drawgl::BindTexture(id);
    drawgl::SetUnpackAlignment();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return static_cast<uint32_t>(id);
}

int Loaded(TextureEntry& entry, const unsigned char* pixels, int w, int h) {
    const uint32_t id = pixels ? Upload(pixels, w, h) : 0;
    if (id == 0) return 0;
    entry.id = id;
    entry.width = w;
    entry.height = h;
    entry.failedAtNs = 0;
    g_cache.byLoadOrder.push_back(&entry);
    return static_cast<int>(id);
}

}  // namespace

namespace G_WRAPPER {

int GetTexture(XString path) {
    auto it = g_cache.textures.find(path);
    const int64_t now = zclock::SteadyNs();
    if (it != g_cache.textures.end()) {
        TextureEntry& entry = it->second;
        if (entry.id != 0) return static_cast<int>(entry.id);
        if (entry.decoding != 0) {
            Decoded d;
            if (!Decoder().Take(path, entry.decoding, d)) return 0;
            entry.decoding = 0;
            entry.failedAtNs = now;
            return Loaded(entry, d.pixels.get(), d.w, d.h);
        }
        if (now - entry.failedAtNs < kRetryNs) return 0;
    }
    TextureEntry& entry = (it != g_cache.textures.end()) ? it->second : g_cache.textures[path];
    entry.path = path;
    entry.failedAtNs = now;
    int w = 0, h = 0, comp = 0;
    const bool found = HasImageExtension(path) && stbi_info(path.c_str(), &w, &h, &comp);
    drawprobe::PictureAsked(path, found);
    if (!found) return 0;
    if (static_cast<long>(w) * h > kDecodeAtOncePixels) {
        entry.decoding = Decoder().Request(path);
        return 0;
    }
    const Pixels pixels(stbi_load(path.c_str(), &w, &h, &comp, 4));
    return Loaded(entry, pixels.get(), w, h);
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
    Decoder().Stop();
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
