/*
 * Interpolates in a straight line from the position captured at start to the given end point.
 */
#include "engine/MoveTo.h"

#include "engine/Node.h"

namespace engine {

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    auto* action = new MoveTo(duration, position);
    action->autorelease();
    return action;
}

void MoveTo::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    start = t->getPosition();
}

void MoveTo::update(float t) {
    // Assigning end itself avoids the rounding that start + (end - start) can leave.
    if (t >= 1.0f) {
        target->setPosition(end);
        return;
    }
    target->setPosition(start + (end - start) * t);
}

}  // namespace engine
