// Installation of every seam at plug-in start and its removal at the stop.
#pragma once

// Installs the shell's implementations of the seams of the lower layers.
void InstallSeams();
// Restores the neutral behaviour of the seams the shell installed.
void RemoveSeams();
