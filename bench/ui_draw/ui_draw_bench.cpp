// CPU time of building and flushing one window frame: 300 elements (fill,
// outline, icon, caption) with about 2,000 glyphs of text.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "simhost/gfx_context.h"
#include "simhost/host.h"
#include "ui/colors.h"
#include "ui/draw_functions.h"
#include "ui/text_render.h"

namespace {

struct Element {
    Int_RECT rect;
    XString caption;
};

// Texts spread over the three slots a window mostly uses.
int TextSlot(const Element& e) { return static_cast<int>(e.caption.size() % 3); }

std::vector<Element> MakeElements() {
    std::vector<Element> out;
    for (int i = 0; i < 300; ++i) {
        const int x = 10 + (i % 15) * 120, y = 10 + (i / 15) * 50;
        out.push_back({Int_RECT(x, y + 40, x + 115, y), "Item " + std::to_string(i) + " ok"});
    }
    return out;
}

void QueueFrame(const std::vector<Element>& elements, int& glyphs) {
    glyphs = 0;
    for (const Element& e : elements) {
        G_WRAPPER::FillRect(e.rect, GetColorButtonBack());
        G_WRAPPER::DrawRect(e.rect, GetColorButtonFrame(), 1);
        G_WRAPPER::DrawLine(e.rect.left, e.rect.bottom, e.rect.right, e.rect.bottom, GetColorAccentLine(), 1);
        G_WRAPPER::DrawTextLines(e.caption, e.rect, GetColorButtonText(), 2, false, true, 0, false, 0);
        glyphs += static_cast<int>(e.caption.size());
    }
}

bool StartGl() {
    simhost::init();
    if (!simhost::gfx::ensure_current()) {
        std::fprintf(stderr, "no GL context: %s\n", simhost::gfx::last_error().c_str());
        return false;
    }
    simhost::gfx::begin_frame();
    return true;
}

void BM_BuildFrame(benchmark::State& state) {
    const std::vector<Element> elements = MakeElements();
    int glyphs = 0;
    for (auto _ : state) {
        QueueFrame(elements, glyphs);
        ClearDrawBatches();
    }
    state.counters["glyphs"] = glyphs;
}
BENCHMARK(BM_BuildFrame)->Unit(benchmark::kMicrosecond);

// The texts of six full windows, each placed before: 1,200 lookups of the
// placed-text cache over a working set larger than the first-level caches,
// as in the demo's frames with every window open. Counter "quads": the
// quads queued for them.
void BM_QueuePlacedTexts(benchmark::State& state) {
    std::vector<Element> texts;
    for (int i = 0; i < 1200; ++i) {
        const int x = 10 + (i % 20) * 90, y = 10 + (i / 20) * 7;
        texts.push_back({Int_RECT(x, y + 20, x + 85, y), "Row " + std::to_string(i) + " LSZB 12,50"});
    }
    const auto queue = [&texts] {
        for (const Element& e : texts)
            G_WRAPPER::DrawTextLines(e.caption, e.rect, GetColorButtonText(), 0, false, true, TextSlot(e), false, 0);
        ClearDrawBatches();
    };
    queue();  // placed once
    for (auto _ : state) queue();
    state.counters["texts"] = static_cast<double>(texts.size());
    ResetDrawStats();
    queue();
    state.counters["quads"] = static_cast<double>(GetDrawStats().queuedQuads);
}
BENCHMARK(BM_QueuePlacedTexts)->Unit(benchmark::kMicrosecond);

void BM_BuildAndFlushFrame(benchmark::State& state) {
    if (!StartGl()) {
        state.SkipWithError("no GL context");
        return;
    }
    const std::vector<Element> elements = MakeElements();
    int glyphs = 0;
    QueueFrame(elements, glyphs);  // rasterise the glyphs once
    EndDrawing();
    ResetDrawStats();
    for (auto _ : state) {
        QueueFrame(elements, glyphs);
        EndDrawing();
    }
    state.counters["glyphs"] = glyphs;
    state.counters["draw_calls_per_frame"] =
        static_cast<double>(GetDrawStats().drawCalls) / static_cast<double>(state.iterations());
    simhost::gfx::end_frame();
}
BENCHMARK(BM_BuildAndFlushFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
