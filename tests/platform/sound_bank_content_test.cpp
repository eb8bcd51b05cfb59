// The bank the build installs: every sound the game requests, in the format
// the layer plays, and the looping ones without a click at the seam.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include "sound_fixture.h"

namespace {

std::vector<std::string> RequestedSounds() {
  std::vector<std::string> names = {
      "butt_down", "butt_up", "click", "done", "coins", "paperwork", "bus", "car", "imthere",
      "small_siren", "siren1", "siren2", "siren3", "siren4_long", "siren_horn",
      "baggage_close1", "baggage_close2", "2_peoples", "3_people", "4_people", "4_poeple_loud"};
  for (int i = 1; i <= 5; ++i) names.push_back("belt" + std::to_string(i));
  for (int i = 1; i <= 4; ++i) {
    names.push_back("cam" + std::to_string(i));
    names.push_back("east_" + std::to_string(i));
    names.push_back("crouch_" + std::to_string(i));
  }
  for (int i = 1; i <= 17; ++i) names.push_back("footsteps_" + std::to_string(i));
  return names;
}

TEST(SoundBankContent, BuiltBankHoldsEveryRequestedSound) {
  const auto path = testsupport::build_dir() / "Zoltair/sounds/zolt_sounds.fsb";
  std::vector<zfmod::BankEntry> entries;
  std::string why;
  ASSERT_EQ(zfmod::ReadBank(path.string(), entries, &why), zfmod::BankStatus::ok) << why;
  std::map<std::string, const zfmod::BankEntry*> by_name;
  for (const auto& e : entries) by_name[e.name] = &e;
  const std::set<std::string> loops = {"bus", "car", "small_siren", "siren1", "siren2",
                                       "siren3", "siren4_long", "siren_horn"};
  for (const std::string& name : RequestedSounds()) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(by_name.count(name));
    const zfmod::BankEntry& e = *by_name[name];
    EXPECT_EQ(e.sample_rate, 48000);
    EXPECT_EQ(e.channels, 1);
    ASSERT_FALSE(e.pcm.empty());
    EXPECT_LE(e.pcm.size(), 3u * 48000u);
    int peak = 0, max_step = 0;
    for (std::size_t i = 0; i < e.pcm.size(); ++i) {
      peak = std::max(peak, std::abs(int(e.pcm[i])));
      if (i) max_step = std::max(max_step, std::abs(e.pcm[i] - e.pcm[i - 1]));
    }
    EXPECT_GT(peak, 8000);
    if (loops.count(name)) {
      // The seam is no sharper than any step inside the sound.
      EXPECT_LE(std::abs(e.pcm.front() - e.pcm.back()), max_step);
    } else {
      // One-shots start and end at rest.
      EXPECT_LT(std::abs(e.pcm.front()), 64);
      EXPECT_LT(std::abs(e.pcm.back()), 64);
    }
  }
}

TEST(SoundBankContent, SynthesisIsTheSameOnEveryRun) {
  testsupport::TempDir a, b;
  const auto tool = testsupport::build_dir() / "tools/make_sounds/zoltair-make-sounds";
  ASSERT_EQ(std::system((tool.string() + " " + a.str()).c_str()), 0);
  ASSERT_EQ(std::system((tool.string() + " " + b.str()).c_str()), 0);
  int files = 0;
  for (const auto& e : std::filesystem::directory_iterator(a.path())) {
    std::ifstream fa(e.path(), std::ios::binary), fb(b / e.path().filename().string(), std::ios::binary);
    const std::string da((std::istreambuf_iterator<char>(fa)), std::istreambuf_iterator<char>());
    const std::string db((std::istreambuf_iterator<char>(fb)), std::istreambuf_iterator<char>());
    EXPECT_EQ(da, db) << e.path().filename();
    ++files;
  }
  EXPECT_EQ(files, static_cast<int>(RequestedSounds().size()));
}

}  // namespace
