// The host layer's state: which of veil and panel shows, the panel's boards
// (read again from their source while open), and where a finger goes.
#include "platform/hostui/HostLayer.h"

#include "engine/Menu.h"
#include "engine/Node.h"
#include "platform/hostui/PauseVeil.h"

namespace hostui {

HostLayer::HostLayer() {
    top = engine::Node::create();
    top->retain();
    veil = PauseVeil::build();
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
    veilShown = panel == nullptr && paused && paused();
    veil->setVisible(veilShown);
    for (engine::HostOverlay* p : parts) p->update(dt);
}

namespace {

engine::Menu* buttonsOf(engine::Node* panel) {
    return panel != nullptr
               ? dynamic_cast<engine::Menu*>(panel->getChildByTag(ScorePanel::kTagMenu))
               : nullptr;
}

}  // namespace

bool HostLayer::touchBegan(const engine::Vec2& point) {
    fingerPart = nullptr;
    if (panel == nullptr) {
        for (engine::HostOverlay* p : parts) {
            if (p->isShown() && p->touchBegan(point)) {
                fingerPart = p;
                return true;
            }
        }
        return false;  // the veil lets the pause button be pressed again
    }
    engine::Menu* buttons = buttonsOf(panel);
    // A finger taken away without a lift (the window lost it) let go first.
    if (pressing && buttons != nullptr) buttons->onTouchCancelled(point);
    pressing = buttons != nullptr && buttons->onTouchBegan(point);
    return true;  // an open panel is the only thing a finger reaches
}

void HostLayer::touchMoved(const engine::Vec2& point) {
    if (fingerPart != nullptr) fingerPart->touchMoved(point);
    if (!pressing) return;
    if (engine::Menu* buttons = buttonsOf(panel)) buttons->onTouchMoved(point);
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
    if (engine::Menu* buttons = buttonsOf(panel)) buttons->onTouchEnded(point);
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
    if (panel == nullptr) return false;
    closeScores();
    return true;
}

}  // namespace hostui
