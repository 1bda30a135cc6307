/*
 * Plays the opening and closing of a spinning hole with two nested nodes: the outer one turns
 * while the sprite inside it scales, fades and changes picture. Opening queues a sequence on the
 * sprite whose last step raises a flag, and the owner polls that flag. Closing or hiding stops the
 * sprite's actions, so a sequence cut short does not raise it.
 */
#include "widgets/EnemyHole.h"

#include "engine/CallFunc.h"
#include "engine/FadeOut.h"
#include "engine/RepeatForever.h"
#include "engine/RotateBy.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"
#include "util/MySprite.h"

namespace {

constexpr const char* kHoleSheet = "img/effect_hole.png";
constexpr int kHoleCell = 24;
constexpr int kHoleColumns = 2;
constexpr float kHoleScale = 2.0f;

}  // namespace

EnemyHole* EnemyHole::create() {
    return engine::createWithInit<EnemyHole>();
}

bool EnemyHole::init() {
    if (!Node::init()) return false;
    holeNode = engine::Node::create();
    if (holeNode == nullptr) return false;
    addChild(holeNode, kTagHoleNode, kTagHoleNode);
    holeSprite = MySprite::create(kHoleSheet, kHoleCell, kHoleCell, kHoleColumns, kHoleScale);
    if (holeSprite == nullptr) return false;
    holeSprite->setPicNo(0);
    holeNode->addChild(holeSprite, kTagHoleSprite, kTagHoleSprite);
    openFlg = false;
    bossFlg = false;
    setInvisible();
    return true;
}

void EnemyHole::openHole(bool forBoss, float time) {
    if (!(time >= kMinOpenTime)) time = kMinOpenTime;  // also catches NaN
    bossFlg = forBoss;
    openFlg = false;
    holeSprite->setPicNo(0);
    holeSprite->setOpacity(255);
    // A sequence left from an earlier opening would otherwise go on scaling the sprite and could
    // raise openFlg too early.
    holeSprite->stopAllActions();
    // With time 1 a minor hole shrinks for 0.6 s and grows for 0.4 s, so time is its whole length;
    // a boss hole takes 0.6 + 1.2 = 1.8 s.
    engine::Action* grow =
        forBoss ? engine::ScaleTo::create(1.2f, 4.0f) : engine::ScaleTo::create(0.4f * time, 2.0f);
    holeSprite->runAction(
        engine::Sequence::create(engine::ScaleTo::create(0.6f * time, 0.0f),
                                 engine::CallFunc::create([this] { setPicNo1(); }), grow,
                                 engine::CallFunc::create([this] { setOpenFlgTrue(); })));
    holeNode->stopAllActions();
    holeNode->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.0f, 360.0f)));
}

void EnemyHole::closeHole() {
    // openFlg keeps its value here and is lowered by the next openHole; the spin of holeNode also
    // goes on during the fade.
    holeSprite->stopAllActions();
    holeSprite->runAction(engine::FadeOut::create(0.5f));
}

void EnemyHole::setOffsetY(float y) {
    holeNode->setPosition(holeNode->getPositionX(), y);
}

void EnemyHole::setInvisible() {
    holeNode->stopAllActions();
    holeSprite->stopAllActions();
    holeSprite->setOpacity(0);
}

void EnemyHole::setPicNo1() {
    holeSprite->setPicNo(1);
}

void EnemyHole::setOpenFlgTrue() {
    openFlg = true;
}
