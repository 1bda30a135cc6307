#pragma once
// The veil a host (desktop, web) lays over a battle stopped by its pause
// button: the canvas dimmed, "PAUSED" in the middle and two buttons, RESUME
// and QUIT. Builds engine nodes only; when it shows and what its buttons do
// is HostLayer's. Touches beside its buttons pass through, so the game's own
// pause button under it still resumes the battle.

#include <functional>

namespace engine {
class Node;
}

namespace hostui {

class PauseVeil {
public:
    static constexpr int kTagMenu = 1;  // the veil's buttons
    static constexpr int kTagResume = 2;
    static constexpr int kTagQuit = 3;
    static constexpr int kTagWord = 4;
    enum class Press { Resume, Quit };
    static engine::Node* build(std::function<void(Press)> onPress);
};

}  // namespace hostui
