// 2-D drawing of the interface: four layers of batches, flushed once per
// window draw, and the draw functions that queue into them.
//
// Coordinates are global desktop pixels with y up, as the simulator hands
// them to window draw callbacks. A rectangle covers the pixels from left to
// right - 1 and from bottom to top - 1. Everything here runs on the main
// thread; the flushes need the simulator's GL context.
#pragma once

#include <cstdint>
#include <vector>

#include "core/seam.h"
#include "core/valuetypes.h"
#include "core/xstring.h"

class XElement;

// Layers, flushed in this order.
enum class DrawLayer : int {
    Main = 0,     // plain drawing
    Upper = 1,    // DrawTexture2Upper: icons that cover main-layer text
    Overlay = 2,  // *Overlay calls, floating sub-views, pop-ups
    Top = 3,      // the combo drop-down list
};
constexpr int kDrawLayerCount = 4;

namespace G_WRAPPER {

// --- Queued drawing (main layer unless the name says otherwise) -----------

void FillRect(Int_RECT r, Int_COLOR c, int flag = 0);
// Outline of the given width, drawn inside the rectangle.
void DrawRect(Int_RECT r, Int_COLOR c, int width);
// Width < 1 draws nothing.
void DrawLine(int x1, int y1, int x2, int y2, Int_COLOR c, int width);
// A square point: the 5-px batch when size < 6, else the 8-px batch.
void DrawPoint(Int_POINT centre, Int_COLOR c, int size);
// Stretched to r, or centred in r at the texture's own size when centre is
// set. batch queues in the main layer; otherwise it draws now. Ids < 1 draw
// nothing. The first form also hands back the rectangle drawn.
void DrawTexture(Int_RECT& outDrawn, Int_RECT r, int tex, bool centre, bool batch, uint8_t flag = 0);
void DrawTexture(Int_RECT r, int tex, bool centre, bool batch, uint8_t flag = 0);
// Rotated clockwise by angleDeg about the rectangle's centre; flip 0 none,
// 1 horizontal, 2 vertical. The bool is not used.
void DrawTexture2(Int_RECT r, int tex, bool flag, uint8_t flipMode, float angleDeg);
void DrawTexture2Upper(Int_RECT r, int tex, bool flag, uint8_t flipMode, float angleDeg);
void DrawTexture2Overlay(Int_RECT r, int tex, bool flag, uint8_t flipMode, float angleDeg);

void FillRectOverlay(Int_RECT r, Int_COLOR c);
void DrawRectOverlay(Int_RECT r, Int_COLOR c, int width);
// Horizontal line from (left, top) to (right, top).
void DrawLineOverlay(Int_RECT r, Int_COLOR c, uint32_t width);
// Stretched texture in the overlay layer; the ints are not used.
void DrawTextureOverlay(Int_RECT r, int tex, int a, int b, int c);

// --- Immediate drawing -----------------------------------------------------

void FillRectNow(Int_RECT r, Int_COLOR c);
void DrawRectNow(Int_RECT r, Int_COLOR c);
// Smoothed line; the line width is 1.0 again afterwards.
void DrawLineDirect(float x1, float y1, float x2, float y2, Int_COLOR c, float width);

// --- Text ------------------------------------------------------------------

// Forwards to DrawTextLines(..., shorten, width, false, false). An empty text
// draws nothing. width is the caller's measured width of a one-line text;
// <= 0 measures it. align 1 left, 2 centre, 3 right.
void DrawText(XString text, Int_RECT r, Int_COLOR c, int align, bool wrap, bool vcentre, int slot,
              bool shorten, int width);
// Lays the text out (see text_render.h) and queues its glyphs in the current
// text layer: the layer of the last non-text primitive queued since the
// element's draw began. The two last flags are not used.
void DrawTextLines(XString text, Int_RECT r, Int_COLOR c, int align, bool wrap, bool vcentre, int slot,
                   bool shorten, int width, bool a = false, bool b = false);

// --- Explicit layers (the element helpers use these) -----------------------

void FillRectInLayer(DrawLayer layer, Int_RECT r, Int_COLOR c);
void DrawRectInLayer(DrawLayer layer, Int_RECT r, Int_COLOR c, int width);
void DrawLineInLayer(DrawLayer layer, int x1, int y1, int x2, int y2, Int_COLOR c, int width);
void DrawPointInLayer(DrawLayer layer, Int_POINT centre, Int_COLOR c, int size);
// Stretched (centre false) or centred at its own size; returns the rectangle
// drawn (empty when nothing was queued).
Int_RECT DrawTextureInLayer(DrawLayer layer, Int_RECT r, int tex, bool centre = false);
void DrawTexture2InLayer(DrawLayer layer, Int_RECT r, int tex, uint8_t flipMode, float angleDeg);
// Queues a laid-out text; rowsOut (when given) receives the rows drawn;
// source is the element whose own drawing queues it (null for others).
void DrawTextInLayer(DrawLayer layer, const XString& text, Int_RECT r, Int_COLOR c, int align, bool wrap,
                     bool vcentre, int slot, bool shorten, int width, std::vector<XString>* rowsOut = nullptr,
                     const XElement* source = nullptr);

// The layer raw DrawText/DrawTextLines use. The window sets it to the
// element's layer (main, or overlay for overlay elements) before each
// element's Draw; every non-text primitive queued afterwards moves it to
// that primitive's layer, except the upper layer's icons.
void SetCurrentTextLayer(DrawLayer layer);
DrawLayer GetCurrentTextLayer();

// --- Flushing ----------------------------------------------------------------

void FlushDrawing();        // main layer
void FlushMapDrawing();     // upper layer
void DrawVertexArrays();    // overlay layer
void FlushOverlayLayer();   // alias of DrawVertexArrays
void FlushComboDrawing();   // top layer; frees the temporary vertex buffers
void FlushTopLayer();       // alias of FlushComboDrawing

// Lat/lon to the simulator's local x and z at elevation 0.
void WorldToLocalXZ(double lat, double lon, Int_fPOINT& out);

}  // namespace G_WRAPPER

