/*
 * Runs its actions one after another, each started only when its turn comes, so it sees the target
 * as the previous one left it. The list holds a reference to each action until the destructor
 * releases them.
 */
#include "engine/Sequence.h"

#include <algorithm>

namespace engine {

Sequence* Sequence::createWithList(std::initializer_list<Action*> list) {
    return createWithVector(std::vector<Action*>(list));
}

Sequence* Sequence::createWithVector(const std::vector<Action*>& list) {
    auto* sequence = new Sequence();
    for (Action* action : list) {
        // Null entries are skipped, so the later loops need no check.
        if (!action) continue;
        action->retain();
        sequence->actions.push_back(action);
    }
    sequence->autorelease();
    return sequence;
}

Sequence::~Sequence() {
    for (Action* action : actions) action->release();
}

void Sequence::startWithTarget(Node* t) {
    Action::startWithTarget(t);
    current = 0;
    currentStarted = false;
}

float Sequence::step(float dt) {
    float left = std::max(dt, 0.0f);
    Node* const owner = target;
    while (owner && current < actions.size()) {
        Action* action = actions[current];
        if (!currentStarted) {
            action->startWithTarget(owner);
            currentStarted = true;
        }
        // Time an action leaves over goes to the next within the same frame: if 0.2 of a 0.5 step
        // finishes one, the next gets 0.3.
        left = action->step(left);
        if (target != owner) return 0.0f;  // a call inside stopped us
        if (!action->isDone()) return 0.0f;
        ++current;
        currentStarted = false;
    }
    return left;
}

void Sequence::stop() {
    // An action whose turn has not begun has no start to undo, so it gets no stop().
    if (current < actions.size() && currentStarted) actions[current]->stop();
    Action::stop();
}

float Sequence::getDuration() const {
    float total = 0.0f;
    for (const Action* action : actions) total += action->getDuration();
    return total;
}

}  // namespace engine
