// The one reset of the toolkit's mutable state. Each file keeps its state in
// one object and registers its reset (core/reset_registry.h).
#pragma once

namespace ui {

// Puts the toolkit back to its state at load: draw batches and counters,
// the GL state choice, text layouts and fonts (released; face and sizes back
// to the defaults), the textures (deleted), the Standard colours, the
// tracked windows, the retired readers (joined) and the result dialog's
// settlement lines. Main thread; the GL context is current while textures or
// fonts are loaded.
void ResetToolkitState();

namespace detail {
void ResetColors();
void ResetDrawBatches();
void ResetGraphicsState();
void ResetTextRender();
void ResetTextureCache();
void ResetTrackedWindows();
}  // namespace detail

}  // namespace ui
