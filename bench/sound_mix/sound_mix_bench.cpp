// One second of 32 playing 3-D channels rendered on the loopback device,
// eight of them through the four-unit radio chain, against a floor of
// summing the same 32 decoded buffers without 3-D, pan or effects.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/fmod/fmod_core.h"
#include "platform/fmod/sound_bank.h"
#include "platform/fmod/sound_probe.h"

namespace {

constexpr int kChannels = 32;
constexpr int kRate = 48000;
std::atomic<std::int64_t> g_now{0};
std::int64_t Now() { return g_now.load(); }

std::vector<zfmod::BankEntry> Buffers() {
  std::vector<zfmod::BankEntry> entries(kChannels);
  for (int c = 0; c < kChannels; ++c) {
    auto& e = entries[c];
    e.name = "s" + std::to_string(c);
    e.pcm.resize(kRate);
    for (int i = 0; i < kRate; ++i)
      e.pcm[i] = static_cast<std::int16_t>(8000 * std::sin(2 * M_PI * (200 + 37 * c) * i / kRate));
  }
  return entries;
}

void BM_Render32Channels3D(benchmark::State& state) {
  setenv("ZOLTAIR_AUDIO", "null", 1);
  zfmod::SetClockHook(Now);
  const std::string bank = (std::filesystem::temp_directory_path() / "bench_sound_mix.fsb").string();
  zfmod::WriteBank(bank, Buffers(), nullptr);
  FMOD::System* s = nullptr;
  FMOD::System_Create(&s);
  s->init(kChannels, FMOD_INIT_NORMAL, nullptr);
  FMOD::Sound* parent = nullptr;
  if (s->createSound(bank.c_str(), FMOD_3D | FMOD_LOOP_NORMAL, nullptr, &parent) != FMOD_OK) {
    state.SkipWithError("bank");
    return;
  }
  for (int c = 0; c < kChannels; ++c) {
    FMOD::Sound* sub = nullptr;
    parent->getSubSound(c, &sub);
    FMOD::Channel* ch = nullptr;
    s->playSound(sub, nullptr, false, &ch);
    const FMOD_VECTOR pos{std::sin(c * 0.7f) * (2 + c), 0.5f, std::cos(c * 0.7f) * (2 + c)};
    ch->set3DAttributes(&pos, nullptr);
    if (c < 8) {
      FMOD::DSP *lp, *hp, *dist, *eq;
      s->createDSPByType(FMOD_DSP_TYPE_LOWPASS, &lp);
      s->createDSPByType(FMOD_DSP_TYPE_HIGHPASS, &hp);
      s->createDSPByType(FMOD_DSP_TYPE_DISTORTION, &dist);
      s->createDSPByType(FMOD_DSP_TYPE_THREE_EQ, &eq);
      ch->addDSP(0, hp);
      ch->addDSP(1, lp);
      ch->addDSP(2, eq);
      ch->addDSP(3, dist);
      for (FMOD::DSP* d : {lp, hp, dist, eq}) d->setActive(true);
      lp->setParameterFloat(FMOD_DSP_LOWPASS_CUTOFF, 3800.0f);
      hp->setParameterFloat(FMOD_DSP_HIGHPASS_CUTOFF, 2000.0f);
      eq->setParameterFloat(FMOD_DSP_THREE_EQ_MIDGAIN, 0.5f);
      dist->setParameterFloat(FMOD_DSP_DISTORTION_LEVEL, 0.981f);
    }
  }
  for (auto _ : state) {
    for (int step = 0; step < 10; ++step) {  // one second in 100 ms updates
      g_now += 100'000'000;
      s->update();
    }
  }
  zfmod::ProbeSystem p;
  zfmod::ProbeOne(s, p);
  state.counters["rms"] = p.devices.empty() ? 0 : p.devices[0].rms;
  s->release();
  std::filesystem::remove(bank);
  zfmod::SetClockHook(nullptr);
}
BENCHMARK(BM_Render32Channels3D)->Unit(benchmark::kMillisecond);

void BM_SumFloor(benchmark::State& state) {
  const auto buffers = Buffers();
  std::vector<float> out(static_cast<std::size_t>(kRate) * 2);
  for (auto _ : state) {
    std::fill(out.begin(), out.end(), 0.0f);
    for (const auto& b : buffers)
      for (int i = 0; i < kRate; ++i) {
        const float v = b.pcm[i] * (1.0f / 32768.0f);
        out[2 * i] += v;
        out[2 * i + 1] += v;
      }
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_SumFloor)->Unit(benchmark::kMillisecond);

// What the simulator thread pays per pass: moving 32 channels and an update
// with no time elapsed.
void BM_SimThreadPass(benchmark::State& state) {
  setenv("ZOLTAIR_AUDIO", "null", 1);
  zfmod::SetClockHook(Now);
  const std::string bank = (std::filesystem::temp_directory_path() / "bench_sound_pass.fsb").string();
  zfmod::WriteBank(bank, Buffers(), nullptr);
  FMOD::System* s = nullptr;
  FMOD::System_Create(&s);
  s->init(kChannels, FMOD_INIT_NORMAL, nullptr);
  FMOD::Sound* parent = nullptr;
  s->createSound(bank.c_str(), FMOD_3D | FMOD_LOOP_NORMAL, nullptr, &parent);
  std::vector<FMOD::Channel*> chans(kChannels);
  for (int c = 0; c < kChannels; ++c) {
    FMOD::Sound* sub = nullptr;
    parent->getSubSound(c, &sub);
    s->playSound(sub, nullptr, false, &chans[c]);
  }
  float x = 0;
  for (auto _ : state) {
    x += 0.01f;
    for (FMOD::Channel* ch : chans) {
      const FMOD_VECTOR pos{x, 0, 3};
      ch->set3DAttributes(&pos, nullptr);
      ch->setVolume(0.8f);
    }
    s->update();
  }
  s->release();
  std::filesystem::remove(bank);
  zfmod::SetClockHook(nullptr);
}
BENCHMARK(BM_SimThreadPass)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
