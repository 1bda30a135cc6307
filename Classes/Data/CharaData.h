#pragma once
// One battle entity of any kind (player character, rival, boss, minor enemy,
// practice target or projectile): aiming, actions, a tiny physics step and
// hit tests. Plain state only: no node, sprite or action, and nothing in here
// allocates, so a whole battle runs in a unit test with no scene.

#include <cstdint>

#include "Data/ActionInfoData.h"
#include "Data/CharaParamData.h"
#include "Data/GameIds.h"
#include "engine/Types.h"

class BulletCreator;

class CharaData {
public:
    // How hard the CPU control drives the entity; above 0 it also adds life.
    enum CPU_LEVEL : int32_t {
        CPU_LEVEL_NONE = 0,
        CPU_LEVEL_EASY = 1,
        CPU_LEVEL_NORMAL = 2,
        CPU_LEVEL_HARD = 3,
        CPU_LEVEL_VERY_HARD = 4,
    };

    // Values of `state`. An aiming state is always 3 + the ARROW_ANGLE.
    enum STATE : int32_t {
        STATE_NORMAL = 1,
        STATE_DAMAGE = 2,
        STATE_AIM_UP = 3,
        STATE_AIM_UP_FRONT = 4,
        STATE_AIM_FRONT = 5,
        STATE_AIM_DOWN_FRONT = 6,
        STATE_AIM_DOWN = 7,
        STATE_ACTION = 8,
    };

    static constexpr float kPowerMax = 80.0f;
    static constexpr int32_t kPlayerMutekiSteps = 80;
    static constexpr int32_t kOtherMutekiSteps = 40;

    CHARA_ID charaId = CHARA_NONE;  // CHARA_NONE marks a free slot
    CPU_LEVEL cpuLevel = CPU_LEVEL_NONE;
    int32_t state = STATE_NORMAL;
    CharaParamData param;
    ActionInfoData actionInfo;
    TEAM team = TEAM_NONE;
    int32_t actionRest = -1;  // actions left before vanishing; negative: unlimited
    int32_t life = 2;
    int32_t lifeMax = 2;  // life at the last initData, for the life ratio
    bool noDamageFlg = false;
    int32_t mutekiCnt = 0;
    int32_t bulletWaitCnt = 0;
    int32_t cpuWaitCnt = 0;
    float cpuWork = 0.0f;  // each CPU behaviour (and some launches) gives it a meaning
    engine::Vec2 pos;      // foot point
    bool jumpFlg = false;  // airborne: moved by speed, pulled down by gravity
    int32_t jumpCnt = 0;
    engine::Vec2 speed;  // x = vx, y = vy, points per step
    float power = 0.0f;  // current pull, 0 to 80
    float angle = 0.0f;  // current pull direction in degrees
    float actionPower = 0.0f;
    float actionAngle = 0.0f;
    bool leftFlg = false;
    int32_t actionCnt = 0;
    float actionVecX = 0.0f;
    float actionVecY = 0.0f;

    void initData(CHARA_ID kind, TEAM team_, CPU_LEVEL level);
    void setDefaultState();
    void setDeathState();
    bool isDeath() const { return life <= 0 && pos.y <= 0.0f; }
    bool isPlayable() const;

    void setPostion(float x, float y);
    float getCenterPosX() const { return pos.x; }
    float getCenterPosY() const { return pos.y + static_cast<float>(param.bodyHeight / 2); }
    void setLife(int32_t value, bool noLimit);
    float getLifeRatio() const;
    void setMutekiCnt(int32_t n) { mutekiCnt = n; }
    bool addDamage(int32_t points);

    void setPower(float x, float y);
    float getPowerScale() const { return power / kPowerMax; }
    ARROW_ANGLE getChargeAngle() const;
    void doArrowAction(ARROW_ANGLE band, float angle_, float power_, BulletCreator* creator);

    void updateData();
    void updateCpuData(CharaData* target, BulletCreator* creator);
    int getPicNo() const;

    bool checkHit(const CharaData* other) const;
    int checkDamage(const CharaData* attacker) const;

    // The pose flag every entity shares: actions alternate between poseNo
    // (set) and poseNo2 (clear). The battle manager flips it every 12 steps;
    // it carries over from battle to battle and starts clear in each session
    // (Global::beginSession).
    static void switchTwinPose();
    static bool isTwinPose();
    static void clearTwinPose();

private:
    void jumpCountForAction();
    void applyFieldLimits();
};
