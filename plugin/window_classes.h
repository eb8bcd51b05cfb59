// The window classes that g_create_window and g_create_wait_window build
// for the window names of the game's views.
#pragma once

// Registers every built window class by its window name.
void RegisterGameWindowClasses();
