// One battle entity: aiming, actions, the physics step and hit tests.
// Single precision throughout, except the degree/radian conversions and the
// reach of a hit circle, which are worked in double and rounded to float.
// Must not allocate, draw, or reach anything but the tables, the sound and the log.

#include "Data/CharaData.h"

#include <cmath>

#include "Data/BulletCreator.h"
#include "Data/CpuController.h"
#include "Data/Global.h"
#include "Master/CharaActionMaster.h"
#include "Master/CharaParamMaster.h"
#include "engine/Log.h"
#include "util/PortableMath.h"

namespace {

constexpr double kPi = 3.14159265359;
bool twinPoseFlg = false;  // shared by every entity and every battle of a session

constexpr float kFieldLeft = 10.0f;
constexpr float kFieldRight = 190.0f;
constexpr float kWarpTop = 124.0f;
// An entity with a limited number of actions vanishes past these lines instead of being held at
// the walls. The sides lie 40 points outside the field: -30 against 10, and 230 against 190.
constexpr float kOutLeft = -30.0f;
constexpr float kOutRight = 230.0f;
constexpr float kOutTop = 300.0f;
constexpr float kDamageGravity = 0.2f;
constexpr float kKnockBackSpeed = 2.0f;
constexpr int32_t kAirHoldSteps = 5;  // the last steps of an airborne action wait for landing

float clampf(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}

void playSound(const char* file) {
    if (file != nullptr) Global::instance()->playSound(file);
}

}  // namespace

// Order matters here: the table row has to be loaded first, since the action count, the life and
// the airborne start are read from it, and lifeMax is taken after the level bonus so that a fresh
// entity has a life ratio of 1.
void CharaData::initData(CHARA_ID kind, TEAM team_, CPU_LEVEL level) {
    charaId = kind;
    cpuLevel = level;
    state = STATE_NORMAL;
    CharaParamMaster::setCharaParamData(kind, &param);
    actionInfo.initActionInfoData(ActionInfoData::ACTION_NORMAL);
    team = team_;
    actionRest = param.actionLimit;
    life = param.maxLife;
    // Level 1 adds nothing and each level above it adds 2: a kind with 2 life starts with 6 at
    // CPU_LEVEL_HARD.
    if (level > 0) life += 2 * (level - 1);
    mutekiCnt = 0;
    bulletWaitCnt = 0;
    cpuWaitCnt = 0;
    cpuWork = 0.0f;
    lifeMax = life;
    pos = engine::Vec2(0.0f, 0.0f);
    jumpFlg = param.startInAir;
    jumpCnt = 0;
    speed = engine::Vec2(0.0f, 0.0f);
    actionCnt = 0;
    actionVecX = 0.0f;
    actionVecY = 0.0f;
    // noDamageFlg, the pull, the last action's angle and power and the facing
    // survive on purpose: a re-initialised character keeps looking the same way.
}

void CharaData::setDefaultState() {
    state = STATE_NORMAL;
    actionInfo.initActionInfoData(ActionInfoData::ACTION_NORMAL);
}

void CharaData::setDeathState() {
    // isDeath() needs both no life and a foot point at or below 0, so both are set and the entity
    // counts as dead at once.
    life = 0;
    pos.y = 0.0f;
}

bool CharaData::isPlayable() const {
    return charaId >= CHARA_PLAYABLE_FIRST && charaId <= CHARA_PLAYABLE_LAST;
}

void CharaData::setPostion(float x, float y) {
    pos = engine::Vec2(x, y);
}

void CharaData::setLife(int32_t value, bool noLimit) {
    life = value;
    if (noLimit) return;
    if (life < 0) life = 0;
    if (life > param.maxLife) life = param.maxLife;
}

float CharaData::getLifeRatio() const {
    // lifeMax is at least the kind's life, which the tables never set to 0;
    // a hand-built entity with 0 would divide by zero, so answer empty.
    if (lifeMax <= 0) return 0.0f;
    return static_cast<float>(life) / static_cast<float>(lifeMax);
}

