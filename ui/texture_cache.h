// Textures loaded from image files, cached by full path.
#pragma once

#include <cstdint>

#include "core/valuetypes.h"
#include "core/xstring.h"

// Checks whether a file is a picture the game can load.
class ImageTextureLoader {
public:
    // 1 when the path names a ".jpg", ".png" or ".bmp" file that decodes,
    // with its size in w and h (when given); else 0.
    int32_t Check(XString path, uint32_t* w, uint32_t* h);
};

namespace G_WRAPPER {
// The GL texture of the image, loaded on first use; 0 when the path is not a
// ".jpg", ".png" or ".bmp" that loads. A failed path is tried again at most
// once per second. A picture larger than 128 x 128 pixels is decoded on a
// thread of its own: 0 until it is ready, then the call that finds it ready
// uploads it. Main thread, GL context current.
int GetTexture(XString path);
// (0, 0, width, height) of the texture; empty for an unknown id.
Int_RECT GetTextureSize(uint32_t id);
// ImageTextureLoader::Check; failures other than ErrorList become ErrorList
// 2210052050 "CheckImage(...)".
int32_t CheckImage(XString path, uint32_t* w, uint32_t* h);
}  // namespace G_WRAPPER

// Deletes every texture and empties the cache; stops the decoding thread
// (waiting for a decode that runs).
void ReleaseTextures();
// Deletes the texture of exactly that path and forgets the entry; false when
// there is none.
bool ReleaseTexture(const XString& path);
