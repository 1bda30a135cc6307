#pragma once
// SDL's key codes and game controller buttons and axes as the game's
// controls. Only a table: what a control does is decided above the backend.

#include <SDL.h>

#include <optional>

#include "engine/Controls.h"

namespace sdl {

class SdlControlMap {
public:
    SdlControlMap() = delete;

    static std::optional<engine::Key> key(SDL_Keycode code);
    static std::optional<engine::PadButton> button(Uint8 button);
    static std::optional<engine::PadAxis> axis(Uint8 axis);
    // An SDL axis reading (-32768 to 32767) as -1 to 1.
    static float axisValue(Sint16 raw);
};

}  // namespace sdl
