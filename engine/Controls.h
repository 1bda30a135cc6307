#pragma once
// The keys and gamepad controls the game understands, named the same way by
// every backend and by input scripts. A backend maps its own key codes onto
// these; nothing here knows a window system.

namespace engine {

enum class Key { Left, Right, Up, Down, W, A, S, D, Space, Enter, Escape, Shift, P, Tab, Count };

// Gamepad buttons in the common "Xbox" layout (south face button is A).
enum class PadButton {
    A,
    B,
    X,
    Y,
    Back,
    Start,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    Count
};

// Stick axes, -1 to 1; y grows downwards as gamepads report it.
enum class PadAxis { LeftX, LeftY, Count };

}  // namespace engine
