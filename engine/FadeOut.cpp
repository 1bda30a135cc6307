/*
 * Creates autoreleased fades to 0; the stepping is inherited from FadeTo.
 */
#include "engine/FadeOut.h"

namespace engine {

FadeOut* FadeOut::create(float duration) {
    auto* action = new FadeOut(duration);
    action->autorelease();
    return action;
}

}  // namespace engine
