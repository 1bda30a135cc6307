/*
 * Draws the two scenes of a transition as a page fold by scaling one of them horizontally. The
 * scene visited second lies on top, so the order decides which page appears to move.
 */
#include "engine/TransitionPageTurn.h"

namespace engine {

TransitionPageTurn* TransitionPageTurn::create(float duration, Scene* scene, bool backwards) {
    auto* transition = new TransitionPageTurn();
    if (transition->initWithDuration(duration, scene)) {
        transition->backwards = backwards;
        transition->autorelease();
        return transition;
    }
    delete transition;
    return nullptr;
}

void TransitionPageTurn::drawScenes(Renderer& renderer, const AffineTransform& world,
                                    float progress) {
    if (backwards) {
        visitScene(getOutScene(), renderer, world);
        visitScene(getInScene(), renderer, world * AffineTransform::scaling(progress, 1.0f));
    } else {
        visitScene(getInScene(), renderer, world);
        // At progress 0.25 the outgoing page is drawn at 0.75 of its width, and at 1 it has
        // narrowed to nothing.
        visitScene(getOutScene(), renderer,
                   world * AffineTransform::scaling(1.0f - progress, 1.0f));
    }
}

}  // namespace engine
