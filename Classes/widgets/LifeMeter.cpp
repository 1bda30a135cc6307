/*
 * Shows life as a row of heart pictures in one batch, found again by tags 0 to 4 from the left.
 * The maximum decides where the hearts stand and which are visible, while the current life decides
 * their pictures. Neither setter touches what the other sets, so they may be called in either
 * order once init has made the hearts.
 */
#include "widgets/LifeMeter.h"

#include "engine/Log.h"
#include "engine/SpriteBatchNode.h"
#include "util/MySprite.h"

namespace {

constexpr const char* kHeartSheet = "img/deco_life.png";
constexpr int kHeartCellWidth = 13;
constexpr int kHeartCellHeight = 12;
constexpr int kHeartColumns = 3;
constexpr float kHeartScale = 2.0f;
constexpr int kHeartSpacing = 26;

}  // namespace

LifeMeter* LifeMeter::create() {
    return engine::createWithInit<LifeMeter>();
}

bool LifeMeter::init() {
    if (!Node::init()) return false;
    heartBatch = engine::SpriteBatchNode::create(kHeartSheet, 29);
    if (heartBatch == nullptr) return false;
    addChild(heartBatch, kTagHeartBatch, kTagHeartBatch);
    for (int i = 0; i < kHeartNum; ++i) {
        MySprite* heart = MySprite::createWithTexture(heartBatch->getTexture(), kHeartCellWidth,
                                                      kHeartCellHeight, kHeartColumns, kHeartScale);
        if (heart == nullptr) return false;
        heart->setPicNo(kPicEmpty);
        heart->setLeft(false);
        heartBatch->addChild(heart, 0, i);
    }
    // Lay the hearts out for the starting maximum, so a meter nobody has
    // configured yet does not show five hearts stacked on one spot.
    setMaxLife(maxLife);
    return true;
}

void LifeMeter::setMaxLife(int n) {
    maxLife = n;
    // Rounds up so that an odd point still gets a heart: a maximum of 5 needs 3.
    int shown = (n + 1) / 2;
    if (shown < 0 || shown > kHeartNum) {
        engine::logLine("LifeMeter: a maximum life of %d needs %d hearts; showing %d.", n, shown,
                        shown < 0 ? 0 : kHeartNum);
        shown = shown < 0 ? 0 : kHeartNum;
    }
    for (int i = 0; i < kHeartNum; ++i) {
        engine::Node* heart = heartBatch->getChildByTag(i);
        if (heart == nullptr) continue;
        // Neighbours are 26 apart, so each further heart moves the row 13 to the left: with 3
        // shown, the visible ones stand at -26, 0 and 26.
        heart->setPosition(static_cast<float>(13 - 13 * shown + kHeartSpacing * i), 0.0f);
        heart->setOpacity(i < shown ? 255 : 0);
    }
}

void LifeMeter::setNowLife(int life) {
    // nowLife starts at -1, so a first life of 0 is not taken for a repeat.
    if (life == nowLife) return;
    nowLife = life;
    int rest = life;
    for (int i = 0; i < kHeartNum; ++i) {
        auto* heart = static_cast<MySprite*>(heartBatch->getChildByTag(i));
        if (heart != nullptr)
            heart->setPicNo(rest < 1 ? kPicEmpty : rest == 1 ? kPicHalf : kPicFull);
        rest -= 2;
    }
}
