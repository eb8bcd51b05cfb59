// PNG screenshots of the host's screen or of one window.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "XPLMDisplay.h"
#include "simhost/window_host.h"

namespace simhost::screenshot {

// An RGBA image, rows from the top down.
struct Image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    // Pixel at (x, y) from the image's top-left corner, 0xRRGGBBAA.
    std::uint32_t at(int x, int y) const;
};

// What the last drawn frame shows in a rectangle of global pixels (boxels
// times the interface scale) / on the screen / in a window, in pixels.
Image capture(const ScreenRect& rect);
Image capture_screen();
// Throws std::out_of_range for an unknown window.
Image capture_window(XPLMWindowID id);
// Pixel of the last frame at global pixel (x, y), 0xRRGGBBAA.
std::uint32_t pixel(int x, int y);

// Writes a PNG; creates missing parent folders. Returns false on failure.
bool write_png(const Image& image, const std::filesystem::path& file);
// Draws a frame when none was drawn yet, then saves the screen, or the
// front-most window with the given title (false when there is none).
bool save_screen(const std::filesystem::path& file);
bool save_window(const std::filesystem::path& file, const std::string& title);

// Reads a PNG back (for tests); an empty image when it cannot be read.
Image read_png(const std::filesystem::path& file);

}  // namespace simhost::screenshot