bool CharaData::addDamage(int32_t points) {
    // A protected entity still goes through the rest: it loses no life, but it is thrown back and
    // gets a new mutekiCnt.
    if (noDamageFlg) points = 0;
    bool killed = false;
    // Subtract in 64 bits: 999999999 on top of a negative life must not wrap.
    const int64_t left = static_cast<int64_t>(life) - points;
    if (left <= 0) {
        life = 0;
        killed = true;
    } else {
        life = static_cast<int32_t>(left);
    }
    state = STATE_DAMAGE;
    mutekiCnt = team == TEAM_PLAYER ? kPlayerMutekiSteps : kOtherMutekiSteps;
    // Thrown backwards and upwards, away from where it faces.
    jumpFlg = true;
    speed = engine::Vec2(leftFlg ? kKnockBackSpeed : -kKnockBackSpeed, kKnockBackSpeed);
    // Lifting an entity off the ground keeps isDeath() false even with life at 0, so a killed one
    // is still moved by updateData() until it lands.
    pos.y += 2.0f;
    return killed;
}

void CharaData::setPower(float x, float y) {
    if (life <= 0) return;
    if (!std::isfinite(x) || !std::isfinite(y)) {
        engine::logWarning("setPower ignored a pull that is not a number (%f, %f).", x, y);
        return;
    }
    power = std::sqrt(x * x + y * y);
    if (power > kPowerMax) power = kPowerMax;
    angle = static_cast<float>(static_cast<double>(PortableMath::atan2(y, x)) * 180.0 / kPi);
    // A zero pull keeps the facing, and x = 0 counts as right, so a straight vertical pull turns
    // the entity right.
    if (power > 0.0f) leftFlg = x < 0.0f;

    // Fold the direction onto the right half-plane: the elevation is the
    // same whichever way the pull points.
    int e = static_cast<int>(angle);
    if (e > 90) e = 180 - e;
    if (e < -90) e = -180 - e;

    // The limits descend, so the first one reached decides. With the default 67, 23, -23 and -67,
    // an angle of 135 folds to 45 and gives STATE_AIM_UP_FRONT, while -150 folds to -30 and gives
    // STATE_AIM_DOWN_FRONT.
    if (e >= param.startAngle[0]) {
        state = STATE_AIM_UP;
    } else if (e >= param.startAngle[1]) {
        state = STATE_AIM_UP_FRONT;
    } else if (e >= param.startAngle[2]) {
        state = STATE_AIM_FRONT;
    } else if (e >= param.startAngle[3]) {
        state = STATE_AIM_DOWN_FRONT;
    } else {
        state = STATE_AIM_DOWN;
    }
}

ARROW_ANGLE CharaData::getChargeAngle() const {
    // Relies on the five aiming states and the bands sharing one order. Outside an aiming state,
    // for example once damage has replaced it, the answer is the front band even if power and
    // angle are still set.
    if (state >= STATE_AIM_UP && state <= STATE_AIM_DOWN) {
        return static_cast<ARROW_ANGLE>(state - STATE_AIM_UP);
    }
    return ARROW_ANGLE_FRONT;
}

void CharaData::jumpCountForAction() {
    // An action begun on the ground resets the count to 0, one begun in the air adds 1. With
    // airJumpMax at 0 the jump off the ground passes the limit and the next one in the air does
    // not.
    jumpCnt = jumpFlg ? jumpCnt + 1 : 0;
}

