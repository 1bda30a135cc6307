/*
 * Computes each rotation afresh from the one read at the start, so rounding does not add up: start
 * 30, angle 90, t 0.5 gives 75.
 */
#include "engine/RotateBy.h"

#include "engine/Node.h"

namespace engine {

RotateBy* RotateBy::create(float duration, float degrees) {
    auto* action = new RotateBy(duration, degrees);
    action->autorelease();
    return action;
}

void RotateBy::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    start = t->getRotation();
}

void RotateBy::update(float t) {
    target->setRotation(start + angle * (t >= 1.0f ? 1.0f : t));
}

}  // namespace engine
