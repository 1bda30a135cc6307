#pragma once
// The page-turn change of scene. Drawn as a fold about the left edge: turning
// forward, the outgoing page narrows away over the incoming one; turning
// backwards, the incoming page unfolds over the outgoing one.

#include "engine/TransitionScene.h"

namespace engine {

class TransitionPageTurn : public TransitionScene {
public:
    static TransitionPageTurn* create(float duration, Scene* scene, bool backwards);
    bool isBackwards() const { return backwards; }

protected:
    TransitionPageTurn() = default;
    void drawScenes(Renderer& renderer, const AffineTransform& world, float progress) override;

private:
    bool backwards = false;
};

}  // namespace engine
