// The sound systems of the sound player.
#pragma once

// Starts both sound systems (the settings loader, when sound is on).
void InitSoundSystems();
// Releases the loaded sounds and both sound systems.
void KillFMOD();
