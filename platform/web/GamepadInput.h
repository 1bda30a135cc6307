#pragma once
// The browser's gamepads (the Gamepad API, read once a frame) as the game's
// pad buttons and stick: pads in the standard layout only, each one's
// buttons and left stick compared with its last reading so that presses,
// releases and stick moves go out once, as the desktop's controller events
// do; a pad that leaves lets go of what it held. Any pad drives the one
// player. Knows no browser API: the caller hands in plain readings.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Controls.h"

namespace web {

// One pad as navigator.getGamepads() shows it this frame.
struct PadReading {
    int index = 0;
    bool connected = true;
    std::string id;
    std::string mapping;        // "standard" for the layout the game knows
    std::vector<bool> buttons;  // pressed, by the standard layout's numbers
    std::vector<double> axes;   // -1 to 1, y down
};

class GamepadInput {
public:
    struct Hooks {
        std::function<void(engine::PadButton, bool down)> button;
        std::function<void(engine::PadAxis, float value)> axis;
    };

    void setHooks(Hooks h) { hooks = std::move(h); }

    // This frame's readings of every pad there is; a pad missing from them
    // (or not connected) has left.
    void update(const std::vector<PadReading>& pads);
    // The browser's connect and disconnect events: a line in the log, and a
    // pad that leaves lets go at once.
    void connected(const PadReading& pad);
    void disconnected(int index);
    // The page lost focus: every pad lets go of what it holds.
    void releaseAll();

    int padCount() const { return static_cast<int>(known.size()); }

    // The game's button for a button number of the standard layout
    // (0 south face, 1 east, 2 west, 3 north, 4-5 shoulders, 8 back,
    // 9 start, 12-15 d-pad up, down, left, right); none for the triggers,
    // the stick presses and the home button.
    static std::optional<engine::PadButton> button(int index);
    static constexpr const char* kStandard = "standard";

private:
    struct Pad {
        std::vector<bool> buttons;
        float x = 0.0f, y = 0.0f;
    };
    void release(Pad& pad);
    void read(Pad& pad, const PadReading& reading);

    Hooks hooks;
    std::map<int, Pad> known;
    std::map<int, bool> warned;  // pads not in the standard layout, logged once
};

}  // namespace web
