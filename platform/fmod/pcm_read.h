// Decoding to 16-bit samples through libsndfile's float reader: every format
// arrives as -1..1 (libsndfile's own 16-bit reader truncates a float file to
// silence, or with scaling switched on stretches it to its peak).
#pragma once

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace zfmod {

// Reads up to `frames` frames into `out` (frames x channels samples);
// returns the frames read.
inline sf_count_t ReadPcm16(SNDFILE* file, std::int16_t* out, sf_count_t frames, int channels) {
  std::vector<float> tmp(static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels));
  const sf_count_t got = sf_readf_float(file, tmp.data(), frames);
  for (std::size_t i = 0; i < static_cast<std::size_t>(std::max<sf_count_t>(got, 0)) * channels; ++i)
    out[i] = static_cast<std::int16_t>(std::lround(std::clamp(tmp[i], -1.0f, 1.0f) * 32767.0f));
  return got;
}

}  // namespace zfmod
