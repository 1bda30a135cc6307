#pragma once
// Runs the game with the headless backend: no window, no sound card, frames
// of exactly 1/60 s. For tests, automation, replays of recordings and
// machines without a display.

#include "app/AppOptions.h"

// Answers the process exit code.
int runHeadless(const AppOptions& options);
