#pragma once
// The whole state of one battle: 22 entity slots (0-5 minor enemies, 6-19
// projectiles, 20 the player, 21 the rival or boss), the sling input, the
// battle step and the hit resolution. Draws nothing and allocates nothing;
// the battle scene reads the slots to draw them.

#include <cstdint>

#include "Data/BulletCreator.h"
#include "Data/CharaData.h"
#include "Data/GameIds.h"
#include "engine/Types.h"

class BattleDataManager {
public:
    enum INPUT_TYPE : int32_t {
        INPUT_PLAYER = 1,  // the finger that drives slot 20
    };

    static constexpr int CHARA_DATA_NUM = 22;
    static constexpr int ZAKO_FIRST = 0;
    static constexpr int ZAKO_LAST = 5;
    static constexpr int BULLET_FIRST = 6;
    static constexpr int BULLET_LAST = 19;
    static constexpr int PLAYER_INDEX = 20;
    static constexpr int ENEMY_INDEX = 21;
    static constexpr int kLastTargetSteps = 100;
    static constexpr int kTwinPoseSteps = 12;

    BulletCreator creator;
    engine::Vec2 touchPos;  // where the current touch began; (-1, -1) when none
    CharaData charaData[CHARA_DATA_NUM];
    CharaData* lastTarget = nullptr;  // the last enemy hit by the player's side and not killed
    MODE mode = MODE_NORMAL;
    int32_t killNum = 0;
    int32_t hitStopCnt = 0;
    int32_t twinPoseCnt = 0;
    int32_t lastTargetCnt = 0;

    BattleDataManager();
    // The creator and lastTarget point into this object: it is never copied.
    BattleDataManager(const BattleDataManager&) = delete;
    BattleDataManager& operator=(const BattleDataManager&) = delete;

    void initData();
    void retryData();
    CharaData* getFreeBullet();
    bool createZako(CHARA_ID kind, float x, float y);
    int countZakoNum() const;

    void myTouchBegan(INPUT_TYPE type, float x, float y);
    void myTouchMove(INPUT_TYPE type, float x, float y);
    void myTouchEnd(INPUT_TYPE type, float x, float y);

    CharaData* getCharaData(int index);
    CharaData* getLastTarget();
    void changePlayer(CHARA_ID kind, bool fresh);
    void changeEnemy(CHARA_ID kind, bool fresh);

    void hitStop(int steps) { hitStopCnt = steps; }
    void playHitSound(const CharaData* striker, bool bodySound);
    void damageCheck();
    void updateBattle();

private:
    CharaData& player() { return charaData[PLAYER_INDEX]; }
    bool touchActive() const;
    void changeChara(int index, CHARA_ID kind, TEAM team, CharaData::CPU_LEVEL level, bool fresh);
    // An enemy struck by the player's side: a kill is counted, or it is shown
    // as the last target.
    void enemyStruck(CharaData* target, bool hadLife, bool killed);
    void registerKill();
    void turnToPlayer(CharaData* target);
    int playerHitCost() const { return mode == MODE_EASY ? 1 : 2; }
};
