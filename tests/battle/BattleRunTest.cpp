// A whole seeded battle with no scene: thousands of steps with every slot
// busy, checked for the rules that must hold after every step, for kill
// accounting, and for being exactly reproducible from its seed.

#include <gtest/gtest.h>

#include "BattleTestEnv.h"
#include "Data/BattleDataManager.h"
#include "support/FullBattleScript.h"

namespace {

using BDM = BattleDataManager;

class BattleRunTest : public BattleTestEnv {};

// Plays `steps` steps from `seed` and answers the final fingerprint.
uint64_t play(long seed, int steps) {
    BattleDataManager mgr;
    FullBattleScript script(mgr);
    script.start(seed);
    for (int i = 0; i < steps; ++i) {
        script.refill();
        script.step();
    }
    return script.hash();
}

void expectSlotRules(BattleDataManager& mgr, int step) {
    for (int i = 0; i < BDM::CHARA_DATA_NUM; ++i) {
        const CharaData& c = mgr.charaData[i];
        SCOPED_TRACE(testing::Message()
                     << "step " << step << " slot " << i << " kind " << c.charaId);
        ASSERT_GE(c.life, 0);
        if (c.charaId == CHARA_NONE) {
            ASSERT_LT(i, BDM::PLAYER_INDEX) << "the player's slot is never freed";
            continue;
        }
        if (i <= BDM::ZAKO_LAST) {
            ASSERT_TRUE(c.charaId >= CHARA_TARGET && c.charaId <= CHARA_ENEMY_LAST);
            ASSERT_EQ(c.team, TEAM_ENEMY);
        } else if (i <= BDM::BULLET_LAST) {
            ASSERT_GE(c.charaId, CHARA_BULLET_FIRST);
            ASSERT_NE(c.team, TEAM_NONE);
            ASSERT_FALSE(c.isDeath()) << "a dead projectile is freed in its step";
        } else if (i == BDM::PLAYER_INDEX) {
            ASSERT_TRUE(c.isPlayable());
            ASSERT_EQ(c.team, TEAM_PLAYER);
        } else {
            ASSERT_EQ(c.team, TEAM_ENEMY);
        }
        // Characters that still live are held inside the field and above
        // the ground line (some projectiles start just below it).
        if (c.actionRest < 0 && !c.isDeath()) {
            ASSERT_GE(c.pos.x, 10.0f);
            ASSERT_LE(c.pos.x, 190.0f);
            ASSERT_GE(c.pos.y, 0.0f);
        }
    }
}

TEST_F(BattleRunTest, seededBattleKeepsItsRulesAndCountsKills) {
    BattleDataManager mgr;
    FullBattleScript script(mgr);
    script.start(4242);
    const int totalBefore = totalKills();
    int busiest = 0;
    for (int i = 0; i < 3000; ++i) {
        script.refill();
        int busy = 0;
        for (const CharaData& c : mgr.charaData) busy += c.charaId != CHARA_NONE;
        if (busy > busiest) busiest = busy;
        script.step();
        ASSERT_NO_FATAL_FAILURE(expectSlotRules(mgr, i));
        ASSERT_GE(mgr.hitStopCnt, 0);
        ASSERT_EQ(totalKills() - totalBefore, mgr.killNum) << "step " << i;
    }
    EXPECT_EQ(busiest, BDM::CHARA_DATA_NUM);
    EXPECT_GT(mgr.killNum, 0);
}

TEST_F(BattleRunTest, sameSeedSameBattle) {
    const uint64_t a = play(99, 1500);
    EXPECT_EQ(play(99, 1500), a);
    EXPECT_NE(play(100, 1500), a);
}

}  // namespace
