#pragma once
// An action that runs over a fixed duration and applies its state through
// update(t) with t from 0 to 1. The end state is applied exactly (t = 1)
// in the frame that reaches the end, and the rest of that frame's time is
// handed back to the caller.

#include "engine/Action.h"

namespace engine {

class ActionInterval : public Action {
public:
    void startWithTarget(Node* target) override;
    float step(float dt) override;
    bool isDone() const override { return done; }
    float getDuration() const override { return duration; }
    double getElapsed() const { return elapsed; }

    // Applies the state at fraction t of the duration (0 start, 1 end).
    virtual void update(float t) = 0;

protected:
    explicit ActionInterval(float seconds);

private:
    float duration = 0.0f;
    double elapsed = 0.0;
    bool done = false;
};

}  // namespace engine
