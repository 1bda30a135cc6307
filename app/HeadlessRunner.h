#pragma once
// Runs the game with the headless backend: no window, no sound card, frames
// of exactly 1/60 s. For tests, automation, replays of recordings and
// machines without a display.

#include "app/AppOptions.h"

class Replay;

// Answers the process exit code.
int runHeadless(const AppOptions& options);

// The options a recording stands for (its seed, language, first screen and
// frame count; only the asset folder and --dump-tree come from `given`).
// Whoever checks a recording runs it with these, as --replay does.
AppOptions replayOptions(const AppOptions& given, const Replay& replay);
