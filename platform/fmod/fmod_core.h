// The sound calls the game makes, under the names, signatures and values of
// the published FMOD Core API (version 2.02.04), declared here by us and
// implemented over OpenAL Soft and libsndfile (fmod_system.cpp).
//
// Handles are opaque: a System, Sound, Channel or DSP pointer is a number
// that the layer looks up on each call, so a call on a released or ended
// object answers FMOD_ERR_INVALID_HANDLE instead of touching freed memory.
#pragma once

#define FMOD_VERSION 0x00020204

typedef enum FMOD_RESULT {
  FMOD_OK,
  FMOD_ERR_BADCOMMAND,
  FMOD_ERR_CHANNEL_ALLOC,
  FMOD_ERR_CHANNEL_STOLEN,
  FMOD_ERR_DMA,
  FMOD_ERR_DSP_CONNECTION,
  FMOD_ERR_DSP_DONTPROCESS,
  FMOD_ERR_DSP_FORMAT,
  FMOD_ERR_DSP_INUSE,
  FMOD_ERR_DSP_NOTFOUND,
  FMOD_ERR_DSP_RESERVED,
  FMOD_ERR_DSP_SILENCE,
  FMOD_ERR_DSP_TYPE,
  FMOD_ERR_FILE_BAD,
  FMOD_ERR_FILE_COULDNOTSEEK,
  FMOD_ERR_FILE_DISKEJECTED,
  FMOD_ERR_FILE_EOF,
  FMOD_ERR_FILE_ENDOFDATA,
  FMOD_ERR_FILE_NOTFOUND,
  FMOD_ERR_FORMAT,
  FMOD_ERR_HEADER_MISMATCH,
  FMOD_ERR_HTTP,
  FMOD_ERR_HTTP_ACCESS,
  FMOD_ERR_HTTP_PROXY_AUTH,
  FMOD_ERR_HTTP_SERVER_ERROR,
  FMOD_ERR_HTTP_TIMEOUT,
  FMOD_ERR_INITIALIZATION,
  FMOD_ERR_INITIALIZED,
  FMOD_ERR_INTERNAL,
  FMOD_ERR_INVALID_FLOAT,
  FMOD_ERR_INVALID_HANDLE,
  FMOD_ERR_INVALID_PARAM,
  FMOD_ERR_INVALID_POSITION,
  FMOD_ERR_INVALID_SPEAKER,
  FMOD_ERR_INVALID_SYNCPOINT,
  FMOD_ERR_INVALID_THREAD,
  FMOD_ERR_INVALID_VECTOR,
  FMOD_ERR_MAXAUDIBLE,
  FMOD_ERR_MEMORY,
  FMOD_ERR_MEMORY_CANTPOINT,
  FMOD_ERR_NEEDS3D,
  FMOD_ERR_NEEDSHARDWARE,
  FMOD_ERR_NET_CONNECT,
  FMOD_ERR_NET_SOCKET_ERROR,
  FMOD_ERR_NET_URL,
  FMOD_ERR_NET_WOULD_BLOCK,
  FMOD_ERR_NOTREADY,
  FMOD_ERR_OUTPUT_ALLOCATED,
  FMOD_ERR_OUTPUT_CREATEBUFFER,
  FMOD_ERR_OUTPUT_DRIVERCALL,
  FMOD_ERR_OUTPUT_FORMAT,
  FMOD_ERR_OUTPUT_INIT,
  FMOD_ERR_OUTPUT_NODRIVERS,
  FMOD_ERR_PLUGIN,
  FMOD_ERR_PLUGIN_MISSING,
  FMOD_ERR_PLUGIN_RESOURCE,
  FMOD_ERR_PLUGIN_VERSION,
  FMOD_ERR_RECORD,
  FMOD_ERR_REVERB_CHANNELGROUP,
  FMOD_ERR_REVERB_INSTANCE,
  FMOD_ERR_SUBSOUNDS,
  FMOD_ERR_SUBSOUND_ALLOCATED,
  FMOD_ERR_SUBSOUND_CANTMOVE,
  FMOD_ERR_TAGNOTFOUND,
  FMOD_ERR_TOOMANYCHANNELS,
  FMOD_ERR_TRUNCATED,
  FMOD_ERR_UNIMPLEMENTED,
  FMOD_ERR_UNINITIALIZED,
  FMOD_ERR_UNSUPPORTED,
  FMOD_ERR_VERSION,
} FMOD_RESULT;

