#include <zlib.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO_OVERRIDE
#include <stb/stb_image_write.h>

#include "simhost/gfx_context.h"
#include "simhost/screenshot_host.h"

namespace simhost::screenshot {

std::uint32_t Image::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    const auto* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) |
           p[3];
}

Image capture(const ScreenRect& r) {
    Image img;
    img.width = std::max(0, r.width());
    img.height = std::max(0, r.height());
    windows::ensure_pixels();
    img.rgba = gfx::read_rect(r.left, r.bottom, r.right, r.top);
    return img;
}

namespace {
// A rectangle in boxels as the pixels it covers.
ScreenRect in_pixels(const ScreenRect& r) {
    const double s = screen::ui_scale();
    auto p = [s](int v) { return static_cast<int>(std::lround(v * s)); };
    return {p(r.left), p(r.top), p(r.right), p(r.bottom)};
}
}  // namespace

Image capture_screen() { return capture(in_pixels(screen::desktop())); }

// The window alone: windows under a translucent one do not show through.
Image capture_window(XPLMWindowID id) {
    const ScreenRect r = in_pixels(windows::info(id).geometry);
    windows::draw_alone(id);
    Image img;
    img.width = std::max(0, r.width());
    img.height = std::max(0, r.height());
    img.rgba = gfx::read_rect(r.left, r.bottom, r.right, r.top);
    return img;
}

std::uint32_t pixel(int x, int y) {
    windows::ensure_pixels();
    return gfx::read_pixel(x, y);
}

bool write_png(const Image& image, const std::filesystem::path& file) {
    if (image.width <= 0 || image.height <= 0) return false;
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    return stbi_write_png(file.c_str(), image.width, image.height, 4, image.rgba.data(),
                          image.width * 4) != 0;
}

bool save_screen(const std::filesystem::path& file) {
    if (windows::frames_drawn() == 0) windows::draw_frame();
    return write_png(capture_screen(), file);
}

bool save_window(const std::filesystem::path& file, const std::string& title) {
    XPLMWindowID id = windows::find_by_title(title);
    if (!id) return false;
    if (windows::frames_drawn() == 0) windows::draw_frame();
    return write_png(capture_window(id), file);
}

namespace {
std::uint32_t be32(const unsigned char* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) |
           p[3];
}
int paeth(int a, int b, int c) {
    int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}
}  // namespace

// Reads the 8-bit RGB/RGBA, non-interlaced PNGs that write_png makes.
Image read_png(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto* b = reinterpret_cast<const unsigned char*>(data.data());
    if (data.size() < 8 || data.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return {};
    int w = 0, h = 0, channels = 0;
    std::string idat;
    for (size_t pos = 8; pos + 12 <= data.size();) {
        std::uint32_t len = be32(b + pos);
        if (pos + 12 + len > data.size()) return {};
        std::string type = data.substr(pos + 4, 4);
        const unsigned char* body = b + pos + 8;
        if (type == "IHDR" && len >= 13) {
            w = static_cast<int>(be32(body));
            h = static_cast<int>(be32(body + 4));
            if (body[8] != 8 || body[12] != 0) return {};
            channels = body[9] == 6 ? 4 : body[9] == 2 ? 3 : 0;
        } else if (type == "IDAT") {
            idat.append(reinterpret_cast<const char*>(body), len);
        } else if (type == "IEND") {
            break;
        }
        pos += 12 + len;
    }
    if (w <= 0 || h <= 0 || !channels || w > 65536 || h > 65536) return {};
    size_t stride = static_cast<size_t>(w) * channels;
    std::vector<unsigned char> raw((stride + 1) * h);
    uLongf raw_len = raw.size();
    if (uncompress(raw.data(), &raw_len, reinterpret_cast<const Bytef*>(idat.data()),
                   idat.size()) != Z_OK ||
        raw_len != raw.size())
        return {};
    Image img;
    img.width = w;
    img.height = h;
    img.rgba.resize(static_cast<size_t>(w) * h * 4);
    std::vector<unsigned char> prev(stride, 0), cur(stride);
    for (int y = 0; y < h; ++y) {
        const unsigned char* row = &raw[y * (stride + 1)];
        int filter = row[0];
        for (size_t i = 0; i < stride; ++i) {
            int a = i >= size_t(channels) ? cur[i - channels] : 0;
            int up = prev[i];
            int c = i >= size_t(channels) ? prev[i - channels] : 0;
            int x = row[i + 1];
            switch (filter) {
            case 1: x += a; break;
            case 2: x += up; break;
            case 3: x += (a + up) / 2; break;
            case 4: x += paeth(a, up, c); break;
            default: break;
            }
            cur[i] = static_cast<unsigned char>(x);
        }
        for (int x = 0; x < w; ++x)
            for (int k = 0; k < 4; ++k)
                img.rgba[(static_cast<size_t>(y) * w + x) * 4 + k] =
                    k < channels ? cur[x * channels + k] : 255;
        prev = cur;
    }
    return img;
}

}  // namespace simhost::screenshot
