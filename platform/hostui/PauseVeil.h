#pragma once
// The veil a host (desktop, web) lays over a battle stopped by its pause button:
// the canvas dimmed and "PAUSED" in the middle. Builds engine nodes only;
// when it shows is HostLayer's. It takes no touch, so the pause button
// under it still resumes the battle.

namespace engine {
class Node;
}

namespace hostui {

class PauseVeil {
public:
    static constexpr const char* kText = "PAUSED";
    static engine::Node* build();
};

}  // namespace hostui
