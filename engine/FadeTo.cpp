/*
 * Interpolates the target's opacity from the value read in startWithTarget, which must therefore
 * run before update.
 */
#include "engine/FadeTo.h"

#include <cmath>

#include "engine/Node.h"

namespace engine {

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    auto* action = new FadeTo(duration, opacity);
    action->autorelease();
    return action;
}

void FadeTo::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    from = t->getOpacity();
}

void FadeTo::update(float t) {
    if (t >= 1.0f) {
        target->setOpacity(to);
        return;
    }
    // From 255 to 0 at t = 0.5 this is 127.5, which lround takes to 128.
    const float value = static_cast<float>(from) + (static_cast<float>(to) - from) * t;
    target->setOpacity(static_cast<uint8_t>(std::lround(value)));
}

}  // namespace engine
