// The plain battle behind --scene battle: it runs at once, calls a rival in
// through the hole, retries after a defeat and counts the kills.

#include <gtest/gtest.h>

#include "scenes/BattleFree.h"
#include "scenes/WidgetSceneTest.h"
#include "widgets/EnemyHole.h"
#include "widgets/LifeMeter.h"
#include "widgets/ScoreLabel.h"

namespace {

constexpr int kPlayer = BattleDataManager::PLAYER_INDEX;
constexpr int kEnemy = BattleDataManager::ENEMY_INDEX;

// Starts a new plain battle for each test. There is no fight button to press, so the tests go
// straight to stepping frames and reading the slots.
class BattleFreeTest : public WidgetSceneTest {
protected:
    void SetUp() override { battle = start<BattleFree>(BattleFree::scene()); }
    // Returns a reference into the running battle, so setting a state through it changes the game
    // at once.
    CharaData& chara(int slot) { return battle->getDataManager().charaData[slot]; }
    BattleFree* battle = nullptr;
};

}  // namespace

TEST_F(BattleFreeTest, runsAtOnceAndARivalComesOutOfTheHole) {
    ASSERT_NE(battle, nullptr);
    EXPECT_FALSE(battle->isStopFlg());
    EXPECT_EQ(battle->getLifeMeter()->getPosition(), engine::Vec2(100, 106));
    EXPECT_EQ(battle->getCharaSelectSec(), 3) << "the arrows are offered at the start";
    // Copied now, because the reservation is emptied once the rival has come out of the hole.
    const CHARA_ID rival = battle->getReservedCharaId();
    ASSERT_NE(rival, CHARA_NONE) << "called on the first second";
    EXPECT_TRUE(battle->getEnemyHole()->isBossFlg());
    EXPECT_FLOAT_EQ(battle->getEnemyHole()->getPositionX(), 180) << "the far side";
    EXPECT_NE(rival, chara(kPlayer).charaId);
    EXPECT_GE(rival, CHARA_PLAYABLE_FIRST);
    EXPECT_LE(rival, CHARA_PLAYABLE_LAST);

    platform.run(120);  // the boss's hole opens in 1.8 s
    EXPECT_EQ(chara(kEnemy).charaId, rival);
    EXPECT_EQ(chara(kEnemy).team, TEAM_ENEMY);
    EXPECT_EQ(battle->getReservedCharaId(), CHARA_NONE);
    EXPECT_FALSE(battle->isAbleReserveEnemy()) << "one rival at a time";
}

TEST_F(BattleFreeTest, aDefeatIsRetriedAfterAFewSecondsAndTheRivalCalledAgain) {
    platform.run(120);
    ASSERT_NE(chara(kEnemy).charaId, CHARA_NONE);
    chara(kPlayer).setDeathState();
    // Set above zero, so that the return to 0 after the retry can be seen.
    battle->getDataManager().killNum = 4;
    // One second is enough for the defeat to be noticed and the countdown to start, but not for it
    // to run out.
    platform.run(60);
    EXPECT_GT(battle->getRetrySec(), 0);
    EXPECT_TRUE(chara(kPlayer).isDeath()) << "the defeat is shown for a while first";

    platform.run(60 * BattleFree::kRetrySec);
    EXPECT_FALSE(chara(kPlayer).isDeath());
    EXPECT_EQ(chara(kPlayer).life, chara(kPlayer).param.maxLife);
    EXPECT_EQ(battle->getDataManager().killNum, 0);
    EXPECT_EQ(battle->getKillLabel()->getScore(), 0);

    // The old rival was thrown out by the retry; a new one is called in.
    platform.run(60 * 4);
    EXPECT_NE(chara(kEnemy).charaId, CHARA_NONE);
    EXPECT_FALSE(chara(kEnemy).isDeath());
}

TEST_F(BattleFreeTest, theCounterShowsTheKillsOfTheRun) {
    battle->getDataManager().killNum = 12;
    // One frame more than a second at 60 frames a second, so a per-second update is sure to fall
    // inside.
    platform.run(61);
    EXPECT_EQ(battle->getKillLabel()->getScore(), 12);
}
