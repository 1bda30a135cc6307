#include "platform/hostui/HostLayer.h"

#include "engine/Log.h"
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

void HostLayer::showScores(const std::string& name, const std::vector<ScorePanel::Board>& boards) {
    closeScores();
    panel = ScorePanel::build(name, boards);
    top->addChild(panel, 1);
    veil->setVisible(false);
}

void HostLayer::closeScores() {
    if (panel == nullptr) return;
    top->removeChild(panel);
    panel = nullptr;
    pressOnClose = false;
}

void HostLayer::update(float) {
    veilShown = panel == nullptr && paused && paused();
    veil->setVisible(veilShown);
}

bool HostLayer::touchBegan(const engine::Vec2& point) {
    if (panel == nullptr) return false;  // the veil lets the pause button be pressed again
    pressOnClose = ScorePanel::onCloseButton(point);
    return true;  // an open panel is the only thing a finger reaches
}

void HostLayer::touchEnded(const engine::Vec2& point) {
    if (panel != nullptr && pressOnClose && ScorePanel::onCloseButton(point)) closeScores();
    pressOnClose = false;
}

bool HostLayer::backPressed() {
    if (panel == nullptr) return false;
    closeScores();
    return true;
}

}  // namespace hostui
