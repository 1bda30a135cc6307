// The host layer's state: which of veil and panel shows, the panel's boards
// (read again from their source while open), and where a finger goes.
#include "platform/hostui/HostLayer.h"

#include "engine/Menu.h"
#include "engine/Node.h"
#include "platform/hostui/HostWords.h"
#include "platform/hostui/PauseVeil.h"

namespace hostui {

HostLayer::HostLayer() {
    top = engine::Node::create();
    top->retain();
    buildVeil();
}

void HostLayer::buildVeil() {
    if (veil != nullptr) top->removeChild(veil);
    veilJapanese = HostWords::isJapanese();
    veil = PauseVeil::build([this](PauseVeil::Press p) {
        veilPressed = p == PauseVeil::Press::Resume ? resume : quit;
    });
    veil->setVisible(false);
    top->addChild(veil, 0);
}

HostLayer::~HostLayer() {
    top->removeAllChildren();
    top->release();
}

void HostLayer::addPart(engine::HostOverlay* part) {
    if (part == nullptr) return;
    parts.push_back(part);
    if (engine::Node* n = part->root()) top->addChild(n, 1);
}

bool HostLayer::isShown() const {
    if (panel != nullptr || veilShown) return true;
    for (const engine::HostOverlay* p : parts) {
        if (p->isShown()) return true;
    }
    return false;
}

void HostLayer::showScores(const std::string& title, const std::vector<ScorePanel::Board>& boards) {
    showScoresFrom(title, [boards] { return boards; });
}

void HostLayer::showScoresFrom(const std::string& title, BoardsSource from) {
    closeScores();
    name = title;
    source = std::move(from);
    current = source ? source() : std::vector<ScorePanel::Board>{};
    shown = 0;
    rebuild();
    veil->setVisible(false);
}

void HostLayer::rebuild() {
    if (panel != nullptr) top->removeChild(panel);
    panel = ScorePanel::build(name, current, shown,
                              [this](const ScorePanel::Press& p) { pressed = p; });
    top->addChild(panel, 1);
}

void HostLayer::closeScores() {
    if (panel == nullptr) return;
    top->removeChild(panel);
    panel = nullptr;
    source = nullptr;
    current.clear();
    pressing = false;
}

void HostLayer::showBoard(size_t index) {
    if (panel == nullptr || index >= current.size() || index == shown) return;
    shown = index;
    if (!ScorePanel::refresh(panel, current, current, shown)) rebuild();
}

void HostLayer::update(float dt) {
    // New rows (a shared board fetched meanwhile) redraw the panel, but
    // never under a finger that is pressing one of its buttons.
    if (panel != nullptr && source && !pressing) {
        std::vector<ScorePanel::Board> now = source();
        if (now != current) {
            // The same boards with other rows keep the panel's buttons (and
            // the focus on one of them); other boards make a new panel.
            const size_t inView = shown < now.size() ? shown : 0;
            if (ScorePanel::refresh(panel, current, now, inView)) {
                current = std::move(now);
                shown = inView;
            } else {
                current = std::move(now);
                shown = inView;
                rebuild();
            }
        }
    }
    if (veilPressed) {
        const VeilAction act = std::move(veilPressed);
        veilPressed = nullptr;
        if (veilShown) act();
    }
    // The host sets the player's language after the layer was made.
    if (veilJapanese != HostWords::isJapanese() && !pressing) buildVeil();
    veilShown = panel == nullptr && paused && paused();
    veil->setVisible(veilShown);
    for (engine::HostOverlay* p : parts) p->update(dt);
}

engine::Menu* HostLayer::activeMenu() const {
    if (panel != nullptr)
        return dynamic_cast<engine::Menu*>(panel->getChildByTag(ScorePanel::kTagMenu));
    return veilShown ? dynamic_cast<engine::Menu*>(veil->getChildByTag(PauseVeil::kTagMenu))
                     : nullptr;
}

bool HostLayer::touchBegan(const engine::Vec2& point) {
    fingerPart = nullptr;
    if (panel == nullptr) {
        for (engine::HostOverlay* p : parts) {
            if (p->isShown() && p->touchBegan(point)) {
                fingerPart = p;
                return true;
            }
        }
        if (!veilShown) return false;
    }
    engine::Menu* buttons = activeMenu();
    // A finger taken away without a lift (the window lost it) let go first.
    if (pressing && buttons != nullptr) buttons->onTouchCancelled(point);
    pressing = buttons != nullptr && buttons->onTouchBegan(point);
    // An open panel is the only thing a finger reaches; the veil lets a
    // finger beside its buttons through, to the game's pause button.
    return panel != nullptr || pressing;
}

void HostLayer::touchMoved(const engine::Vec2& point) {
    if (fingerPart != nullptr) fingerPart->touchMoved(point);
    if (!pressing) return;
    if (engine::Menu* buttons = activeMenu()) buttons->onTouchMoved(point);
}

void HostLayer::touchEnded(const engine::Vec2& point) {
    if (fingerPart != nullptr) {
        engine::HostOverlay* part = fingerPart;
        fingerPart = nullptr;
        part->touchEnded(point);
    }
    if (!pressing) return;
    pressing = false;
    pressed.reset();
    if (engine::Menu* buttons = activeMenu()) buttons->onTouchEnded(point);
    // Acted on once the menu is done with the touch: closing or switching
    // boards takes that menu away.
    if (pressed) apply(*pressed);
    pressed.reset();
}

void HostLayer::apply(const ScorePanel::Press& press) {
    switch (press.kind) {
        case ScorePanel::Press::Kind::Close:
            closeScores();
            break;
        case ScorePanel::Press::Kind::ShowBoard:
            showBoard(press.board);
            break;
    }
}

bool HostLayer::backPressed() {
    if (panel != nullptr) {
        closeScores();
        return true;
    }
    // A second Escape on a paused battle leaves it, as QUIT does.
    if (!veilShown || !quit) return false;
    quit();
    return true;
}

bool HostLayer::pausePressed() {
    if (panel != nullptr || !veilShown || !resume) return false;
    resume();
    return true;
}

}  // namespace hostui
