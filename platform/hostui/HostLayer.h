#pragma once
// A host's layer over the game (desktop and web): the leaderboard panel while one is
// open (it takes every touch; its close button or Escape closes it) and the
// PAUSED veil while the battle is stopped by its pause button (told by a
// probe the program gives, since the host does not know the game's screens).
// Lives as long as the director draws it; the game's scenes never see it.

#include <functional>
#include <string>
#include <vector>

#include "engine/HostOverlay.h"
#include "platform/hostui/ScorePanel.h"

namespace hostui {

class HostLayer : public engine::HostOverlay {
public:
    using PausedProbe = std::function<bool()>;

    HostLayer();
    ~HostLayer() override;
    HostLayer(const HostLayer&) = delete;
    HostLayer& operator=(const HostLayer&) = delete;

    void setPausedProbe(PausedProbe probe) { paused = std::move(probe); }
    void showScores(const std::string& name, const std::vector<ScorePanel::Board>& boards);
    void closeScores();
    bool isScorePanelOpen() const { return panel != nullptr; }
    bool isVeilShown() const { return veilShown; }

    bool isShown() const override { return panel != nullptr || veilShown; }
    engine::Node* root() override { return top; }
    void update(float dt) override;
    bool touchBegan(const engine::Vec2& point) override;
    void touchEnded(const engine::Vec2& point) override;
    bool backPressed() override;

private:
    engine::Node* top = nullptr;    // retained
    engine::Node* veil = nullptr;   // child of top
    engine::Node* panel = nullptr;  // child of top while open
    PausedProbe paused;
    bool veilShown = false;
    bool pressOnClose = false;
};

}  // namespace hostui
