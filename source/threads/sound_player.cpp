#include "source/threads/sound_player.h"

void InitSoundSystems() {}

void KillFMOD() {}
