// Shows the player the files the import refused: in a notice over the
// front-most game window, or over the main window, opened for it when no
// game window is open. Main thread only.
#pragma once

// Wakes the notice loop (the import has queued refused files).
void ShowRefusedFilesSoon();
// Plug-in stop: the loop is unregistered.
void StopRefusedFilesNotice();
