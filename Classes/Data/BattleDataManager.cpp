// The battle: slot bookkeeping, the sling input, the battle step and the hit
// resolution. Only the player's side damages enemies; the player is hurt by
// the rival's action circles, minor enemies' bodies and enemy projectiles.
// Must not allocate in the step, draw, or reach beyond the save data, sound and log.

#include "Data/BattleDataManager.h"

#include <cmath>

#include "Data/Global.h"
#include "engine/Log.h"
#include "util/MyUtil.h"

namespace {

constexpr float kNoTouch = -1.0f;
constexpr int kHitStopPerDamage = 4;

// The slots a projectile can strike, in the order they are tested.
constexpr int kTargetSlots[] = {
    0, 1, 2, 3, 4, 5, BattleDataManager::PLAYER_INDEX, BattleDataManager::ENEMY_INDEX};

bool isFree(const CharaData& c) {
    return c.charaId == CHARA_NONE;
}

}  // namespace

BattleDataManager::BattleDataManager() : touchPos(kNoTouch, kNoTouch) {
    creator.manager = this;
}

void BattleDataManager::initData() {
    creator.manager = this;
    for (int i = 0; i <= BULLET_LAST; ++i) {
        charaData[i].initData(CHARA_NONE, TEAM_NONE, CharaData::CPU_LEVEL_NONE);
        charaData[i].setPostion(static_cast<float>(MyUtil::getRand(0, 200)), 0.0f);
    }
    CHARA_ID now = Global::instance()->saveData.nowCharaId;
    if (now < CHARA_PLAYABLE_FIRST || now > CHARA_PLAYABLE_LAST) {
        // A save that names no playable kind must not put an enemy or an
        // empty slot under the finger.
        engine::logWarning("initData: nowCharaId (%d) is not a playable character; using KNIGHT.",
                           static_cast<int>(now));
        now = CHARA_KNIGHT;
    }
    player().initData(now, TEAM_PLAYER, CharaData::CPU_LEVEL_NONE);
    player().setPostion(100.0f, 0.0f);
    charaData[ENEMY_INDEX].initData(CHARA_NONE, TEAM_ENEMY, CharaData::CPU_LEVEL_NONE);
    charaData[ENEMY_INDEX].setPostion(180.0f, 0.0f);
    killNum = 0;
    touchPos = engine::Vec2(kNoTouch, kNoTouch);
    // mode and the counters carry over; getLastTarget ignores a target whose
    // slot has been cleared since.
}

void BattleDataManager::retryData() {
    for (int i = BULLET_FIRST; i <= BULLET_LAST; ++i) {
        if (!isFree(charaData[i]))
            charaData[i].setDeathState();  // freed at the end of the next step
    }
    const engine::Vec2 at = player().pos;
    player().initData(player().charaId, TEAM_PLAYER, CharaData::CPU_LEVEL_NONE);
    player().setPostion(at.x, at.y);
    // Every enemy still on the field is thrown back and dies when it lands;
    // none of this counts as a kill.
    for (int i = ZAKO_FIRST; i <= ZAKO_LAST; ++i) {
        if (!isFree(charaData[i])) charaData[i].addDamage(999999999);
    }
    if (!isFree(charaData[ENEMY_INDEX])) charaData[ENEMY_INDEX].addDamage(999999999);
    killNum = 0;
}

CharaData* BattleDataManager::getFreeBullet() {
    for (int i = BULLET_FIRST; i <= BULLET_LAST; ++i) {
        if (isFree(charaData[i])) return &charaData[i];
    }
    return nullptr;
}

bool BattleDataManager::createZako(CHARA_ID kind, float x, float y) {
    for (int i = ZAKO_FIRST; i <= ZAKO_LAST; ++i) {
        CharaData& z = charaData[i];
        if (!isFree(z)) continue;
        z.initData(kind, TEAM_ENEMY, CharaData::CPU_LEVEL_NONE);
        z.setPostion(x, y);
        z.setMutekiCnt(CharaData::kOtherMutekiSteps);
        return true;
    }
    return false;
}

int BattleDataManager::countZakoNum() const {
    int n = 0;
    for (int i = ZAKO_FIRST; i <= ZAKO_LAST; ++i) {
        if (!isFree(charaData[i])) ++n;
    }
    return n;
}

