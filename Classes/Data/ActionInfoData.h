#pragma once
// The description of one action: how it moves the entity, the poses shown,
// up to three hit circles, its duration and speeds, the projectile it
// launches and its sounds. Filled from the action table.

#include <cstdint>

#include "Data/DamageCircleData.h"
#include "Data/GameIds.h"

class ActionInfoData {
public:
    enum ACTION_TYPE : int32_t {
        ACTION_NORMAL = 1,  // idle; no motion
        ACTION_JUMP = 3,
        ACTION_DASH = 4,
        ACTION_STAND = 5,  // no motion
        ACTION_WARP = 6,
    };

    static constexpr int kCircleCount = 3;

    ACTION_TYPE actionType = static_cast<ACTION_TYPE>(0);
    int32_t poseNo = 0;   // shown while the shared twin pose flag is set
    int32_t poseNo2 = 0;  // shown while it is clear
    DamageCircleData damageCircles[kCircleCount];
    int32_t actionTime = 0;
    float speedX = 0.0f;
    float speedY = 0.0f;
    BULLET_ID bulletId = BULLET_NONE;
    const char* actionSound = nullptr;  // null plays nothing
    const char* hitSound = nullptr;

    void initActionInfoData(ACTION_TYPE type);
    void setPose(int32_t pose, int32_t pose2);
    int getDamageCircleNum() const;
    const DamageCircleData& getDamageCircle(int i) const;
    DamageCircleData& getDamageCircle(int i);
};
