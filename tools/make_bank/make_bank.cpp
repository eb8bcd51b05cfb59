// zoltair-make-bank <bank> <folder>...: packs the WAV files of the folders
// into one sound bank (platform/fmod/sound_bank.h), entries named like the
// files without ".wav" and sorted by name. A file in a later folder replaces
// the one of the same name in an earlier folder (recorded sounds over
// synthesised ones).
#include <sndfile.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/fmod/pcm_read.h"
#include "platform/fmod/sound_bank.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s <bank> <folder>...\n", argv[0]);
    return 2;
  }
  std::map<std::string, fs::path> files;
  for (int i = 2; i < argc; ++i) {
    std::error_code ec;
    if (!fs::is_directory(argv[i], ec)) continue;
    for (const auto& e : fs::directory_iterator(argv[i], ec))
      if (e.is_regular_file() && e.path().extension() == ".wav") files[e.path().stem().string()] = e.path();
  }
  if (files.empty()) {
    std::fprintf(stderr, "no .wav files found\n");
    return 1;
  }
  std::vector<zfmod::BankEntry> entries;
  for (const auto& [name, path] : files) {
    SF_INFO info{};
    SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
    if (!f) {
      std::fprintf(stderr, "%s: %s\n", path.c_str(), sf_strerror(nullptr));
      return 1;
    }
    if (info.channels < 1 || info.channels > 2) {
      std::fprintf(stderr, "%s: only mono and stereo are supported\n", path.c_str());
      sf_close(f);
      return 1;
    }
    zfmod::BankEntry e;
    e.name = name;
    e.sample_rate = info.samplerate;
    e.channels = info.channels;
    e.pcm.resize(static_cast<std::size_t>(info.frames) * info.channels);
    const sf_count_t got = zfmod::ReadPcm16(f, e.pcm.data(), info.frames, info.channels);
    sf_close(f);
    e.pcm.resize(static_cast<std::size_t>(std::max<sf_count_t>(got, 0)) * info.channels);
    entries.push_back(std::move(e));
  }
  std::string why;
  if (!zfmod::WriteBank(argv[1], entries, &why)) {
    std::fprintf(stderr, "%s\n", why.c_str());
    return 1;
  }
  return 0;
}
