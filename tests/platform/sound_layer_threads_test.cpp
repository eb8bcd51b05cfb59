// 2-D effects are started from worker threads while the simulator thread
// updates the same system.
#include <thread>

#include "sound_fixture.h"

namespace {

using namespace soundtest;

TEST_F(SoundTest, TwoDPlaysFromFourThreadsWhileTheSystemUpdates) {
  FMOD::System* s = MakeSystem(32);
  FMOD::Sound* bank = OpenBank(s, {Entry("paperwork", Tone(700, 0.05)), Entry("coins", Tone(1500, 0.08))});
  FMOD::Sound* subs[2] = {Sub(bank, 0), Sub(bank, 1)};
  std::atomic<int> failures{0};
  std::atomic<bool> done{false};
  std::vector<std::thread> workers;
  for (int t = 0; t < 4; ++t)
    workers.emplace_back([&, t] {
      for (int i = 0; i < 200; ++i) {
        FMOD::Channel* c = nullptr;
        if (s->playSound(subs[(t + i) % 2], nullptr, false, &c) != FMOD_OK || !c) ++failures;
        bool playing = false;
        const FMOD_RESULT r = c ? c->isPlaying(&playing) : FMOD_OK;
        if (r != FMOD_OK && r != FMOD_ERR_CHANNEL_STOLEN && r != FMOD_ERR_INVALID_HANDLE) ++failures;
        if (c) c->setVolume(0.3f);
      }
    });
  std::thread updater([&] {
    while (!done.load()) {
      g_now += 5'000'000;
      if (s->update() != FMOD_OK) ++failures;
      zfmod::ProbeSystems();
    }
  });
  for (auto& w : workers) w.join();
  done = true;
  updater.join();
  EXPECT_EQ(failures.load(), 0);
  EXPECT_LE(Probe(s).channels.size(), 32u);
}

}  // namespace
