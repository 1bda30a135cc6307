#pragma once
// The page's keyboard and gamepads, heard through emscripten's html5 events:
// keydown and keyup on the window (taken only while the game has the page:
// not while one of the page's own panels or a text field has the keyboard),
// the Gamepad API read once a frame, its connect and disconnect events, and
// the window losing focus. Hands the game's keys, buttons and stick to the
// runner's hooks; what they do is decided above the backend.

#include <functional>

#include "engine/Controls.h"
#include "platform/web/GamepadInput.h"
#include "platform/web/KeyInput.h"

namespace web {

class BrowserControls {
public:
    struct Hooks {
        std::function<void(engine::Key, bool down)> key;
        std::function<void()> back;
        std::function<void(engine::PadButton, bool down)> padButton;
        std::function<void(engine::PadAxis, float value)> padAxis;
        std::function<void()> released;  // the page lost the keyboard: all let go
    };

    BrowserControls() = default;
    ~BrowserControls();
    BrowserControls(const BrowserControls&) = delete;
    BrowserControls& operator=(const BrowserControls&) = delete;

    // Adds the listeners; the object must stay where it is until destroyed.
    void start(Hooks hooks);
    // Reads the gamepads; once a frame, before the frame's controls apply.
    void poll();
    // Lets go of every key and pad (the page was hidden).
    void releaseAll();

    // What the html5 callbacks call.
    bool keyEvent(const KeyPress& press);
    void padConnected(const PadReading& pad);
    void padDisconnected(int index);

    int padCount() const { return pads.padCount(); }

private:
    Hooks hooks;
    KeyInput keys;
    GamepadInput pads;
    bool started = false;
    bool gamepadApi = true;  // false once the browser said it has none
};

}  // namespace web
