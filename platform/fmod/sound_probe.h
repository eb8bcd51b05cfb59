// Our own view into the sound layer beside the FMOD calls: the clock and log
// hooks, and a snapshot of every live system for tests and the stand-in.
//
// Outputs. ZOLTAIR_AUDIO chooses a loopback output instead of the machine's
// playback devices: "null" renders and discards, "wav:<folder>" writes
// <folder>/output<driver number>-<system serial>.wav (48 kHz, stereo,
// 16-bit); unset or "device" plays on the machine's playback devices, and
// without any falls back to "null". Loopback systems list two drivers,
// "Output 1" and "Output 2", and render only in System::update, as far as
// the clock hook has moved since the previous update (at most two seconds at
// a time).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/fmod/fmod_core.h"

namespace zfmod {

// Nanoseconds of a steady clock; the default is the system's steady clock.
using ClockFn = std::int64_t (*)();
void SetClockHook(ClockFn clock);  // null restores the default

// Where the layer's own log lines go (one line without newline each); the
// default writes to standard error.
using LogFn = void (*)(const char* line);
void SetLogHook(LogFn log);

struct ProbeVector {
  float x = 0, y = 0, z = 0;
};

struct ProbeDsp {
  int type = 0;  // FMOD_DSP_TYPE
  bool active = false;
  std::vector<float> params;
};

struct ProbeChannel {
  int index = 0;  // slot in the system's pool
  std::string sound;
  bool playing = false;
  bool paused = false;
  bool is3d = false;
  bool loop = false;
  float volume = 1;
  float pitch = 1;
  unsigned int position_ms = 0;
  ProbeVector position;
  float gain = 1;  // volume after distance attenuation (as played, never negative)
  float pan = 0;   // -1 left .. +1 right in the listener's frame; 0 for 2-D
  std::vector<ProbeDsp> dsps;  // in chain order
};

struct ProbeDevice {
  int driver = 0;  // index in the driver list
  std::string name;
  std::int64_t frames = 0;  // rendered since the last level reset
  double peak = 0;          // of |sample| / 32768, both sides
  double rms = 0;           // likewise
  std::string wav_path;     // empty unless rendering to a WAV file
};

struct ProbeSystem {
  FMOD::System* handle = nullptr;
  int serial = 0;  // 1, 2, ... in creation order, process-wide
  bool initialised = false;
  bool loopback = false;
  int driver = 0;
  int buffers = 0;  // OpenAL buffers alive: one per sample, the decode buffers of each playing stream
  std::vector<ProbeChannel> channels;  // playing or paused channels only
  std::vector<ProbeDevice> devices;    // loopback devices that rendered
};

std::vector<ProbeSystem> ProbeSystems();
// False when the handle is not a live system.
bool ProbeOne(FMOD::System* system, ProbeSystem& out);
// Starts the peak/RMS measurement of every device of the system afresh.
void ResetLevels(FMOD::System* system);
// Holds the decoding of the system's streams, as a refill that lags would:
// what is queued plays out, then a stream runs dry until released.
void HoldRefill(FMOD::System* system, bool held);

}  // namespace zfmod
