// The type names under which windows open the dialogs of this folder.
#pragma once

// Registers the dialogs' type names and the on-screen keyboard with the
// toolkit; run once at plug-in start (again: the same classes).
void RegisterDialogTypes();
