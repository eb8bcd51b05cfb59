// The sound player: every effect of the sound bank on two sound systems, the
// main one and the passenger-chatter one. No thread of its own: static
// functions over process-wide state, driven from the simulator thread (2-D
// sounds may be started from any thread).
#pragma once

#include <cstdint>
#include <string>

#include "core/valuetypes.h"

// Starts both sound systems (the settings loader, when sound is on).
void InitSoundSystems();
// Releases the loaded sounds and both sound systems.
void KillFMOD();

// What the player reads of the simulator and the settings; the caller hands
// it down with each request and pass. The simulator readers are called only
// for 3-D sounds, updates and passes.
class SoundReader {
public:
    virtual ~SoundReader() = default;
    virtual void GetCameraPosition(double* x, double* y, double* z) = 0;
    virtual void GetPilotHeadPosition(double* x, double* y, double* z) = 0;
    virtual bool IsEngineRunning() = 0;
    virtual bool IsExternalView() = 0;
    virtual bool IsAnyDoorOpen() = 0;
    virtual bool IsCanopyOpen() = 0;
    virtual bool IsHeadsetOn() = 0;
    // The simulator's master volume ratio.
    virtual double GetMasterVolume() = 0;
    virtual float GetChatterLoudness() = 0;
    // The chatter system's output device (0-based).
    virtual int32_t GetChatterOutput() = 0;
};

namespace SoundThread {

// Starts `file` (with ".wav"), or updates the listed record of that name and
// id when `updateIfPlaying` finds one. Never throws; failures are logged.
void PlaySound(Int_3FPOINT position, std::string file, bool is2d, float volume, bool loop, bool updateIfPlaying,
               double pitchPercent, int32_t id, bool inCabin, bool headRelative, bool effects, float masterVolume,
               bool untracked, SoundReader& reader);
// One pass over the listed 3-D sounds. Never throws.
void RunThread(float masterVolume, SoundReader& reader);
// Queues the name for the next pass to stop.
void StopSound(std::string file);
bool IsChatterSound(const std::string& file);
// The event-log line for a reported version older than the expected one;
// empty when none is due.
std::string VersionLine(unsigned reported);

// For tests: the listed records and queued stop names right now.
size_t ListedCount();
size_t StopListSize();

}  // namespace SoundThread