bool BattleDataManager::touchActive() const {
    return !(touchPos.x == kNoTouch && touchPos.y == kNoTouch);
}

void BattleDataManager::myTouchBegan(INPUT_TYPE type, float x, float y) {
    if (type != INPUT_PLAYER) return;
    if (!std::isfinite(x) || !std::isfinite(y)) {
        engine::logWarning("myTouchBegan ignored a touch that is not a number.");
        return;
    }
    player().setPower(0.0f, 0.0f);
    touchPos = engine::Vec2(x, y);
}

void BattleDataManager::myTouchMove(INPUT_TYPE type, float x, float y) {
    if (type != INPUT_PLAYER) return;
    if (!touchActive()) {
        // Without a start point the pull would be measured from (-1, -1).
        engine::logLine("myTouchMove without myTouchBegan ignored.");
        return;
    }
    if (!std::isfinite(x) || !std::isfinite(y)) {
        engine::logWarning("myTouchMove ignored a touch that is not a number.");
        return;
    }
    // Like a sling the pull points from the finger back to where it went
    // down; reversed, the launch follows the drag.
    const float s = Global::instance()->saveData.slingReverseFlg ? -1.0f : 1.0f;
    player().setPower((touchPos.x - x) * s, (touchPos.y - y) * s);
}

void BattleDataManager::myTouchEnd(INPUT_TYPE type, float x, float y) {
    (void)x;  // the last move decided the pull
    (void)y;
    if (type != INPUT_PLAYER) return;
    if (!touchActive()) {
        engine::logLine("myTouchEnd without myTouchBegan ignored.");
        return;
    }
    CharaData& p = player();
    p.doArrowAction(p.getChargeAngle(), p.angle, p.power, &creator);
    touchPos = engine::Vec2(kNoTouch, kNoTouch);
}

CharaData* BattleDataManager::getCharaData(int index) {
    if (index >= 0 && index < CHARA_DATA_NUM) return &charaData[index];
    engine::logLine("getCharaData index error(%d).", index);
    // The record names this operation's fixed place so that reports from
    // every build line up.
    engine::logError("%s function:%s line:%d", __FILE__, "getCharaData", 254);
    return nullptr;
}

CharaData* BattleDataManager::getLastTarget() {
    if (lastTargetCnt <= 0 || lastTarget == nullptr) return nullptr;
    // A target that has since died and been cleared from its slot (or whose
    // slot now holds a newcomer's empty record) has no life bar to show.
    return isFree(*lastTarget) ? nullptr : lastTarget;
}

void BattleDataManager::changeChara(int index, CHARA_ID kind, TEAM team, CharaData::CPU_LEVEL level,
                                    bool fresh) {
    CharaData& c = charaData[index];
    const engine::Vec2 at = c.pos;
    const int32_t oldLife = c.life;
    c.initData(kind, team, level);
    c.setPostion(at.x, at.y);
    if (fresh) return;
    if (oldLife <= 0) {
        c.setDeathState();  // a defeated character stays defeated
    } else {
        c.setLife(oldLife, false);
    }
}

void BattleDataManager::changePlayer(CHARA_ID kind, bool fresh) {
    changeChara(PLAYER_INDEX, kind, TEAM_PLAYER, CharaData::CPU_LEVEL_NONE, fresh);
}

void BattleDataManager::changeEnemy(CHARA_ID kind, bool fresh) {
    const CharaData::CPU_LEVEL level = (mode >= MODE_EASY && mode <= MODE_VERY_HARD)
                                           ? static_cast<CharaData::CPU_LEVEL>(mode + 1)
                                           : CharaData::CPU_LEVEL_NONE;
    changeChara(ENEMY_INDEX, kind, TEAM_ENEMY, level, fresh);
}

void BattleDataManager::playHitSound(const CharaData* striker, bool bodySound) {
    if (striker == nullptr) return;
    const char* sound = bodySound ? striker->param.hitSound : striker->actionInfo.hitSound;
    if (sound != nullptr) Global::instance()->playSound(sound);
}

void BattleDataManager::registerKill() {
    killNum += 1;
    Global::instance()->saveData.addTotalKillNum();
}

void BattleDataManager::turnToPlayer(CharaData* target) {
    target->leftFlg = charaData[PLAYER_INDEX].pos.x <= target->pos.x;
}

