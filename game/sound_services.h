// The sound and music players behind the game driver's sound port: the game
// side hands the simulator's readings and the settings down to them.
#pragma once

#include "game/sim_services.h"

class SoundServices : public SoundPort {
public:
    // Sound effects (source/threads/sound_player).
    void PlaySound(Int_3FPOINT point, bool is2d, const XString& file, double volume, bool updateIfPlaying,
                   double pitch, int32_t id, bool inCabin, bool headRelative, bool effects, bool untracked,
                   bool loop, float masterVolume) override;
    void StopWav(const XString& file) override;
    void RunPass(float masterVolume) override;
};
