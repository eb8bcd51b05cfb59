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

// Desktop rectangle in global boxels (y up) and the pixels per boxel. The
// frame buffer (in pixels) is resized to it on the next begin_frame(); the
// 2D projection stays in boxels.
void set_desktop(int left, int bottom, int right, int top, double scale = 1.0);

// Binds the frame buffer, clears it to the desktop colour and sets the 2D
// projection in global desktop pixels. Without pixels, the frame's clears
// and primitives are discarded until end_frame_pixels().
void begin_frame(bool pixels = true);
// Resets the 2D projection and the simulator's base state (called before
// every window's draw callback): only the vertex array of the client arrays
// on, clockwise front faces with back faces culled, unpack alignment 1, and
// the graphics-state and texture-binding cache in step with it.
void reset_2d_state();
// What a draw callback left wrong of the base state it must return: client
// arrays other than the vertex array on, or the vertex array off. Empty
// when all is as it should be.
std::string client_array_faults();
// Forces the cached graphics state and texture bindings (gfx_graphics.cpp).
void reset_graphics_cache();
// Clears the depth buffer inside a desktop rectangle (boxels) before a
// window draws.
void clear_depth(int left, int bottom, int right, int top);
// Ends a frame: its discarding of pixels ends and its commands go to the
// renderer (as the simulator's buffer swap does).
void end_frame_pixels();
// Waits for rendering to finish.
void end_frame();

// Pixels of a desktop rectangle in global pixels (boxels times the scale;
// the same at scale 1), y up, RGBA, rows from the top down. Parts outside
// the desktop read as transparent black.
std::vector<std::uint8_t> read_rect(int left, int bottom, int right, int top);
// One pixel at global (x, y), packed 0xRRGGBBAA.
std::uint32_t read_pixel(int x, int y);

// Texture unit selection (the GL 1.3 entry point is fetched at run time).
void active_texture(int unit);
int max_texture_units();

}  // namespace simhost::gfx
