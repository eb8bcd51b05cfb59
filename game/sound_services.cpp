#include "game/sound_services.h"

#include "game/settings.h"
#include "game/shell_link.h"
#include "source/threads/sound_player.h"

namespace {

// The simulator through the shell, the settings from memory. The player
// calls the simulator readers only for 3-D sounds and passes, which come
// from the simulator thread; the master volume is read there and kept.
class ShellSoundReader final : public SoundReader {
public:
    void GetCameraPosition(double* x, double* y, double* z) override { G_WRAPPER::GetCameraPosition(x, y, z); }
    void GetPilotHeadPosition(double* x, double* y, double* z) override {
        Seam<ShellCamera>::Get().GetPilotHeadPosition(x, y, z);
    }
    bool IsEngineRunning() override { return Seam<ShellAircraftSystems>::Get().IsEngineRunning(); }
    bool IsExternalView() override { return Seam<ShellCamera>::Get().IsExternalView(); }
    bool IsAnyDoorOpen() override { return Seam<ShellAircraftSystems>::Get().IsAnyDoorOpen(); }
    bool IsCanopyOpen() override { return Seam<ShellAircraftSystems>::Get().IsCanopyOpen(); }
    bool IsHeadsetOn() override { return Seam<ShellSound>::Get().IsHeadsetOn(); }
    double GetMasterVolume() override { return G_WRAPPER::SoundMasterVolume(); }
    float GetChatterLoudness() override { return G_WRAPPER::GetChatterLoudness(); }
    int32_t GetChatterOutput() override { return G_WRAPPER::GetChatterOutput(); }
};

}  // namespace

void SoundServices::PlaySound(Int_3FPOINT point, bool is2d, const XString& file, double volume,
                              bool updateIfPlaying, double pitch, int32_t id, bool inCabin, bool headRelative,
                              bool effects, bool untracked, bool loop, float masterVolume) {
    ShellSoundReader reader;
    SoundThread::PlaySound(point, file, is2d, static_cast<float>(volume), loop, updateIfPlaying, pitch, id, inCabin,
                           headRelative, effects, masterVolume, untracked, reader);
}

void SoundServices::StopWav(const XString& file) { SoundThread::StopSound(file); }

void SoundServices::RunPass(float masterVolume) {
    ShellSoundReader reader;
    SoundThread::RunThread(masterVolume, reader);
}
