// Shared set-up of the sound layer's tests: a loopback output, a clock the
// test moves, and banks of tones written on the fly.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/fmod/fmod_core.h"
#include "platform/fmod/sound_bank.h"
#include "platform/fmod/sound_probe.h"
#include "support/temp_dir.h"

namespace soundtest {

inline std::atomic<std::int64_t> g_now{0};
inline std::int64_t FakeNow() { return g_now.load(); }

// A mono tone of `seconds` at 48 kHz, amplitude `amp` of full scale.
inline std::vector<std::int16_t> Tone(double hz, double seconds, double amp = 0.5, int rate = 48000) {
  std::vector<std::int16_t> pcm(static_cast<std::size_t>(seconds * rate));
  for (std::size_t i = 0; i < pcm.size(); ++i)
    pcm[i] = static_cast<std::int16_t>(std::lround(amp * 32767 * std::sin(2 * M_PI * hz * i / rate)));
  return pcm;
}

inline zfmod::BankEntry Entry(const std::string& name, std::vector<std::int16_t> pcm, int rate = 48000) {
  zfmod::BankEntry e;
  e.name = name;
  e.sample_rate = rate;
  e.pcm = std::move(pcm);
  return e;
}

class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("ZOLTAIR_AUDIO", "null", 1);
    g_now = 1'000'000'000;
    zfmod::SetClockHook(FakeNow);
  }
  void TearDown() override {
    for (FMOD::System* s : systems_) s->release();
    zfmod::SetClockHook(nullptr);
    setenv("ZOLTAIR_AUDIO", "null", 1);
  }

  FMOD::System* MakeSystem(int channels = 32) {
    FMOD::System* s = nullptr;
    EXPECT_EQ(FMOD::System_Create(&s, FMOD_VERSION), FMOD_OK);
    EXPECT_EQ(s->init(channels, FMOD_INIT_NORMAL, nullptr), FMOD_OK);
    systems_.push_back(s);
    return s;
  }

  // Moves the clock on and renders, in steps of at most 100 ms.
  static void Advance(FMOD::System* s, double seconds) {
    auto ns = static_cast<std::int64_t>(seconds * 1e9);
    while (ns > 0) {
      const std::int64_t step = std::min<std::int64_t>(ns, 100'000'000);
      g_now += step;
      ns -= step;
      ASSERT_EQ(s->update(), FMOD_OK);
    }
  }

  // Writes a bank and opens it on `s`; returns the sub-sound by name.
  FMOD::Sound* OpenBank(FMOD::System* s, const std::vector<zfmod::BankEntry>& entries,
                        FMOD_MODE mode = FMOD_2D | FMOD_LOOP_OFF) {
    const std::string path = (dir_ / ("bank" + std::to_string(banks_++) + ".fsb")).string();
    std::string why;
    EXPECT_TRUE(zfmod::WriteBank(path, entries, &why)) << why;
    FMOD::Sound* bank = nullptr;
    EXPECT_EQ(s->createSound(path.c_str(), mode, nullptr, &bank), FMOD_OK);
    return bank;
  }
  static FMOD::Sound* Sub(FMOD::Sound* bank, int index) {
    FMOD::Sound* sub = nullptr;
    EXPECT_EQ(bank->getSubSound(index, &sub), FMOD_OK);
    return sub;
  }

  static zfmod::ProbeSystem Probe(FMOD::System* s) {
    zfmod::ProbeSystem p;
    EXPECT_TRUE(zfmod::ProbeOne(s, p));
    return p;
  }
  static double Rms(FMOD::System* s) {
    const auto p = Probe(s);
    return p.devices.empty() ? 0.0 : p.devices[0].rms;
  }

  testsupport::TempDir dir_;
  std::vector<FMOD::System*> systems_;
  int banks_ = 0;
};

}  // namespace soundtest
