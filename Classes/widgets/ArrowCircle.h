#pragma once
// The aiming ring around the player's character: 90 coloured ticks, one
// colour per aim band of the character, and an arrow along the pull. It
// shows what it is given; the battle scene feeds it the pull.

#include "engine/Color4F.h"
#include "engine/Node.h"

namespace engine {
class DrawNode;
}

class ArrowCircle : public engine::Node {
public:
    static constexpr int kTagCircle = 1;
    static constexpr int kTagRing = 2;
    static constexpr int kTagArrow = 3;
    static constexpr int kTickNum = 90;
    static constexpr float kMinShownScale = 0.2f;

    static ArrowCircle* create();
    bool init() override;

    // Rebuilds the ticks for the aim bounds (the character's startAngle).
    void initCircle(int b0, int b1, int b2, int b3);
    // scale below 0.2 hides ring and arrow, above 1 is held at 1; the arrow
    // points at `angle` degrees, counter-clockwise from +x.
    void updateCircle(float scale, float angle);

    // The colour of an aim band (0 up to 4 down).
    static engine::Color4F bandColor(int band);
    // The band a direction in degrees falls in, folded as the aim folds it.
    static int bandOf(int degrees, int b0, int b1, int b2, int b3);

    engine::Node* getCircleNode() const { return circleNode; }
    engine::DrawNode* getRingNode() const { return ringNode; }
    engine::DrawNode* getArrowNode() const { return arrowNode; }

    ArrowCircle() = default;

private:
    engine::Node* circleNode = nullptr;     // child at (0, 16), order 1, tag 1
    engine::DrawNode* ringNode = nullptr;   // child of circleNode, order 2, tag 2
    engine::DrawNode* arrowNode = nullptr;  // child of circleNode, order 3, tag 3
};
