#pragma once
// The gamepads plugged in: opened through SDL's game controller layer (so
// SDL's mappings give every pad the same button names) as they arrive,
// closed as they leave, and their button and stick events turned into the
// game's controls. Any pad drives the one player. Never touches the game.

#include <SDL.h>

#include <functional>
#include <map>

#include "engine/Controls.h"

namespace sdl {

class Gamepads {
public:
    struct Hooks {
        std::function<void(engine::PadButton, bool)> button;
        std::function<void(engine::PadAxis, float)> axis;
    };

    Gamepads() = default;
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    // Starts SDL's game controller subsystem; false (after a log line) when
    // it can not, and the game is then played without pads.
    bool start();
    void setHooks(Hooks h) { hooks = std::move(h); }
    // Handles the controller events among all events; answers whether it was one.
    bool handle(const SDL_Event& event);
    // Closes every pad and the subsystem (before SDL itself quits).
    void stop();
    int openCount() const { return static_cast<int>(open.size()); }

private:
    void add(int deviceIndex);
    void remove(SDL_JoystickID id);

    Hooks hooks;
    bool started = false;
    std::map<SDL_JoystickID, SDL_GameController*> open;
};

}  // namespace sdl
