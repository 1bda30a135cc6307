#pragma once
// A player at the keyboard or the gamepad, for the end-to-end runs: it looks
// at the running stage and decides which keys (or pad buttons and stick) to
// press in each frame, the way a person would: Tab to the fight button and
// Enter, then in the battle Space held with arrow keys dragging away from
// the nearest enemy (or the stick pushed that way and let spring back),
// and the retry button after a defeat. It
// only writes input script lines; the test hands them to the game.

#include <string>
#include <vector>

#include "Data/CharaData.h"

class BattleBase;

namespace engine {
class MenuItem;
}

class ControlBot {
public:
    enum class Device { Keyboard, Gamepad };

    explicit ControlBot(Device device) : device(device) {}

    // The script lines ("FRAME key down space") to apply at the start of
    // `frame`, decided from the screen as it stands before that frame.
    // `focused` is the button the game's focus frame shows (null when none).
    std::vector<std::string> decide(int frame, BattleBase* battle, const engine::MenuItem* focused);

    int pulls() const { return pullCount; }
    int presses() const { return pressCount; }

private:
    void startPull(const BattleBase& battle);
    std::string line(const char* what) const;

    Device device;
    int frame = 0;
    int wait = 0;
    int pullCount = 0;
    int pressCount = 0;
    // A keyboard pull: frames each direction key stays down.
    int holdX = 0, holdY = 0;
    const char* keyX = nullptr;
    const char* keyY = nullptr;
    bool pulling = false;
    bool enterDown = false;
    int stickFrames = 0;
    std::vector<std::string> out;
};
