#pragma once
// SDL's key codes and game controller buttons and axes as the game's
// controls. Only a table: what a control does is decided above the backend.

#include <SDL.h>

#include <optional>
#include <string>

#include "engine/Controls.h"

namespace sdl {

class SdlControlMap {
public:
    SdlControlMap() = delete;

    // The game key of a key at the default bindings.
    static std::optional<engine::Key> key(SDL_Keycode code);
    // A key's name as SDL spells it ("return" -> "Return"), empty for a
    // name SDL does not know: the key names of the settings file.
    static std::string keyName(const std::string& name);
    static std::optional<engine::PadButton> button(Uint8 button);
    static std::optional<engine::PadAxis> axis(Uint8 axis);
    // An SDL axis reading (-32768 to 32767) as -1 to 1.
    static float axisValue(Sint16 raw);
};

}  // namespace sdl
