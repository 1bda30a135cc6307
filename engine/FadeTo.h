#pragma once
// Changes the target's opacity from its value at the start to a fixed one.
// FadeIn and FadeOut are the same with 255 and 0.

#include <cstdint>

#include "engine/ActionInterval.h"

namespace engine {

class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    FadeTo(float duration, uint8_t opacity) : ActionInterval(duration), to(opacity) {}

private:
    uint8_t from = 255;
    uint8_t to;
};

}  // namespace engine
