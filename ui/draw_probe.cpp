#include "ui/draw_probe.h"

#include <dlfcn.h>

#include <algorithm>

#include "platform/probe/drawn_text.h"
#include "platform/probe/picture_asked.h"
#include "ui/element.h"

namespace drawprobe {
namespace {

ZoltairTextDrawnFn Find() {
    static const ZoltairTextDrawnFn probe =
        reinterpret_cast<ZoltairTextDrawnFn>(dlsym(RTLD_DEFAULT, "zoltair_text_drawn"));
    return probe;
}

void Box(float out[4], const Int_RECT& r) {
    out[0] = static_cast<float>(std::min(r.left, r.right));
    out[1] = static_cast<float>(std::min(r.bottom, r.top));
    out[2] = static_cast<float>(std::max(r.left, r.right));
    out[3] = static_cast<float>(std::max(r.bottom, r.top));
}

}  // namespace

void TextDrawn(const std::string& text, const std::vector<std::string>& rows, int layer, float left, float bottom,
               float right, float top, const Int_RECT& place, bool wrap, const XElement* source) {
    const ZoltairTextDrawnFn probe = Find();
    if (!probe) return;
    static std::string drawn;  // drawing is on one thread; kept for its storage
    drawn.clear();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i) drawn += '\n';
        drawn += rows[i];
    }
    ZoltairDrawnText t{};
    t.text = text.c_str();
    t.rows = drawn.c_str();
    t.element = source ? source->name.c_str() : "";
    t.layer = layer;
    t.wrap = wrap ? 1 : 0;
    t.box[0] = left;
    t.box[1] = bottom;
    t.box[2] = right;
    t.box[3] = top;
    Box(t.place, place);
    if (source) Box(t.owner, source->rect);
    probe(&t);
}

void PictureAsked(const std::string& path, bool found) {
    static const ZoltairPictureAskedFn probe =
        reinterpret_cast<ZoltairPictureAskedFn>(dlsym(RTLD_DEFAULT, "zoltair_picture_asked"));
    if (probe) probe(path.c_str(), found ? 1 : 0);
}

}  // namespace drawprobe
