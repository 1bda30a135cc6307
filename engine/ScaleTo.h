#pragma once
// Scales the target from its scale at the start to a fixed scale, uniformly
// or with separate x and y scales.

#include "engine/ActionInterval.h"

namespace engine {

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    ScaleTo(float duration, float sx, float sy) : ActionInterval(duration), endX(sx), endY(sy) {}
    float startX = 1.0f;
    float startY = 1.0f;
    float endX;
    float endY;
};

}  // namespace engine
