/*
 * Shows six icons on an arc and a name label, hidden until the first rotateRing. init creates the
 * icons once, under tags 0 to 5; rotateRing then gives them new pictures and places, and hideRing
 * fades them without removing them. Each rotateRing starts from a fixed pose and stops running
 * actions first, so calls may come before an earlier turn or fade has ended.
 */
#include "widgets/CharaRing.h"

#include <cmath>

#include "Data/Global.h"
#include "Master/LockInfoMaster.h"
#include "Master/NameMaster.h"
#include "engine/FadeTo.h"
#include "engine/Label.h"
#include "engine/RotateBy.h"
#include "engine/SpriteBatchNode.h"
#include "util/MySprite.h"
#include "util/MyUtil.h"

namespace {

constexpr const char* kIconSheet = "img/other_lock_list.png";
constexpr const char* kNameFont = "fonts/RE120v.ttf";
constexpr int kIconCell = 20;
constexpr int kIconColumns = 12;
constexpr float kIconScale = 2.0f;
constexpr uint8_t kShownOpacity = 128;
constexpr float kTurnTime = 0.1f;
constexpr float kHideTime = 0.2f;

}  // namespace

CharaRing* CharaRing::create() {
    return engine::createWithInit<CharaRing>();
}

bool CharaRing::init() {
    if (!Node::init()) return false;
    ringNode = engine::Node::create();
    if (ringNode == nullptr) return false;
    ringNode->setPosition(4, -186);
    addChild(ringNode, kTagRing, kTagRing);

    iconBatch = engine::SpriteBatchNode::create(kIconSheet, 29);
    if (iconBatch == nullptr) return false;
    ringNode->addChild(iconBatch, kTagIconBatch, kTagIconBatch);
    for (int i = 0; i < kIconNum; ++i) {
        MySprite* icon = MySprite::createWithTexture(iconBatch->getTexture(), kIconCell, kIconCell,
                                                     kIconColumns, kIconScale);
        if (icon == nullptr) return false;
        // The tag is the icon's index, by which rotateRing and hideRing find it again.
        icon->setPicNo(0);
        icon->setLeft(false);
        icon->setOpacity(0);
        iconBatch->addChild(icon, 0, i);
    }

    nameLabel = engine::Label::create("", kNameFont, 64);
    if (nameLabel == nullptr) return false;
    nameLabel->setScale(0.35f);
    nameLabel->setColor({0, 0, 0});
    nameLabel->setPosition(3, 72);
    nameLabel->setOpacity(0);
    addChild(nameLabel, kTagName, kTagName);
    return true;
}

void CharaRing::rotateRing(bool forward, CHARA_ID c0, CHARA_ID c1, CHARA_ID c2, CHARA_ID c3,
                           CHARA_ID c4, CHARA_ID c5) {
    const CHARA_ID charas[kIconNum] = {c0, c1, c2, c3, c4, c5};
    for (int i = 0; i < kIconNum; ++i) {
        auto* icon = static_cast<MySprite*>(iconBatch->getChildByTag(i));
        if (icon == nullptr) continue;
        // A fade left over from hideRing would carry on and hide the icon again after its opacity
        // is set.
        icon->stopAllActions();
        icon->setPicNo(LockInfoMaster::getCharaPicNo(charas[i]) + 1);
        icon->setOpacity(kShownOpacity);
        // c2 sits at angle 0 and c3 one step ahead in the turn's direction: at 8 degrees when
        // forward, at -8 otherwise.
        const int theta = (i - 2) * static_cast<int>(kIconStep) * (forward ? 1 : -1);
        const float rad = MyUtil::deg2rad(theta);
        icon->setPosition(kRadius * std::cos(rad), kRadius * std::sin(rad));
        // Cancels the tilt of the ring: after a forward turn the ring stands at -82 and c3 at 90 -
        // 8 = 82, so c3 ends upright.
        icon->setRotation(static_cast<float>(90 - theta));
    }
    // A turn still running from a quick earlier press would add its rest on
    // top of the new one and leave the ring crooked.
    ringNode->stopAllActions();
    // At -90 the icon at angle 0, c2, is on top. The 8 degree turn then brings c3 there: forward,
    // its 8 degrees plus the ring's 82 counter-clockwise make 90. Resetting each time keeps turns
    // from adding up.
    ringNode->setRotation(-90.0f);
    ringNode->runAction(engine::RotateBy::create(kTurnTime, forward ? kIconStep : -kIconStep));

    // Likewise a fade-out still running would take the new name away.
    nameLabel->stopAllActions();
    nameLabel->setString(NameMaster::getCharaName(c3, Global::instance()->englishFlg));
    nameLabel->setOpacity(kShownOpacity);
}

// Leaves the ring's own turn running, so icons may finish turning while they fade. They stay in
// place at opacity 0 for the next rotateRing.
void CharaRing::hideRing() {
    for (int i = 0; i < kIconNum; ++i) {
        engine::Node* icon = iconBatch->getChildByTag(i);
        if (icon == nullptr) continue;
        icon->stopAllActions();
        icon->runAction(engine::FadeTo::create(kHideTime, 0));
    }
    nameLabel->stopAllActions();
    nameLabel->runAction(engine::FadeTo::create(kHideTime, 0));
}
