// The sound and music players behind the driver's SoundPort: the game side
// hands the simulator's readings and the settings down to them; the plug-in
// installs one SoundServices in InstallSeams().
#pragma once

#include <memory>
#include <vector>

#include "game/sim_services.h"

class SoundServices : public SoundPort {
public:
    // Sound effects (source/threads/sound_player).
    void PlaySound(Int_3FPOINT point, bool is2d, const XString& file, double volume, bool updateIfPlaying,
                   double pitch, int32_t id, bool inCabin, bool headRelative, bool effects, bool untracked,
                   bool loop, float masterVolume) override;
    void StopWav(const XString& file) override;
    void RunPass(float masterVolume) override;

    // ---- music (game/music_services.cpp) ----
    // A MusicWorker that owns a new MusicThread.
    std::unique_ptr<MusicWorker> MakeMusicPlayer() override;
    void SetTrackName(const XString& track) override;
    void SetPosition(uint32_t seconds) override;
    void SetVolume(float volume) override;
    void SetPlaylist(std::vector<MusicTrack>& tracks) override;
    void SetOption(bool on) override;  // random play
    void RequestNextTrack() override;
    void RequestPreviousTrack() override;
    uint8_t GetState(XString& name, uint32_t* position, uint32_t* length, uint32_t* row) override;
    uint8_t GetTrack(XString& track, uint32_t* position) override;
    void GetTrackInfo(const XString& track, XString* artist, XString* title, XString* album) override;
    bool GetSoundDrivers(std::vector<MusicDriver>& drivers, int32_t* current) override;
    void SetDevice(int32_t index) override;
};
