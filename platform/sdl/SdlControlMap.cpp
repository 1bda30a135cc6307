/*
 * Stateless lookups from SDL's input codes to the engine's, with an empty optional for whatever
 * the game has no use for. SdlPlatform passes keyName to the key bindings' rebind at start, and
 * asks key about each bound key event later.
 */
#include "platform/sdl/SdlControlMap.h"

namespace sdl {

// Several keys may share one answer, so the mapping can't be reversed. An empty result doesn't
// mean the press is lost: SdlPlatform::keyEvent then falls back to the game key of the bound
// action.
std::optional<engine::Key> SdlControlMap::key(SDL_Keycode code) {
    using engine::Key;
    switch (code) {
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        // Key codes follow the keyboard layout, so these match the letters, not their positions.
        case SDLK_w:
            return Key::W;
        case SDLK_a:
            return Key::A;
        case SDLK_s:
            return Key::S;
        case SDLK_d:
            return Key::D;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            return Key::Shift;
        case SDLK_p:
        case SDLK_PAUSE:
            return Key::P;
        case SDLK_TAB:
            return Key::Tab;
        default:
            return std::nullopt;
    }
}

// Looks the name up and spells the code back, so different casings of one key compare equal.
std::string SdlControlMap::keyName(const std::string& name) {
    const SDL_Keycode code = SDL_GetKeyFromName(name.c_str());
    if (code == SDLK_UNKNOWN) return {};
    const char* spelt = SDL_GetKeyName(code);
    // Returning a string copies SDL's text, which a later call may overwrite.
    return spelt != nullptr ? spelt : "";
}

std::optional<engine::PadButton> SdlControlMap::button(Uint8 button) {
    using engine::PadButton;
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return PadButton::A;
        case SDL_CONTROLLER_BUTTON_B:
            return PadButton::B;
        case SDL_CONTROLLER_BUTTON_X:
            return PadButton::X;
        case SDL_CONTROLLER_BUTTON_Y:
            return PadButton::Y;
        case SDL_CONTROLLER_BUTTON_BACK:
            return PadButton::Back;
        case SDL_CONTROLLER_BUTTON_START:
            return PadButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return PadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return PadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return PadButton::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return PadButton::DpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return PadButton::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return PadButton::DpadRight;
        default:
            return std::nullopt;
    }
}

// Only the left stick passes; triggers and the right stick give nothing.
std::optional<engine::PadAxis> SdlControlMap::axis(Uint8 axis) {
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            return engine::PadAxis::LeftX;
        case SDL_CONTROLLER_AXIS_LEFTY:
            return engine::PadAxis::LeftY;
        default:
            return std::nullopt;
    }
}

float SdlControlMap::axisValue(Sint16 raw) {
    // The negative side has one more step, so each side gets its own divisor: -32768 gives exactly
    // -1 and 32767 exactly 1. Dividing both by 32767 would take -32768 just below -1.
    return raw < 0 ? static_cast<float>(raw) / 32768.0f : static_cast<float>(raw) / 32767.0f;
}

}  // namespace sdl