typedef unsigned int FMOD_INITFLAGS;
#define FMOD_INIT_NORMAL 0x00000000

typedef unsigned int FMOD_MODE;
#define FMOD_DEFAULT 0x00000000
#define FMOD_LOOP_OFF 0x00000001
#define FMOD_LOOP_NORMAL 0x00000002
#define FMOD_2D 0x00000008
#define FMOD_3D 0x00000010

typedef unsigned int FMOD_TIMEUNIT;
#define FMOD_TIMEUNIT_MS 0x00000001
#define FMOD_TIMEUNIT_PCM 0x00000002

typedef enum FMOD_DSP_TYPE {
  FMOD_DSP_TYPE_UNKNOWN,
  FMOD_DSP_TYPE_MIXER,
  FMOD_DSP_TYPE_OSCILLATOR,
  FMOD_DSP_TYPE_LOWPASS,
  FMOD_DSP_TYPE_ITLOWPASS,
  FMOD_DSP_TYPE_HIGHPASS,
  FMOD_DSP_TYPE_ECHO,
  FMOD_DSP_TYPE_FADER,
  FMOD_DSP_TYPE_FLANGE,
  FMOD_DSP_TYPE_DISTORTION,
  FMOD_DSP_TYPE_NORMALIZE,
  FMOD_DSP_TYPE_LIMITER,
  FMOD_DSP_TYPE_PARAMEQ,
  FMOD_DSP_TYPE_PITCHSHIFT,
  FMOD_DSP_TYPE_CHORUS,
  FMOD_DSP_TYPE_VSTPLUGIN,
  FMOD_DSP_TYPE_WINAMPPLUGIN,
  FMOD_DSP_TYPE_ITECHO,
  FMOD_DSP_TYPE_COMPRESSOR,
  FMOD_DSP_TYPE_SFXREVERB,
  FMOD_DSP_TYPE_LOWPASS_SIMPLE,
  FMOD_DSP_TYPE_DELAY,
  FMOD_DSP_TYPE_TREMOLO,
  FMOD_DSP_TYPE_LADSPAPLUGIN,
  FMOD_DSP_TYPE_SEND,
  FMOD_DSP_TYPE_RETURN,
  FMOD_DSP_TYPE_HIGHPASS_SIMPLE,
  FMOD_DSP_TYPE_PAN,
  FMOD_DSP_TYPE_THREE_EQ,
} FMOD_DSP_TYPE;

// Parameter indexes of the units the layer provides.
enum { FMOD_DSP_LOWPASS_CUTOFF, FMOD_DSP_LOWPASS_RESONANCE };
enum { FMOD_DSP_HIGHPASS_CUTOFF, FMOD_DSP_HIGHPASS_RESONANCE };
enum { FMOD_DSP_DISTORTION_LEVEL };
enum {
  FMOD_DSP_THREE_EQ_LOWGAIN,
  FMOD_DSP_THREE_EQ_MIDGAIN,
  FMOD_DSP_THREE_EQ_HIGHGAIN,
  FMOD_DSP_THREE_EQ_LOWCROSSOVER,
  FMOD_DSP_THREE_EQ_HIGHCROSSOVER,
  FMOD_DSP_THREE_EQ_CROSSOVERSLOPE,
};

typedef enum FMOD_SPEAKERMODE {
  FMOD_SPEAKERMODE_DEFAULT,
  FMOD_SPEAKERMODE_RAW,
  FMOD_SPEAKERMODE_MONO,
  FMOD_SPEAKERMODE_STEREO,
} FMOD_SPEAKERMODE;

typedef struct FMOD_VECTOR {
  float x, y, z;
} FMOD_VECTOR;

