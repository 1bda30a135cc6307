#pragma once
// The web page mode of the yarrowfell program: the game on the web backend
// in a browser, stepped at 1/60 s on the browser's frame callback, the
// pointer as the finger. Owns the web services for the page's life; the game
// code above it never sees them.

#include "app/PageOptions.h"

// Starts the game on the page and returns at once (the browser then drives
// the frames); answers 0, or 1 when the page can not show the game. Options
// the address got wrong are told on the page; a test run leaves the
// player's save and boards alone; the screen asked for starts only when the
// save has it open.
int runWeb(const PageOptions& page);
