/*
 * Opens game controllers as they are plugged in, closes them when they go, and passes their
 * buttons and axes to the hooks in the engine's own terms. After start(), events reach it through
 * handle(), which keeps the open pads in a map by instance id. stop() undoes it all and also runs
 * on destruction.
 */
#include "platform/sdl/Gamepads.h"

#include "engine/Log.h"
#include "platform/sdl/SdlControlMap.h"

namespace sdl {

Gamepads::~Gamepads() {
    stop();
}

// Pads are closed before the subsystem that owns them is shut down. Calling it twice is harmless,
// as the map is then empty and the flag cleared.
void Gamepads::stop() {
    for (auto& [id, pad] : open) SDL_GameControllerClose(pad);
    open.clear();
    if (started) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    started = false;
}

bool Gamepads::start() {
    if (started) return true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        engine::logWarning("No gamepad support (%s): keyboard and mouse only.", SDL_GetError());
        return false;
    }
    started = true;
    // Pads already plugged in arrive as SDL_CONTROLLERDEVICEADDED events too.
    return true;
}

void Gamepads::add(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    // The device index is only a position in the current list, while later events name the pad by
    // its instance id. The check below ignores a pad announced twice.
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    if (open.count(id) != 0) return;
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (pad == nullptr) {
        engine::logError("A gamepad was plugged in but can not be opened (%s); it is ignored.",
                         SDL_GetError());
        return;
    }
    open[id] = pad;
    const char* name = SDL_GameControllerName(pad);
    engine::logLine("Gamepad connected: %s.", name != nullptr ? name : "unnamed");
}

void Gamepads::remove(SDL_JoystickID id) {
    auto it = open.find(id);
    if (it == open.end()) return;
    SDL_GameControllerClose(it->second);
    open.erase(it);
    engine::logLine("Gamepad disconnected.");
    // A pad pulled out mid-pull must not leave the stick held.
    if (hooks.axis) {
        hooks.axis(engine::PadAxis::LeftX, 0.0f);
        hooks.axis(engine::PadAxis::LeftY, 0.0f);
    }
}

bool Gamepads::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED:
            add(e.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            // Here `which` is the instance id, unlike in the added event, where it is the device
            // index.
            remove(e.cdevice.which);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            // Events of pads not opened here count as handled but reach no hook, and so do buttons
            // without a mapping.
            if (open.count(e.cbutton.which) == 0) return true;
            if (auto b = SdlControlMap::button(e.cbutton.button); b && hooks.button) {
                hooks.button(*b, e.type == SDL_CONTROLLERBUTTONDOWN);
            }
            return true;
        case SDL_CONTROLLERAXISMOTION:
            if (open.count(e.caxis.which) == 0) return true;
            if (auto a = SdlControlMap::axis(e.caxis.axis); a && hooks.axis) {
                hooks.axis(*a, SdlControlMap::axisValue(e.caxis.value));
            }
            return true;
        default:
            return false;
    }
}

}  // namespace sdl