typedef struct FMOD_GUID {
  unsigned int Data1;
  unsigned short Data2;
  unsigned short Data3;
  unsigned char Data4[8];
} FMOD_GUID;

// Extra creation information: the layer takes none (callers pass null).
typedef struct FMOD_CREATESOUNDEXINFO FMOD_CREATESOUNDEXINFO;

// The text for a result, as the game logs it.
const char* FMOD_ErrorString(FMOD_RESULT result);

namespace FMOD {

class System;
class Sound;
class Channel;
class ChannelGroup;
class DSP;

FMOD_RESULT System_Create(System** system, unsigned int headerversion = FMOD_VERSION);

class System {
 public:
  FMOD_RESULT release();
  FMOD_RESULT getVersion(unsigned int* version);
  FMOD_RESULT init(int maxchannels, FMOD_INITFLAGS flags, void* extradriverdata);
  FMOD_RESULT close();
  FMOD_RESULT update();

  FMOD_RESULT getNumDrivers(int* numdrivers);
  FMOD_RESULT getDriverInfo(int id, char* name, int namelen, FMOD_GUID* guid, int* systemrate,
                            FMOD_SPEAKERMODE* speakermode, int* speakermodechannels);
  FMOD_RESULT setDriver(int driver);
  FMOD_RESULT getDriver(int* driver);

  FMOD_RESULT set3DListenerAttributes(int listener, const FMOD_VECTOR* pos, const FMOD_VECTOR* vel,
                                      const FMOD_VECTOR* forward, const FMOD_VECTOR* up);

  FMOD_RESULT createSound(const char* name_or_data, FMOD_MODE mode, FMOD_CREATESOUNDEXINFO* exinfo,
                          Sound** sound);
  FMOD_RESULT createStream(const char* name_or_data, FMOD_MODE mode, FMOD_CREATESOUNDEXINFO* exinfo,
                           Sound** sound);
  FMOD_RESULT createDSPByType(FMOD_DSP_TYPE type, DSP** dsp);
  FMOD_RESULT playSound(Sound* sound, ChannelGroup* channelgroup, bool paused, Channel** channel);

 private:
  System() = delete;
  System(const System&) = delete;
};

class Sound {
 public:
  FMOD_RESULT release();
  FMOD_RESULT getName(char* name, int namelen);
  FMOD_RESULT getLength(unsigned int* length, FMOD_TIMEUNIT lengthtype);
  FMOD_RESULT getNumSubSounds(int* numsubsounds);
  FMOD_RESULT getSubSound(int index, Sound** subsound);

 private:
  Sound() = delete;
  Sound(const Sound&) = delete;
};

class ChannelControl {
 public:
  FMOD_RESULT isPlaying(bool* isplaying);
  FMOD_RESULT stop();
  FMOD_RESULT setPaused(bool paused);
  FMOD_RESULT getPaused(bool* paused);
  FMOD_RESULT setVolume(float volume);
  FMOD_RESULT getVolume(float* volume);
  FMOD_RESULT setPitch(float pitch);
  FMOD_RESULT getPitch(float* pitch);
  FMOD_RESULT set3DAttributes(const FMOD_VECTOR* pos, const FMOD_VECTOR* vel);
  FMOD_RESULT addDSP(int index, DSP* dsp);

 protected:
  ChannelControl() = delete;
  ChannelControl(const ChannelControl&) = delete;
};

class Channel : public ChannelControl {
 public:
  FMOD_RESULT setPosition(unsigned int position, FMOD_TIMEUNIT postype);
  FMOD_RESULT getPosition(unsigned int* position, FMOD_TIMEUNIT postype);

 private:
  Channel() = delete;
  Channel(const Channel&) = delete;
};

class DSP {
 public:
  FMOD_RESULT release();
  FMOD_RESULT setActive(bool active);
  FMOD_RESULT getActive(bool* active);
  FMOD_RESULT setParameterFloat(int index, float value);
  FMOD_RESULT getParameterFloat(int index, float* value, char* valuestr, int valuestrlen);

 private:
  DSP() = delete;
  DSP(const DSP&) = delete;
};

}  // namespace FMOD
