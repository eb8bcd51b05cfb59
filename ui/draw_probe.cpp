#include "ui/draw_probe.h"

#include <dlfcn.h>

namespace drawprobe {
namespace {

using Probe = void (*)(const char*, int, float, float, float, float);

Probe Find() {
    static const Probe probe = reinterpret_cast<Probe>(dlsym(RTLD_DEFAULT, "zoltair_text_drawn"));
    return probe;
}

}  // namespace

void TextDrawn(const std::string& text, int layer, float left, float bottom, float right, float top) {
    if (const Probe probe = Find()) probe(text.c_str(), layer, left, bottom, right, top);
}

}  // namespace drawprobe
