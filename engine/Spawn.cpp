/*
 * Runs its actions in parallel on one target. Each unfinished action gets the same frame time, and
 * the smallest leftover is handed on once all are done. An empty spawn counts as done and returns
 * the whole frame time.
 */
#include "engine/Spawn.h"

#include <algorithm>

namespace engine {

Spawn* Spawn::createWithList(std::initializer_list<Action*> list) {
    auto* spawn = new Spawn();
    for (Action* action : list) {
        if (!action) continue;
        action->retain();
        spawn->actions.push_back(action);
    }
    spawn->autorelease();
    return spawn;
}

Spawn::~Spawn() {
    for (Action* action : actions) action->release();
}

void Spawn::startWithTarget(Node* t) {
    Action::startWithTarget(t);
    for (Action* action : actions) action->startWithTarget(t);
}

float Spawn::step(float dt) {
    const float time = std::max(dt, 0.0f);
    float left = time;
    Node* const owner = target;
    for (Action* action : actions) {
        if (action->isDone()) continue;
        // With a frame of 0.1 and actions that need 0.03 and 0.08 more, the leftovers are 0.07 and
        // 0.02, so 0.02 is passed on.
        left = std::min(left, action->step(time));
        // The target is compared after each step because an action may run code that stops this
        // spawn; the remaining actions must then not be stepped.
        if (target != owner) return 0.0f;  // a call inside stopped us
    }
    return isDone() ? left : 0.0f;
}

bool Spawn::isDone() const {
    return std::all_of(actions.begin(), actions.end(), [](const Action* a) { return a->isDone(); });
}

void Spawn::stop() {
    for (Action* action : actions) action->stop();
    Action::stop();
}

float Spawn::getDuration() const {
    float longest = 0.0f;
    for (const Action* action : actions) longest = std::max(longest, action->getDuration());
    return longest;
}

}  // namespace engine
