#pragma once
// Turns the target by a fixed number of degrees (clockwise when positive)
// from its rotation at the start.

#include "engine/ActionInterval.h"

namespace engine {

class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    RotateBy(float duration, float degrees) : ActionInterval(duration), angle(degrees) {}
    float start = 0.0f;
    float angle;
};

}  // namespace engine
