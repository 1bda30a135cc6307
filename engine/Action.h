#pragma once
// The base of every action. An action is started on a target, then stepped
// with frame time; step() answers the part of the time it did not need, which
// is more than 0 only once it is done. Actions do not retain their target:
// the ActionManager does that for as long as the action runs.

#include <limits>

#include "engine/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
public:
    // Time within this much of the end counts as the end, so that 30 frames
    // of 1/60 s finish a 0.5 s action despite float rounding.
    static constexpr double kTimeEpsilon = 1e-6;
    static constexpr float kForever = std::numeric_limits<float>::infinity();

    virtual void startWithTarget(Node* target);
    // Advances by dt seconds (negative counts as 0); answers the leftover.
    virtual float step(float dt) = 0;
    virtual bool isDone() const = 0;
    // Detaches from the target; a stopped action is never stepped again.
    virtual void stop();
    // Seconds from start to done; kForever for RepeatForever.
    virtual float getDuration() const = 0;

    Node* getTarget() const { return target; }
    int getTag() const { return tag; }
    void setTag(int t) { tag = t; }

protected:
    Action() = default;
    Node* target = nullptr;

private:
    int tag = -1;
};

}  // namespace engine
