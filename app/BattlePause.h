#pragma once
// Tells the host whether the running battle is stopped by its pause button,
// from what the screen already shows: a battle screen whose battle is stopped
// while its pause button is in (the button stays in to resume; it is parked
// before the fight and after the end, when the battle is stopped too). Reads
// the screen only; changes nothing in it.

namespace engine {
class Scene;
}

class BattlePause {
public:
    static bool pausedByButton(const engine::Scene* running);
};
