#pragma once
// The arc of six character icons shown while the player picks a character,
// with the name of the new selection above it. It turns and fades; which
// characters it shows is the battle scene's choice.

#include "Data/GameIds.h"
#include "engine/Node.h"

namespace engine {
class Label;
class SpriteBatchNode;
}  // namespace engine

class CharaRing : public engine::Node {
public:
    static constexpr int kIconNum = 6;
    static constexpr int kTagRing = 1;
    static constexpr int kTagName = 2;
    static constexpr int kTagIconBatch = 3;
    static constexpr float kRadius = 294.0f;
    static constexpr float kIconStep = 8.0f;  // degrees between neighbouring icons

    static CharaRing* create();
    bool init() override;

    // Shows c0..c5 on the arc and turns it in 0.1 s so that c3 ends on top
    // (`forward` turns it clockwise); the name label shows c3.
    void rotateRing(bool forward, CHARA_ID c0, CHARA_ID c1, CHARA_ID c2, CHARA_ID c3, CHARA_ID c4,
                    CHARA_ID c5);
    // Fades the icons and the name out in 0.2 s.
    void hideRing();

    engine::Node* getRingNode() const { return ringNode; }
    engine::SpriteBatchNode* getIconBatch() const { return iconBatch; }
    engine::Label* getNameLabel() const { return nameLabel; }

    CharaRing() = default;

private:
    engine::Node* ringNode = nullptr;              // child at (4, -186), order 1, tag 1
    engine::SpriteBatchNode* iconBatch = nullptr;  // child of ringNode, order 3, tag 3
    engine::Label* nameLabel = nullptr;            // child at (3, 72), order 2, tag 2
};
