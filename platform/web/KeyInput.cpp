#include "platform/web/KeyInput.h"

#include <cctype>

#include "engine/PlayerControls.h"

namespace web {

namespace {

std::optional<engine::Key> letter(char c) {
    using engine::Key;
    switch (std::tolower(static_cast<unsigned char>(c))) {
        case 'w':
            return Key::W;
        case 'a':
            return Key::A;
        case 's':
            return Key::S;
        case 'd':
            return Key::D;
        case 'p':
            return Key::P;
        default:
            return std::nullopt;
    }
}

}  // namespace

std::optional<engine::Key> KeyInput::map(const std::string& key, const std::string& code) {
    using engine::Key;
    if (key == "ArrowLeft" || key == "Left") return Key::Left;
    if (key == "ArrowRight" || key == "Right") return Key::Right;
    if (key == "ArrowUp" || key == "Up") return Key::Up;
    if (key == "ArrowDown" || key == "Down") return Key::Down;
    if (key == " " || key == "Spacebar" || (key.empty() && code == "Space")) return Key::Space;
    if (key == "Enter") return Key::Enter;
    if (key == "Shift") return Key::Shift;
    if (key == "Tab") return Key::Tab;
    if (key == "Pause") return Key::P;
    if (key.size() == 1) return letter(key[0]);
    // Not one plain byte: a letter of another script (or no key name at
    // all); the key's place on the keyboard decides.
    const bool unnamed = key.empty() || key == "Unidentified";
    const bool otherScript = !unnamed && static_cast<unsigned char>(key[0]) >= 0x80 &&
                             key.size() <= 4;  // one UTF-8 character
    if ((unnamed || otherScript) && code.size() == 4 && code.compare(0, 3, "Key") == 0) {
        return letter(code[3]);
    }
    // WebKitGTK names Shift+Tab (GTK's ISO_Left_Tab) "Unidentified": the
    // place of the game's other keys decides as well.
    if (unnamed && !code.empty() && code.compare(0, 3, "Key") != 0) {
        if (code == "NumpadEnter") return Key::Enter;
        if (code == "Space") return Key::Space;
        if (code == "ShiftLeft" || code == "ShiftRight") return Key::Shift;
        return map(code, "");
    }
    return std::nullopt;
}

bool KeyInput::isBack(const std::string& key) {
    return key == "Escape" || key == "Esc" || key == "GoBack" || key == "BrowserBack";
}

bool KeyInput::handle(const KeyPress& press) {
    if (isBack(press.key)) {
        if (!press.down) {
            const bool was = backHeld;
            backHeld = false;
            return was;
        }
        if (press.ctrl || press.alt || press.meta) return false;
        if (!press.repeat || !backHeld) {
            backHeld = true;
            if (!press.repeat && hooks.back) hooks.back();
        }
        return true;
    }
    const std::optional<engine::Key> k = map(press.key, press.code);
    if (!k) return false;
    bool& isDown = held[static_cast<size_t>(*k)];
    if (!press.down) {
        // Only a key whose press the game took is let go in the game.
        if (!isDown) return false;
        isDown = false;
        if (hooks.key) hooks.key(*k, false);
        return true;
    }
    if (isDown) {
        // The browser's key repeat: the stepping keys step on, the others
        // stay held; either way the page must not scroll under it. (A fresh
        // press of a held key means its key-up went elsewhere.)
        if ((!press.repeat || engine::PlayerControls::stepsWhenRepeated(*k)) && hooks.key) {
            hooks.key(*k, true);
        }
        return true;
    }
    if (press.ctrl || press.alt || press.meta) return false;
    // A repeat of a key pressed before the page had the keyboard is taken
    // as its first press.
    isDown = true;
    if (hooks.key) hooks.key(*k, true);
    return true;
}

void KeyInput::releaseAll() {
    held.fill(false);
    backHeld = false;
}

}  // namespace web
