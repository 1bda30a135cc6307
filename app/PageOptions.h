#pragma once
// The options a web page hands over from its address, one "name=value" word
// each (?seed=7&lang=ja -> "seed=7", "lang=ja"): every value is taken as a
// value, never as a flag of its own (?seed=--autoplay is a bad seed, not the
// CPU player), and each option is kept or refused on its own, so one
// mistyped option costs only itself. A screen must be one the program has.
// Options that make a run a test (a screen, a seed, the CPU player) keep
// nothing in the player's save unless the address asks with keep=1.

#include <string>
#include <vector>

#include "app/AppOptions.h"

class PageOptions {
public:
    AppOptions options;
    std::vector<std::string> refused;  // one message per option left out
    bool testStyle = false;            // a screen, seed or CPU player was asked for
    bool keepSave = false;             // keep=1: the run saves into the player's save anyway

    static PageOptions parse(const std::vector<std::string>& words);

    // Whether this run keeps what it plays in the browser's own storage.
    bool keepsNothing() const { return testStyle && !keepSave; }
};
