// The query job's reply parsing on a multiplayer download of 20000 rows of
// nine cells, against a floor that only splits the same text into strings
// at "[#IDX]", "[#R]" and "[#C]". Bar: ReadData within 3 times the floor.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "online/get_user_data_com.h"

namespace {

const char* const kFbos =
    "SELECT ts_zolt_fbos.user_id, ts_zolt_fbos.account_id, ts_zolt_fbos.fbo_id, ts_zolt_fbos.icao, "
    "ts_zolt_fbos.main_fbo, ts_zolt_fbos.icao_name, ts_zolt_fbos.country_name, ts_zolt_fbos.lat, "
    "ts_zolt_fbos.lon "
    "FROM ts_zolt_fbos ";

const std::string& Reply() {
    static const std::string reply = [] {
        std::string body;
        for (int i = 0; i < 20000; ++i) {
            char row[256];
            std::snprintf(
                row, sizeof row,
                "%d[#C]%d[#C]%d[#C]ED%02d[#C]%d[#C]Airport %d[#C]Germany[#C]50.%04d[#C]8.%04d[#R]0[#IDX]",
                1000 + i, i % 5, i, i % 100, i % 2, i, i, i);
            body += row;
        }
        char field[16];
        std::snprintf(field, sizeof field, "%08zu|", body.size());
        return field + body + "[[ND]]OK|OK";
    }();
    return reply;
}

void BM_ReadData(benchmark::State& state) {
    std::vector<XString> pieces{Reply()};
    for (auto _ : state) {
        // A fresh job per reply, as in play; making and dropping it is not timed.
        state.PauseTiming();
        auto job = std::make_unique<GetUserDataCom>(0, std::vector<XString>{kFbos});
        XString packets;
        int32_t number = 1, expected = 0;
        job->GetSendData(packets, number, expected);
        state.ResumeTiming();
        if (!job->ReadData(pieces)) state.SkipWithError("reply refused");
        benchmark::DoNotOptimize(job.get());
        state.PauseTiming();
        job.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ReadData)->Unit(benchmark::kMillisecond);

void split_into(std::string_view text, std::string_view sep, std::vector<std::string>& out) {
    size_t at = 0;
    for (;;) {
        const size_t hit = text.find(sep, at);
        out.emplace_back(text.substr(at, hit == std::string_view::npos ? std::string_view::npos : hit - at));
        if (hit == std::string_view::npos) return;
        at = hit + sep.size();
    }
}

void BM_SplitFloor(benchmark::State& state) {
    const std::string& reply = Reply();
    for (auto _ : state) {
        auto rows = std::make_unique<std::vector<std::string>>();
        auto cells = std::make_unique<std::vector<std::string>>();
        std::vector<std::string> parts;
        split_into(std::string_view(reply).substr(9, reply.rfind("[[ND]]") - 9), "[#IDX]", *rows);
        for (const std::string& row : *rows) {
            parts.clear();
            split_into(row, "[#R]", parts);
            split_into(parts[0], "[#C]", *cells);
        }
        benchmark::DoNotOptimize(cells->data());
        // Dropping the strings is not timed, as above.
        state.PauseTiming();
        rows.reset();
        cells.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SplitFloor)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
