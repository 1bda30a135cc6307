#pragma once
// The browser's key events as the game's keys: which DOM key names the game
// takes (by the key's meaning, as the desktop takes SDL key codes), which
// are held, which repeats go on, Escape and the browser's back keys as back,
// and whether the browser's own handling of a key is kept. Knows no browser
// API and no game: the caller hands in the event's fields as plain values.

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "engine/Controls.h"

namespace web {

// One keydown or keyup, as the browser reports it.
struct KeyPress {
    std::string key;   // KeyboardEvent.key: "ArrowLeft", "w", " ", "Enter"
    std::string code;  // KeyboardEvent.code: "ArrowLeft", "KeyW", "Space"
    bool down = true;
    bool repeat = false;
    bool ctrl = false;
    bool alt = false;
    bool meta = false;
};

class KeyInput {
public:
    struct Hooks {
        std::function<void(engine::Key, bool down)> key;
        std::function<void()> back;
    };

    void setHooks(Hooks h) { hooks = std::move(h); }

    // Hands the press on; answers whether the browser's default must be
    // prevented (the game used the key). Keys the game does not know, and
    // any key with Ctrl, Alt or Meta held (the browser's and the system's
    // shortcuts), are left to the browser.
    bool handle(const KeyPress& press);

    // The page lost the keyboard (hidden, or another window in front): what
    // was held is forgotten, so its late key-up does nothing.
    void releaseAll();
    bool isHeld(engine::Key key) const { return held[static_cast<size_t>(key)]; }

    // The game's key for a DOM key; none for keys the game does not use.
    // Letters go by what they mean on the player's layout; a letter of
    // another script (a Cyrillic layout) goes by its place, as on QWERTY.
    static std::optional<engine::Key> map(const std::string& key, const std::string& code);
    // Escape and the browser's own back keys.
    static bool isBack(const std::string& key);

private:
    Hooks hooks;
    std::array<bool, static_cast<size_t>(engine::Key::Count)> held{};
    bool backHeld = false;
};

}  // namespace web
