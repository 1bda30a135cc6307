#pragma once
// A host's layer over the game (desktop and web): the ranking panel while one
// is open (it takes every touch and, through takesControls, the keyboard and
// gamepad focus; its close button or Escape closes it, its tabs switch
// boards) and the PAUSED veil while the battle is stopped by its pause button
// (told by a probe the program gives, since the host does not know the
// game's screens). The veil's RESUME and QUIT (by touch, focus, the pause
// key and back) call actions the program gives, which tap the game's own
// pause and back buttons, so the game hears only its fingers. Lives as long as the director draws
// it; the game's scenes never see it.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/HostOverlay.h"
#include "platform/hostui/ScorePanel.h"

namespace engine {
class Menu;
}

namespace hostui {

class HostLayer : public engine::HostOverlay {
public:
    using PausedProbe = std::function<bool()>;
    using VeilAction = std::function<void()>;
    // The boards as they are now; asked once a frame while the panel is open,
    // so rows a shared board's client brings in later show up.
    using BoardsSource = std::function<std::vector<ScorePanel::Board>()>;

    HostLayer();
    ~HostLayer() override;
    HostLayer(const HostLayer&) = delete;
    HostLayer& operator=(const HostLayer&) = delete;

    void setPausedProbe(PausedProbe probe) { paused = std::move(probe); }
    void setVeilActions(VeilAction resumeAction, VeilAction quitAction) {
        resume = std::move(resumeAction);
        quit = std::move(quitAction);
    }
    // A part a host lays over the game beside the panel and the veil (the
    // save's notice and buttons; not owned, must outlive the layer's use):
    // updated once a frame, drawn above the veil and under the panel, and
    // offered a new finger while no panel is open.
    void addPart(engine::HostOverlay* part);
    // Opens the panel on the first board (a panel already open is replaced).
    void showScores(const std::string& name, const std::vector<ScorePanel::Board>& boards);
    void showScoresFrom(const std::string& name, BoardsSource source);
    void closeScores();
    // Puts board `index` in view (the tabs do it too); out of range is ignored.
    void showBoard(size_t index);
    bool isScorePanelOpen() const { return panel != nullptr; }
    size_t shownBoard() const { return shown; }
    const std::vector<ScorePanel::Board>& boards() const { return current; }
    bool isVeilShown() const { return veilShown; }

    bool isShown() const override;
    bool takesControls() const override { return panel != nullptr || veilShown; }
    engine::Node* root() override { return top; }
    void update(float dt) override;
    bool touchBegan(const engine::Vec2& point) override;
    void touchMoved(const engine::Vec2& point) override;
    void touchEnded(const engine::Vec2& point) override;
    bool backPressed() override;
    bool pausePressed() override;

private:
    void rebuild();
    void buildVeil();
    void apply(const ScorePanel::Press& press);
    // The buttons a finger can reach now: the panel's, else the veil's.
    engine::Menu* activeMenu() const;

    engine::Node* top = nullptr;    // retained
    engine::Node* veil = nullptr;   // child of top
    engine::Node* panel = nullptr;  // child of top while open
    PausedProbe paused;
    VeilAction resume;
    VeilAction quit;
    // A veil button pressed by a finger acts at the next update, once the
    // finger is done: its action taps the game's buttons with a finger too.
    VeilAction veilPressed;
    std::vector<engine::HostOverlay*> parts;
    engine::HostOverlay* fingerPart = nullptr;  // the part that took the finger down now
    BoardsSource source;
    std::string name;
    std::vector<ScorePanel::Board> current;
    size_t shown = 0;
    bool veilShown = false;
    bool veilJapanese = false;                 // the language the veil's words are in
    bool pressing = false;                     // a finger is on one of the panel's buttons
    std::optional<ScorePanel::Press> pressed;  // what the last press asked for
};

}  // namespace hostui
