/*
 * Creates autoreleased fades to 255; the stepping is inherited from FadeTo.
 */
#include "engine/FadeIn.h"

namespace engine {

FadeIn* FadeIn::create(float duration) {
    auto* action = new FadeIn(duration);
    action->autorelease();
    return action;
}

}  // namespace engine
