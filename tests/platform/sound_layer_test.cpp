// The sound layer: channels, 3-D, effects, banks, streams, drivers and the
// loopback outputs, all rendered headless.
#include <sndfile.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

#include "core/clock.h"
#include "sound_fixture.h"

namespace {

using namespace soundtest;

unsigned PositionMs(FMOD::Channel* c) {
  unsigned ms = 0;
  EXPECT_EQ(c->getPosition(&ms, FMOD_TIMEUNIT_MS), FMOD_OK);
  return ms;
}

bool Playing(FMOD::Channel* c) {
  bool playing = false;
  c->isPlaying(&playing);
  return playing;
}

// ------------------------------------------------------------- channels

TEST_F(SoundTest, SoundThatEndsReportsNotPlayingOnceThenInvalidHandle) {
  FMOD::System* s = MakeSystem();
  FMOD::Sound* bank = OpenBank(s, {Entry("beep", Tone(440, 0.5))});
  FMOD::Channel* c = nullptr;
  ASSERT_EQ(s->playSound(Sub(bank, 0), nullptr, false, &c), FMOD_OK);
  Advance(s, 0.4);
  EXPECT_TRUE(Playing(c));
  Advance(s, 0.2);
  bool playing = true;
  EXPECT_EQ(c->isPlaying(&playing), FMOD_OK);
  EXPECT_FALSE(playing);
  EXPECT_EQ(c->isPlaying(&playing), FMOD_ERR_INVALID_HANDLE);
  EXPECT_FALSE(playing);
  EXPECT_EQ(c->setVolume(0.5f), FMOD_ERR_INVALID_HANDLE);
  unsigned ms = 0;
  EXPECT_EQ(c->getPosition(&ms, FMOD_TIMEUNIT_MS), FMOD_ERR_INVALID_HANDLE);
}

TEST_F(SoundTest, PlayBeyondThePoolStealsTheOldestChannel) {
  FMOD::System* s = MakeSystem(32);
  FMOD::Sound* bank = OpenBank(s, {Entry("hum", Tone(220, 1.0))}, FMOD_2D | FMOD_LOOP_NORMAL);
  std::vector<FMOD::Channel*> chans(32);
  for (auto& c : chans) {
    ASSERT_EQ(s->playSound(Sub(bank, 0), nullptr, false, &c), FMOD_OK);
    Advance(s, 0.01);
  }
  FMOD::Channel* extra = nullptr;
  ASSERT_EQ(s->playSound(Sub(bank, 0), nullptr, false, &extra), FMOD_OK);
  bool playing = true;
  EXPECT_EQ(chans[0]->isPlaying(&playing), FMOD_ERR_CHANNEL_STOLEN);
  EXPECT_EQ(chans[0]->isPlaying(&playing), FMOD_ERR_INVALID_HANDLE);
  for (std::size_t i = 1; i < chans.size(); ++i) EXPECT_TRUE(Playing(chans[i])) << i;
  EXPECT_TRUE(Playing(extra));
  EXPECT_EQ(Probe(s).channels.size(), 32u);
}

TEST_F(SoundTest, PauseHoldsThePositionAndSeekMovesIt) {
  FMOD::System* s = MakeSystem();
  FMOD::Sound* bank = OpenBank(s, {Entry("tone", Tone(440, 2.0))});
  FMOD::Channel* c = nullptr;
  ASSERT_EQ(s->playSound(Sub(bank, 0), nullptr, false, &c), FMOD_OK);
  Advance(s, 0.3);
  EXPECT_NEAR(PositionMs(c), 300, 25);
  ASSERT_EQ(c->setPaused(true), FMOD_OK);
  Advance(s, 1.0);
  bool paused = false;
  EXPECT_EQ(c->getPaused(&paused), FMOD_OK);
  EXPECT_TRUE(paused);
  EXPECT_TRUE(Playing(c));
  EXPECT_NEAR(PositionMs(c), 300, 25);

  ASSERT_EQ(c->setPosition(1500, FMOD_TIMEUNIT_MS), FMOD_OK);
  EXPECT_NEAR(PositionMs(c), 1500, 5);
  ASSERT_EQ(c->setPaused(false), FMOD_OK);
  Advance(s, 0.2);
  EXPECT_NEAR(PositionMs(c), 1700, 25);
  EXPECT_EQ(c->setPosition(2500, FMOD_TIMEUNIT_MS), FMOD_ERR_INVALID_POSITION);
  Advance(s, 0.4);
  EXPECT_FALSE(Playing(c));
}

TEST_F(SoundTest, PitchChangesThePlaybackRate) {
  FMOD::System* s = MakeSystem();
  FMOD::Sound* bank = OpenBank(s, {Entry("tone", Tone(440, 1.0))});
  FMOD::Channel* normal = nullptr;
  FMOD::Channel* fast = nullptr;
  ASSERT_EQ(s->playSound(Sub(bank, 0), nullptr, false, &normal), FMOD_OK);
  ASSERT_EQ(s->playSound(Sub(bank, 0), nullptr, false, &fast), FMOD_OK);
  ASSERT_EQ(fast->setPitch(1.2f), FMOD_OK);
  float pitch = 0;
  EXPECT_EQ(fast->getPitch(&pitch), FMOD_OK);
  EXPECT_FLOAT_EQ(pitch, 1.2f);
  Advance(s, 0.5);
  EXPECT_NEAR(PositionMs(fast), 600, 30);
  EXPECT_NEAR(PositionMs(normal), 500, 30);
  Advance(s, 0.35);  // 0.85 s: 1 s of sound at 1.2 lasts 0.833 s
  EXPECT_FALSE(Playing(fast));
  EXPECT_TRUE(Playing(normal));
  Advance(s, 0.2);
  EXPECT_FALSE(Playing(normal));
  EXPECT_EQ(normal->setPitch(-1.0f), FMOD_ERR_INVALID_HANDLE);
}

TEST_F(SoundTest, DspChainKeepsOneUnitPerIndexAndRejectsBadRequests) {
  FMOD::System* s = MakeSystem();
  FMOD::System* other = MakeSystem();
  FMOD::Sound* bank = OpenBank(s, {Entry("voice", Tone(1000, 2.0))}, FMOD_3D | FMOD_LOOP_NORMAL);
  FMOD::Channel* c = nullptr;
  ASSERT_EQ(s->playSound(Sub(bank, 0), nullptr, false, &c), FMOD_OK);
  FMOD::DSP *hp = nullptr, *lp = nullptr, *eq = nullptr, *dist = nullptr, *foreign = nullptr;
  ASSERT_EQ(s->createDSPByType(FMOD_DSP_TYPE_HIGHPASS, &hp), FMOD_OK);
  ASSERT_EQ(s->createDSPByType(FMOD_DSP_TYPE_LOWPASS, &lp), FMOD_OK);
  ASSERT_EQ(s->createDSPByType(FMOD_DSP_TYPE_THREE_EQ, &eq), FMOD_OK);
  ASSERT_EQ(s->createDSPByType(FMOD_DSP_TYPE_DISTORTION, &dist), FMOD_OK);
  ASSERT_EQ(other->createDSPByType(FMOD_DSP_TYPE_LOWPASS, &foreign), FMOD_OK);
  for (int pass = 0; pass < 3; ++pass) {  // the radio chain, re-added on every pass
    EXPECT_EQ(c->addDSP(0, hp), FMOD_OK);
    EXPECT_EQ(c->addDSP(1, lp), FMOD_OK);
    EXPECT_EQ(c->addDSP(2, eq), FMOD_OK);
    EXPECT_EQ(c->addDSP(3, dist), FMOD_OK);
    for (FMOD::DSP* d : {lp, hp, dist, eq}) EXPECT_EQ(d->setActive(true), FMOD_OK);
    EXPECT_EQ(lp->setParameterFloat(FMOD_DSP_LOWPASS_CUTOFF, 3800.0f), FMOD_OK);
    EXPECT_EQ(hp->setParameterFloat(FMOD_DSP_HIGHPASS_CUTOFF, 2000.0f), FMOD_OK);
    EXPECT_EQ(eq->setParameterFloat(FMOD_DSP_THREE_EQ_MIDGAIN, 0.5f), FMOD_OK);
    EXPECT_EQ(dist->setParameterFloat(FMOD_DSP_DISTORTION_LEVEL, 0.981f), FMOD_OK);
    Advance(s, 0.05);
  }
  const auto p = Probe(s);
  ASSERT_EQ(p.channels.size(), 1u);
  const auto& chain = p.channels[0].dsps;
  ASSERT_EQ(chain.size(), 4u);
  EXPECT_EQ(chain[0].type, FMOD_DSP_TYPE_HIGHPASS);
  EXPECT_EQ(chain[1].type, FMOD_DSP_TYPE_LOWPASS);
  EXPECT_EQ(chain[2].type, FMOD_DSP_TYPE_THREE_EQ);
  EXPECT_EQ(chain[3].type, FMOD_DSP_TYPE_DISTORTION);
  EXPECT_FLOAT_EQ(chain[1].params[0], 3800.0f);
  EXPECT_FLOAT_EQ(chain[2].params[1], 0.5f);
  EXPECT_TRUE(chain[3].active);

  FMOD::DSP* none = nullptr;
  EXPECT_EQ(s->createDSPByType(FMOD_DSP_TYPE_ECHO, &none), FMOD_ERR_INVALID_PARAM);
  EXPECT_EQ(none, nullptr);
  EXPECT_EQ(lp->setParameterFloat(7, 1.0f), FMOD_ERR_INVALID_PARAM);
  EXPECT_EQ(dist->setParameterFloat(FMOD_DSP_DISTORTION_LEVEL, 2.0f), FMOD_ERR_INVALID_PARAM);
  EXPECT_EQ(c->addDSP(9, lp), FMOD_ERR_INVALID_PARAM);
  EXPECT_EQ(c->addDSP(0, foreign), FMOD_ERR_INVALID_PARAM);
  FMOD::Channel* second = nullptr;
  ASSERT_EQ(s->playSound(Sub(bank, 0), nullptr, false, &second), FMOD_OK);
  EXPECT_EQ(second->addDSP(0, hp), FMOD_ERR_DSP_INUSE);
  ASSERT_EQ(second->stop(), FMOD_OK);

  // A released unit leaves the chain; its handle is dead.
  EXPECT_EQ(dist->release(), FMOD_OK);
  EXPECT_EQ(Probe(s).channels[0].dsps.size(), 3u);
  EXPECT_EQ(dist->setActive(true), FMOD_ERR_INVALID_HANDLE);

  // The chain goes with its channel: the next sound on the freed slot plays
  // without it, and the units are free to join the new one.
  ASSERT_EQ(c->stop(), FMOD_OK);
  FMOD::Channel* next = nullptr;
  ASSERT_EQ(s->playSound(Sub(bank, 0), nullptr, false, &next), FMOD_OK);
  ASSERT_EQ(Probe(s).channels.size(), 1u);
  EXPECT_TRUE(Probe(s).channels[0].dsps.empty());
  EXPECT_EQ(next->addDSP(0, lp), FMOD_OK);
}

TEST_F(SoundTest, LowpassTakesTheHighsOutOfTheRenderedSignal) {
  FMOD::System* s = MakeSystem();
  FMOD::Sound* bank = OpenBank(s, {Entry("high", Tone(8000, 2.0))}, FMOD_2D | FMOD_LOOP_NORMAL);
  FMOD::Channel* c = nullptr;
  ASSERT_EQ(s->playSound(Sub(bank, 0), nullptr, false, &c), FMOD_OK);
  Advance(s, 0.2);
  zfmod::ResetLevels(s);
  Advance(s, 0.3);
  const double dry = Rms(s);
  FMOD::DSP* lp = nullptr;
  ASSERT_EQ(s->createDSPByType(FMOD_DSP_TYPE_LOWPASS, &lp), FMOD_OK);
  ASSERT_EQ(c->addDSP(0, lp), FMOD_OK);
  Advance(s, 0.1);
  zfmod::ResetLevels(s);
  Advance(s, 0.3);
  EXPECT_NEAR(Rms(s), dry, dry * 0.02) << "an inactive unit passes the signal";
  ASSERT_EQ(lp->setActive(true), FMOD_OK);
  ASSERT_EQ(lp->setParameterFloat(FMOD_DSP_LOWPASS_CUTOFF, 500.0f), FMOD_OK);
  Advance(s, 0.1);
  zfmod::ResetLevels(s);
  Advance(s, 0.3);
  EXPECT_LT(Rms(s), dry * 0.2);
}

// The amplitude of `hz` in the left channel of interleaved stereo frames
// [from, to) at 48 kHz (Goertzel).
double ToneAmplitude(const std::vector<float>& frames, long from, long to, double hz) {
  const double w = 2 * M_PI * hz / 48000.0, k = 2 * std::cos(w);
  double s1 = 0, s2 = 0;
  for (long i = from; i < to; ++i) {
    const double s0 = frames[static_cast<std::size_t>(2 * i)] + k * s1 - s2;
    s2 = s1;
    s1 = s0;
  }
  const double power = s1 * s1 + s2 * s2 - k * s1 * s2;
  return 2 * std::sqrt(std::max(power, 0.0)) / static_cast<double>(to - from);
}

// What comes out: an active distortion mutes the dry path, so the channel
// sounds distorted only; a filter without distortion keeps it heard, and so
// does a distortion switched off again.
TEST_F(SoundTest, OnlyAnActiveDistortionMutesTheDrySignal) {
  setenv("ZOLTAIR_AUDIO", ("wav:" + dir_.str()).c_str(), 1);
  FMOD::System* s = MakeSystem();
  FMOD::Sound* bank = OpenBank(s, {Entry("voice", Tone(1000, 1.0, 0.5))}, FMOD_2D | FMOD_LOOP_NORMAL);
  FMOD::Channel* c = nullptr;
  ASSERT_EQ(s->playSound(Sub(bank, 0), nullptr, false, &c), FMOD_OK);
  FMOD::DSP *lp = nullptr, *dist = nullptr;
  ASSERT_EQ(s->createDSPByType(FMOD_DSP_TYPE_LOWPASS, &lp), FMOD_OK);
  ASSERT_EQ(s->createDSPByType(FMOD_DSP_TYPE_DISTORTION, &dist), FMOD_OK);
  ASSERT_EQ(c->addDSP(0, lp), FMOD_OK);
  ASSERT_EQ(c->addDSP(1, dist), FMOD_OK);
  ASSERT_EQ(dist->setParameterFloat(FMOD_DSP_DISTORTION_LEVEL, 0.981f), FMOD_OK);
  ASSERT_EQ(lp->setParameterFloat(FMOD_DSP_LOWPASS_CUTOFF, 20000.0f), FMOD_OK);
  // Half a second each: plain, filtered, filtered and distorted, filtered.
  Advance(s, 0.5);
  ASSERT_EQ(lp->setActive(true), FMOD_OK);
  Advance(s, 0.5);
  ASSERT_EQ(dist->setActive(true), FMOD_OK);
  Advance(s, 0.5);
  ASSERT_EQ(dist->setActive(false), FMOD_OK);
  Advance(s, 0.5);
  const std::string path = Probe(s).devices[0].wav_path;
  ASSERT_EQ(s->close(), FMOD_OK);

  SF_INFO info{};
  SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
  ASSERT_NE(f, nullptr);
  ASSERT_EQ(info.channels, 2);
  std::vector<float> frames(static_cast<std::size_t>(info.frames) * 2);
  sf_readf_float(f, frames.data(), info.frames);
  sf_close(f);
  ASSERT_EQ(info.frames, 96000);
  struct Part {
    double fundamental;  // amplitude at 1 kHz
    double third;        // at 3 kHz
  };
  std::vector<Part> parts;
  for (int i = 0; i < 4; ++i) {
    const long from = i * 24000 + 4800, to = (i + 1) * 24000;  // past the switch
    parts.push_back({ToneAmplitude(frames, from, to, 1000), ToneAmplitude(frames, from, to, 3000)});
  }
  const double plain = parts[0].fundamental;
  ASSERT_GT(plain, 0.2);
  EXPECT_LT(parts[0].third, plain * 0.01);
  for (int i : {1, 3}) {
    SCOPED_TRACE(i == 1 ? "filtered" : "distortion off again");
    EXPECT_NEAR(parts[i].fundamental, plain, plain * 0.1);
    EXPECT_LT(parts[i].third, plain * 0.01);
  }
  // Distortion only: a clipped, nearly square sine, louder than the dry one
  // and its third harmonic about a third of its fundamental. The dry sine
  // mixed in changes both.
  EXPECT_GT(parts[2].fundamental, plain * 1.2);
  EXPECT_NEAR(parts[2].third / parts[2].fundamental, 1.0 / 3.0, 0.08);
}

// Every released distortion unit gives its effect slot back to the device:
// many more units made and released on one system than the device has
// slots, half of them on a playing channel first, and a new one still
// distorts the sound (measured as above).
TEST_F(SoundTest, ReleasedDistortionsLeaveTheEffectSlotsFree) {
  setenv("ZOLTAIR_AUDIO", ("wav:" + dir_.str()).c_str(), 1);
  FMOD::System* s = MakeSystem();
  FMOD::Sound* bank = OpenBank(s, {Entry("voice", Tone(1000, 1.0, 0.5))}, FMOD_2D | FMOD_LOOP_NORMAL);
  FMOD::Channel* c = nullptr;
  ASSERT_EQ(s->playSound(Sub(bank, 0), nullptr, false, &c), FMOD_OK);
  for (int i = 0; i < 1000; ++i) {
    FMOD::DSP* made = nullptr;
    ASSERT_EQ(s->createDSPByType(FMOD_DSP_TYPE_DISTORTION, &made), FMOD_OK) << "unit " << i;
    if (i % 2 != 0) {
      ASSERT_EQ(c->addDSP(0, made), FMOD_OK);
      ASSERT_EQ(made->setActive(true), FMOD_OK);
    }
    ASSERT_EQ(made->release(), FMOD_OK);
  }
  EXPECT_EQ(Probe(s).channels.size(), 1u);
  Advance(s, 0.5);
  FMOD::DSP* dist = nullptr;
  ASSERT_EQ(s->createDSPByType(FMOD_DSP_TYPE_DISTORTION, &dist), FMOD_OK);
  ASSERT_EQ(c->addDSP(0, dist), FMOD_OK);
  ASSERT_EQ(dist->setParameterFloat(FMOD_DSP_DISTORTION_LEVEL, 0.981f), FMOD_OK);
  ASSERT_EQ(dist->setActive(true), FMOD_OK);
  Advance(s, 0.5);
  const std::string path = Probe(s).devices[0].wav_path;
  ASSERT_EQ(s->close(), FMOD_OK);

  SF_INFO info{};
  SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
  ASSERT_NE(f, nullptr);
  ASSERT_EQ(info.channels, 2);
  std::vector<float> frames(static_cast<std::size_t>(info.frames) * 2);
  sf_readf_float(f, frames.data(), info.frames);
  sf_close(f);
  ASSERT_EQ(info.frames, 48000);
  const double plain = ToneAmplitude(frames, 4800, 24000, 1000);
  ASSERT_GT(plain, 0.2);
  EXPECT_LT(ToneAmplitude(frames, 4800, 24000, 3000), plain * 0.01) << "the released units act no more";
  const double fundamental = ToneAmplitude(frames, 28800, 48000, 1000);
  const double third = ToneAmplitude(frames, 28800, 48000, 3000);
  EXPECT_GT(fundamental, plain * 1.2) << "distorted only";
  EXPECT_NEAR(third / fundamental, 1.0 / 3.0, 0.08);
}

// -------------------------------------------------------------------- 3-D

TEST_F(SoundTest, DistanceAttenuationFollowsTheInverseRolloff) {
  struct Case {
    float distance;  // straight ahead of the listener
    float gain;
    FMOD_VECTOR listener = {0, 0, 0};
  };
  const Case cases[] = {{0.5f, 1.0f},   {1.0f, 1.0f},         {2.0f, 0.5f},
                        {10.0f, 0.1f},  {20000.0f, 1e-4f},
                        // Away from the origin: the distance to the listener counts.
                        {2.0f, 0.5f, {5, 0, -7}}, {10.0f, 0.1f, {-3, 2, 40}}};
  double rms_at_1m = 0;
  for (const Case& k : cases) {
    FMOD::System* s = MakeSystem();
    FMOD::Sound* bank = OpenBank(s, {Entry("tone", Tone(500, 1.0))}, FMOD_3D | FMOD_LOOP_NORMAL);
    ASSERT_EQ(s->set3DListenerAttributes(0, &k.listener, nullptr, nullptr, nullptr), FMOD_OK);
    FMOD::Channel* c = nullptr;
    ASSERT_EQ(s->playSound(Sub(bank, 0), nullptr, false, &c), FMOD_OK);
    const FMOD_VECTOR ahead{k.listener.x, k.listener.y, k.listener.z + k.distance};
    ASSERT_EQ(c->set3DAttributes(&ahead, nullptr), FMOD_OK);
    Advance(s, 0.1);
    zfmod::ResetLevels(s);
    Advance(s, 0.5);
    const auto p = Probe(s);
    ASSERT_EQ(p.channels.size(), 1u);
    EXPECT_NEAR(p.channels[0].gain, k.gain, k.gain * 1e-3) << k.distance;
    EXPECT_NEAR(p.channels[0].pan, 0.0f, 1e-6) << k.distance;
    const double rms = Rms(s);
    if (k.distance == 1.0f) {
      rms_at_1m = rms;
    } else if (k.distance > 1.0f) {
      EXPECT_NEAR(rms / rms_at_1m, k.gain, k.gain * 0.01) << k.distance;
    }
  }
}

TEST_F(SoundTest, SourceOnTheRightPansRightAndTwoDSoundsAreNeitherPannedNorAttenuated) {
  setenv("ZOLTAIR_AUDIO", ("wav:" + dir_.str()).c_str(), 1);
  FMOD::System* s = MakeSystem();
  FMOD::Sound* b3 = OpenBank(s, {Entry("tone", Tone(500, 1.0))}, FMOD_3D | FMOD_LOOP_NORMAL);
  FMOD::Sound* b2 = OpenBank(s, {Entry("tone", Tone(500, 1.0))}, FMOD_2D | FMOD_LOOP_NORMAL);
  FMOD::Channel* c = nullptr;
  ASSERT_EQ(s->playSound(Sub(b3, 0), nullptr, false, &c), FMOD_OK);
  const FMOD_VECTOR right{3, 0, 0};
  ASSERT_EQ(c->set3DAttributes(&right, nullptr), FMOD_OK);
  FMOD::Channel* flat = nullptr;
  ASSERT_EQ(s->playSound(Sub(b2, 0), nullptr, false, &flat), FMOD_OK);
  EXPECT_EQ(flat->set3DAttributes(&right, nullptr), FMOD_ERR_NEEDS3D);
  ASSERT_EQ(flat->setVolume(0.0f), FMOD_OK);
  Advance(s, 0.5);
  auto p = Probe(s);
  ASSERT_EQ(p.channels.size(), 2u);
  EXPECT_NEAR(p.channels[0].pan, 1.0f, 1e-5);
  EXPECT_NEAR(p.channels[0].gain, 1.0f / 3, 1e-4);
  EXPECT_EQ(p.channels[1].pan, 0.0f);
  EXPECT_EQ(p.channels[1].gain, 0.0f);
  ASSERT_EQ(s->close(), FMOD_OK);

  SF_INFO info{};
  SNDFILE* f = sf_open(p.devices[0].wav_path.c_str(), SFM_READ, &info);
  ASSERT_NE(f, nullptr);
  std::vector<short> frames(static_cast<std::size_t>(info.frames) * 2);
  sf_readf_short(f, frames.data(), info.frames);
  sf_close(f);
  double left = 0, rightsum = 0;
  for (std::size_t i = 0; i + 1 < frames.size(); i += 2) {
    left += std::abs(frames[i]);
    rightsum += std::abs(frames[i + 1]);
  }
  EXPECT_GT(rightsum, 4 * left);

  // 2-D: full volume wherever the listener is.
  FMOD::System* t = MakeSystem();
  FMOD::Sound* b = OpenBank(t, {Entry("tone", Tone(500, 1.0))}, FMOD_2D | FMOD_LOOP_NORMAL);
  const FMOD_VECTOR far{0, 0, 500};
  ASSERT_EQ(t->set3DListenerAttributes(0, &far, nullptr, nullptr, nullptr), FMOD_OK);
  ASSERT_EQ(t->playSound(Sub(b, 0), nullptr, false, &c), FMOD_OK);
  Advance(t, 0.3);
  EXPECT_EQ(Probe(t).channels[0].gain, 1.0f);
  EXPECT_GT(Probe(t).devices[0].peak, 0.2);
}

// ------------------------------------------------------------------ banks

TEST_F(SoundTest, MakeBankPacksTheFolderAndLaterFoldersReplaceEarlierOnes) {
  namespace fs = std::filesystem;
  const fs::path synth = dir_ / "synth", recorded = dir_ / "recorded";
  fs::create_directories(synth);
  fs::create_directories(recorded);
  auto write = [](const fs::path& path, double seconds, int rate) {
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
    ASSERT_NE(f, nullptr);
    const auto pcm = Tone(300, seconds, 0.5, rate);
    sf_writef_short(f, pcm.data(), static_cast<sf_count_t>(pcm.size()));
    sf_close(f);
  };
  write(synth / "coins.wav", 0.25, 48000);
  write(synth / "bus.wav", 2.0, 48000);
  write(synth / "butt_down.wav", 0.05, 48000);
  write(recorded / "coins.wav", 0.75, 44100);
  std::ofstream(recorded / "README") << "not a sound";
  const fs::path bank = dir_ / "zolt_sounds.fsb";
  const fs::path tool = testsupport::build_dir() / "tools/make_bank/zoltair-make-bank";
  const std::string cmd = tool.string() + " " + bank.string() + " " + synth.string() + " " + recorded.string();
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;

  FMOD::System* s = MakeSystem();
  FMOD::Sound* parent = nullptr;
  ASSERT_EQ(s->createSound(bank.c_str(), FMOD_3D | FMOD_LOOP_OFF, nullptr, &parent), FMOD_OK);
  int count = 0;
  ASSERT_EQ(parent->getNumSubSounds(&count), FMOD_OK);
  ASSERT_EQ(count, 3);
  const std::pair<const char*, unsigned> expected[] = {{"bus", 2000}, {"butt_down", 50}, {"coins", 750}};
  for (int i = 0; i < 3; ++i) {
    char name[254];
    unsigned ms = 0;
    ASSERT_EQ(Sub(parent, i)->getName(name, sizeof name), FMOD_OK);
    ASSERT_EQ(Sub(parent, i)->getLength(&ms, FMOD_TIMEUNIT_MS), FMOD_OK);
    EXPECT_STREQ(name, expected[i].first);
    EXPECT_EQ(ms, expected[i].second) << name;
  }
  char cut[4];
  ASSERT_EQ(Sub(parent, 1)->getName(cut, sizeof cut), FMOD_OK);
  EXPECT_STREQ(cut, "but");
  FMOD::Sound* none = nullptr;
  EXPECT_EQ(parent->getSubSound(3, &none), FMOD_ERR_INVALID_PARAM);

  // A sound belongs to the system that created it.
  FMOD::System* other = MakeSystem();
  FMOD::Channel* c = nullptr;
  EXPECT_EQ(other->playSound(Sub(parent, 0), nullptr, false, &c), FMOD_ERR_INVALID_PARAM);
  EXPECT_EQ(c, nullptr);
  // Released with its parent.
  FMOD::Sound* sub = Sub(parent, 0);
  ASSERT_EQ(parent->release(), FMOD_OK);
  unsigned ms = 0;
  EXPECT_EQ(sub->getLength(&ms, FMOD_TIMEUNIT_MS), FMOD_ERR_INVALID_HANDLE);
}

TEST_F(SoundTest, DamagedBanksAreRefusedWithoutReadingOutOfBounds) {
  std::string good_path = (dir_ / "good.fsb").string();
  ASSERT_TRUE(zfmod::WriteBank(good_path, {Entry("a", Tone(100, 0.1)), Entry("b", Tone(200, 0.1))}, nullptr));
  std::ifstream in(good_path, std::ios::binary);
  const std::vector<unsigned char> good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto patch32 = [](std::vector<unsigned char> b, std::size_t at, std::uint32_t v) {
    if (b.size() < at + 4) return b;
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<unsigned char>(v >> (8 * i));
    return b;
  };
  const std::size_t second_entry = 12 + 80;
  struct Case {
    const char* what;
    std::vector<unsigned char> bytes;
  };
  const Case cases[] = {
      {"truncated data", std::vector<unsigned char>(good.begin(), good.end() - 10)},
      {"truncated table", std::vector<unsigned char>(good.begin(), good.begin() + 60)},
      {"header only", std::vector<unsigned char>(good.begin(), good.begin() + 6)},
      {"offset past the end", patch32(good, second_entry + 72, 0x7FFFFFF0u)},
      {"length past the end", patch32(good, second_entry + 76, 0xFFFFFFF0u)},
      {"huge entry count", patch32(good, 8, 0xFFFFFFFFu)},
      {"unknown version", patch32(good, 4, 7)},
      {"no entries", patch32(std::vector<unsigned char>(good.begin(), good.begin() + 12), 8, 0)},
      {"no entries, data after", patch32(good, 8, 0)},
      {"foreign file", std::vector<unsigned char>{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}},
  };
  FMOD::System* s = MakeSystem();
  for (const Case& k : cases) {
    const std::string path = (dir_ / "bad.fsb").string();
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(k.bytes.data()), static_cast<std::streamsize>(k.bytes.size()));
    FMOD::Sound* bank = nullptr;
    EXPECT_EQ(s->createSound(path.c_str(), FMOD_2D, nullptr, &bank), FMOD_ERR_FORMAT) << k.what;
    EXPECT_EQ(bank, nullptr) << k.what;
  }
  FMOD::Sound* bank = nullptr;
  EXPECT_EQ(s->createSound((dir_ / "missing.fsb").c_str(), FMOD_2D, nullptr, &bank), FMOD_ERR_FILE_NOTFOUND);
  EXPECT_EQ(s->createSound(good_path.c_str(), FMOD_2D, nullptr, &bank), FMOD_OK);
}