void CharaData::doArrowAction(ARROW_ANGLE band, float angle_, float power_,
                              BulletCreator* creator) {
    if (life <= 0) return;
    actionAngle = angle_;
    actionPower = power_;
    const float theta = static_cast<float>(static_cast<double>(angle_) * kPi / 180.0);
    // The power is used as given, without a cap: 40 straight up gives a vertical part of 0.5, and
    // a value above 80 gives a vector longer than 1.
    const float k = power_ / kPowerMax;
    actionVecX = k * PortableMath::cos(theta);
    actionVecY = k * PortableMath::sin(theta);

    CharaActionMaster::setActionInfoData(charaId, band, &actionInfo);
    state = STATE_ACTION;
    actionCnt = actionInfo.actionTime;

    if (actionInfo.actionType == ActionInfoData::ACTION_JUMP) {
        jumpCountForAction();
        const float vy = actionInfo.speedY * actionVecY;
        // Past the air-jump allowance only a downward jump still moves; the
        // action itself (pose, circles, projectile) happens either way.
        if (jumpCnt <= param.airJumpMax || vy < 0.0f) {
            jumpFlg = true;
            speed = engine::Vec2(actionInfo.speedX * actionVecX, vy);
        }
    } else if (actionInfo.actionType == ActionInfoData::ACTION_DASH) {
        speed.x = 0.0f;
    }

    bool launched = false;
    // The projectile leaves before a warp moves the owner, so it starts from the old position. The
    // projectile wait starts only after a successful launch.
    if (bulletWaitCnt <= 0 && creator != nullptr &&
        creator->createBullet(actionInfo.bulletId, this, angle_, power_) != 0) {
        actionInfo.bulletId = BULLET_NONE;
        bulletWaitCnt = param.bulletInterval;
        launched = true;
    }

    if (actionInfo.actionType == ActionInfoData::ACTION_WARP) {
        jumpCountForAction();
        const float nx = pos.x + actionInfo.speedX * actionVecX;
        float ny = pos.y + actionInfo.speedY * actionVecY;
        if (actionVecY > 0.0f && jumpCnt > param.airJumpMax) ny = pos.y;
        setPostion(clampf(nx, kFieldLeft, kFieldRight), clampf(ny, 0.0f, kWarpTop));
        speed = engine::Vec2(0.0f, 0.0f);
        jumpFlg = true;
    }

    // An action whose projectile was refused stays silent.
    if (actionInfo.actionSound != nullptr && (launched || actionInfo.bulletId == BULLET_NONE)) {
        playSound(actionInfo.actionSound);
    }
    if (actionRest > 0) actionRest -= 1;
    power = 0.0f;
    angle = 0.0f;
}

void CharaData::updateData() {
    if (mutekiCnt > 0) mutekiCnt -= 1;
    if (bulletWaitCnt > 0) bulletWaitCnt -= 1;
    if (cpuWaitCnt > 0) cpuWaitCnt -= 1;
    if (isDeath()) return;

    if (jumpFlg) {
        pos.x += speed.x;
        pos.y += speed.y;
        speed.y -= state == STATE_DAMAGE ? kDamageGravity : param.gravity;
        if (pos.y < 0.0f) {
            // An action time of 0 never enters the countdown below, so for such a jump it is the
            // landing that ends the action.
            if (state == STATE_ACTION && actionInfo.actionType == ActionInfoData::ACTION_JUMP &&
                actionCnt <= 0) {
                setDefaultState();
            }
            if (state == STATE_DAMAGE) setDefaultState();
            jumpFlg = false;
            speed = engine::Vec2(0.0f, 0.0f);
            pos.y = 0.0f;
        }
    }

    if (actionCnt > 0) {
        // In the air the count stops at 5 and goes on after landing, so a long jump with an action
        // time of 30 runs 25 steps and then holds. The landing above has already cleared jumpFlg,
        // so the count resumes in that same step.
        if (actionCnt > kAirHoldSteps || !jumpFlg ||
            actionInfo.actionType == ActionInfoData::ACTION_WARP) {
            actionCnt -= 1;
        }
        if (actionCnt <= 0) {
            actionCnt = 0;
            setDefaultState();
        }
        if (actionInfo.actionType == ActionInfoData::ACTION_DASH) {
            pos.x += actionVecX * actionInfo.speedX;
        }
    }

    applyFieldLimits();
}

