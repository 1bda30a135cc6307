/*
 * Blends both scales linearly from the values read when the action starts, so a repeated start
 * begins from the target's current scale.
 */
#include "engine/ScaleTo.h"

#include "engine/Node.h"

namespace engine {

ScaleTo* ScaleTo::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    auto* action = new ScaleTo(duration, scaleX, scaleY);
    action->autorelease();
    return action;
}

void ScaleTo::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    startX = t->getScaleX();
    startY = t->getScaleY();
}

void ScaleTo::update(float t) {
    // Sets the end values themselves, since start + (end - start) can miss them by a rounding
    // error.
    if (t >= 1.0f) {
        target->setScale(endX, endY);
        return;
    }
    target->setScale(startX + (endX - startX) * t, startY + (endY - startY) * t);
}

}  // namespace engine
