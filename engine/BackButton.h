#pragma once
// A back key (Escape in the window, Escape or the back gesture in a browser)
// presses the running screen's own back button, so it does exactly what a
// tap on it does: nothing while the button is hidden or disabled, or while
// one screen turns into the next.
// Works on engine nodes only; which tag the button has is the caller's.

#include "engine/Director.h"

namespace engine {

class BackButton {
public:
    BackButton() = delete;

    // Looks in each layer of the running scene for a menu under `tag` and
    // fires its first enabled, visible item. Answers whether one fired.
    static bool press(Director* director, int tag);
};

}  // namespace engine