void CharaData::applyFieldLimits() {
    if (actionRest < 0) {
        pos.x = clampf(pos.x, kFieldLeft, kFieldRight);
        return;
    }
    // The facing is part of the test, so turning it stops the entity from bouncing again on the
    // next step while it is still outside. The angle is mirrored as well: 150 becomes 30, and -150
    // becomes -30.
    if (param.bounceOnWall &&
        ((leftFlg && pos.x < kFieldLeft) || (!leftFlg && pos.x > kFieldRight))) {
        speed.x = -speed.x;
        leftFlg = !leftFlg;
        actionAngle = actionAngle >= 0.0f ? 180.0f - actionAngle : -180.0f - actionAngle;
        return;
    }
    if (pos.x < kOutLeft || pos.x > kOutRight || pos.y > kOutTop) setDeathState();
}

void CharaData::updateCpuData(CharaData* target, BulletCreator* creator) {
    if (state == STATE_DAMAGE || isDeath()) return;
    if (actionRest == 0 && state != STATE_ACTION) {
        setDeathState();  // a projectile whose last action has ended vanishes
        return;
    }
    // After a hit the count starts at 80 on TEAM_PLAYER, which keeps the character here until it
    // is under 40; on other teams it starts at 40 and one step is enough to leave.
    if (mutekiCnt >= kOtherMutekiSteps && isPlayable()) {
        cpuWaitCnt = 2;  // a freshly hit character pauses before deciding again
        return;
    }
    CpuController::controlCpu(this, target, creator);
}

int CharaData::getPicNo() const {
    const int base = param.picNo;
    if (isDeath()) return base + param.deathPicOffset;
    if (state == STATE_DAMAGE) return base + param.damagePicOffset;
    if (state == STATE_ACTION) return base + (twinPoseFlg ? actionInfo.poseNo : actionInfo.poseNo2);
    if (state == STATE_NORMAL) return param.useAimPoses ? base + 1 : base;
    if (state >= STATE_AIM_UP && state <= STATE_AIM_DOWN) {
        return param.useAimPoses ? base + state + 1 : base;
    }
    return base;
}

bool CharaData::checkHit(const CharaData* other) const {
    if (other == nullptr || charaId == CHARA_NONE || other->charaId == CHARA_NONE) return false;
    if (isDeath() || other->isDeath() || other->param.bodySize <= 0) return false;
    const float dx = other->getCenterPosX() - getCenterPosX();
    const float dy = other->getCenterPosY() - getCenterPosY();
    // bodySize is a diameter, so half the sum is the distance at which the circles touch: two
    // sizes of 10 meet at 10 points. Comparing squares avoids a root.
    const float reach = static_cast<float>(param.bodySize + other->param.bodySize) * 0.5f;
    return dx * dx + dy * dy <= reach * reach;
}

int CharaData::checkDamage(const CharaData* attacker) const {
    if (attacker == nullptr || charaId == CHARA_NONE || attacker->charaId == CHARA_NONE) return 0;
    if (isDeath() || attacker->isDeath() || attacker->state != STATE_ACTION) return 0;
    const ActionInfoData& action = attacker->actionInfo;
    const int n = action.getDamageCircleNum();
    const float mirror = attacker->leftFlg ? -1.0f : 1.0f;
    for (int i = 0; i < n; ++i) {
        const DamageCircleData& c = action.getDamageCircle(i);
        const float cx = attacker->pos.x + c.offsetX * mirror;
        const float cy = attacker->pos.y + c.offsetY;
        const float reach =
            static_cast<float>(static_cast<double>(param.bodySize) * 0.5 + c.radius);
        const float dx = getCenterPosX() - cx;
        const float dy = getCenterPosY() - cy;
        // The first circle that reaches the body decides the damage, so the order of the circles
        // matters when several overlap it.
        if (dx * dx + dy * dy <= reach * reach) return c.damage;
    }
    return 0;
}

void CharaData::switchTwinPose() {
    twinPoseFlg = !twinPoseFlg;
}

bool CharaData::isTwinPose() {
    return twinPoseFlg;
}

void CharaData::clearTwinPose() {
    twinPoseFlg = false;
}
