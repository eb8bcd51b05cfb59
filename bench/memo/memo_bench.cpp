// The editor and the chat history lay their whole text out again on every
// edit and every added entry. Each is measured against a floor taken in the
// same run: measuring the glyphs of the same rows once (GetTextGlyphs).
//
// Bar: a typed character in a 2,000-line note with word wrap, and adding
// one entry to a 1,000-entry history, each take at most 4 times the floor.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "simhost/host.h"
#include "ui/text_render.h"
#include "ui/widgets/chat_memo.h"
#include "ui/widgets/edit_memo.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

const char* const kWords[] = {"flight", "the", "aircraft", "fuel", "runway", "to", "a", "cargo",
                              "passengers", "of", "clearance", "approach", "weather", "and"};

XString Line(int n, int words) {
    XString out;
    for (int w = 0; w < words; ++w) {
        if (w) out += ' ';
        out += kWords[(n * 7 + w * 3) % 14];
    }
    return out;
}

ElementDesc Desc(int type, const char* name) {
    ElementDesc d;
    d.type = type;
    d.name = name;
    d.w = 600;
    d.h = 800;
    return d;
}

// Glyphs of every row once: the floor.
double GlyphFloor(const std::vector<MemoLine>& rows) {
    std::vector<GlyphInfo> glyphs;
    const auto start = Clock::now();
    for (const MemoLine& r : rows) G_WRAPPER::GetTextGlyphs(r.text, glyphs, 4);
    benchmark::DoNotOptimize(glyphs.data());
    return Seconds(start);
}

void Report(benchmark::State& state, double work, double floor) {
    state.SetIterationTime(work);
    state.counters["work_ms"] = work * 1e3;
    state.counters["floor_ms"] = floor * 1e3;
    state.counters["ratio"] = work / floor;
    state.counters["bar_4x_met"] = work <= 4.0 * floor ? 1 : 0;
}

void BM_TypedCharacterIn2000Lines(benchmark::State& state) {
    simhost::init();
    XEditMemo memo(Desc(ELEM_EDIT_MEMO, "memo"), nullptr, Int_RECT(0, 900, 600, 100));
    XString text;
    for (int i = 0; i < 2000; ++i) text += Line(i, 6 + i % 12) + "\r\n";
    memo.SetDBValue(DataCont(text), "");
    memo.caretRow = static_cast<int>(memo.rows.size()) / 2;
    memo.caretCol = 0;
    memo.OnKeyDown('x', 8, 0);  // warm the caches
    for (auto _ : state) {
        auto start = Clock::now();
        memo.OnKeyDown('x', 8, 0);
        const double work = Seconds(start);
        Report(state, work, GlyphFloor(memo.rows));
    }
    state.counters["rows"] = static_cast<double>(memo.rows.size());
}

void BM_AddOneEntryTo1000(benchmark::State& state) {
    simhost::init();
    XChatMemo chat(Desc(ELEM_CHAT_MEMO, "chat_memo"), nullptr, Int_RECT(0, 900, 600, 100));
    std::vector<ChatEntry> history;
    for (int i = 0; i < 1000; ++i) {
        ChatEntry e;
        e.senderId = i % 3;
        e.senderName = i % 3 ? "Pilot" + std::to_string(i % 3) : "Tower";
        e.text = Line(i, 4 + i % 20);
        e.time = XDateTime::FromSeconds(1700000000 + i * 60);
        history.push_back(e);
    }
    chat.AddLines(history);
    chat.AddLines({history[1]});  // warm the caches
    for (auto _ : state) {
        auto start = Clock::now();
        chat.AddLines({history[2]});
        const double work = Seconds(start);
        Report(state, work, GlyphFloor(chat.rows));
    }
    state.counters["rows"] = static_cast<double>(chat.rows.size());
}

}  // namespace

BENCHMARK(BM_TypedCharacterIn2000Lines)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AddOneEntryTo1000)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