void BattleDataManager::enemyStruck(CharaData* target, bool hadLife, bool killed) {
    if (killed) {
        // An enemy already without life, still flying back once its
        // invincibility has run out, can be struck again: that is not a
        // second kill.
        if (hadLife) registerKill();
        return;
    }
    lastTarget = target;
    lastTargetCnt = kLastTargetSteps;
}

void BattleDataManager::damageCheck() {
    CharaData& p = charaData[PLAYER_INDEX];
    CharaData& e = charaData[ENEMY_INDEX];

    // The player's action on the rival wins over the rival's on the player.
    int d = 0;
    if (e.mutekiCnt <= 0 && (d = e.checkDamage(&p)) > 0) {
        turnToPlayer(&e);
        const bool hadLife = e.life > 0;
        enemyStruck(&e, hadLife, e.addDamage(d));
        hitStop(d * kHitStopPerDamage);
        playHitSound(&p, false);
    } else if (p.mutekiCnt <= 0 && p.checkDamage(&e) > 0) {
        p.addDamage(playerHitCost());
        hitStop(kHitStopPerDamage);
        playHitSound(&e, false);
    }

    for (int i = ZAKO_FIRST; i <= ZAKO_LAST; ++i) {
        CharaData& z = charaData[i];
        if (isFree(z)) continue;
        if (z.mutekiCnt <= 0 && (d = z.checkDamage(&p)) > 0) {
            turnToPlayer(&z);
            const bool hadLife = z.life > 0;
            enemyStruck(&z, hadLife, z.addDamage(d));
            playHitSound(&p, false);
            hitStop(d * kHitStopPerDamage);
        } else if (p.mutekiCnt <= 0 && z.mutekiCnt <= 0 && p.checkHit(&z)) {
            p.addDamage(playerHitCost());
            hitStop(kHitStopPerDamage);
            playHitSound(&z, true);
        }
    }

    for (int b = BULLET_FIRST; b <= BULLET_LAST; ++b) {
        CharaData& bullet = charaData[b];
        if (isFree(bullet)) continue;
        for (int ti : kTargetSlots) {
            CharaData& t = charaData[ti];
            if (isFree(t) || t.team == bullet.team || t.mutekiCnt > 0) continue;
            if (!t.checkHit(&bullet)) continue;
            const bool enemySlot = ti != PLAYER_INDEX;
            if (enemySlot) turnToPlayer(&t);
            const bool hadLife = t.life > 0;
            const bool killed = t.addDamage(bullet.param.maxLife);
            if (enemySlot) enemyStruck(&t, hadLife, killed);
            hitStop(bullet.param.maxLife * kHitStopPerDamage);
            playHitSound(&bullet, true);
        }
    }
}

void BattleDataManager::updateBattle() {
    if (hitStopCnt > 0) {
        hitStopCnt -= 1;  // frozen: nothing moves and no counter runs
        return;
    }
    if (lastTargetCnt > 0) lastTargetCnt -= 1;
    twinPoseCnt -= 1;
    if (twinPoseCnt <= 0) {
        twinPoseCnt = kTwinPoseSteps;
        CharaData::switchTwinPose();
    }

    CharaData& p = player();
    if (p.isDeath()) {
        // The field slides one point a step until the fallen player is centred.
        const float px = std::trunc(p.pos.x);
        const float dx = px <= 99.0f ? 1.0f : (px >= 101.0f ? -1.0f : 0.0f);
        if (dx != 0.0f) {
            for (CharaData& c : charaData) {
                if (!isFree(c)) c.pos.x += dx;
            }
        }
    }

    // In slot order, so every CPU decision sees the entities before it
    // already stepped. The finger drives slot 20.
    for (int i = 0; i < CHARA_DATA_NUM; ++i) {
        CharaData& c = charaData[i];
        if (isFree(c)) continue;
        if (i != PLAYER_INDEX) c.updateCpuData(&p, &creator);
        c.updateData();
    }

    damageCheck();

    for (int i = 0; i <= BULLET_LAST; ++i) {
        CharaData& c = charaData[i];
        if (!isFree(c) && c.isDeath()) c.initData(CHARA_NONE, TEAM_NONE, CharaData::CPU_LEVEL_NONE);
    }
}
