#pragma once
// The window mode of the yarrowfell program: the game on the SDL backend in
// a desktop window (or offscreen where there is no display), paced at 60
// frames per second, with the mouse as the finger. Owns the SDL services for
// the run; the game code above it never sees them.

#include "app/AppOptions.h"

// Runs the game until the window closes, the game ends itself or --frames
// is reached; answers the process exit code.
int runDesktop(const AppOptions& options);
