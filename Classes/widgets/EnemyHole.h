#pragma once
// The spinning hole a new enemy comes out of: it shrinks away, shows its open
// picture, grows, and then raises openFlg for the battle scene to bring the
// enemy in. It never creates the enemy itself.

#include "engine/Node.h"

class MySprite;

class EnemyHole : public engine::Node {
public:
    static constexpr int kTagHoleNode = 1;
    static constexpr int kTagHoleSprite = 2;
    static constexpr float kMinOpenTime = 0.25f;

    static EnemyHole* create();
    bool init() override;

    // Starts opening; `time` (at least 0.25 s) paces a minor enemy's hole,
    // the boss's hole always grows for 1.2 s.
    void openHole(bool forBoss, float time);
    void closeHole();
    void setOffsetY(float y);
    void setInvisible();
    // The call-back steps of the opening sequence.
    void setPicNo1();
    void setOpenFlgTrue();

    bool isOpenFlg() const { return openFlg; }
    bool isBossFlg() const { return bossFlg; }
    engine::Node* getHoleNode() const { return holeNode; }
    MySprite* getHoleSprite() const { return holeSprite; }

    EnemyHole() = default;

private:
    engine::Node* holeNode = nullptr;  // child, order 1, tag 1; it spins
    MySprite* holeSprite = nullptr;    // child of holeNode, order 2, tag 2
    bool openFlg = false;
    bool bossFlg = false;
};
