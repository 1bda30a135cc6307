#pragma once
// A scripted, seeded battle that keeps every one of the 22 slots busy: minor
// enemies and projectiles are topped up before each step, the finger pulls and
// releases on a fixed rhythm in turning directions, and a fallen player or
// rival is replaced by the next kind. Shared by the battle tests and the step
// benchmark; header-only and free of gtest. It allocates nothing once started.

#include <cstdint>
#include <cstring>

#include "Data/BattleDataManager.h"
#include "Data/Global.h"
#include "util/MyUtil.h"

class FullBattleScript {
public:
    explicit FullBattleScript(BattleDataManager& m) : mgr(m) {}

    void start(long seed) {
        MyUtil::initRand(seed);
        Global::instance()->saveData.nowCharaId = CHARA_KNIGHT;
        mgr.mode = MODE_HARD;
        mgr.initData();
        mgr.changeEnemy(CHARA_SAMURAI, true);
        stepNo = 0;
        nextPlayer = CHARA_KNIGHT;
        nextEnemy = CHARA_SAMURAI;
        nextBullet = 1;
        refill();
    }

    // Tops up the field: six minor enemies, fourteen projectiles, a living
    // player and rival.
    void refill() {
        static constexpr CHARA_ID kZako[] = {CHARA_SLIME,    CHARA_BAT,     CHARA_EYE,
                                             CHARA_SKELETON, CHARA_GRIFFON, CHARA_STONE_MAN,
                                             CHARA_BALLER,   CHARA_MERMAID, CHARA_GHOST};
        while (mgr.countZakoNum() < 6) {
            const CHARA_ID kind = kZako[MyUtil::getRand(0, 9)];
            mgr.createZako(kind, static_cast<float>(MyUtil::getRand(20, 180)),
                           static_cast<float>(MyUtil::getRand(0, 60)));
        }
        CharaData& player = mgr.charaData[BattleDataManager::PLAYER_INDEX];
        CharaData& rival = mgr.charaData[BattleDataManager::ENEMY_INDEX];
        if (player.isDeath()) {
            nextPlayer = static_cast<CHARA_ID>(nextPlayer % CHARA_PLAYABLE_LAST + 1);
            mgr.changePlayer(nextPlayer, true);
        }
        if (rival.isDeath() || rival.charaId == CHARA_NONE) {
            nextEnemy = static_cast<CHARA_ID>(nextEnemy % CHARA_PLAYABLE_LAST + 1);
            mgr.changeEnemy(nextEnemy, true);
            rival.setPostion(static_cast<float>(MyUtil::getRand(20, 180)), 0.0f);
        }
        // Every launch family in turn, from either side; refused launches
        // simply try the next family.
        for (int tries = 0; tries < 64 && mgr.getFreeBullet() != nullptr; ++tries) {
            CharaData& owner = (nextBullet % 2 == 0) ? player : rival;
            const float angle = static_cast<float>(MyUtil::getRand(-180, 180));
            const float power = static_cast<float>(MyUtil::getRand(0, 81));
            mgr.creator.createBullet(static_cast<BULLET_ID>(nextBullet), &owner, angle, power);
            nextBullet = nextBullet % BULLET_ID_LAST + 1;
        }
    }

    // One battle step with the finger's part of it.
    void step() {
        static constexpr float kPull[][2] = {{30, 0},  {-30, 0},  {0, 40},   {0, -40}, {-30, -40},
                                             {30, 40}, {-40, 25}, {40, -25}, {5, 60},  {-60, -5}};
        const int phase = stepNo % 24;
        if (phase == 0) {
            mgr.myTouchBegan(BattleDataManager::INPUT_PLAYER, 100.0f, 150.0f);
        } else if (phase == 4 || phase == 8) {
            const float* p = kPull[(stepNo / 24 + phase) % 10];
            mgr.myTouchMove(BattleDataManager::INPUT_PLAYER, 100.0f - p[0], 150.0f - p[1]);
        } else if (phase == 10) {
            mgr.myTouchEnd(BattleDataManager::INPUT_PLAYER, 0.0f, 0.0f);
        }
        mgr.updateBattle();
        ++stepNo;
    }

    // A fingerprint of the whole battle state, for reproducibility checks.
    uint64_t hash() const {
        uint64_t h = 1469598103934665603ull;
        auto mix = [&h](const void* p, size_t n) {
            const unsigned char* b = static_cast<const unsigned char*>(p);
            for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
        };
        for (const CharaData& c : mgr.charaData) {
            const int32_t ints[] = {c.charaId, c.state,     c.life,       c.mutekiCnt,
                                    c.jumpCnt, c.actionCnt, c.actionRest, c.leftFlg ? 1 : 0};
            const float floats[] = {c.pos.x, c.pos.y, c.speed.x, c.speed.y, c.actionAngle};
            mix(ints, sizeof ints);
            mix(floats, sizeof floats);
        }
        mix(&mgr.killNum, sizeof mgr.killNum);
        mix(&mgr.hitStopCnt, sizeof mgr.hitStopCnt);
        return h;
    }

    int stepNo = 0;

private:
    BattleDataManager& mgr;
    CHARA_ID nextPlayer = CHARA_KNIGHT;
    CHARA_ID nextEnemy = CHARA_SAMURAI;
    int nextBullet = 1;
};
