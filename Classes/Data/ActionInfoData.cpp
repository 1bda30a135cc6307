/*
 * Resets an action record, stores its two poses and reads its hit circles, which form a list that
 * ends at the first circle without positive damage.
 */
#include "Data/ActionInfoData.h"

void ActionInfoData::initActionInfoData(ACTION_TYPE type) {
    actionType = type;
    poseNo = 0;
    poseNo2 = 0;
    for (DamageCircleData& circle : damageCircles) circle.initDamageCircleDataData(0, 0, 0, 0);
    actionTime = 0;
    speedX = 0.0f;
    speedY = 0.0f;
    bulletId = BULLET_NONE;
    actionSound = nullptr;
    hitSound = nullptr;
}

void ActionInfoData::setPose(int32_t pose, int32_t pose2) {
    poseNo = pose;
    // A negative second pose repeats the first: setPose(5, -1) stores 5 and 5.
    poseNo2 = pose2 >= 0 ? pose2 : pose;
}

int ActionInfoData::getDamageCircleNum() const {
    for (int i = 0; i < kCircleCount; ++i) {
        if (damageCircles[i].damage <= 0) return i;
    }
    return kCircleCount;
}

const DamageCircleData& ActionInfoData::getDamageCircle(int i) const {
    // An index outside 0 to 2 yields circle 0.
    return (i >= 0 && i < kCircleCount) ? damageCircles[i] : damageCircles[0];
}

DamageCircleData& ActionInfoData::getDamageCircle(int i) {
    return (i >= 0 && i < kCircleCount) ? damageCircles[i] : damageCircles[0];
}
