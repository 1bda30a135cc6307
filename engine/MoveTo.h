#pragma once
// Moves the target from where it is when the action starts to a fixed point.

#include "engine/ActionInterval.h"
#include "engine/Types.h"

namespace engine {

class MoveTo : public ActionInterval {
public:
    static MoveTo* create(float duration, const Vec2& position);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    MoveTo(float duration, const Vec2& position) : ActionInterval(duration), end(position) {}
    Vec2 start;
    Vec2 end;
};

}  // namespace engine
