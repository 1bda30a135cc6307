// The host's PAUSED veil follows the battle's own pause button: a stage is
// "paused" only between two presses of that button, never while it waits
// for the fight button or after its end, when the battle is stopped too.

#include "app/BattlePause.h"

#include <gtest/gtest.h>

#include "engine/Director.h"
#include "scenes/BattleStage.h"
#include "scenes/MenuTestSupport.h"
#include "scenes/ModeSceneTest.h"
#include "scenes/Title.h"

namespace {

class BattlePauseTest : public ModeSceneTest {
protected:
    bool paused() { return BattlePause::pausedByButton(engine::Director::getInstance()->getRunningScene()); }
};

}  // namespace

TEST_F(BattlePauseTest, onlyThePauseButtonPausesTheBattle) {
    BattleStage* s = start<BattleStage>(BattleStage::scene(EncountMaster::STAGE_1));
    ASSERT_NE(s, nullptr);
    settle();
    EXPECT_TRUE(s->isStopFlg()) << "waiting for the fight button";
    EXPECT_FALSE(paused());

    ASSERT_TRUE(menutest::press(s, BattleStage::kTagFightButton));
    keepPlayerSafe(s);
    settle();
    EXPECT_FALSE(s->isStopFlg());
    EXPECT_FALSE(paused());

    ASSERT_TRUE(menutest::press(s, BattleStage::kTagPauseButton));
    EXPECT_TRUE(s->isStopFlg());
    EXPECT_TRUE(paused());
    settle();
    EXPECT_TRUE(paused()) << "stays paused";
    ASSERT_TRUE(menutest::press(s, BattleStage::kTagPauseButton));
    EXPECT_FALSE(paused());

    playerOf(s).mutekiCnt = 0;
    playerOf(s).setDeathState();
    ASSERT_TRUE(nextSecond(s));
    settle();
    ASSERT_TRUE(s->isLostFlg());
    EXPECT_FALSE(paused()) << "the end of a run is no pause";
}

TEST_F(BattlePauseTest, screensThatAreNoBattleAreNeverPaused) {
    EXPECT_FALSE(BattlePause::pausedByButton(nullptr));
    start<Title>(Title::scene());
    EXPECT_FALSE(paused());
}