// ---------------------------------------------------------------- streams

TEST_F(SoundTest, StreamsDecodeWavOggAndMp3WithLengthSeekAndEnd) {
  struct Case {
    const char* file;
    int format;
    int channels;
  };
  const Case cases[] = {
      {"track.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2},
      {"float.wav", SF_FORMAT_WAVEX | SF_FORMAT_FLOAT, 2},
      {"track.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 2},
      {"track.mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 2},
      // Mono files play whole, at their own speed.
      {"mono.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1},
      {"mono.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 1},
      {"mono.mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 1},
  };
  FMOD::System* s = MakeSystem();
  for (const Case& k : cases) {
    SCOPED_TRACE(k.file);
    const std::string path = (dir_ / k.file).string();
    SF_INFO info{};
    info.samplerate = 44100;
    info.channels = k.channels;
    info.format = k.format;
    SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
    ASSERT_NE(f, nullptr) << sf_strerror(nullptr);
    // Like most writers' float files: no peak chunk to scale by.
    sf_command(f, SFC_SET_ADD_PEAK_CHUNK, nullptr, SF_FALSE);
    const auto mono = Tone(440, 3.0, 0.5, 44100);
    std::vector<float> frames;
    for (short v : mono)
      for (int ch = 0; ch < k.channels; ++ch) frames.push_back(v / 32768.0f);
    sf_writef_float(f, frames.data(), static_cast<sf_count_t>(mono.size()));
    sf_close(f);

    FMOD::Sound* track = nullptr;
    ASSERT_EQ(s->createStream(path.c_str(), FMOD_2D | FMOD_LOOP_OFF, nullptr, &track), FMOD_OK);
    unsigned length = 0;
    ASSERT_EQ(track->getLength(&length, FMOD_TIMEUNIT_MS), FMOD_OK);
    EXPECT_NEAR(static_cast<double>(length), 3000.0, 50.0);
    char name[254];
    ASSERT_EQ(track->getName(name, sizeof name), FMOD_OK);
    EXPECT_STREQ(name, k.file);

    FMOD::Channel* c = nullptr;
    ASSERT_EQ(s->playSound(track, nullptr, false, &c), FMOD_OK);
    ASSERT_EQ(c->setVolume(1.8f), FMOD_OK);
    zfmod::ResetLevels(s);
    Advance(s, 0.5);
    EXPECT_NEAR(PositionMs(c), 500, 60);
    EXPECT_GT(Probe(s).devices[0].peak, 0.3);
    ASSERT_EQ(c->setPaused(true), FMOD_OK);
    ASSERT_EQ(c->setPosition(2000, FMOD_TIMEUNIT_MS), FMOD_OK);
    Advance(s, 0.3);
    EXPECT_NEAR(PositionMs(c), 2000, 5);
    ASSERT_EQ(c->setPaused(false), FMOD_OK);
    Advance(s, 0.4);
    EXPECT_NEAR(PositionMs(c), 2400, 60);
    EXPECT_TRUE(Playing(c));
    Advance(s, 0.4);
    EXPECT_NEAR(PositionMs(c), 2800, 60);
    EXPECT_TRUE(Playing(c));
    Advance(s, 0.4);
    EXPECT_FALSE(Playing(c));
    ASSERT_EQ(track->release(), FMOD_OK);
  }
  const std::string junk = (dir_ / "junk.mp3").string();
  std::ofstream(junk) << "this is not music at all, only text";
  FMOD::Sound* bad = nullptr;
  EXPECT_EQ(s->createStream(junk.c_str(), FMOD_2D, nullptr, &bad), FMOD_ERR_FORMAT);
  EXPECT_EQ(s->createStream((dir_ / "gone.ogg").c_str(), FMOD_2D, nullptr, &bad), FMOD_ERR_FILE_NOTFOUND);
  EXPECT_EQ(bad, nullptr);
}

// Each state a stream's channel passes through, with the decode queue
// (four buffers of 8192 frames: 0.68 s at 48 kHz) as the layer keeps it.
// HoldRefill plays a decoder that lags: the source runs dry meanwhile.
TEST_F(SoundTest, StreamChannelsThroughTheirStates) {
  const auto track = [&](const char* name, double seconds) {
    const std::string path = (dir_ / name).string();
    SF_INFO info{};
    info.samplerate = 48000;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
    EXPECT_NE(f, nullptr);
    const auto pcm = Tone(440, seconds);
    sf_writef_short(f, pcm.data(), static_cast<sf_count_t>(pcm.size()));
    sf_close(f);
    return path;
  };
  const std::string two = track("two.wav", 2.0);   // longer than the queue
  const std::string one = track("one.wav", 1.0);   // decoded to its end with buffers still queued
  const std::string half = track("half.wav", 0.5);  // queued whole at the start
  constexpr unsigned kQueueMs = 682;                // 32768 frames

  const auto stream = [](FMOD::System* s, const std::string& path) {
    FMOD::Sound* sound = nullptr;
    EXPECT_EQ(s->createStream(path.c_str(), FMOD_2D | FMOD_LOOP_OFF, nullptr, &sound), FMOD_OK);
    return sound;
  };
  const auto start = [](FMOD::System* s, FMOD::Sound* sound) {
    FMOD::Channel* c = nullptr;
    EXPECT_EQ(s->playSound(sound, nullptr, false, &c), FMOD_OK);
    return c;
  };
  // Renders on and tells whether anything was heard meanwhile.
  const auto heard = [](FMOD::System* s, double seconds) {
    zfmod::ResetLevels(s);
    Advance(s, seconds);
    const auto p = Probe(s);
    return !p.devices.empty() && p.devices[0].peak > 0.05;
  };
  // Ended by itself: "not playing" once, then a dead handle.
  const auto ended = [](FMOD::Channel* c) {
    bool playing = true;
    const bool once = c->isPlaying(&playing) == FMOD_OK && !playing;
    return once && c->isPlaying(&playing) == FMOD_ERR_INVALID_HANDLE;
  };

  struct Case {
    const char* name;
    std::function<void(FMOD::System*)> run;
  };
  const Case cases[] = {
      {"starved with buffers queued: resumes and plays to the end",
       [&](FMOD::System* s) {
         FMOD::Channel* c = start(s, stream(s, two));
         zfmod::HoldRefill(s, true);
         EXPECT_TRUE(heard(s, 0.6));
         Advance(s, 0.1);
         EXPECT_FALSE(heard(s, 0.4)) << "ran dry";
         EXPECT_TRUE(Playing(c));
         EXPECT_NEAR(PositionMs(c), kQueueMs, 5);
         zfmod::HoldRefill(s, false);
         EXPECT_TRUE(heard(s, 1.0));
         EXPECT_TRUE(Playing(c));
         EXPECT_NEAR(PositionMs(c), kQueueMs + 1000, 30);
         EXPECT_TRUE(heard(s, 0.25));
         EXPECT_TRUE(Playing(c)) << "the last of the track";
         EXPECT_GE(PositionMs(c), 1900u);
         Advance(s, 0.2);
         EXPECT_TRUE(ended(c));
       }},
      {"starved with nothing queued: ends",
       [&](FMOD::System* s) {
         FMOD::Channel* c = start(s, stream(s, half));
         EXPECT_TRUE(heard(s, 0.45));
         EXPECT_TRUE(Playing(c));
         Advance(s, 0.1);
         EXPECT_TRUE(ended(c));
         EXPECT_TRUE(Probe(s).channels.empty());
         EXPECT_EQ(Probe(s).buffers, 0);
       }},
      {"starved with nothing queued while the refill is held: ends",
       [&](FMOD::System* s) {
         FMOD::Channel* c = start(s, stream(s, half));
         zfmod::HoldRefill(s, true);
         EXPECT_TRUE(heard(s, 0.45));
         EXPECT_TRUE(Playing(c));
         Advance(s, 0.1);
         EXPECT_TRUE(ended(c));
         EXPECT_TRUE(Probe(s).channels.empty());
       }},
      {"paused and resumed",
       [&](FMOD::System* s) {
         FMOD::Channel* c = start(s, stream(s, two));
         Advance(s, 0.3);
         ASSERT_EQ(c->setPaused(true), FMOD_OK);
         EXPECT_FALSE(heard(s, 2.5)) << "longer than the queue and the rest of the track";
         bool paused = false;
         EXPECT_EQ(c->getPaused(&paused), FMOD_OK);
         EXPECT_TRUE(paused);
         EXPECT_TRUE(Playing(c));
         EXPECT_NEAR(PositionMs(c), 300, 25);
         ASSERT_EQ(c->setPaused(false), FMOD_OK);
         EXPECT_TRUE(heard(s, 1.0));
         EXPECT_NEAR(PositionMs(c), 1300, 30);
         Advance(s, 0.6);
         EXPECT_TRUE(Playing(c));
         Advance(s, 0.2);
         EXPECT_TRUE(ended(c));
       }},
      {"paused while starved: neither replays nor plays until resumed",
       [&](FMOD::System* s) {
         FMOD::Channel* c = start(s, stream(s, two));
         zfmod::HoldRefill(s, true);
         Advance(s, 1.0);
         ASSERT_EQ(c->setPaused(true), FMOD_OK);
         ASSERT_EQ(c->setPaused(false), FMOD_OK);  // still nothing new to play
         EXPECT_FALSE(heard(s, 0.3)) << "played again what it had played";
         EXPECT_NEAR(PositionMs(c), kQueueMs, 5);
         ASSERT_EQ(c->setPaused(true), FMOD_OK);
         zfmod::HoldRefill(s, false);
         EXPECT_FALSE(heard(s, 0.5)) << "refilled while paused";
         EXPECT_NEAR(PositionMs(c), kQueueMs, 5);
         ASSERT_EQ(c->setPaused(false), FMOD_OK);
         EXPECT_TRUE(heard(s, 0.5));
         EXPECT_NEAR(PositionMs(c), kQueueMs + 500, 30);
         Advance(s, 0.7);
         EXPECT_TRUE(Playing(c));
         Advance(s, 0.2);
         EXPECT_TRUE(ended(c));
       }},
      {"stopped with buffers queued: released, starts again from the top",
       [&](FMOD::System* s) {
         FMOD::Sound* sound = stream(s, two);
         const int before = Probe(s).buffers;
         for (int round = 0; round < 3; ++round) {
           FMOD::Channel* c = start(s, sound);
           EXPECT_EQ(Probe(s).buffers, before + 4);
           EXPECT_TRUE(heard(s, 0.3));
           EXPECT_NEAR(PositionMs(c), 300, 25) << round;
           ASSERT_EQ(c->stop(), FMOD_OK);
           bool playing = true;
           EXPECT_EQ(c->isPlaying(&playing), FMOD_ERR_INVALID_HANDLE);
           EXPECT_TRUE(Probe(s).channels.empty());
           EXPECT_EQ(Probe(s).buffers, before) << round;
           EXPECT_FALSE(heard(s, 0.2));
         }
         // Released while it plays: the same.
         start(s, sound);
         Advance(s, 0.1);
         ASSERT_EQ(sound->release(), FMOD_OK);
         EXPECT_TRUE(Probe(s).channels.empty());
         EXPECT_EQ(Probe(s).buffers, before);
       }},
      {"end of the track with the next one waiting",
       [&](FMOD::System* s) {
         FMOD::Sound* next = stream(s, half);
         FMOD::Channel* c = start(s, stream(s, one));
         EXPECT_TRUE(heard(s, 0.95));
         EXPECT_TRUE(Playing(c)) << "decoded to the end, the queue still playing";
         EXPECT_GE(PositionMs(c), 925u);
         Advance(s, 0.1);
         EXPECT_TRUE(ended(c));
         FMOD::Channel* n = start(s, next);
         bool playing = false;
         EXPECT_EQ(c->isPlaying(&playing), FMOD_ERR_INVALID_HANDLE) << "the old handle is not the new channel";
         EXPECT_EQ(PositionMs(n), 0u);
         EXPECT_TRUE(heard(s, 0.45));
         EXPECT_TRUE(Playing(n));
         Advance(s, 0.1);
         EXPECT_TRUE(ended(n));
       }},
      {"device closed and opened again",
       [&](FMOD::System* s) {
         FMOD::Sound* sound = stream(s, two);
         FMOD::Channel* c = start(s, sound);
         Advance(s, 0.3);
         ASSERT_EQ(s->close(), FMOD_OK);
         bool playing = true;
         EXPECT_EQ(c->isPlaying(&playing), FMOD_ERR_INVALID_HANDLE);
         ASSERT_EQ(s->init(32, FMOD_INIT_NORMAL, nullptr), FMOD_OK);
         FMOD::Channel* again = start(s, sound);
         EXPECT_EQ(c->isPlaying(&playing), FMOD_ERR_INVALID_HANDLE) << "the old handle is not the new channel";
         EXPECT_EQ(c->stop(), FMOD_ERR_INVALID_HANDLE);
         EXPECT_EQ(Probe(s).buffers, 4);
         EXPECT_TRUE(heard(s, 1.9));
         EXPECT_TRUE(Playing(again));
         EXPECT_GE(PositionMs(again), 1875u) << "from the top";
         Advance(s, 0.2);
         EXPECT_TRUE(ended(again));
       }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    k.run(MakeSystem());
  }
}

// ---------------------------------------------------------------- outputs

TEST_F(SoundTest, LoopbackListsTwoDriversAndRefusesOthers) {
  FMOD::System* s = MakeSystem();
  unsigned version = 0;
  EXPECT_EQ(s->getVersion(&version), FMOD_OK);
  EXPECT_EQ(version, 0x20204u);
  int n = 0;
  ASSERT_EQ(s->getNumDrivers(&n), FMOD_OK);
  ASSERT_EQ(n, 2);
  char name[254];
  ASSERT_EQ(s->getDriverInfo(0, name, sizeof name, nullptr, nullptr, nullptr, nullptr), FMOD_OK);
  EXPECT_STREQ(name, "Output 1");
  ASSERT_EQ(s->getDriverInfo(1, name, sizeof name, nullptr, nullptr, nullptr, nullptr), FMOD_OK);
  EXPECT_STREQ(name, "Output 2");
  EXPECT_EQ(s->getDriverInfo(2, name, sizeof name, nullptr, nullptr, nullptr, nullptr), FMOD_ERR_INVALID_PARAM);
  EXPECT_EQ(s->setDriver(5), FMOD_ERR_INVALID_PARAM);
  int driver = -1;
  EXPECT_EQ(s->getDriver(&driver), FMOD_OK);
  EXPECT_EQ(driver, 0);
  EXPECT_EQ(s->setDriver(1), FMOD_OK);
  EXPECT_EQ(s->getDriver(&driver), FMOD_OK);
  EXPECT_EQ(driver, 1);
  EXPECT_STREQ(FMOD_ErrorString(FMOD_ERR_INVALID_HANDLE), FMOD_ErrorString(FMOD_RESULT(30)));
  EXPECT_STRNE(FMOD_ErrorString(FMOD_OK), FMOD_ErrorString(FMOD_ERR_FILE_NOTFOUND));
}

TEST_F(SoundTest, WavOutputHasTheExpectedLevels) {
  setenv("ZOLTAIR_AUDIO", ("wav:" + dir_.str()).c_str(), 1);
  FMOD::System* s = MakeSystem();
  FMOD::Sound* flat = OpenBank(s, {Entry("tone", Tone(1000, 1.0, 0.5))}, FMOD_2D | FMOD_LOOP_NORMAL);
  FMOD::Sound* spatial = OpenBank(s, {Entry("tone", Tone(1000, 1.0, 0.5))}, FMOD_3D | FMOD_LOOP_NORMAL);

  // A 2-D 1 kHz sine of amplitude 0.5 at volume 0.5 reaches both sides at
  // amplitude 0.25: RMS 0.25 / sqrt 2.
  FMOD::Channel* c = nullptr;
  ASSERT_EQ(s->playSound(Sub(flat, 0), nullptr, false, &c), FMOD_OK);
  ASSERT_EQ(c->setVolume(0.5f), FMOD_OK);
  Advance(s, 0.1);
  zfmod::ResetLevels(s);
  Advance(s, 0.5);
  EXPECT_NEAR(Rms(s), 0.25 / std::sqrt(2.0), 0.001);
  // Volume has no upper clamp.
  ASSERT_EQ(c->setVolume(1.8f), FMOD_OK);
  Advance(s, 0.05);
  zfmod::ResetLevels(s);
  Advance(s, 0.5);
  EXPECT_NEAR(Rms(s), 0.9 / std::sqrt(2.0), 0.003);
  // A stopped channel leaves silence.
  ASSERT_EQ(c->stop(), FMOD_OK);
  EXPECT_EQ(c->stop(), FMOD_ERR_INVALID_HANDLE);
  Advance(s, 0.05);
  zfmod::ResetLevels(s);
  Advance(s, 0.3);
  EXPECT_EQ(Probe(s).devices[0].peak, 0.0);

  // A source at 10 m is 20 dB below the same at 1 m.
  ASSERT_EQ(s->playSound(Sub(spatial, 0), nullptr, false, &c), FMOD_OK);
  const FMOD_VECTOR near{0, 0, 1}, far{0, 0, 10};
  ASSERT_EQ(c->set3DAttributes(&near, nullptr), FMOD_OK);
  Advance(s, 0.05);
  zfmod::ResetLevels(s);
  Advance(s, 0.4);
  const double at1 = Rms(s);
  ASSERT_EQ(c->set3DAttributes(&far, nullptr), FMOD_OK);
  Advance(s, 0.05);
  zfmod::ResetLevels(s);
  Advance(s, 0.4);
  EXPECT_NEAR(20 * std::log10(Rms(s) / at1), -20.0, 0.2);

  // The file holds everything rendered, its header completed at close.
  const auto p = Probe(s);
  const std::string path = p.devices[0].wav_path;
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(std::filesystem::path(path).filename().string(), "output1-" + std::to_string(p.serial) + ".wav");
  ASSERT_EQ(s->close(), FMOD_OK);
  SF_INFO info{};
  SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
  ASSERT_NE(f, nullptr);
  sf_close(f);
  EXPECT_EQ(info.samplerate, 48000);
  EXPECT_EQ(info.channels, 2);
  EXPECT_EQ(info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
  EXPECT_EQ(info.frames, 115200);  // every Advance above: 2.4 s
}

TEST_F(SoundTest, PinnedClockRendersNothingUntilItMoves) {
  zclock::SetSteadyNsForTest(5'000'000'000);
  zfmod::SetClockHook(zclock::SteadyNs);
  FMOD::System* s = MakeSystem();
  FMOD::Sound* bank = OpenBank(s, {Entry("tone", Tone(1000, 1.0))});
  FMOD::Channel* c = nullptr;
  ASSERT_EQ(s->playSound(Sub(bank, 0), nullptr, false, &c), FMOD_OK);
  for (int i = 0; i < 5; ++i) ASSERT_EQ(s->update(), FMOD_OK);
  auto p = Probe(s);
  EXPECT_TRUE(p.devices.empty() || p.devices[0].frames == 0);
  EXPECT_EQ(PositionMs(c), 0u);
  zclock::AdvanceSteadyNsForTest(250'000'000);
  ASSERT_EQ(s->update(), FMOD_OK);
  EXPECT_EQ(Probe(s).devices[0].frames, 12000);
  EXPECT_NEAR(PositionMs(c), 250, 25);
  // One update renders at most two seconds.
  zclock::AdvanceSteadyNsForTest(60'000'000'000);
  ASSERT_EQ(s->update(), FMOD_OK);
  EXPECT_EQ(Probe(s).devices[0].frames, 12000 + 96000);
  zclock::UseSystemClocks();
}

TEST_F(SoundTest, CallsOnDeadHandlesAnswerInvalidHandle) {
  FMOD::System* s = MakeSystem();
  FMOD::Sound* bank = OpenBank(s, {Entry("tone", Tone(1000, 0.2))});
  FMOD::Sound* sub = Sub(bank, 0);
  FMOD::System* gone = nullptr;
  ASSERT_EQ(FMOD::System_Create(&gone), FMOD_OK);
  ASSERT_EQ(gone->release(), FMOD_OK);
  int n = 0;
  EXPECT_EQ(gone->getNumDrivers(&n), FMOD_ERR_INVALID_HANDLE);
  EXPECT_EQ(s->init(32, FMOD_INIT_NORMAL, nullptr), FMOD_ERR_INITIALIZED);
  // A handle of one kind passed as another is refused.
  EXPECT_EQ(reinterpret_cast<FMOD::Channel*>(sub)->stop(), FMOD_ERR_INVALID_HANDLE);
  EXPECT_EQ(reinterpret_cast<FMOD::System*>(sub)->update(), FMOD_ERR_INVALID_HANDLE);
  EXPECT_EQ(reinterpret_cast<FMOD::DSP*>(sub)->setActive(true), FMOD_ERR_INVALID_HANDLE);
  EXPECT_EQ(reinterpret_cast<FMOD::Sound*>(s)->release(), FMOD_ERR_INVALID_HANDLE);
  ASSERT_EQ(s->close(), FMOD_OK);
  FMOD::Channel* c = nullptr;
  EXPECT_EQ(s->playSound(sub, nullptr, false, &c), FMOD_ERR_UNINITIALIZED);
  EXPECT_EQ(s->update(), FMOD_ERR_UNINITIALIZED);
  // A closed system can be initialised again and still plays its sounds.
  ASSERT_EQ(s->init(8, FMOD_INIT_NORMAL, nullptr), FMOD_OK);
  ASSERT_EQ(s->playSound(sub, nullptr, false, &c), FMOD_OK);
  Advance(s, 0.1);
  EXPECT_TRUE(Playing(c));
  EXPECT_GT(Probe(s).devices[0].peak, 0.1);
}

std::vector<std::string> g_log_lines;
void CollectLog(const char* line) { g_log_lines.emplace_back(line); }

TEST_F(SoundTest, MachineWithoutPlaybackDevicesFallsBackToNullWithOneLogLine) {
  setenv("ZOLTAIR_AUDIO", "device", 1);
  zfmod::SetLogHook(CollectLog);
  g_log_lines.clear();
  FMOD::System* a = MakeSystem();
  FMOD::System* b = MakeSystem();
  zfmod::SetLogHook(nullptr);
  if (!Probe(a).loopback) GTEST_SKIP() << "this machine has a playback device";
  EXPECT_TRUE(Probe(b).loopback);
  ASSERT_EQ(g_log_lines.size(), 1u);
  EXPECT_NE(g_log_lines[0].find("no playback device"), std::string::npos);
  int n = 0;
  ASSERT_EQ(a->getNumDrivers(&n), FMOD_OK);
  EXPECT_EQ(n, 2);
  Advance(a, 0.1);
  EXPECT_EQ(Probe(a).devices[0].frames, 4800);
}


}  // namespace
