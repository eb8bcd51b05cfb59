// The host's OpenGL context: Mesa through EGL without a window system,
// rendering into an off-screen frame buffer the size of the global desktop.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace simhost::gfx {

// Creates the context on first use and makes it current on the calling
// thread. Returns false (with a message in last_error()) when no context
// can be made.
bool ensure_current();
const std::string& last_error();

// Desktop rectangle in global pixels (y up). The frame buffer is resized to
// it on the next begin_frame().
void set_desktop(int left, int bottom, int right, int top);

// Binds the frame buffer, clears it to the desktop colour and sets the 2D
// projection in global desktop pixels.
void begin_frame();
// Resets the 2D projection and the fixed-function state a window draw
// expects (called before every window's draw callback).
void reset_2d_state();
// Clears the depth buffer inside a desktop rectangle (before a window draws).
void clear_depth(int left, int bottom, int right, int top);
// Waits for rendering to finish.
void end_frame();

// Pixels of a desktop rectangle (global pixels, y up), RGBA, rows from the
// top down. Parts outside the desktop read as transparent black.
std::vector<std::uint8_t> read_rect(int left, int bottom, int right, int top);
// One pixel at global (x, y), packed 0xRRGGBBAA.
std::uint32_t read_pixel(int x, int y);

// Texture unit selection (the GL 1.3 entry point is fetched at run time).
void active_texture(int unit);
int max_texture_units();

}  // namespace simhost::gfx
