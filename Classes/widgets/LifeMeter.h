#pragma once
// The player's hearts: up to five heart pictures, each standing for two life
// points, centred on the widget. It only shows numbers it is given; it never
// reads the battle itself.

#include "engine/Node.h"

namespace engine {
class SpriteBatchNode;
}

class LifeMeter : public engine::Node {
public:
    static constexpr int kHeartNum = 5;
    static constexpr int kTagHeartBatch = 2;
    // Pictures of "img/deco_life.png".
    static constexpr int kPicEmpty = 0;
    static constexpr int kPicHalf = 1;
    static constexpr int kPicFull = 2;

    static LifeMeter* create();
    bool init() override;

    // Shows (n + 1) / 2 hearts, centred; the others are hidden.
    void setMaxLife(int n);
    // Fills the hearts from the left: two points a full heart, one a half.
    void setNowLife(int life);

    int getMaxLife() const { return maxLife; }
    int getNowLife() const { return nowLife; }
    engine::SpriteBatchNode* getHeartBatch() const { return heartBatch; }

    LifeMeter() = default;

private:
    engine::SpriteBatchNode* heartBatch = nullptr;  // child, order 2, tag 2
    int maxLife = 2;
    int nowLife = -1;
};
