// CPU time of the work a window's first draw does once, split where the
// stand-in's software GL and the plug-in's own code part: a picture
// decoded (own code) against what its first use costs the simulator thread
// (G_WRAPPER::GetTexture: large pictures decode on the cache's thread),
// one font size's glyphs rasterised (own code) against the atlas upload
// that follows (GL), in the stand-in simulator's GL context.
#include <benchmark/benchmark.h>

#include <time.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "simhost/gfx_context.h"
#include "simhost/host.h"
#include "ui/font_renderer.h"
#include "ui/texture_cache.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_JPEG
#define STBI_ONLY_PNG
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace {

const std::string kTextures = ZOLTAIR_BINARY_DIR "/Zoltair/textures/";
// The largest picture (a window's logo) and a 64 px icon.
const char* const kPictures[] = {"DURARLogo.jpg", "logo2_dark.png", "hook_icon.png"};

bool StartGl() {
    simhost::init();
    if (!simhost::gfx::ensure_current()) {
        std::fprintf(stderr, "no GL context: %s\n", simhost::gfx::last_error().c_str());
        return false;
    }
    simhost::gfx::begin_frame();
    return true;
}

void BM_PictureDecode(benchmark::State& state) {
    const std::string path = kTextures + kPictures[state.range(0)];
    for (auto _ : state) {
        int w = 0, h = 0, comp = 0;
        unsigned char* px = stbi_load(path.c_str(), &w, &h, &comp, 4);
        if (!px) {
            state.SkipWithError(("cannot decode " + path).c_str());
            return;
        }
        benchmark::DoNotOptimize(px);
        stbi_image_free(px);
    }
    state.SetLabel(kPictures[state.range(0)]);
}
BENCHMARK(BM_PictureDecode)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

double ThreadCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

// The calling (simulator) thread's CPU time from the first GetTexture of a
// picture to the one that hands back its texture, polled once a
// millisecond as frames would: a large picture decodes on the cache's
// thread, so only the request and the upload count here.
void BM_PictureFirstUseOnCaller(benchmark::State& state) {
    if (!StartGl()) {
        state.SkipWithError("no GL context");
        return;
    }
    const std::string path = kTextures + kPictures[state.range(0)];
    int polls = 0;
    for (auto _ : state) {
        double cpu = 0.0;
        for (int i = 0;; ++i) {
            const double t0 = ThreadCpuMs();
            const int id = G_WRAPPER::GetTexture(path);
            cpu += ThreadCpuMs() - t0;
            if (id > 0) {
                polls = i + 1;
                break;
            }
            if (i > 10000) {
                state.SkipWithError(("cannot load " + path).c_str());
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        state.SetIterationTime(cpu / 1e3);
        ReleaseTexture(path);
    }
    state.counters["polls"] = polls;
    state.SetLabel(kPictures[state.range(0)]);
}
BENCHMARK(BM_PictureFirstUseOnCaller)->DenseRange(0, 2)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The printable Windows-1252 characters, as a window's texts first meet them.
const std::string& Printable() {
    static const std::string s = [] {
        std::string out;
        for (int c = 0x20; c < 0x7f; ++c) out += static_cast<char>(c);
        return out;
    }();
    return s;
}

// A new size for a slot: the face loaded again and every glyph rasterised;
// with argument 1 also the atlas sent to GL, as the first text flush does.
void BM_GlyphsNewSize(benchmark::State& state) {
    const bool upload = state.range(0) != 0;
    if (upload && !StartGl()) {
        state.SkipWithError("no GL context");
        return;
    }
    fontrender::FontRenderer fonts;
    float size = 14.0f;
    for (auto _ : state) {
        size = size >= 30.0f ? 14.0f : size + 1.0f;
        fonts.SetSlotSize(0, size);
        fontrender::FontSlot* slot = fonts.Slot(0);
        if (!slot) {
            state.SkipWithError("no font");
            return;
        }
        for (char c : Printable()) benchmark::DoNotOptimize(slot->GetGlyph(static_cast<unsigned char>(c)));
        if (upload) benchmark::DoNotOptimize(slot->AtlasTexture());
    }
    state.counters["glyphs"] = static_cast<double>(Printable().size());
    state.SetLabel(upload ? "with upload" : "rasterised only");
}
BENCHMARK(BM_GlyphsNewSize)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
