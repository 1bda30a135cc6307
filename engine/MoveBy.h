#pragma once
// Moves the target by a fixed offset from where it is when the action starts.

#include "engine/ActionInterval.h"
#include "engine/Types.h"

namespace engine {

class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    MoveBy(float duration, const Vec2& delta) : ActionInterval(duration), delta(delta) {}
    Vec2 start;
    Vec2 delta;
};

}  // namespace engine
