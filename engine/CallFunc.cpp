#include "engine/CallFunc.h"

#include <algorithm>

namespace engine {

CallFunc* CallFunc::create(std::function<void()> function) {
    auto* action = new CallFunc(std::move(function));
    action->autorelease();
    return action;
}

void CallFunc::startWithTarget(Node* t) {
    Action::startWithTarget(t);
    done = false;
}

float CallFunc::step(float dt) {
    if (!done && target) {
        done = true;
        // The call may drop the last reference to this action (stopAllActions
        // from inside it); keep it alive until the call returns.
        retain();
        if (function) function();
        release();
    }
    return std::max(dt, 0.0f);
}

}  // namespace engine
