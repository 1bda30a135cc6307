#pragma once
// Where keyboard and gamepad pulls put the finger down: on the player's hero
// while a battle runs and takes pulls, nowhere on any other screen. Reads the
// running scene only; it changes nothing.

#include <optional>

#include "engine/Types.h"

class HeroAnchor {
public:
    HeroAnchor() = delete;

    // The hero's body, in design points, on a running battle; none while the
    // battle is stopped (not started, paused, over) or on other screens.
    static std::optional<engine::Vec2> find();
};
