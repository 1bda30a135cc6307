#pragma once
// The small bar over the enemy the player hit last: a faint frame and a
// violet fill scaled to the life ratio. The battle scene places it and feeds
// it the ratio; it never reads the battle itself.

#include "engine/Node.h"

namespace engine {
class Sprite;
}

class LifeBar : public engine::Node {
public:
    static constexpr int kTagBar = 1;
    static constexpr int kTagFrame = 2;
    static constexpr int kTagFill = 3;

    static LifeBar* create();
    bool init() override;

    // 0 shows an empty bar, 1 a full one.
    void setLifeRatio(float r);

    float getRatio() const { return ratio; }
    engine::Node* getBarNode() const { return barNode; }
    engine::Sprite* getFillSprite() const { return fillSprite; }

    LifeBar() = default;

private:
    float ratio = -1.0f;
    engine::Node* barNode = nullptr;       // child at (-15, 0), order 1, tag 1
    engine::Sprite* fillSprite = nullptr;  // child of barNode, order 3, tag 3
};
