/*
 * Sizes a layer to the design canvas and gives it touch handlers that claim nothing, so a subclass
 * must override onTouchBegan to receive a finger.
 */
#include "engine/Layer.h"

#include "engine/Director.h"

namespace engine {

Layer* Layer::create() {
    return createWithInit<Layer>();
}

bool Layer::init() {
    if (!Node::init()) return false;
    ignoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    // Read once here; a later change of design size does not resize the layer.
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

bool Layer::onTouchBegan(const Vec2&) {
    return false;
}
void Layer::onTouchMoved(const Vec2&) {}
void Layer::onTouchEnded(const Vec2&) {}
void Layer::onTouchCancelled(const Vec2&) {}

std::string Layer::describe() const {
    return describeAs("Layer") + (touchEnabled ? " touch" : "");
}

}  // namespace engine
