#pragma once
// Restarts an action each time it finishes, carrying the frame's leftover
// time into the next round. Never done; stop it with stopAllActions. An inner
// action that takes no time runs once per frame.

#include "engine/Action.h"

namespace engine {

class RepeatForever : public Action {
public:
    static RepeatForever* create(Action* inner);

    void startWithTarget(Node* target) override;
    float step(float dt) override;
    bool isDone() const override { return false; }
    void stop() override;
    float getDuration() const override { return kForever; }

private:
    explicit RepeatForever(Action* inner) : inner(inner) {}
    ~RepeatForever() override;
    Action* inner;  // retained
};

}  // namespace engine