// Flushes all four layers in order (tests and callers outside the shell's
// window draw).
void EndDrawing();
// Draws and empties one layer's batches: fills, textured quads (grouped by
// texture), outlines, lines (per width), points, texts (per font slot).
void EndDrawingLayer(DrawLayer layer);
// Empties every batch without drawing (the settings loader at start).
void ClearDrawBatches();

// A text as queued: its layout arguments (LayoutTextBlock takes the same)
// and the element that drew it.
struct QueuedText {
    DrawLayer layer = DrawLayer::Main;
    XString text;
    Int_RECT r;
    int align = 1;
    bool wrap = false;
    bool vcentre = false;
    int slot = 0;
    bool shorten = false;
    int width = 0;
    const XElement* source = nullptr;
    Int_COLOR c;  // its colour
};

// Test seam (Seam<TextDrawPort>): sees every text queued for drawing.
class TextDrawPort {
public:
    virtual ~TextDrawPort() = default;
    // A non-empty text was queued.
    virtual void OnTextQueued(const QueuedText&) {}
};

// A fill, outline, line, point or textured quad as queued. A line keeps
// its ends in r (left, top = x1, y1; right, bottom = x2, y2); size is the
// outline or line width or the point size.
struct QueuedPrimitive {
    enum Kind { Fill, Outline, Line, Point, Texture };
    DrawLayer layer = DrawLayer::Main;
    Kind kind = Fill;
    Int_RECT r;
    Int_COLOR c;
    int size = 0;
    int tex = 0;
    float angle = 0.0f;
};

// Test seam (Seam<PrimitiveDrawPort>): sees every other primitive queued.
class PrimitiveDrawPort {
public:
    virtual ~PrimitiveDrawPort() = default;
    virtual void OnPrimitiveQueued(const QueuedPrimitive&) {}
};

// Counters for tests and benchmarks.
struct DrawStats {
    uint64_t drawCalls = 0;     // GL draw calls issued by the flushes
    uint64_t queuedQuads = 0;   // quads and segments queued
};
DrawStats GetDrawStats();
void ResetDrawStats();
