// The FMOD Core calls of fmod_core.h over OpenAL Soft (mixing, 3-D, EFX
// filters and effects, devices, loopback rendering) and libsndfile
// (decoding). One System is one OpenAL device and context with its own pool
// of sources, listener and driver, behind one mutex.
#define AL_ALEXT_PROTOTYPES 1
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <AL/efx.h>
#include <sndfile.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/fmod/fmod_core.h"
#include "platform/fmod/pcm_read.h"
#include "platform/fmod/sound_bank.h"
#include "platform/fmod/sound_probe.h"

namespace zfmod {
namespace {

constexpr int kRate = 48000;                // loopback rendering rate
constexpr int kRenderChunk = 1024;          // frames rendered between stream refills
constexpr std::int64_t kMaxRenderNs = 2000000000;  // one update renders at most 2 s
constexpr int kStreamBuffers = 4;
constexpr int kStreamFrames = 8192;         // frames decoded into one stream buffer
constexpr float kMaxGain = 16.0f;           // OpenAL Soft's mixing limit (+24 dB)
constexpr float kMinDistance = 1.0f;        // FMOD's defaults for the inverse roll-off
constexpr float kMaxDistance = 10000.0f;
// OpenAL Soft's fixed reference frequencies of the EFX filters.
constexpr float kLowpassReferenceHz = 5000.0f;
constexpr float kHighpassReferenceHz = 250.0f;

std::atomic<ClockFn> g_clock{nullptr};
std::atomic<LogFn> g_log{nullptr};

std::int64_t Now() {
  if (ClockFn f = g_clock.load()) return f();
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void Log(const std::string& line) {
  if (LogFn f = g_log.load())
    f(line.c_str());
  else
    std::fprintf(stderr, "%s\n", line.c_str());
}

std::string BaseName(const std::string& path) {
  const auto slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

FMOD_RESULT CopyName(const std::string& text, char* out, int len) {
  if (!out || len <= 0) return FMOD_ERR_INVALID_PARAM;
  const std::size_t n = std::min<std::size_t>(text.size(), static_cast<std::size_t>(len - 1));
  std::memcpy(out, text.data(), n);
  out[n] = '\0';
  return FMOD_OK;
}

// Sets a thread's current context for the AL calls of one operation.
struct ContextScope {
  explicit ContextScope(ALCcontext* ctx) { alcSetThreadContext(ctx); }
  ~ContextScope() { alcSetThreadContext(nullptr); }
  ContextScope(const ContextScope&) = delete;
  ContextScope& operator=(const ContextScope&) = delete;
};

enum class Output { device, null, wav };

struct DspImpl {
  std::uintptr_t handle = 0;
  int system = 0;
  FMOD_DSP_TYPE type = FMOD_DSP_TYPE_UNKNOWN;
  bool active = false;
  std::vector<float> params;
  ALuint effect = 0, slot = 0;  // distortion only
  int voice = -1;               // slot of the channel it is attached to
  std::uint32_t voice_gen = 0;
};

struct SoundImpl {
  std::uintptr_t handle = 0;
  int system = 0;
  std::string name;
  FMOD_MODE mode = 0;
  bool stream = false;
  std::uintptr_t parent = 0;
  std::vector<std::uintptr_t> subs;
  int rate = kRate;
  int channels = 1;
  std::int64_t frames = 0;
  std::vector<std::int16_t> pcm;  // samples only
  ALuint buffer = 0;
  // Streams: the open decoder and the channel slot playing it.
  std::string path;
  SNDFILE* file = nullptr;
  int voice = -1;
  std::uint32_t voice_gen = 0;
};

struct Voice {
  ALuint source = 0;
  ALuint filter = 0, send_filter = 0;
  std::uint32_t gen = 1;
  std::uint32_t stolen_gen = 0;  // the first call on this stolen handle answers 3
  std::uint32_t ended_gen = 0;   // isPlaying on this ended handle answers false once
  bool used = false;
  bool paused = false;
  bool is3d = false;
  bool loop = false;
  std::uint64_t started = 0;
  std::uintptr_t sound = 0;
  float volume = 1, pitch = 1, fx_gain = 1;
  FMOD_VECTOR pos{0, 0, 0}, vel{0, 0, 0};
  std::vector<std::uintptr_t> chain;
  // Streams.
  ALuint qbuf[kStreamBuffers] = {};
  std::deque<std::pair<ALuint, int>> queued;  // buffer, frames
  std::vector<ALuint> free_bufs;
  std::int64_t base_frame = 0;  // frame of the first queued buffer
  bool eof = false;
};

struct DeviceOut {
  std::FILE* wav = nullptr;
  std::string path;
  std::uint64_t data_bytes = 0;
  std::int64_t frames = 0;
  double peak = 0, sumsq = 0;
};

struct SystemImpl {
  std::mutex m;
  int serial = 0;
  bool initialised = false;
  Output output = Output::null;
  std::string wav_dir;
  std::vector<std::string> drivers;
  int driver = 0;
  int max_channels = 0;
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  std::vector<Voice> voices;
  std::uint64_t plays = 0;
  FMOD_VECTOR lpos{0, 0, 0}, lvel{0, 0, 0}, lfwd{0, 0, 1}, lup{0, 1, 0};
  std::int64_t last_ns = 0;
  std::int64_t remainder = 0;  // ns x rate carried between updates
  std::vector<DeviceOut> outs;
  std::vector<std::uintptr_t> sounds, dsps;
  std::thread refill;
  std::atomic<bool> stop_refill{false};
  bool refill_held = false;   // tests: streams get no new data
  std::uint32_t last_gen = 0;  // channel generations, kept across a reopen of the device
  std::vector<ALuint> made_buffers;  // buffers made on the current device (for the probe)
  std::size_t made_pruned = 0;       // size after the last pruning
};

// Registry of live objects; handles are looked up here on every call.
// 2-D sounds play through OpenAL's direct channels: left and right reach
// their speakers at the channel's volume, unpanned; a mono one is doubled.
bool Direct(const SoundImpl& snd) { return (snd.mode & FMOD_3D) == 0; }

std::vector<std::int16_t> Doubled(const std::int16_t* mono, std::size_t frames) {
  std::vector<std::int16_t> out(frames * 2);
  for (std::size_t i = 0; i < frames; ++i) out[2 * i] = out[2 * i + 1] = mono[i];
  return out;
}

std::mutex g_reg;
std::unordered_map<int, std::shared_ptr<SystemImpl>> g_systems;
std::unordered_map<std::uintptr_t, std::shared_ptr<SoundImpl>> g_sounds;
std::unordered_map<std::uintptr_t, std::shared_ptr<DspImpl>> g_dsps;
int g_next_serial = 1;
std::uintptr_t g_next_object = 1;

// Handles carry their kind in the low four bits, so a handle of one kind
// passed as another is refused rather than taken for a live object.
enum : std::uintptr_t { kTagSystem = 1, kTagSound = 2, kTagDsp = 3, kTagChannel = 4 };

FMOD::System* SystemHandle(int serial) {
  return reinterpret_cast<FMOD::System*>((static_cast<std::uintptr_t>(serial) << 4) | kTagSystem);
}
int SystemSerial(const FMOD::System* s) {
  const auto v = reinterpret_cast<std::uintptr_t>(s);
  return (v & 0xF) == kTagSystem ? static_cast<int>(v >> 4) : 0;
}
std::uintptr_t ObjectHandle(std::uintptr_t tag) { return (g_next_object++ << 4) | tag; }

// Channel handle: system serial, slot, generation.
FMOD::Channel* ChannelHandle(int serial, int slot, std::uint32_t gen) {
  const std::uint64_t v = (std::uint64_t(serial) << 40) | (std::uint64_t(slot) << 28) |
                          (std::uint64_t(gen & 0x00FFFFFFu) << 4) | kTagChannel;
  return reinterpret_cast<FMOD::Channel*>(static_cast<std::uintptr_t>(v));
}
void SplitChannel(const void* h, int& serial, int& slot, std::uint32_t& gen) {
  const std::uint64_t v = reinterpret_cast<std::uintptr_t>(h);
  serial = (v & 0xF) == kTagChannel ? static_cast<int>(v >> 40) : 0;
  slot = static_cast<int>((v >> 28) & 0xFFF);
  gen = static_cast<std::uint32_t>((v >> 4) & 0x00FFFFFF);
}
std::uint32_t NextGen(std::uint32_t g) {
  const std::uint32_t n = (g + 1) & 0x00FFFFFF;
  return n ? n : 1;
}

std::shared_ptr<SystemImpl> FindSystem(int serial) {
  std::lock_guard<std::mutex> lock(g_reg);
  auto it = g_systems.find(serial);
  return it == g_systems.end() ? nullptr : it->second;
}
std::shared_ptr<SoundImpl> FindSound(const void* h) {
  if ((reinterpret_cast<std::uintptr_t>(h) & 0xF) != kTagSound) return nullptr;
  std::lock_guard<std::mutex> lock(g_reg);
  auto it = g_sounds.find(reinterpret_cast<std::uintptr_t>(h));
  return it == g_sounds.end() ? nullptr : it->second;
}
std::shared_ptr<DspImpl> FindDsp(const void* h) {
  if ((reinterpret_cast<std::uintptr_t>(h) & 0xF) != kTagDsp) return nullptr;
  std::lock_guard<std::mutex> lock(g_reg);
  auto it = g_dsps.find(reinterpret_cast<std::uintptr_t>(h));
  return it == g_dsps.end() ? nullptr : it->second;
}
std::shared_ptr<SoundImpl> SoundById(std::uintptr_t id) { return FindSound(reinterpret_cast<void*>(id)); }
std::shared_ptr<DspImpl> DspById(std::uintptr_t id) { return FindDsp(reinterpret_cast<void*>(id)); }

// ---------------------------------------------------------------- outputs

struct OutputChoice {
  Output output = Output::null;
  std::string wav_dir;
  std::vector<std::string> drivers;
  int default_driver = 0;
};

std::vector<std::string> PlaybackDevices(std::string* default_name) {
  std::vector<std::string> names;
  const ALCchar* list = nullptr;
  if (alcIsExtensionPresent(nullptr, "ALC_ENUMERATE_ALL_EXT")) {
    list = alcGetString(nullptr, ALC_ALL_DEVICES_SPECIFIER);
    if (const ALCchar* d = alcGetString(nullptr, ALC_DEFAULT_ALL_DEVICES_SPECIFIER)) *default_name = d;
  } else {
    list = alcGetString(nullptr, ALC_DEVICE_SPECIFIER);
    if (const ALCchar* d = alcGetString(nullptr, ALC_DEFAULT_DEVICE_SPECIFIER)) *default_name = d;
  }
  for (const ALCchar* p = list; p && *p; p += std::strlen(p) + 1) {
    // OpenAL Soft's own silent backend is no playback device.
    if (std::strcmp(p, "No Output") != 0) names.emplace_back(p);
  }
  return names;
}

OutputChoice ChooseOutput() {
  OutputChoice c;
  const char* env = std::getenv("ZOLTAIR_AUDIO");
  if (env && *env && std::strcmp(env, "device") != 0) {
    const std::string v = env;
    if (v.rfind("wav:", 0) == 0 && v.size() > 4) {
      c.output = Output::wav;
      c.wav_dir = v.substr(4);
    } else if (v != "null") {
      Log("Sound: unknown ZOLTAIR_AUDIO value '" + v + "', rendering to the null output");
    }
    c.drivers = {"Output 1", "Output 2"};
    return c;
  }
  // Whether the machine can play at all is asked once per process: the
  // default device must open.
  static const bool have_device = [] {
    std::string unused;
    bool ok = !PlaybackDevices(&unused).empty();
    if (ok) {
      ALCdevice* d = alcOpenDevice(nullptr);
      ok = d != nullptr;
      if (d) alcCloseDevice(d);
    }
    if (!ok) Log("Sound: no playback device found, rendering to the null output");
    return ok;
  }();
  std::string def;
  if (have_device) c.drivers = PlaybackDevices(&def);
  if (c.drivers.empty()) {
    c.drivers = {"Output 1", "Output 2"};
    return c;
  }
  c.output = Output::device;
  const auto it = std::find(c.drivers.begin(), c.drivers.end(), def);
  c.default_driver = it == c.drivers.end() ? 0 : static_cast<int>(it - c.drivers.begin());
  return c;
}

void WriteWavHeader(std::FILE* f, std::uint64_t data_bytes) {
  auto u32 = [&](std::uint32_t v) {
    unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                          static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
    std::fwrite(b, 1, 4, f);
  };
  auto u16 = [&](std::uint16_t v) {
    unsigned char b[2] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)};
    std::fwrite(b, 1, 2, f);
  };
  const std::uint32_t data = static_cast<std::uint32_t>(std::min<std::uint64_t>(data_bytes, 0xFFFFFFD0u));
  std::fwrite("RIFF", 1, 4, f);
  u32(36 + data);
  std::fwrite("WAVEfmt ", 1, 8, f);
  u32(16);
  u16(1);
  u16(2);
  u32(kRate);
  u32(kRate * 4);
  u16(4);
  u16(16);
  std::fwrite("data", 1, 4, f);
  u32(data);
}

void FinishOutputs(SystemImpl& s) {
  for (DeviceOut& o : s.outs) {
    if (!o.wav) continue;
    std::fseek(o.wav, 0, SEEK_SET);
    WriteWavHeader(o.wav, o.data_bytes);
    std::fclose(o.wav);
    o.wav = nullptr;
  }
}

// ----------------------------------------------------------------- voices

void ApplyGain(SystemImpl&, Voice& v) {
  alSourcef(v.source, AL_GAIN, std::max(0.0f, v.volume) * v.fx_gain);
}

void ApplyPosition(Voice& v) {
  if (!v.is3d) return;
  alSource3f(v.source, AL_POSITION, v.pos.x, v.pos.y, -v.pos.z);
  alSource3f(v.source, AL_VELOCITY, v.vel.x, v.vel.y, -v.vel.z);
}

void ApplyListener(SystemImpl& s) {
  alListener3f(AL_POSITION, s.lpos.x, s.lpos.y, -s.lpos.z);
  alListener3f(AL_VELOCITY, s.lvel.x, s.lvel.y, -s.lvel.z);
  const ALfloat ori[6] = {s.lfwd.x, s.lfwd.y, -s.lfwd.z, s.lup.x, s.lup.y, -s.lup.z};
  alListenerfv(AL_ORIENTATION, ori);
}

float LowpassGainHF(float cutoff) {
  // Second-order low-pass at `cutoff`, read at OpenAL's high-frequency reference.
  const float r = kLowpassReferenceHz / std::max(cutoff, 1.0f);
  return std::clamp(1.0f / std::sqrt(1.0f + r * r * r * r), 0.0f, 1.0f);
}
float HighpassGainLF(float cutoff) {
  const float r = std::max(cutoff, 1.0f) / kHighpassReferenceHz;
  return std::clamp(1.0f / std::sqrt(1.0f + r * r * r * r), 0.0f, 1.0f);
}
float DbToGain(float db) { return std::pow(10.0f, db / 20.0f); }

// Maps the channel's active units onto its EFX direct filter and send:
// low-pass, high-pass and the equaliser shape one band-pass filter (gain,
// gain below 250 Hz, gain above 5 kHz); the first active distortion takes the
// filtered signal through an effect slot with the dry path muted.
void ApplyEffects(SystemImpl& s, Voice& v) {
  float gain = 1, lf = 1, hf = 1;
  bool any = false;
  std::shared_ptr<DspImpl> dist;
  for (std::uintptr_t id : v.chain) {
    auto d = DspById(id);
    if (!d || !d->active) continue;
    any = true;
    switch (d->type) {
      case FMOD_DSP_TYPE_LOWPASS: hf *= LowpassGainHF(d->params[0]); break;
      case FMOD_DSP_TYPE_HIGHPASS: lf *= HighpassGainLF(d->params[0]); break;
      case FMOD_DSP_TYPE_THREE_EQ: {
        const float mid = DbToGain(d->params[1]);
        gain *= mid;
        lf *= std::min(1.0f, DbToGain(d->params[0]) / mid);
        hf *= std::min(1.0f, DbToGain(d->params[2]) / mid);
        break;
      }
      case FMOD_DSP_TYPE_DISTORTION:
        if (!dist) dist = d;
        break;
      default: break;
    }
  }
  v.fx_gain = gain;
  ApplyGain(s, v);
  if (!any) {
    alSourcei(v.source, AL_DIRECT_FILTER, AL_FILTER_NULL);
    alSource3i(v.source, AL_AUXILIARY_SEND_FILTER, AL_EFFECTSLOT_NULL, 0, AL_FILTER_NULL);
    return;
  }
  alFilteri(v.filter, AL_FILTER_TYPE, AL_FILTER_BANDPASS);
  alFilterf(v.filter, AL_BANDPASS_GAIN, dist ? 0.0f : 1.0f);
  alFilterf(v.filter, AL_BANDPASS_GAINLF, lf);
  alFilterf(v.filter, AL_BANDPASS_GAINHF, hf);
  alSourcei(v.source, AL_DIRECT_FILTER, static_cast<ALint>(v.filter));
  if (dist) {
    alEffectf(dist->effect, AL_DISTORTION_EDGE, std::clamp(dist->params[0], 0.0f, 1.0f));
    alEffectf(dist->effect, AL_DISTORTION_GAIN, 1.0f);
    alEffectf(dist->effect, AL_DISTORTION_LOWPASS_CUTOFF, AL_DISTORTION_MAX_LOWPASS_CUTOFF);
    alEffectf(dist->effect, AL_DISTORTION_EQBANDWIDTH, AL_DISTORTION_MAX_EQBANDWIDTH);
    alAuxiliaryEffectSloti(dist->slot, AL_EFFECTSLOT_EFFECT, static_cast<ALint>(dist->effect));
    alFilteri(v.send_filter, AL_FILTER_TYPE, AL_FILTER_BANDPASS);
    alFilterf(v.send_filter, AL_BANDPASS_GAIN, 1.0f);
    alFilterf(v.send_filter, AL_BANDPASS_GAINLF, lf);
    alFilterf(v.send_filter, AL_BANDPASS_GAINHF, hf);
    alSource3i(v.source, AL_AUXILIARY_SEND_FILTER, static_cast<ALint>(dist->slot), 0,
               static_cast<ALint>(v.send_filter));
  } else {
    alSource3i(v.source, AL_AUXILIARY_SEND_FILTER, AL_EFFECTSLOT_NULL, 0, AL_FILTER_NULL);
  }
}

// Empties a stream's queue; the source is left in its initial state (not
// "stopped", which means it ran dry).
void ClearQueue(Voice& v) {
  alSourceRewind(v.source);
  alSourcei(v.source, AL_BUFFER, 0);
  v.queued.clear();
  v.free_bufs.assign(v.qbuf, v.qbuf + kStreamBuffers);
}

// Ends what the slot plays; its handle becomes invalid.
void FreeVoice(SystemImpl& s, Voice& v) {
  alSourceStop(v.source);
  alSourcei(v.source, AL_BUFFER, 0);
  for (std::uintptr_t id : v.chain)
    if (auto d = DspById(id)) d->voice = -1;
  v.chain.clear();
  ApplyEffects(s, v);
  if (auto snd = SoundById(v.sound); snd && snd->stream) {
    snd->voice = -1;
    v.queued.clear();
  }
  if (v.qbuf[0]) {
    alDeleteBuffers(kStreamBuffers, v.qbuf);
    std::fill(std::begin(v.qbuf), std::end(v.qbuf), 0u);
    v.free_bufs.clear();
  }
  v.used = false;
  v.paused = false;
  v.sound = 0;
  v.gen = NextGen(v.gen);
}

// Decodes into the stream's free buffers and queues them; a source that ran
// dry resumes on what is queued now. A paused source that ran dry is left
// alone until it resumes: a dry source counts every buffer it holds as
// played, the ones queued after it stopped too.
void FillStream(Voice& v, SoundImpl& snd) {
  ALint state = 0;
  alGetSourcei(v.source, AL_SOURCE_STATE, &state);
  if (state == AL_STOPPED && v.paused) return;
  ALint processed = 0;
  alGetSourcei(v.source, AL_BUFFERS_PROCESSED, &processed);
  while (processed-- > 0 && !v.queued.empty()) {
    ALuint b = 0;
    alSourceUnqueueBuffers(v.source, 1, &b);
    v.base_frame += v.queued.front().second;
    if (snd.frames > 0 && v.loop) v.base_frame %= snd.frames;
    v.queued.pop_front();
    v.free_bufs.push_back(b);
  }
  std::vector<std::int16_t> tmp(static_cast<std::size_t>(kStreamFrames) * snd.channels);
  const bool doubled = Direct(snd) && snd.channels == 1;
  const ALenum format = snd.channels == 2 || doubled ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
  while (!v.free_bufs.empty() && !v.eof) {
    sf_count_t got = ReadPcm16(snd.file, tmp.data(), kStreamFrames, snd.channels);
    if (got < kStreamFrames && v.loop && snd.frames > 0) {
      // Looping: continue from the start within the same buffer.
      sf_seek(snd.file, 0, SEEK_SET);
      got += ReadPcm16(snd.file, tmp.data() + got * snd.channels, kStreamFrames - got, snd.channels);
    }
    if (got <= 0) {
      v.eof = true;
      break;
    }
    if (got < kStreamFrames && !v.loop) v.eof = true;
    const ALuint b = v.free_bufs.back();
    v.free_bufs.pop_back();
    if (doubled) {
      const auto stereo = Doubled(tmp.data(), static_cast<std::size_t>(got));
      alBufferData(b, format, stereo.data(), static_cast<ALsizei>(got * 4), snd.rate);
    } else {
      alBufferData(b, format, tmp.data(), static_cast<ALsizei>(got * snd.channels * 2), snd.rate);
    }
    alSourceQueueBuffers(v.source, 1, &b);
    v.queued.emplace_back(b, static_cast<int>(got));
  }
  alGetSourcei(v.source, AL_SOURCE_STATE, &state);
  if (state == AL_STOPPED && !v.paused && !v.queued.empty()) alSourcePlay(v.source);
}

// Refills streams and frees slots whose sound ended.
// Without `streams` (calls on the caller's thread with a real device, where
// the refill thread decodes) streams are left alone.
void Service(SystemImpl& s, bool streams = true) {
  if (s.refill_held) streams = false;
  for (Voice& v : s.voices) {
    if (!v.used) continue;
    auto snd = SoundById(v.sound);
    if (snd && snd->stream) {
      if (!streams) {
        // Only an end is noticed here: decoded to the end and all played.
        ALint state = 0, processed = 0;
        alGetSourcei(v.source, AL_SOURCE_STATE, &state);
        alGetSourcei(v.source, AL_BUFFERS_PROCESSED, &processed);
        if (!v.paused && state == AL_STOPPED && v.eof && processed >= static_cast<ALint>(v.queued.size())) {
          v.ended_gen = v.gen;
          FreeVoice(s, v);
        }
        continue;
      }
      FillStream(v, *snd);
    }
    if (v.paused) continue;
    ALint state = 0;
    alGetSourcei(v.source, AL_SOURCE_STATE, &state);
    if (state != AL_STOPPED) continue;  // a stream that ran dry was resumed by FillStream
    v.ended_gen = v.gen;
    FreeVoice(s, v);
  }
}

void RenderLoopback(SystemImpl& s, std::int64_t frames) {
  std::vector<float> buf(static_cast<std::size_t>(kRenderChunk) * 2);
  std::vector<std::int16_t> pcm(buf.size());
  DeviceOut& out = s.outs[static_cast<std::size_t>(s.driver)];
  if (s.output == Output::wav && !out.wav) {
    out.path = s.wav_dir + "/output" + std::to_string(s.driver + 1) + "-" + std::to_string(s.serial) + ".wav";
    out.wav = std::fopen(out.path.c_str(), "wb");
    if (!out.wav)
      Log("Sound: cannot write " + out.path);
    else
      WriteWavHeader(out.wav, 0);
  }
  while (frames > 0) {
    const int n = static_cast<int>(std::min<std::int64_t>(frames, kRenderChunk));
    Service(s);
    alcRenderSamplesSOFT(s.device, buf.data(), n);
    for (int i = 0; i < n * 2; ++i) {
      const double a = std::abs(static_cast<double>(buf[i]));
      out.peak = std::max(out.peak, a);
      out.sumsq += a * a;
    }
    out.frames += n;
    if (out.wav) {
      for (int i = 0; i < n * 2; ++i)
        pcm[i] = static_cast<std::int16_t>(std::lround(std::clamp(buf[i], -1.0f, 1.0f) * 32767.0f));
      std::fwrite(pcm.data(), 2, static_cast<std::size_t>(n) * 2, out.wav);
      out.data_bytes += static_cast<std::uint64_t>(n) * 4;
    }
    frames -= n;
  }
  Service(s);
}

// ------------------------------------------------------------ device life

// Drops the buffers that are gone from the record (ids are reused).
void PruneBuffers(SystemImpl& s) {
  std::erase_if(s.made_buffers, [](ALuint b) { return !alIsBuffer(b); });
  std::sort(s.made_buffers.begin(), s.made_buffers.end());
  s.made_buffers.erase(std::unique(s.made_buffers.begin(), s.made_buffers.end()), s.made_buffers.end());
  s.made_pruned = s.made_buffers.size();
}

void MakeBuffers(SystemImpl& s, ALsizei n, ALuint* ids) {
  alGenBuffers(n, ids);
  s.made_buffers.insert(s.made_buffers.end(), ids, ids + n);
  if (s.made_buffers.size() > std::max<std::size_t>(64, 2 * s.made_pruned)) PruneBuffers(s);
}

bool UploadSound(SystemImpl& s, SoundImpl& snd) {
  if (snd.stream || !snd.subs.empty()) return true;
  MakeBuffers(s, 1, &snd.buffer);
  if (Direct(snd) && snd.channels == 1) {
    const auto stereo = Doubled(snd.pcm.data(), snd.pcm.size());
    alBufferData(snd.buffer, AL_FORMAT_STEREO16, stereo.data(), static_cast<ALsizei>(stereo.size() * 2), snd.rate);
  } else {
    const ALenum format = snd.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    alBufferData(snd.buffer, format, snd.pcm.data(), static_cast<ALsizei>(snd.pcm.size() * 2), snd.rate);
  }
  return alGetError() == AL_NO_ERROR;
}

void DeleteSoundAl(SoundImpl& snd) {
  if (snd.buffer) alDeleteBuffers(1, &snd.buffer);
  snd.buffer = 0;
}

FMOD_RESULT OpenDevice(SystemImpl& s) {
  std::vector<ALCint> attrs;
  if (s.output == Output::device) {
    s.device = alcOpenDevice(s.drivers[static_cast<std::size_t>(s.driver)].c_str());
    if (!s.device) {
      Log("Sound: cannot open '" + s.drivers[static_cast<std::size_t>(s.driver)] +
          "', rendering to the null output");
      s.output = Output::null;
      s.drivers = {"Output 1", "Output 2"};
      s.driver = 0;
    }
  }
  if (s.output != Output::device) {
    s.device = alcLoopbackOpenDeviceSOFT(nullptr);
    if (!s.device || !alcIsRenderFormatSupportedSOFT(s.device, kRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
      if (s.device) alcCloseDevice(s.device);
      s.device = nullptr;
      return FMOD_ERR_OUTPUT_INIT;
    }
    // Float: levels are measured before the 16-bit conversion, undithered.
    attrs = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
             ALC_FREQUENCY, kRate, ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE};
  }
  const ALCint more[] = {ALC_HRTF_SOFT, ALC_FALSE, ALC_MONO_SOURCES, s.max_channels,
                         ALC_STEREO_SOURCES, s.max_channels, ALC_MAX_AUXILIARY_SENDS, 1, 0};
  attrs.insert(attrs.end(), std::begin(more), std::end(more));
  s.context = alcCreateContext(s.device, attrs.data());
  if (!s.context) {
    alcCloseDevice(s.device);
    s.device = nullptr;
    return FMOD_ERR_OUTPUT_INIT;
  }
  ContextScope scope(s.context);
  alGetError();
  alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
  ApplyListener(s);
  s.voices.assign(static_cast<std::size_t>(s.max_channels), Voice{});
  for (Voice& v : s.voices) {
    alGenSources(1, &v.source);
    alGenFilters(1, &v.filter);
    alGenFilters(1, &v.send_filter);
    alSourcef(v.source, AL_MAX_GAIN, kMaxGain);
    alSourcef(v.source, AL_REFERENCE_DISTANCE, kMinDistance);
    alSourcef(v.source, AL_MAX_DISTANCE, kMaxDistance);
    alSourcei(v.source, AL_AUXILIARY_SEND_FILTER_GAIN_AUTO, AL_TRUE);
  }
  if (alGetError() != AL_NO_ERROR) return FMOD_ERR_OUTPUT_INIT;
  for (std::uintptr_t id : s.sounds)
    if (auto snd = SoundById(id)) UploadSound(s, *snd);
  for (std::uintptr_t id : s.dsps) {
    auto d = DspById(id);
    if (!d || d->type != FMOD_DSP_TYPE_DISTORTION) continue;
    alGenEffects(1, &d->effect);
    alEffecti(d->effect, AL_EFFECT_TYPE, AL_EFFECT_DISTORTION);
    alGenAuxiliaryEffectSlots(1, &d->slot);
  }
  s.outs.assign(s.drivers.size(), DeviceOut{});
  s.last_ns = Now();
  s.remainder = 0;
  return FMOD_OK;
}

void CloseDevice(SystemImpl& s) {
  if (!s.context) return;
  {
    ContextScope scope(s.context);
    for (Voice& v : s.voices)
      if (v.used) FreeVoice(s, v);
    for (Voice& v : s.voices) {
      alDeleteSources(1, &v.source);
      alDeleteFilters(1, &v.filter);
      alDeleteFilters(1, &v.send_filter);
    }
    for (std::uintptr_t id : s.sounds)
      if (auto snd = SoundById(id)) DeleteSoundAl(*snd);
    for (std::uintptr_t id : s.dsps) {
      auto d = DspById(id);
      if (!d) continue;
      if (d->slot) alDeleteAuxiliaryEffectSlots(1, &d->slot);
      if (d->effect) alDeleteEffects(1, &d->effect);
      d->slot = d->effect = 0;
      d->voice = -1;
    }
  }
  s.voices.clear();
  s.made_buffers.clear();
  s.made_pruned = 0;
  alcDestroyContext(s.context);
  alcCloseDevice(s.device);
  s.context = nullptr;
  s.device = nullptr;
  FinishOutputs(s);
}

void StartRefill(const std::shared_ptr<SystemImpl>& sp) {
  if (sp->output != Output::device) return;
  sp->stop_refill = false;
  SystemImpl* s = sp.get();
  sp->refill = std::thread([s] {
    while (!s->stop_refill.load()) {
      {
        std::lock_guard<std::mutex> lock(s->m);
        if (s->context) {
          ContextScope scope(s->context);
          Service(*s);
        }
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  });
}

void StopRefill(SystemImpl& s) {
  s.stop_refill = true;
  if (s.refill.joinable()) s.refill.join();
}

// Looks a channel handle up; on FMOD_OK the system's mutex is held by `lock`.
struct ChannelRef {
  std::shared_ptr<SystemImpl> sys;
  std::unique_lock<std::mutex> lock;
  Voice* voice = nullptr;
  int slot = 0;
  std::uint32_t gen = 0;
  bool ended_once = false;  // the handle's sound has just ended
};

FMOD_RESULT Resolve(const void* handle, ChannelRef& ref) {
  int serial = 0;
  SplitChannel(handle, serial, ref.slot, ref.gen);
  ref.sys = FindSystem(serial);
  if (!ref.sys) return FMOD_ERR_INVALID_HANDLE;
  ref.lock = std::unique_lock<std::mutex>(ref.sys->m);
  SystemImpl& s = *ref.sys;
  if (!s.context || ref.slot >= static_cast<int>(s.voices.size())) return FMOD_ERR_INVALID_HANDLE;
  if (s.output == Output::device) {
    ContextScope scope(s.context);
    Service(s, false);
  }
  Voice& v = s.voices[static_cast<std::size_t>(ref.slot)];
  if (v.used && v.gen == ref.gen) {
    ref.voice = &v;
    return FMOD_OK;
  }
  if (v.stolen_gen == ref.gen) {
    v.stolen_gen = 0;
    return FMOD_ERR_CHANNEL_STOLEN;
  }
  if (v.ended_gen == ref.gen) {
    v.ended_gen = 0;
    ref.ended_once = true;
  }
  return FMOD_ERR_INVALID_HANDLE;
}

bool Finite(float f) { return std::isfinite(f); }

// The frame a channel has played up to. A stream's source that has run dry
// reports offset 0, though it played every buffer still queued.
std::int64_t StreamOrSampleFrame(Voice& v, const SoundImpl& snd) {
  ALint off = 0, state = 0;
  alGetSourcei(v.source, AL_SAMPLE_OFFSET, &off);
  if (!snd.stream) return off;
  alGetSourcei(v.source, AL_SOURCE_STATE, &state);
  if (state == AL_STOPPED) {
    off = 0;
    for (const auto& q : v.queued) off += q.second;
  }
  return v.base_frame + off;
}

SNDFILE* OpenDecoder(const std::string& path, SF_INFO& info) {
  info = SF_INFO{};
  return sf_open(path.c_str(), SFM_READ, &info);
}

struct DspSpec {
  std::vector<float> defaults, lo, hi;
};

bool SpecFor(FMOD_DSP_TYPE type, DspSpec& spec) {
  switch (type) {
    case FMOD_DSP_TYPE_LOWPASS: spec = {{5000, 1}, {10, 1}, {22000, 10}}; return true;
    case FMOD_DSP_TYPE_HIGHPASS: spec = {{5000, 1}, {1, 1}, {22000, 10}}; return true;
    case FMOD_DSP_TYPE_DISTORTION: spec = {{0.5f}, {0}, {1}}; return true;
    case FMOD_DSP_TYPE_THREE_EQ:
      spec = {{0, 0, 0, 400, 4000, 1}, {-80, -80, -80, 10, 10, 0}, {10, 10, 10, 22000, 22000, 2}};
      return true;
    default: return false;
  }
}

}  // namespace

void SetClockHook(ClockFn clock) { g_clock.store(clock); }
void SetLogHook(LogFn log) { g_log.store(log); }

namespace {

ProbeSystem Snapshot(SystemImpl& s) {
  ProbeSystem p;
  p.handle = SystemHandle(s.serial);
  p.serial = s.serial;
  p.initialised = s.initialised;
  p.loopback = s.output != Output::device;
  p.driver = s.driver;
  if (s.context) {
    ContextScope scope(s.context);
    PruneBuffers(s);
    p.buffers = static_cast<int>(s.made_buffers.size());
    for (std::size_t i = 0; i < s.voices.size(); ++i) {
      Voice& v = s.voices[i];
      if (!v.used) continue;
      ProbeChannel c;
      c.index = static_cast<int>(i);
      auto snd = SoundById(v.sound);
      if (snd) c.sound = snd->name;
      c.playing = true;
      c.paused = v.paused;
      c.is3d = v.is3d;
      c.loop = v.loop;
      c.volume = v.volume;
      c.pitch = v.pitch;
      c.position = {v.pos.x, v.pos.y, v.pos.z};
      if (snd && snd->rate > 0)
        c.position_ms = static_cast<unsigned>(StreamOrSampleFrame(v, *snd) * 1000 / snd->rate);
      float gain = std::max(0.0f, v.volume) * v.fx_gain;
      if (v.is3d) {
        const float dx = v.pos.x - s.lpos.x, dy = v.pos.y - s.lpos.y, dz = v.pos.z - s.lpos.z;
        const float d = std::sqrt(dx * dx + dy * dy + dz * dz);
        const float dc = std::clamp(d, kMinDistance, kMaxDistance);
        gain *= kMinDistance / dc;
        // Right-hand axis of the listener in FMOD's left-handed frame: up x forward.
        float rx = s.lup.y * s.lfwd.z - s.lup.z * s.lfwd.y;
        float ry = s.lup.z * s.lfwd.x - s.lup.x * s.lfwd.z;
        float rz = s.lup.x * s.lfwd.y - s.lup.y * s.lfwd.x;
        const float rl = std::sqrt(rx * rx + ry * ry + rz * rz);
        if (d > 0 && rl > 0) c.pan = (dx * rx + dy * ry + dz * rz) / (d * rl);
      }
      c.gain = gain;
      for (std::uintptr_t id : v.chain) {
        auto d = DspById(id);
        if (!d) continue;
        c.dsps.push_back({static_cast<int>(d->type), d->active, d->params});
      }
      p.channels.push_back(std::move(c));
    }
  }
  for (std::size_t i = 0; i < s.outs.size(); ++i) {
    const DeviceOut& o = s.outs[i];
    if (o.frames == 0 && !o.wav && o.path.empty()) continue;
    ProbeDevice d;
    d.driver = static_cast<int>(i);
    d.name = i < s.drivers.size() ? s.drivers[i] : std::string();
    d.frames = o.frames;
    d.peak = o.peak;
    d.rms = o.frames > 0 ? std::sqrt(o.sumsq / (2.0 * static_cast<double>(o.frames))) : 0.0;
    d.wav_path = o.path;
    p.devices.push_back(std::move(d));
  }
  return p;
}

}  // namespace

std::vector<ProbeSystem> ProbeSystems() {
  std::vector<std::shared_ptr<SystemImpl>> all;
  {
    std::lock_guard<std::mutex> lock(g_reg);
    for (auto& [serial, s] : g_systems) all.push_back(s);
  }
  std::sort(all.begin(), all.end(), [](auto& a, auto& b) { return a->serial < b->serial; });
  std::vector<ProbeSystem> out;
  for (auto& s : all) {
    std::lock_guard<std::mutex> lock(s->m);
    out.push_back(Snapshot(*s));
  }
  return out;
}

bool ProbeOne(FMOD::System* system, ProbeSystem& out) {
  auto s = FindSystem(SystemSerial(system));
  if (!s) return false;
  std::lock_guard<std::mutex> lock(s->m);
  out = Snapshot(*s);
  return true;
}

void HoldRefill(FMOD::System* system, bool held) {
  auto s = FindSystem(SystemSerial(system));
  if (!s) return;
  std::lock_guard<std::mutex> lock(s->m);
  s->refill_held = held;
}

void ResetLevels(FMOD::System* system) {
  auto s = FindSystem(SystemSerial(system));
  if (!s) return;
  std::lock_guard<std::mutex> lock(s->m);
  for (DeviceOut& o : s->outs) {
    o.frames = 0;
    o.peak = 0;
    o.sumsq = 0;
  }
}

}  // namespace zfmod

using namespace zfmod;

const char* FMOD_ErrorString(FMOD_RESULT result) {
  switch (result) {
    case FMOD_OK: return "No errors.";
    case FMOD_ERR_BADCOMMAND: return "The call is not allowed on this kind of object.";
    case FMOD_ERR_CHANNEL_ALLOC: return "No channel could be allocated.";
    case FMOD_ERR_CHANNEL_STOLEN: return "The channel was reused to play another sound.";
    case FMOD_ERR_DSP_INUSE: return "The DSP unit is already attached to another channel.";
    case FMOD_ERR_FILE_BAD: return "The file could not be read.";
    case FMOD_ERR_FILE_NOTFOUND: return "The file was not found.";
    case FMOD_ERR_FORMAT: return "The file's format is not supported or the file is damaged.";
    case FMOD_ERR_HEADER_MISMATCH: return "The API header version does not match the library.";
    case FMOD_ERR_INITIALIZED: return "The system is already initialised.";
    case FMOD_ERR_INTERNAL: return "An internal error occurred in the sound layer.";
    case FMOD_ERR_INVALID_FLOAT: return "A value is not a finite number.";
    case FMOD_ERR_INVALID_HANDLE: return "The handle is invalid or its object has ended.";
    case FMOD_ERR_INVALID_PARAM: return "A parameter is invalid.";
    case FMOD_ERR_INVALID_POSITION: return "The position is outside the sound.";
    case FMOD_ERR_MEMORY: return "Out of memory.";
    case FMOD_ERR_NEEDS3D: return "The call needs a 3-D sound.";
    case FMOD_ERR_OUTPUT_INIT: return "The output device could not be initialised.";
    case FMOD_ERR_OUTPUT_NODRIVERS: return "No output devices were found.";
    case FMOD_ERR_SUBSOUNDS: return "The call is not allowed on a sound that holds sub-sounds.";
    case FMOD_ERR_UNINITIALIZED: return "The system is not initialised.";
    case FMOD_ERR_UNSUPPORTED: return "The operation is not supported.";
    default: return "Unknown sound error.";
  }
}

namespace FMOD {

FMOD_RESULT System_Create(System** system, unsigned int headerversion) {
  if (!system) return FMOD_ERR_INVALID_PARAM;
  *system = nullptr;
  if ((headerversion >> 8) != (FMOD_VERSION >> 8)) return FMOD_ERR_HEADER_MISMATCH;
  auto s = std::make_shared<SystemImpl>();
  OutputChoice c = ChooseOutput();
  s->output = c.output;
  s->wav_dir = c.wav_dir;
  s->drivers = std::move(c.drivers);
  s->driver = c.default_driver;
  std::lock_guard<std::mutex> lock(g_reg);
  s->serial = g_next_serial++;
  if (g_next_serial >= (1 << 23)) g_next_serial = 1;
  g_systems[s->serial] = s;
  *system = SystemHandle(s->serial);
  return FMOD_OK;
}

#define ZF_SYSTEM()                                   \
  auto sp = FindSystem(SystemSerial(this));           \
  if (!sp) return FMOD_ERR_INVALID_HANDLE;            \
  SystemImpl& s = *sp;                                \
  std::unique_lock<std::mutex> lock(s.m)

FMOD_RESULT System::getVersion(unsigned int* version) {
  ZF_SYSTEM();
  if (!version) return FMOD_ERR_INVALID_PARAM;
  *version = FMOD_VERSION;
  return FMOD_OK;
}

FMOD_RESULT System::init(int maxchannels, FMOD_INITFLAGS, void*) {
  ZF_SYSTEM();
  if (s.initialised) return FMOD_ERR_INITIALIZED;
  if (maxchannels < 1 || maxchannels > 4095) return FMOD_ERR_INVALID_PARAM;
  s.max_channels = maxchannels;
  const FMOD_RESULT r = OpenDevice(s);
  if (r != FMOD_OK) {
    CloseDevice(s);
    return r;
  }
  s.initialised = true;
  StartRefill(sp);
  return FMOD_OK;
}

FMOD_RESULT System::update() {
  ZF_SYSTEM();
  if (!s.initialised) return FMOD_ERR_UNINITIALIZED;
  ContextScope scope(s.context);
  if (s.output == Output::device) {
    Service(s, false);  // the refill thread decodes
    return FMOD_OK;
  }
  const std::int64_t now = Now();
  std::int64_t due = now - s.last_ns;
  s.last_ns = now;
  if (due <= 0) {
    Service(s);
    return FMOD_OK;
  }
  due = std::min(due, kMaxRenderNs);
  s.remainder += due * kRate;
  const std::int64_t frames = s.remainder / 1000000000;
  s.remainder -= frames * 1000000000;
  RenderLoopback(s, frames);
  return FMOD_OK;
}

FMOD_RESULT System::close() {
  auto sp = FindSystem(SystemSerial(this));
  if (!sp) return FMOD_ERR_INVALID_HANDLE;
  StopRefill(*sp);
  std::lock_guard<std::mutex> lock(sp->m);
  CloseDevice(*sp);
  sp->initialised = false;
  return FMOD_OK;
}

FMOD_RESULT System::release() {
  auto sp = FindSystem(SystemSerial(this));
  if (!sp) return FMOD_ERR_INVALID_HANDLE;
  StopRefill(*sp);
  std::lock_guard<std::mutex> lock(sp->m);
  for (std::uintptr_t id : sp->sounds)
    if (auto snd = SoundById(id); snd && snd->file) sf_close(snd->file), snd->file = nullptr;
  CloseDevice(*sp);
  sp->initialised = false;
  std::lock_guard<std::mutex> reg(g_reg);
  for (std::uintptr_t id : sp->sounds) g_sounds.erase(id);
  for (std::uintptr_t id : sp->dsps) g_dsps.erase(id);
  g_systems.erase(sp->serial);
  return FMOD_OK;
}

FMOD_RESULT System::getNumDrivers(int* numdrivers) {
  ZF_SYSTEM();
  if (!numdrivers) return FMOD_ERR_INVALID_PARAM;
  *numdrivers = static_cast<int>(s.drivers.size());
  return FMOD_OK;
}

FMOD_RESULT System::getDriverInfo(int id, char* name, int namelen, FMOD_GUID* guid, int* systemrate,
                                  FMOD_SPEAKERMODE* speakermode, int* speakermodechannels) {
  ZF_SYSTEM();
  if (id < 0 || id >= static_cast<int>(s.drivers.size())) return FMOD_ERR_INVALID_PARAM;
  if (name) {
    const FMOD_RESULT r = CopyName(s.drivers[static_cast<std::size_t>(id)], name, namelen);
    if (r != FMOD_OK) return r;
  }
  if (guid) {
    std::memset(guid, 0, sizeof *guid);
    guid->Data1 = static_cast<unsigned>(std::hash<std::string>{}(s.drivers[static_cast<std::size_t>(id)]));
  }
  if (systemrate) *systemrate = kRate;
  if (speakermode) *speakermode = FMOD_SPEAKERMODE_STEREO;
  if (speakermodechannels) *speakermodechannels = 2;
  return FMOD_OK;
}

FMOD_RESULT System::setDriver(int driver) {
  auto sp = FindSystem(SystemSerial(this));
  if (!sp) return FMOD_ERR_INVALID_HANDLE;
  SystemImpl& s = *sp;
  {
    std::lock_guard<std::mutex> lock(s.m);
    if (driver < 0 || driver >= static_cast<int>(s.drivers.size())) return FMOD_ERR_INVALID_PARAM;
    if (driver == s.driver) return FMOD_OK;
    if (!s.initialised || s.output != Output::device) {
      s.driver = driver;  // loopback: later renders go to this device's output
      return FMOD_OK;
    }
  }
  // A real device: reopen on the new one; what played stops.
  StopRefill(s);
  std::lock_guard<std::mutex> lock(s.m);
  CloseDevice(s);
  s.driver = driver;
  const FMOD_RESULT r = OpenDevice(s);
  if (r != FMOD_OK) {
    CloseDevice(s);
    s.initialised = false;
    return r;
  }
  StartRefill(sp);
  return FMOD_OK;
}

FMOD_RESULT System::getDriver(int* driver) {
  ZF_SYSTEM();
  if (!driver) return FMOD_ERR_INVALID_PARAM;
  *driver = s.driver;
  return FMOD_OK;
}

FMOD_RESULT System::set3DListenerAttributes(int listener, const FMOD_VECTOR* pos, const FMOD_VECTOR* vel,
                                            const FMOD_VECTOR* forward, const FMOD_VECTOR* up) {
  ZF_SYSTEM();
  if (listener != 0) return FMOD_ERR_INVALID_PARAM;
  for (const FMOD_VECTOR* v : {pos, vel, forward, up})
    if (v && !(Finite(v->x) && Finite(v->y) && Finite(v->z))) return FMOD_ERR_INVALID_FLOAT;
  if (pos) s.lpos = *pos;
  if (vel) s.lvel = *vel;
  if (forward) s.lfwd = *forward;
  if (up) s.lup = *up;
  if (s.context) {
    ContextScope scope(s.context);
    ApplyListener(s);
  }
  return FMOD_OK;
}

FMOD_RESULT System::createSound(const char* name_or_data, FMOD_MODE mode, FMOD_CREATESOUNDEXINFO*,
                                Sound** sound) {
  if (!sound) return FMOD_ERR_INVALID_PARAM;
  *sound = nullptr;
  ZF_SYSTEM();
  if (!name_or_data || !*name_or_data) return FMOD_ERR_INVALID_PARAM;
  if (!s.initialised) return FMOD_ERR_UNINITIALIZED;
  const std::string path = name_or_data;
  std::ifstream in(path, std::ios::binary);
  if (!in) return FMOD_ERR_FILE_NOTFOUND;
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return FMOD_ERR_FILE_BAD;

  std::vector<std::shared_ptr<SoundImpl>> made;
  auto parent = std::make_shared<SoundImpl>();
  parent->system = s.serial;
  parent->name = BaseName(path);
  parent->mode = mode;
  parent->path = path;
  if (HasBankMagic(bytes.data(), bytes.size())) {
    std::vector<BankEntry> entries;
    std::string why;
    if (ParseBank(bytes, entries, &why) != BankStatus::ok) {
      Log("Sound: " + path + ": " + why);
      return FMOD_ERR_FORMAT;
    }
    for (BankEntry& e : entries) {
      auto sub = std::make_shared<SoundImpl>();
      sub->system = s.serial;
      sub->name = e.name;
      sub->mode = mode;
      sub->rate = e.sample_rate;
      sub->channels = e.channels;
      sub->frames = static_cast<std::int64_t>(e.pcm.size()) / e.channels;
      sub->pcm = std::move(e.pcm);
      made.push_back(sub);
    }
  } else {
    SF_INFO info{};
    SNDFILE* f = OpenDecoder(path, info);
    if (!f) return FMOD_ERR_FORMAT;
    if (info.channels < 1 || info.channels > 2 || info.samplerate <= 0 || info.frames < 0) {
      sf_close(f);
      return FMOD_ERR_FORMAT;
    }
    parent->rate = info.samplerate;
    parent->channels = info.channels;
    std::vector<std::int16_t> pcm;
    std::vector<std::int16_t> chunk(static_cast<std::size_t>(kStreamFrames) * info.channels);
    for (sf_count_t got; (got = ReadPcm16(f, chunk.data(), kStreamFrames, info.channels)) > 0;)
      pcm.insert(pcm.end(), chunk.begin(), chunk.begin() + got * info.channels);
    sf_close(f);
    parent->frames = static_cast<std::int64_t>(pcm.size()) / info.channels;
    parent->pcm = std::move(pcm);
  }
  ContextScope scope(s.context);
  alGetError();
  for (auto& sub : made)
    if (!UploadSound(s, *sub)) return FMOD_ERR_MEMORY;
  if (made.empty() && !UploadSound(s, *parent)) return FMOD_ERR_MEMORY;
  std::lock_guard<std::mutex> reg(g_reg);
  parent->handle = ObjectHandle(kTagSound);
  for (auto& sub : made) {
    sub->handle = ObjectHandle(kTagSound);
    sub->parent = parent->handle;
    parent->subs.push_back(sub->handle);
    g_sounds[sub->handle] = sub;
    s.sounds.push_back(sub->handle);
  }
  g_sounds[parent->handle] = parent;
  s.sounds.push_back(parent->handle);
  *sound = reinterpret_cast<Sound*>(parent->handle);
  return FMOD_OK;
}

FMOD_RESULT System::createStream(const char* name_or_data, FMOD_MODE mode, FMOD_CREATESOUNDEXINFO*,
                                 Sound** sound) {
  if (!sound) return FMOD_ERR_INVALID_PARAM;
  *sound = nullptr;
  ZF_SYSTEM();
  if (!name_or_data || !*name_or_data) return FMOD_ERR_INVALID_PARAM;
  if (!s.initialised) return FMOD_ERR_UNINITIALIZED;
  const std::string path = name_or_data;
  if (std::FILE* probe = std::fopen(path.c_str(), "rb"))
    std::fclose(probe);
  else
    return FMOD_ERR_FILE_NOTFOUND;
  SF_INFO info{};
  SNDFILE* f = OpenDecoder(path, info);
  if (!f) return FMOD_ERR_FORMAT;
  if (info.channels < 1 || info.channels > 2 || info.samplerate <= 0 || info.frames < 0 ||
      info.frames == SF_COUNT_MAX) {
    sf_close(f);
    return FMOD_ERR_FORMAT;
  }
  auto snd = std::make_shared<SoundImpl>();
  snd->system = s.serial;
  snd->name = BaseName(path);
  snd->mode = mode;
  snd->stream = true;
  snd->path = path;
  snd->file = f;
  snd->rate = info.samplerate;
  snd->channels = info.channels;
  snd->frames = info.frames;
  std::lock_guard<std::mutex> reg(g_reg);
  snd->handle = ObjectHandle(kTagSound);
  g_sounds[snd->handle] = snd;
  s.sounds.push_back(snd->handle);
  *sound = reinterpret_cast<Sound*>(snd->handle);
  return FMOD_OK;
}

FMOD_RESULT System::createDSPByType(FMOD_DSP_TYPE type, DSP** dsp) {
  if (!dsp) return FMOD_ERR_INVALID_PARAM;
  *dsp = nullptr;
  ZF_SYSTEM();
  DspSpec spec;
  if (!SpecFor(type, spec)) return FMOD_ERR_INVALID_PARAM;
  if (!s.initialised) return FMOD_ERR_UNINITIALIZED;
  auto d = std::make_shared<DspImpl>();
  d->system = s.serial;
  d->type = type;
  d->params = spec.defaults;
  if (type == FMOD_DSP_TYPE_DISTORTION) {
    ContextScope scope(s.context);
    alGetError();
    alGenEffects(1, &d->effect);
    alEffecti(d->effect, AL_EFFECT_TYPE, AL_EFFECT_DISTORTION);
    alGenAuxiliaryEffectSlots(1, &d->slot);
    if (alGetError() != AL_NO_ERROR) {
      if (d->slot) alDeleteAuxiliaryEffectSlots(1, &d->slot);
      if (d->effect) alDeleteEffects(1, &d->effect);
      return FMOD_ERR_MEMORY;
    }
  }
  std::lock_guard<std::mutex> reg(g_reg);
  d->handle = ObjectHandle(kTagDsp);
  g_dsps[d->handle] = d;
  s.dsps.push_back(d->handle);
  *dsp = reinterpret_cast<DSP*>(d->handle);
  return FMOD_OK;
}

FMOD_RESULT System::playSound(Sound* sound, ChannelGroup*, bool paused, Channel** channel) {
  if (channel) *channel = nullptr;
  ZF_SYSTEM();
  if (!s.initialised) return FMOD_ERR_UNINITIALIZED;
  auto snd = FindSound(sound);
  if (!snd) return FMOD_ERR_INVALID_HANDLE;
  if (snd->system != s.serial) return FMOD_ERR_INVALID_PARAM;
  if (!snd->subs.empty()) return FMOD_ERR_SUBSOUNDS;
  ContextScope scope(s.context);
  if (snd->stream && snd->voice >= 0) {
    // A stream plays on one channel at a time: the earlier one ends.
    Voice& old = s.voices[static_cast<std::size_t>(snd->voice)];
    if (old.used && old.gen == snd->voice_gen) FreeVoice(s, old);
  }
  int slot = -1;
  for (std::size_t i = 0; i < s.voices.size(); ++i)
    if (!s.voices[i].used) {
      slot = static_cast<int>(i);
      break;
    }
  if (slot < 0) {
    std::uint64_t oldest = UINT64_MAX;
    for (std::size_t i = 0; i < s.voices.size(); ++i)
      if (s.voices[i].started < oldest) {
        oldest = s.voices[i].started;
        slot = static_cast<int>(i);
      }
    Voice& victim = s.voices[static_cast<std::size_t>(slot)];
    const std::uint32_t stolen = victim.gen;
    FreeVoice(s, victim);
    victim.stolen_gen = stolen;
  }
  Voice& v = s.voices[static_cast<std::size_t>(slot)];
  // A generation no earlier channel of this system had, also across a
  // reopen of the device: an old handle never reaches the new sound.
  s.last_gen = NextGen(s.last_gen);
  v.gen = s.last_gen;
  v.used = true;
  v.paused = paused;
  v.started = ++s.plays;
  v.sound = snd->handle;
  v.is3d = (snd->mode & FMOD_3D) != 0;
  v.loop = (snd->mode & FMOD_LOOP_NORMAL) != 0;
  v.volume = 1;
  v.pitch = 1;
  v.fx_gain = 1;
  v.pos = v.vel = FMOD_VECTOR{0, 0, 0};
  v.ended_gen = 0;
  alSourcef(v.source, AL_PITCH, 1.0f);
  alSourcei(v.source, AL_SOURCE_RELATIVE, v.is3d ? AL_FALSE : AL_TRUE);
  alSourcef(v.source, AL_ROLLOFF_FACTOR, v.is3d ? 1.0f : 0.0f);
  alSourcei(v.source, AL_DIRECT_CHANNELS_SOFT, v.is3d ? AL_FALSE : AL_TRUE);
  alSource3f(v.source, AL_POSITION, 0, 0, 0);
  alSource3f(v.source, AL_VELOCITY, 0, 0, 0);
  ApplyEffects(s, v);
  if (snd->stream) {
    MakeBuffers(s, kStreamBuffers, v.qbuf);
    alSourcei(v.source, AL_LOOPING, AL_FALSE);
    ClearQueue(v);
    sf_seek(snd->file, 0, SEEK_SET);
    v.base_frame = 0;
    v.eof = false;
    FillStream(v, *snd);
    snd->voice = slot;
    snd->voice_gen = v.gen;
  } else {
    alSourcei(v.source, AL_BUFFER, static_cast<ALint>(snd->buffer));
    alSourcei(v.source, AL_LOOPING, v.loop ? AL_TRUE : AL_FALSE);
  }
  if (!paused) alSourcePlay(v.source);
  if (channel) *channel = ChannelHandle(s.serial, slot, v.gen);
  return FMOD_OK;
}

#define ZF_SOUND()                                      \
  auto snd = FindSound(this);                           \
  if (!snd) return FMOD_ERR_INVALID_HANDLE;             \
  auto sp = FindSystem(snd->system);                    \
  if (!sp) return FMOD_ERR_INVALID_HANDLE;              \
  std::lock_guard<std::mutex> lock(sp->m)

FMOD_RESULT Sound::getName(char* name, int namelen) {
  ZF_SOUND();
  return CopyName(snd->name, name, namelen);
}

FMOD_RESULT Sound::getLength(unsigned int* length, FMOD_TIMEUNIT lengthtype) {
  ZF_SOUND();
  if (!length) return FMOD_ERR_INVALID_PARAM;
  if (lengthtype == FMOD_TIMEUNIT_MS)
    *length = snd->rate > 0 ? static_cast<unsigned>(snd->frames * 1000 / snd->rate) : 0;
  else if (lengthtype == FMOD_TIMEUNIT_PCM)
    *length = static_cast<unsigned>(snd->frames);
  else
    return FMOD_ERR_INVALID_PARAM;
  return FMOD_OK;
}

FMOD_RESULT Sound::getNumSubSounds(int* numsubsounds) {
  ZF_SOUND();
  if (!numsubsounds) return FMOD_ERR_INVALID_PARAM;
  *numsubsounds = static_cast<int>(snd->subs.size());
  return FMOD_OK;
}

FMOD_RESULT Sound::getSubSound(int index, Sound** subsound) {
  if (subsound) *subsound = nullptr;
  ZF_SOUND();
  if (!subsound || index < 0 || index >= static_cast<int>(snd->subs.size())) return FMOD_ERR_INVALID_PARAM;
  *subsound = reinterpret_cast<Sound*>(snd->subs[static_cast<std::size_t>(index)]);
  return FMOD_OK;
}

FMOD_RESULT Sound::release() {
  ZF_SOUND();
  SystemImpl& s = *sp;
  if (snd->parent) return FMOD_OK;  // sub-sounds go with their parent
  std::vector<std::uintptr_t> ids = snd->subs;
  ids.push_back(snd->handle);
  if (s.context) {
    ContextScope scope(s.context);
    for (Voice& v : s.voices)
      if (v.used && std::find(ids.begin(), ids.end(), v.sound) != ids.end()) FreeVoice(s, v);
    for (std::uintptr_t id : ids)
      if (auto x = SoundById(id)) DeleteSoundAl(*x);
  }
  if (snd->file) sf_close(snd->file);
  snd->file = nullptr;
  std::erase_if(s.sounds, [&](std::uintptr_t id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); });
  std::lock_guard<std::mutex> reg(g_reg);
  for (std::uintptr_t id : ids) g_sounds.erase(id);
  return FMOD_OK;
}

#define ZF_CHANNEL()                               \
  ChannelRef ref;                                  \
  const FMOD_RESULT found = Resolve(this, ref);    \
  if (found != FMOD_OK) return found;              \
  SystemImpl& s = *ref.sys;                        \
  Voice& v = *ref.voice;                           \
  ContextScope scope(s.context)

FMOD_RESULT ChannelControl::isPlaying(bool* isplaying) {
  if (!isplaying) return FMOD_ERR_INVALID_PARAM;
  *isplaying = false;
  ChannelRef ref;
  const FMOD_RESULT found = Resolve(this, ref);
  if (ref.ended_once) return FMOD_OK;  // ended: false, then invalid
  if (found != FMOD_OK) return found;
  *isplaying = true;
  return FMOD_OK;
}

FMOD_RESULT ChannelControl::stop() {
  ZF_CHANNEL();
  FreeVoice(s, v);
  return FMOD_OK;
}

FMOD_RESULT ChannelControl::setPaused(bool paused) {
  ZF_CHANNEL();
  if (paused == v.paused) return FMOD_OK;
  v.paused = paused;
  if (paused) {
    alSourcePause(v.source);
  } else {
    // A source that ran dry or ended meanwhile is left to the refill, which
    // resumes or ends it: playing it here would start it over.
    ALint state = 0;
    alGetSourcei(v.source, AL_SOURCE_STATE, &state);
    if (state != AL_STOPPED) alSourcePlay(v.source);
  }
  return FMOD_OK;
}

FMOD_RESULT ChannelControl::getPaused(bool* paused) {
  if (paused) *paused = false;
  ZF_CHANNEL();
  if (!paused) return FMOD_ERR_INVALID_PARAM;
  *paused = v.paused;
  return FMOD_OK;
}

FMOD_RESULT ChannelControl::setVolume(float volume) {
  ZF_CHANNEL();
  if (!Finite(volume)) return FMOD_ERR_INVALID_FLOAT;
  v.volume = volume;
  ApplyGain(s, v);
  return FMOD_OK;
}

FMOD_RESULT ChannelControl::getVolume(float* volume) {
  ZF_CHANNEL();
  if (!volume) return FMOD_ERR_INVALID_PARAM;
  *volume = v.volume;
  return FMOD_OK;
}

FMOD_RESULT ChannelControl::setPitch(float pitch) {
  ZF_CHANNEL();
  if (!Finite(pitch)) return FMOD_ERR_INVALID_FLOAT;
  if (pitch < 0) return FMOD_ERR_INVALID_PARAM;
  v.pitch = pitch;
  alSourcef(v.source, AL_PITCH, pitch);
  return FMOD_OK;
}

FMOD_RESULT ChannelControl::getPitch(float* pitch) {
  ZF_CHANNEL();
  if (!pitch) return FMOD_ERR_INVALID_PARAM;
  *pitch = v.pitch;
  return FMOD_OK;
}

FMOD_RESULT ChannelControl::set3DAttributes(const FMOD_VECTOR* pos, const FMOD_VECTOR* vel) {
  ZF_CHANNEL();
  if (!v.is3d) return FMOD_ERR_NEEDS3D;
  for (const FMOD_VECTOR* p : {pos, vel})
    if (p && !(Finite(p->x) && Finite(p->y) && Finite(p->z))) return FMOD_ERR_INVALID_FLOAT;
  if (pos) v.pos = *pos;
  if (vel) v.vel = *vel;
  ApplyPosition(v);
  return FMOD_OK;
}

FMOD_RESULT ChannelControl::addDSP(int index, DSP* dsp) {
  ZF_CHANNEL();
  auto d = FindDsp(dsp);
  if (!d) return FMOD_ERR_INVALID_HANDLE;
  if (d->system != s.serial) return FMOD_ERR_INVALID_PARAM;
  const auto here = std::find(v.chain.begin(), v.chain.end(), d->handle);
  const bool in_chain = here != v.chain.end();
  if (!in_chain && d->voice >= 0) {
    const Voice& other = s.voices[static_cast<std::size_t>(d->voice)];
    if (other.used && other.gen == d->voice_gen) return FMOD_ERR_DSP_INUSE;
  }
  const int size = static_cast<int>(v.chain.size()) - (in_chain ? 1 : 0);
  if (index == -1) index = 0;          // FMOD_CHANNELCONTROL_DSP_HEAD
  else if (index == -2) index = size;  // FMOD_CHANNELCONTROL_DSP_TAIL
  if (index < 0 || index > size) return FMOD_ERR_INVALID_PARAM;
  if (in_chain) {
    if (here - v.chain.begin() == index) return FMOD_OK;
    v.chain.erase(here);
  }
  v.chain.insert(v.chain.begin() + index, d->handle);
  d->voice = ref.slot;
  d->voice_gen = v.gen;
  ApplyEffects(s, v);
  return FMOD_OK;
}

FMOD_RESULT Channel::setPosition(unsigned int position, FMOD_TIMEUNIT postype) {
  ZF_CHANNEL();
  auto snd = SoundById(v.sound);
  if (!snd) return FMOD_ERR_INVALID_HANDLE;
  std::int64_t frame;
  if (postype == FMOD_TIMEUNIT_MS)
    frame = static_cast<std::int64_t>(position) * snd->rate / 1000;
  else if (postype == FMOD_TIMEUNIT_PCM)
    frame = position;
  else
    return FMOD_ERR_INVALID_PARAM;
  if (frame > snd->frames || (frame == snd->frames && snd->frames > 0)) return FMOD_ERR_INVALID_POSITION;
  if (snd->stream) {
    ClearQueue(v);
    sf_seek(snd->file, frame, SEEK_SET);
    v.base_frame = frame;
    v.eof = false;
    FillStream(v, *snd);
    if (!v.paused) alSourcePlay(v.source);
  } else {
    alSourcei(v.source, AL_SAMPLE_OFFSET, static_cast<ALint>(frame));
  }
  return FMOD_OK;
}

FMOD_RESULT Channel::getPosition(unsigned int* position, FMOD_TIMEUNIT postype) {
  ZF_CHANNEL();
  if (!position) return FMOD_ERR_INVALID_PARAM;
  auto snd = SoundById(v.sound);
  if (!snd) return FMOD_ERR_INVALID_HANDLE;
  if (snd->stream && s.output != Output::device && !s.refill_held) FillStream(v, *snd);
  std::int64_t frame = StreamOrSampleFrame(v, *snd);
  if (snd->frames > 0) frame = v.loop ? frame % snd->frames : std::min(frame, snd->frames);
  if (postype == FMOD_TIMEUNIT_MS)
    *position = static_cast<unsigned>(frame * 1000 / snd->rate);
  else if (postype == FMOD_TIMEUNIT_PCM)
    *position = static_cast<unsigned>(frame);
  else
    return FMOD_ERR_INVALID_PARAM;
  return FMOD_OK;
}

#define ZF_DSP()                                  \
  auto d = FindDsp(this);                         \
  if (!d) return FMOD_ERR_INVALID_HANDLE;         \
  auto sp = FindSystem(d->system);                \
  if (!sp) return FMOD_ERR_INVALID_HANDLE;        \
  SystemImpl& s = *sp;                            \
  std::lock_guard<std::mutex> lock(s.m)

namespace {
// Applies a unit's change to the channel it is attached to, if any.
void Reapply(SystemImpl& s, DspImpl& d) {
  if (d.voice < 0 || !s.context || d.voice >= static_cast<int>(s.voices.size())) return;
  Voice& v = s.voices[static_cast<std::size_t>(d.voice)];
  if (!v.used || v.gen != d.voice_gen) return;
  ContextScope scope(s.context);
  ApplyEffects(s, v);
}
}  // namespace

FMOD_RESULT DSP::setActive(bool active) {
  ZF_DSP();
  d->active = active;
  Reapply(s, *d);
  return FMOD_OK;
}

FMOD_RESULT DSP::getActive(bool* active) {
  ZF_DSP();
  if (!active) return FMOD_ERR_INVALID_PARAM;
  *active = d->active;
  return FMOD_OK;
}

FMOD_RESULT DSP::setParameterFloat(int index, float value) {
  ZF_DSP();
  DspSpec spec;
  SpecFor(d->type, spec);
  if (index < 0 || index >= static_cast<int>(d->params.size())) return FMOD_ERR_INVALID_PARAM;
  if (!Finite(value)) return FMOD_ERR_INVALID_FLOAT;
  const auto i = static_cast<std::size_t>(index);
  if (value < spec.lo[i] || value > spec.hi[i]) return FMOD_ERR_INVALID_PARAM;
  d->params[i] = value;
  Reapply(s, *d);
  return FMOD_OK;
}

FMOD_RESULT DSP::getParameterFloat(int index, float* value, char* valuestr, int valuestrlen) {
  ZF_DSP();
  if (index < 0 || index >= static_cast<int>(d->params.size())) return FMOD_ERR_INVALID_PARAM;
  const float v = d->params[static_cast<std::size_t>(index)];
  if (value) *value = v;
  if (valuestr && valuestrlen > 0) std::snprintf(valuestr, static_cast<std::size_t>(valuestrlen), "%g", v);
  return FMOD_OK;
}

FMOD_RESULT DSP::release() {
  ZF_DSP();
  if (s.context) {
    ContextScope scope(s.context);
    if (d->voice >= 0 && d->voice < static_cast<int>(s.voices.size())) {
      Voice& v = s.voices[static_cast<std::size_t>(d->voice)];
      std::erase(v.chain, d->handle);
      if (v.used) ApplyEffects(s, v);
    }
    if (d->slot) alDeleteAuxiliaryEffectSlots(1, &d->slot);
    if (d->effect) alDeleteEffects(1, &d->effect);
  }
  std::erase(s.dsps, d->handle);
  std::lock_guard<std::mutex> reg(g_reg);
  g_dsps.erase(d->handle);
  return FMOD_OK;
}

}  // namespace FMOD
