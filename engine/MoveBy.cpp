/*
 * Captures the target's position when the action starts, then places it at start plus delta times
 * t, with t capped at 1.
 */
#include "engine/MoveBy.h"

#include "engine/Node.h"

namespace engine {

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    auto* action = new MoveBy(duration, delta);
    action->autorelease();
    return action;
}

void MoveBy::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    start = t->getPosition();
}

void MoveBy::update(float t) {
    target->setPosition(start + delta * (t >= 1.0f ? 1.0f : t));
}

}  // namespace engine
