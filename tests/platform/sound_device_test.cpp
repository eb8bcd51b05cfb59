// The real-device path, on OpenAL Soft's wave-file backend: it plays in real
// time on OpenAL's own thread like a sound card. It runs in a child process,
// since OpenAL reads its configuration once per process.
#include <sndfile.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "sound_fixture.h"

namespace {

using namespace soundtest;

bool InChild() { return std::getenv("ZOLTAIR_DEVICE_TEST_CHILD") != nullptr; }

// Waits (at most `limit` seconds of wall time) until the channel has ended.
bool WaitEnded(FMOD::System* s, FMOD::Channel* c, double limit) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(limit);
  while (std::chrono::steady_clock::now() < until) {
    s->update();
    bool playing = true;
    c->isPlaying(&playing);
    if (!playing) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

TEST_F(SoundTest, DevicePlaysSamplesAndStreamsInRealTime) {
  if (!InChild()) GTEST_SKIP() << "run by DefaultDeviceIsUsedWhenOneExists";
  setenv("ZOLTAIR_AUDIO", "device", 1);
  zfmod::SetClockHook(nullptr);
  FMOD::System* s = MakeSystem();
  ASSERT_FALSE(Probe(s).loopback);
  int n = 0;
  ASSERT_EQ(s->getNumDrivers(&n), FMOD_OK);
  ASSERT_EQ(n, 1);
  char name[254];
  ASSERT_EQ(s->getDriverInfo(0, name, sizeof name, nullptr, nullptr, nullptr, nullptr), FMOD_OK);
  EXPECT_STREQ(name, "Wave File Writer");
  EXPECT_EQ(s->setDriver(5), FMOD_ERR_INVALID_PARAM);
  EXPECT_EQ(s->setDriver(0), FMOD_OK);

  FMOD::Sound* bank = OpenBank(s, {Entry("beep", Tone(440, 0.2))});
  FMOD::Channel* c = nullptr;
  ASSERT_EQ(s->playSound(Sub(bank, 0), nullptr, false, &c), FMOD_OK);
  ASSERT_TRUE(WaitEnded(s, c, 10.0));
  bool playing = true;
  EXPECT_EQ(c->isPlaying(&playing), FMOD_ERR_INVALID_HANDLE);

  // A stream longer than its decode buffers: refilled on the layer's thread.
  const std::string path = (dir_ / "track.wav").string();
  SF_INFO info{};
  info.samplerate = 48000;
  info.channels = 1;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
  ASSERT_NE(f, nullptr);
  const auto pcm = Tone(330, 1.0);
  sf_writef_short(f, pcm.data(), static_cast<sf_count_t>(pcm.size()));
  sf_close(f);
  FMOD::Sound* track = nullptr;
  ASSERT_EQ(s->createStream(path.c_str(), FMOD_2D | FMOD_LOOP_OFF, nullptr, &track), FMOD_OK);
  ASSERT_EQ(s->playSound(track, nullptr, false, &c), FMOD_OK);
  unsigned last = 0;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  bool ended = false;
  while (std::chrono::steady_clock::now() < until && !ended) {
    unsigned ms = 0;
    if (c->getPosition(&ms, FMOD_TIMEUNIT_MS) != FMOD_OK) {
      ended = true;
      break;
    }
    EXPECT_GE(ms, last);
    last = ms;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_TRUE(ended);
  EXPECT_GT(last, 800u);  // the stream played through, not just its first buffers
}

TEST(SoundDevice, DefaultDeviceIsUsedWhenOneExists) {
  if (InChild()) GTEST_SKIP();
  testsupport::TempDir dir;
  const std::string out = (dir / "device.wav").string();
  const std::string conf = (dir / "alsoft.conf").string();
  std::ofstream(conf) << "[general]\ndrivers = wave\n[wave]\nfile = " << out << "\n";
  const std::string exe = std::filesystem::read_symlink("/proc/self/exe").string();
  const std::string cmd = "ALSOFT_CONF=" + conf + " ZOLTAIR_DEVICE_TEST_CHILD=1 " + exe +
                          " --gtest_filter=SoundTest.DevicePlaysSamplesAndStreamsInRealTime > " +
                          (dir / "child.log").string() + " 2>&1";
  const int rc = std::system(cmd.c_str());
  std::ifstream log(dir / "child.log");
  const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
  ASSERT_EQ(rc, 0) << text;
  EXPECT_NE(text.find("[  PASSED  ] 1 test"), std::string::npos) << text;
  // The device received the sound.
  SF_INFO info{};
  SNDFILE* f = sf_open(out.c_str(), SFM_READ, &info);
  ASSERT_NE(f, nullptr) << text;
  std::vector<float> frames(static_cast<std::size_t>(info.frames) * info.channels);
  EXPECT_EQ(sf_readf_float(f, frames.data(), info.frames), info.frames);
  sf_close(f);
  float peak = 0;
  for (float v : frames) peak = std::max(peak, std::abs(v));
  EXPECT_GT(peak, 0.25f) << info.frames << " frames";
}

}  // namespace
